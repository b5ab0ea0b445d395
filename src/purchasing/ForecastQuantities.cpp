/*
 * Turns past activity, chosen lists or the current list into per-item forecasts in purchase units.
 * The path runs through marks: CalculateForecastQuantities marks the list lines that form the
 * basis and sums the source rows selected by them, and a ForecastStore gathers the results and
 * writes them to `Items` at the end. For activity the period comes first: SettleForecastPeriod
 * turns the bounds' texts into dates in the options, ForecastPeriodRefusal judges those dates, and
 * the calculation puts them in its query. Called without settling, it uses whatever dates the
 * options already hold.
 */
#include "purchasing/ForecastQuantities.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QStringList>

#include "lists/core/ItemRangeSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/core/Services.h"
#include "posting/core/NamedTimePeriod.h"
#include "purchasing/ForecastStore.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

namespace {

// The gate shared by settling, refusal and calculation, so that the three agree on when a forecast
// matters. ForecastTimes needs one by itself; a par method needs one only with `forecastVersion`
// on, so MinimumPar alone answers false.
bool isNeeded(const PurchasingOptions& options)
{
    if (options.uses(Method::ForecastTimes))
        return true;
    return options.forecastVersion &&
           (options.uses(Method::MinimumPar) || options.uses(Method::MaximumPar) ||
            options.uses(Method::MaximumParBelowMinimum) || options.uses(Method::MinimumParTimes));
}

// Adds this list's lines to the marks and leaves the others alone, so the marks of several lists
// build up; old marks must be cleared before the first call.
void markList(db::Database& company, const QString& combo)
{
    company.execute(QStringLiteral("UPDATE [List Bodies] SET Duplicated = True WHERE [Type] = ? AND "
                                   "[Serial Number] = ?"),
                    listParameters(combo), db::OnRowError::Fail);
}

void markSet(db::Database& company, const QString& setName)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(setName)});
    // The set is read whole before a line is marked, so that the mark-all entry is found wherever
    // it stands among the rows and one update replaces one per list.
    QStringList combos;
    for (; !rows.eof(); rows.moveNext())
        combos << rows.value(u"Selection").orIfNull(Value(QString())).toText();
    if (combos.contains(lists::MarkAllSelection)) {
        company.execute(QStringLiteral("UPDATE [List Bodies] SET Duplicated = True"), db::OnRowError::Fail);
        return;
    }
    for (const QString& combo : combos)
        markList(company, combo);
}

void markBasis(db::Database& company, const PurchasingOptions& options, const QString& target,
               const QString& current)
{
    // With the activity source, a target other than the new, current or selected lists marks no
    // line; the source is then empty and the run ends as NoSourceData.
    switch (options.forecastSource) {
    case ForecastSource::Activity:
        if (options.building.target == lists::TargetNewList ||
            options.building.target == lists::TargetCurrentList)
            markList(company, target);
        else if (options.building.target == lists::TargetSelectedLists)
            markSet(company, lists::targetListsSetName(options.building.processSetup));
        break;
    case ForecastSource::SelectedLists:
        markSet(company, lists::forecastListsSetName(options.building.processSetup));
        break;
    case ForecastSource::CurrentList:
        markList(company, current);
        break;
    }
}

// A bound of the period as the options hold it: whether the forecast counts from (or up to) it, its
// date, the text the user typed or chose for it, and the words of its options.
struct Bound {
    bool chosen;
    std::optional<DateTime> date;
    QString text;
    const char* name;       // "start", "end"
    const char* option;     // "Start at:"
    const char* openOption; // "Start at the start"
    const char* field;      // "S1": the options row's field its box stores
};

// The start is at 0 and the end at 1, the order of `periodDates`; ForecastPeriodRefusal relies on
// it to reach the opposite bound as 1 - side. The texts are trimmed, so a box holding only blanks
// counts as empty.
std::array<Bound, 2> periodBounds(const PurchasingOptions& options)
{
    return {Bound{options.periodStart == PeriodStart::AtDate, options.periodDates[0],
                  options.periodStartText.trimmed(), "start", "Start at:", "Start at the start", "S1"},
            Bound{options.periodEnd == PeriodEnd::AtDate, options.periodDates[1],
                  options.periodEndText.trimmed(), "end", "End at:", "End at the end", "S2"}};
}

