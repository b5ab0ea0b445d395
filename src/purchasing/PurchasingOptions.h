#pragma once

#include <array>
#include <optional>

#include <QString>

#include "lists/core/ListBuildingOptions.h"
#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
}

// The options of one purchasing process setup: its `Activity Report Setups` row of Type "Purchasing",
// whose list-building part (item source, targets, copies, merge, rebuild, new lists) it shares with list
// making. Its numbered fields hold the control index of the chosen option (100 to 411), -1/0 flags, or
// indexes into fixed lists; the enumerations below give the purchasing codes their names. A code that
// names no option is kept as it is stored and matches none of them.
namespace vesk::purchasing {

// N18: the stock level the par methods start from.
enum class StockLevel { Periodic = 300, Perpetual = 301, Zero = 302 };
// N20: the rounding of order quantities.
enum class Rounding { Precise = 303, Whole = 304, StandardOrder = 305 };
// N17: a target's earlier quantities.
enum class EarlierQuantities { Add = 306, Replace = 307 };
// N21: where the forecast comes from.
enum class ForecastSource { Activity = 400, SelectedLists = 401, CurrentList = 402 };
// N22: the activity summed for the forecast.
enum class ForecastActivity { PeriodicUse = 403, PerpetualUse = 404, Receiving = 405 };
// N24 and N25: the forecast period's bounds.
enum class PeriodStart { AtTheStart = 406, AtDate = 407 };
enum class PeriodEnd { AtTheEnd = 408, AtDate = 409 };

// The eight order quantity methods, by their position in the method flags (S3), 1 to 8.
enum class Method {
    MinimumPar = 1,
    MaximumPar = 2,
    MaximumParBelowMinimum = 3,
    PercentOfLastUse = 4,
    MinimumParTimes = 5,
    LastUsageTimes = 6,
    StandardOrderTimes = 7,
    ForecastTimes = 8
};
inline constexpr int MethodCount = 8;

// The method flags a new row gets: only "Build to minimum par", and a ninth flag that nothing reads.
QString defaultMethodFlags();

// The options as the process reads them, once, at the start of a run.
struct PurchasingOptions {
    // The targets, their preparation and the new list; its flags are the method flags below.
    lists::ListBuildingOptions building{};
    std::array<double, 4> percents{100, 100, 100, 100};
    StockLevel stockLevel = StockLevel::Periodic;
    bool forecastVersion = false;
    Rounding rounding = Rounding::Whole;
    EarlierQuantities earlierQuantities = EarlierQuantities::Add;
    bool keepEmptyLines = false;
    ForecastSource forecastSource = ForecastSource::Activity;
    ForecastActivity forecastActivity = ForecastActivity::PeriodicUse;
    PeriodStart periodStart = PeriodStart::AtTheStart;
    PeriodEnd periodEnd = PeriodEnd::AtTheEnd;
    // The period's start and end dates, where they have one: those the options window last showed
    // (Notes: "= date,= date", "= (No Date)" for none), until SettleForecastPeriod reads them as they
    // stand at the run.
    std::array<std::optional<DateTime>, 2> periodDates{};
    // The period's start and end as the user typed or chose them (S1, S2): a date, a time period's
    // name, or empty.
    QString periodStartText{};
    QString periodEndText{};
    // The date the floating time periods ("Today", "This Month", "Current Weekly Period" ...) are
    // relative to (N26, S5): today, or the date typed under "This date:".
    bool periodsAsOfToday = true;
    QString periodsAsOfDate{};
    bool markLowestCost = false;

    // S3 as stored: one character per method, any code but 0 meaning chosen.
    const QString& methodFlags() const { return building.flags; }
    bool uses(Method method) const;
    // The forecast method chosen as the options window writes it (code 1, not merely non-zero).
    bool forecastMethodChosen() const;
    int methodCount() const;
};

// Reads the options row with this Number; a number no row has raises 3021.
PurchasingOptions ReadPurchasingOptions(db::Database& company, qint32 optionsNumber);

// Makes the options row ready for its options window, as every opening does: what list making's options
// get (lists::PrepareListMakingOptions), and for purchasing every option group left at 0 or empty its
// default code, a percentage of 0 or empty 100, and method flags shorter than nine characters the
// default flags. Other stored values stay. A row that is not there raises 3021.
void PreparePurchasingOptions(db::Database& company, qint32 optionsRow, qint32 processRow,
                              const QString& processName);

} // namespace vesk::purchasing
