#include "posting/core/RecipeDepletion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/runtime/Conversions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/ItemStatistics.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PostingOverflow.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/UnitConversion.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::posting {

namespace {

using recipes::conversionValue;
using recipes::RoundToDecimals;

constexpr qint16 ForSaleMenuItem = 2;
constexpr qint16 NonStockBatch = 3;
constexpr qint16 ForStockBatch = 4;

qint16 itemTypeOf(const db::Recordset& items)
{
    return qint16(conversionValue(items.value(u"New File Type")));
}

// The position of an item's use measure in "WVU": 1 weight, 2 volume, 3 count; a letter not found
// counts as a count, an empty one as a weight.
int measurePositionOf(const db::Recordset& items)
{
    const QString letter = TextOf(items.value(u"Use Measure WVU Type"));
    const int position = recipes::positionIn(recipes::MeasureLetters, letter);
    return position == 0 ? 3 : position;
}

// A recipe line counts when its local status is unset (Null) or active: "1", or "A" as a local
// activity settings list writes it.
bool isActiveLine(const Value& status)
{
    if (status.isNull())
        return true;
    const QString text = status.toText();
    return !text.isEmpty() && (text.front() == u'1' || text.front() == u'A');
}

struct RecipeLine {
    qint32 ingredient = 0;
    std::array<double, 3> lcdQuantity{}; // weight, volume, count
};

// The active lines of a recipe, in line order. They are read before any is exploded: exploding a
// sub-recipe moves the `Recipes` table.
std::vector<RecipeLine> activeLinesOf(PostingContext& context, qint32 recipe)
{
    std::vector<RecipeLine> lines;
    db::Recordset& table = context.rsRecipes;
    UseIndex(table, QStringLiteral("Ingredient"));
    table.seek(u">=", {Value(recipe), Value(qint32(0))});
    if (table.noMatch())
        return lines;
    for (; !table.eof() && LongOf(table.value(u"List Number")) == recipe; table.moveNext()) {
        if (!isActiveLine(table.value(u"Local Active Status")))
            continue;
        lines.push_back({LongOf(table.value(u"Item Record Number")),
                         {conversionValue(table.value(u"Weight LCD Quantity")),
                          conversionValue(table.value(u"Volume LCD Quantity")),
                          conversionValue(table.value(u"Unit LCD Quantity"))}});
    }
    return lines;
}

// The recipes being exploded, outermost first. It belongs to one explosion and is given back as it was
// when a level ends, an error included, so no recipe is ever left marked as in progress.
class ExplosionPath {
public:
    bool contains(qint32 recipe) const
    {
        return std::find(m_path.begin(), m_path.end(), recipe) != m_path.end();
    }

