// A purchasing run over every item of a company of 5,000 items (3,000 stock items and 2,000 recipes
// nested five deep) with 1,000,000 activity records: the current buy list, holding every item, gets its
// order quantities from the minimum and maximum pars and the forecast, rounded to whole packs. The
// forecast is the usage of the list's items over the whole history (UsageForecast), or the sales of
// every menu item on a sales list exploded through their recipes (SalesExploded).
// Run: build/bench/purchasing_bench [--records=N] [--growth]  (--records sets the history's size,
// 1,000,000 by default; --growth runs both at 1,000,000 and at 5,000,000 records and prints how much each
// run's time grew; the ratio column compares each run with raw SQLite making the same
// reads and writes in one transaction, with a savepoint for each step the run nests in it, and reading
// each recipe and ingredient when the explosion first needs it, as the run does; a run should stay within
// 3 times of it).

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/core/Services.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/PurchasingProcess.h"
#include "recipes/core/RecipeRecalculation.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

constexpr int StockItems = 3000;
constexpr int Levels = 5;
constexpr int RecipesPerLevel = 400;
constexpr int LinesPerRecipe = 8;
constexpr int SubRecipeLines = 3; // of the eight, on every level above the first
constexpr qint64 DefaultRecords = 1000000;
const QString BuyList = QStringLiteral("BU00000001");
const QString SalesList = QStringLiteral("SS00000001");

struct Company {
    QTemporaryDir dir;
    QString file;
    qint64 records;
    qint32 usageOptions = 0;
    qint32 salesOptions = 0;

