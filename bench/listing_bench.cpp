// The item file listing and the recipe printout over 5,000 items, 2,000 of them recipes nested five
// deep, beside raw SQLite making the same reads and writes; and the report preview laying out the
// listing and a report of 100,000 lines.
// Run: build/bench/listing_bench  (ratio: the procedure's mean time over the mean of as many runs of its
// raw twin, which reads the same rows and writes, in one transaction and by the same statements, the
// report lines and the costs the procedure wrote; the printout's raw runs alternate with its own, on a
// copy of the company, whose tables must end up holding the program's rows (same_result); goal: the
// printout within 1.5, the item listing within 3).

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawReportText.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "WindowBenchMain.h"
#include "listings/core/ItemFileListing.h"
#include "listings/core/ListingSetup.h"
#include "listings/core/RecipeListing.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/Services.h"
#include "shell/ReportRenderer.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

// With the larger sizes the company holds 3000 + 5 x 400 = 5000 items, with the smaller ones 30 +
// 5 x 4 = 50. The checks on the item and recipe counts are worked out from these constants, so
// they follow whichever size is in use.
const int StockItems = bench::sized<int>(3000, 30);
constexpr int Levels = 5;
const int RecipesPerLevel = bench::sized<int>(400, 4);
// A recipe above the lowest level takes its first three lines from sub-recipes and its other five
// from stock items; a recipe on level 0 has eight stock lines. At the larger size that makes 2000
// x 8 = 16,000 rows in Recipes.
constexpr int LinesPerRecipe = 8;
constexpr int SubRecipeLines = 3;
// The report lines the listings store by one statement.
constexpr std::size_t ReportLinesPerStatement = 100;

// Answers every message with OK and shows nothing: the runs end with a count message.
class QuietServices final : public ui::MessageBoxService, public ui::SoundService, public ui::PointerService {
public:
    ui::Answer showMessage(const ui::Message&) override { return ui::Answer::OK; }
    void beep() override {}
    void pushHourglass() override {}
    void popHourglass() override {}
    void pushNormalPointer() override {}
    void popNormalPointer() override {}
};

// The company the benchmarks run on, built once in a temporary folder. The folder is a member so
// that the database, and the copies made beside it, last as long as this object and are removed
// with it. The two setup numbers are what the listings and their raw twins are given to find their
// options and selections.
struct Company {
    QTemporaryDir dir;
    QString file;
    qint32 itemSetup = 0;
    qint32 recipeSetup = 0;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        // The seed is fixed and the engine's sequence is laid down by the C++ standard, so the
        // same data comes out on every run. The draws use the remainder directly because the
        // standard distributions may differ between libraries. Adding, removing or reordering a
        // draw changes all the values after it.
        std::mt19937 random(20);
        auto pick = [&](int count) { return int(random() % unsigned(count)); };
        // Draws from low up to but not including high, in 10,000 equal steps: for amount(0.5, 9) a
        // draw of 5000 gives 0.5 + 8.5 x 0.5 = 4.75.
        auto amount = [&](double low, double high) {
            return low + (high - low) * double(random() % 10000) / 10000.0;
        };

