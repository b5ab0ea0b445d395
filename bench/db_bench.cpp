// The database layer against raw SQLite statements on the same file, in the same run.
// Run: build/bench/db_bench  (the ratios to compare are layer / raw of each pair).
//
// Every raw side prepares its statements once and binds, steps and resets them, reading and writing
// what the layer reads and writes for the same work; docs/database-layer.md keeps the measured ratios.

#include <algorithm>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

using namespace vesk;
using namespace vesk::db;
using bench::openRaw;
using bench::prepare;

// These sizes are defined above the BENCHMARK lines that pass them to Arg: registration runs
// during static initialisation, which goes top to bottom within one source file, so a size defined
// below its use would still be zero there.
const int Rows = bench::sized<int>(100000, 1000);
const int BigRows = bench::sized<int>(1000000, 2000);

// Builds the definitions both table shapes use. The default is an expression in text form, not a
// value: a text default carries its own quotes and a date default can be a call such as Now().
// itemsTable passes an empty string for a field without one.
FieldDef field(const QString& name, FieldType type, int size = 0, const QString& defaultValue = {})
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.defaultValue = defaultValue;
    return def;
}

// The posting history's shape: an item, a date and a line number under one non-unique index.
TableDef activityTable()
{
    TableDef table;
    table.name = QStringLiteral("Activity File");
    // The order of these fields is a contract. fillActivity writes them by position from 0,
    // bindActivity binds the same ones from 1, readRow counts its offsets from the first, and the
    // raw INSERTs name no columns. Moving or adding a field means changing all of them together.
    table.fields = {field(QStringLiteral("Item Record Number"), FieldType::Long),
                    field(QStringLiteral("Posting Date & Time"), FieldType::Date),
                    field(QStringLiteral("Transaction Number"), FieldType::Long),
                    field(QStringLiteral("Type"), FieldType::Text, 2),
                    field(QStringLiteral("Quantity"), FieldType::Double),
                    field(QStringLiteral("Value"), FieldType::Currency)};
    // IndexOrder repeats these three columns for the raw walks, and the two seeks use the first
    // two as a partial key. Quantity stays out of the index, which lets the walking edits change
    // it without moving a row within the walk.
    table.indexes = {{QStringLiteral("Item"),
                      {QStringLiteral("Item Record Number"), QStringLiteral("Posting Date & Time"),
                       QStringLiteral("Transaction Number")},
                      false,
                      false}};
    return table;
}

// The company's item file in shape: an auto-number, a unique name and 114 more fields, 72 of them with
// a default (texts, numbers, Yes/No, and one date that takes the time of its writing).
TableDef itemsTable()
{
    TableDef table;
    table.name = QStringLiteral("Items");
    FieldDef number = field(QStringLiteral("Record Number"), FieldType::Long);
    // The adding benchmarks never set this field. Position 0 is therefore skipped and their first
    // written position is 1, the item name.
    number.autoIncrement = true;
    table.fields = {number, field(QStringLiteral("Item Name"), FieldType::Text, 25)};
    int defaults = 0;
    for (int i = 0; i < 114; ++i) {
        const QString name = QStringLiteral("Field %1").arg(i + 1);
        // Six of every eight fields get a default, those with i % 8 equal to 3 or 7 going without.
        // Twelve groups of eight give 12 * 6 = 72, the last at i = 94, and the fields after that
        // have none.
        const bool withDefault = defaults < 72 && i % 8 != 7 && i % 8 != 3;
        FieldDef def;
        // The type repeats every six fields. Field 1 (i = 0) is a text and Field 2 (i = 1) a
        // double, which is what LayerAddNewDefaults and RawInsertDefaults write into them;
        // changing the cycle changes what those two must bind.
        switch (i % 6) {
        case 0:
            def = field(name, FieldType::Text, 8, withDefault ? QStringLiteral("\"Not Set\"") : QString());
            break;
        case 1:
        case 2:
            def = field(name, FieldType::Double, 0, withDefault ? QStringLiteral("0") : QString());
            break;
        case 3:
            def = field(name, FieldType::Single, 0, withDefault ? QStringLiteral("100") : QString());
            break;
        case 4:
            def = field(name, FieldType::Currency, 0, withDefault ? QStringLiteral("0") : QString());
            break;
        default:
            // Only i = 5 is a Date; the later fields that reach this branch (i = 11, 17 and on)
            // are Integers. Since 5 % 8 is neither 3 nor 7, that one date does get its Now()
            // default.
            def = field(name, i == 5 ? FieldType::Date : FieldType::Integer, 0,
                        withDefault ? (i == 5 ? QStringLiteral("Now()") : QStringLiteral("0")) : QString());
            break;
        }
        defaults += withDefault ? 1 : 0;
        table.fields.push_back(def);
    }
    table.indexes = {{QStringLiteral("Record Number"), {QStringLiteral("Record Number")}, true, true},
                     {QStringLiteral("Item Name"), {QStringLiteral("Item Name")}, false, false}};
    return table;
}

