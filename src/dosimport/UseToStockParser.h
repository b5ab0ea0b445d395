#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

namespace vesk::dosimport {

// A measure of `Use Units` as the parser looks it up.
struct Measure {
    QString abbreviation; // `Unit Abbr`
    QString type;         // `Measure Type`: "W", "V" or "U"
    double lcdConversion = 0;
    QString name; // `Unit Name`
};

// The company's measures in table order, the import's own among them: read after the supporting
// tables are merged.
std::vector<Measure> readMeasures(db::Database& company);

// What a use-to-stock description ("2 LB 8 OZ") says: the LCD units per stock unit of weight, volume
// and count, and the split of the item's own measure into whole large measures and a remainder.
struct UseToStock {
    double weight = 0;
    double volume = 0;
    double count = 0;
    bool split = false; // the item's measure is "W", "V" or "U"
    double quantity1 = 0;
    QString name1;
    double quantity2 = 0;
    QString name2;
};

// Reads a description against the measures: pairs of a number and an abbreviation, separated and
// followed by single blanks, up to a "(" (numbers read by Val, blanks inside skipped: "1 1/2" is
// 11). Abbreviations are compared whole and without regard to case. The split takes
// the largest measure of the item's kind named in the description (weights: at least a pound of 16).
// Nothing when the description does not begin with a number.
std::optional<UseToStock> parseUseToStock(const QString& description, const QString& itemMeasureType,
                                          const std::vector<Measure>& measures);

// Parses the `Use To Stk Conv Desc` of the current row of `itemsNew` (a table recordset over
// `Items_New`, not in edit mode) and stores the totals, the item's `Use LCD Conv` and the split in the
// fields of its measure. A row whose description does not begin with a number is left as it is.
void ParseUseToStockDescription(db::Recordset& itemsNew, const std::vector<Measure>& measures);

// A converted batch or menu item (legacy types "1" and "3") takes one batch of its recipe as its stock
// and purchase quantity: its production unit becomes the stock unit, the batch costs its purchase costs,
// and the cost of one use unit its ingredient LCD costs: the use unit's LCD units times the batch cost
// over the batch total of its measure after the yield (over the servings for a count item), as the
// recipe costing works them out. The use unit's conversion stays. Acts on the current row of
// `itemsNew`, not in edit mode.
void ApplyDOSRecipeTotals(db::Recordset& itemsNew);

} // namespace vesk::dosimport
