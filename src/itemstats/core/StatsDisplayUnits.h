#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace vesk::db {
class Database;
}

// The units the statistics window shows an item's quantities in: the choices each item type offers
// and the factor from the stored unit (the purchase unit, the sales unit of a menu item) to the
// chosen one.
namespace vesk::itemstats {

// What the choices of an item are made of.
struct StatsUnitItem {
    int itemType = 0; // New File Type, 0 to 5
    QString purchaseUnit{};
    QString stockUnit{};
    QString salesUnit{};
    QString measureLetter{}; // Use Measure WVU Type: "W", "V", "U" or none
    QString weightUseUnit{};
    QString volumeUseUnit{};
    QString unitUseUnit{};
};

// The entries of cboDisplayUnits, by position: a kind, ": " and a unit name ("Count: Case").
//   0 Non-Sale Stock   Purchase, Count, the use entry
//   1 For-Sale Stock   Purchase, Count, Sale (the stock unit), the use entry
//   2 Menu Item        Sale (the sales unit)
//   3, 4 Batches       Batch (the stock unit), the use entry
//   5 Financial        "Sale: (No Qty Units)"
// The use entry is that of the item's measure ("Weight Use: Ounce"); an item of no measure has none.
QStringList statsDisplayUnitEntries(const StatsUnitItem& item);

// The unit's name in an entry: the text after the first ": ", trimmed ("Count: Case" gives "Case"); an
// entry without ": " gives its text from the second character on.
QString displayUnitName(const QString& entry);

// The display unit as a caption counts in it ("All Quantities in Cases"): its plural ("Cases", "Boxes",
// "Lbs"); a financial item's "(No Qty Units)" stays as it is, as it names no unit.
QString displayUnitsWord(const QString& unitName);

// Whether the choice shows quantities in the item's use unit.
bool isUseUnitChoice(int itemType, int choice);

// The factor of a choice: shown quantity = stored quantity x factor. `stockPerPurchase` is K (Stk To
// Pur Conv); `useUnitsPerStock` the item's use units in one stock unit, nothing when its use unit is no
// measure or has no LCD conversion. A use-unit choice without them has no factor (its figures read "Not
// Set"); a factor of 0 (K is 0) becomes 1. A choice the item does not offer has none either.
std::optional<double> statsDisplayUnitFactor(int itemType, int choice, double stockPerPurchase,
                                             std::optional<double> useUnitsPerStock);

// The use units in one stock unit of the item's measure: the LCD units per stock unit of that measure
// over the LCD Conversion of the use unit it names; nothing when that unit is no measure or converts
// to 0 LCD units.
std::optional<double> useUnitsPerStockUnit(db::Database& company, const QString& useUnit, double lcdPerStock);

} // namespace vesk::itemstats