// Gives each row its own minute, counted from 1 January 2013 23:59: row 0 has that time, row 1 is
// 2 January 00:00, and row 43,201 is the first of February at 00:00. Dates rise with the row
// number, so posting order and transaction number order agree.
DateTime postingDate(int row)
{
    static const DateTime start = *DateTime::fromParts(2013, 1, 1, 23, 59);
    return *DateTime::fromSecondsSinceZero(start.secondsSinceZero() + qint64(row) * 60);
}

// Fills the activity table through a recordset of the given type, as posting writes it.
void fillActivity(Database& db, int rows, RecordsetType type)
{
    // One transaction covers all the rows, which keeps the cost of a commit per row out of the
    // timing. The recordset is declared after it and so is destroyed before it.
    Transaction transaction(db);
    Recordset activity = db.openRecordset(QStringLiteral("Activity File"), type);
    for (int i = 0; i < rows; ++i) {
        activity.addNew();
        // The rows go round 1,000 items. With 100,000 rows each item has 100 of them, 1,000
        // minutes apart, and consecutive rows land in different parts of the index.
        activity.setValue(0, Value(qint32(i % 1000)));
        activity.setValue(1, Value(postingDate(i)));
        activity.setValue(2, Value(qint32(i)));
        activity.setValue(3, Value("RE"));
        activity.setValue(4, Value(double(i) / 3));
        // The raw form counts ten-thousandths, so row 7 gives 70,000, an amount of 7. The widening
        // to 64 bits comes before the multiplication because the product passes the 32-bit range
        // from row 214,749 on, well inside the million-row fill.
        activity.setValue(5, Value(Currency::fromRaw(qint64(i) * 10000)));
        activity.update();
    }
    transaction.commit();
}

// Used for BEGIN, COMMIT and ROLLBACK alone; the statements whose work is compared go through
// prepare and are stepped.
void run(sqlite3* handle, const char* sql)
{
    sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
}

// Binds the row the activity fill writes, as the layer binds it.
void bindActivity(sqlite3_stmt* statement, int i)
{
    // SQLite numbers parameters from 1, so each one here is the field position of fillActivity
    // plus one.
    sqlite3_bind_int(statement, 1, i % 1000);
    const QByteArray date = postingDate(i).toIso().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text. The byte array dies when this function returns,
    // and the caller steps the statement only after that.
    sqlite3_bind_text(statement, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 3, i);
    // A string literal outlives the statement, so no copy is needed here.
    sqlite3_bind_text(statement, 4, "RE", 2, SQLITE_STATIC);
    sqlite3_bind_double(statement, 5, double(i) / 3);
    // The amount is bound as a whole number: row 7 binds 7, the same amount that fillActivity
    // expresses as 70,000 ten-thousandths.
    sqlite3_bind_int64(statement, 6, i);
}

// The activity rows shared by the reading, editing and finding benchmarks. Those that write to
// them do so in a transaction that is rolled back, and must keep doing so, or the benchmarks after
// them would start from other values. The directory is declared first so that it is removed last,
// after the database object is gone.
struct Sample {
    QTemporaryDir dir;
    QString file;
    Database db;

    Sample()
    {
        file = dir.filePath(QStringLiteral("bench.mdb"));
        db = Database::create(file);
        db.createTable(activityTable());
        fillActivity(db, Rows, RecordsetType::Table);
    }
};

// A million activity rows, written by raw SQLite: only reading them is measured.
struct BigSample {
    QTemporaryDir dir;
    QString file;

