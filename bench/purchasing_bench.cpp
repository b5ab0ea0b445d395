// A purchasing run over every item of a company of 5,000 items (3,000 stock items, never counted, and
// 2,000 recipes nested five deep) with 1,000,000 activity records: the current buy list, holding every
// item, gets its order quantities from the minimum and maximum pars and the forecast, rounded to whole
// packs. The forecast is the usage of the list's items over the whole history, the pars counted from the
// periodic stock (OrderToParPeriodic) or from the perpetual one, each item's last count plus what moved
// after it, here its whole history (OrderToParPerpetual); or the forecast is the sales of every menu
// item on a sales list exploded through their recipes (SalesExploded).
// Run: build/bench/purchasing_bench [--records=N] [--growth]  (--records sets the history's size,
// 1,000,000 by default; --growth runs both at 1,000,000 and at 5,000,000 records and prints how much each
// run's time grew; the ratio column compares the mean of each run with the mean of as many runs of raw
// SQLite making the same reads and writes in one transaction, with a savepoint for each step the run
// nests in it, reading each recipe and ingredient when the explosion first needs it and each item's
// stock estimate by a statement of its own, as the run does; a run should stay within 3 times
// of it. Both sides' order lines are compared, row for row.)

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include <QFile>
#include <QTemporaryDir>

#include "ProgramStatements.h"
#include "RawSqlite.h"
#include "RawStockEstimate.h"
#include "SameRows.h"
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
    qint32 perpetualOptions = 0;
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
        usageOptions = addOptions(company, 1, 400, 300);
        perpetualOptions = addOptions(company, 3, 400, 301);
        salesOptions = addOptions(company, 2, 401, 300);
        company.execute(
            QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES ('ListPurchForc 2', ?)"),
            {Value(SalesList)});
    }

    // The usage and receipts of the stock items over two years, in one raw transaction. Each record
    // holds a perpetual balance of its own, 0 to 99.99 and $0 to $999.99, drawn apart from the rest of
    // the company: the quantities straddle the maximum pars (40 to 90), so an estimate read off any record
    // other than the item's last changes the order quantities at the perpetual level.
    template <class Pick, class Amount> void fillHistory(Pick& pick, Amount& amount)
    {
        std::mt19937 balances(53);
        sqlite3* handle = openRaw(file);
        bench::exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        for (qint64 i = 0; i < records; ++i) {
            bench::ActivityValues row;
            row.item = 1 + i % StockItems;
            row.time = bench::historyNoon(pick(730));
            row.transaction = int(i);
            row.type = i % 3 == 0 ? "RE" : "US";
            row.quantity = amount(0.1, 3);
            row.perpetualQty = double(balances() % 10000) / 100;
            row.perpetualVal = double(balances() % 100000) / 100;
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

    // Minimum and maximum par and the forecast, over the current list, from the stock level given;
    // quantities replaced, none deleted, so that every run does the same work.
    static qint32 addOptions(db::Database& company, qint32 setup, int source, int stockLevel)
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
                           "N17 = 307, N27 = -1, N20 = 305, N18 = ? WHERE [Number] = ?"),
            {Value(flags), Value(source), Value(stockLevel), Value(number)});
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
    void pushNormalPointer() override {}
    void popNormalPointer() override {}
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

// The raw twin: the same statements the run makes, in SQLite's own dialect. Each method's quantity of
// every line's item in purchase units, one column each, read in one pass over the lines with their items.
const char* const MethodsSql =
    "SELECT b.[Item Record Number], (ifnull(i.[Min Par Level], 0) - ifnull(i.[Stock On Hand Qty], 0) + "
    "ifnull(i.[Standard Cost], 0)), (ifnull(i.[Max Par Level], 0) - ifnull(i.[Stock On Hand Qty], 0) + "
    "ifnull(i.[Standard Cost], 0)), ifnull(i.[Standard Cost], 0) FROM [List Bodies] b LEFT JOIN Items i ON "
    "b.[Item Record Number] = i.[Record Number] WHERE b.[Type] = 'BU' AND b.[Serial Number] = 1 AND b.[Item "
    "Record Number] > 0";

