#include "reports/core/ActivitySelection.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/CostBasis.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

const QString recordFields = QStringLiteral(
    "[Activity File].[Item Record Number], [Activity File].[Posting Date & Time], [Activity "
    "File].[Cost or Price 1], [Activity File].[Cost or Price 2], [Activity File].Quantity, "
    "[Activity File].[Periodic Qty On Hand], [Activity File].[Periodic Val On Hand], [Activity "
    "File].[Perpetual Qty On Hnd], [Activity File].[Perpetual Val On Hnd], [Activity File].Value, "
    "[Activity File].Type ");
const QString summaryTotalsFields = QStringLiteral(
    "[Activity File].[Item Record Number], Last([Activity File].[Posting Date & Time]) As [Posting "
    "Date & Time], Last([Activity File].[Type]) As [Type], Sum([Activity File].[Quantity]) As "
    "[Quantity], Sum([Activity File].[Value]) As [Value], Last([Activity File].[Cost or Price 1]) As "
    "[Cost or Price 1], Last([Activity File].[Cost or Price 2]) As [Cost or Price 2], Last([Activity "
    "File].[Periodic Qty On Hand]) As [Periodic Qty On Hand], Last([Activity File].[Perpetual Qty On "
    "Hnd]) As [Perpetual Qty On Hnd]");
const QString summaryAveragesFields = QStringLiteral(
    "[Activity File].[Item Record Number], Last([Activity File].[Posting Date & Time]) As [Posting "
    "Date & Time], Last([Activity File].[Type]) As [Type], Avg([Activity File].[Quantity]) As "
    "[Quantity], Avg([Activity File].[Value]) As [Value], Avg([Activity File].[Cost or Price 1]) As "
    "[Cost or Price 1], Avg([Activity File].[Cost or Price 2]) As [Cost or Price 2], Avg([Activity "
    "File].[Periodic Qty On Hand]) As [Periodic Qty On Hand], Avg([Activity File].[Periodic Val On "
    "Hand]) As [Periodic Val On Hand], Avg([Activity File].[Perpetual Qty On Hnd]) As [Perpetual Qty "
    "On Hnd], Avg([Activity File].[Perpetual Val On Hnd]) As [Perpetual Val On Hnd]");
// Grouped through a sort of the rows as read, never by walking the item index: that walk fetches every
// record out of its stored place, and over years of history it is many times slower than reading them.
const QString byItem = QStringLiteral(" GROUP BY +[Activity File].[Item Record Number]; ");

// The first or last record of each item, from the work table filled in item, time and transaction order.
QString instanceFields(const QString& aggregate)
{
    QString fields = QStringLiteral("[Activity FirstLast].[Item Record Number]");
    for (const char* field :
         {"Posting Date & Time", "Type", "Quantity", "Value", "Cost or Price 1", "Cost or Price 2",
          "Periodic Qty On Hand", "Periodic Val On Hand", "Perpetual Qty On Hnd", "Perpetual Val On Hnd"})
        fields += QStringLiteral(", %1([Activity FirstLast].[%2]) As [%2]")
                      .arg(aggregate, QString::fromLatin1(field));
    return fields;
}

// A weighted-average cost column summed over an item's records: its quantity times the value on hand
// over the quantity on hand, or times its own cost where nothing was on hand.
QString averageCostColumn(const QString& value, const QString& quantity, const QString& name)
{
    return QStringLiteral(", Sum([Activity File].[Quantity]*((([Activity File].[%1]*([Activity "
                          "File].[%2]<>0))/(([Activity "
                          "File].[%2]<>0)*[Activity File].[%2]+([Activity File].[%2]=0)))-(([Activity "
                          "File].[%2]=0)*[Activity "
                          "File].[Cost or Price 1]))) AS %3")
        .arg(value, quantity, name);
}

// What an item's records cost as each was posted: each record's quantity at its own cost.
const QString historicSalesCostColumn =
    QStringLiteral(", Sum([Activity File].[Quantity]*[Activity File].[Cost or Price 1]) AS TtlSlsCost");

// Which items count by their role in item groups: unjoined, proxies, members.
QString itemKindCondition(const db::Recordset& setup)
{
    QStringList kinds;
    if (isTickedIn(setup, u"N5"))
        kinds << QStringLiteral("[Item Groups].Status Is Null");
    if (isTickedIn(setup, u"N6"))
        kinds << QStringLiteral("[Item Groups].Status = 'M'");
    if (isTickedIn(setup, u"N7"))
        kinds << QStringLiteral("[Item Groups].Status = 'S'");
    // No kind chosen selects no item (the setup window refuses to run such a setup).
    return QStringLiteral(" AND (") + (kinds.isEmpty() ? QStringLiteral("False") : kinds.join(u" OR ")) +
           QStringLiteral(")");
}