    BigSample()
    {
        file = dir.filePath(QStringLiteral("big.mdb"));
        // The layer makes the table, so the raw side reads the same schema. The Database is a
        // temporary that is destroyed at the end of this statement, before the raw connection
        // opens the file.
        Database::create(file).createTable(activityTable());
        sqlite3* handle = openRaw(file);
        // Without this, SQLite would commit each of the inserts on its own.
        run(handle, "BEGIN");
        sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Activity File] VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < BigRows; ++i) {
            bindActivity(insert, i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        // The statement has to be finalized before the close: sqlite3_close refuses a connection
        // that still has prepared statements.
        sqlite3_finalize(insert);
        run(handle, "COMMIT");
        sqlite3_close(handle);
    }
};

// Built at the first call and kept until the program exits, however often the library calls a
// benchmark function again. Callers fetch it before their timing loop, which keeps the filling out
// of the measured time, and a run filtered to other benchmarks doesn't build it at all.
Sample& sample()
{
    static Sample instance;
    return instance;
}

BigSample& bigSample()
{
    static BigSample instance;
    return instance;
}

// What a program reads of a row to use its fields: every column, by its kind.
double readRow(sqlite3_stmt* statement, int first)
{
    // The argument first is the column of the item number: 0 for SELECT *, 1 where rowid is
    // selected ahead of it. DoNotOptimize keeps reads whose results nobody uses from being
    // dropped.
    benchmark::DoNotOptimize(sqlite3_column_int(statement, first));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, first + 1));
    benchmark::DoNotOptimize(sqlite3_column_int(statement, first + 2));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, first + 3));
    benchmark::DoNotOptimize(sqlite3_column_double(statement, first + 5));
    // Quantity is the column handed back, because the walks add it up and the updating loops write
    // it back plus one.
    return sqlite3_column_double(statement, first + 4);
}

// The resident memory of this process, from Linux's statm. Its second number counts pages, hence
// the multiplication by the page size: 25,600 pages of 4,096 bytes make 100 MB. The result is 0
// where the file can't be opened.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The index's own columns followed by rowid, which also ends every SQLite index entry. The order
// therefore matches the index exactly, and SQLite can walk it instead of sorting.
const char* const IndexOrder =
    "ORDER BY [Item Record Number], [Posting Date & Time], [Transaction Number], rowid";

// ---- Reading