// A line as the run reads it before the methods: its row, its item, what it holds and its item's pack
// (the list's lines are in purchase units, one line an item).
struct RawLine {
    sqlite3_int64 row;
    int item;
    std::optional<double> held;
    double pack;
};

// The list's item lines in list order with the columns of their items the order reads, in one pass, as
// the run reads them before the methods.
std::vector<RawLine> rawLines(sqlite3* handle, double& total)
{
    sqlite3_stmt* lines = prepare(
        handle,
        "SELECT b.rowid, b.[Item Record Number], b.Quantity, b.[Unit Type], i.[New File Type], i.[Standard "
        "Order], i.[Stk To Pur Conv], i.[Ing LCD-2-Use Conv], i.[Use Measure WVU Type], i.[Wgt LCD To Stk "
        "Conv], i.[Vol LCD To Stk Conv], i.[Unit LCD To Stk Conv], i.[Yield Percent], i.[Sls To Use Conv], "
        "i.[Recipe Servings] FROM [List Bodies] b LEFT JOIN Items i ON b.[Item Record Number] = i.[Record "
        "Number] WHERE b.[Type] = 'BU' AND b.[Serial Number] = 1 AND b.[Item Record Number] > 0 ORDER BY "
        "b.[Line Number]");
    std::vector<RawLine> read;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        const bool empty = sqlite3_column_type(lines, 2) == SQLITE_NULL;
        read.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int(lines, 1),
                        empty ? std::nullopt : std::optional<double>(sqlite3_column_double(lines, 2)),
                        sqlite3_column_double(lines, 5)});
        total += sqlite3_column_double(lines, 2);
    }
    sqlite3_finalize(lines);
    return read;
}

// What each item lacks: the first method's quantity, each later one keeping the larger.
std::unordered_map<int, double> rawLacking(sqlite3* handle, const std::string& methods)
{
    sqlite3_stmt* read = prepare(handle, methods.c_str());
    std::unordered_map<int, double> lacking;
    while (sqlite3_step(read) == SQLITE_ROW) {
        double quantity = sqlite3_column_double(read, 1);
        for (int method = 2; method <= 3; ++method)
            quantity = std::max(quantity, sqlite3_column_double(read, method));
        lacking.try_emplace(sqlite3_column_int(read, 0), quantity);
    }
    sqlite3_finalize(read);
    return lacking;
}

// Each line's order rounded up to whole packs and written by its row where it changes what the line
// held, through one prepared statement, as the run does.
void rawWriteOrders(sqlite3* handle, const std::vector<RawLine>& lines,
                    const std::unordered_map<int, double>& lacking)
{
    sqlite3_stmt* write = prepare(handle, "UPDATE [List Bodies] SET Quantity = ? WHERE rowid = ?");
    for (const RawLine& line : lines) {
        double quantity = lacking.at(line.item);
        if (line.pack > 0 && quantity > 0)
            quantity = -std::floor(-(quantity / line.pack) + 0.000000001) * line.pack;
        if (quantity == line.held)
            continue;
        sqlite3_bind_double(write, 1, quantity);
        sqlite3_bind_int64(write, 2, line.row);
        bench::stepDone(write);
    }
    sqlite3_finalize(write);
}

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

// The runs measured: the forecast's source and the stock the pars count from.
enum class Run { OrderToParPeriodic, OrderToParPerpetual, SalesExploded };
constexpr Run runs[] = {Run::OrderToParPeriodic, Run::OrderToParPerpetual, Run::SalesExploded};

const char* nameOf(Run run)
{
    switch (run) {
    case Run::OrderToParPeriodic:
        return "OrderToParPeriodic";
    case Run::OrderToParPerpetual:
        return "OrderToParPerpetual";
    case Run::SalesExploded:
        break;
    }
    return "SalesExploded";
}