// A date, and the name of the time period that gives it where a name does.
QString boundWords(const DateTime& date, const QString& text)
{
    const QString name = text.trimmed();
    return vb::dateText(date) +
           (name.isEmpty() || vb::parseDate(name) ? QString() : QStringLiteral(" ('%1')").arg(name));
}

// What to do about a bound that gives no date: where it is set and what it takes.
QString mendBoundText(const Bound& bound)
{
    return QStringLiteral(
               "  In this setup's options (4 Forecasting), type a date or the name of a time period "
               "in '%1', or choose '%2'.")
        .arg(QString::fromLatin1(bound.option), QString::fromLatin1(bound.openOption));
}

// The date criterion of the activity source and its values: each bound chosen that holds a date. A
// chosen bound that names no date adds nothing; ForecastPeriodRefusal refuses the run where that would
// drop a bound the user gave.
QString periodCriterion(const PurchasingOptions& options, std::vector<Value>& parameters)
{
    if (options.periodStart != PeriodStart::AtDate && options.periodEnd != PeriodEnd::AtDate)
        return {};
    const std::array<Bound, 2> bounds = periodBounds(options);
    QString criterion;
    // Each criterion is appended together with its value, after the activity type that openSource
    // puts first, because the ? marks are matched by position. The start counts from midnight of
    // its day.
    if (bounds[0].chosen && bounds[0].date) {
        criterion += QStringLiteral(" AND [Activity File].[Posting Date & Time] >= ?");
        parameters.emplace_back(bounds[0].date->datePart());
    }
    if (bounds[1].chosen && bounds[1].date) {
        // The end day counts whole.
        criterion += QStringLiteral(" AND [Activity File].[Posting Date & Time] <= ?");
        // An end of 12/24 becomes 12/24 23:59:59, the last second of that day; at midnight, the <=
        // would drop what was posted later on the 24th.
        parameters.emplace_back(
            *DateTime::fromDayNumber(bounds[1].date->dayNumber(), DateTime::SecondsPerDay - 1));
    }
    return criterion;
}

const char* activityType(ForecastActivity activity)
{
    switch (activity) {
    case ForecastActivity::PeriodicUse:
        return "US";
    case ForecastActivity::PerpetualUse:
        return "DE";
    case ForecastActivity::Receiving:
        return "RE";
    }
    return nullptr;
}

// The source rows: item, unit type and summed quantity.
db::Recordset openSource(db::Database& company, const PurchasingOptions& options)
{
    // The activity rows carry the constant 'P', so their sums go straight to the store as purchase
    // units, with no conversion or recipe.
    if (options.forecastSource == ForecastSource::Activity) {
        const char* type = activityType(options.forecastActivity);
        std::vector<Value> parameters{Value(type != nullptr ? QString::fromLatin1(type) : QString())};
        const QString period = periodCriterion(options, parameters);
        // Each activity record once, however many marked lines its item stands on. The history is read
        // in stored order (or through the date index for a period) and the records sorted by item: read
        // item by item through the item index, a list of every item fetches each record out of its place.
        return company.openRecordset(
            QStringLiteral("SELECT [Activity File].[Item Record Number], 'P' AS [Unit Type], "
                           "Sum([Activity File].Quantity) AS SumOfQuantity FROM [Activity File] WHERE "
                           "[Activity File].[Type] = ?") +
                period +
                QStringLiteral(
                    " AND +[Activity File].[Item Record Number] IN (SELECT [List Bodies].[Item "
                    "Record Number] FROM [List Bodies] WHERE [List Bodies].Duplicated = True) GROUP "
                    "BY +[Activity File].[Item Record Number]"),
            db::RecordsetType::Snapshot, parameters);
    }
    // Grouped by item and unit type, so an item listed in both purchase and stock units gives two
    // rows; ForecastStore::add brings them together after conversion.
    return company.openRecordset(
        QStringLiteral("SELECT [List Bodies].[Item Record Number], [List Bodies].[Unit Type], "
                       "Sum([List Bodies].Quantity) AS SumOfQuantity FROM [List Bodies] WHERE "
                       "[List Bodies].Duplicated = True AND [List Bodies].[Item Record Number] > 0 GROUP BY "
                       "[List Bodies].[Item Record Number], [List Bodies].[Unit Type]"),
        db::RecordsetType::Snapshot);
}

