#pragma once

#include <optional>

#include <QString>

namespace vesk::db {
class Recordset;
}

namespace vesk::reports {

// The report unit of a setup (`N16`) as the engine reads it: a position in "Purchase", "Stock",
// "Production", "Use", "LCD", "Sales". Formats with a shorter unit list store their own position and
// land where they mean: "Sales" alone (0) and "Pur/Sales" (0) report as Purchase does, "Stk/Prod" (1)
// as Stock, "N/A" (0) as Purchase; positions 0 and 5, and 1 and 2, give the same factor and name.
enum class ReportUnit { Purchase = 0, Stock = 1, Production = 2, Use = 3, Lcd = 4, Sales = 5 };
inline constexpr qint32 reportUnitCount = 6;

// The factor from stock units to report units and the unit's name for one item, read from its
// `ItemsAR` fields (`New File Type`, `Use Measure WVU Type`, the conversions and the unit names).
// Nothing where the item's type and unit assign none; a quotient whose divisor is 0 assigns none
// either, so one badly set item reports 0 instead of ending the report.
struct UnitBasis {
    std::optional<double> factor;
    std::optional<QString> name;
};
UnitBasis GetUnitFactor(qint32 n16, const db::Recordset& item);

} // namespace vesk::reports
