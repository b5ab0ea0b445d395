#include "posting/core/LinePosting.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "items/core/CountedUnits.h"
#include "items/core/UseMeasures.h"
#include "lists/core/WeighedCount.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/CountAdjustments.h"
#include "posting/core/ItemCostUpdate.h"
#include "posting/core/PostingKinds.h"
#include "posting/core/RecipeDepletion.h"
#include "posting/core/StockWorth.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/LcdConversion.h"
#include "recipes/core/RecipeCosting.h"
#include "recipes/core/RecipeCostingProblems.h"
#include "recipes/core/UnitConversion.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::posting {

namespace {

using recipes::RoundToDecimals;

constexpr qint16 FinancialItem = 5;

double numberOf(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

// The total weight of the opened bottles of a bottle count line, written in `Extended Amt`, in the
// company's lowest common weight unit; 0 when it cannot be read.
double openedBottlesWeight(PostingContext& context)
{
    QString text = TextOf(context.rsListBodies.value(u"Extended Amt"));
    qint16 measure = 1;
    std::array<double, 3> lcd{};
    std::array<QString, 3> abbreviations;
    QString measureType;
    QString lcdUnit;
    double lcdConversion = 0;
    qint16 result = 0;
    recipes::ConvertToLcdUnits(context.dbCompany, text, measure, QString(), lcd, abbreviations, measureType,
                               lcdUnit, lcdConversion, result, recipes::companyLcdUnits());
    return result == recipes::lcdresult::Converted ? lcd[0] : 0;
}

// Converts a quantity of the run's current item in `unit` to purchase units in place; answers the
// purchase units of one `unit`.
double toPurchaseUnits(PostingContext& context, const QString& unit, double& quantity)
{
    QString purchase = QStringLiteral("P");
    double factor = 1;
    recipes::GetUnitConversionFactor(context.udtPostActivity.itemRecordNumber, recipes::ItemPositioned,
                                     context.rsItems, unit, purchase, quantity, factor);
    return factor;
}

// The company's measures as the weighed count asks them, from the run's `Use Units` table.
class RunMeasures final : public lists::UnitMeasures {
public:
    explicit RunMeasures(PostingContext& context) : m_context(context) {}

    double lcdConversion(const Value& unitName) override { return GetUnitLcdConversion(m_context, unitName); }

    bool isWeight(const Value& unitName) override
    {
        db::Recordset& units = m_context.rsUseUnits;
        UseIndex(units, QStringLiteral("Unit Name"));
        units.seek(u"=", {unitName});
        return !units.noMatch() && TextOf(units.value(u"Measure Type")) == u"W";
    }

private:
    PostingContext& m_context;
};

// The weighed item the run's current item is on a count, by the rule the list window values its lines
// by; none for an item that is not weighed with a container.
std::optional<lists::WeighedItem> weighedItem(PostingContext& context)
{
    RunMeasures measures(context);
    return lists::ReadWeighedItem(context.rsItems, measures);
}

// An item whose container's weight cannot be brought to its stock unit (it has no weight per stock unit)
// is kept for the list's completion to name, once.
void noteItemWithoutStockWeight(PostingContext& context)
{
    std::vector<qint32>& unweighed = context.itemsWithoutStockWeight;
    const qint32 item = context.udtPostActivity.itemRecordNumber;
    if (std::find(unweighed.begin(), unweighed.end(), item) == unweighed.end())
        unweighed.push_back(item);
}

// A stock item's selling price, which is per stock unit, per purchase unit, as the record's quantity
// and its price column are.
double sellingPricePerPurchaseUnit(PostingContext& context, double price)
{
    double quantity = 1;
    return RoundToDecimals(price / toPurchaseUnits(context, QStringLiteral("I"), quantity), 6);
}

} // namespace

double GetUnitLcdConversion(PostingContext& context, const Value& varUnitName)
{
    if (varUnitName.isNull())
        return 0;
    db::Recordset& units = context.rsUseUnits;
    UseIndex(units, QStringLiteral("Unit Name"));
    units.seek(u"=", {varUnitName});
    return units.noMatch() ? 0
                           : numberOf(items::lcdConversionInItemUnits(units.value(u"LCD Conversion"),
                                                                      units.value(u"LCD Unit Abbr")));
}

namespace {

// The steps of posting one line, in their order (`run`). The activity type and kind are the list's
// until the line's item changes them.
class LinePost {
public:
    LinePost(PostingContext& context, QString activityType, qint16 kind, qint32& alRecipeNumber)
        : m_context(context), m_items(context.rsItems), m_line(context.rsListBodies),
          m_record(context.udtPostActivity), m_settings(context.udtListTypeSettings),
          m_listType(context.strPostListType), m_activityType(std::move(activityType)), m_kind(kind),
          m_alRecipeNumber(alRecipeNumber), m_itemType(qint16(numberOf(m_items.value(u"New File Type")))),
          m_itemCost{context, m_record.postingDateTime, m_record.transactionNumber}
    {
        const auto taken = context.takenLines.find(m_record.transactionNumber);
        if (taken != context.takenLines.end()) {
            if (taken->second.groupCount)
                m_countedMembers = &taken->second.memberLines;
            else
                m_taken = &taken->second;
        }
    }

