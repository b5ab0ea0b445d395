#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

struct PurchasingOptions;

enum class ForecastOutcome {
    // No chosen method orders a forecast: nothing was touched, the forecasts stand as they were.
    NotNeeded,
    // The source had no rows: the user was warned and every forecast is 0.
    NoSourceData,
    // A bound of the period names no date where counting without it would widen the period
    // (ForecastPeriodRefusal): nothing was touched, the forecasts stand as they were.
    PeriodRefused,
    Forecast
};

// Reads the forecast period's bounds as they stand now, as every run does before it counts them: a bound
// chosen ("Start at:", "End at:") whose text is a date is that date; one whose text names a time period
// is that period's beginning (or ending) date as the table holds it now, the floating periods ("Today",
// "This Month", "Prior Weekly Period" ...) written again first as of the options' date (today, or the
// date under "This date:"), the others as posting rolled them; a name that names nothing gives no date.
// A bound not chosen, or chosen with its box empty, keeps the date the options window last showed. Only
// where the forecast is needed and reads the activity.
void SettleForecastPeriod(db::Database& company, PurchasingOptions& options);

// A run refused before it touches a list: the words telling why, and the field of the options row that
// holds the text they name ("S1" the period's start, "S2" its end), where the user mends it; empty when
// they name no box.
struct RunRefusal {
    QString text;
    QString field{};
};

// The refusal of a run whose forecast reads a period it cannot count as the user set it, or none. It
// names the bound's box (the start's, where the period starts after it ends).
// The forecast reads a period when it is needed and comes from the items' activity. A bound chosen
// ("Start at:", "End at:") counts only when it holds a date. Refused: a chosen bound whose text (a date
// or a time period's name) gives no date, a typing slip or a period without one; a chosen bound left
// empty while the other holds a date, whose count over the whole history would drop that date; and both
// bounds chosen with the start after the end, which would count nothing. Bounds that are open, or chosen
// and empty on both sides, count the whole history.
std::optional<RunRefusal> ForecastPeriodRefusal(const PurchasingOptions& options);

// "starts on 12/25/2023 ('Current Weekly Period'), after it ends on 12/24/2023": the words telling a
// period whose start falls on a later day than its end, each date with the name of the time period
// that gives it (a text that is no date); none when the start is not after the end.
std::optional<QString> PeriodStartsAfterItEnds(const DateTime& start, const QString& startText,
                                               const DateTime& end, const QString& endText);

// Works out every item's forecast in purchase units into its `Standard Cost` (the purchasing forecast,
// not a cost), when the forecast method is chosen, or a par method with "Forecast version of the
// above". The source is the activity of one type of the items on the target lists (`strTargetCombo`,
// or the target set when targets are selected lists) within the options' period (its dates as
// SettleForecastPeriod read them), each activity record counted once whatever number of lines its item
// has; or the summed quantities of the selected forecast lists, or of the current list
// (`strCurrentCombo`). A period refused by ForecastPeriodRefusal is not counted at all: the caller tells
// the user (the purchasing process refuses the run before it touches a list). Stock-unit quantities are
// converted to purchase units; sale and batch quantities are exploded through their recipes into their
// ingredients. The lines that made the basis carry the `Duplicated` mark afterwards. A set holding
// "~MARKALL" stands for every list on file. One transaction.
ForecastOutcome CalculateForecastQuantities(db::Database& company, const PurchasingOptions& options,
                                            const QString& strTargetCombo, const QString& strCurrentCombo,
                                            Progress& progress);

} // namespace vesk::purchasing
