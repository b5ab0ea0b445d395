#pragma once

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
    Forecast
};

// Works out every item's forecast in purchase units into its `Standard Cost` (the purchasing forecast,
// not a cost), when the forecast method is chosen, or a par method with "Forecast version of the
// above". The source is the activity of one type of the items on the target lists (`strTargetCombo`,
// or the target set when targets are selected lists) within the period in the options' notes, each
// activity record counted once whatever number of lines its item has; or the summed quantities of the
// selected forecast lists, or of the current list (`strCurrentCombo`). Stock-unit quantities are
// converted to purchase units; sale and batch quantities are exploded through their recipes into
// their ingredients. The lines that made the basis carry the `Duplicated` mark afterwards. A set holding
// "~MARKALL" stands for every list on file. One transaction.
ForecastOutcome CalculateForecastQuantities(db::Database& company, const PurchasingOptions& options,
                                            const QString& strTargetCombo, const QString& strCurrentCombo,
                                            Progress& progress);

} // namespace vesk::purchasing
