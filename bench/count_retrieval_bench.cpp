// A count's retrieval with its values reset, as the list window runs it on every opening of a count
// whose type resets values (and list making after it extends a count's lines): every line's value made
// its quantity times its cost, the lines of weighed items net of their containers. Two counts of 5,000
// lines: one of ordinary items (Each), one of weighed items (bottles of 26 ounces counted by the ounce,
// each line a gross weight). Beside raw SQLite doing the same reads and writes: the list's weighed
// items and the units they name read once, the other lines' values extended in one statement, each
// weighed line's value written where it changes.
// Run: build/bench/count_retrieval_bench  (the ratio column compares each with its raw twin;
// same_result says whether the program's lines and the raw side's hold the same values, every column
// compared: lines that differ end the run with an error).

#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "lists/core/ListRetrieval.h"
#include "platform/db/Database.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::exec;
using bench::openRaw;
using bench::prepare;

const int Lines = bench::sized<int>(5000, 50);
constexpr int ItemsPerCount = 50;
constexpr qint32 OrdinaryCount = 1;
constexpr qint32 WeighedCount = 2;

struct Company {
    QTemporaryDir dir;
    QString file;
    QString rawFile;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        rawFile = QDir(dir.path()).filePath(QStringLiteral("raw.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        db::Transaction transaction(company);
        company.execute(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                                       "[LCD Conversion], [LCD Unit Abbr]) VALUES ('Ounce', 'Oz', 'W', 1, "
                                       "'OZ')"));
        company.execute(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                                       "[LCD Conversion], [LCD Unit Abbr]) VALUES ('Each', 'Ea', 'U', 1, "
                                       "'EA')"));
        for (int item = 1; item <= ItemsPerCount; ++item) {
            company.execute(
                QStringLiteral(
                    "INSERT INTO Items ([Record Number], [Item Name], [New File Type], [File Type], "
                    "[Pur Unit Cost], [Stk To Pur Conv], [Purchase Unit], [Stock Unit]) VALUES "
                    "(?, ?, 1, '2', 5, 12, 'Case', 'Each')"),
                {Value(qint32(item)), Value(QStringLiteral("Flour %1").arg(item))});
            company.execute(
                QStringLiteral(
                    "INSERT INTO Items ([Record Number], [Item Name], [New File Type], [File Type], "
                    "[Pur Unit Cost], [Stk To Pur Conv], [Purchase Unit], [Stock Unit], [Use "
                    "Measure WVU Type], [Wgt LCD To Stk Conv], [Use LCD Conv], [Container Wts "
                    "Unit], [Full Container Wt Qty], [Empty Container Wt Qty]) VALUES (?, ?, 1, "
                    "'2', 20, 26, 'Bottle', 'Ounce', 'W', 1, 1, 'Ounce', 40, ?)"),
                {Value(qint32(1000 + item)), Value(QStringLiteral("Vodka %1").arg(item)),
                 Value(double(10 + item % 9))});
        }
        company.execute(QStringLiteral(
            "INSERT INTO [List Types] ([Code], [Description], [Importance], [Next Serial Numbers], "
            "[Value Reset], [Added Item Type]) VALUES ('OH', 'Stock On Hand Log', 1, 3, True, 'I')"));
        for (const qint32 serial : {OrdinaryCount, WeighedCount}) {
            company.execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo "
                                           "Number], [Title], [Posted Status], [Total Lines]) VALUES "
                                           "('OH', ?, ?, 'Count', 0, ?)"),
                            {Value(serial),
                             Value(QStringLiteral("OH%1").arg(serial, 8, 10, QLatin1Char('0'))),
                             Value(qint32(Lines))});
            const bool weighed = serial == WeighedCount;
            for (int line = 1; line <= Lines; ++line) {
                // A weighed count by the ounce, every fifth line a whole bottle counted as a bottle: the
                // ounces run from an empty shelf past a full bottle's 40.
                const bool bottles = weighed && line % 5 == 0;
                const double quantity = bottles ? line % 3 : weighed ? (line % 7) * 8 : line % 7;
                const double cost = bottles ? 20 : weighed ? 20.0 / 26 : 5.0 / 12;
                company.execute(
                    QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                                   "[Item Name], [Item Record Number], Quantity, [Unit Type], [Unit Cost], "
                                   "[Extended Amt]) VALUES ('OH', ?, ?, 'Item', ?, ?, ?, ?, 0)"),
                    {Value(serial), Value(double(line) * 10000),
                     Value(qint32((weighed ? 1000 : 0) + 1 + line % ItemsPerCount)), Value(quantity),
                     Value(bottles ? QStringLiteral("P") : QStringLiteral("I")), Value(cost)});
            }
        }
        transaction.commit();
        company.close();
        QFile::copy(file, rawFile);
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// A weighed item as the raw side reads it once: the purchase units in a stock unit, the container in
// purchase units, and which of its two units are weights.
struct RawWeighed {
    double purchasePerStock = 1;
    double tare = 0;
    bool purchaseWeighed = false;
    bool stockWeighed = false;
};

std::string textAt(sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? text : "";
}

