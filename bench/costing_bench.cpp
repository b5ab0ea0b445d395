// Costing recipes over their sub-recipes: the whole recipe file, and the tree of one menu item, in a
// company of 5,000 items and 2,000 recipes nested five deep.
// Run: build/bench/costing_bench  (raw_reads_ms: raw SQLite only reading the recipe lines the costing
// reads, without working out or writing a cost; a floor, not the same work, so no ratio is printed).

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "recipes/core/RecipeCosting.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

// Both sizes must stay above zero, since pick takes a remainder by them. The small size gives 30 +
// 5 * 4 = 50 items.
const int StockItems = bench::sized<int>(3000, 30);
constexpr int Levels = 5;
const int RecipesPerLevel = bench::sized<int>(400, 4);
constexpr int LinesPerRecipe = 8;
constexpr int SubRecipeLines = 3; // of the eight, on every level above the first

// Owns the temporary directory, so the database file lasts as long as this object. Benchmarks open
// the file by its path, on connections of their own.
struct Company {
    QTemporaryDir dir;
    QString file;
    std::vector<std::vector<qint32>> levels; // recipe items by level, the first using stock alone

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        // A fixed seed and plain remainders give the same company on every run; the standard
        // distributions may differ between libraries.
        std::mt19937 random(20);
        auto pick = [&](int count) { return int(random() % unsigned(count)); };
        // Steps of a ten-thousandth of the range, with high itself never reached: amount(0.5, 9)
        // on a draw of 5000 gives 0.5 + 8.5 * 0.5 = 4.75.
        auto amount = [&](double low, double high) {
            return low + (high - low) * double(random() % 10000) / 10000.0;
        };

        // One transaction spans all the inserts, 5,000 items and 16,000 lines at full size, so
        // that they are not committed one by one.
        db::Transaction transaction(company);
        const QString insertItem = QStringLiteral(
            "INSERT INTO Items ([Item Name], [New File Type], [Use Unit], [Use Measure WVU Type], "
            "[Ing LCD-2-Use Conv], [Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost], [Prod Yield "
            "Percent], "
            "[Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe Servings]) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The three arrays run in parallel and share the index m: stock item 4 has m = 1 and so
        // gets V, Cup and 8.
        const char16_t* const measures[] = {u"W", u"V", u"U"};
        const char16_t* const units[] = {u"Pound", u"Cup", u"Unit"};
        const double perUse[] = {16, 8, 1};
        for (int i = 0; i < StockItems; ++i) {
            const int m = i % 3;
            company.execute(insertItem,
                            {Value(QStringLiteral("Stock %1").arg(i)), Value(qint16(0)),
                             Value(QString::fromUtf16(units[m])), Value(QString::fromUtf16(measures[m])),
                             Value(perUse[m]), Value(amount(0.5, 9)), Value(amount(0.5, 9)),
                             Value(amount(0.5, 9)), Value(100.0f), Value(0.0), Value(0.0), Value(0.0f)});
        }
        // The inserts name no record number, so this counter keeps step with them: it relies on
        // items being numbered from 1 in the order written. With 3,000 stock items the first
        // recipe is 3001.
        qint32 next = StockItems + 1;
        for (int level = 0; level < Levels; ++level) {
            // The last level gets type 2 and the others alternate between 3 and 4. Stock has type
            // 0, which is how rawReadTree tells a recipe from a plain ingredient.
            const bool menu = level == Levels - 1;
            levels.emplace_back();
            for (int r = 0; r < RecipesPerLevel; ++r) {
                company.execute(insertItem, {Value(QStringLiteral("Recipe %1-%2").arg(level).arg(r)),
                                             Value(qint16(menu ? 2 : 3 + r % 2)),
                                             Value(menu ? QStringLiteral("Unit") : QStringLiteral("Ounce")),
                                             Value(menu ? QStringLiteral("U") : QStringLiteral("W")),
                                             Value(1.0), Value(0.0), Value(0.0), Value(0.0), Value(90.0f),
                                             Value(amount(40, 200)), Value(0.0), Value(menu ? 4.0f : 0.0f)});
                levels.back().push_back(next++);
            }
        }
        const QString insertLine = QStringLiteral(
            "INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], [Weight LCD Quantity], "
            "[Volume LCD Quantity], [Unit LCD Quantity]) VALUES (?, ?, ?, ?, ?, ?)");
        for (int level = 0; level < Levels; ++level) {
            for (qint32 recipe : levels[level]) {
                for (int line = 0; line < LinesPerRecipe; ++line) {
                    // A sub-recipe comes from the level directly below, so no recipe can contain
                    // itself. Draws may repeat, so one sub-recipe can stand on several lines or
                    // under several recipes.
                    const bool sub = level > 0 && line < SubRecipeLines;
                    const qint32 ingredient =
                        sub ? levels[level - 1][pick(RecipesPerLevel)] : qint32(1 + pick(StockItems));
                    // Line numbers run from 10000 to 80000. The values in the braces are evaluated
                    // from left to right, which keeps the order of the random draws fixed.
                    company.execute(insertLine,
                                    {Value(recipe), Value(qint32((line + 1) * 10000)), Value(ingredient),
                                     Value(amount(1, 20)), Value(amount(1, 20)), Value(amount(1, 3))});
                }
            }
        }
        transaction.commit();
    }
};

