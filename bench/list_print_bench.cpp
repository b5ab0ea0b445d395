// Printing a count list of 5,000 lines in the Posting format with every detail line (the item with its
// vendor, classes, location, statistics and stock estimated from its last count for each line), in a
// company of 5,000 items with 1,000,000 activity records over two years, half of the items counted
// about weekly and half never counted; beside raw SQLite making the same reads (each item's stock
// estimate once per list, by a statement of its own) and writing as many report lines in one
// transaction. The stock figures each line shows ("Lst Stk", "Est Stk") are read back off the printed
// lines and compared, row for row, with those the raw side read; the bench fails when they differ, or
// when a raw side that read no history would have compared equal.
// Run: build/bench/list_print_bench  (the ratio column compares the mean of the runs with the mean of as
// many runs of its raw twin).

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "ProgramStatements.h"
#include "RawReportText.h"
#include "RawSqlite.h"
#include "RawStockEstimate.h"
#include "SameRows.h"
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

const int Items = bench::sized<int>(5000, 50);
const int Lines = bench::sized<int>(5000, 50);
const int Records = bench::sized<int>(1000000, 2000);

// The run shows the hourglass; nobody looks.
class NoPointer : public ui::PointerService {
public:
    void pushHourglass() override {}
    void popHourglass() override {}
    void pushNormalPointer() override {}
    void popNormalPointer() override {}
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
        company.close();
        fillHistory(random);
    }

    // Receipts and usage of every item over two years; the items of even number are counted too,
    // about once a week each, the others never. Each record holds a balance of its own, so that an
    // estimate read off any other record than the item's last shows.
    void fillHistory(std::mt19937& random)
    {
        sqlite3* handle = openRaw(file);
        bench::exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        for (int i = 0; i < Records; ++i) {
            bench::ActivityValues row;
            row.item = 1 + i % Items;
            row.time = bench::historyNoon(int(random() % 730));
            row.transaction = i + 1;
            const bool counted = row.item % 2 == 0 && (i / Items) % 2 == 0;
            row.type = counted ? "OH" : i % 3 == 0 ? "RE" : "US";
            row.quantity = double(1 + random() % 30) / 10;
            row.costOrPrice1 = 2;
            row.perpetualQty = double(random() % 100000) / 100;
            bench::insertActivity(insert, row);
        }
        sqlite3_finalize(insert);
        bench::exec(handle, "COMMIT");
        sqlite3_close(handle);
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// The stock figures under one item line of the report: the line's item name (as its field holds it) and
// item number, the item's last count ("Lst Stk") and its estimated stock ("Est Stk"), in the line's unit.
struct StockFigures {
    QString name;
    int item = 0;
    double counted = 0;
    double estimated = 0;
};

// The item name as the report's field of 25 characters shows it.
QString shownName(const QString& name)
{
    return name.left(25).trimmed();
}

// A figure as the report shows it, to the cent.
double toCents(double figure)
{
    return std::round(figure * 100) / 100;
}

// The raw twin, in one transaction: the setup, the header and its type; the stock estimate of each item
// on the list, once; the lines through the list lines' query; for each line its item and its statistics
// row, each read whole, and the stock figures of a line whose item is on file kept in `figures`; each
// code's description read once (vendor, stock and product class, location, preference rank); and as many
// report lines as the program wrote into `Report Text`, its very lines, written again.
double rawPrint(sqlite3* handle, const std::vector<QByteArray>& written, std::vector<StockFigures>& figures)
{
    figures.clear();
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "DELETE FROM [Report Text]");
    double total = 0;
    for (const char* once :
         {"SELECT * FROM [General Setups] WHERE [Number] = ?", "SELECT [List Counter] FROM [List Headers]",
          "SELECT * FROM [List Headers] WHERE [Combo Number] = 'OH00000001'",
          "SELECT [Description], [Net Cost] FROM [List Types] WHERE [Code] = 'OH'"}) {
        sqlite3_stmt* statement = prepare(handle, once);
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_int(statement, 1, company().setup);
        total += bench::readAll(statement);
        sqlite3_finalize(statement);
    }
    std::map<int, double> estimated;
    {
        bench::RawStockEstimate estimate(handle);
        sqlite3_stmt* items = prepare(
            handle,
            "SELECT DISTINCT i.[Record Number], i.[Stock On Hand Qty] FROM [List Bodies] b INNER JOIN "
            "Items i ON b.[Item Record Number] = i.[Record Number] WHERE b.[Type] = 'OH' AND "
            "b.[Serial Number] = 1");
        while (sqlite3_step(items) == SQLITE_ROW)
            estimated[sqlite3_column_int(items, 0)] =
                estimate.onHand(sqlite3_column_int(items, 0), sqlite3_column_double(items, 1));
        sqlite3_finalize(items);
    }
    sqlite3_stmt* lines = prepare(handle, (std::string(bench::listLinesSelect) +
                                           "WHERE b.[Type] = 'OH' AND b.[Serial Number] = 1 ORDER BY "
                                           "b.[Line Number]")
                                              .c_str());
    const int itemColumn = bench::columnOf(lines, "Item Record Number");
    const int nameColumn = bench::columnOf(lines, "Item Name");
    const int unitColumn = bench::columnOf(lines, "Unit Type");
    const int conversionColumn = bench::columnOf(lines, "Stk To Pur Conv");
    sqlite3_stmt* item = prepare(handle, "SELECT * FROM Items WHERE [Record Number] = ?");
    const int countedColumn = bench::columnOf(item, "Stock On Hand Qty");
    sqlite3_stmt* stats = prepare(handle, "SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?");
    struct Lookup {
        int code;
        sqlite3_stmt* statement;
        std::set<std::string> known;
    };
    const auto code = [item](const char* name) { return bench::columnOf(item, name); };
    Lookup lookups[] = {
        {code("Vendor ID"),
         prepare(handle, "SELECT [Company Name] FROM [Name & Addresses] WHERE [ID] = ?"),
         {}},
        {code("Stock Class"),
         prepare(handle, "SELECT [Description] FROM [Stock Classes] WHERE [Name] = ?"),
         {}},
        {code("Product Class"),
         prepare(handle, "SELECT [Description] FROM [Product Classes] WHERE [Name] = ?"),
         {}},
        {code("Location"), prepare(handle, "SELECT [Description] FROM Locations WHERE [Location] = ?"), {}},
        {code("Preference Rank"),
         prepare(handle, "SELECT [Description] FROM [Preference Ranks] WHERE [Preference Rank] = ?"),
         {}},
    };
    while (sqlite3_step(lines) == SQLITE_ROW) {
        total += bench::readRow(lines);
        sqlite3_bind_int(stats, 1, sqlite3_column_int(lines, itemColumn));
        total += bench::readAll(stats);
        const int number = sqlite3_column_int(lines, itemColumn);
        sqlite3_bind_int(item, 1, number);
        if (sqlite3_step(item) == SQLITE_ROW) {
            total += bench::readRow(item);
            if (number > 0) {
                // A stock unit line shows the figures in stock units.
                const auto* unit = reinterpret_cast<const char*>(sqlite3_column_text(lines, unitColumn));
                const double factor =
                    unit && std::string(unit) == "I" ? sqlite3_column_double(lines, conversionColumn) : 1;
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(lines, nameColumn));
                figures.push_back({shownName(QString::fromUtf8(name ? name : "")), number,
                                   sqlite3_column_double(item, countedColumn) * factor,
                                   estimated.at(number) * factor});
            }
            for (Lookup& lookup : lookups) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(item, lookup.code));
                if (text && lookup.known.insert(text).second) {
                    sqlite3_bind_text(lookup.statement, 1, text, -1, SQLITE_TRANSIENT);
                    total += bench::readAll(lookup.statement);
                }
            }
        }
        sqlite3_reset(item);
    }
    for (sqlite3_stmt* statement : {lines, item, stats})
        sqlite3_finalize(statement);
    for (const Lookup& lookup : lookups)
        sqlite3_finalize(lookup.statement);
    bench::writeReportLines(handle, written);
    bench::exec(handle, "COMMIT");
    return total;
}

