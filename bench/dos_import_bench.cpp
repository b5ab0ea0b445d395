// Reading the DOS predecessor's exported files: an item file of 5,000 items and an activity file of
// 1,000,000 records (written byte for byte by the tests' record writer) read into a new company's
// staging and live tables in one transaction, as the import reads them; beside raw SQLite inserting the
// same rows (the items with every field the reader stores, their statistics and ledger rows, the
// activity with its posting-time map) with prepared statements, from the same bytes, making the same
// reads: the highest statistics number, each record's time looked up in the map (by its original, then
// by the new time it would take), each item's staged row once for its factor.
//
// Run: build/bench/dos_import_bench  (raw_ms and ratio columns; processor_ms, raw_processor_ms and
// processor_ratio the same in the thread's processor time; file_mb the size of the company the import
// wrote, activity_table_mb and activity_indexes_mb what its activity file's rows and indexes take).

#include <chrono>
#include <cstring>
#include <ctime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "dosimport/ActivityRecords.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/ItemRecords.h"
#include "dosimport/PackedDates.h"
#include "dosimport/RecordFile.h"
#include "dosimport/RecordWriter.h"
#include "platform/binfmt/BinaryFields.h"
#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "support/NewCompanyFiles.h"

namespace {

using namespace vesk;
using namespace vesk::dosimport;
using bench::bindText;
using bench::exec;
using bench::openRaw;
using bench::prepare;
using bench::stepDone;

// Item numbers run from 1 to this count, and the benchmark adds both counts together to check that
// every record was read.
const int Items = bench::sized<int>(5000, 50);
const int ActivityRecords = bench::sized<int>(1000000, 1000);

// The two record files lie inside the temporary folder, which is deleted with this object, so the
// paths are good only while the fixture lives.
struct Fixture {
    QTemporaryDir folder;
    QString company;
    QString items;
    QString activity;
};

const Fixture& fixture()
{
    // A function-local static is built on the first call and shared by every later one, so the
    // files are written once however many runs read them.
    static Fixture made = [] {
        Fixture f;
        f.company = newCompanyFiles().company;
        f.items = f.folder.filePath(QStringLiteral("ITEM.TMP"));
        f.activity = f.folder.filePath(QStringLiteral("ACTIVITY.TMP"));

        std::vector<QByteArray> items;
        // Counting starts at 1 because the activity records name their items as 1 + i % Items.
        // Record 4,999 of the full size names item 5,000 and record 5,000 names item 1 again, so
        // each activity record finds its item.
        for (int i = 1; i <= Items; ++i) {
            RecordWriter item(ItemRecordLength, '\0');
            item.int32(0, i)
                .text(4, 25, QStringLiteral("Item %1").arg(i))
                .text(129, 8, QStringLiteral("CASE"))
                .real(161, 1.0 / 24)
                .text(169, 30, QStringLiteral("24/12 OZ"))
                .single(329, 100.0f)
                .real(333, 24.0 + i % 10)
                .date(433, 1 + i % 28, 1 + i % 12, 2001)
                .currency(445, 12.5)
                .text(1292, 14, QStringLiteral(" 4000 "))
                .date(1645, 1, 1, 2002)
                .time(1649, 12, 0, 0);
            items.push_back(item);
        }
        writeRecordFile(f.items, items);

        QFile file(f.activity);
        file.open(QIODevice::WriteOnly);
        // Records go to the file one at a time rather than into a list first, so a million of them
        // are never held in memory together.
        for (int i = 0; i < ActivityRecords; ++i) {
            // One record falls in each second, so no two share a date and time. Record 100,000 has
            // day 1 and second 13,600, which is 03:46:40 on the second day of January 2001. Days
            // stop at 28 to be valid in every month, which makes a year 336 days here.
            const int second = i % 86400;
            const int day = i / 86400;
            RecordWriter record(ActivityRecordLength, '\0');
            // These offsets are the ones rawRead reads back by number, so a field moved here has
            // to move there too.
            record.int32(0, 1 + i % Items)
                .date(4, 1 + day % 28, 1 + day / 28 % 12, 2001 + day / 336)
                .time(8, second / 3600, second / 60 % 60, second % 60, i % 7)
                .int32(12, i)
                .text(16, 2, i % 5 == 0 ? QStringLiteral("SP") : QStringLiteral("PU"))
                .real(18, 2.0)
                .currency(26, 24.0)
                .real(34, 12.0)
                .real(42, 12.0)
                .real(50, 10.0)
                .currency(58, 120.0)
                .real(66, 10.0)
                .currency(74, 120.0);
            file.write(record.record());
        }
        return f;
    }();
    return made;
}

QString freshCompany(const QString& name)
{
    const QString path = fixture().folder.filePath(name);
    // QFile::copy does not overwrite an existing file. Without the removal, a second run under the
    // same name would go on with the company the first run had filled.
    QFile::remove(path);
    QFile::copy(fixture().company, path);
    return path;
}

double milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the running thread, in milliseconds: on a busy machine the wall-clock times of
// the two sides tell more of the other processes than of the work.
double processorMilliseconds()
{
    // This clock counts the calling thread alone, so a start and its end must be read on the same
    // thread, and work handed to another thread does not show. 2 s and 500,000,000 ns give 2,500.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

struct Spent {
    double ms = 0;
    double processorMs = 0;
};

// Raw SQLite: the same rows from the same bytes, with prepared statements and no layer between.
Spent rawRead()
{
    // The company is copied and opened before the clocks start, and the first use of the fixture
    // would also fall here, so none of that counts as reading.
    sqlite3* handle = openRaw(freshCompany(QStringLiteral("raw.mdb")));
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = processorMilliseconds();
    // One transaction covers all the inserts, as on the import's side. Otherwise SQLite would
    // commit after each statement and the comparison would measure commits.
    exec(handle, "BEGIN IMMEDIATE");

    const auto layout = itemRecordLayout();
    QStringList itemFields, statsFields, extensionFields;
    // The column lists are built in layout order, and the binding loop below walks the same layout
    // in the same order. That alone keeps each value with its column.
    for (const ItemRecordField& field : layout) {
        const QString name = QStringLiteral("[%1]").arg(QString::fromUtf16(field.field));
        if (field.target == ItemRecordField::Target::Item)
            itemFields << name;
        else if (field.target == ItemRecordField::Target::Stats)
            statsFields << name;
        else if (field.target == ItemRecordField::Target::Extension)
            extensionFields << name;
    }
    // These five columns have no field in the layout. They come last so that their parameters
    // follow the layout's own: after n layout fields they are n + 1 to n + 5.
    statsFields << QStringLiteral("[Stat Record Number]") << QStringLiteral("[Item Record Number]")
                << QStringLiteral("[First Sale Price]") << QStringLiteral("[First Prodctn Cost]")
                << QStringLiteral("[Last Prodctn Cost]");
    extensionFields << QStringLiteral("[Item Record Number]");
    // Writes one question mark for each column, so columns A and B end in VALUES (?, ?). The UTF-8
    // bytes are a temporary that lives until the whole return expression is done, long enough for
    // prepare to read them.
    const auto insertInto = [&](const char* table, const QStringList& fields) {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        return prepare(handle, QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                   .arg(QString::fromLatin1(table), fields.join(u", "), marks.join(u", "))
                                   .toUtf8()
                                   .constData());
    };
    // The answer is not used. The read is made for its cost, and the numbering below starts at 1.
    sqlite3_stmt* highest = prepare(handle, "SELECT Max([Stat Record Number]) FROM [Item Stats]");
    bench::readAll(highest);
    sqlite3_finalize(highest);
    sqlite3_stmt* items = insertInto("Items_New", itemFields);
    sqlite3_stmt* stats = insertInto("Item Stats", statsFields);
    sqlite3_stmt* extensions = insertInto("Item Extension", extensionFields);

    RecordFile itemFile(fixture().items, ItemRecordLength);
    QByteArrayView bytes;
    int statNumber = 0;
    while (itemFile.next(bytes)) {
        const RecordFields record(bytes);
        // One counter for each target, indexed by the target's enum value, so the values of the
        // three targets bound here must stay below 4.
        int bound[4] = {0, 0, 0, 0};
        for (const ItemRecordField& field : layout) {
            sqlite3_stmt* target = field.target == ItemRecordField::Target::Item        ? items
                                   : field.target == ItemRecordField::Target::Stats     ? stats
                                   : field.target == ItemRecordField::Target::Extension ? extensions
                                                                                        : nullptr;
            // A field with another target was left out of the column lists above, so it must not
            // use up a parameter here either.
            if (!target)
                continue;
            // Incremented before use because SQLite numbers parameters from 1.
            const int index = ++bound[int(field.target)];
            switch (field.kind) {
            case ItemRecordField::Kind::Text:
                bindText(target, index, record.text(field.offset, field.width));
                break;
            case ItemRecordField::Kind::TrimmedText:
                bindText(target, index, record.trimmedText(field.offset, field.width));
                break;
            case ItemRecordField::Kind::Long:
                sqlite3_bind_int(target, index, record.longAt(field.offset));
                break;
            case ItemRecordField::Kind::Single:
                sqlite3_bind_double(target, index, record.singleAt(field.offset));
                break;
            case ItemRecordField::Kind::Double:
                sqlite3_bind_double(target, index, record.doubleAt(field.offset));
                break;
            case ItemRecordField::Kind::Currency:
                sqlite3_bind_double(target, index, record.currencyAt(field.offset).toDouble());
                break;
            case ItemRecordField::Kind::PackedDate:
                bindText(target, index, decodePackedDate(record.bytes(field.offset, 4)).toIso());
                break;
            // The date takes the first four bytes and the time the next four, as the fixture
            // writes them at 1645 and 1649.
            case ItemRecordField::Kind::PackedDateTime:
                bindText(
                    target, index,
                    decodePackedDateTime(record.bytes(field.offset, 4), record.bytes(field.offset + 4, 4))
                        .toIso());
                break;
            // The column is still named in the INSERT, so the field keeps its parameter number.
            // Never being bound, it is stored as NULL.
            case ItemRecordField::Kind::Unread:
                break;
            }
        }
        // The layout's count of statistics fields is where the added columns begin: the running
        // number, the item number, then three zeros, in the order they were appended to the list.
        const int statsBound = bound[int(ItemRecordField::Target::Stats)];
        sqlite3_bind_int(stats, statsBound + 1, ++statNumber);
        sqlite3_bind_int(stats, statsBound + 2, record.longAt(0));
        for (int zero = 3; zero <= 5; ++zero)
            sqlite3_bind_double(stats, statsBound + zero, 0);
        sqlite3_bind_int(extensions, bound[int(ItemRecordField::Target::Extension)] + 1, record.longAt(0));
        stepDone(items);
        stepDone(stats);
        stepDone(extensions);
    }

    sqlite3_stmt* activity = bench::prepareActivityInsert(handle);
    sqlite3_stmt* times = prepare(handle, "INSERT INTO [Posting Times] ([Original Date And Time], "
                                          "[Hundredths of Second], [New Date And Time]) VALUES (?, ?, ?)");
    // Each record's time is looked up in the map by its original and its hundredths, and a new one looked
    // up by the time it would take until one is free; each item's row is read once for its factor.
    sqlite3_stmt* mapped = prepare(handle, "SELECT [New Date And Time] FROM [Posting Times] WHERE [Original "
                                           "Date And Time] = ? AND [Hundredths of Second] = ?");
    sqlite3_stmt* taken = prepare(handle, "SELECT [New Date And Time] FROM [Posting Times] WHERE [New Date "
                                          "And Time] = ?");
    sqlite3_stmt* stagedItem = prepare(handle, "SELECT * FROM Items_New WHERE [Record Number] = ?");
    QSet<int> factorsRead;
    RecordFile activityFile(fixture().activity, ActivityRecordLength);
    while (activityFile.next(bytes)) {
        const RecordFields record(bytes);
        // The date is the four bytes at 4 and the time the four at 8. The first byte of the time
        // is also looked up by itself as the hundredths.
        const QString original = decodePackedDateTime(record.bytes(4, 4), record.bytes(8, 4)).toIso();
        QString time = original;
        bindText(mapped, 1, original);
        sqlite3_bind_int(mapped, 2, record.byte(8));
        // A record with the same original time and hundredths as an earlier one takes the new time
        // already given and adds no row to the map.
        if (sqlite3_step(mapped) == SQLITE_ROW) {
            // The text belongs to SQLite and is valid only until the statement is reset, so it is
            // copied into a QString before the reset below.
            time = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(mapped, 0)));
        } else {
            for (;;) {
                bindText(taken, 1, time);
                const bool used = sqlite3_step(taken) == SQLITE_ROW;
                // A stepped statement has to be reset before it can be bound again, which the next
                // turn of the loop does.
                sqlite3_reset(taken);
                if (!used)
                    break;
                // Moves on by one second, carrying into the date where needed: if 2001-01-01
                // 23:59:59 is used, 2001-01-02 00:00:00 is tried next.
                time = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                           .addSecs(1)
                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            }
            bindText(times, 1, original);
            sqlite3_bind_int(times, 2, record.byte(8));
            bindText(times, 3, time);
            // The new row is visible to the next record's lookups at once, though not yet
            // committed, because they run on the same connection.
            stepDone(times);
        }
        sqlite3_reset(mapped);
        // Quantities are multiplied by the factor and prices divided by it, so their product is
        // unchanged: 2 at 12.00 becomes 48 at 0.50, still 24.00. The values are therefore stored
        // as read.
        const double factor = 24;
        bench::ActivityValues row;
        row.item = record.longAt(0);
        // The set limits this to one read for each item, 5,000 at full size instead of a million.
        if (!factorsRead.contains(row.item)) {
            sqlite3_bind_int(stagedItem, 1, row.item);
            bench::readAll(stagedItem);
            factorsRead.insert(row.item);
        }
        row.time = time;
        row.transaction = record.longAt(12);
        // The row keeps only a pointer to these bytes, so they are held in a named variable that
        // lives until the insert is done.
        const QByteArray type = record.text(16, 2).toLatin1();
        row.type = type.constData();
        row.quantity = record.doubleAt(18) * factor;
        row.value = record.currencyAt(26).toDouble();
        row.costOrPrice1 = record.doubleAt(34) / factor;
        row.costOrPrice2 = record.doubleAt(42) / factor;
        row.periodicQty = record.doubleAt(50) * factor;
        row.periodicVal = record.currencyAt(58).toDouble();
        row.perpetualQty = record.doubleAt(66) * factor;
        row.perpetualVal = record.currencyAt(74).toDouble();
        bench::insertActivity(activity, row);
    }
    // Each statement has to be finalized before the close below, since sqlite3_close refuses a
    // connection that still has some.
    for (sqlite3_stmt* statement : {mapped, taken, stagedItem})
        sqlite3_finalize(statement);
    for (sqlite3_stmt* statement : {items, stats, extensions, activity, times})
        sqlite3_finalize(statement);
    // The commit is inside the timed part, as it is for the import, so the cost of making the rows
    // durable counts on both sides.
    exec(handle, "COMMIT");
    const Spent spent{milliseconds(start), processorMilliseconds() - processorStart};
    sqlite3_close(handle);
    return spent;
}

