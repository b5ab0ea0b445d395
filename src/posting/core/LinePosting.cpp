#include "posting/core/LinePosting.h"

#include <array>
#include <optional>

#include "items/core/UseMeasures.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/CountAdjustments.h"
#include "posting/core/CountedUnits.h"
#include "posting/core/ItemCostUpdate.h"
#include "posting/core/PostingKinds.h"
#include "posting/core/RecipeDepletion.h"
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

// The item's cost or price per purchase unit by a cost code, as of the line's look-up key.
struct CostLookup {
    PostingContext& context;
    Value postingDate;
    qint32 transactionNumber;

    double operator()(qint16 costCode) const
    {
        QString unit = QStringLiteral("P");
        Value date = postingDate;
        qint32 transaction = transactionNumber;
        double cost = 0;
        recipes::GetItemUnitCost(context.udtPostActivity, recipes::ItemPositioned, context.rsItems,
                                 context.rsActivity, costCode, unit, date, transaction, cost);
        return cost;
    }
};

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

// The weight of the empty containers counted with a weighed stock item, in purchase units; nothing
// when the item is not weighed or has no tare.
std::optional<double> containerTare(PostingContext& context)
{
    db::Recordset& items = context.rsItems;
    double tare = RoundToDecimals(GetUnitLcdConversion(context, items.value(u"Container Wts Unit")) *
                                      numberOf(items.value(u"Empty Container Wt Qty")),
                                  6);
    const bool stocked = recipes::positionOfField(u"12", items.value(u"File Type")) > 0;
    if (!stocked || tare == 0 || TextOf(items.value(u"Use Measure WVU Type")) != u"W")
        return std::nullopt;
    double useLcd = numberOf(items.value(u"Use LCD Conv"));
    if (useLcd == 0)
        useLcd = 1;
    tare = RoundToDecimals(tare / useLcd, 6);
    toPurchaseUnits(context, QStringLiteral("U"), tare);
    return tare;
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

void PostListLine(PostingContext& context, QString strActivityType, qint16 intKind, qint32& lngAlRecipeNumber)
{
    db::Recordset& items = context.rsItems;
    db::Recordset& line = context.rsListBodies;
    ActivityRecord& record = context.udtPostActivity;
    const ListTypeSettings& settings = context.udtListTypeSettings;
    const QString& listType = context.strPostListType;

    // Recipe items are costed first, so that they are valued at today's ingredient costs.
    // A recipe costed for an earlier line of the list is not costed again while nothing it is costed
    // from has changed: it would come out the same.
    const qint16 itemType = qint16(numberOf(items.value(u"New File Type")));
    if (itemType >= 2 && itemType <= 4)
        recipes::collectRecipeCostingProblems(
            context.recipeCostingProblems,
            recipes::CostRecipe(context.dbCompany, record.itemRecordNumber, context.strRecipesCosted)
                .problems);

    // A for-sale menu item sold, transferred or wasted leaves no stock of its own: its ingredients do.
    if (listType == u"SS" || listType == u"TS" || listType == u"WS") {
        if (itemType == 2) {
            strActivityType = strActivityType.left(1) + u'P';
            intKind = kind::PreparedItem;
        } else if (itemType < 2) {
            intKind = listType == u"TS" ? kind::Transfer : kind::Sale;
        }
    }
    const KindFactors factors = GetPostingKindFactors(intKind);

    // A repost looks costs up after the record's own old version, which is then included.
    const CostLookup itemCost{context, record.postingDateTime,
                              record.transactionNumber + (context.blnCorrectionMode ? 1 : 0)};

    const QString unitType = TextOf(line.value(u"Unit Type"));
    double quantity = line.value(u"Quantity").toDouble();
    double unitCost = line.value(u"Unit Cost").toDouble();

    if (settings.netCost == u"2" && (unitType == u"P" || unitType == u"I" || unitType.isEmpty()))
        unitCost = RoundToDecimals(recipes::ApplyDiscountSurcharge(unitCost, items), 6);
    const double lineUnitCost = unitCost;

    // On a bottle count `Unit Cost` holds the number of opened bottles, `Extended Amt` their weight.
    if (listType == u"BC") {
        const double deadBottle = numberOf(items.value(u"Dead Bottle Wgt"));
        const double liquid = openedBottlesWeight(context) - unitCost * deadBottle;
        const double full = numberOf(items.value(u"Full Bottle Wgt")) - deadBottle;
        if (liquid > 0 && full > 0)
            quantity += liquid / full;
    }

    // A line in sales units of a stock item comes to purchase units as stock units do: 21 bottles of a
    // case of 24 post 0.875 cases. The unit conversion leaves a sales quantity as it is, which posted
    // each bottle sold as a case.
    const bool stockItem = IsStockItem(itemType);
    const QString conversionUnit = CountedUnitType(itemType, unitType);
    double purchaseUnitCost = unitCost;
    if (conversionUnit != u"P")
        purchaseUnitCost = RoundToDecimals(unitCost / toPurchaseUnits(context, conversionUnit, quantity), 6);

    if (listType == u"OH") {
        if (const std::optional<double> tare = containerTare(context))
            quantity = RoundToDecimals(quantity - *tare, 6);
    }

    if (intKind != kind::ActivitySettings) {
        context.dblPostQuantity = quantity;
        const qint16 costCode = context.intCostSource == -9  ? qint16(-9)
                                : context.intCostSource == 0 ? recipes::costcode::LastCostUnadjusted
                                                             : recipes::costcode::LastCost;
        record.costOrPrice1 = itemCost(costCode);
        record.costOrPrice2 = itemCost(recipes::costcode::SellingPrice);
        // A sale's price is that of its quantity, so that its value is the two multiplied.
        if (stockItem && strActivityType == u"SS")
            record.costOrPrice2 = sellingPricePerPurchaseUnit(context, record.costOrPrice2);
    } else {
        const bool active = TextOf(line.value(u"Logical Field")) == u"Y";
        context.dblPostQuantity = active ? 1 : 0;
        record.costOrPrice2 = 0;
        if (listType == u"AG") {
            record.costOrPrice1 = 0;
            items.edit();
            items.setValue(u"Activity Status", Value(active ? QStringLiteral("1") : QStringLiteral("2")));
            items.update();
        } else {
            record.costOrPrice1 = lngAlRecipeNumber;
        }
    }

    const QString& valueSource = settings.valueSource;
    const bool listCarriesPrices = context.intCostSource == recipes::costcode::SellingPrice;
    if (valueSource == u"1") {
        double cost = itemCost(context.intCostSource);
        if (stockItem && context.intCostSource == recipes::costcode::SellingPrice)
            cost = sellingPricePerPurchaseUnit(context, cost);
        context.curPostValue = Currency::fromDouble(RoundToDecimals(cost * context.dblPostQuantity, 4));
    } else if (valueSource == u"2") {
        // The unit figures of a list of prices are what the items sold for: the record's cost column
        // keeps the item's cost, or a sale would cost what it brought in.
        if (!listCarriesPrices)
            record.costOrPrice1 = purchaseUnitCost;
        context.curPostValue =
            Currency::fromDouble(RoundToDecimals(context.dblPostQuantity * purchaseUnitCost, 4));
    } else if (valueSource == u"3") {
        context.curPostValue = line.value(u"Extended Amt").toCurrency();
    } else {
        context.curPostValue = Currency();
    }

    // A batch made at no cost is worth what went into it. Its ingredients leave their stock at their
    // last costs, and it leaves its own at its last cost, which costing its recipe has just made what
    // they come to: made at $0, every portion used would take its cost from a stock worth nothing, and
    // the batch's value would go below zero. A production at a cost of its own keeps it.
    if (intKind == kind::Production && context.curPostValue == Currency() && context.dblPostQuantity != 0) {
        record.costOrPrice1 = itemCost(recipes::costcode::LastCost);
        context.curPostValue =
            Currency::fromDouble(RoundToDecimals(record.costOrPrice1 * context.dblPostQuantity, 4));
    }

    // A sale moves the balances by what left the shelf at cost, not by what it sold for. A financial
    // item's cost is a share of the value, not a cost per unit.
    Currency balanceValue = context.curPostValue;
    if (strActivityType == u"SS") {
        const double cost = itemCost(context.intCompanyCostMethod);
        balanceValue = Currency::fromDouble(itemType == FinancialItem ? context.curPostValue.toDouble() * cost
                                                                      : context.dblPostQuantity * cost);
        // A financial item's cost and price columns hold its share of the value whatever they ask
        // for; a sale's record holds what one unit sold for and its share of that, as a stock item's
        // record holds its unit cost and price.
        if (itemType == FinancialItem && context.dblPostQuantity != 0) {
            const double price = context.curPostValue.toDouble() / context.dblPostQuantity;
            record.costOrPrice2 = RoundToDecimals(price, 6);
            record.costOrPrice1 = RoundToDecimals(price * cost, 6);
        }
    }

    GetPriorBalances(context, record);
    const Balances prior = BalancesOf(record);
    record.periodicQtyOnHand = RoundToDecimals(
        factors.periodicPrior * prior.periodicQty + factors.periodicLine * context.dblPostQuantity, 6);
    record.periodicValOnHand =
        Times(factors.periodicPrior, prior.periodicVal) + Times(factors.periodicLine, balanceValue);
    record.perpetualQtyOnHnd = RoundToDecimals(
        factors.perpetualPrior * prior.perpetualQty + factors.perpetualLine * context.dblPostQuantity, 6);
    record.perpetualValOnHnd =
        Times(factors.perpetualPrior, prior.perpetualVal) + Times(factors.perpetualLine, balanceValue);

    if (intKind == kind::Count) {
        const double costOrPrice1 = record.costOrPrice1;
        PostCountAdjustments(context, prior.perpetualQty, prior.perpetualVal);
        record.costOrPrice1 = costOrPrice1;
    }

    record.quantity = context.dblPostQuantity;
    record.value = context.curPostValue;
    record.type = strActivityType;

    double oldQuantity = 0;
    Currency oldValue;
    Balances old = prior;
    if (context.blnCorrectionMode && FindActivityRecord(context, record)) {
        oldQuantity = context.udtActivityOnFile.quantity;
        oldValue = context.udtActivityOnFile.value;
        old = BalancesOf(context.udtActivityOnFile);
        UpdateActivityRecord(context, record, RecordUpdate::Replace);
    } else {
        AddActivityRecord(context, record);
    }

    if (settings.updateItemCost == u"1")
        UpdateItemCostFromLine(context, lineUnitCost, unitType);

    // The next count's usage moves by the record's quantity, receipts raising it and transfers lowering
    // it; a count takes over the usage up to it, so the next count's usage loses what this one's gained.
    CarriedChange carried;
    carried.record = record;
    carried.figures = {context.dblPostQuantity - oldQuantity, context.curPostValue - oldValue};
    carried.balances = BalancesOf(record) - old;
    if (intKind == kind::Count) {
        carried.figures = {-context.dblCountUsageChange, -context.curCountUsageChange};
        carried.keyRatioUsage =
            Figures{-context.dblCountKeyRatioUsageChange, -context.curCountKeyRatioUsageChange};
        carried.postedCountFollowsCount = context.blnCountFollowsCount;
    }
    if (factors.periodicLine != 0 || factors.perpetualLine != 0)
        CarryBalancesForward(context, carried);

    if ((intKind == kind::Production || intKind == kind::PreparedItem) && HasRecipeLines(context, record))
        ExplodeRecipe(
            context, record, context.dblPostQuantity - oldQuantity,
            recipes::positionOfField(recipes::MeasureLetters, items.value(u"Use Measure WVU Type")));
}

} // namespace vesk::posting
