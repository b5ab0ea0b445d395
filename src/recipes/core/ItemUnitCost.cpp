#include "recipes/core/ItemUnitCost.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitConversion.h"
#include "recipes/core/UnitLetters.h"
#include "shell/core/RecordUtilities.h"

namespace vesk::recipes {

namespace {

constexpr qint16 Financial = 5;

// The item type as the item row holds it; a missing type is the first type.
qint16 itemKind(const db::Recordset& rsItems)
{
    const Value type = rsItems.value(u"New File Type");
    return type.isNull() ? qint16(0) : qint16(vb::Val(type.toText()));
}

bool isRecipeCosted(qint16 kind)
{
    return kind == 2 || kind == 3;
}

// The key ratios pass an empty text where others pass no date at all; both mean "no bound".
bool isUnbounded(const Value& varPostingDate)
{
    return varPostingDate.isEmpty() || (varPostingDate.isText() && varPostingDate.toText().isEmpty());
}

double lastCost(const db::Recordset& rsItems, bool financial)
{
    if (financial)
        return rsItems.value(u"Financial Cost Perc").toDouble() / 100;
    return ApplyDiscountSurcharge(rsItems.value(u"Pur Unit Cost").toDouble(), rsItems);
}

} // namespace

void FindLastActivityCost(const ActivityRecord& udtActivity, db::Recordset& rsActivity,
                          ActivityRecord& udtLastActivity, const Value& varPostingDate,
                          qint32 lngTransactionNumber, qint16 intCostCode)
{
    const std::vector<Value> key{Value(udtActivity.itemRecordNumber), varPostingDate,
                                 Value(lngTransactionNumber)};
    const bool averages =
        intCostCode == costcode::PerpetualAverage || intCostCode == costcode::PeriodicAverage;
    // Setting an index reads the table's first rows, which the seek below makes useless: posting asks
    // this of the same table on the same index for every line it posts.
    const bool onItemIndex = rsActivity.index().compare(u"Item", Qt::CaseInsensitive) == 0;
    if ((!averages || rsActivity.index().isEmpty()) && !onItemIndex) {
        rsActivity.setIndex(QStringLiteral("Item"));
    }
    if (!averages) {
        // The search ends at once when the item has no activity at or after the key.
        rsActivity.seek(u">=", key);
        if (rsActivity.noMatch() ||
            rsActivity.value(u"Item Record Number").toLong() != udtActivity.itemRecordNumber) {
            udtLastActivity.type = NoActivityType.toString();
            return;
        }
    }
    // The record before the key is where a search backwards would start. No activity type is
    // accepted as carrying a cost, so such a search would end without a record whatever it met: it
    // is not made, which also spares posting a walk through the earlier history of every item.
    rsActivity.seek(u"<", key);
    udtLastActivity.type = NoActivityType.toString();
    udtLastActivity.periodicQtyOnHand = 0;
    udtLastActivity.periodicValOnHand = Currency();
    udtLastActivity.perpetualQtyOnHnd = 0;
    udtLastActivity.perpetualValOnHnd = Currency();
}

void GetItemUnitCost(const ActivityRecord& udtActivity, qint16 intItemPositioned, db::Recordset& rsItems,
                     db::Recordset& rsActivity, qint16 intCostCode, QString& strUnitType,
                     Value& varPostingDate, qint32& lngTransactionNumber, double& dblCost)
{
    if (intItemPositioned != ItemPositioned) {
        rsItems.setIndex(QStringLiteral("Record Number"));
        rsItems.seek(u"=", {Value(udtActivity.itemRecordNumber)});
    }

    dblCost = 0;
    const qint16 kind = itemKind(rsItems);
    const bool financial = kind == Financial;
    const bool recipeCosted = isRecipeCosted(kind);
    const qint16 code = financial ? costcode::LastCost : intCostCode;
    QString costUnit = QStringLiteral("P");

    const bool sellingPrice = code == costcode::SellingPrice || code == costcode::SellingPriceToo;
    const bool unadjusted = code == costcode::LastCostUnadjusted || code == costcode::DeadBottleRevenue;
    if (!recipeCosted && !sellingPrice && !(isUnbounded(varPostingDate) && unadjusted)) {
        if (isUnbounded(varPostingDate)) {
            varPostingDate = shell::GetFieldTypeMaximum(shell::fieldtype::Date, 0);
            lngTransactionNumber = shell::GetFieldTypeMaximum(shell::fieldtype::Long, 0).toLong();
        }
        ActivityRecord lastActivity;
        FindLastActivityCost(udtActivity, rsActivity, lastActivity, varPostingDate, lngTransactionNumber,
                             code);
    }

    double cost = 0;
    switch (code) {
    case costcode::SellingPrice:
    case costcode::SellingPriceToo:
        costUnit = QStringLiteral("S");
        cost = rsItems.value(u"Selling Price").toDouble();
        break;
    case costcode::LastCostUnadjusted:
        costUnit = QStringLiteral("S");
        cost = rsItems.value(u"Pur Unit Cost").toDouble();
        break;
    case costcode::DeadBottleRevenue:
        costUnit = QStringLiteral("I");
        cost = rsItems.value(u"Dead Bottle Revenue").toDouble();
        break;
    case costcode::LastCost:
    case costcode::LastCostToo:
    case costcode::PerpetualAverage:
    case costcode::PeriodicAverage:
    case costcode::AveragePurchase:
    case costcode::LastCostGross:
        if (recipeCosted) {
            costUnit = QStringLiteral("U");
            double servings = conversionValue(rsItems.value(u"Recipe Servings"));
            if (servings == 0)
                servings = 1;
            // No column holds an average-purchase cost of a recipe; its last cost stands in, as it
            // does for stock items.
            const char16_t* column = u"Ing LCD Cost";
            if (code % 100 == costcode::PerpetualAverage)
                column = u"Ing LCD Ppt Cost";
            else if (code % 100 == costcode::PeriodicAverage)
                column = u"Ing LCD Prd Cost";
            cost = rsItems.value(column).toDouble() / servings;
            if (positionOfField(MeasureLetters, rsItems.value(u"Use Measure WVU Type")) == 1) {
                const double yield = conversionValue(rsItems.value(u"Prod Yield Percent"));
                if (yield != 0 && yield != 100)
                    cost = cost * 100 / yield;
            }
        } else if (code == costcode::PerpetualAverage || code == costcode::PeriodicAverage) {
            cost =
                rsItems
                    .value(code == costcode::PerpetualAverage ? u"Pur Unit Cost Ppt" : u"Pur Unit Cost Prd")
                    .toDouble();
            if (cost == 0)
                cost = lastCost(rsItems, financial);
        } else {
            cost = lastCost(rsItems, financial);
            if (code == costcode::LastCostGross)
                cost = rsItems.value(u"Pur Unit Cost").toDouble();
        }
        break;
    default:
        break;
    }

    if (!financial && strUnitType != costUnit) {
        double quantity = 0;
        double factor = 1;
        GetUnitConversionFactor(udtActivity.itemRecordNumber, ItemPositioned, rsItems, costUnit, strUnitType,
                                quantity, factor);
        cost = cost / factor;
    }
    dblCost = RoundToDecimals(cost, 6);
}

} // namespace vesk::recipes
