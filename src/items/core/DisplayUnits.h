#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The units in which the Purchase tab shows an item's stock quantities: the choices an item type
// offers, the factor from purchase units to the chosen unit, and the quantities themselves.
namespace vesk::items {

struct DisplayUnitNames {
    QString purchaseUnit{};
    QString stockUnit{};
    QString weightUseUnit{};
    QString volumeUseUnit{};
    QString unitUseUnit{};
};

struct DisplayUnitList {
    QStringList entries;
    int choice = 0; // the entry chosen once the list is built
};

// The entries of cboPurchDisplayUnits for an item type and use measure letter, and the choice that
// `rememberedChoice` becomes: Non-Sale Stock keeps choices 0 to 2, For-Sale Stock every choice, the
// other types always 0. A choice that the list has no entry for becomes 0 too.
DisplayUnitList displayUnitList(int itemType, const QString& measureLetter, const DisplayUnitNames& names,
                                int rememberedChoice);

// Use units in one stock unit (LCD units per stock unit over the use unit's LCD conversion): 0 when the
// use unit is no measure or its conversion is 0.
double useUnitsPerStock(double lcdPerStock, std::optional<double> lcdConversion);

// The multiplier from purchase units to the chosen display unit, by item type and choice:
//
//   type      choice 0   1        2        3
//   0         1          K        K x X    previous
//   1         1          K        K        K x X
//   2, 5      1          previous previous previous
//   3, 4      K          K x X    previous previous
//
// K is the stock units per purchase unit, X the use units per stock unit of the item's measure (nothing
// when the item's measure letter is none of W, V, U: the previous factor is kept there too). The
// previous factor is the window-wide one, which the statistics and extras windows set as well. A factor
// of 0 becomes 1.
double displayUnitFactor(int itemType, int choice, double stockPerPurchase,
                         std::optional<double> useUnitsPerStock, double previousFactor);

// The Purchase tab's figures, in purchase units as the item record holds them.
struct StockFigures {
    double standardOrder = 0;
    double minParLevel = 0;
    double stockOnHand = 0; // the last count
    double estimated = 0;   // the stock estimated on hand now (items::estimatedStock)
    double lastUse = 0;     // the use of the last period that ended
};

struct StockQuantities {
    double standardOrder = 0;
    double minParLevel = 0;
    double counted = 0;
    double estimated = 0;
    double lastUse = 0;
};

StockQuantities stockQuantities(const StockFigures& figures, double factor);

} // namespace vesk::items
