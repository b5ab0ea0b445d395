#include "purchasing/OrderQuantities.h"

#include <optional>
#include <vector>

#include <QStringList>

#include "lists/core/ListRetrieval.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "purchasing/EstimatedStock.h"
#include "purchasing/OrderLines.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

namespace {

const QString linesWithItems = QStringLiteral(
    "([List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number])");

// The stock a par method starts from, in purchase units: the last count, the stock estimated from it
// (the count plus what moved after it, as every window shows it, from the run's work table), or none.
QString stockPosition(StockLevel level)
{
    switch (level) {
    case StockLevel::Zero:
        return QStringLiteral("0");
    case StockLevel::Perpetual:
        return QStringLiteral("Nz([%1].[Estimated Stock], 0)").arg(estimatedStockTable);
    case StockLevel::Periodic:
    default:
        return QStringLiteral("Nz(Items.[Stock On Hand Qty], 0)");
    }
}

// A method's quantity of an item in purchase units, with the percentages it binds, in order.
struct MethodExpression {
    QString sql;
    std::vector<Value> parameters{};
};

MethodExpression methodExpression(Method method, const PurchasingOptions& options)
{
    const QString stock = stockPosition(options.stockLevel);
    const QString forecast =
        options.forecastVersion ? QStringLiteral(" + Nz(Items.[Standard Cost], 0)") : QString();
    const QString minimumNeed = QStringLiteral("(Nz(Items.[Min Par Level], 0) - %1%2)").arg(stock, forecast);
    const QString maximumNeed = QStringLiteral("(Nz(Items.[Max Par Level], 0) - %1%2)").arg(stock, forecast);
    const QString lastUsage = QStringLiteral("Nz([Item Stats].[Usage Qty Last], 0)");
    auto percent = [&](int index) {
        return std::vector<Value>{Value(options.percents[std::size_t(index)] / 100)};
    };
    switch (method) {
    case Method::MinimumPar:
        return {minimumNeed};
    case Method::MinimumParTimes:
        return {minimumNeed + QStringLiteral(" * ?"), percent(0)};
    case Method::MaximumPar:
        return {maximumNeed};
    case Method::MaximumParBelowMinimum:
        return {QStringLiteral("IIf(%1 > 0, %2, 0)").arg(minimumNeed, maximumNeed)};
    case Method::PercentOfLastUse:
        return {lastUsage + QStringLiteral(" * Nz(Items.[Sugg Order Percent], 0) / 100")};
    case Method::LastUsageTimes:
        return {lastUsage + QStringLiteral(" * ?"), percent(1)};
    case Method::StandardOrderTimes:
        return {QStringLiteral("Nz(Items.[Standard Order], 0) * ?"), percent(2)};
    case Method::ForecastTimes:
        return {QStringLiteral("Nz(Items.[Standard Cost], 0) * ?"), percent(3)};
    }
    return {QStringLiteral("0")};
}

// The order in which the chosen methods run; the first sets the quantity, each later one keeps the
// larger of the quantity and its own.
constexpr Method methodOrder[] = {Method::MinimumPar,         Method::MinimumParTimes,
                                  Method::MaximumPar,         Method::MaximumParBelowMinimum,
                                  Method::PercentOfLastUse,   Method::LastUsageTimes,
                                  Method::StandardOrderTimes, Method::ForecastTimes};

// Whether the run estimates each item's stock: at the perpetual level, when a chosen method starts from
// the stock on hand (the par methods).
bool estimatesStock(const PurchasingOptions& options)
{
    if (options.stockLevel != StockLevel::Perpetual)
        return false;
    for (Method method :
         {Method::MinimumPar, Method::MinimumParTimes, Method::MaximumPar, Method::MaximumParBelowMinimum})
        if (options.uses(method))
            return true;
    return false;
}

// The lines with their items, statistics and, when the run worked it out, estimated stock.
QString methodSources(bool estimated)
{
    QString sources = QStringLiteral("(%1 LEFT JOIN [Item Stats] ON Items.[Record Number] = [Item "
                                     "Stats].[Item Record Number])")
                          .arg(linesWithItems);
    if (estimated)
        sources = QStringLiteral("%1 LEFT JOIN [%2] ON Items.[Record Number] = [%2].[Item Record Number]")
                      .arg(sources, estimatedStockTable);
    return sources;
}

// What each item of the list lacks in purchase units by the chosen methods, read in one pass over its
// lines joined to their items and statistics, each method's quantity a column: the first method chosen
// sets the quantity, each later one keeps the larger (on a tie the quantity stays). None when no method
// is chosen.
std::optional<ItemQuantities> lackingByMethods(db::Database& company, const PurchasingOptions& options,
                                               const std::vector<Value>& list, bool estimated)
{
    QStringList columns;
    std::vector<Value> parameters;
    for (Method method : methodOrder) {
        if (!options.uses(method))
            continue;
        const MethodExpression expression = methodExpression(method, options);
        columns << QStringLiteral("(%1)").arg(expression.sql);
        parameters.insert(parameters.end(), expression.parameters.begin(), expression.parameters.end());
    }
    if (columns.isEmpty())
        return std::nullopt;
    parameters.insert(parameters.end(), list.begin(), list.end());
    ItemQuantities lacking;
    for (db::Recordset line = company.openRecordset(
             QStringLiteral("SELECT [List Bodies].[Item Record Number], %1 FROM %2")
                     .arg(columns.join(QStringLiteral(", ")), methodSources(estimated)) +
                 itemLinesCriterion(),
             db::RecordsetType::ForwardOnly, parameters);
         !line.eof(); line.moveNext()) {
        double quantity = line.value(1).orIfNull(Value(0.0)).toDouble();
        for (int method = 2; method <= int(columns.size()); ++method) {
            const double more = line.value(method).orIfNull(Value(0.0)).toDouble();
            if (!(quantity >= more))
                quantity = more;
        }
        lacking.try_emplace(line.value(0).toLong(), quantity);
    }
    return lacking;
}

// The progress captions; estimating the stock reads each item's history, so the user may then stop it,
// whatever step before hid the stop button.
void showProgress(const PurchasingOptions& options, const QString& strTargetCombo, Progress& progress)
{
    const QString calculating = QStringLiteral("Calculating Order Quantities . . .");
    const QString listNumber = QStringLiteral("List #: ") + strTargetCombo;
    if (estimatesStock(options))
        progress.begin(calculating, listNumber, 0, StopButton::Shown);
    else
        progress.setLines(calculating, listNumber);
}

// Deletes the lines that need nothing, unless the options keep them.
void cleanUp(db::Database& company, const PurchasingOptions& options, const std::vector<Value>& list)
{
    if (!options.keepEmptyLines)
        company.execute(QStringLiteral("DELETE FROM [List Bodies]") + itemLinesCriterion() +
                            QStringLiteral(" AND [List Bodies].Quantity <= 0"),
                        list, db::OnRowError::Fail);
}

// A posted list's item lines are marked for reposting and keep the values they were posted with; an
// unposted list's new quantities carry the values its type gives them, as opening it would, for the
// printout or posting that may follow.
void markLines(db::Database& company, const std::vector<Value>& list)
{
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Type] = ? AND [Serial Number] = ?"),
        db::RecordsetType::Snapshot, list);
    const qint16 postedStatus =
        header.eof() ? qint16(0) : qint16(header.value(u"Posted Status").orIfNull(Value(0.0)).toDouble());
    if (postedStatus > 0)
        company.execute(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].[Repost Status] = 'Y'") +
                            itemLinesCriterion(),
                        list, db::OnRowError::Fail);
    if (lists::retrievalMayChangeLines(postedStatus))
        lists::ExtendValuesByListType(company, list[0].toText(), list[1].toLong());
}

} // namespace

bool CalculateOrderQuantities(db::Database& company, const PurchasingOptions& options,
                              const QString& strTargetCombo, Progress& progress)
{
    const std::vector<Value> list = listParameters(strTargetCombo);
    db::Transaction transaction(company);
    OrderLines lines(company, list);
    if (lines.empty())
        return true;
    showProgress(options, strTargetCombo, progress);
    const ui::Hourglass hourglass;
    if (estimatesStock(options) && !MakeEstimatedStock(company, list, progress))
        return false;
    const std::optional<ItemQuantities> lacking =
        lackingByMethods(company, options, list, estimatesStock(options));
    const bool addEarlier = options.earlierQuantities != EarlierQuantities::Replace &&
                            options.building.target != lists::TargetNewList;
    lines.order(lacking, addEarlier, options.rounding);
    cleanUp(company, options, list);
    markLines(company, list);
    if (estimatesStock(options))
        DropEstimatedStock(company);
    transaction.commit();
    return true;
}

} // namespace vesk::purchasing
