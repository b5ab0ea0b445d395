#pragma once

#include <QString>
#include <QStringList>

// The item types (New File Type) and which fields of the item main window's tabs each of them uses.
namespace vesk::items {

enum class ItemType {
    NonSaleStock = 0,
    ForSaleStock,
    ForSaleMenuItem,
    NonStockBatch,
    ForStockBatch,
    Financial
};

inline constexpr int ItemTypeCount = 6;

// The type names in list order: the list position is the New File Type.
QStringList itemTypeNames();

// The one-character File Type kept beside the New File Type for the older reports: "2", "1", "3", "3",
// "1", "4" for the types 0 to 5.
QString legacyFileType(int itemType);
// The types whose items have recipes (menu items and batches).
bool hasRecipe(int itemType);

// Sales units in one unit of the quantities posting keeps for an item's sales: a stock item (a type
// below 2) is kept in purchase units, each `stockPerPurchase` (Stk To Pur Conv) of the stock units it
// sells by; every other item's sales are kept in sales units, 1. A conversion not above 0 counts as 1.
double salesUnitsPerStoredUnit(int itemType, double stockPerPurchase);

// The Classes tab: stock class, product class, location with bin, and the vendor fields.
struct ClassesTabFields {
    bool stockClass = true;
    bool productClass = true;
    bool location = true;
    bool vendor = true;
};
ClassesTabFields classesTabFields(int itemType);

// The Purchase tab: the buying fields (purchase unit, cost, discount, surcharge) and the ordering fields
// (minimum par, percent of use, standard order, preference rank).
struct PurchaseTabFields {
    bool buying = true;
    bool ordering = true;
};
PurchaseTabFields purchaseTabFields(int itemType);

// The use measures of the Conversions tab belong to stock items only.
bool usesMeasures(int itemType);

// The Pricing, Weight tab.
struct PricingTabFields {
    bool targetPercent = true;
    bool maxAndMinPercent = true;
    bool sellingPrice = true;
    bool bottleRevenue = true;
    bool containerWeights = true;
    bool suggestedPrices = true;
    // The caption over the selling price: "N/A to Type", "Sale Price", or the stock unit and " Price".
    QString priceCaption{};
};
PricingTabFields pricingTabFields(int itemType, const QString& stockUnit);

} // namespace vesk::items
