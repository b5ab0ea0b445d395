#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// A count (an OH list) of a weighed stock item: a line counted in a weight unit is a gross weight read
// off a scale, one container weighed, and the empty container's weight comes off a line that weighs at
// least one; a lighter line (an empty shelf counted 0) counts as it stands. A line counted in bottles,
// cases or any other unit counts what it says, the glass already left out. The list window values a
// line, turns it to another unit and reads a pair by this rule, and posting counts it by the same.
namespace vesk::lists {

// The company's measures as the rule asks them of a unit name (a `Use Units` row).
class UnitMeasures {
public:
    virtual ~UnitMeasures() = default;
    // The unit's `LCD Conversion` in the item's units, 0 when it has no row.
    virtual double lcdConversion(const Value& unitName) = 0;
    // Whether the unit is a weight measure (`Measure Type` "W"), as a Pound or a Kilo is.
    virtual bool isWeight(const Value& unitName) = 0;
};

// The weight of one empty container of a weighed stock item (`File Type` 1 or 2, or empty; `Use Measure
// WVU Type` "W"), in the company's lowest common weight unit: its `Empty Container Wt Qty` in its
// `Container Wts Unit`, to 6 places. None for any other item, or one without a container. `item` is
// the item's `Items` row.
std::optional<double> EmptyContainerWeight(const db::Recordset& item, UnitMeasures& measures);

// A container's weight in the item's stock units, by its weight per stock unit (`Use LCD Conv`), to 6
// places: 2 ounces of a jar counted by the pound are 0.125 pound. None without a weight per stock
// unit: there is no telling what part of a stock unit the container is.
std::optional<double> ContainerInStockUnits(double weight, const Value& useLcdConv);

// Whether a line of the item in `unitType` (P, I or S, as the line counts; empty is P) counts in a
// weight: its unit (the item's purchase, stock or sales unit) is a weight measure. "Not Set" stands for
// no unit; a Bottle, a Case or an Each is no weight.
bool CountsInWeight(const db::Recordset& item, const QString& unitType, UnitMeasures& measures);

// Whether a weighed line of `quantity` purchase units holds a container of `tare` purchase units: it
// weighs at least one, both taken to 6 places.
bool WeighsAContainer(double quantity, double tare);

// Purchase units in one stock unit of an item by its `Stk To Pur Conv`: 1 / the conversion, 1 when the
// conversion is empty, 0 or below.
double PurchaseUnitsPerStockUnit(const Value& stkToPurConv);

// A weighed stock item as its count lines count: how many stock units make a purchase unit, the empty
// container in stock units, and which of its two units are weights.
struct WeighedItem {
    double stockPerPurchase = 1;
    double container = 0; // in stock units
    bool purchaseWeighed = false;
    bool stockWeighed = false;

    // Purchase units in one unit of a line in `unitType` ("I" a stock unit, any other a purchase unit).
    double purchaseUnitsIn(const QString& unitType) const;
    // The container in purchase units.
    double tare() const;
    // What a line of `quantity` in `unitType` counts, in purchase units: a weighed line that weighs a
    // container loses it; any other counts as it stands. To 6 places.
    double count(const QString& unitType, double quantity) const;
    // The same count to full precision.
    double fullCount(const QString& unitType, double quantity) const;
    // The quantity of a line in `unitType` that counts `count` purchase units: on a weighed line a
    // gross weight, its container on where the count is above nothing (1 Bottle of 26 ounces in a
    // bottle of 14 is 40 ounces); on any other the count in the line's unit. To 6 places.
    double quantityCounting(const QString& unitType, double count) const;
    // What a line of `quantity` at `unitCost`, both in `unitType`, is worth: net of its container where
    // it holds one, as its count at the cost of a purchase unit to 6 places; otherwise the quantity
    // times the cost.
    Currency value(const QString& unitType, double quantity, double unitCost) const;
    // The quantity of a line in `unitType` for a pair typed on it, `purchaseUnits`&`stockUnits`: each
    // part counts as a line of its own (the stock units a gross weight where they are a weight), and
    // the line counts both; a pair whose other part is 0 or empty is its part in the line's unit as
    // typed. Where both units are weights the pair is one weight read in two units.
    double pairQuantity(const QString& unitType, double purchaseUnits, double stockUnits) const;
};

// The weighed item a line of `item` counts as on a list of `listType`: none unless the list is a count
// (OH) and the item a weighed stock item with a container whose weight per stock unit is known. Any
// other line is valued as its quantity times its cost, and its units turn by the conversion alone.
std::optional<WeighedItem> WeighedItemOf(db::Database& company, const QString& listType, const Value& item);

// A line's value by its quantity and cost: by the weighed rule where the line's item is weighed on
// this list, otherwise the quantity times the cost.
Currency LineValue(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity,
                   double unitCost);

// Writes again by the weighed rule the value of every line of a count of weighed items whose value is
// its quantity times its cost (a value of its own stays), after a process extended the lines so.
void ValueWeighedLines(db::Database& company, const QString& listType, qint32 serialNumber);

} // namespace vesk::lists
