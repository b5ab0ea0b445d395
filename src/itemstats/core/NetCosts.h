#pragma once

#include <array>
#include <optional>

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The Costs page of the statistics window: what one unit of the item costs after discount, surcharge
// and yield in each of its units, the weight cost per ounce, pound, cup, gallon and quart, and for an
// item that is sold its price against its cost.
namespace vesk::itemstats {

// The rows of the net costs, top to bottom.
enum NetCostRow { PurchaseCostRow, StockCostRow, WeightUseRow, VolumeUseRow, UnitUseRow, NetCostRows };
// The conversions, top to bottom: ounce, pound, cup, gallon, quart.
inline constexpr int ConversionRows = 5;

struct CostFigures {
    int itemType = -1;           // New File Type
    double purchaseCost = 0;     // Pur Unit Cost, per purchase unit
    double discount = 0;         // Discount Percent of the purchase cost
    double surcharge = 0;        // Surcharge Percent of the purchase cost
    double yield = 0;            // Yield Percent; 0 counts as 100
    double stockPerPurchase = 0; // Stk To Pur Conv
    // The LCD units in one stock unit (weight in ounces) and the LCD units in one of the use unit of
    // that measure; nothing when the use unit names no measure.
    std::array<double, 3> lcdPerStock{};
    std::array<std::optional<double>, 3> lcdPerUseUnit{};
    QString purchaseUnit, stockUnit, salesUnit;
    std::array<QString, 3> useUnits{}; // Use Unit, Volume Use Unit, Unit Use Unit
    double sellingPrice = 0;
};

struct CostsPageTexts {
    QString heading;
    std::array<QString, NetCostRows> rowCaptions{};
    std::array<QString, NetCostRows> figures{};
    std::array<QString, NetCostRows> unitCaptions{};
    std::array<QString, ConversionRows> conversions{};
    bool profitShown = false;
    QString price, cost, profit;
    QString profitUnitCaption; // beside each of the three
    QString costShare, profitShare;
};

// The page of the item, in the money format `moneyFormat`. A figure that cannot be worked out (a unit
// conversion or use unit missing) reads "Not Set", and an item of no known type shows the page's own
// captions: nothing of another item is left standing.
CostsPageTexts costsPageTexts(const CostFigures& figures, const QString& moneyFormat);

// The LCD Conversion of the first measure, in name order, whose name begins with `useUnit` (the whole
// name when there is one); nothing when none does. An empty conversion counts as 0.
std::optional<double> useUnitLcdConversion(db::Database& company, const QString& useUnit);

} // namespace vesk::itemstats