// The activity types the core query reads: the setup's set, or for the stock on hand log listings every
// available, standard type that is no balance forward, read from the catalogue itself.
struct TypeSource {
    QString table;
    QString key;
    QString condition;
};

// The activity types of the report and their dates. A comparative format's records are those of its
// left side's types over the left range and those of its right side's types over the right range.
TypeSource typeSource(qint32 columnFormat, const SelectionRequest& request, QString& dateClause)
{
    const qint32 setupNumber = request.setupNumber;
    dateClause = request.dateClause;
    if (isStockOnHandLogFormat(columnFormat))
        return {
            QStringLiteral("[Activity Types]"), QStringLiteral("[Activity Types].Code"),
            QStringLiteral("[Activity Types].[Available] = True AND [Activity Types].[Standard] = True AND "
                           "[Activity Types].[Balance Forward] = False")};
    const auto typesOf = [setupNumber](ActivitySet set) {
        return QStringLiteral("Selections.Group= '") + activitySetName(set, setupNumber) +
               QStringLiteral("'");
    };
    if (isComparativeFormat(columnFormat)) {
        const QString sides = QStringLiteral("((") + typesOf(ActivitySet::TypesLeft) + u' ' + dateClause +
                              QStringLiteral(") OR (") + typesOf(ActivitySet::TypesRight) + u' ' +
                              request.rightDateClause + QStringLiteral("))");
        // The two sides' ranges are read together, in the order of the date index from its first day.
        dateClause = QStringLiteral("AND [Activity File].[Posting Date & Time] >= #1/1/100#");
        return {QStringLiteral("Selections"), QStringLiteral("Selections.Selection"), sides};
    }
    return {QStringLiteral("Selections"), QStringLiteral("Selections.Selection"),
            typesOf(ActivitySet::TypesNormal)};
}

// The history is read in the order of its date index: each item's records reach the grouping in date
// and transaction order, so that "last" is the latest record, and the records of a range of days are
// read alone: the date clause always has a start (the first day there can be for a report without a
// start date). The type is matched in the activity types, never through an index on the history built
// for each report.
QString coreQuery(const db::Recordset& setup, const TypeSource& types, const QString& fields,
                  const QString& grouping, const QString& dateClause)
{
    const QString join = types.table + QStringLiteral(" INNER JOIN [Activity File] ON ") + types.key +
                         QStringLiteral(" = +[Activity File].Type");
    if (isTickedIn(setup, u"N4"))
        return QStringLiteral("SELECT DISTINCTROW ") + fields + QStringLiteral(" FROM ") + join +
               QStringLiteral(" WHERE ((") + types.condition + QStringLiteral(")) ") + dateClause + grouping;
    return QStringLiteral("SELECT DISTINCTROW ") + fields + QStringLiteral(" FROM (") + join +
           QStringLiteral(") LEFT JOIN [Item Groups] ON [Activity File].[Item Record Number] = [Item "
                          "Groups].[Item Record Number] WHERE ") +
           types.condition + u' ' + dateClause + itemKindCondition(setup) + grouping;
}

QString fromClause(const SelectionRequest& request, const SortClauses& clauses, const QString& itemSet)
{
    const QString core = QStringLiteral("([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item Record "
                                        "Number] = ItemsAR.[Record Number]) ");
    if (request.allItems && request.allReportClasses)
        return QStringLiteral("(") + core + clauses.closeParen;
    if (request.allItems)
        return QStringLiteral("((") + core.trimmed() +
               QStringLiteral(" INNER JOIN RCFilter ON RCFilter.Name = ItemsAR.[Report Class]) ") +
               clauses.closeParen;
    if (request.allReportClasses)
        return clauses.fromClause + QStringLiteral(" WHERE ((Selections.Group = '") + itemSet +
               QStringLiteral("')) ");
    return QStringLiteral("RCFilter INNER JOIN (") + clauses.fromClause +
           QStringLiteral(") ON RCFilter.Name = ItemsAR.[Report Class] WHERE [Selections].[Group] = '") +
           itemSet + QStringLiteral("' ");
}

QString activityStatusCondition(const db::Recordset& setup)
{
    if (isTickedIn(setup, u"N4"))
        return {};
    switch (wholeNumberIn(setup, u"N3")) {
    case 2:
        return QStringLiteral("[Activity Status] = '1' ");
    case 3:
        return QStringLiteral("[Activity Status] = '2' ");
    default:
        return {};
    }
}

} // namespace