    explicit Company(qint64 activityRecords) : records(activityRecords)
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete).close();
        std::mt19937 random(52);
        auto pick = [&](int count) { return int(random() % unsigned(count)); };
        auto amount = [&](double low, double high) {
            return low + (high - low) * double(random() % 10000) / 10000.0;
        };
        fillHistory(pick, amount);

        db::Database company = db::Database::open(file);
        db::Transaction transaction(company);
        const QString insertItem = QStringLiteral(
            "INSERT INTO Items ([Item Name], [New File Type], [Use Measure WVU Type], [Ing LCD-2-Use Conv], "
            "[Use LCD Conv], [Use To Stk Conv], [Stk To Pur Conv], [Yield Percent], [Prod Yield Percent], "
            "[Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe Servings], [Min Par Level], [Max Par "
            "Level], [Stock On Hand Qty], [Standard Order]) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 90, ?, ?, ?, ?, "
            "?, "
            "?, ?)");
        const char16_t* const measures[] = {u"W", u"V", u"U"};
        for (int i = 0; i < StockItems; ++i)
            company.execute(insertItem,
                            {Value(QStringLiteral("Stock %1").arg(i)), Value(qint16(i % 2)),
                             Value(QString::fromUtf16(measures[i % 3])), Value(16.0), Value(amount(1, 4)),
                             Value(double(1 + pick(12))), Value(amount(70, 100)), Value(0.0), Value(0.0),
                             Value(0.0), Value(amount(5, 40)), Value(amount(40, 90)), Value(amount(0, 50)),
                             Value(double(1 + pick(6)))});
        std::vector<std::vector<qint32>> levels;
        qint32 next = StockItems + 1;
        for (int level = 0; level < Levels; ++level) {
            const bool menu = level == Levels - 1;
            levels.emplace_back();
            for (int r = 0; r < RecipesPerLevel; ++r) {
                company.execute(insertItem,
                                {Value(QStringLiteral("Recipe %1-%2").arg(level).arg(r)),
                                 Value(qint16(menu ? 2 : 3 + r % 2)),
                                 Value(menu ? QStringLiteral("U") : QStringLiteral("W")), Value(0.0),
                                 Value(1.0), Value(1.0), Value(100.0), Value(amount(40, 200)), Value(0.0),
                                 Value(4.0), Value(0.0), Value(0.0), Value(0.0), Value(0.0)});
                levels.back().push_back(next++);
            }
        }
        const QString insertLine = QStringLiteral(
            "INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], [Weight LCD Quantity], "
            "[Volume LCD Quantity], [Unit LCD Quantity]) VALUES (?, ?, ?, ?, ?, ?)");
        for (int level = 0; level < Levels; ++level)
            for (qint32 recipe : levels[std::size_t(level)])
                for (int line = 0; line < LinesPerRecipe; ++line) {
                    const bool sub = level > 0 && line < SubRecipeLines;
                    const qint32 ingredient =
                        sub ? levels[std::size_t(level - 1)][std::size_t(pick(RecipesPerLevel))]
                            : qint32(1 + pick(StockItems));
                    company.execute(insertLine,
                                    {Value(recipe), Value(qint32((line + 1) * 10000)), Value(ingredient),
                                     Value(amount(1, 20)), Value(amount(1, 20)), Value(amount(1, 3))});
                }
        addList(company, QStringLiteral("BU"), StockItems + Levels * RecipesPerLevel, 1, u"P");
        addList(company, QStringLiteral("SS"), RecipesPerLevel,
                StockItems + (Levels - 1) * RecipesPerLevel + 1, u"S");
        transaction.commit();
        usageOptions = addOptions(company, 1, 400);
        salesOptions = addOptions(company, 2, 401);
        company.execute(
            QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES ('ListPurchForc 2', ?)"),
            {Value(SalesList)});
    }

    // The usage and receipts of the stock items over two years, in one raw transaction.
    template <class Pick, class Amount> void fillHistory(Pick& pick, Amount& amount)
    {
        sqlite3* handle = openRaw(file);
        bench::exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        for (qint64 i = 0; i < records; ++i) {
            bench::ActivityValues row;
            row.item = 1 + i % StockItems;
            const int day = pick(730);
            row.time = QStringLiteral("%1-%2-%3 12:00:00")
                           .arg(2023 + day / 365)
                           .arg(1 + day % 365 / 31, 2, 10, QLatin1Char('0'))
                           .arg(1 + day % 28, 2, 10, QLatin1Char('0'));
            row.transaction = int(i);
            row.type = i % 3 == 0 ? "RE" : "US";
            row.quantity = amount(0.1, 3);
            bench::insertActivity(insert, row);
        }
        sqlite3_finalize(insert);
        bench::exec(handle, "COMMIT");
        sqlite3_close(handle);
    }

    static void addList(db::Database& company, const QString& type, int lines, qint32 firstItem,
                        const char16_t* unitType)
    {
        company.execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                                       "[Posted Status]) VALUES (?, 1, ?, 0)"),
                        {Value(type), Value(type + QStringLiteral("00000001"))});
        for (int line = 0; line < lines; ++line)
            company.execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Record Number], [Item Name], Quantity, [Unit Type]) VALUES (?, 1, "
                               "?, ?, ?, 1, ?)"),
                {Value(type), Value((line + 1) * 10000.0), Value(firstItem + line),
                 Value(QStringLiteral("Line %1").arg(line)), Value(QString::fromUtf16(unitType))});
    }

    // Minimum and maximum par and the forecast, over the current list; quantities replaced, none
    // deleted, so that every run does the same work.
    static qint32 addOptions(db::Database& company, qint32 setup, int source)
    {
        company.execute(
            QStringLiteral("INSERT INTO [Activity Report Setups] ([Type], [M2]) VALUES ('Purchasing', "
                           "'Not Set')"));
        const qint32 number =
            company
                .openRecordset(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"),
                               db::RecordsetType::Snapshot)
                .value(0)
                .toLong();
        purchasing::PreparePurchasingOptions(company, number, setup, QStringLiteral("Order"));
        QString flags(9, QChar(0));
        flags[0] = flags[1] = flags[7] = QChar(1);
        company.execute(
            QStringLiteral("UPDATE [Activity Report Setups] SET S3 = ?, N19 = -1, N10 = 201, N21 = ?, "
                           "N17 = 307, N27 = -1, N20 = 305 WHERE [Number] = ?"),
            {Value(flags), Value(source), Value(number)});
        return number;
    }
};

// A run that asks its user anything has gone wrong: the benchmark says what and ends.
class NoQuestions final : public ui::MessageBoxService, public ui::SoundService, public ui::PointerService {
public:
    ui::Answer showMessage(const ui::Message& message) override
    {
        qFatal("%s: %s", qUtf8Printable(message.title), qUtf8Printable(message.text));
    }
    void beep() override {}
    void pushHourglass() override {}
    void popHourglass() override {}
};

// The company of the size being measured, made on first use.
qint64 measuredRecords = DefaultRecords;

Company& company()
{
    static std::map<qint64, std::unique_ptr<Company>> companies;
    std::unique_ptr<Company>& made = companies[measuredRecords];
    if (!made)
        made = std::make_unique<Company>(measuredRecords);
    return *made;
}

