// Copying a list of 10,000 lines into a sales log (each line checked for the new type and converted),
// and making an empty list, in a company of 5,000 items; beside raw SQLite doing the same reads and
// writes in one transaction.
// Run: build/bench/list_copy_bench  (the ratio column compares each with its raw twin; a copy must stay
// under 3 times the raw reads and writes; same_result says whether the program's copy and the raw one
// have the same header and lines, every column compared: copies that differ end the run with an error).

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "lists/core/CopyLists.h"
#include "lists/core/NewListHeaders.h"
#include "platform/db/Database.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

const int Items = bench::sized<int>(5000, 50);
const int Lines = bench::sized<int>(10000, 100);
const QString SourceCombo = QStringLiteral("RE00000001");
// The raw copies' serial numbers, from this one on.
constexpr int RawSerials = 900000;

struct Company {
    QTemporaryDir dir;
    QString file;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        std::mt19937 random(27);
        db::Transaction transaction(company);
        const char16_t* const members[] = {u"Unjoined", u"Normal Member", u"Receiving-Only"};
        for (int i = 0; i < Items; ++i)
            company.execute(
                QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [Member Type], [Selling "
                               "Price], [Pur Unit Cost], [Stk To Pur Conv]) VALUES (?, ?, ?, ?, ?, ?)"),
                {Value(QStringLiteral("Item %1").arg(i)), Value(qint16(random() % 6)),
                 Value(QString::fromUtf16(members[random() % 3])), Value(double(random() % 900) / 100),
                 Value(double(random() % 9000) / 100), Value(double(1 + random() % 24))});
        for (const char* type : {"RE", "SS"})
            company.execute(
                QStringLiteral("INSERT INTO [List Types] ([Code], [Description], [Importance], [Next "
                               "Serial Numbers]) VALUES (?, ?, 0, 1)"),
                {Value(type), Value(type)});
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Food', 'Food')"));
        company.execute(
            QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], "
                           "[Date], [Report Class]) VALUES ('RE', 1, ?, 'Delivery', ?, 'Food')"),
            {Value(SourceCombo), Value(DateTime::today())});
        for (int line = 1; line <= Lines; ++line)
            company.execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Actual "
                               "Line Number], [Item Name], [Item Record Number], [Quantity], [Unit Type], "
                               "[Unit Cost], [Extended Amt], [Logical Field], [Mark Status]) VALUES ('RE', "
                               "1, ?, ?, ?, ?, ?, ?, 2.5, ?, 'Y', 'N')"),
                {Value(double(line) * 10000), Value(qint32(line)), Value(QStringLiteral("Line %1").arg(line)),
                 Value(qint32(1 + random() % Items)), Value(double(1 + random() % 20)),
                 Value(line % 2 ? QStringLiteral("P") : QStringLiteral("I")),
                 Value(Currency::fromDouble(2.5 * double(1 + line % 20)))});
        transaction.commit();
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// The raw twin of a copy, in one transaction: the source header read; the target type's next serial
// number read, its combo number looked for and the next one written back; the new header written; the
// source's lines read through the list lines' query and each one the sales log takes written again
// under the new list; the new list's line count and totals written into its header.
double rawCopy(sqlite3* handle, int serial)
{
    bench::exec(handle, "BEGIN");
    sqlite3_stmt* source =
        prepare(handle, "SELECT * FROM [List Headers] WHERE [Combo Number] = 'RE00000001'");
    double total = bench::readAll(source);
    sqlite3_finalize(source);
    sqlite3_stmt* type = prepare(handle, "SELECT * FROM [List Types] WHERE [Code] = 'SS'");
    total += bench::readAll(type);
    sqlite3_finalize(type);
    const std::string combo = "SS" + std::to_string(serial);
    sqlite3_stmt* inUse =
        prepare(handle, "SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?");
    sqlite3_bind_text(inUse, 1, combo.c_str(), -1, SQLITE_TRANSIENT);
    total += bench::readAll(inUse);
    sqlite3_finalize(inUse);
    sqlite3_stmt* nextSerial =
        prepare(handle, "UPDATE [List Types] SET [Next Serial Numbers] = ? WHERE [Code] = 'SS'");
    sqlite3_bind_int(nextSerial, 1, serial + 1);
    bench::stepDone(nextSerial);
    sqlite3_finalize(nextSerial);
    sqlite3_stmt* header =
        prepare(handle, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                        "[Title], [Date], [ID], [Report Class], [Customer ID], [Bill To ID], [Ship To ID], "
                        "[Terms], [Reference Section], [Posting Message]) SELECT 'SS', ?, ?, [Title], "
                        "[Date], [Combo Number], [Report Class], [Customer ID], [Bill To ID], [Ship To ID], "
                        "[Terms], [Reference Section], 'Unposted' FROM [List Headers] WHERE [Combo Number] "
                        "= 'RE00000001'");
    sqlite3_bind_int(header, 1, serial);
    sqlite3_bind_text(header, 2, combo.c_str(), -1, SQLITE_TRANSIENT);
    bench::stepDone(header);
    sqlite3_finalize(header);
    const sqlite3_int64 listCounter = sqlite3_last_insert_rowid(handle);
    sqlite3_stmt* lines =
        prepare(handle, (std::string(bench::listLinesSelect) +
                         "WHERE b.Type = 'RE' AND b.[Serial Number] = 1 ORDER BY b.[Line Number]")
                            .c_str());
    const auto column = [lines](const char* name) { return bench::columnOf(lines, name); };
    const int lineNumber = column("Line Number"), actualLine = column("Actual Line Number"),
              itemName = column("Item Name"), item = column("Item Record Number"),
              quantityOf = column("Quantity"), unitTypeOf = column("Unit Type"),
              extendedDesc = column("Extended Desc"), logical = column("Logical Field"),
              mark = column("Mark Status"), unitName = column("Unit Name"),
              fileType = column("New File Type"), memberType = column("Member Type"),
              sellingPrice = column("Selling Price"), conversionOf = column("Stk To Pur Conv");
    sqlite3_stmt* insert =
        prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                        "[Actual Line Number], [Item Name], [Item Record Number], [Unit Type], "
                        "[Quantity], [Unit Cost], [Extended Amt], [Extended Desc], [Logical "
                        "Field], [Mark Status], [Unit Name]) VALUES ('SS', ?, ?, ?, ?, ?, 'S', ?, "
                        "?, ?, ?, ?, ?, ?)");
    int totalLines = 0;
    double totalQuantity = 0;
    sqlite3_int64 totalValue = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        total += bench::readRow(lines);
        // The items a sales log does not take.
        const int itemType = sqlite3_column_int(lines, fileType);
        const auto* member = reinterpret_cast<const char*>(sqlite3_column_text(lines, memberType));
        if (itemType == 0 || itemType == 3 || itemType == 4 ||
            (member && std::string(member) == "Receiving-Only"))
            continue;
        const auto* unitType = reinterpret_cast<const char*>(sqlite3_column_text(lines, unitTypeOf));
        const double conversion = sqlite3_column_double(lines, conversionOf);
        const double perUnit = unitType && std::string(unitType) == "P" && conversion != 0 ? conversion : 1;
        const double quantity = sqlite3_column_double(lines, quantityOf) * perUnit;
        const double price = sqlite3_column_double(lines, sellingPrice);
        const sqlite3_int64 extended = bench::tenThousandthsOf(quantity * price);
        sqlite3_bind_int(insert, 1, serial);
        int parameter = 2;
        for (const int copied : {lineNumber, actualLine, itemName, item})
            sqlite3_bind_value(insert, parameter++, sqlite3_column_value(lines, copied));
        sqlite3_bind_double(insert, 6, quantity);
        sqlite3_bind_double(insert, 7, price);
        bench::bindCurrency(insert, 8, extended);
        parameter = 9;
        for (const int copied : {extendedDesc, logical, mark, unitName})
            sqlite3_bind_value(insert, parameter++, sqlite3_column_value(lines, copied));
        bench::stepDone(insert);
        ++totalLines;
        totalQuantity += quantity;
        totalValue += extended;
    }
    sqlite3_finalize(lines);
    sqlite3_finalize(insert);
    sqlite3_stmt* totals = prepare(
        handle, "UPDATE [List Headers] SET [Total Lines] = ?, [Total Quantity] = ?, [Total Value] = ? WHERE "
                "[List Counter] = ?");
    sqlite3_bind_int(totals, 1, totalLines);
    sqlite3_bind_double(totals, 2, totalQuantity);
    bench::bindCurrency(totals, 3, totalValue);
    sqlite3_bind_int64(totals, 4, listCounter);
    bench::stepDone(totals);
    sqlite3_finalize(totals);
    bench::exec(handle, "COMMIT");
    return total + totalQuantity;
}