ActivitySelection SelectActivityRecords(db::Database& company, ReportRunState& run,
                                        const SelectionRequest& request)
{
    ActivitySelection selection;
    const db::Recordset& setup = run.rsReportSetup;
    const qint32 columnFormat = wholeNumberIn(setup, u"N13");
    const std::optional<EngineRowFormat> rowFormat = engineRowFormat(request.rowFormat);
    if (!rowFormat || !columnFormatPrints(columnFormat, *rowFormat)) {
        selection.outcome = SelectionOutcome::RowFormatRefused;
        return selection;
    }
    QString dateClause;
    const TypeSource types = typeSource(columnFormat, request, dateClause);

    QString fields;
    QString grouping;
    switch (*rowFormat) {
    case EngineRowFormat::LogRecords:
    case EngineRowFormat::Change:
        fields = recordFields;
        break;
    case EngineRowFormat::SummaryTotals:
        fields = summaryTotalsFields;
        grouping = byItem;
        break;
    case EngineRowFormat::SummaryAverages:
        fields = summaryAveragesFields;
        grouping = byItem;
        break;
    case EngineRowFormat::FirstInstances:
    case EngineRowFormat::LastInstances:
        fields = QStringLiteral("[Activity File].*");
        break;
    }
    // The weighted-average cost columns sum over an item's records: only the grouped row formats have them.
    if (!grouping.isEmpty()) {
        if (request.costMethod == u"Historic Periodic WA")
            fields += averageCostColumn(QStringLiteral("Periodic Val On Hand"),
                                        QStringLiteral("Periodic Qty On Hand"), QStringLiteral("TtlPrdVal"));
        else if (request.costMethod == u"Historic Perpetual WA")
            fields += averageCostColumn(QStringLiteral("Perpetual Val On Hnd"),
                                        QStringLiteral("Perpetual Qty On Hnd"), QStringLiteral("TtlPptVal"));
        else if (request.costMethod == u"Historic Sales Cost")
            fields += historicSalesCostColumn;
        fields += HistoricValueColumn(*rowFormat, request.costMethod);
    }
    QString core = coreQuery(setup, types, fields, grouping, dateClause);

    if (*rowFormat == EngineRowFormat::FirstInstances || *rowFormat == EngineRowFormat::LastInstances) {
        company.execute(QStringLiteral("DELETE * FROM [Activity FirstLast]"));
        company.execute(
            QStringLiteral("INSERT INTO [Activity FirstLast] ") + core +
            QStringLiteral(" ORDER BY +[Activity File].[Item Record Number], [Activity File].[Posting "
                           "Date & Time], [Activity File].[Transaction Number];"));
        core =
            QStringLiteral("SELECT DISTINCTROW ") +
            instanceFields(*rowFormat == EngineRowFormat::FirstInstances ? QStringLiteral("First")
                                                                         : QStringLiteral("Last")) +
            QStringLiteral(" FROM [Activity FirstLast] GROUP BY [Activity FirstLast].[Item Record Number]; ");
    }
    company.setQuerySql(QString::fromUtf16(activityCoreQuery), core);

    const QString itemSet = activityItemSetName(itemSetKeyOfRow(setup, request.setupNumber));
    selection.clauses = BuildSortClauses(wholeNumberIn(setup, u"N1"), wholeNumberIn(setup, u"N2"));
    if (selection.clauses.fromClause.isEmpty()) {
        selection.outcome = SelectionOutcome::NoQuery;
        return selection;
    }
    if (isStockOnHandLogFormat(columnFormat))
        selection.clauses.orderByClause += QStringLiteral(", [Activity Core].Type DESC");

    if (!request.allReportClasses)
        company.setQuerySql(
            QString::fromUtf16(reportClassFilterQuery),
            QStringLiteral("SELECT DISTINCTROW [Report Classes].Name FROM Selections INNER JOIN "
                           "[Report Classes] ON Selections.Selection = [Report Classes].Name WHERE "
                           "Selections.Group= '") +
                activitySetName(ActivitySet::ReportClasses, request.setupNumber) + QStringLiteral("';"));
    QString status = activityStatusCondition(setup);
    if (!status.isEmpty())
        status = (request.allItems ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + status;

    selection.reportQuery =
        QStringLiteral("SELECT DISTINCTROW ItemsAR.*, [Activity Core].*, [Activity Core].[Item "
                       "Record Number] ") +
        selection.clauses.selectSuffix + QStringLiteral(" FROM ") +
        fromClause(request, selection.clauses, itemSet) + status + selection.clauses.orderByClause;
    run.rsReportRows = company.openRecordset(selection.reportQuery, db::RecordsetType::ForwardOnly);
    selection.outcome = run.rsReportRows.eof() ? SelectionOutcome::NoRows : SelectionOutcome::Rows;
    return selection;
}

} // namespace vesk::reports
