/*
 * Turns an item type number into its names, codes and the set of tab fields that apply to it, with
 * no state or database access. The functions take a plain int, so each also has an answer for a
 * number outside the enum: no code, no recipe, no measures, and every field left on.
 */
#include "items/core/ItemTypes.h"

#include "platform/runtime/Text.h"

namespace vesk::items {

// The order must stay that of ItemType, since a list position is used as the type number.
QStringList itemTypeNames()
{
    return {QStringLiteral("Non-Sale Stock"),     QStringLiteral("For-Sale Stock"),
            QStringLiteral("For-Sale Menu Item"), QStringLiteral("Non-Stock Batch"),
            QStringLiteral("For-Stock Batch"),    QStringLiteral("Financial")};
}

QString legacyFileType(int itemType)
{
    // Indexed by type number. Types 2 and 3 share "3" and types 1 and 4 share "1", so a code
    // cannot be turned back into a type.
    static const char* const codes[ItemTypeCount] = {"2", "1", "3", "3", "1", "4"};
    return itemType >= 0 && itemType < ItemTypeCount ? QString::fromLatin1(codes[itemType]) : QString();
}

bool hasRecipe(int itemType)
{
    // The range test relies on the menu item and the two batches being neighbours in ItemType (2
    // to 4).
    return itemType >= int(ItemType::ForSaleMenuItem) && itemType <= int(ItemType::ForStockBatch);
}

double salesUnitsPerStoredUnit(int itemType, double stockPerPurchase)
{
    // With a conversion of 12, type 0 gives 12 and type 2 gives 1; type 0 with a conversion of 0
    // gives 1, which keeps the result above 0.
    return itemType < int(ItemType::ForSaleMenuItem) && stockPerPurchase > 0 ? stockPerPurchase : 1;
}

ClassesTabFields classesTabFields(int itemType)
{
    switch (ItemType(itemType)) {
    case ItemType::NonSaleStock:
        return {.stockClass = true, .productClass = false, .location = true, .vendor = true};
    case ItemType::ForSaleMenuItem:
    case ItemType::Financial:
        return {.stockClass = false, .productClass = true, .location = false, .vendor = false};
    // For-sale stock and both batches come here and keep the struct's defaults, all true.
    default:
        return {};
    }
}

PurchaseTabFields purchaseTabFields(int itemType)
{
    switch (ItemType(itemType)) {
    case ItemType::NonStockBatch:
    case ItemType::ForStockBatch:
        return {.buying = false, .ordering = true};
    case ItemType::ForSaleMenuItem:
    case ItemType::Financial:
        return {.buying = false, .ordering = false};
    default:
        return {};
    }
}

bool usesMeasures(int itemType)
{
    return itemType == int(ItemType::NonSaleStock) || itemType == int(ItemType::ForSaleStock);
}

PricingTabFields pricingTabFields(int itemType, const QString& stockUnit)
{
    const QString notApplicable = QStringLiteral("N/A to Type");
    switch (ItemType(itemType)) {
    case ItemType::NonSaleStock:
    case ItemType::NonStockBatch:
    case ItemType::ForStockBatch:
        return {.targetPercent = false,
                .maxAndMinPercent = false,
                .sellingPrice = false,
                .bottleRevenue = true,
                .containerWeights = true,
                .suggestedPrices = false,
                .priceCaption = notApplicable};
    case ItemType::ForSaleStock:
        // Fields not named keep their default of true, so this type uses the whole tab; a stock
        // unit "Bottle" gives "Bottle Price".
        return {.priceCaption = vb::Trim(stockUnit) + QStringLiteral(" Price")};
    case ItemType::ForSaleMenuItem:
        return {.bottleRevenue = false,
                .containerWeights = false,
                .suggestedPrices = false,
                .priceCaption = QStringLiteral("Sale Price")};
    case ItemType::Financial:
        return {.maxAndMinPercent = false,
                .sellingPrice = false,
                .bottleRevenue = false,
                .containerWeights = false,
                .suggestedPrices = false,
                .priceCaption = notApplicable};
    }
    // Reached only by a number outside the enum, as the switch returns for all six types.
    return {.priceCaption = notApplicable};
}

} // namespace vesk::items