    void run()
    {
        costRecipeFirst();
        takeTheItemsKind();
        lookCostsUpAsPostedFresh();
        const KindFactors factors = GetPostingKindFactors(m_kind);
        readLineFigures();
        setCostAndPrice();
        valueBySource();
        valueWhatMovesAtNoCost();
        valueAsItsMembers();
        const Currency moved = balanceValue();
        m_context.lineValues[PostedLineKey(m_record.transactionNumber, m_record.itemRecordNumber)] = {
            m_context.curPostValue, moved};
        const Balances prior = setBalances(factors, moved);
        if (m_kind == kind::Count) {
            const double costOrPrice1 = m_record.costOrPrice1;
            PostCountAdjustments(m_context, prior.perpetualQty, prior.perpetualVal);
            m_record.costOrPrice1 = costOrPrice1;
        }
        const Figures old = writeRecord(prior);
        if (m_settings.updateItemCost == u"1" && m_lastPrice)
            UpdateItemCostFromLine(m_context, *m_lastPrice, m_unitType);
        if (factors.periodicLine != 0 || factors.perpetualLine != 0)
            carryForward(old);
        if ((m_kind == kind::Production || m_kind == kind::PreparedItem) &&
            HasRecipeLines(m_context, m_record))
            ExplodeRecipe(
                m_context, m_record, m_context.dblPostQuantity - old.quantity,
                recipes::positionOfField(recipes::MeasureLetters, m_items.value(u"Use Measure WVU Type")));
    }

private:
    // Recipe items are costed first, so that they are valued at today's ingredient costs. A recipe
    // costed for an earlier line of the list is not costed again while nothing it is costed from has
    // changed: it would come out the same.
    void costRecipeFirst()
    {
        if (m_itemType >= 2 && m_itemType <= 4)
            recipes::collectRecipeCostingProblems(
                m_context.recipeCostingProblems,
                recipes::CostRecipe(m_context.dbCompany, m_record.itemRecordNumber, m_context.recipesCosted)
                    .problems);
    }

    // A for-sale menu item sold, transferred or wasted leaves no stock of its own: its ingredients do.
    void takeTheItemsKind()
    {
        if (m_listType != u"SS" && m_listType != u"TS" && m_listType != u"WS")
            return;
        if (m_itemType == 2) {
            m_activityType = m_activityType.left(1) + u'P';
            m_kind = kind::PreparedItem;
        } else if (m_itemType < 2) {
            m_kind = m_listType == u"TS" ? kind::Transfer : kind::Sale;
        }
    }

