#pragma once

#include <QString>

#include "platform/runtime/Currency.h"

// The item and class totals of an activity report, printed when an item or a class ends, and the
// number texts the report's lines share.
namespace vesk::reports {

struct ReportRunState;

inline constexpr const char16_t* percentMarker = u"~^";

class FigureLine;

// A figure in the company's quantity or money pattern, rounded to its places; a run handed no pattern
// takes the ones a company starts with (two places, "##,##0.00" and "$#,##0.00").
QString quantityText(const ReportRunState& run, double quantity);
QString moneyText(const ReportRunState& run, double amount);
// The value after a percentage marker: plain decimal text with "." as the decimal point.
QString markedValue(double value);
// A line of the profit formats (column formats 16 and 17): its figures, then the percentage marker and
// `value`, which the run's percentage pass replaces by the percentage columns (10 characters, or two of
// 8). The completed line runs on where the columns take it past the line's 90 characters.
QString markedLine(const FigureLine& figures, double value);

// The "Item Totals:" line of the item just ended (an empty line in the stock on hand log listings), then
// the spacing lines; the item totals start again at 0.
void PrintItemTotals(ReportRunState& run);

// At a class change: the first call only opens the class. Later calls print the ended item's totals where
// due ("Log Records"), reserve the class block, and, when the sort has classes, print "Class Totals:", a
// line of one blank and the spacing lines; the class totals start again at 0.
void PrintClassTotals(ReportRunState& run, const QString& strRowFormat, const QString& strGroupField1);

} // namespace vesk::reports