void warnNoSourceData()
{
    ui::beep();
    ui::msgBox(QStringLiteral("Warning:  no forecast source data is available but the current list will be "
                              "processed without forecasting.  To correct this, try changing the forecast "
                              "settings or unselect forecasting."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("No Forecasting Source Data Warning"));
}

} // namespace

// Looks at the start, then the end, and last at the two together; the first refusal found is the
// answer, so one problem is told at a time. It reads the dates as they stand in the options, which
// is why SettleForecastPeriod has to run before it: an old date beside a new text would pass.
std::optional<RunRefusal> ForecastPeriodRefusal(const PurchasingOptions& options)
{
    if (!isNeeded(options) || options.forecastSource != ForecastSource::Activity)
        return std::nullopt;
    const std::array<Bound, 2> bounds = periodBounds(options);
    for (std::size_t side = 0; side < bounds.size(); ++side) {
        const Bound& bound = bounds[side];
        const Bound& other = bounds[1 - side];
        if (!bound.chosen || bound.date)
            continue;
        const QString box = QString::fromLatin1(bound.field);
        // A typing slip, or a period that has no such date.
        if (!bound.text.isEmpty())
            return RunRefusal{QStringLiteral("Can't forecast- the %1 of the forecast period, '%2', gives no "
                                             "date: it is not a date or the name of a time period that has "
                                             "one.")
                                      .arg(QString::fromLatin1(bound.name), bound.text) +
                                  mendBoundText(bound),
                              box};
        // An empty box counts the whole history, which would drop the other bound.
        if (other.chosen && other.date)
            return RunRefusal{QStringLiteral("Can't forecast- '%1' is chosen for the forecast period but its "
                                             "box is empty, while the period's %2 is %3.")
                                      .arg(QString::fromLatin1(bound.option), QString::fromLatin1(other.name),
                                           vb::dateText(*other.date)) +
                                  mendBoundText(bound),
                              box};
    }
    const Bound& start = bounds[0];
    const Bound& end = bounds[1];
    if (start.chosen && end.chosen && start.date && end.date)
        if (const std::optional<QString> inverted =
                PeriodStartsAfterItEnds(*start.date, start.text, *end.date, end.text))
            return RunRefusal{
                QStringLiteral("Can't forecast- the forecast period %1.  In this setup's options "
                               "(4 Forecasting), type a date or the name of a time period in "
                               "'Start at:' on or before the end, or in 'End at:' on or after "
                               "the start.")
                    .arg(*inverted),
                QString::fromLatin1(start.field)};
    return std::nullopt;
}

std::optional<QString> PeriodStartsAfterItEnds(const DateTime& start, const QString& startText,
                                               const DateTime& end, const QString& endText)
{
    // Whole days are compared, so a start at 18:00 and an end at 08:00 on the same day pass.
    if (start.dayNumber() <= end.dayNumber())
        return std::nullopt;
    return QStringLiteral("starts on %1, after it ends on %2")
        .arg(boundWords(start, startText), boundWords(end, endText));
}

// Works in two passes: typed dates are settled at once, while names are gathered so that one call
// rebuilds the floating periods and looks them all up. A name that finds nothing leaves its bound
// without a date, which ForecastPeriodRefusal then refuses.
void SettleForecastPeriod(db::Database& company, PurchasingOptions& options)
{
    if (!isNeeded(options) || options.forecastSource != ForecastSource::Activity)
        return;
    const std::array<std::pair<bool, QString>, 2> boxes{
        std::pair{options.periodStart == PeriodStart::AtDate, options.periodStartText.trimmed()},
        std::pair{options.periodEnd == PeriodEnd::AtDate, options.periodEndText.trimmed()}};
    // The bounds that name a period, their texts in the same order.
    std::vector<std::size_t> named;
    QStringList names;
    for (std::size_t side = 0; side < boxes.size(); ++side) {
        const auto& [chosen, text] = boxes[side];
        // A bound not counted, or a box left empty, stands as the options window left it.
        if (!chosen || text.isEmpty())
            continue;
        std::optional<DateTime>& date = options.periodDates[side];
        // A date is tried before a name, so a period whose name reads as a date can't be reached
        // by it.
        if (const std::optional<DateTime> typed = vb::parseDate(text)) {
            date = typed->datePart();
            continue;
        }
        // Cleared before the lookup, so that a date from an earlier reading doesn't survive when
        // the name gives none.
        date.reset();
        // `named` and `names` grow together: with a typed start and 'This Month' as the end, named
        // is {1} and names {'This Month'}, so the first answer goes to periodDates[1].
        named.push_back(side);
        names << text;
    }
    // The floating periods as of the setup's own date, the others as posting left them.
    const posting::NamedPeriodsAsOf periods = posting::RebuildFloatingPeriodsAndFind(
        company, options.periodsAsOfToday, options.periodsAsOfDate, names);
    for (std::size_t at = 0; at < named.size(); ++at) {
        const std::optional<posting::TimePeriodDates>& period = periods.dates[at];
        if (!period)
            continue;
        // The same name can serve both sides: 'This Month' gives its beginning to the start and
        // its ending to the end. If the period has no usable date on that side, the bound stays
        // empty.
        const Value& bound = named[at] == 0 ? period->beginning : period->ending;
        if (!bound.isNull() && vb::IsDate(bound))
            options.periodDates[named[at]] = bound.toDate().datePart();
    }
}

