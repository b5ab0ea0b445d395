#include "posting/core/ItemCostUpdate.h"

#include "items/core/UseMeasures.h"
#include "platform/runtime/Conversions.h"
#include "posting/core/PostingContext.h"
#include "posting/core/RecipeDepletion.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitConversion.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::posting {

namespace {

using recipes::RoundToDecimals;

// Use units per purchase unit of the item's use measure: 0 when the measure or its use unit is unknown.
double useUnitsPerPurchaseUnit(PostingContext& context)
{
    const db::Recordset& items = context.rsItems;
    const QString measure = TextOf(items.value(u"Use Measure WVU Type"));
    const char16_t* useUnitField = nullptr;
    const char16_t* conversionField = nullptr;
    if (measure == u"W") {
        useUnitField = u"Use Unit";
        conversionField = u"Wgt LCD To Stk Conv";
    } else if (measure == u"V") {
        useUnitField = u"Volume Use Unit";
        conversionField = u"Vol LCD To Stk Conv";
    } else if (measure == u"U") {
        useUnitField = u"Unit Use Unit";
        conversionField = u"Unit LCD To Stk Conv";
    } else {
        return 0;
    }
    const Value useUnit = items.value(useUnitField);
    if (useUnit.isNull())
        return 0;
    db::Recordset& units = context.rsUseUnits;
    UseIndex(units, QStringLiteral("Unit Name"));
    units.seek(u"=", {useUnit});
    if (units.noMatch())
        return 0;
    // A unit of no LCD size gives no ingredient cost rather than a division by zero.
    const double lcdConversion = recipes::conversionValue(
        items::lcdConversionInItemUnits(units.value(u"LCD Conversion"), units.value(u"LCD Unit Abbr")));
    if (lcdConversion == 0)
        return 0;
    return recipes::conversionValue(items.value(conversionField)) *
           recipes::conversionValue(items.value(u"Stk To Pur Conv")) / lcdConversion;
}

// Whether the item's cost comes from its recipe, or it has no purchase cost of its own.
bool keepsItsCost(PostingContext& context)
{
    const double fileType = vb::Val(TextOf(context.rsItems.value(u"File Type")));
    return fileType > 2 ||
           (fileType == 1 && HasRecipeLines(context, context.udtPostActivity.itemRecordNumber));
}

} // namespace

void UpdateItemCostFromLine(PostingContext& context, double dblUnitCost, const QString& strUnitType)
{
    db::Recordset& items = context.rsItems;
    const char16_t* target = u"Selling Price";
    QString targetUnit = QStringLiteral("S");
    if (context.intCostSource > 0) {
        target = u"Pur Unit Cost";
        targetUnit = QStringLiteral("P");
    } else if (context.intCostSource == -9) {
        target = u"Dead Bottle Revenue";
        targetUnit = QStringLiteral("I");
    }
    const bool purchaseCost = context.intCostSource > 0;

    double cost = dblUnitCost;
    if (purchaseCost) {
        if (keepsItsCost(context))
            return;
        // The item keeps its cost before discount and surcharge; the line's cost in its own purchase
        // or stock unit is net of them.
        if (recipes::positionIn(u"PI", strUnitType) > 0)
            cost = RoundToDecimals(recipes::RemoveDiscountSurcharge(cost, items), 6);
    }
    if (strUnitType != targetUnit) {
        double quantity = 1;
        double factor = 1;
        recipes::GetUnitConversionFactor(context.udtPostActivity.itemRecordNumber, recipes::ItemPositioned,
                                         items, strUnitType, targetUnit, quantity, factor);
        cost = RoundToDecimals(cost / factor, 6);
    }

    items.edit();
    items.setValue(target, Value(cost));
    if (purchaseCost) {
        // The ingredient costs per use unit follow the new last cost as the item window works them
        // out: net of discount and surcharge and at the item's yield (an empty or zero yield is 100%),
        // as depletions take the yield's loss from the stock; a sale's ideal cost is then what the
        // stock it takes cost.
        const double factor = useUnitsPerPurchaseUnit(context);
        const double yield = recipes::conversionValue(items.value(u"Yield Percent"));
        // An empty percentage takes nothing off and adds nothing, the other one still counts.
        const auto percent = [&items](QStringView field) {
            const Value value = items.value(field);
            return value.isNull() ? 0.0 : value.toDouble();
        };
        const double net =
            recipes::NetCost(cost, percent(u"Surcharge Percent"), percent(u"Discount Percent"));
        const double netAtYield = net * 100 / (yield > 0 ? yield : 100);
        const double lcdCost = factor > 0 ? netAtYield / factor : 0;
        items.setValue(u"Ing LCD Cost", Value(lcdCost));
        items.setValue(u"Ing LCD Ppt Cost", Value(lcdCost));
        items.setValue(u"Ing LCD Prd Cost", Value(lcdCost));
    }
    items.update();
    // What recipes are costed from may have changed: they are costed again.
    context.recipesCosted.clear();
}

} // namespace vesk::posting