        // One transaction spans every insert down to the commit at the end of the constructor, the
        // setups included; a transaction for each of the thousands of rows would make the build
        // far slower.
        db::Transaction transaction(company);
        for (const char* name : {"FOOD", "BEV", "PAPER"})
            company.execute(QStringLiteral("INSERT INTO [Report Classes] (Name, Description) VALUES (?, ?)"),
                            {Value(name), Value(QStringLiteral("Class %1").arg(QString::fromLatin1(name)))});
        for (const char* name : {"KIT", "BAR", "DRY"})
            company.execute(QStringLiteral("INSERT INTO Locations (Location, Description) VALUES (?, ?)"),
                            {Value(name), Value(QStringLiteral("Place %1").arg(QString::fromLatin1(name)))});
        // These must be the same names as the rows just inserted: the listings' joins find a class
        // or place description by matching the name stored in the item.
        const char* const classes[] = {"FOOD", "BEV", "PAPER"};
        const char* const places[] = {"KIT", "BAR", "DRY"};
        // The twenty-five placeholders are filled by position for both stock items and recipes, so
        // a column added or moved here must be added or moved in both value lists below.
        const QString insertItem = QStringLiteral(
            "INSERT INTO Items ([Item Name], [New File Type], [Use Unit], [Use Measure WVU Type], "
            "[Ing LCD-2-Use Conv], [Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost], [Prod Yield "
            "Percent], "
            "[Recipe Total Wgt LCD], [Recipe Servings], [Report Class], Location, [Pur Unit Cost], "
            "[Purchase Unit], [Stock Unit], [Stk To Pur Conv], [Use Measure Qty 1], [Use Measure Type 1], "
            "[Selling Price], [Sales Unit], [Target Cost Percent], [Min Cost Percent], [Max Cost Percent], "
            "[Product Notes]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)");
        // Three arrays read by one index, so a unit, its measure letter and its conversion stay
        // together: index 1 gives "Cup", "V" and 8.
        const char16_t* const measures[] = {u"W", u"V", u"U"};
        const char16_t* const units[] = {u"Pound", u"Cup", u"Unit"};
        const double perUse[] = {16, 8, 1};
        const QString notes = QStringLiteral(
            "Combine the ingredients in a large bowl and mix until smooth.\r\nPortion and hold chilled "
            "until service; discard after two days.");
        // The remainder by three picks the unit, class and place, and the remainder by two the
        // file type, so the pattern repeats every six items. Stock 4, for example, is type 0, in
        // cups, class BEV, at BAR.
        for (int i = 0; i < StockItems; ++i) {
            const int m = i % 3;
            company.execute(insertItem, {Value(QStringLiteral("Stock %1").arg(i)),
                                         Value(qint16(i % 2)),
                                         Value(QString::fromUtf16(units[m])),
                                         Value(QString::fromUtf16(measures[m])),
                                         Value(perUse[m]),
                                         Value(amount(0.5, 9)),
                                         Value(amount(0.5, 9)),
                                         Value(amount(0.5, 9)),
                                         Value(100.0f),
                                         Value(0.0),
                                         Value(0.0f),
                                         Value(classes[i % 3]),
                                         Value(places[i % 3]),
                                         Value(amount(10, 90)),
                                         Value("Case"),
                                         Value("Each"),
                                         Value(12.0),
                                         Value("2"),
                                         Value("Pound"),
                                         Value(0.0),
                                         Value(QString()),
                                         Value(0.0f),
                                         Value(0.0f),
                                         Value(0.0f),
                                         Value(QString())});
        }
        // The record numbers of the recipes by level, kept so that the recipe lines can name their
        // own recipe and draw sub-recipes from the level beneath.
        std::vector<std::vector<qint32>> levels;
        // Record numbers are counted here and not read back, which holds only while the Items
        // table starts empty, numbers its rows from 1 and receives the stock items first. With
        // 3000 stock items the first recipe is 3001 and level 1 starts at 3401. An item inserted
        // earlier or between would make the recipe lines point at the wrong rows.
        qint32 next = StockItems + 1;
        for (int level = 0; level < Levels; ++level) {
            // The top level is made of type 2 recipes with servings and a selling price; the
            // levels beneath alternate between types 3 and 4. These are the three types the raw
            // queries select as recipes.
            const bool menu = level == Levels - 1;
            levels.emplace_back();
            for (int r = 0; r < RecipesPerLevel; ++r) {
                // The three ingredient costs and the purchase cost start at zero, unlike those of
                // the stock items, so costs written by the printout can be told from the starting
                // ones when the two files are compared.
                company.execute(insertItem, {Value(QStringLiteral("Recipe %1-%2").arg(level).arg(r)),
                                             Value(qint16(menu ? 2 : 3 + r % 2)),
                                             Value(menu ? QStringLiteral("Unit") : QStringLiteral("Ounce")),
                                             Value(menu ? QStringLiteral("U") : QStringLiteral("W")),
                                             Value(1.0),
                                             Value(0.0),
                                             Value(0.0),
                                             Value(0.0),
                                             Value(90.0f),
                                             Value(amount(40, 200)),
                                             Value(menu ? 4.0f : 0.0f),
                                             Value(classes[r % 3]),
                                             Value(places[r % 3]),
                                             Value(0.0),
                                             Value("Batch"),
                                             Value("Batch"),
                                             Value(1.0),
                                             Value("0"),
                                             Value(QString()),
                                             Value(menu ? amount(8, 30) : 0.0),
                                             Value("Plate"),
                                             Value(30.0f),
                                             Value(25.0f),
                                             Value(35.0f),
                                             Value(notes)});
                levels.back().push_back(next++);
            }
        }
        const QString insertLine = QStringLiteral(
            "INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], [Item Name], "
            "[Weight LCD Quantity], [Volume LCD Quantity], [Unit LCD Quantity], [Quantity Description]) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // The lines are added after all the items exist. A sub-recipe comes from the level
        // directly beneath, so the nesting can't form a cycle, and a recipe on level 4 reaches
        // stock items alone after passing through levels 3, 2, 1 and 0.
        for (int level = 0; level < Levels; ++level)
            for (qint32 recipe : levels[std::size_t(level)])
                for (int line = 0; line < LinesPerRecipe; ++line) {
                    // Level 0 has no level beneath it, so this test also keeps the index level - 1
                    // below from going negative.
                    const bool sub = level > 0 && line < SubRecipeLines;
                    // pick gives 0 to count - 1: that suits the index into a level as it is, while
                    // a stock item needs 1 added to become a record number from 1 to StockItems.
                    // Just one of the two draws is made for each line. The same ingredient may
                    // turn up twice in a recipe.
                    const qint32 ingredient =
                        sub ? levels[std::size_t(level - 1)][std::size_t(pick(RecipesPerLevel))]
                            : qint32(1 + pick(StockItems));
                    // Line numbers run from 10000 to 80000 in steps of 10000. The name stored on
                    // the line is made from the ingredient's number and differs from the item's
                    // own name.
                    company.execute(insertLine,
                                    {Value(recipe), Value(qint32((line + 1) * 10000)), Value(ingredient),
                                     Value(QStringLiteral("Ingredient %1").arg(ingredient)),
                                     Value(amount(1, 20)), Value(amount(1, 20)), Value(amount(1, 3)),
                                     Value("2 Lb 4 Oz")});
                }
        // The setups go in before the commit, so they are stored together with the items. The
        // format matters to the item listing alone; addSetup doesn't use the 0 passed for the
        // recipes.
        itemSetup = addSetup(company, QStringLiteral("ItemList"), 6);
        recipeSetup = addSetup(company, QStringLiteral("RecipeList"), 0);
        transaction.commit();
    }

