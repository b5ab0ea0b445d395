#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posting/core/ItemStatistics.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/LocalActivitySettings.h"
#include "posting/core/PreparedLines.h"
#include "posting/core/RecipeDepletion.h"
#include "recipes/core/ActivityRecord.h"
#include "recipes/core/RecipeCosting.h"

namespace vesk::posting {

using recipes::ActivityRecord;

// What a posting run does with the list.
enum class PostingMode : qint16 { Post = 1, Unpost = 2 };

// A list type's settings as posting reads them from `List Types`, one character each.
struct ListTypeSettings {
    QString view;           // "Y" / "N"
    QString update;         // "Y" / "N"
    QString offerToReset;   // "Y" / "N"
    QString qtyReset;       // "Y" / "N"
    QString valueReset;     // "Y" / "N"
    QString valueSource;    // the stored number plus one ("1" item cost, "2" line cost, "3" line value)
    QString updateItemCost; // "1" updates the item's cost from each line, "2" does not
    QString costSource;     // "P" prices, "L" last cost, anything else the company's cost method
    QString addedItemType;
    QString netCost; // "1" the list's costs are net, "2" they are gross
};

// The positions of the `Activity File` fields, found once per run: every posting step reads and
// writes them row after row.
struct ActivityFields {
    int item = 0;
    int postingDateTime = 0;
    int transactionNumber = 0;
    int type = 0;
    int quantity = 0;
    int value = 0;
    int costOrPrice1 = 0;
    int costOrPrice2 = 0;
    int periodicQtyOnHand = 0;
    int periodicValOnHand = 0;
    int perpetualQtyOnHnd = 0;
    int perpetualValOnHnd = 0;
    int specialData = 0;
};

// What a line was posted at: its record's value, and what it moved the item's balances by (a sale
// moves them by what left the shelf at cost, not by what it sold for).
struct PostedLine {
    Currency value;
    Currency moved;

    PostedLine& operator+=(const PostedLine& other)
    {
        value = value + other.value;
        moved = moved + other.moved;
        return *this;
    }
};

// The empty containers a weighed count's line took off: their quantity in purchase units and what they
// were worth at the line's cost.
struct ContainersTakenOff {
    double quantity = 0;
    double worth = 0;
};

// The state of one posting run and the tables it works on. Every step of the engine (and the
// posting computations it calls: count adjustments, depletions, the period rollover) reads and
// writes it; a run makes its own, so a run started inside another (the lists that a group
// transfer makes and posts) never disturbs the outer one.
struct PostingContext {
    // The system database file, which holds the company's cost method, is the session's.
    PostingContext(db::Database database, Progress& progress);

    db::Database dbCompany;
    Progress& progress;
    QString progressTitle; // the progress display's first line, kept while the lines change the second
    bool stopped = false;  // the user asked to stop between two lines: nothing of the list is kept
    QString strSystemDbFile;

    // The tables of the run, as table-type recordsets; each step sets the index it seeks on.
    // `Activity File` and `List Headers` are opened by the run, the others by OpenPostingTables.
    db::Recordset rsActivity;
    db::Recordset rsListHeaders;
    db::Recordset rsListBodies;
    db::Recordset rsItems;
    db::Recordset rsItemStats;
    db::Recordset rsRecipes;
    db::Recordset rsKeyRatios;
    db::Recordset rsTimePeriods;
    db::Recordset rsUseUnits;
    ActivityFields activityFields;

    // The list being posted, from its header.
    qint32 lngPostListCounter = 0;
    QString strPostListType;
    qint32 lngPostSerialNumber = 0;
    qint16 intPostedStatus = 0;     // what marking writes into `Posted Status`
    Value varPostingDateTime;       // the header's `Posting Date & Time`, then as marked
    bool blnCorrectionMode = false; // the list was posted before: only changed lines are posted

    ActivityRecord udtPostActivity;   // the record being written; its time is the run's posting time
    ActivityRecord udtActivityOnFile; // the record found on file; item -1 when none

    ListTypeSettings udtListTypeSettings;
    qint16 intCostSource = 0;
    qint16 intCompanyCostMethod = 0;

