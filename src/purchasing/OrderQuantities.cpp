#include "purchasing/OrderQuantities.h"

#include <vector>

#include <QSet>

#include "lists/core/ListRetrieval.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "purchasing/EstimatedStock.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

namespace {

const QString linesWithItems = QStringLiteral(
    "([List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number])");

// Lines in stock units count their item's stock units per purchase unit; the others are taken as they are.
const QString unitFactor =
    QStringLiteral("IIf([List Bodies].[Unit Type] = 'I', Nz(Items.[Stk To Pur Conv], 1), 1)");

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

// A method's quantity per line in purchase units before the unit factor, with the percentages it
// binds, in order.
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

// Whether a chosen method starts from the stock on hand: the par methods.
bool startsFromStock(const PurchasingOptions& options)
{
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

// Runs the chosen methods; answers whether any ran.
bool applyMethods(db::Database& company, const PurchasingOptions& options, const std::vector<Value>& list,
                  bool estimated)
{
    bool first = true;
    for (Method method : methodOrder) {
        if (!options.uses(method))
            continue;
        const MethodExpression expression = methodExpression(method, options);
        const QString quantity = QStringLiteral("((%1) * %2)").arg(expression.sql, unitFactor);
        std::vector<Value> parameters = expression.parameters;
        QString assigned = quantity;
        if (!first) {
            // On a tie the line keeps its quantity.
            assigned =
                QStringLiteral("IIf([List Bodies].Quantity >= %1, [List Bodies].Quantity, %1)").arg(quantity);
            parameters.insert(parameters.end(), expression.parameters.begin(), expression.parameters.end());
        }
        parameters.insert(parameters.end(), list.begin(), list.end());
        company.execute(QStringLiteral("UPDATE %1 SET [List Bodies].Quantity = %2")
                                .arg(methodSources(estimated), assigned) +
                            itemLinesCriterion(),
                        parameters, db::OnRowError::Fail);
        first = false;
    }
    return !first;
}

// A line as it stood before the methods ran: where it is, what it held, and whether an earlier line of
// the list holds its item.
struct LineBefore {
    QByteArray bookmark;
    double earlier = 0;
    bool ordersNothing = false;
};

void roundQuantities(db::Database& company, Rounding rounding, const std::vector<Value>& list)
{
    if (rounding == Rounding::Whole) {
        // A fraction goes to the next whole number away from zero.
        company.execute(
            QStringLiteral(
                "UPDATE [List Bodies] SET [List Bodies].Quantity = "
                "IIf(Fix([Quantity]) = [Quantity], [Quantity], Fix([Quantity]) + Sgn([Quantity]))") +
                itemLinesCriterion(),
            list, db::OnRowError::Fail);
    } else if (rounding == Rounding::StandardOrder) {
        // Up to whole packs; the margin keeps a quantity that is a multiple but for the last bits of its
        // binary fraction from gaining a pack.
        const QString pack = QStringLiteral("(Items.[Standard Order] * %1)").arg(unitFactor);
        company.execute(
            QStringLiteral("UPDATE %1 SET [List Bodies].Quantity = IIf(Nz(Items.[Standard Order], 0) > 0 AND "
                           "[List Bodies].Quantity > 0 AND %2 > 0, -Int(-([List Bodies].Quantity / %2) + "
                           "0.000000001) * %2, [List Bodies].Quantity)")
                    .arg(linesWithItems, pack) +
                itemLinesCriterion(),
            list, db::OnRowError::Fail);
    }
}

} // namespace

bool CalculateOrderQuantities(db::Database& company, const PurchasingOptions& options,
                              const QString& strTargetCombo, Progress& progress)
{
    const std::vector<Value> list = listParameters(strTargetCombo);
    db::Transaction transaction(company);
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT [List Bodies].[Item Record Number], [List Bodies].Quantity FROM [List Bodies]") +
            itemLinesCriterion() + QStringLiteral(" ORDER BY [List Bodies].[Line Number]"),
        db::RecordsetType::Dynaset, list);
    if (lines.eof())
        return true;
    const QString calculating = QStringLiteral("Calculating Order Quantities . . .");
    const QString listNumber = QStringLiteral("List #: ") + strTargetCombo;
    const bool estimated = options.stockLevel == StockLevel::Perpetual && startsFromStock(options);
    // Estimating the stock reads each item's history: the user may stop it, whatever step before hid
    // the stop button.
    if (estimated)
        progress.begin(calculating, listNumber, 0, StopButton::Shown);
    else
        progress.setLines(calculating, listNumber);
    const ui::Hourglass hourglass;
    if (estimated && !MakeEstimatedStock(company, list, progress))
        return false;