Company& company()
{
    // Built on the first call, whichever benchmark makes it, and then shared. Each benchmark calls
    // this before its loop, so the building is not timed.
    static Company instance;
    return instance;
}

// The top recipe whose tree the single costing walks.
qint32 topRecipe()
{
    // The first recipe of the last level: record number 3000 + 4 * 400 + 1 = 4601 at full size.
    return company().levels.back().front();
}

// Reads every column of the current row, as a cursor reading the row would.
double readRow(sqlite3_stmt* statement)
{
    double sum = 0;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // Text adds its length in bytes and a Null adds 0, so every column is fetched and has a
        // part in the result.
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
            sum += double(sqlite3_column_bytes(statement, column));
        else
            sum += sqlite3_column_double(statement, column);
    }
    return sum;
}

// rawReadTree reads the record number and the type by position, as columns 1 and 2, so the order
// of these columns matters. A line without a matching item still gives a row, with Nulls that read
// as type 0.
const char* const LinesSql =
    "SELECT r.[List Number], i.[Record Number], i.[New File Type], i.[Ing LCD-2-Use Conv], "
    "i.[Use Measure WVU Type], i.[Ing LCD Cost], i.[Ing LCD Prd Cost], i.[Ing LCD Ppt Cost], "
    "r.[Weight LCD Quantity], r.[Volume LCD Quantity], r.[Unit LCD Quantity] "
    "FROM Recipes r LEFT JOIN Items i ON r.[Item Record Number] = i.[Record Number]";

// Every recipe line with its ingredient, once: what the whole-file costing must stay within 3 times of.
double rawReadEveryLine(sqlite3* handle)
{
    sqlite3_stmt* lines =
        prepare(handle, (std::string(LinesSql) + " ORDER BY r.[List Number], r.[Line Number]").c_str());
    double sum = 0;
    while (sqlite3_step(lines) == SQLITE_ROW)
        sum += readRow(lines);
    sqlite3_finalize(lines);
    return sum;
}