// The order matters: clear the marks, mark the basis, open the source over those marks, zero the
// old forecasts, add up the new ones, store them. Marks left from an earlier run would otherwise
// join the basis.
ForecastOutcome CalculateForecastQuantities(db::Database& company, const PurchasingOptions& options,
                                            const QString& strTargetCombo, const QString& strCurrentCombo,
                                            Progress& progress)
{
    if (!isNeeded(options))
        return ForecastOutcome::NotNeeded;
    // Tested before the transaction opens, so a refusal has nothing to undo. The words are dropped
    // here; a caller gets them by calling ForecastPeriodRefusal itself.
    if (ForecastPeriodRefusal(options))
        return ForecastOutcome::PeriodRefused;
    progress.setLines(QStringLiteral("Calculating Forecast Quantities . . ."), QString());
    db::Transaction transaction(company);
    // Nz reads an empty mark as True, so null marks are set to False too, while lines already
    // False are not rewritten.
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET Duplicated = False WHERE Nz(Duplicated, True) <> False"),
        db::OnRowError::Fail);
    markBasis(company, options, strTargetCombo, strCurrentCombo);
    db::Recordset source = openSource(company, options);
    // Null counts as 1 here, so empty forecasts become 0 as well. ForecastStore::store writes only
    // the items that got a quantity, so this statement is what gives the rest their 0.
    company.execute(QStringLiteral("UPDATE Items SET [Standard Cost] = 0 WHERE Nz([Standard Cost], 1) <> 0"),
                    db::OnRowError::Fail);
    if (source.eof()) {
        // The zeroed forecasts and the marks are kept even without source data. The commit comes
        // before the warning, so that the transaction is not held open while the message waits for
        // the user.
        transaction.commit();
        warnNoSourceData();
        return ForecastOutcome::NoSourceData;
    }
    ForecastStore forecasts(company);
    for (; !source.eof(); source.moveNext()) {
        const qint32 item = source.value(u"Item Record Number").orIfNull(Value(0)).toLong();
        const double quantity = source.value(u"SumOfQuantity").orIfNull(Value(0.0)).toDouble();
        const QString unit = source.value(u"Unit Type").orIfNull(Value(QString())).toText();
        if (unit == u"P") {
            forecasts.add(item, quantity);
        } else if (unit == u"I") {
            db::Recordset conversion = company.openRecordset(
                QStringLiteral("SELECT [Stk To Pur Conv] FROM Items WHERE [Record Number] = ?"),
                db::RecordsetType::Snapshot, {Value(item)});
            if (conversion.eof())
                continue;
            // 24 stock units at 12 per purchase unit make 2; an empty or 0 conversion counts as 1,
            // which keeps the division from giving infinity.
            const double stockPerPurchase = conversion.value(0).orIfNull(Value(0.0)).toDouble();
            forecasts.add(item, quantity / (stockPerPurchase == 0 ? 1 : stockPerPurchase));
        } else if (unit == u"S" || unit == u"B") {
            // The quantity goes to the items the recipe calls for, not to the recipe item for
            // itself. Rows of another unit type add nothing.
            forecasts.ExplodeForecastRecipe(item, quantity);
        }
    }
    // Until here the new quantities exist only in memory, so they must be written before the
    // commit.
    forecasts.store();
    transaction.commit();
    return ForecastOutcome::Forecast;
}

} // namespace vesk::purchasing