void LayerDynasetWalk(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        // No index begins with the transaction number, it is only the third column of Item, so
        // both this query and its raw twin have to sort. The recordset is opened inside the loop,
        // which makes opening part of the measured time.
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM [Activity File] ORDER BY [Transaction Number]"));
        double total = 0;
        while (!rs.eof()) {
            total += rs.value(4).toDouble();
            benchmark::DoNotOptimize(rs.value(3));
            rs.moveNext();
        }
        // Handing over the sum keeps the compiler from treating the walk's reads as having no
        // effect.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LayerDynasetWalk)->Unit(benchmark::kMillisecond);

void RawSelectWalk(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    for (auto _ : state) {
        // Prepared and finalized in every pass, to match the layer side, which opens its recordset
        // anew in every pass.
        sqlite3_stmt* statement =
            prepare(handle, "SELECT * FROM [Activity File] ORDER BY [Transaction Number]");
        double total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += readRow(statement, 0);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawSelectWalk)->Unit(benchmark::kMillisecond);

void LayerTableWalk(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        Recordset rs = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
        // The loop below has no move to the first row, so it depends on the recordset standing on
        // the first row of this index once the index is set.
        rs.setIndex(QStringLiteral("Item"));
        double total = 0;
        while (!rs.eof()) {
            total += rs.value(4).toDouble();
            rs.moveNext();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LayerTableWalk)->Unit(benchmark::kMillisecond);

void RawIndexWalk(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    const QByteArray sql = QByteArray("SELECT rowid, * FROM [Activity File] ") + IndexOrder;
    for (auto _ : state) {
        // Column 0 is the rowid here, so the fields start at column 1, the offset given to
        // readRow.
        sqlite3_stmt* statement = prepare(handle, sql.constData());
        double total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += readRow(statement, 1);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawIndexWalk)->Unit(benchmark::kMillisecond);

void LayerSeek(benchmark::State& state)
{
    Database& db = sample().db;
    // The recordset and its index are set up once, outside the loop, leaving only the seek and one
    // field read in the timing.
    Recordset rs = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
    rs.setIndex(QStringLiteral("Item"));
    int item = 0;
    for (auto _ : state) {
        // The key gives two of the index's three columns, so the search lands on the item's first
        // posting on or after 1 February. With 100,000 rows, item 0 lands on row 44,000, the first
        // multiple of 1,000 from row 43,201 on. The item number goes round from 0 to 999, so
        // successive seeks go to different places.
        rs.seek(u">=", {Value(qint32(item++ % 1000)), Value(*DateTime::fromParts(2013, 2, 1))});
        benchmark::DoNotOptimize(rs.value(2));
    }
}
BENCHMARK(LayerSeek)->Unit(benchmark::kMicrosecond);

void RawSeek(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    // The equality on the item and the lower bound on the date let SQLite go straight to one place
    // in the index, and LIMIT 1 stops it at the first row, as a seek does.
    sqlite3_stmt* statement =
        prepare(handle, "SELECT rowid, * FROM [Activity File] WHERE [Item Record Number] = ? AND [Posting "
                        "Date & Time] >= ? ORDER BY [Item Record Number], [Posting Date & Time], "
                        "[Transaction Number], rowid LIMIT 1");
    int item = 0;
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, item++ % 1000);
        // Dates are stored as text with the year first and fixed widths, so comparing the text
        // compares the times.
        sqlite3_bind_text(statement, 2, "2013-02-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_step(statement);
        // Column 3 is the transaction number, since the rowid takes column 0; it is field 2 on the
        // layer side.
        benchmark::DoNotOptimize(sqlite3_column_int(statement, 3));
        // The reset ends the read and must come before the next pass binds again: SQLite refuses
        // new values for a statement that is still in the middle of a run.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}
BENCHMARK(RawSeek)->Unit(benchmark::kMicrosecond);

// A snapshot of a million rows, walked once, reading two fields of each row. The counter is the
// memory the open snapshot holds.
void LayerSnapshotMillion(benchmark::State& state)
{
    Database db = Database::open(bigSample().file);
    double megabytes = 0; // the largest growth of any run: later runs reuse memory the first one freed
    for (auto _ : state) {
        // Taken before the recordset opens, so that the difference below covers what opening and
        // walking it add.
        const double before = residentMegabytes();
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM [Activity File]"), RecordsetType::Snapshot);
        double total = 0;
        while (!rs.eof()) {
            total += rs.value(4).toDouble();
            benchmark::DoNotOptimize(rs.value(3));
            rs.moveNext();
        }
        // Measured while the recordset is still alive. After the end of this loop body its memory
        // would already have been released.
        megabytes = std::max(megabytes, residentMegabytes() - before);
        benchmark::DoNotOptimize(total);
    }
    state.counters["MB"] = megabytes;
}
// The number of passes is fixed, otherwise the library would choose one from the time each pass
// takes.
BENCHMARK(LayerSnapshotMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

void RawSelectMillion(benchmark::State& state)
{
    sqlite3* handle = openRaw(bigSample().file);
    for (auto _ : state) {
        // SQLite hands over one row at a time and the program keeps none of them, which makes this
        // the streaming counterpart of the snapshot above.
        sqlite3_stmt* statement = prepare(handle, "SELECT * FROM [Activity File]");
        double total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += readRow(statement, 0);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawSelectMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Walking and writing

// Posting's carry-forward: a table recordset walks an index and rewrites a field outside the key.
void LayerTableWalkEdit(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        // Declared before the recordset and so destroyed after it. The rollback comes at the end
        // of the loop body while the clock runs, as the raw side's ROLLBACK does.
        Transaction transaction(db);
        Recordset rs = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
        rs.setIndex(QStringLiteral("Item"));
        while (!rs.eof()) {
            rs.edit();
            rs.setValue(4, Value(rs.value(4).toDouble() + 1));
            rs.update();
            rs.moveNext();
        }
        // Rolled back: every run starts from the same rows.
    }
}
BENCHMARK(LayerTableWalkEdit)->Unit(benchmark::kMillisecond);

void RawIndexWalkUpdate(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    const QByteArray sql = QByteArray("SELECT rowid, * FROM [Activity File] ") + IndexOrder;
    // Prepared once for all passes and addressed by rowid, so each update finds its row directly
    // while the select is still open on the same connection.
    sqlite3_stmt* update = prepare(handle, "UPDATE [Activity File] SET [Quantity] = ? WHERE rowid = ?");
    for (auto _ : state) {
        run(handle, "BEGIN");
        sqlite3_stmt* statement = prepare(handle, sql.constData());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const double quantity = readRow(statement, 1);
            sqlite3_bind_double(update, 1, quantity + 1);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(statement, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        // The select is closed before the rollback, so no read is still under way when the
        // transaction ends.
        sqlite3_finalize(statement);
        run(handle, "ROLLBACK");
    }
    sqlite3_finalize(update);
    sqlite3_close(handle);
}
BENCHMARK(RawIndexWalkUpdate)->Unit(benchmark::kMillisecond);

void LayerDynasetWalkEdit(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        // Never committed: leaving the loop body undoes the edits, and the next pass reads the
        // original quantities.
        Transaction transaction(db);
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM [Activity File] ORDER BY [Transaction Number]"));
        while (!rs.eof()) {
            rs.edit();
            rs.setValue(4, Value(rs.value(4).toDouble() + 1));
            rs.update();
            rs.moveNext();
        }
    }
}
BENCHMARK(LayerDynasetWalkEdit)->Unit(benchmark::kMillisecond);

void RawSelectWalkUpdate(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    sqlite3_stmt* update = prepare(handle, "UPDATE [Activity File] SET [Quantity] = ? WHERE rowid = ?");
    for (auto _ : state) {
        run(handle, "BEGIN");
        // No index gives this order, so SQLite sorts all the rows before it returns the first. The
        // updates made during the walk can't change which rows follow.
        sqlite3_stmt* statement =
            prepare(handle, "SELECT rowid, * FROM [Activity File] ORDER BY [Transaction Number]");
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const double quantity = readRow(statement, 1);
            sqlite3_bind_double(update, 1, quantity + 1);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(statement, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(statement);
        run(handle, "ROLLBACK");
    }
    sqlite3_finalize(update);
    sqlite3_close(handle);
}
BENCHMARK(RawSelectWalkUpdate)->Unit(benchmark::kMillisecond);

// ---- Adding rows

// A new file with the empty activity table; the time to make it is not measured.
QString emptyActivityFile(const QTemporaryDir& dir)
{
    // The creating Database is a temporary that is gone by the end of the next statement, so the
    // caller opens the finished file afresh. The caller's directory must outlive the file's use,
    // since its destructor deletes it.
    const QString file = dir.filePath(QStringLiteral("add.mdb"));
    Database::create(file).createTable(activityTable());
    return file;
}

void LayerAddNew(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Declared ahead of the database so that the database is destroyed first. Both destructors
        // run after the clock has resumed, as do the closing and the removal on the raw side.
        QTemporaryDir dir;
        Database db = Database::open(emptyActivityFile(dir));
        state.ResumeTiming();
        fillActivity(db, Rows, RecordsetType::Table);
    }
}
BENCHMARK(LayerAddNew)->Unit(benchmark::kMillisecond)->Iterations(3);

void RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* handle = openRaw(emptyActivityFile(dir));
        state.ResumeTiming();
        run(handle, "BEGIN");
        sqlite3_stmt* statement = prepare(handle, "INSERT INTO [Activity File] VALUES (?, ?, ?, ?, ?, ?)");
        // The row count comes from the registration, which lets this one function serve as the
        // twin of both LayerAddNew and LayerDynasetAddNewMillion.
        for (int i = 0; i < state.range(0); ++i) {
            bindActivity(statement, i);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        run(handle, "COMMIT");
        sqlite3_close(handle);
    }
}
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(Rows);

void LayerDynasetAddNewMillion(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db = Database::open(emptyActivityFile(dir));
        state.ResumeTiming();
        fillActivity(db, BigRows, RecordsetType::Dynaset);
    }
}
BENCHMARK(LayerDynasetAddNewMillion)->Unit(benchmark::kMillisecond)->Iterations(1);
// The same function registered a second time with the million-row count. The name keeps its
// results apart from those of the first registration.
BENCHMARK(RawInsert)->Name("RawInsertMillion")->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(BigRows);

const int NewItems = bench::sized<int>(20000, 200);

QString emptyItemsFile(const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("items.mdb"));
    Database::create(file).createTable(itemsTable());
    return file;
}

// New items in a table of 116 fields, 72 with defaults: the program sets a handful of fields.
void LayerAddNewDefaults(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db = Database::open(emptyItemsFile(dir));
        state.ResumeTiming();
        Transaction transaction(db);
        Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
        for (int i = 0; i < NewItems; ++i) {
            items.addNew();
            // Positions 1, 2 and 3 are the item name, Field 1 and Field 2. The remaining 113
            // fields are left unset, so filling the defaults is the greater part of what this pair
            // compares.
            items.setValue(1, Value(QStringLiteral("Item %1").arg(i)));
            items.setValue(2, Value(QStringLiteral("Food")));
            items.setValue(3, Value(double(i)));
            items.update();
        }
        transaction.commit();
    }
}
BENCHMARK(LayerAddNewDefaults)->Unit(benchmark::kMillisecond)->Iterations(3);

void RawInsertDefaults(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* handle = openRaw(emptyItemsFile(dir));
        state.ResumeTiming();
        run(handle, "BEGIN");
        // Columns left out of the list take the default their column declares, or null where it
        // declares none.
        sqlite3_stmt* statement =
            prepare(handle, "INSERT INTO Items ([Item Name], [Field 1], [Field 2]) VALUES (?, ?, ?)");
        for (int i = 0; i < NewItems; ++i) {
            const QByteArray name = QStringLiteral("Item %1").arg(i).toUtf8();
            sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, "Food", 4, SQLITE_STATIC);
            sqlite3_bind_double(statement, 3, double(i));
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        run(handle, "COMMIT");
        sqlite3_close(handle);
    }
}
BENCHMARK(RawInsertDefaults)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Statements

// One Jet INSERT with its values in the text, run again and again (the text is the same each time).
void LayerExecuteInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db = Database::open(emptyActivityFile(dir));
    // The date literal puts the month first, so 1/5/2013 is 5 January, the '2013-01-05' of the raw
    // statement. The same row can be inserted again and again because the table's one index is not
    // unique.
    const QString sql = QStringLiteral(
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
        "Type, Quantity, [Value]) VALUES (7, #1/5/2013 23:59#, 12, \"RE\", 2.5, 10)");
    // One transaction around the whole loop keeps commits out of the timing, and the rollback
    // after it discards the rows. LayerExecuteCommitted leaves it out to measure exactly that
    // cost.
    db.beginTrans();
    for (auto _ : state)
        db.execute(sql);
    db.rollback();
}
BENCHMARK(LayerExecuteInsert)->Unit(benchmark::kMicrosecond);

void RawExecuteInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* handle = openRaw(emptyActivityFile(dir));
    sqlite3_stmt* statement = prepare(
        handle, "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction "
                "Number], Type, Quantity, [Value]) VALUES (7, '2013-01-05 23:59:00', 12, 'RE', 2.5, 10)");
    run(handle, "BEGIN");
    for (auto _ : state) {
        // An INSERT finishes in a single step; the reset makes the same prepared statement ready
        // to run again.
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    run(handle, "ROLLBACK");
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}
BENCHMARK(RawExecuteInsert)->Unit(benchmark::kMicrosecond);

// The same INSERT each in a transaction of its own: what a commit costs.
void LayerExecuteCommitted(benchmark::State& state)
{
    QTemporaryDir dir;
    Database db = Database::open(emptyActivityFile(dir));
    const QString sql = QStringLiteral(
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
        "Type, Quantity, [Value]) VALUES (7, #1/5/2013 23:59#, 12, \"RE\", 2.5, 10)");
    // With no transaction open, each call commits by itself. Both sides of the pair run a fixed
    // 500 passes, so their tables grow to the same size.
    for (auto _ : state)
        db.execute(sql);
}
BENCHMARK(LayerExecuteCommitted)->Unit(benchmark::kMicrosecond)->Iterations(500);

void RawExecuteCommitted(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* handle = openRaw(emptyActivityFile(dir));
    sqlite3_stmt* statement = prepare(
        handle, "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction "
                "Number], Type, Quantity, [Value]) VALUES (7, '2013-01-05 23:59:00', 12, 'RE', 2.5, 10)");
    // Without a BEGIN, SQLite is in autocommit mode and each INSERT is a transaction of its own.
    for (auto _ : state) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}
BENCHMARK(RawExecuteCommitted)->Unit(benchmark::kMicrosecond)->Iterations(500);

// ---- Finding

// A find loop over the first `rows` rows in posting order: every tenth row matches. The ratio of the
// two sizes shows how the loop grows (4 when linear, 16 when it grows with the square).
QString findCriteria()
{
    // Matches transaction numbers 3, 13, 23 and on: 400 of the first 4,000 rows and 1,600 of the
    // first 16,000. The raw statements write the same test with SQLite's % operator.
    return QStringLiteral("[Transaction Number] Mod 10 = 3");
}

QString findSource(qint64 rows)
{
    return QStringLiteral("SELECT * FROM [Activity File] WHERE [Transaction Number] < %1 ORDER BY "
                          "[Transaction Number]")
        .arg(rows);
}

void LayerSnapshotFindLoop(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        Recordset rs = db.openRecordset(findSource(state.range(0)), RecordsetType::Snapshot);
        int found = 0;
        // Each findNext goes on from the row found last, ten rows back. A search that started
        // again from the top would cost more the further the loop had come, and that is the growth
        // the two sizes bring out.
        for (rs.findFirst(findCriteria()); !rs.noMatch(); rs.findNext(findCriteria()))
            ++found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(LayerSnapshotFindLoop)->Unit(benchmark::kMillisecond)->Arg(4000)->Arg(16000);

void LayerDynasetFindEditLoop(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        Transaction transaction(db);
        Recordset rs = db.openRecordset(findSource(state.range(0)));
        for (rs.findFirst(findCriteria()); !rs.noMatch(); rs.findNext(findCriteria())) {
            rs.edit();
            // Only the quantity changes. Neither the search condition nor the order depends on it,
            // so an edit can't add, remove or move a match.
            rs.setValue(4, Value(1.0));
            rs.update();
        }
    }
}
BENCHMARK(LayerDynasetFindEditLoop)->Unit(benchmark::kMillisecond)->Arg(4000)->Arg(16000);

// The same rows found by one statement.
void RawFindLoop(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    for (auto _ : state) {
        sqlite3_stmt* statement =
            prepare(handle, "SELECT rowid, * FROM [Activity File] WHERE [Transaction Number] < ? AND "
                            "[Transaction Number] % 10 = 3 ORDER BY [Transaction Number]");
        // The limit is bound as a parameter here, where findSource writes it into the text of the
        // query.
        sqlite3_bind_int64(statement, 1, state.range(0));
        int found = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The returned quantity is not needed; the call is there to read every column of the
            // row.
            readRow(statement, 1);
            ++found;
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(found);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawFindLoop)->Unit(benchmark::kMillisecond)->Arg(4000)->Arg(16000);

// The same rows found by one statement, and updated one by one.
void RawFindUpdateLoop(benchmark::State& state)
{
    sqlite3* handle = openRaw(sample().file);
    sqlite3_stmt* update = prepare(handle, "UPDATE [Activity File] SET [Quantity] = ? WHERE rowid = ?");
    for (auto _ : state) {
        run(handle, "BEGIN");
        sqlite3_stmt* statement =
            prepare(handle, "SELECT rowid, * FROM [Activity File] WHERE [Transaction Number] < ? AND "
                            "[Transaction Number] % 10 = 3 ORDER BY [Transaction Number]");
        sqlite3_bind_int64(statement, 1, state.range(0));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            readRow(statement, 1);
            // A constant instead of the old quantity plus one, the same value that
            // LayerDynasetFindEditLoop writes.
            sqlite3_bind_double(update, 1, 1.0);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(statement, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(statement);
        run(handle, "ROLLBACK");
    }
    sqlite3_finalize(update);
    sqlite3_close(handle);
}
BENCHMARK(RawFindUpdateLoop)->Unit(benchmark::kMillisecond)->Arg(4000)->Arg(16000);

// ---- Text order: the layer's Unicode collation against SQLite's ASCII-only NOCASE, which a raw
// connection (openRaw) uses for the same column.

const int Names = bench::sized<int>(100000, 1000);

// Makes names that differ for every i below Names, as the unique index demands. 7919 is prime and
// divides neither 100,000 nor 1,000, so i * 7919 % Names gives each number once, in scattered
// order. For i = 13 and 100,000 names: "Roasted", "Chicken" and 102,947 % 100,000 give "Roasted
// Chicken 002947". The product fits an int up to i = 271,181, which limits how far Names can grow.
QString itemName(int i)
{
    static const char* const kinds[] = {"Crème",  "Fresh",   "Frozen", "Dried",
                                        "Éclair", "Roasted", "Sliced", "Whole"};
    static const char* const goods[] = {"Salmon",  "Chicken", "Basil", "Tomatoes",
                                        "Cheddar", "Almonds", "Lemons"};
    // The first arg call fills %1 and %2 together, the second fills %3, padded with zeros to six
    // digits.
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(kinds[i % 8]), QString::fromUtf8(goods[i / 8 % 7]))
        .arg(i * 7919 % Names, 6, 10, QLatin1Char('0'));
}

TableDef namesTable()
{
    TableDef table;
    table.name = QStringLiteral("Names");
    FieldDef name;
    name.name = QStringLiteral("Item Name");
    name.size = 50;
    table.fields = {name};
    table.indexes = {{QStringLiteral("Item Name"), {QStringLiteral("Item Name")}, true, false}};
    return table;
}

// Adding the names one by one through a unique index on them, in one transaction.
void LayerCollatedInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db = Database::create(dir.filePath(QStringLiteral("names.mdb")));
        db.createTable(namesTable());
        state.ResumeTiming();
        Transaction transaction(db);
        Recordset names = db.openRecordset(QStringLiteral("Names"), RecordsetType::Table);
        for (int i = 0; i < Names; ++i) {
            names.addNew();
            // The scattered numbers and rotating words mean the names don't arrive in sorted
            // order, so each insert has to find its place in the index by comparing text.
            names.setValue(0, Value(itemName(i)));
            names.update();
        }
        transaction.commit();
    }
}
BENCHMARK(LayerCollatedInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

void RawAsciiInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("names.mdb"));
        // The layer creates this table too, so both sides insert into the same column under the
        // same unique index, and only the text comparison differs.
        Database::create(file).createTable(namesTable());
        sqlite3* handle = openRaw(file);
        state.ResumeTiming();
        run(handle, "BEGIN");
        sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Names] VALUES (?)");
        for (int i = 0; i < Names; ++i) {
            const QByteArray name = itemName(i).toUtf8();
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        run(handle, "COMMIT");
        sqlite3_close(handle);
    }
}
BENCHMARK(RawAsciiInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sorting the names where no index helps (by their words from the second on).
struct NamesSample {
    // These three members are initialised in the order they are declared, and each needs the one
    // before it: the path comes from the directory and the database from the path.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("names.mdb"));
    Database db = Database::create(file);

    NamesSample()
    {
        db.createTable(namesTable());
        Transaction transaction(db);
        for (int i = 0; i < Names; ++i)
            db.execute(QStringLiteral("INSERT INTO [Names] VALUES (?)"), {Value(itemName(i))},
                       OnRowError::Fail);
        transaction.commit();
    }
};

NamesSample& namesSample()
{
    static NamesSample instance;
    return instance;
}

void LayerCollatedSort(benchmark::State& state)
{
    Database& db = namesSample().db;
    for (auto _ : state) {
        // Mid counts characters from 1, so "Fresh Chicken 071271" is sorted as "esh Chicken
        // 071271". The index holds whole names and can't supply this order, which leaves a full
        // sort in every pass.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT Mid([Item Name], 3) AS Tail FROM [Names] ORDER BY Mid([Item Name], 3)"),
            RecordsetType::Snapshot);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(LayerCollatedSort)->Unit(benchmark::kMillisecond);

void RawAsciiSort(benchmark::State& state)
{
    sqlite3* handle = openRaw(namesSample().file);
    for (auto _ : state) {
        // The collation is written out because the result of substr has none of its own, and
        // SQLite would otherwise compare it byte by byte.
        sqlite3_stmt* select = prepare(handle, "SELECT substr([Item Name], 3) AS Tail FROM [Names] ORDER BY "
                                               "substr([Item Name], 3) COLLATE NOCASE");
        int rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
            ++rows;
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawAsciiSort)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
