#pragma once

#include <array>

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The options of one purchasing process setup: its `Activity Report Setups` row of Type "Purchasing".
// Its numbered fields hold the control index of the chosen option (100 to 411), -1/0 flags, or indexes
// into fixed lists; the enumerations below give the codes their names. A code that names no option is
// kept as it is stored and matches none of them.
namespace vesk::purchasing {

// N2: where merged item lines come from.
enum class ItemSource { SelectedItems = 100, SelectedLists = 101, CurrentList = 102, None = 109 };
// N10: which lists receive the order quantities.
enum class Target { NewList = 200, CurrentList = 201, SelectedLists = 202 };
// N30: the date of new lists and copies.
enum class ListDate { Today = 203, TargetDates = 204, ThisDate = 205 };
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
    qint32 number = 0;
    // The process setup that owns the row: every selection set of the process is named with it.
    qint32 setupNumber = 0;
    ItemSource itemSource = ItemSource::SelectedItems;
    int itemCriterion = 0;
    int listOrder = 0;
    bool reorganize = false;
    bool copyFirst = false;
    bool merge = false;
    Target target = Target::NewList;
    qint16 newListImportance = 2;
    QString newListReportClass{};
    ListDate listDate = ListDate::Today;
    QString thisDate{};
    // S3 as stored: one character per method, any code but 0 meaning chosen.
    QString methodFlags{};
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
    // "= date,= date" or "= (No Date)" for a bound left open.
    QString periodNotes{};
    bool markLowestCost = false;

    bool uses(Method method) const;
    // The forecast method chosen as the options window writes it (code 1, not merely non-zero).
    bool forecastMethodChosen() const;
    int methodCount() const;
};

// Reads the options row with this Number; a number no row has raises 3021.
PurchasingOptions ReadPurchasingOptions(db::Database& company, qint32 optionsNumber);

// Brings the options row that the recordset stands on to what the options window shows when it opens
// it: the owning setup's number and name; the first-use values when the row was never opened
// (`Options Set` empty); then every option group left at 0 or empty gets its default code, an importance
// of 0 becomes 2, a percentage of 0 or empty becomes 100 and method flags shorter than nine characters
// become the default flags. Other stored values stay. The caller stores the row.
void CompletePurchasingOptions(db::Recordset& options, qint32 setupNumber, const QString& setupName);

// The selection sets of a purchasing setup, each named with Str(setup number), leading blank included.
QString reportClassSet(qint32 setupNumber);
QString targetListSet(qint32 setupNumber);
QString forecastListSet(qint32 setupNumber);
QString sourceListSet(qint32 setupNumber, int listOrder);

} // namespace vesk::purchasing