    // Stores one row of options and marks everything in the two selection sets that belong to it,
    // then returns the row's number. The sets are named after that number, so the row has to be
    // stored before they can be.
    static qint32 addSetup(db::Database& company, const QString& type, int format)
    {
        db::Recordset setups = company.openRecordset(QStringLiteral("SELECT * FROM [General Setups]"));
        setups.addNew();
        setups.setValue(u"Type", Value(type));
        setups.setValue(u"Options Set", Value(true));
        // Items: every item, both statuses, in the format. Recipes: every recipe whatever its cost, with
        // every block and suggested prices, on the last cost.
        const bool items = type == u"ItemList";
        // The options that differ between the two kinds are chosen by `items`: N9, for instance,
        // holds the format for the item listing and -1 for the recipe printout.
        const std::pair<const char16_t*, double> options[] = {{u"N1", 1},
                                                              {u"N2", 0},
                                                              {u"N3", items ? 4 : 0},
                                                              {u"N4", items ? -1 : 0},
                                                              {u"N9", items ? format : -1},
                                                              {u"N10", -1},
                                                              {u"N11", -1},
                                                              {u"N12", -1},
                                                              {u"N13", 0}};
        for (const auto& [field, value] : options)
            setups.setValue(QStringView(field), Value(value));
        setups.update();
        // The number is read from the row just stored, so the recordset is first moved to the row
        // last modified.
        setups.setBookmark(setups.lastModified());
        const qint32 number = setups.value(u"Number").toLong();
        // Each kind has an item or recipe set and a report class set, and each gets one '~MARKALL'
        // row. The set names come from the listings' own functions, which the raw twins also call,
        // so both sides read the same groups.
        for (const QString& set :
             {items ? listings::itemListItemSet(number, 0) : listings::recipePrintRecipeSet(number, 0),
              items ? listings::itemListReportClassSet(number) : listings::recipePrintReportClassSet(number)})
            company.execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, '~MARKALL')"),
                {Value(set)});
        return number;
    }

    // A copy of the company as it is now, named `name`, in the company's folder.
    QString copyAs(const QString& name) const
    {
        // QFile::copy refuses to overwrite an existing file, so a copy left under this name is
        // removed first; removing a file that isn't there does nothing.
        const QString copy = QDir(dir.path()).filePath(name);
        QFile::remove(copy);
        QFile::copy(file, copy);
        return copy;
    }
};

// The company is built on the first call and then shared by all the benchmarks, each of which
// calls this before its timed loop, so building it isn't timed. It carries changes from one to the
// next: the printout leaves its costs in Items and Recipes, and the previews replace the report
// lines.
Company& company()
{
    static Company instance;
    return instance;
}

