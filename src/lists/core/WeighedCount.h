#pragma once

#include <array>
#include <optional>
#include <vector>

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

// One of the lines a count takes together: its quantity and unit cost in the unit the lines are taken
// together in, and the `Unit Type` it was typed in, which says whether it is a weight.
struct CountedLine {
    double quantity = 0;
    double unitCost = 0;
    QString unitType;
};

// What lines taken together count: their quantity in purchase units less the containers they weighed,
// to full precision; how many containers came off, and the unit costs of the lines they came off added
// up (in the lines' unit), which is what the containers were worth a unit.
struct NetCount {
    double quantity = 0;
    int containers = 0;
    double containerCosts = 0;
};

// A weighed stock item as its count lines count: how many stock units make a purchase unit, the
// purchase units in its use, sales and batch units by the item's conversion, the empty container in
// stock units (none where its weight per stock unit is not known), and which of its units are weights.
// A stock item's sales unit counts as its stock unit.
struct WeighedItem {
    double stockPerPurchase = 1;
    std::array<double, 3> purchasePerUseSalesBatch{1, 1, 1};
    std::optional<double> container; // in stock units
    qint16 itemType = 0;             // `New File Type`
    bool purchaseWeighed = false;
    bool stockWeighed = false;
    bool salesWeighed = false;

    // The unit a line typed in `unitType` counts in (`CountedUnitType`).
    QString countedUnit(const QString& unitType) const;
    // Whether a line typed in `unitType` (empty is P) is a gross weight.
    bool weighs(const QString& unitType) const;
    // Purchase units in one unit of a line in `unitType`: a stock unit by `Stk To Pur Conv` to full
    // precision, a purchase unit one, any other by the item's conversion.
    double purchaseUnitsIn(const QString& unitType) const;
    // The container in purchase units.
    double tare() const;
    // What `lines`, taken together in `unitType`, count: each weighed line that weighs a container
    // loses it, whatever the unit of the others. The one netting of a count, on the sheet and in posting.
    NetCount net(const QString& unitType, const std::vector<CountedLine>& lines) const;
    // What a line of `quantity` in `unitType` counts, in purchase units. To 6 places.
    double count(const QString& unitType, double quantity) const;
    // Whether a line of `quantity` in `unitType` is the gross weight of its container alone (14 ounces
    // in a bottle of 14 ounces of glass): it counts nothing, posts nothing, and no unit cost makes it
    // worth anything. A line of no quantity weighs no container and counts as it stands.
    bool countsNothing(const QString& unitType, double quantity) const;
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
    // The unit cost in `unitType` at which a line of `quantity` is worth `value` as `value` (and posting)
    // reckon it: a line that holds a container is worth its count net of it, so 40 ounces of a bottle
    // of 26 in 14 ounces of glass worth 26.00 cost 1.00 an ounce, not 0.65. None for a line worth its
    // quantity times its cost, and for one that counts nothing (just its container): no cost makes
    // that one worth anything.
    std::optional<double> unitCostFor(const QString& unitType, double quantity, Currency value) const;
    // The quantity of a line in `unitType` for a pair typed on it, `purchaseUnits`&`stockUnits`: each
    // part counts as a line of its own (the stock units a gross weight where they are a weight), and
    // the line counts both; a pair whose other part is 0 or empty is its part in the line's unit as
    // typed. Where both units are weights the pair is one weight read in two units.
    double pairQuantity(const QString& unitType, double purchaseUnits, double stockUnits) const;
};

// The weighed item `item`'s `Items` row (all its fields) makes of its count lines: none unless it has an
// empty container's weight and a unit that is a weight. Its container is none where the weight per
// stock unit is not known.
std::optional<WeighedItem> ReadWeighedItem(db::Recordset& item, UnitMeasures& measures);

// The weighed item a line of `item` counts as on a list of `listType`: none unless the list is a count
// (OH) and the item a weighed stock item with a container whose weight per stock unit is known. Any
// other line is valued as its quantity times its cost, and its units turn by the conversion alone.
std::optional<WeighedItem> WeighedItemOf(db::Database& company, const QString& listType, const Value& item);

// A line's value by its quantity and cost: by the weighed rule where the line's item is weighed on
// this list, otherwise the quantity times the cost.
Currency LineValue(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity,
                   double unitCost);

// Whether a line of `quantity` in `unitType` counts nothing though it holds a quantity: a weighed line
// of its container's weight alone, where the line's item is weighed on this list (`countsNothing`).
bool LineCountsNothing(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity);

// The unit cost at which a line of `quantity` is worth `value`: by the weighed rule where the line's
// item is weighed on this list and the line counts something, otherwise the value over the quantity.
// None for a line that counts nothing (`LineCountsNothing`): every cost makes it worth nothing, so its
// cost stays. `quantity` is not 0.
std::optional<double> UnitCostForValue(const std::optional<WeighedItem>& weighed, const QString& unitType,
                                       double quantity, Currency value);

// Writes again by the weighed rule the value of every line of a count of weighed items whose value is
// its quantity times its cost (a value of its own stays), after a process extended the lines so. Each
// item of the list and each unit it names is read once.
void ValueWeighedLines(db::Database& company, const QString& listType, qint32 serialNumber);

// Makes every line's value its quantity times its cost, a weighed line's by the weighed rule, writing
// only the values of weighed lines that change: a count opened again over and over rewrites none of
// them. Each item of the list and each unit it names is read once.
void ExtendLineValues(db::Database& company, const QString& listType, qint32 serialNumber);

} // namespace vesk::lists