// The raw twin: the same statements the run makes, in SQLite's own dialect.
const char* const MethodSql[] = {
    "UPDATE [List Bodies] SET Quantity = (ifnull(i.[Min Par Level], 0) - ifnull(i.[Stock On Hand Qty], 0) + "
    "ifnull(i.[Standard Cost], 0)) * CASE WHEN [List Bodies].[Unit Type] = 'I' THEN ifnull(i.[Stk To Pur "
    "Conv], 1) "
    "ELSE 1 END FROM Items i WHERE i.[Record Number] = [List Bodies].[Item Record Number] AND [List "
    "Bodies].[Type] "
    "= 'BU' AND [List Bodies].[Serial Number] = 1 AND [List Bodies].[Item Record Number] > 0",
    "UPDATE [List Bodies] SET Quantity = max(Quantity, (ifnull(i.[Max Par Level], 0) - ifnull(i.[Stock On "
    "Hand "
    "Qty], 0) + ifnull(i.[Standard Cost], 0)) * CASE WHEN [List Bodies].[Unit Type] = 'I' THEN ifnull(i.[Stk "
    "To "
    "Pur Conv], 1) ELSE 1 END) FROM Items i WHERE i.[Record Number] = [List Bodies].[Item Record Number] AND "
    "[List "
    "Bodies].[Type] = 'BU' AND [List Bodies].[Serial Number] = 1 AND [List Bodies].[Item Record Number] > 0",
    "UPDATE [List Bodies] SET Quantity = max(Quantity, ifnull(i.[Standard Cost], 0) * CASE WHEN [List "
    "Bodies].[Unit Type] = 'I' THEN ifnull(i.[Stk To Pur Conv], 1) ELSE 1 END) FROM Items i WHERE i.[Record "
    "Number] "
    "= [List Bodies].[Item Record Number] AND [List Bodies].[Type] = 'BU' AND [List Bodies].[Serial Number] "
    "= 1 AND "
    "[List Bodies].[Item Record Number] > 0",
    "UPDATE [List Bodies] SET Quantity = CASE WHEN i.[Standard Order] > 0 AND Quantity > 0 THEN "
    "-floor(-(Quantity / "
    "i.[Standard Order]) + 0.000000001) * i.[Standard Order] ELSE Quantity END FROM Items i WHERE i.[Record "
    "Number] "
    "= [List Bodies].[Item Record Number] AND [List Bodies].[Type] = 'BU' AND [List Bodies].[Serial Number] "
    "= 1 AND "
    "[List Bodies].[Item Record Number] > 0",
};

struct RawRecipeLine {
    int ingredient;
    double weight, volume, units;
};
struct RawIngredient {
    int type;
    QString measure;
    double lcdToUse, useLcd, usePerStock, stockPerPurchase, yield, productionYield, totalWeight, totalVolume,
        servings;
};

double divisorOf(sqlite3_stmt* row, int column)
{
    const double value = sqlite3_column_double(row, column);
    return value == 0 ? 1 : value;
}

// The recipe explosion, reading each recipe's lines and each ingredient's row when it first needs them.
class RawExplosion {
public:
    explicit RawExplosion(sqlite3* handle)
        : m_item(prepare(handle, "SELECT [New File Type], [Use Measure WVU Type], [Stk To Pur Conv], [Use To "
                                 "Stk Conv], [Use LCD Conv], [Ing LCD-2-Use Conv], [Yield Percent], [Prod "
                                 "Yield Percent], [Recipe Total Wgt LCD], [Recipe Total Vol LCD], [Recipe "
                                 "Servings] FROM Items WHERE [Record Number] = ?")),
          m_lines(prepare(handle,
                          "SELECT [Item Record Number], [Weight LCD Quantity], [Volume LCD Quantity], "
                          "[Unit LCD Quantity] FROM Recipes WHERE [List Number] = ? ORDER BY [Line "
                          "Number]"))
    {
    }
    ~RawExplosion()
    {
        sqlite3_finalize(m_item);
        sqlite3_finalize(m_lines);
    }
    RawExplosion(const RawExplosion&) = delete;
    RawExplosion& operator=(const RawExplosion&) = delete;