// Used for the listing, the printout and the preview alike, so that they all run with the same
// number formats.
shell::NumberFormats benchFormats()
{
    shell::NumberFormats formats;
    shell::SetNumberFormats(formats, 1, 1, 1, 3, 2, Value(0));
    return formats;
}

// Raw: the reads a run makes before its rows: the setup, its two selection sets, the first item of the
// kind it lists.
double rawSetupReads(sqlite3* handle, qint32 setup, const QString& itemSet, const QString& classSet,
                     const char* firstItem)
{
    // What the reads return is added up and handed back to the caller, so that the timing loop can
    // use it and the compiler can't drop the work.
    double sum = 0;
    sqlite3_stmt* row = prepare(handle, "SELECT * FROM [General Setups] WHERE [Number] = ?");
    sqlite3_bind_int(row, 1, setup);
    sum += bench::readAll(row);
    sqlite3_finalize(row);
    sqlite3_stmt* selections = prepare(handle, "SELECT [Selection] FROM [Selections] WHERE [Group] = ?");
    // One prepared statement serves both sets. SQLite takes a new binding only on a statement that
    // has been reset, so this loop depends on readAll leaving it reset.
    for (const QString& set : {itemSet, classSet}) {
        bench::bindText(selections, 1, set);
        sum += bench::readAll(selections);
    }
    sqlite3_finalize(selections);
    // The caller passes the query because the two kinds differ: the item listing looks for any
    // item, the recipe printout for one of types 2, 3 or 4.
    sqlite3_stmt* first = prepare(handle, firstItem);
    sum += bench::readAll(first);
    sqlite3_finalize(first);
    return sum;
}

// Raw: the setup's reads, the items' group roles, the items with their type and class descriptions in
// name order read whole, and the lines the listing wrote into `Report Text` written again, in one
// transaction.
double rawItemListing(sqlite3* handle, const std::vector<QByteArray>& written)
{
    // IMMEDIATE takes the write lock at the start instead of at the first write. The commit is
    // part of the measured work.
    bench::exec(handle, "BEGIN IMMEDIATE");
    bench::exec(handle, "DELETE FROM [Report Text]");
    const qint32 setup = company().itemSetup;
    double sum =
        rawSetupReads(handle, setup, listings::itemListItemSet(setup, 0),
                      listings::itemListReportClassSet(setup), "SELECT [Record Number] FROM Items LIMIT 1");
    sqlite3_stmt* groups = prepare(handle, "SELECT [Item Record Number], [Status] FROM [Item Groups]");
    sum += bench::readAll(groups);
    sqlite3_finalize(groups);
    // The left joins keep an item whose type, class or place has no matching row, with null
    // descriptions. The record number settles the order of items with equal names.
    sqlite3_stmt* items = prepare(
        handle,
        "SELECT Items.*, [Item Types].[Short Type], [Item Types].Type, [Report Classes].Description, "
        "Locations.Description, [Product Classes].Description FROM Items LEFT JOIN [Item Types] ON "
        "Items.[New File Type] = [Item Types].Number LEFT JOIN [Report Classes] ON [Report Classes].Name = "
        "Items.[Report Class] LEFT JOIN Locations ON Locations.Location = Items.Location LEFT JOIN [Product "
        "Classes] ON [Product Classes].Name = Items.[Product Class] ORDER BY Items.[Item Name], "
        "Items.[Record Number]");
    sum += bench::readAll(items);
    sqlite3_finalize(items);
    // Takes the lines the listing wrote, already read out, so that making up their text isn't part
    // of the raw time; storing them is.
    bench::writeReportLinesBy(handle, written, ReportLinesPerStatement);
    bench::exec(handle, "COMMIT");
    return sum;
}

// What the program's printout wrote, kept as stored so that the raw side writes the very same values:
// each recipe line's two texts by its row number, each recipe's six costs by its record number.
struct StoredValue {
    // Owned by this object and freed with it; null after being moved from, which
    // sqlite3_value_free accepts.
    sqlite3_value* value = nullptr;
    // A column's value is valid only until its statement is stepped, reset or finalized, so a copy
    // is needed to keep it. The copy keeps the stored type, so a text stays text and a null stays
    // null, and it can be bound to a statement on another connection.
    explicit StoredValue(sqlite3_value* kept) : value(sqlite3_value_dup(kept)) {}
    // Moving hands the value over and leaves null behind, so that a growing vector can relocate
    // its elements without freeing a value twice. Copying is deleted for the same reason.
    StoredValue(StoredValue&& other) noexcept : value(std::exchange(other.value, nullptr)) {}
    StoredValue(const StoredValue&) = delete;
    ~StoredValue() { sqlite3_value_free(value); }
};
// The order counts: the same array builds the SELECT that reads the costs and the UPDATE that
// writes them, so position n means the same column in both. The loops over it are written for six
// entries and the record number is bound as the seventh, so a new entry means changing those too.
constexpr const char* const ItemCosts[] = {"Ing LCD Cost",  "Ing LCD Prd Cost",  "Ing LCD Ppt Cost",
                                           "Pur Unit Cost", "Pur Unit Cost Prd", "Pur Unit Cost Ppt"};