    // A repost values the line as the same line posted fresh: the item's average costs, which its
    // record on file took part in, are looked up as they stand without it. Looked up with it, a
    // transfer of a case at 10.00 and one at no cost out of 3 cases worth 44.00, reposted unchanged,
    // took the second case out at 19.3333 instead of 14.6667 (the average it had left itself). Only a
    // stock item's averages come from its history: a recipe item's come from its recipe, a financial
    // item's cost is a share.
    void lookCostsUpAsPostedFresh()
    {
        const auto isAverage = [](qint16 code) {
            return code == recipes::costcode::PerpetualAverage || code == recipes::costcode::PeriodicAverage;
        };
        if (!m_context.blnCorrectionMode || !items::IsStockItem(m_itemType) ||
            !(isAverage(m_context.intCompanyCostMethod) || isAverage(m_context.intCostSource)))
            return;
        ActivityRecord onFile = m_record;
        onFile.type = m_activityType;
        m_itemCost.averages = AveragesWithoutRecordOnFile(m_context, onFile);
    }

    // The line's unit, its quantity in purchase units (a bottle count's opened bottles and a weighed
    // count's containers taken into account), its unit cost in its own unit and in purchase units,
    // net of discount and surcharge where the list's costs are gross, and the last price paid; for a
    // line that takes lines together, what the costed ones are worth (net likewise) and the quantity
    // at no cost in purchase units.
    void readLineFigures()
    {
        m_unitType = TextOf(m_line.value(u"Unit Type"));
        m_quantity = m_line.value(u"Quantity").toDouble();
        double unitCost = m_line.value(u"Unit Cost").toDouble();
        // A temporary line's unit cost is what one unit of the lines it takes together came to; the
        // last of them that paid a price says the price last paid. A line that sends stock back, moves
        // none or comes at no cost pays no price.
        const auto last = m_context.lastPrices.find(m_record.transactionNumber);
        if (last != m_context.lastPrices.end())
            m_lastPrice = last->second;
        else if (PaysAPrice(m_quantity, unitCost))
            m_lastPrice = unitCost;
        m_takenWorth = m_taken ? m_taken->worth : 0;
        m_grossCosts =
            m_settings.netCost == u"2" && (m_unitType == u"P" || m_unitType == u"I" || m_unitType.isEmpty());
        if (m_grossCosts) {
            unitCost = netOf(unitCost);
            if (m_lastPrice)
                m_lastPrice = netOf(*m_lastPrice);
            m_takenWorth = recipes::ApplyDiscountSurcharge(m_takenWorth, m_items);
        }

        // On a bottle count `Unit Cost` holds the number of opened bottles, `Extended Amt` their weight.
        if (m_listType == u"BC") {
            const double deadBottle = numberOf(m_items.value(u"Dead Bottle Wgt"));
            const double liquid = openedBottlesWeight(m_context) - unitCost * deadBottle;
            const double full = numberOf(m_items.value(u"Full Bottle Wgt")) - deadBottle;
            if (liquid > 0 && full > 0)
                m_quantity += liquid / full;
        }

        // A line in sales units of a stock item comes to purchase units as stock units do: 21 bottles
        // of a case of 24 post 0.875 cases. The unit conversion leaves a sales quantity as it is, which
        // posted each bottle sold as a case.
        const QString conversionUnit = items::CountedUnitType(m_itemType, m_unitType);
        const double typed = m_quantity;
        m_purchaseUnitCost = unitCost;
        if (conversionUnit != u"P") {
            m_purchasePerUnit = toPurchaseUnits(m_context, conversionUnit, m_quantity);
            m_purchaseUnitCost = RoundToDecimals(unitCost / m_purchasePerUnit, 6);
        }
        if (m_listType == u"OH") {
            if (m_countedMembers)
                takeOffMembersContainers();
            else
                weighCount(conversionUnit, typed, unitCost);
        }
        if (m_taken)
            m_takenQuantityAtNoCost = m_taken->quantityAtNoCost * m_purchasePerUnit;
    }