// The reads of one tree: each recipe's own row and its lines, depth first, each recipe once.
double rawReadTree(sqlite3* handle, qint32 top)
{
    // Both statements are prepared once and shared by every depth of the recursion, so each visit
    // must finish with them and reset them before the next one binds its values.
    sqlite3_stmt* row =
        prepare(handle, "SELECT [Use Unit], [Prod Yield Percent], [Use Measure WVU Type], "
                        "[Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe Servings], [Ing LCD Cost], "
                        "[Ing LCD Prd Cost], [Ing LCD Ppt Cost] FROM Items WHERE [Record Number] = ?");
    sqlite3_stmt* lines = prepare(
        handle, (std::string(LinesSql) + " WHERE r.[List Number] = ? ORDER BY r.[Line Number]").c_str());
    double sum = 0;
    std::vector<qint32> seen;
    std::function<void(qint32)> visit = [&](qint32 recipe) {
        seen.push_back(recipe);
        sqlite3_bind_int(row, 1, recipe);
        while (sqlite3_step(row) == SQLITE_ROW)
            sum += readRow(row);
        sqlite3_reset(row);
        // Sub-recipes are gathered first and visited after the reset, because a nested visit
        // rebinds the same lines statement and would lose this recipe's place in it.
        std::vector<qint32> subRecipes;
        sqlite3_bind_int(lines, 1, recipe);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sum += readRow(lines);
            const int type = sqlite3_column_int(lines, 2);
            if (type >= 2 && type <= 4)
                subRecipes.push_back(sqlite3_column_int(lines, 1));
        }
        sqlite3_reset(lines);
        // Checked just before each visit, not while gathering, so a sub-recipe on two lines of one
        // recipe is read once. At full depth a tree holds at most 1 + 3 + 9 + 27 + 81 = 121
        // recipes, few enough for a linear search.
        for (qint32 sub : subRecipes)
            if (std::find(seen.begin(), seen.end(), sub) == seen.end())
                visit(sub);
    };
    visit(top);
    sqlite3_finalize(row);
    sqlite3_finalize(lines);
    return sum;
}

// The best of a few runs of the raw reads, in milliseconds.
double rawMilliseconds(const std::function<double(sqlite3*)>& reads)
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    // All runs share one connection, so later ones can find pages already cached; the minimum
    // drops the slower first reads. Opening and closing are not timed, but preparing the
    // statements is, since the reads do it themselves.
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reads(handle));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    sqlite3_close(handle);
    return best;
}

// Both figures are in milliseconds whatever unit the benchmark reports in, so they can be compared
// directly.
void setRawReads(benchmark::State& state, double rawMs, double perIterationMs)
{
    state.counters["ms_per_run"] = perIterationMs;
    state.counters["raw_reads_ms"] = rawMs;
}

void CostWholeFile(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        const recipes::RecipeCostingResult result = recipes::CostAllRecipes(database, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Guards the timing against a run that stopped early or left recipes out: at full size
        // exactly 5 * 400 = 2,000 must be costed.
        if (result.outcome != ProcessOutcome::Done ||
            result.costed.size() != std::size_t(Levels * RecipesPerLevel))
            state.SkipWithError("the costing did not cost every recipe");
    }
    // The raw reads run after the loop, outside the measured time, and read the file as the
    // costing left it.
    setRawReads(state, rawMilliseconds(rawReadEveryLine), total / double(state.iterations()));
}
BENCHMARK(CostWholeFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void RawReadEveryLine(benchmark::State& state)
{
    sqlite3* handle = openRaw(company().file);
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReadEveryLine(handle));
    sqlite3_close(handle);
}
BENCHMARK(RawReadEveryLine)->Unit(benchmark::kMillisecond);

void CostOneTopRecipe(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    double total = 0;
    // This variable does not get in the way of recipes::CostRecipe below, as a name before :: is
    // looked up only among namespaces and types.
    std::size_t recipes = 0;
    for (auto _ : state) {
        // Declared inside the loop so that nothing carries over from one iteration to the next.
        QString visited;
        const auto start = std::chrono::steady_clock::now();
        const recipes::RecipeCostingResult result = recipes::CostRecipe(database, topRecipe(), visited);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!result.problems.empty())
            state.SkipWithError("the costing met a problem");
        recipes = result.costed.size();
    }
    state.counters["recipes"] = double(recipes);
    // The lambda supplies the top recipe, since rawMilliseconds passes only a connection.
    setRawReads(state, rawMilliseconds([](sqlite3* handle) { return rawReadTree(handle, topRecipe()); }),
                total / double(state.iterations()));
}
BENCHMARK(CostOneTopRecipe)->Unit(benchmark::kMicrosecond);

void RawReadOneTree(benchmark::State& state)
{
    sqlite3* handle = openRaw(company().file);
    // Each iteration also prepares and finalizes the two statements, as the runs behind
    // raw_reads_ms do.
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReadTree(handle, topRecipe()));
    sqlite3_close(handle);
}
BENCHMARK(RawReadOneTree)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