// A line's vector holds [Temp Cost] and then Extension; a recipe's vector holds its costs in the
// order of ItemCosts.
struct PrintedCosts {
    std::unordered_map<sqlite3_int64, std::vector<StoredValue>> lines;
    std::unordered_map<int, std::vector<StoredValue>> recipes;
};

// Reads the costs through a connection of its own, so it sees what the program has committed. It
// has to be called after a printout and before the raw run that is to write the same values.
PrintedCosts printedCosts(const QString& file)
{
    PrintedCosts costs;
    sqlite3* handle = openRaw(file);
    sqlite3_stmt* lines = prepare(handle, "SELECT rowid, [Temp Cost], Extension FROM Recipes");
    while (sqlite3_step(lines) == SQLITE_ROW) {
        // Column 0 is the key and each row number comes up once, so the entry made here is empty
        // and ends with exactly two values.
        std::vector<StoredValue>& kept = costs.lines[sqlite3_column_int64(lines, 0)];
        for (int column = 1; column <= 2; ++column)
            kept.emplace_back(sqlite3_column_value(lines, column));
    }
    sqlite3_finalize(lines);
    std::string columns = "[Record Number]";
    for (const char* field : ItemCosts)
        columns += std::string(", [") + field + "]";
    // The joined text is a temporary that lives until the end of this statement, long enough for
    // prepare to read it.
    sqlite3_stmt* recipes =
        prepare(handle, ("SELECT " + columns + " FROM Items WHERE [New File Type] IN (2, 3, 4)").c_str());
    while (sqlite3_step(recipes) == SQLITE_ROW) {
        std::vector<StoredValue>& kept = costs.recipes[sqlite3_column_int(recipes, 0)];
        for (int column = 1; column <= 6; ++column)
            kept.emplace_back(sqlite3_column_value(recipes, column));
    }
    sqlite3_finalize(recipes);
    sqlite3_close(handle);
    return costs;
}