// The mean of as many runs as the print made, as the print's own time is; the last run's stock
// figures in `figures`.
double rawMilliseconds(const std::vector<QByteArray>& written, int runs, std::vector<StockFigures>& figures)
{
    // A connection set up as the layer's is: its collation and functions, which the company's text
    // columns name.
    sqlite3* handle = bench::openRawForProgramSql(company().file);
    bench::exec(handle, "PRAGMA synchronous = FULL");
    double total = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawPrint(handle, written, figures));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    sqlite3_close(handle);
    return total / runs;
}

// The stock figures the print wrote: those of each "Lst Stk" line, under the item line above it (its
// name in the first 25 characters, its number in the 7 after a space).
std::vector<StockFigures> printedFigures(const std::vector<QByteArray>& written)
{
    static const QRegularExpression stockLine(
        QStringLiteral(R"(^   Lst Stk: *(\S+) Est Stk: *(\S+) Min Par: )"));
    const auto figure = [](const QString& shown) { return QString(shown).remove(u',').toDouble(); };
    std::vector<StockFigures> printed;
    StockFigures under;
    for (const QByteArray& bytes : written) {
        const QString line = QString::fromUtf8(bytes);
        bool number = false;
        const int item = line.mid(26, 7).trimmed().toInt(&number);
        if (line.size() > 33 && !line.startsWith(u' ') && line[25] == u' ' && number) {
            under = {shownName(line.left(25)), item, 0, 0};
        } else if (const QRegularExpressionMatch match = stockLine.match(line); match.hasMatch()) {
            under.counted = figure(match.captured(1));
            under.estimated = figure(match.captured(2));
            printed.push_back(under);
        }
    }
    return printed;
}