    const bool addBack = options.earlierQuantities != EarlierQuantities::Replace &&
                         options.building.target != lists::TargetNewList;
    // The lines the order is then changed on, in list order: every line whose earlier quantity is added
    // back, and every line of an item that an earlier line of the list holds.
    std::vector<LineBefore> before;
    QSet<qint32> itemsSeen;
    bool itemOnLaterLines = false;
    for (; !lines.eof(); lines.moveNext()) {
        const qint32 item = lines.value(0).toLong();
        const bool ordersNothing = itemsSeen.contains(item);
        itemsSeen.insert(item);
        itemOnLaterLines = itemOnLaterLines || ordersNothing;
        if (addBack || ordersNothing)
            before.push_back({.bookmark = lines.bookmark(),
                              .earlier = lines.value(1).orIfNull(Value(0.0)).toDouble(),
                              .ordersNothing = ordersNothing});
    }

    // An item's order is made once a list: its first line takes it, in its own unit, and its other lines
    // order nothing, so that what an item's lines order adds up to what it lacks, however many lines
    // (of however many units: a rebuild keeps an item's lines of two units apart) hold it. Added back,
    // each line then adds what it held.
    const bool ordered = applyMethods(company, options, list, estimated);
    auto writeBefore = [&](bool laterLinesOnly, auto quantity) {
        lines.requery();
        for (const LineBefore& line : before) {
            if (laterLinesOnly && !line.ordersNothing)
                continue;
            lines.setBookmark(line.bookmark);
            const double written = quantity(line, lines.value(1).orIfNull(Value(0.0)).toDouble());
            lines.edit();
            lines.setValue(u"Quantity", Value(written));
            lines.update();
        }
    };
    if (ordered && !before.empty())
        writeBefore(false, [&](const LineBefore& line, double now) {
            return (line.ordersNothing ? 0.0 : now) + (addBack ? line.earlier : 0.0);
        });
    roundQuantities(company, options.rounding, list);
    // The rounding is the order's: a line that orders nothing keeps what it held as it held it.
    if (ordered && addBack && itemOnLaterLines)
        writeBefore(true, [](const LineBefore& line, double) { return line.earlier; });
    if (!options.keepEmptyLines)
        company.execute(QStringLiteral("DELETE FROM [List Bodies]") + itemLinesCriterion() +
                            QStringLiteral(" AND [List Bodies].Quantity <= 0"),
                        list, db::OnRowError::Fail);
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Type] = ? AND [Serial Number] = ?"),
        db::RecordsetType::Snapshot, list);
    const qint16 postedStatus =
        header.eof() ? qint16(0) : qint16(header.value(u"Posted Status").orIfNull(Value(0.0)).toDouble());
    if (postedStatus > 0)
        company.execute(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].[Repost Status] = 'Y'") +
                            itemLinesCriterion(),
                        list, db::OnRowError::Fail);
    // An unposted list's new quantities carry the values its type gives them, as opening it would, for
    // the printout or posting that may follow; a posted list's lines keep what they were posted with.
    if (lists::retrievalMayChangeLines(postedStatus))
        lists::ExtendValuesByListType(company, list[0].toText(), list[1].toLong());
    if (estimated)
        DropEstimatedStock(company);
    transaction.commit();
    return true;
}

} // namespace vesk::purchasing