// Raw: the setup's reads; the recipes in name order with their classes; per recipe its lines with their
// ingredients (the columns the printout reads), its use unit's conversion once per unit name, each
// line's two texts and the recipe's six costs written as the program wrote them; and the lines the
// printout wrote into `Report Text` written again, in one transaction.
double rawRecipePrintout(sqlite3* handle, const std::vector<QByteArray>& written, const PrintedCosts& costs)
{
    // Clearing the report lines, the reads, the updates and the new lines share one transaction,
    // so the run pays for a single commit.
    bench::exec(handle, "BEGIN IMMEDIATE");
    bench::exec(handle, "DELETE FROM [Report Text]");
    const qint32 setup = company().recipeSetup;
    double sum = rawSetupReads(
        handle, setup, listings::recipePrintRecipeSet(setup, 0), listings::recipePrintReportClassSet(setup),
        "SELECT [Record Number] FROM Items WHERE [New File Type] IN (2, 3, 4) LIMIT 1");
    sqlite3_stmt* recipes = prepare(
        handle,
        "SELECT Items.*, [Item Types].[Short Type], [Item Types].Type, [Report Classes].Description, "
        "Locations.Description, "
        "[Product Classes].Description FROM Items LEFT JOIN [Item Types] ON Items.[New File Type] = "
        "[Item Types].Number LEFT JOIN [Report Classes] ON [Report Classes].Name = Items.[Report Class] "
        "LEFT JOIN Locations ON Locations.Location = Items.Location LEFT JOIN [Product Classes] ON "
        "[Product Classes].Name = Items.[Product Class] WHERE Items.[New File Type] IN (2, 3, 4) "
        "ORDER BY Items.[Item Name], Items.[Record Number]");
    // The position of this column within Items.* depends on the table's layout, so it is looked up
    // by name once before the loop.
    const int useUnitColumn = bench::columnOf(recipes, "Use Unit");
    // The row number comes first because it is both the key into the kept costs and the target of
    // the update. It also settles the order of lines with equal line numbers.
    sqlite3_stmt* lines = prepare(
        handle,
        "SELECT r.rowid, r.[List Number], r.[Item Record Number], r.[Item Name], i.[Record Number], "
        "i.[Ing Use Abbr], i.[Use Measure WVU Type], r.[Quantity Description], r.[Temp Cost], r.Extension, "
        "i.[Ing LCD-2-Use Conv], r.[Weight LCD Quantity], r.[Volume LCD Quantity], r.[Unit LCD Quantity], "
        "i.[Ing LCD Cost], i.[Ing LCD Prd Cost], i.[Ing LCD Ppt Cost] FROM Recipes r LEFT JOIN Items i ON "
        "r.[Item Record Number] = i.[Record Number] WHERE r.[List Number] = ? ORDER BY r.[Line Number], "
        "r.rowid");
    sqlite3_stmt* writeLine =
        prepare(handle, "UPDATE Recipes SET [Temp Cost] = ?, Extension = ? WHERE rowid = ?");
    sqlite3_stmt* useUnit = prepare(handle, "SELECT * FROM [Use Units] WHERE [Unit Name] = ?");
    // Builds "[Ing LCD Cost] = ?, [Ing LCD Prd Cost] = ?" and so on; the comma is left out while
    // the text is still empty.
    std::string itemCosts;
    for (const char* field : ItemCosts)
        itemCosts += std::string(itemCosts.empty() ? "" : ", ") + "[" + field + "] = ?";
    sqlite3_stmt* writeItem =
        prepare(handle, ("UPDATE Items SET " + itemCosts + " WHERE [Record Number] = ?").c_str());
    // The unit names already looked up. The recipes here use "Ounce" and "Unit" alone, so 2000
    // recipes lead to two reads of [Use Units].
    std::set<QByteArray> useUnitsRead;
    // Rows of Items and Recipes are updated while the queries over them are still being stepped.
    // That works because the updates change cost columns alone and leave the names, numbers and
    // types that the queries filter and sort by, so no row is met twice or missed.
    while (sqlite3_step(recipes) == SQLITE_ROW) {
        sum += bench::readRow(recipes);
        // Takes the first column of Items.* to be [Record Number]; the lines query and the kept
        // costs are both looked up by it.
        const int recipe = sqlite3_column_int(recipes, 0);
        // Copied because SQLite's pointer is good only until the statement moves on, and because
        // the set needs a key of its own.
        const QByteArray unit(reinterpret_cast<const char*>(sqlite3_column_text(recipes, useUnitColumn)));
        // insert reports true the first time a name is added, so a unit is read once and skipped
        // for later recipes.
        if (useUnitsRead.insert(unit).second) {
            // SQLITE_STATIC tells SQLite not to copy the text, so `unit` must stay alive until
            // readAll is done. A later read binds its own text first.
            sqlite3_bind_text(useUnit, 1, unit.constData(), int(unit.size()), SQLITE_STATIC);
            sum += bench::readAll(useUnit);
        }
        sqlite3_bind_int(lines, 1, recipe);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sum += bench::readRow(lines);
            // at throws if the row number is unknown. It is found because the raw file is a copy
            // of the company, so its lines have the same row numbers as those the costs were read
            // from.
            const std::vector<StoredValue>& texts = costs.lines.at(sqlite3_column_int64(lines, 0));
            sqlite3_bind_value(writeLine, 1, texts[0].value);
            sqlite3_bind_value(writeLine, 2, texts[1].value);
            sqlite3_bind_int64(writeLine, 3, sqlite3_column_int64(lines, 0));
            // Running the statement inside the loop needs it reset before the next line's values
            // are bound, which is left to stepDone.
            bench::stepDone(writeLine);
        }
        // Stepping to the end doesn't make the statement ready for a new binding; without this
        // reset, binding the next recipe's number would fail.
        sqlite3_reset(lines);
        const std::vector<StoredValue>& itemValues = costs.recipes.at(recipe);
        for (int field = 0; field < 6; ++field)
            sqlite3_bind_value(writeItem, field + 1, itemValues[std::size_t(field)].value);
        // The six costs take parameters 1 to 6, so the record number in the WHERE clause is the
        // seventh.
        sqlite3_bind_int(writeItem, 7, recipe);
        bench::stepDone(writeItem);
    }
    for (sqlite3_stmt* statement : {recipes, lines, writeLine, useUnit, writeItem})
        sqlite3_finalize(statement);
    bench::writeReportLinesBy(handle, written, ReportLinesPerStatement);
    bench::exec(handle, "COMMIT");
    return sum;
}

