#pragma once

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// Appends the staged supporting tables (chart of accounts, classes, vendors and customers, register
// types, preference ranks, reference sections, period types, unit names, locations, key ratios, time
// periods, measures) to the live tables, in that order, texts trimmed, and empties every staging table.
// Rows a live table refuses (a name it already has, an empty name) are left out; class categories "F"
// and "B" become 'Food' and 'Beverage'.
void MergeSupportingTables(db::Database& company, Progress& progress);

// Locations: a report class the live report classes lack becomes "Not Set".
void MergeLocations(db::Database& company, Progress& progress);

// Measures: only those of a known unit name are appended. The predecessor gave the conversion of a
// weight measure counted in grams ("G") in ounces, its lowest weight unit; it is turned into grams,
// as this program keeps such measures (a kilo is 1000 G). 'Fluid Oz' ends a volume measure.
void MergeMeasures(db::Database& company, Progress& progress);

// Grams in one ounce.
inline constexpr double GramsPerOunce = 28.349523125;

} // namespace vesk::dosimport
