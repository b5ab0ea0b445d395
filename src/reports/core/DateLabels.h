#pragma once

#include <array>

#include <QString>

namespace vesk {
class Value;
}
namespace vesk::db {
class Database;
}

// The date boxes of an activity report setup: the report's (or left side's) start and end and the
// right side's start and end, each a date or the `Listing` of a time period, and the base date of the
// floating periods.
namespace vesk::reports {

inline constexpr int rangeDateBoxCount = 4;
using DateBoxes = std::array<QString, rangeDateBoxCount>;

// The label of each range box: "= " and its date "m/d/yyyy", or "= (No Date)" when the box names no
// period. A text that reads as a date is rewritten "m/d/yyyy" in its box; any other text is looked up
// (trimmed, case ignored, a double quote taken as "?") among the time periods as they stand now, the
// start boxes (0 and 2) giving the period's beginning, the end boxes (1 and 3) its ending.
DateBoxes ResolveDateLabels(db::Database& company, DateBoxes& boxes);

// The label of a box that stands for a period's beginning or ending date: "= " and the date
// "m/d/yyyy", or "= (No Date)" when the period has none.
QString periodDateLabel(const Value& date);

// Leaving the base date box: a date is rewritten "m/d/yyyy" and true answered; anything else beeps,
// warns "Invalid date- enter a date like 'm/d/yyyy'." with today's date, puts today's date in and
// answers false (the box takes the focus back).
bool CheckBaseDateBox(QString& text);
inline constexpr const char16_t* invalidDateWarningTitle = u"Invalid Date Warning";

// The base date as the setup row is saved: the box's date, or today's date when it holds none; no
// message.
QString savedBaseDate(const QString& text);

} // namespace vesk::reports