    void explode(std::map<int, double>& forecasts, int recipe, double quantity)
    {
        for (int on : m_path)
            if (on == recipe)
                return;
        m_path.push_back(recipe);
        const std::vector<RawRecipeLine> lines = recipeLines(recipe);
        for (const RawRecipeLine& line : lines) {
            const RawIngredient* used = ingredient(line.ingredient);
            if (!used || used->lcdToUse <= 0)
                continue;
            const double lcd = used->measure == u"W"   ? line.weight
                               : used->measure == u"V" ? line.volume
                                                       : line.units;
            if (used->type == 3 || used->type == 4) {
                const double made =
                    used->measure == u"U"
                        ? used->servings
                        : recipes::lcdPerBatch(used->measure,
                                               used->measure == u"W" ? used->totalWeight : used->totalVolume,
                                               used->productionYield / 100);
                const double batches = lcd * quantity / made;
                forecasts[line.ingredient] += batches / used->stockPerPurchase;
                explode(forecasts, line.ingredient, batches);
                continue;
            }
            double q = lcd * quantity;
            if (used->useLcd != 0)
                q /= used->useLcd;
            q = q / used->usePerStock / used->stockPerPurchase;
            if (used->type <= 1)
                forecasts[line.ingredient] += q / (used->yield / 100);
            else if (used->type == 2)
                explode(forecasts, line.ingredient, q);
        }
        m_path.pop_back();
    }

private:
    const RawIngredient* ingredient(int item)
    {
        const auto known = m_ingredients.find(item);
        if (known != m_ingredients.end())
            return known->second ? &*known->second : nullptr;
        sqlite3_bind_int(m_item, 1, item);
        std::optional<RawIngredient> made;
        if (sqlite3_step(m_item) == SQLITE_ROW) {
            const auto* measure = reinterpret_cast<const char*>(sqlite3_column_text(m_item, 1));
            made = RawIngredient{sqlite3_column_int(m_item, 0),
                                 QString::fromUtf8(measure ? measure : ""),
                                 sqlite3_column_double(m_item, 5),
                                 sqlite3_column_double(m_item, 4),
                                 divisorOf(m_item, 3),
                                 divisorOf(m_item, 2),
                                 sqlite3_column_double(m_item, 6),
                                 sqlite3_column_double(m_item, 7),
                                 sqlite3_column_double(m_item, 8),
                                 sqlite3_column_double(m_item, 9),
                                 sqlite3_column_double(m_item, 10)};
        }
        sqlite3_reset(m_item);
        const auto stored = m_ingredients.emplace(item, made).first;
        return stored->second ? &*stored->second : nullptr;
    }

    const std::vector<RawRecipeLine>& recipeLines(int recipe)
    {
        const auto known = m_recipes.find(recipe);
        if (known != m_recipes.end())
            return known->second;
        std::vector<RawRecipeLine> lines;
        sqlite3_bind_int(m_lines, 1, recipe);
        while (sqlite3_step(m_lines) == SQLITE_ROW)
            lines.push_back({sqlite3_column_int(m_lines, 0), sqlite3_column_double(m_lines, 1),
                             sqlite3_column_double(m_lines, 2), sqlite3_column_double(m_lines, 3)});
        sqlite3_reset(m_lines);
        return m_recipes.emplace(recipe, std::move(lines)).first->second;
    }

    sqlite3_stmt* m_item;
    sqlite3_stmt* m_lines;
    std::unordered_map<int, std::optional<RawIngredient>> m_ingredients;
    std::unordered_map<int, std::vector<RawRecipeLine>> m_recipes;
    std::vector<int> m_path;
};

// The forecast rows of a source: the usage of the buy list's items, or the sales list's quantities.
std::map<int, double> rawForecast(sqlite3* handle, bool sales)
{
    bench::exec(handle, "UPDATE [List Bodies] SET Duplicated = 0 WHERE ifnull(Duplicated, -1) <> 0");
    bench::exec(handle,
                sales
                    ? "UPDATE [List Bodies] SET Duplicated = -1 WHERE [Type] = 'SS' AND [Serial Number] = 1"
                    : "UPDATE [List Bodies] SET Duplicated = -1 WHERE [Type] = 'BU' AND [Serial Number] = 1");
    sqlite3_stmt* source = prepare(
        handle,
        sales
            ? "SELECT [Item Record Number], [Unit Type], Sum(Quantity) FROM [List Bodies] WHERE "
              "Duplicated = -1 AND [Item Record Number] > 0 GROUP BY [Item Record Number], [Unit Type]"
            : "SELECT [Item Record Number], 'P', Sum(Quantity) FROM [Activity File] WHERE [Type] = 'US' AND "
              "+[Item Record Number] IN (SELECT [Item Record Number] FROM [List Bodies] WHERE Duplicated = "
              "-1) GROUP BY +[Item Record Number]");
    std::map<int, double> forecasts;
    std::vector<std::pair<int, double>> exploded;
    while (sqlite3_step(source) == SQLITE_ROW) {
        if (*sqlite3_column_text(source, 1) == 'P')
            forecasts[sqlite3_column_int(source, 0)] += sqlite3_column_double(source, 2);
        else
            exploded.emplace_back(sqlite3_column_int(source, 0), sqlite3_column_double(source, 2));
    }
    sqlite3_finalize(source);
    bench::exec(handle, "UPDATE Items SET [Standard Cost] = 0 WHERE ifnull([Standard Cost], 1) <> 0");
    RawExplosion explosion(handle);
    for (const auto& [recipe, quantity] : exploded)
        explosion.explode(forecasts, recipe, quantity);
    return forecasts;
}