qint32 optionsOf(Run run)
{
    return run == Run::SalesExploded         ? company().salesOptions
           : run == Run::OrderToParPerpetual ? company().perpetualOptions
                                             : company().usageOptions;
}

// The stock the pars count from in the methods' statement: the item's last count, or at the perpetual
// level the run's estimate of it.
std::string methodSql(const char* method, bool perpetual)
{
    std::string sql = method;
    if (!perpetual)
        return sql;
    const std::string periodic = "ifnull(i.[Stock On Hand Qty], 0)";
    const std::string estimated = "ifnull((SELECT e.[Estimated Stock] FROM [Estimated Stock] e WHERE "
                                  "e.[Item Record Number] = i.[Record Number]), 0)";
    for (std::size_t at = sql.find(periodic); at != std::string::npos; at = sql.find(periodic, at))
        sql.replace(at, periodic.size(), estimated);
    return sql;
}

// Each item's estimated stock, once, into the run's work table.
double rawEstimatedStock(sqlite3* handle)
{
    bench::exec(handle, "CREATE TABLE [Estimated Stock] ([Item Record Number] INTEGER PRIMARY KEY, "
                        "[Estimated Stock] REAL)");
    bench::RawStockEstimate estimate(handle);
    sqlite3_stmt* items = prepare(
        handle, "SELECT DISTINCT i.[Record Number], i.[Stock On Hand Qty] FROM [List "
                "Bodies] b INNER JOIN Items i ON b.[Item Record Number] = i.[Record Number] WHERE b.[Type] = "
                "'BU' AND b.[Serial Number] = 1 AND b.[Item Record Number] > 0");
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [Estimated Stock] VALUES (?, ?)");
    double total = 0;
    while (sqlite3_step(items) == SQLITE_ROW) {
        const int item = sqlite3_column_int(items, 0);
        const double stock = estimate.onHand(item, sqlite3_column_double(items, 1));
        sqlite3_bind_int(insert, 1, item);
        sqlite3_bind_double(insert, 2, stock);
        bench::stepDone(insert);
        total += stock;
    }
    sqlite3_finalize(items);
    sqlite3_finalize(insert);
    return total;
}

// The run: the options read; in a savepoint the forecast made and stored; in another the list's item
// lines read, at the perpetual level each item's stock estimated into a work table, the methods' quantities
// read over the lines, each line's order rounded and written where it changes, the header's posted status
// read, and the work table dropped.
double rawRun(sqlite3* handle, Run run)
{
    const bool sales = run == Run::SalesExploded;
    const bool perpetual = run == Run::OrderToParPerpetual;
    bench::exec(handle, "BEGIN IMMEDIATE");
    sqlite3_stmt* options = prepare(handle, "SELECT * FROM [Activity Report Setups] WHERE [Number] = ?");
    sqlite3_bind_int(options, 1, optionsOf(run));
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
    // The lines in list order with their items: an item's first line takes its order.
    const std::vector<RawLine> lines = rawLines(handle, total);
    if (perpetual)
        total += rawEstimatedStock(handle);
    rawWriteOrders(handle, lines, rawLacking(handle, methodSql(MethodsSql, perpetual)));
    sqlite3_stmt* header = prepare(
        handle, "SELECT [Posted Status] FROM [List Headers] WHERE [Type] = 'BU' AND [Serial Number] = 1");
    total += bench::readAll(header);
    sqlite3_finalize(header);
    if (perpetual)
        bench::exec(handle, "DROP TABLE [Estimated Stock]");
    bench::exec(handle, "RELEASE quantities");
    bench::exec(handle, "COMMIT");
    return total + double(forecasts.size());
}