    // The recipes the lines have costed (with their sub-recipes) since the run last wrote an item's
    // costs: costing one again would give what it holds.
    recipes::VisitedRecipes recipesCosted;
    // The recipes the lines could not cost as they should (each once): they were posted at the costs
    // they held, and the list's completion names them.
    std::vector<recipes::RecipeCostingProblem> recipeCostingProblems;
    // The weighed items counted without taking off their empty containers, which their weight could
    // not be brought to their stock unit for (no weight per stock unit), each once: the list's
    // completion names them.
    std::vector<qint32> itemsWithoutStockWeight;

    // The last price of the lines each temporary line takes together, by the temporary line's number
    // and in its unit (`PrepareListLinesForPosting` gives them): the line's own unit cost is what one
    // unit of those lines came to, and the item's last cost is the last price paid (none when every
    // line sent stock back).
    LastPrices lastPrices;
    // What the lines of each consolidated line were, by the temporary line's number: what the costed
    // ones are worth, the quantity at no cost and how many lines there were (`TakenLines`).
    TakenLinesByLine takenLines;
    // What each line of the run was posted at and what it moved its item's balances by, by its number
    // and item (`PostedLineKey`; a line worth nothing and passed over at 0): a group master's line,
    // posted after its members', is what they add up to.
    std::unordered_map<qint64, PostedLine> lineValues;
    // The containers each line of a weighed count took off, by its number and item: a group's count,
    // posted after its members' lines, takes theirs off.
    std::unordered_map<qint64, ContainersTakenOff> containersTakenOff;

    // What the line being posted bought, when it takes lines together at their own costs: the quantity
    // in purchase units and the worth (net of discount and surcharge as its value is) of its lines that
    // paid a price (`PaysAPrice`). None for any other line, whose record is what it bought. A receipt's
    // purchase history takes its price: a case credited or given free on the same delivery is no price
    // paid, which the record's value over its quantity would net in.
    std::optional<Bought> lineBought;

    double dblPostQuantity = 0; // the last line's quantity in purchase units
    Currency curPostValue;      // the last line's value

    // What the count just posted changed of its own usage record (new minus the one on file): the
    // next count's usage moves by the opposite, as it now runs from this count.
    double dblCountUsageChange = 0;
    Currency curCountUsageChange;
    // The same change as the key-ratio totals take it: a count's usage there leaves out what production
    // brought in since the previous count (the ingredients' usage holds it already).
    double dblCountKeyRatioUsageChange = 0;
    Currency curCountKeyRatioUsageChange;
    // Whether that count was posted before (its usage record was on file).
    bool blnCountUsageOnFile = false;
    // Whether the item has a count before that count: its usage runs from that one.
    bool blnCountFollowsCount = false;

    // The key ratios the list can feed, with their totals; empty when none was loaded.
    std::vector<KeyRatioTotal> udtKeyRatioTotals;
    // The key ratios a count list feeds, loaded when the run first moves another count's records.
    std::optional<std::vector<KeyRatioTotal>> countKeyRatios;
    // The ingredient depletions queued by the list's lines, posted after the last line.
    DepletionQueue depletions;
    // The recipe lines that a local activity settings list switches, numbered per recipe.
    RecipeLineWorkTable recipeLines;
    // What the item statistics of the run read once: the flagged periods, the highest row number.
    ItemStatisticsCache itemStatistics;
};

// Opens `Activity File` and `List Headers`, the run's own two tables.
void OpenRunTables(PostingContext& context);
// Opens the tables the lines are posted with (`List Bodies`, `Items`, `Item Stats`, `Recipes`,
// `Key Ratios`, `Time Periods`, `Use Units`). A table that cannot be opened raises its error after
// the ones opened before are closed again. (`Stock Classes` and `Product Classes` are not opened:
// no step reads them.)
void OpenPostingTables(PostingContext& context);
void ClosePostingTables(PostingContext& context);
void CloseRunTables(PostingContext& context);

// Moves the `Items` table to the record's item; the table's noMatch() tells whether it is on file.
void SeekItem(PostingContext& context, const ActivityRecord& udtActivity);

// Sets a table's index unless it is the current one already: setting an index moves the table to
// its first row, a read that a seek right after makes useless.
void UseIndex(db::Recordset& table, const QString& indexName);

// A text field as posting compares it: Null reads as an empty text.
QString TextOf(const Value& field);

} // namespace vesk::posting