// The mean of as many raw runs on the file as the procedure made, as the procedure's time is a mean.
double rawMilliseconds(const QString& file, const std::function<double(sqlite3*)>& work, int runs)
{
    // One connection serves all the runs and is opened before the clock starts, as the program's
    // database is opened before its own loop. `runs` must be above zero, since the total is
    // divided by it.
    sqlite3* handle = openRaw(file);
    double total = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // Uses the sum the work returns, so that the compiler can't leave out the reads behind it.
        benchmark::DoNotOptimize(work(handle));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    sqlite3_close(handle);
    return total / runs;
}

void ItemListingEveryItemInDetail(benchmark::State& state)
{
    QuietServices quiet;
    // `quiet` is declared before the scope that points to it, so it is destroyed after it.
    const ui::ServicesScope services({.messageBoxes = &quiet, .sound = &quiet, .pointer = &quiet});
    db::Database database = db::Database::open(company().file);
    const shell::NumberFormats formats = benchFormats();
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        // Each run is timed by hand around the call alone, which keeps the count check and the
        // progress object out of ms_per_run.
        const auto start = std::chrono::steady_clock::now();
        const listings::ItemListingResult result =
            listings::PrintItemFileListing(database, formats, {company().itemSetup, {}}, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The recipes are items too, so the expected count is the stock items plus all five
        // levels.
        if (result.itemsListed != StockItems + Levels * RecipesPerLevel)
            state.SkipWithError("the listing did not list every item");
    }
    // Read after the loop, so these are the lines as the last run left them; every raw run then
    // writes this same set.
    const std::vector<QByteArray> written = bench::reportLines(database);
    state.counters["report_lines"] = double(written.size());
    // Closed before the raw side starts, because the raw runs write to this same file and the
    // program's connection shouldn't be there to hold a lock.
    database.close();
    const double raw = rawMilliseconds(
        company().file, [&](sqlite3* handle) { return rawItemListing(handle, written); },
        int(state.iterations()));
    state.counters["ms_per_run"] = total / double(state.iterations());
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
}
// The fixed count keeps the library from choosing its own number of runs; the raw side makes the
// same three.
BENCHMARK(ItemListingEveryItemInDetail)->Unit(benchmark::kMillisecond)->Iterations(3);

// Takes its own copy to sort, so the caller's times stay in run order. With an even count it
// averages the middle two: 1, 2, 3 and 4 give 2.5. There must be at least one time.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

void RecipePrintoutEveryRecipe(benchmark::State& state)
{
    QuietServices quiet;
    const ui::ServicesScope services({.messageBoxes = &quiet, .sound = &quiet, .pointer = &quiet});
    // The raw side works on the company as it was before the printout: its rows must come to be the
    // program's.
    const QString rawFile = company().copyAs(QStringLiteral("raw.mdb"));
    // The program and the raw side have a file each, so both connections can stay open through the
    // loop without blocking each other's writes.
    db::Database database = db::Database::open(company().file);
    sqlite3* rawHandle = openRaw(rawFile);
    const shell::NumberFormats formats = benchFormats();
    std::vector<double> times;
    std::vector<double> rawTimes;
    // Filled once, between the first printout and the first raw run, when the copy still holds the
    // old rows; after that the raw side has written and the files are meant to agree. It is true
    // only if both Recipes and Items differed. The test in the loop asks whether it has been
    // filled, not whether it is true.
    std::optional<bool> differedBefore;
    std::size_t reportLines = 0;
    // Each run of the program, then one of its raw twin writing what that run wrote: both sides meet the
    // same load.
    for (auto _ : state) {
        SilentProgress progress;
        auto start = std::chrono::steady_clock::now();
        const listings::RecipeListingResult result =
            listings::PrintRecipeListing(database, formats, {company().recipeSetup, {}}, progress);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (result.recipesPrinted != Levels * RecipesPerLevel)
            state.SkipWithError("the printout did not print every recipe");
        // The lines and costs are read between the two timed spans, so they count towards neither
        // side. They are read again on each pass, so the raw run writes what this very printout
        // wrote.
        const std::vector<QByteArray> written = bench::reportLines(database);
        reportLines = written.size();
        const PrintedCosts costs = printedCosts(company().file);
        // A raw side that wrote nothing would leave rows unlike the program's: the comparison would tell.
        if (!differedBefore)
            differedBefore = !bench::sameRows("Recipes", company().file, {}, rawFile, {}, {}, false) &&
                             !bench::sameRows("Items", company().file, {}, rawFile, {}, {}, false);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawRecipePrintout(rawHandle, written, costs));
        rawTimes.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Both connections are closed before the whole files are compared below.
    sqlite3_close(rawHandle);
    database.close();
    state.counters["report_lines"] = double(reportLines);
    // The starting value is 0.0 because accumulate adds in the type of that value; a plain 0 would
    // cut each partial sum down to an integer.
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    const double rawMean = std::accumulate(rawTimes.begin(), rawTimes.end(), 0.0) / double(rawTimes.size());
    state.counters["ms_per_run"] = mean;
    state.counters["raw_ms"] = rawMean;
    state.counters["ratio"] = mean / rawMean;
    // The middle run of each side, which a burst of other work on the machine moves least.
    state.counters["median_ratio"] = median(times) / median(rawTimes);
    // Every table of both files: the lines' texts, the recipes' costs and the report lines, each row as
    // often on both sides.
    const bool same = bench::sameTables(company().file, rawFile) && differedBefore.value_or(false);
    // Reported as 1 or 0. It is also 0 if the loop never filled differedBefore.
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw side wrote different rows");
}
// Five runs are an odd number, so each median is a time that was really measured, the third of the
// sorted five.
BENCHMARK(RecipePrintoutEveryRecipe)->Unit(benchmark::kMillisecond)->Iterations(5);