// Compares the stock figures the program printed with those the raw side read, row for row with their
// counts, in a file of their own beside the company's. Answers what is wrong, or nothing: the two sides
// differ, or the program printed figures that a raw side that read no history (each item's count
// standing for its estimate, as for an item without any record) or none at all (0) would have matched.
QString compareFigures(const std::vector<StockFigures>& program, const std::vector<StockFigures>& raw)
{
    const QString file = QDir(company().dir.path()).filePath(QStringLiteral("stock-figures.db"));
    QFile::remove(file);
    sqlite3* handle = openRaw(file);
    bench::exec(handle, "CREATE TABLE [Stock Figures] (Side TEXT, [Item Name] TEXT, [Item Number] INTEGER, "
                        "[Lst Stk] REAL, [Est Stk] REAL)");
    bench::exec(handle, "BEGIN");
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Stock Figures] VALUES (?, ?, ?, ?, ?)");
    const auto add = [insert](const char* side, const StockFigures& row, double estimated) {
        sqlite3_bind_text(insert, 1, side, -1, SQLITE_STATIC);
        bench::bindText(insert, 2, row.name);
        sqlite3_bind_int(insert, 3, row.item);
        sqlite3_bind_double(insert, 4, toCents(row.counted));
        sqlite3_bind_double(insert, 5, toCents(estimated));
        bench::stepDone(insert);
    };
    for (const StockFigures& row : program)
        add("program", row, row.estimated);
    for (const StockFigures& row : raw) {
        add("raw", row, row.estimated);
        add("no history", row, row.counted);
        add("nothing read", row, 0);
    }
    sqlite3_finalize(insert);
    bench::exec(handle, "COMMIT");
    sqlite3_close(handle);
    const auto same = [&file](const char* side, bool printed) {
        return bench::sameRows("Stock Figures", file, "Side = 'program'", file,
                               std::string("Side = '") + side + "'", {"Side"}, printed);
    };
    if (!same("raw", true))
        return QStringLiteral("the program printed other stock figures than the raw side read");
    if (same("no history", false))
        return QStringLiteral("the stock figures printed are those a raw side that read no history shows");
    if (same("nothing read", false))
        return QStringLiteral("the stock figures printed are those a raw side that read nothing shows");
    return {};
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
    const std::vector<QByteArray> written = bench::reportLines(database);
    state.counters["report_lines"] = double(written.size());
    std::vector<StockFigures> rawFigures;
    const double raw = rawMilliseconds(written, int(state.iterations()), rawFigures);
    if (const QString wrong = compareFigures(printedFigures(written), rawFigures); !wrong.isEmpty())
        state.SkipWithError(wrong.toUtf8().constData());
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
}
BENCHMARK(PrintACountListWithEveryDetail)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
