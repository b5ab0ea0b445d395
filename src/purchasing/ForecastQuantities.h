#pragma once

#include <optional>

#include <QString>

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

// A run refused before it touches a list: the words telling why, and the field of the options row that
// holds the text they name ("S1" the period's start, "S2" its end), where the user mends it; empty when
// they name no box.
struct RunRefusal {
    QString text;
    QString field{};
};

// The refusal of a run whose forecast reads a period it cannot count as the user set it, or none. It
// names the bound's box.
// The forecast reads a period when it is needed and comes from the items' activity. A bound chosen
// ("Start at:", "End at:") counts only when it holds a date. Refused: a chosen bound whose text (a date
// or a time period's name) gives no date, a typing slip or a period without one; and a chosen bound left
// empty while the other holds a date, whose count over the whole history would drop that date. Bounds
// that are open, or chosen and empty on both sides, count the whole history.
std::optional<RunRefusal> ForecastPeriodRefusal(const PurchasingOptions& options);

// Works out every item's forecast in purchase units into its `Standard Cost` (the purchasing forecast,
// not a cost), when the forecast method is chosen, or a par method with "Forecast version of the
// above". The source is the activity of one type of the items on the target lists (`strTargetCombo`,
// or the target set when targets are selected lists) within the period in the options' notes, each
// activity record counted once whatever number of lines its item has; or the summed quantities of the
// selected forecast lists, or of the current list (`strCurrentCombo`). A period refused by
// ForecastPeriodRefusal is not counted at all: the caller tells the user (the purchasing process refuses
// the run before it touches a list). Stock-unit quantities are
// converted to purchase units; sale and batch quantities are exploded through their recipes into
// their ingredients. The lines that made the basis carry the `Duplicated` mark afterwards. A set holding
// "~MARKALL" stands for every list on file. One transaction.
ForecastOutcome CalculateForecastQuantities(db::Database& company, const PurchasingOptions& options,
                                            const QString& strTargetCombo, const QString& strCurrentCombo,
                                            Progress& progress);

} // namespace vesk::purchasing