// The preview of [Report Text] as the listing windows open it: the lines rendered into the viewer's
// document and the viewer shown (show_ms), then every page laid out (layout_ms).
void previewReport(benchmark::State& state, int lines)
{
    // The viewer opens in the main window's workspace.
    static QMainWindow* main = [] {
        // Made on the first call and used again by later ones, so both previews share one window
        // and creating it isn't timed.
        auto* window = new QMainWindow;
        window->setCentralWidget(new ui::Workspace(window));
        window->resize(1200, 900);
        window->show();
        return window;
    }();
    // The window is reached through Qt and not through this variable, so this counts as its use.
    benchmark::DoNotOptimize(main);
    // The session is filled before the scope is set up and declared ahead of it, so it outlives
    // it. ShowReportText is given neither a database nor formats, so what it shows depends on this
    // session being in place.
    shell::Session session;
    session.dbCompany = db::Database::open(company().file);
    session.formats = benchFormats();
    session.strCompanyName = QStringLiteral("Bench Company");
    const shell::SessionScope scope(session);
    {
        // The block ends the recordset and the transaction before the timing starts, with the
        // lines committed.
        db::Transaction writing(session.dbCompany);
        // Removes what the listings or an earlier preview left, so the report has exactly `lines`
        // lines.
        session.dbCompany.execute(QStringLiteral("DELETE FROM [Report Text]"));
        db::Recordset text =
            session.dbCompany.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
        for (int line = 0; line < lines; ++line) {
            text.addNew();
            text.setValue(
                u"Line",
                Value(QStringLiteral("Line %1 of a long report, ninety columns wide at most").arg(line)));
            text.update();
        }
        writing.commit();
    }
    double shown = 0;
    double laidOut = 0;
    int pages = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Showing a window leaves events waiting, such as its painting. They are handled before
        // the clock is read, so that they count towards show_ms and don't run into the layout
        // time.
        shell::ShowReportText({}, QStringLiteral("Item File Listing"));
        QApplication::processEvents();
        shown += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        // Asking for the page count is what makes the document lay out all its pages, so this one
        // call is the whole of layout_ms.
        pages = shell::frmReportViewer::instance().reportControl().document().pageCount();
        laidOut +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The count from the last run; each run shows the same lines.
    state.counters["pages"] = pages;
    state.counters["show_ms"] = shown / double(state.iterations());
    state.counters["layout_ms"] = laidOut / double(state.iterations());
    // Unloaded while the session it was opened under is still in place; the scope and the database
    // go away when this function returns.
    shell::frmReportViewer::instance().Unload();
}

void PreviewTheItemListing(benchmark::State& state)
{
    // A fixed number of made-up lines, so this preview doesn't depend on the listing benchmark
    // having run before it.
    previewReport(state, 15000);
}
BENCHMARK(PreviewTheItemListing)->Unit(benchmark::kMillisecond)->Iterations(2);

void PreviewOneHundredThousandLines(benchmark::State& state)
{
    previewReport(state, 100000);
}
BENCHMARK(PreviewOneHundredThousandLines)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char* argv[])
{
    // The previews and the main window are widgets, which need a QApplication to exist first. None
    // is created here, so that is left to this call.
    return runWindowBenchmarks(argc, argv);
}