// The run: the options read; in a savepoint the forecast made and stored; in another the list's item
// lines read, the methods and the rounding run over them, and the header's posted status read.
double rawRun(sqlite3* handle, bool sales)
{
    bench::exec(handle, "BEGIN IMMEDIATE");
    sqlite3_stmt* options = prepare(handle, "SELECT * FROM [Activity Report Setups] WHERE [Number] = ?");
    sqlite3_bind_int(options, 1, sales ? company().salesOptions : company().usageOptions);
    double total = bench::readAll(options);
    sqlite3_finalize(options);
    bench::exec(handle, "SAVEPOINT forecast");
    const std::map<int, double> forecasts = rawForecast(handle, sales);
    sqlite3_stmt* store = prepare(handle, "UPDATE Items SET [Standard Cost] = ? WHERE [Record Number] = ?");
    for (const auto& [item, quantity] : forecasts) {
        sqlite3_bind_double(store, 1, quantity);
        sqlite3_bind_int(store, 2, item);
        bench::stepDone(store);
    }
    sqlite3_finalize(store);
    bench::exec(handle, "RELEASE forecast");
    bench::exec(handle, "SAVEPOINT quantities");
    sqlite3_stmt* lines = prepare(handle, "SELECT rowid, Quantity FROM [List Bodies] WHERE [Type] = 'BU' AND "
                                          "[Serial Number] = 1 AND [Item Record Number] > 0");
    total += bench::readAll(lines);
    sqlite3_finalize(lines);
    for (const char* method : MethodSql)
        bench::exec(handle, method);
    sqlite3_stmt* header = prepare(
        handle, "SELECT [Posted Status] FROM [List Headers] WHERE [Type] = 'BU' AND [Serial Number] = 1");
    total += bench::readAll(header);
    sqlite3_finalize(header);
    bench::exec(handle, "RELEASE quantities");
    bench::exec(handle, "COMMIT");
    return total + double(forecasts.size());
}

double rawMilliseconds(bool sales)
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRun(handle, sales));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

struct Times {
    double layerMs = 0;
    double rawMs = 0;
};
std::map<std::pair<std::string, qint64>, Times> measured;

void runPurchasing(benchmark::State& state, bool sales)
{
    measuredRecords = state.range(0);
    NoQuestions services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    db::Database database = db::Database::open(company().file);
    const qint32 options = sales ? company().salesOptions : company().usageOptions;
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        QString current = BuyList;
        const auto start = std::chrono::steady_clock::now();
        const ProcessOutcome outcome = purchasing::RunPurchasingProcess(database, options, current, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (outcome != ProcessOutcome::Done)
            state.SkipWithError("the purchasing run did not finish");
    }
    database.close();
    const double layerMs = total / double(state.iterations());
    const double rawMs = rawMilliseconds(sales);
    state.counters["ms_per_run"] = layerMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["ratio"] = layerMs / rawMs;
    measured[{sales ? "SalesExploded" : "UsageForecast", measuredRecords}] = {layerMs, rawMs};
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<qint64> sizes{DefaultRecords};
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--records=", 0) == 0)
            sizes = {std::stoll(argument.substr(10))};
        else if (argument == "--growth")
            sizes = {1000000, 5000000};
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (const char* name : {"UsageForecast", "SalesExploded"}) {
        const bool sales = std::string(name) == "SalesExploded";
        for (const qint64 size : sizes)
            benchmark::RegisterBenchmark(name,
                                         [sales](benchmark::State& state) { runPurchasing(state, sales); })
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (sizes.size() == 2) {
        std::printf("\ngrowth from %lld to %lld records\n", static_cast<long long>(sizes[0]),
                    static_cast<long long>(sizes[1]));
        for (const char* name : {"UsageForecast", "SalesExploded"}) {
            const auto small = measured.find({name, sizes[0]});
            const auto large = measured.find({name, sizes[1]});
            if (small != measured.end() && large != measured.end())
                std::printf("%-14s run %6.2f times  raw %6.2f times\n", name,
                            large->second.layerMs / small->second.layerMs,
                            large->second.rawMs / small->second.rawMs);
        }
    }
    return 0;
}