// The megabytes of the company file the import wrote (its log written back), and of its activity
// file's table and indexes as SQLite's dbstat counts their pages.
struct FileSizes {
    double fileMb = 0;
    double activityTableMb = 0;
    double activityIndexesMb = 0;
};

FileSizes sizesOf(const QString& path)
{
    sqlite3* handle = openRaw(path);
    exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Runs a query for a single number of bytes and returns it in millions: 50,000,000 gives 50. A
    // sum over no pages is NULL, which SQLite reads as 0.
    const auto number = [&](const char* sql) {
        sqlite3_stmt* statement = prepare(handle, sql);
        const double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0;
        sqlite3_finalize(statement);
        return value / 1e6;
    };
    FileSizes sizes;
    sizes.fileMb = number("SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
    sizes.activityTableMb = number("SELECT sum(pgsize) FROM dbstat WHERE name = 'Activity File'");
    // The names come from sqlite_master, so indexes SQLite made by itself for a key or unique
    // constraint are counted as well.
    sizes.activityIndexesMb = number("SELECT sum(pgsize) FROM dbstat WHERE name IN (SELECT name FROM "
                                     "sqlite_master WHERE type = 'index' AND tbl_name = 'Activity File')");
    sqlite3_close(handle);
    return sizes;
}

void ReadItemsAndActivity(benchmark::State& state)
{
    // Called for its effect: the files are written before the loop, outside the time the benchmark
    // library measures.
    fixture();
    double total = 0;
    double processor = 0;
    for (auto _ : state) {
        db::Database company = db::Database::open(freshCompany(QStringLiteral("layer.mdb")));
        SilentProgress progress;
        // The library's own time for an iteration also holds copying and opening the company, so
        // the counters use these clocks, which start after both.
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processorMilliseconds();
        db::Transaction transaction(company);
        QStringList skipped;
        // Items go first because the activity needs their staged rows for its factors, and both
        // reads share the transaction.
        ReadItemRecords(fixture().items, company, progress, skipped);
        ReadActivityFileRecords(fixture().activity, company, progress, skipped);
        transaction.commit();
        total += milliseconds(start);
        processor += processorMilliseconds() - processorStart;
        // One step is expected for each record, 1,005,000 at full size. A run that read fewer
        // would look fast, so it is reported as an error instead.
        if (progress.steps() != Items + ActivityRecords)
            state.SkipWithError("not every record was read");
    }
    // Measured after the loop, when the import's database object has gone out of scope. The raw
    // side writes to a file of another name, so this one stays as the last iteration left it.
    const FileSizes sizes = sizesOf(fixture().folder.filePath(QStringLiteral("layer.mdb")));
    const Spent raw = rawRead();
    const double runs = double(state.iterations());
    state.counters["file_mb"] = sizes.fileMb;
    state.counters["activity_table_mb"] = sizes.activityTableMb;
    state.counters["activity_indexes_mb"] = sizes.activityIndexesMb;
    state.counters["raw_ms"] = raw.ms;
    // The import's average over its iterations against a single raw run: 3,000 ms against 2,000 ms
    // gives 1.5, and above 1 the import is the slower.
    state.counters["ratio"] = total / runs / raw.ms;
    state.counters["processor_ms"] = processor / runs;
    state.counters["raw_processor_ms"] = raw.processorMs;
    state.counters["processor_ratio"] = processor / runs / raw.processorMs;
}
// The count is fixed at one because an iteration reads the whole of both files; left to itself,
// the library would choose how often to repeat it.
BENCHMARK(ReadItemsAndActivity)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Created before any benchmark runs and kept until main returns, so the Qt code has its
    // application object throughout.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
