#include "purchasing/ForecastQuantities.h"

#include <optional>

#include <QStringList>

#include "lists/core/ItemRangeSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/core/Services.h"
#include "purchasing/ForecastStore.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

namespace {

bool isNeeded(const PurchasingOptions& options)
{
    if (options.uses(Method::ForecastTimes))
        return true;
    return options.forecastVersion &&
           (options.uses(Method::MinimumPar) || options.uses(Method::MaximumPar) ||
            options.uses(Method::MaximumParBelowMinimum) || options.uses(Method::MinimumParTimes));
}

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

// A bound of the period: the notes' text after "= ", when it is a date.
std::optional<DateTime> periodBound(const QString& text)
{
    return vb::parseDate(QStringView(text).mid(2).trimmed());
}

// The date criterion of the activity source and its values; empty when a bound it needs is no date.
QString periodCriterion(const PurchasingOptions& options, std::vector<Value>& parameters)
{
    const bool fromStart = options.periodStart == PeriodStart::AtDate;
    const bool toEnd = options.periodEnd == PeriodEnd::AtDate;
    if (!fromStart && !toEnd)
        return {};
    const qsizetype comma = options.periodNotes.indexOf(u',');
    if (comma < 0)
        return {};
    const std::optional<DateTime> start = periodBound(options.periodNotes.left(comma));
    const std::optional<DateTime> end = periodBound(options.periodNotes.mid(comma + 1));
    if ((fromStart && !start) || (toEnd && !end))
        return {};
    QString criterion;
    if (fromStart) {
        criterion += QStringLiteral(" AND [Activity File].[Posting Date & Time] >= ?");
        parameters.emplace_back(start->datePart());
    }
    if (toEnd) {
        // The end day counts whole.
        criterion += QStringLiteral(" AND [Activity File].[Posting Date & Time] <= ?");
        parameters.emplace_back(*DateTime::fromDayNumber(end->dayNumber(), DateTime::SecondsPerDay - 1));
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

ForecastOutcome CalculateForecastQuantities(db::Database& company, const PurchasingOptions& options,
                                            const QString& strTargetCombo, const QString& strCurrentCombo,
                                            Progress& progress)
{
    if (!isNeeded(options))
        return ForecastOutcome::NotNeeded;
    progress.setLines(QStringLiteral("Calculating Forecast Quantities . . ."), QString());
    db::Transaction transaction(company);
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET Duplicated = False WHERE Nz(Duplicated, True) <> False"),
        db::OnRowError::Fail);
    markBasis(company, options, strTargetCombo, strCurrentCombo);
    db::Recordset source = openSource(company, options);
    company.execute(QStringLiteral("UPDATE Items SET [Standard Cost] = 0 WHERE Nz([Standard Cost], 1) <> 0"),
                    db::OnRowError::Fail);
    if (source.eof()) {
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
            const double stockPerPurchase = conversion.value(0).orIfNull(Value(0.0)).toDouble();
            forecasts.add(item, quantity / (stockPerPurchase == 0 ? 1 : stockPerPurchase));
        } else if (unit == u"S" || unit == u"B") {
            forecasts.ExplodeForecastRecipe(item, quantity);
        }
    }
    forecasts.store();
    transaction.commit();
    return ForecastOutcome::Forecast;
}

} // namespace vesk::purchasing