    // What the line bought, when it takes lines together at their own costs: those that paid a price,
    // in purchase units and net as the line's value is (2 cases at 24.00 beside one credited at 36.00
    // bought 2 cases for 48.00, not 1 for the 12.00 the three come to). None for any other line.
    std::optional<Bought> bought() const
    {
        if (!m_taken || m_settings.valueSource != u"2")
            return std::nullopt;
        Bought bought = m_taken->bought();
        bought.quantity *= m_purchasePerUnit;
        if (m_grossCosts)
            bought.worth = recipes::ApplyDiscountSurcharge(bought.worth, m_items);
        return bought;
    }

    // A unit cost net of the item's discount and surcharge.
    double netOf(double cost) const
    {
        return RoundToDecimals(recipes::ApplyDiscountSurcharge(cost, m_items), 6);
    }

    // A count of a weighed item: each line typed in a weight unit is a gross weight read off a scale,
    // one container weighed; a line typed in bottles, cases or any other unit counts what it says, the
    // glass already left out. Which lines hold a container is decided line by line, by the unit each was
    // typed in, whatever unit the lines are taken together in: a full bottle counted as 1 Bottle beside
    // an opened one weighed at 40 ounces are 2 bottles, in either order. The lines are netted by the
    // weighed count's own rule (`WeighedItem::net`), the one the list window values them by: the
    // containers come off at the lines' costs before the count is rounded to its 6 places. Without a
    // weight per stock unit nothing is taken off and the item is named to the user. `unit` is the unit
    // the line counts in, `typed` its quantity and `unitCost` its unit cost in that unit, net where the
    // costs are gross.
    void weighCount(const QString& unit, double typed, double unitCost)
    {
        const std::optional<lists::WeighedItem> item = weighedItem(m_context);
        if (!item)
            return;
        const std::vector<TakenLine> single{{typed, unitCost, m_unitType}};
        const std::vector<TakenLine>& lines = m_taken ? m_taken->each : single;
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const TakenLine& line) { return item->weighs(line.unitType); }))
            return;
        if (!item->container) {
            noteItemWithoutStockWeight(m_context);
            return;
        }
        const lists::NetCount net = item->net(unit, lines);
        const double perUnit = item->purchaseUnitsIn(unit);
        const double tare = item->tare();
        m_purchasePerUnit = perUnit;
        m_purchaseUnitCost = RoundToDecimals(unitCost / perUnit, 6);
        m_quantity = RoundToDecimals(net.quantity, 6);
        if (net.containers == 0)
            return;
        double worth = tare * m_purchaseUnitCost;
        if (m_taken) {
            double unitCosts = net.containerCosts;
            if (m_grossCosts)
                unitCosts = recipes::ApplyDiscountSurcharge(unitCosts, m_items);
            worth = tare * unitCosts / perUnit;
            m_takenWorth -= worth;
        }
        keepContainersTakenOff({net.containers * tare, worth});
    }

    void keepContainersTakenOff(const ContainersTakenOff& off)
    {
        m_context.containersTakenOff[PostedLineKey(m_record.transactionNumber, m_record.itemRecordNumber)] =
            off;
    }

    // A group's count is what its members hold: the containers its member lines weighed come off it (each
    // line one container, as the line took off its own member), at what they were worth, and not one of
    // its own. Its quantity and cost came from the member lines as weighed.
    void takeOffMembersContainers()
    {
        ContainersTakenOff off;
        for (const qint64 member : *m_countedMembers) {
            const auto taken = m_context.containersTakenOff.find(member);
            const ContainersTakenOff line = taken != m_context.containersTakenOff.end() ? taken->second
                                            : m_context.blnCorrectionMode ? containersOnFile(member)
                                                                          : ContainersTakenOff();
            off.quantity += line.quantity;
            off.worth += line.worth;
        }
        if (off.quantity == 0)
            return;
        const double worth = m_quantity * m_purchaseUnitCost - off.worth;
        m_quantity = RoundToDecimals(m_quantity - off.quantity, 6);
        if (m_quantity != 0)
            m_purchaseUnitCost = worth / m_quantity;
    }

    // The containers a member line of a group's count took off when a correction leaves it alone: what
    // the line weighed, in purchase units as the group's count takes it, less what the member's record
    // on file counts, at the record's cost.
    ContainersTakenOff containersOnFile(qint64 member)
    {
        const qint32 lineNumber = qint32(member >> 32);
        ActivityRecord key;
        key.itemRecordNumber = qint32(quint32(member));
        key.postingDateTime = m_record.postingDateTime;
        key.transactionNumber = lineNumber;
        key.type = m_activityType;
        db::Recordset line = m_context.dbCompany.openRecordset(
            QStringLiteral("SELECT [Quantity], [Unit Type] FROM [List Bodies] WHERE [Type] = ? AND [Serial "
                           "Number] = ? AND [Line Number] = ? AND [Item Record Number] = ?"),
            db::RecordsetType::Snapshot,
            {Value(m_listType), Value(m_context.lngPostSerialNumber), Value(lineNumber),
             Value(key.itemRecordNumber)});
        if (line.eof() || !FindActivityRecord(m_context, key))
            return {};
        PreparedLine weighed;
        weighed.quantity = numberOf(line.value(u"Quantity"));
        double stockPerPurchase = numberOf(m_items.value(u"Stk To Pur Conv"));
        if (stockPerPurchase == 0)
            stockPerPurchase = 1;
        double quantity =
            QuantityInUnitOf(m_unitType, TextOf(line.value(u"Unit Type")), weighed, stockPerPurchase);
        toPurchaseUnits(m_context, items::CountedUnitType(m_itemType, m_unitType), quantity);
        const ActivityRecord& onFile = m_context.udtActivityOnFile;
        const double off = RoundToDecimals(quantity - onFile.quantity, 6);
        if (off <= 0)
            return {};
        return {off, off * onFile.costOrPrice1};
    }

    // The record's quantity and its cost and price columns; on an activity settings list, the setting
    // (a global one written into the item at once).
    void setCostAndPrice()
    {
        if (m_kind != kind::ActivitySettings) {
            m_context.dblPostQuantity = m_quantity;
            const qint16 costCode = m_context.intCostSource == -9  ? qint16(-9)
                                    : m_context.intCostSource == 0 ? recipes::costcode::LastCostUnadjusted
                                                                   : recipes::costcode::LastCost;
            m_record.costOrPrice1 = m_itemCost(costCode);
            m_record.costOrPrice2 = m_itemCost(recipes::costcode::SellingPrice);
            // A sale's price is that of its quantity, so that its value is the two multiplied.
            if (items::IsStockItem(m_itemType) && m_activityType == u"SS")
                m_record.costOrPrice2 = sellingPricePerPurchaseUnit(m_context, m_record.costOrPrice2);
            return;
        }
        const bool active = TextOf(m_line.value(u"Logical Field")) == u"Y";
        m_context.dblPostQuantity = active ? 1 : 0;
        m_record.costOrPrice2 = 0;
        if (m_listType == u"AG") {
            m_record.costOrPrice1 = 0;
            m_items.edit();
            m_items.setValue(u"Activity Status", Value(active ? QStringLiteral("1") : QStringLiteral("2")));
            m_items.update();
        } else {
            m_record.costOrPrice1 = m_alRecipeNumber;
        }
    }

    // The record's value by the list type's value source: the item's cost, the line's cost, or the
    // line's amount, times the quantity.
    void valueBySource()
    {
        const QString& valueSource = m_settings.valueSource;
        const bool listCarriesPrices = m_context.intCostSource == recipes::costcode::SellingPrice;
        if (valueSource == u"1") {
            double cost = m_itemCost(m_context.intCostSource);
            if (items::IsStockItem(m_itemType) && listCarriesPrices)
                cost = sellingPricePerPurchaseUnit(m_context, cost);
            m_context.curPostValue =
                Currency::fromDouble(RoundToDecimals(cost * m_context.dblPostQuantity, 4));
        } else if (valueSource == u"2") {
            // The unit figures of a list of prices are what the items sold for: the record's cost
            // column keeps the item's cost, or a sale would cost what it brought in.
            if (!listCarriesPrices)
                m_record.costOrPrice1 = m_purchaseUnitCost;
            // Lines taken together are worth what their quantities times their costs add up to,
            // also when they come to no quantity (an exchange on one delivery moves the stock by the
            // difference of the two costs).
            m_context.curPostValue = Currency::fromDouble(
                RoundToDecimals(m_taken ? m_takenWorth : m_context.dblPostQuantity * m_purchaseUnitCost, 4));
        } else if (valueSource == u"3") {
            m_context.curPostValue = m_line.value(u"Extended Amt").toCurrency();
        } else {
            m_context.curPostValue = Currency();
        }
    }

    // What the company's cost method says one unit of the item's stock is worth.
    double costByCompanyMethod() const { return m_itemCost.stockWorth(); }

    // Stock that moves at no cost moves at what it is worth; the record's value and cost column say so.
    // - A batch made at no cost is worth what went into it. Its ingredients leave their stock at their
    //   last costs, and it leaves its own at its last cost, which costing its recipe has just made what
    //   they come to: made at $0, every portion used would take its cost from a stock worth nothing,
    //   and the batch's value would go below zero.
    // - Stock wasted or transferred at no cost takes its value with it by the company's cost method, as
    //   a sale's stock leaves at cost: left at $0, the stock that stays would keep the value of what went
    //   (4 cases of flour at 16.00, one wasted: 3 cases worth 64.00), and the waste report would show
    //   nothing lost. A menu item's ingredients leave at their own costs (its WP or TP record moves no
    //   stock), and a financial item's cost is a share of a value, not what a unit is worth.
    // A line at a cost of its own keeps it. Lines of one item taken together are each valued so before
    // they are added up: beside a case wasted at 16.00, a case wasted at no cost leaves at its worth
    // too, and the record's cost column says what one unit of them came to.
    void valueWhatMovesAtNoCost()
    {
        const double quantityAtNoCost = quantityMovedAtNoCost();
        if (quantityAtNoCost == 0)
            return;
        double worth = 0;
        if (m_kind == kind::Production)
            worth = m_itemCost(recipes::costcode::LastCost);
        else if ((m_activityType == u"WS" || m_activityType == u"TS") && m_itemType != FinancialItem)
            worth = costByCompanyMethod();
        else
            return;
        const double quantity = m_context.dblPostQuantity;
        if (quantityAtNoCost == quantity) {
            m_record.costOrPrice1 = worth;
            m_context.curPostValue = Currency::fromDouble(RoundToDecimals(worth * quantity, 4));
            return;
        }
        m_context.curPostValue =
            Currency::fromDouble(RoundToDecimals(m_takenWorth + worth * quantityAtNoCost, 4));
        if (quantity != 0)
            m_record.costOrPrice1 = RoundToDecimals(m_context.curPostValue.toDouble() / quantity, 6);
    }

    // How much of the record's quantity moves at no cost: all of it when its value came to nothing, or
    // for lines taken together at the costs of their lines, those lines' part.
    double quantityMovedAtNoCost() const
    {
        if (m_taken && m_settings.valueSource == u"2")
            return m_taken->allAtNoCost() ? m_context.dblPostQuantity : m_takenQuantityAtNoCost;
        return m_context.curPostValue == Currency() ? m_context.dblPostQuantity : 0;
    }

    // A group master's line is worth what its members' lines were posted at, each valued by its own
    // rules (a member at no cost at the member's own worth), and moves the master's balances by what
    // they moved their own (a sale by what left their shelves at cost), on every list: the master's
    // stock stays what its members' adds up to. Its cost column is what its members' lines cost for
    // each unit it records: a sale's, what left their shelves (a case of Light Beer at 28.80 sold
    // through a group whose master costs 31.20 cost 28.80); another line's, its value, unless the value
    // is at the list's prices, where the column keeps the master's cost. A member's line that a
    // correction leaves alone is what its record on file holds.
    void valueAsItsMembers()
    {
        if (!m_taken || m_taken->memberLines.empty())
            return;
        const std::optional<PostedLine> members = membersPosted();
        if (!members)
            return;
        m_membersMoved = members->moved;
        m_context.curPostValue = members->value;
        const bool sale = m_activityType == u"SS";
        if (m_context.dblPostQuantity == 0 ||
            (!sale && m_context.intCostSource == recipes::costcode::SellingPrice))
            return;
        const Currency cost = sale ? members->moved : members->value;
        m_record.costOrPrice1 = RoundToDecimals(cost.toDouble() / m_context.dblPostQuantity, 6);
    }

    // What the master line's members were posted at, added up: a line of this run as it was posted (one
    // passed over at 0 as nothing), on a correction a line it leaves alone as its record on file holds
    // it (nothing without one). None when a line of a first posting was not posted at all.
    std::optional<PostedLine> membersPosted()
    {
        PostedLine total;
        for (const qint64 member : m_taken->memberLines) {
            const auto posted = m_context.lineValues.find(member);
            if (posted != m_context.lineValues.end())
                total += posted->second;
            else if (m_context.blnCorrectionMode)
                total += postedOnFile(qint32(member >> 32), qint32(quint32(member)));
            else
                return std::nullopt;
        }
        return total;
    }

    // What the record a line of the list (`line`, of the item) posted holds: its value, and what it
    // moved the item's balances by, which a sale's value is not (its balances went down by what left
    // the shelf at cost).
    PostedLine postedOnFile(qint32 line, qint32 item)
    {
        ActivityRecord key;
        key.itemRecordNumber = item;
        key.postingDateTime = m_record.postingDateTime;
        key.transactionNumber = line;
        db::Recordset& activity = m_context.rsActivity;
        UseIndex(activity, QStringLiteral("Item"));
        activity.seek(u"=", ItemKeyOf(key));
        if (activity.noMatch())
            return {};
        ActivityRecord onFile;
        ReadActivityRecord(m_context, onFile);
        if (onFile.type != u"SS")
            return {onFile.value, onFile.value};
        GetPriorBalances(m_context, key);
        return {onFile.value, key.perpetualValOnHnd - onFile.perpetualValOnHnd};
    }

    // What the line moves the balances by: its value, but a sale moves them by what left the shelf at
    // cost, not by what it sold for (a group master's, by what left its members' shelves). A financial
    // item's cost is a share of the value, not a cost per unit.
    Currency balanceValue()
    {
        if (m_membersMoved)
            return *m_membersMoved;
        if (m_activityType != u"SS")
            return m_context.curPostValue;
        const double cost = costByCompanyMethod();
        const Currency atCost =
            Currency::fromDouble(m_itemType == FinancialItem ? m_context.curPostValue.toDouble() * cost
                                                             : m_context.dblPostQuantity * cost);
        // A financial item's cost and price columns hold its share of the value whatever they ask for;
        // a sale's record holds what one unit sold for and its share of that, as a stock item's record
        // holds its unit cost and price.
        if (m_itemType == FinancialItem && m_context.dblPostQuantity != 0) {
            const double price = m_context.curPostValue.toDouble() / m_context.dblPostQuantity;
            m_record.costOrPrice2 = RoundToDecimals(price, 6);
            m_record.costOrPrice1 = RoundToDecimals(price * cost, 6);
        }
        return atCost;
    }

    // The record's four balances from the item's balances before it, by the kind's factors; answers
    // those before it.
    Balances setBalances(const KindFactors& factors, Currency balanceValue)
    {
        GetPriorBalances(m_context, m_record);
        const Balances prior = BalancesOf(m_record);
        const double quantity = m_context.dblPostQuantity;
        m_record.periodicQtyOnHand =
            RoundToDecimals(factors.periodicPrior * prior.periodicQty + factors.periodicLine * quantity, 6);
        m_record.periodicValOnHand =
            Times(factors.periodicPrior, prior.periodicVal) + Times(factors.periodicLine, balanceValue);
        m_record.perpetualQtyOnHnd = RoundToDecimals(
            factors.perpetualPrior * prior.perpetualQty + factors.perpetualLine * quantity, 6);
        m_record.perpetualValOnHnd =
            Times(factors.perpetualPrior, prior.perpetualVal) + Times(factors.perpetualLine, balanceValue);
        return prior;
    }

    // Writes the record, or in correction mode rewrites the one on file; answers the quantity and value
    // it had (none for a new record), and keeps the balances it had in `m_oldBalances`.
    Figures writeRecord(const Balances& prior)
    {
        m_record.quantity = m_context.dblPostQuantity;
        m_record.value = m_context.curPostValue;
        m_record.type = m_activityType;
        m_oldBalances = prior;
        m_context.lineBought = bought();
        if (m_context.blnCorrectionMode && FindActivityRecord(m_context, m_record)) {
            const ActivityRecord& onFile = m_context.udtActivityOnFile;
            const Figures old{onFile.quantity, onFile.value};
            m_oldBalances = BalancesOf(onFile);
            UpdateActivityRecord(m_context, m_record, RecordUpdate::Replace);
            return old;
        }
        AddActivityRecord(m_context, m_record);
        return {};
    }

    // The next count's usage moves by the record's quantity, receipts raising it and transfers lowering
    // it; a count takes over the usage up to it, so the next count's usage loses what this one's gained.
    void carryForward(const Figures& old)
    {
        CarriedChange carried;
        carried.record = m_record;
        carried.figures = {m_context.dblPostQuantity - old.quantity, m_context.curPostValue - old.value};
        carried.balances = BalancesOf(m_record) - m_oldBalances;
        if (m_kind == kind::Count) {
            carried.figures = {-m_context.dblCountUsageChange, -m_context.curCountUsageChange};
            carried.keyRatioUsage =
                Figures{-m_context.dblCountKeyRatioUsageChange, -m_context.curCountKeyRatioUsageChange};
            carried.postedCountFollowsCount = m_context.blnCountFollowsCount;
        }
        CarryBalancesForward(m_context, carried);
    }

    PostingContext& m_context;
    db::Recordset& m_items;
    db::Recordset& m_line;
    ActivityRecord& m_record;
    const ListTypeSettings& m_settings;
    const QString& m_listType;
    QString m_activityType;
    qint16 m_kind;
    qint32& m_alRecipeNumber;
    const qint16 m_itemType;
    CostLookup m_itemCost;

    QString m_unitType;
    double m_quantity = 0;               // in purchase units, once read
    double m_purchaseUnitCost = 0;       // the line's unit cost per purchase unit
    double m_purchasePerUnit = 1;        // purchase units in one unit of the line
    std::optional<double> m_lastPrice;   // the price last paid, in the line's unit: the item's last cost
    bool m_grossCosts = false;           // the line's costs are before the item's discount and surcharge
    const TakenLines* m_taken = nullptr; // the lines this one takes together, for a consolidated line
    const std::vector<qint64>* m_countedMembers = nullptr; // a group's count: its members' lines
    double m_takenWorth = 0;                // what its costed lines are worth, net where the costs are gross
    double m_takenQuantityAtNoCost = 0;     // the part of its quantity at no cost, in purchase units
    Balances m_oldBalances;                 // the record's balances before it was written (or rewritten)
    std::optional<Currency> m_membersMoved; // a group master's: what its members' lines moved theirs by
};

} // namespace

void PostListLine(PostingContext& context, QString strActivityType, qint16 intKind, qint32& lngAlRecipeNumber)
{
    LinePost(context, std::move(strActivityType), intKind, lngAlRecipeNumber).run();
}

} // namespace vesk::posting