// The best of a few raw runs, in milliseconds, for the ratio column.
double rawMilliseconds(const std::function<double(sqlite3*, int)>& work)
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(handle, RawSerials + run));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

void CopyOneListIntoSalesLog(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    double total = 0;
    qint32 copied = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<lists::NewList> copy =
            lists::CopyOneList(database, {.sourceCombo = SourceCombo, .targetType = QStringLiteral("SS")});
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!copy) {
            state.SkipWithError("no copy was made");
            return;
        }
        copied = copy->serialNumber;
    }
    database.close();
    const double raw = rawMilliseconds(rawCopy);
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
    // The program's last copy beside the raw side's first: the same header and lines.
    const bool same = bench::sameList(company().file, "SS", copied, RawSerials);
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw copy wrote different lists");
}
BENCHMARK(CopyOneListIntoSalesLog)->Unit(benchmark::kMillisecond)->Iterations(5);

void RawCopyOneList(benchmark::State& state)
{
    sqlite3* handle = openRaw(company().file);
    int serial = 800000;
    for (auto _ : state)
        benchmark::DoNotOptimize(rawCopy(handle, ++serial));
    sqlite3_close(handle);
}
BENCHMARK(RawCopyOneList)->Unit(benchmark::kMillisecond)->Iterations(5);

// A new empty list: the type, the report class, the serial number and the header, with 10,000 lines
// of another list on file.
void CreateEmptyList(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    for (auto _ : state)
        benchmark::DoNotOptimize(lists::CreateListHeader(
            database, {.typeCode = QStringLiteral("RE"), .reportClassDescription = QStringLiteral("Fo")}));
}
BENCHMARK(CreateEmptyList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