double rounded(double value, int places)
{
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

// The raw twin of the retrieval, on the raw side's copy: one transaction.
double rawRetrieve(sqlite3* handle, qint32 serial)
{
    exec(handle, "BEGIN");
    std::map<std::string, std::pair<double, bool>> units; // LCD conversion, weight
    sqlite3_stmt* unitRows =
        prepare(handle, "SELECT [Unit Name], [LCD Conversion], [Measure Type] = 'W' FROM [Use Units]");
    while (sqlite3_step(unitRows) == SQLITE_ROW)
        units[textAt(unitRows, 0)] = {sqlite3_column_double(unitRows, 1),
                                      sqlite3_column_int(unitRows, 2) != 0};
    sqlite3_finalize(unitRows);
    const auto unit = [&](sqlite3_stmt* row, int column) {
        const auto found = units.find(textAt(row, column));
        return found == units.end() ? std::pair<double, bool>{0, false} : found->second;
    };

    std::map<sqlite3_int64, RawWeighed> weighed;
    sqlite3_stmt* items = prepare(
        handle, "SELECT [Record Number], [Stk To Pur Conv], [Use LCD Conv], [Empty Container Wt Qty], "
                "[Container Wts Unit], [Purchase Unit], [Stock Unit] FROM Items WHERE [Use Measure WVU Type] "
                "= 'W' AND ifnull([Empty Container Wt Qty], 0) <> 0 AND [File Type] IN ('1', '2') AND "
                "[Record Number] IN (SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = 'OH' AND "
                "[Serial Number] = ?)");
    sqlite3_bind_int(items, 1, serial);
    while (sqlite3_step(items) == SQLITE_ROW) {
        const double container = rounded(rounded(unit(items, 4).first * sqlite3_column_double(items, 3), 6) /
                                             sqlite3_column_double(items, 2),
                                         6);
        const double purchasePerStock = 1 / sqlite3_column_double(items, 1);
        weighed[sqlite3_column_int64(items, 0)] = {purchasePerStock, container * purchasePerStock,
                                                   unit(items, 5).second, unit(items, 6).second};
    }
    sqlite3_finalize(items);

    // The other lines' values are the product as SQLite computes it, as the program's statement stores
    // it; the lines of items that can be weighed are valued one by one.
    sqlite3_stmt* extend = prepare(
        handle,
        weighed.empty()
            ? "UPDATE [List Bodies] SET [Extended Amt] = ifnull(Quantity, 0) * ifnull([Unit Cost], 0) "
              "WHERE [Type] = 'OH' AND [Serial Number] = ?"
            : "UPDATE [List Bodies] SET [Extended Amt] = ifnull(Quantity, 0) * ifnull([Unit Cost], 0) "
              "WHERE [Type] = 'OH' AND [Serial Number] = ? AND ifnull([Item Record Number], 0) NOT IN "
              "(SELECT [Record Number] FROM Items WHERE [Use Measure WVU Type] = 'W' AND "
              "ifnull([Empty Container Wt Qty], 0) <> 0)");
    sqlite3_bind_int(extend, 1, serial);
    bench::stepDone(extend);
    sqlite3_finalize(extend);
    if (weighed.empty()) {
        exec(handle, "COMMIT");
        return 0;
    }

    sqlite3_stmt* lines = prepare(
        handle, "SELECT rowid, [Item Record Number], [Unit Type], Quantity, [Unit Cost], [Extended Amt] FROM "
                "[List Bodies] WHERE [Type] = 'OH' AND [Serial Number] = ? AND [Item Record Number] IN "
                "(SELECT [Record Number] FROM Items WHERE [Use Measure WVU Type] = 'W' AND "
                "ifnull([Empty Container Wt Qty], 0) <> 0)");
    sqlite3_bind_int(lines, 1, serial);
    sqlite3_stmt* write = prepare(handle, "UPDATE [List Bodies] SET [Extended Amt] = ? WHERE rowid = ?");
    double sum = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const auto item = weighed.find(sqlite3_column_int64(lines, 1));
        const bool inStockUnits = textAt(lines, 2) == "I";
        const double quantity = sqlite3_column_double(lines, 3);
        const double cost = sqlite3_column_double(lines, 4);
        const double perUnit = inStockUnits && item != weighed.end() ? item->second.purchasePerStock : 1;
        const double inPurchaseUnits = quantity * perUnit;
        const bool weighs = item != weighed.end() &&
                            (inStockUnits ? item->second.stockWeighed : item->second.purchaseWeighed) &&
                            rounded(inPurchaseUnits, 6) >= rounded(item->second.tare, 6);
        const double value =
            weighs ? rounded(rounded(inPurchaseUnits - item->second.tare, 6) * rounded(cost / perUnit, 6), 4)
                   : quantity * cost;
        const sqlite3_int64 tenThousandths = bench::tenThousandthsOf(value);
        if (bench::tenThousandthsOf(sqlite3_column_double(lines, 5)) == tenThousandths)
            continue;
        bench::bindCurrency(write, 1, tenThousandths);
        sqlite3_bind_int64(write, 2, sqlite3_column_int64(lines, 0));
        bench::stepDone(write);
        sum += value;
    }
    sqlite3_finalize(lines);
    sqlite3_finalize(write);
    exec(handle, "COMMIT");
    return sum;
}

void retrieve(benchmark::State& state, qint32 serial)
{
    Company& c = company();
    db::Database database = db::Database::open(c.file);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lists::ApplyRetrievalSteps(database, QStringLiteral("OH"), serial, {.recomputeValues = true});
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    database.close();
    sqlite3* handle = openRaw(c.rawFile);
    double raw = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRetrieve(handle, serial));
        raw = std::min(
            raw, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    state.counters["ms_per_run"] = total / double(state.iterations());
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
    const std::string where = "[Type] = 'OH' AND [Serial Number] = " + std::to_string(serial);
    const bool same = bench::sameRows("List Bodies", c.file, where, c.rawFile, where);
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw side valued the lines differently");
}
BENCHMARK_CAPTURE(retrieve, OrdinaryCount, OrdinaryCount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(retrieve, WeighedCount, WeighedCount)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