// Before each run, untimed, the buy list holds 1 of every item again, as when it was made: each run
// orders every line afresh, rather than finding the orders of the run before already written.
const char* const FreshListSql =
    "UPDATE [List Bodies] SET Quantity = 1 WHERE [Type] = 'BU' AND [Serial Number] = 1 AND [Item Record "
    "Number] > 0";

// The mean of as many raw runs as the program made, as the program's time is a mean.
double rawMilliseconds(Run run, int runs)
{
    sqlite3* handle = bench::openRawForProgramSql(company().file);
    bench::exec(handle, "PRAGMA synchronous = FULL");
    double total = 0;
    for (int made = 0; made < runs; ++made) {
        bench::exec(handle, FreshListSql);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRun(handle, run));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    sqlite3_close(handle);
    return total / runs;
}

// The buy list's lines as the program left them, kept in a file of their own beside the company's.
QString keepProgramLines()
{
    const QString kept = QDir(company().dir.path()).filePath(QStringLiteral("program-lines.db"));
    QFile::remove(kept);
    sqlite3* handle = openRaw(company().file);
    bench::exec(handle, ("ATTACH DATABASE '" + kept.toStdString() + "' AS kept").c_str());
    bench::exec(handle, "CREATE TABLE kept.[List Bodies] AS SELECT * FROM main.[List Bodies] WHERE [Type] = "
                        "'BU' AND [Serial Number] = 1");
    sqlite3_close(handle);
    return kept;
}

// Clears the buy list's quantities that the raw side writes and the comparison reads, so that a raw
// side that wrote nothing leaves them Null and compares unequal. Answers whether the comparison now
// tells the cleared lines from the program's: when it cannot, it could not catch a silent raw side.
bool clearComparedQuantities(const QString& programLines, const std::string& where)
{
    sqlite3* handle = openRaw(company().file);
    bench::exec(handle, ("UPDATE [List Bodies] SET Quantity = NULL WHERE " + where).c_str());
    sqlite3_close(handle);
    return !bench::sameRows("List Bodies", programLines, {}, company().file, where, {}, false);
}

struct Times {
    double layerMs = 0;
    double rawMs = 0;
};
std::map<std::pair<std::string, qint64>, Times> measured;

void runPurchasing(benchmark::State& state, Run run)
{
    measuredRecords = state.range(0);
    NoQuestions services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    db::Database database = db::Database::open(company().file);
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        QString current = BuyList;
        database.execute(QString::fromLatin1(FreshListSql), db::OnRowError::Fail);
        const auto start = std::chrono::steady_clock::now();
        const ProcessOutcome outcome =
            purchasing::RunPurchasingProcess(database, optionsOf(run), current, progress).outcome;
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (outcome != ProcessOutcome::Done)
            state.SkipWithError("the purchasing run did not finish");
    }
    database.close();
    const QString programLines = keepProgramLines();
    const std::string where = "[Type] = 'BU' AND [Serial Number] = 1";
    if (!clearComparedQuantities(programLines, where))
        state.SkipWithError("the program wrote no order quantities that a silent raw side would not match");
    const double layerMs = total / double(state.iterations());
    const double rawMs = rawMilliseconds(run, int(state.iterations()));
    if (!bench::sameRows("List Bodies", programLines, {}, company().file, where))
        state.SkipWithError("the two sides wrote different order lines");
    state.counters["ms_per_run"] = layerMs;
    state.counters["raw_ms"] = rawMs;
    state.counters["ratio"] = layerMs / rawMs;
    measured[{nameOf(run), measuredRecords}] = {layerMs, rawMs};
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
    for (const Run run : runs)
        for (const qint64 size : sizes)
            benchmark::RegisterBenchmark(nameOf(run),
                                         [run](benchmark::State& state) { runPurchasing(state, run); })
                ->Arg(size)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (sizes.size() == 2) {
        std::printf("\ngrowth from %lld to %lld records\n", static_cast<long long>(sizes[0]),
                    static_cast<long long>(sizes[1]));
        for (const Run run : runs) {
            const char* name = nameOf(run);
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
