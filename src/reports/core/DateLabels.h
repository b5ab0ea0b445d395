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

// The date the floating periods are dated from: today, or the base date box's date (today where it
// reads as no date).
struct FloatingBase {
    bool today = true;
    QString date;
};

struct ResolvedDateLabels {
    DateBoxes labels;
    bool periodsRewritten = false; // the floating periods were written again: a list of them is stale
};

// The label of each range box: "= " and its date "m/d/yyyy", or "= (No Date)" when the box names no
// period. A text that reads as a date is rewritten "m/d/yyyy" in its box; any other text is the name of a
// time period (`posting::FindNamedTimePeriod`: blanks around and case aside, blanks inside taken as
// one, a double quote sought as "?"), the start boxes (0 and 2) giving its beginning, the end boxes (1
// and 3) its ending. Where a box names a period, the floating periods are first rebuilt as of `base`
// (`posting::RebuildFloatingPeriodsAndFind`), so that the labels, and the run that reads them, count
// the periods as of the setup's own base whatever another window wrote.
ResolvedDateLabels ResolveDateLabels(db::Database& company, const FloatingBase& base, DateBoxes& boxes);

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
