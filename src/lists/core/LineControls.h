#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace vesk::db {
class Database;
}

// The options of the list processing window's block functions: one `General Setups` row, 'Line
// Controls', shared by every list, and the `Selections` sets of the items and report classes that
// Insert New Lines takes.
namespace vesk::lists {

// The row's fields, by what they hold.
namespace linecontrols {
inline constexpr char16_t InsertCriterion[] = u"N1"; // item criterion and insert sort, 0 to 10
inline constexpr char16_t MakeHeadings[] = u"N4";    // insert: heading lines per section
inline constexpr char16_t MakePageFeeds[] = u"N5";   // insert: page-feed lines per section
inline constexpr char16_t Position[] = u"N6";        // 0 start, 1 end, 2 above, 3 below the current line
inline constexpr char16_t Activity[] = u"N9";        // 0 active, 1 inactive, 2 both
inline constexpr char16_t OnlyOnNoList[] = u"N13";   // only items on no list
inline constexpr char16_t SortHeadings[] = u"N14";   // line sort: heading lines
inline constexpr char16_t SortPageFeeds[] = u"N15";  // line sort: page-feed lines
inline constexpr char16_t SortKey[] = u"N16";        // line sort key, 0 to 10
inline constexpr char16_t SortDirection[] = u"N17";  // 0 ascending, 1 descending
inline constexpr char16_t SortSelection[] = u"N18";  // 0 all lines, 1 the marked block
inline constexpr char16_t SetName[] = u"M1";         // the item range's set
inline constexpr char16_t SourceCaption[] = u"M2";   // what that set is chosen from
} // namespace linecontrols

// The report classes Insert New Lines keeps to, and what they are chosen from.
inline const QString ReportClassSetName = QStringLiteral("List Line Add RC");
inline const QString ReportClassSource = QStringLiteral("Report Classes");

// The row, made with only its name set when the company has none (every other field then reads as 0).
db::Recordset OpenLineControls(db::Database& company);

// A field of the row as a number or a check box (True is -1); a missing value reads 0 or False.
int lineControlIndex(const db::Recordset& row, QStringView field);
bool lineControlSet(const db::Recordset& row, QStringView field);
// Stores one field at once.
void storeLineControl(db::Recordset& row, QStringView field, const Value& value);

// How many rows a set has, as its summary reads: "None Selected", or the count and " Selected" (a
// "~MARKALL" row counts like any other).
QString SelectionCountText(db::Database& company, const QString& setName);
// Whether the set holds the row that stands for the whole range.
bool SetHoldsWholeRange(db::Database& company, const QString& setName);
// Adds the whole-range row to the set, or deletes it (the chosen keys stay).
void SetWholeRange(db::Database& company, const QString& setName, bool whole);

} // namespace vesk::lists