    class Entry {
    public:
        Entry(ExplosionPath& path, qint32 recipe) : m_path(path) { m_path.m_path.push_back(recipe); }
        ~Entry() { m_path.m_path.pop_back(); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        ExplosionPath& m_path;
    };

private:
    std::vector<qint32> m_path;
};

const char16_t* const LcdToStockFields[3] = {u"Wgt LCD To Stk Conv", u"Vol LCD To Stk Conv",
                                             u"Unit LCD To Stk Conv"};

// What an explosion reads of the item the `Items` table stands on.
ExplodedItem readExplodedItem(const db::Recordset& items)
{
    ExplodedItem item;
    item.onFile = true;
    item.type = itemTypeOf(items);
    item.measure = measurePositionOf(items) - 1;
    item.lcdToUse = conversionValue(items.value(u"Ing LCD-2-Use Conv"));
    if (item.lcdToUse == 0)
        item.lcdToUse = 1;
    for (std::size_t measure = 0; measure < 3; ++measure)
        item.lcdToStock[measure] = conversionValue(items.value(LcdToStockFields[measure]));
    if (item.type != ForStockBatch && item.type != ForSaleMenuItem) {
        const char16_t* const totals[3] = {u"Recipe Total Wgt LCD", u"Recipe Total Vol LCD",
                                           u"Recipe Servings"};
        item.divisor = conversionValue(items.value(totals[item.measure]));
    }
    if (item.type == NonStockBatch) {
        const Value yieldField = items.value(u"Prod Yield Percent");
        const float yield = yieldField.isNull() ? 0 : yieldField.toSingle();
        if (yield != 0 && yield != 100)
            item.yieldFactor = RoundToDecimals(double(100 / yield), 6);
    }
    if (item.divisor == 0)
        item.divisor = 1;
    return item;
}

// What an explosion reads of an item, read from `Items` the first time the list's explosions meet it.
const ExplodedItem& explodedItem(PostingContext& context, qint32 number)
{
    auto& known = context.depletions.explodedItems();
    const auto found = known.find(number);
    if (found != known.end())
        return found->second;
    ActivityRecord key;
    key.itemRecordNumber = number;
    SeekItem(context, key);
    const ExplodedItem item = context.rsItems.noMatch() ? ExplodedItem() : readExplodedItem(context.rsItems);
    return known.emplace(number, item).first->second;
}

// Explodes a recipe for a quantity of it.
void explode(PostingContext& context, qint32 recipe, const ExplodedItem& recipeItem, double quantity,
             ExplosionPath& path)
{
    const double batches = quantity / recipeItem.divisor * recipeItem.yieldFactor;
    if (batches == 0 || path.contains(recipe))
        return;
    const ExplosionPath::Entry entry(path, recipe);

    for (const RecipeLine& line : activeLinesOf(context, recipe)) {
        // The reference stays valid while the map grows: an unordered_map moves no element.
        const ExplodedItem& ingredient = explodedItem(context, line.ingredient);
        if (!ingredient.onFile)
            continue;
        const double lcdQuantity = line.lcdQuantity[std::size_t(ingredient.measure)];
        if ((ingredient.type == ForSaleMenuItem || ingredient.type == NonStockBatch) &&
            HasRecipeLines(context, line.ingredient)) {
            explode(context, line.ingredient, ingredient, lcdQuantity * batches, path);
            continue;
        }
        double useQuantity = lcdQuantity / ingredient.lcdToUse;
        if (lcdQuantity == 0) {
            // A line written in another measure than the ingredient's is converted through stock units.
            useQuantity = 0;
            for (std::size_t other = 0; other < 3; ++other) {
                const double through = ingredient.lcdToStock[other] * ingredient.lcdToUse;
                if (line.lcdQuantity[other] != 0 && through != 0) {
                    useQuantity = line.lcdQuantity[other] *
                                  ingredient.lcdToStock[std::size_t(ingredient.measure)] / through;
                    break;
                }
            }
        }
        const double depleted = RoundToDecimals(batches * useQuantity, 6);
        if (depleted != 0)
            context.depletions.add(line.ingredient, context.udtPostActivity.transactionNumber, depleted);
    }
}

// Rolls each member's depletion up to its group's proxy, under the last posted line's number. Only the
// records queued by the lines are rolled up; the member keeps its own.
void rollUpToProxies(PostingContext& context)
{
    DepletionQueue& queue = context.depletions;
    db::Recordset groups =
        context.dbCompany.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    groups.setIndex(QStringLiteral("Item"));
    std::unordered_map<qint32, qint32> proxyOfGroup; // 0: a group without a proxy
    const std::size_t queued = queue.records().size();
    for (std::size_t i = 0; i < queued; ++i) {
        const Depletion member = queue.records()[i];
        groups.seek(u"=", {Value(member.item)});
        if (groups.noMatch())
            continue;
        const qint32 group = LongOf(groups.value(u"List Number"));
        auto proxy = proxyOfGroup.find(group);
        if (proxy == proxyOfGroup.end()) {
            db::Recordset rows = context.dbCompany.openRecordset(
                QStringLiteral("SELECT [Item Record Number] FROM [Item Groups] WHERE [List Number] = ? "
                               "AND [Member Type] = 'Proxy'"),
                db::RecordsetType::Snapshot, {Value(group)});
            proxy = proxyOfGroup.emplace(group, rows.eof() ? 0 : LongOf(rows.value(0))).first;
        }
        if (proxy->second != 0 && proxy->second != member.item)
            queue.addRollUp(proxy->second, context.udtPostActivity.transactionNumber, member.item,
                            member.quantity);
    }
}

// The balances a new DE record starts from: those of the item's latest record before its key, or of
// the last record under its key when the item has one there already (a proxy sold on the line whose
// number its roll-up takes), which this record follows.
void startingBalances(PostingContext& context, ActivityRecord& record)
{
    GetPriorBalances(context, record);
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    table.seek(u"=", ItemKeyOf(record));
    if (table.noMatch())
        return;
    for (; !table.eof() && LongOf(table.value(f.item)) == record.itemRecordNumber &&
           LongOf(table.value(f.transactionNumber)) == record.transactionNumber &&
           table.value(f.postingDateTime).toDate() == record.postingDateTime.toDate();
         table.moveNext()) {
        record.periodicQtyOnHand = table.value(f.periodicQtyOnHand).toDouble();
        record.periodicValOnHand = table.value(f.periodicValOnHand).toCurrency();
        record.perpetualQtyOnHnd = table.value(f.perpetualQtyOnHnd).toDouble();
        record.perpetualValOnHnd = table.value(f.perpetualValOnHnd).toCurrency();
    }
}

// In a repost, the DE record of the list that a depletion goes onto: the item's first at the list's
// posting time (one line's changes go where the first posting put the ingredient's depletion, whichever
// line first depleted it), or for a roll-up the proxy's last (its roll-up record, under the line that
// was the last). The table stands on it and `udtActivityOnFile` holds it.
bool findDepletionOnFile(PostingContext& context, ActivityRecord& record, bool rollUp)
{
    db::Recordset& table = context.rsActivity;
    const ActivityFields& f = context.activityFields;
    UseIndex(table, QStringLiteral("Item"));
    table.seek(u">=", {Value(record.itemRecordNumber), record.postingDateTime, Value(qint32(0))});
    if (table.noMatch())
        return false;
    std::optional<QByteArray> found;
    for (; !table.eof() && LongOf(table.value(f.item)) == record.itemRecordNumber &&
           table.value(f.postingDateTime).toDate() == record.postingDateTime.toDate();
         table.moveNext()) {
        if (TextOf(table.value(f.type)) != u"DE" || LongOf(table.value(f.transactionNumber)) == 0)
            continue;
        found = table.bookmark();
        if (!rollUp)
            break;
    }
    if (!found)
        return false;
    table.setBookmark(*found);
    ReadActivityRecord(context, context.udtActivityOnFile);
    record.transactionNumber = context.udtActivityOnFile.transactionNumber;
    return true;
}

// The values of the depletions posted so far, by item.
using PostedDepletions = std::unordered_map<qint32, Currency>;

// A quantity of the item the `Items` table stands on in its use units, in purchase units.
double inPurchaseUnits(PostingContext& context, const Depletion& depletion, double quantity)
{
    double factor = 1;
    QString purchase = QStringLiteral("P");
    recipes::GetUnitConversionFactor(depletion.item, recipes::ItemPositioned, context.rsItems,
                                     QStringLiteral("U"), purchase, quantity, factor);
    return quantity;
}

void postDepletion(PostingContext& context, const Depletion& depletion, PostedDepletions& posted)
{
    ActivityRecord record;
    record.itemRecordNumber = depletion.item;
    record.postingDateTime = context.udtPostActivity.postingDateTime;
    record.transactionNumber = depletion.transactionNumber;
    record.type = QStringLiteral("DE");
    record.specialData = context.udtPostActivity.specialData;
    // A proxy whose group row names an item no longer on file has nothing to deplete.
    SeekItem(context, record);
    if (context.rsItems.noMatch())
        return;

    const double quantity = inPurchaseUnits(context, depletion, depletion.quantity);
    double unitCost = 0;
    {
        QString unit = QStringLiteral("P");
        Value date = record.postingDateTime;
        qint32 transaction = record.transactionNumber;
        recipes::GetItemUnitCost(record, recipes::ItemPositioned, context.rsItems, context.rsActivity,
                                 recipes::costcode::LastCost, unit, date, transaction, unitCost);
    }
    // A proxy leaves its stock as its members left theirs: what their records are worth, its own
    // depletion beside them at its last cost. At its own cost it would keep a value its members lost.
    Currency value = Currency::fromDouble(quantity * unitCost);
    if (!depletion.members.empty()) {
        value = Currency::fromDouble(
            inPurchaseUnits(context, depletion, depletion.quantity - depletion.membersQuantity) * unitCost);
        for (const qint32 member : depletion.members)
            value = value + posted[member];
        if (quantity != 0)
            unitCost = recipes::RoundToDecimals(value.toDouble() / quantity, 6);
    }
    posted[depletion.item] = value;

    if (context.blnCorrectionMode && findDepletionOnFile(context, record, depletion.rollUp)) {
        UpdateItemStats(context, record, false, 0, record.type, record.postingDateTime, quantity, value);
        db::Recordset& table = context.rsActivity;
        const ActivityFields& f = context.activityFields;
        const ActivityRecord& onFile = context.udtActivityOnFile;
        table.edit();
        table.setValue(f.quantity, Value(RoundQuantity(onFile.quantity + quantity)));
        table.setValue(f.value, Value(onFile.value + value));
        table.setValue(f.perpetualQtyOnHnd, Value(RoundQuantity(onFile.perpetualQtyOnHnd - quantity)));
        table.setValue(f.perpetualValOnHnd, Value(onFile.perpetualValOnHnd - value));
        table.update();
        // The key ratios take the change as they take a new record's figures, so that the list's totals
        // after a repost are those of the list as it now stands.
        if (!context.udtKeyRatioTotals.empty())
            AccumulateKeyRatios(context, record.type, quantity, value);
    } else {
        record.quantity = quantity;
        record.value = value;
        record.costOrPrice1 = unitCost;
        startingBalances(context, record);
        record.perpetualQtyOnHnd -= quantity;
        record.perpetualValOnHnd = record.perpetualValOnHnd - value;
        AddActivityRecord(context, record);
    }
    // The DE record is the last of its key, so the walk from after the key starts right after it.
    CarriedChange carried;
    carried.record = record;
    carried.figures = {quantity, value};
    carried.balances.perpetualQty = -quantity;
    carried.balances.perpetualVal = -value;
    CarryBalancesForward(context, carried);
}

// Adds a line's quantity to a queued depletion, and to what that line uses up of it.
void addLineQuantity(Depletion& record, qint32 lineNumber, double quantity)
{
    record.quantity += quantity;
    if (record.latest.lineNumber == lineNumber)
        record.latest.quantity += quantity;
    else
        record.latest = {lineNumber, quantity};
    if (record.most.lineNumber == 0 || std::abs(record.latest.quantity) > std::abs(record.most.quantity))
        record.most = record.latest;
}

} // namespace

void DepletionQueue::add(qint32 item, qint32 transactionNumber, double quantity)
{
    const auto [place, added] = m_byItem.try_emplace(item, m_records.size());
    if (added)
        m_records.push_back({item, transactionNumber, 0});
    addLineQuantity(m_records[place->second], transactionNumber, quantity);
}

void DepletionQueue::addRollUp(qint32 proxy, qint32 transactionNumber, qint32 member, double quantity)
{
    auto same = std::find_if(m_records.begin(), m_records.end(), [&](const Depletion& record) {
        return record.item == proxy && record.transactionNumber == transactionNumber;
    });
    if (same == m_records.end()) {
        m_records.push_back({proxy, transactionNumber, 0, true});
        same = m_records.end() - 1;
    }
    addLineQuantity(*same, transactionNumber, quantity);
    same->members.push_back(member);
    same->membersQuantity += quantity;
}

void DepletionQueue::clear()
{
    m_records.clear();
    m_byItem.clear();
    m_explodedItems.clear();
}

bool HasRecipeLines(PostingContext& context, qint32 item)
{
    UseIndex(context.rsRecipes, QStringLiteral("Ingredient"));
    context.rsRecipes.seek(u">=", {Value(item), Value(qint32(0))});
    return !context.rsRecipes.noMatch() && LongOf(context.rsRecipes.value(u"List Number")) == item;
}

bool HasRecipeLines(PostingContext& context, const recipes::ActivityRecord& udtActivity)
{
    return HasRecipeLines(context, udtActivity.itemRecordNumber);
}

void ExplodeRecipe(PostingContext& context, const recipes::ActivityRecord& udtActivity, double dblQuantity,
                   int /*intMeasurePosition*/)
{
    const ExplodedItem& recipe = explodedItem(context, udtActivity.itemRecordNumber);
    if (!recipe.onFile)
        return;
    ExplosionPath path;
    explode(context, udtActivity.itemRecordNumber, recipe, dblQuantity, path);
}

void PostDepletions(PostingContext& context)
{
    rollUpToProxies(context);
    // A proxy's roll-up after its members, whose records it is worth.
    std::vector<Depletion> records;
    for (const bool rolledUp : {false, true})
        for (const Depletion& depletion : context.depletions.records())
            if (depletion.members.empty() != rolledUp)
                records.push_back(depletion);
    PostedDepletions posted;
    for (const Depletion& depletion : records) {
        try {
            postDepletion(context, depletion, posted);
        } catch (const RuntimeError& error) {
            // An amount beyond the currency range names the ingredient and the line that uses up most of
            // it.
            if (error.number() != errors::Overflow)
                throw;
            throw PostingOverflow(depletion.most.lineNumber,
                                  listLinesOf(context.dbCompany, context.strPostListType,
                                              context.lngPostSerialNumber, depletion.most.lineNumber),
                                  QStringLiteral("it uses up %1 use units of the ingredient %2, %3 with the "
                                                 "other lines of the list, which come to an amount beyond "
                                                 "what Vesk can hold")
                                      .arg(vb::numberText(depletion.most.quantity),
                                           overflowItemWords(context.dbCompany, depletion.item),
                                           vb::numberText(depletion.quantity)));
        }
    }
}

} // namespace vesk::posting
