// Printing a count list of 5,000 lines in the Posting format with every detail line (the item with its
// vendor, classes, location and statistics for each line), in a company of 5,000 items; beside raw
// SQLite reading the same rows and writing as many report lines in one transaction.
// Run: build/bench/list_print_bench  (the ratio column compares the run with its raw twin).

#include <chrono>
#include <random>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "RawSqlite.h"
#include "lists/core/ListPrintProcess.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

constexpr int Items = 5000;
constexpr int Lines = 5000;

// The run shows the hourglass; nobody looks.
class NoPointer : public ui::PointerService {
public:
    void pushHourglass() override {}
    void popHourglass() override {}
};

struct Company {
    QTemporaryDir dir;
    QString file;
    qint32 setup = 0;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        std::mt19937 random(31);
        db::Transaction transaction(company);
        company.execute(
            QStringLiteral("INSERT INTO [Name & Addresses] ([ID], [Company Name]) VALUES ('V', 'Vendor')"));
        company.execute(
            QStringLiteral("INSERT INTO Locations ([Location], [Description]) VALUES ('L', 'Cooler')"));
        company.execute(
            QStringLiteral("INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('S', 'Produce')"));
        company.execute(
            QStringLiteral("INSERT INTO [List Types] ([Code], [Description]) VALUES ('OH', 'Count')"));
        for (int i = 1; i <= Items; ++i) {
            company.execute(
                QStringLiteral("INSERT INTO Items ([Record Number], [Item Name], [New File Type], "
                               "[Stock Unit], [Purchase Unit], [Stk To Pur Conv], [Pur Unit Cost], "
                               "[Vendor ID], [Location], [Stock Class], [Stock On Hand Qty], "
                               "[Use Measure WVU Type], [Use Measure Qty 1], [Use Measure Type 1]) "
                               "VALUES (?, ?, ?, 'Pound', 'Case', ?, ?, 'V', 'L', 'S', ?, 'W', '16', "
                               "'Ounce')"),
                {Value(qint32(i)), Value(QStringLiteral("Item %1").arg(i)), Value(qint16(random() % 2)),
                 Value(double(1 + random() % 24)), Value(double(random() % 9000) / 100),
                 Value(double(random() % 50))});
            company.execute(
                QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], "
                               "[Usage Qty Last]) VALUES (?, ?, 3)"),
                {Value(qint32(i)), Value(qint32(i))});
        }
        company.execute(
            QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                           "[Title], [ID], [Report Class]) VALUES ('OH', 1, 'OH00000001', 'Count', "
                           "'OH00000001', 'Food')"));
        for (int line = 1; line <= Lines; ++line)
            company.execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Name], [Item Record Number], [Quantity], [Unit Type], [Unit "
                               "Cost], [Extended Amt]) VALUES ('OH', 1, ?, ?, ?, 2, 'P', 3, 6)"),
                {Value(double(line) * 10000), Value(QStringLiteral("Line %1").arg(line)),
                 Value(qint32(1 + random() % Items))});
        company.execute(
            QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [N1], [N2], [N7], [N8], "
                           "[N9], [N10], [N11], [N12], [N13]) VALUES ('List Print Bench', "
                           "'Process', 0, 1, -1, -1, -1, -1, -1, -1, -1)"));
        setup = company.openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"))
                    .value(0)
                    .toLong();
        transaction.commit();
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// The raw twin: the lines with their items and descriptions, each item's statistics, and nine report
// lines written for each line, in one transaction.
double rawPrint(sqlite3* handle)
{
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "DELETE FROM [Report Text]");
    sqlite3_stmt* lines =
        prepare(handle, "SELECT b.[Item Name], b.[Item Record Number], b.Quantity, i.[Stock Unit] "
                        "FROM [List Bodies] b LEFT JOIN Items i ON b.[Item Record Number] = "
                        "i.[Record Number] WHERE b.Type = 'OH' AND b.[Serial Number] = 1 ORDER BY "
                        "b.[Line Number]");
    sqlite3_stmt* item =
        prepare(handle, "SELECT i.*, n.[Company Name], s.Description, l.Description FROM Items i "
                        "LEFT JOIN [Stock Classes] s ON s.Name = i.[Stock Class] LEFT JOIN Locations "
                        "l ON l.Location = i.Location LEFT JOIN [Name & Addresses] n ON n.ID = "
                        "i.[Vendor ID] WHERE i.[Record Number] = ?");
    sqlite3_stmt* stats =
        prepare(handle, "SELECT [Usage Qty Last] FROM [Item Stats] WHERE [Item Record Number] = ?");
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Report Text] ([Line]) VALUES (?)");
    double total = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        for (sqlite3_stmt* lookup : {item, stats}) {
            sqlite3_bind_int(lookup, 1, sqlite3_column_int(lines, 1));
            if (sqlite3_step(lookup) == SQLITE_ROW)
                total += sqlite3_column_double(lookup, 0);
            sqlite3_reset(lookup);
        }
        for (int written = 0; written < 9; ++written) {
            sqlite3_bind_value(insert, 1, sqlite3_column_value(lines, 0));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    for (sqlite3_stmt* statement : {lines, item, stats, insert})
        sqlite3_finalize(statement);
    bench::exec(handle, "COMMIT");
    return total;
}

double rawMilliseconds()
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawPrint(handle));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

void PrintACountListWithEveryDetail(benchmark::State& state)
{
    NoPointer pointer;
    const ui::ServicesScope scope({.pointer = &pointer});
    db::Database database = db::Database::open(company().file);
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        const lists::ListPrintResult result = lists::RunListPrintProcess(
            database,
            {.setupNumber = company().setup,
             .currentCombo = QStringLiteral("OH00000001"),
             .formats = {.quantity = QStringLiteral("##,##0.00"), .money = QStringLiteral("$#,##0.00")}},
            progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result.printed != 1)
            state.SkipWithError("the list was not printed");
    }
    const double raw = rawMilliseconds();
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
}
BENCHMARK(PrintACountListWithEveryDetail)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
