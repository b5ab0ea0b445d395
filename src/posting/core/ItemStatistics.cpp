#include "posting/core/ItemStatistics.h"

#include <array>

#include "platform/db/Recordset.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/PostingContext.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitConversion.h"
#include "shell/core/RecordUtilities.h"

namespace vesk::posting {

namespace {

enum class HistoryRule { None, Count, Order, Receipt, Sale, Production };

// Whether the table stands on a row whose field holds the number.
bool standsOn(const db::Recordset& table, const char16_t* field, qint32 number)
{
    return table.isOpen() && !table.eof() && !table.bof() && LongOf(table.value(field)) == number;
}

HistoryRule historyRuleOf(const QString& type)
{
    if (type == u"OH")
        return HistoryRule::Count;
    if (type == u"OR")
        return HistoryRule::Order;
    if (type == u"RE")
        return HistoryRule::Receipt;
    if (type == u"SS" || type == u"SP")
        return HistoryRule::Sale;
    if (type == u"PR")
        return HistoryRule::Production;
    return HistoryRule::None;
}

enum Period { Current, Prior, YearToDate, Periods };

// The totals of one category: its quantity and value field in each period, and whether the current
// pair is kept in `Items` rather than in `Item Stats`.
struct Category {
    std::array<QString, Periods> quantity;
    std::array<QString, Periods> value;
    bool currentInItems = false;
};

Category categoryNamed(const char* word, bool currentInItems)
{
    Category category;
    const char* const periodWords[Periods] = {"Curr", "Last", "YTD"};
    for (int period = 0; period < Periods; ++period) {
        category.quantity[period] =
            QString::fromLatin1(word) + QStringLiteral("Qty ") + QString::fromLatin1(periodWords[period]);
        category.value[period] =
            QString::fromLatin1(word) + QStringLiteral("Val ") + QString::fromLatin1(periodWords[period]);
    }
    category.currentInItems = currentInItems;
    return category;
}

struct Categories {
    Category orders = categoryNamed("Orders ", false);
    Category receipts = categoryNamed("Receipts ", true);
    Category purchases = categoryNamed("Purchases ", false);
    Category transfers = categoryNamed("Transfers ", true);
    Category rawWaste = categoryNamed("Raw Waste ", true);
    Category usage = categoryNamed("Usage ", true);
    Category depletions = categoryNamed("Depletions ", true);
    Category stockAdjustments = categoryNamed("Stock Adj ", false);
    Category sales = categoryNamed("Sales ", false);
    Category production = categoryNamed("Production ", false);
    Category finishedWaste = categoryNamed("Fin Waste ", false);
};

const Categories& categories()
{
    static const Categories names;
    return names;
}

// The category whose totals an activity type feeds; none for a count and the types without totals.
const Category* categoryOf(const QString& type)
{
    const Categories& c = categories();
    if (type == u"OR")
        return &c.orders;
    if (type == u"RE")
        return &c.receipts;
    if (type == u"TS" || type == u"TP")
        return &c.transfers;
    if (type == u"WS")
        return &c.rawWaste;
    if (type == u"US")
        return &c.usage;
    if (type == u"DE")
        return &c.depletions;
    if (type == u"SA")
        return &c.stockAdjustments;
    if (type == u"SS" || type == u"SP")
        return &c.sales;
    if (type == u"PR")
        return &c.production;
    if (type == u"WP")
        return &c.finishedWaste;
    return nullptr;
}

// The fields that hold "0" rather than an empty text whenever posting stores a row.
const char16_t* const ZeroFilledFields[] = {u"Last Order PO No",    u"Lead Time To Order",
                                            u"Ave Time to Receive", u"First Prodctn Cost",
                                            u"Last Prodctn Cost",   u"Last Recpt RR No"};

bool needsZeroFill(const Value& field)
{
    return field.isText() && field.toText().isEmpty();
}

void applyZeroFill(db::Recordset& stats)
{
    for (const char16_t* name : ZeroFilledFields)
        if (needsZeroFill(stats.value(name)))
            stats.setValue(name, Value(QStringLiteral("0")));
}

bool anyZeroFillNeeded(const db::Recordset& stats)
{
    for (const char16_t* name : ZeroFilledFields)
        if (needsZeroFill(stats.value(name)))
            return true;
    return false;
}

// The item's current, prior and year-to-date periods, each when it is flagged; read from `Time Periods`
// once per run and period type. An item without a period type has the periods of the empty type, the
// ones the period rollover writes for it.
std::array<const std::optional<StatisticsPeriod>*, Periods> periodsOf(PostingContext& context,
                                                                      const Value& periodType)
{
    ItemStatisticsCache& cache = context.itemStatistics;
    const QString type = TextOf(periodType);
    auto found = cache.byPeriodType.find(type);
    if (found == cache.byPeriodType.end()) {
        ItemStatisticsCache::OfType periods;
        periods.current = FindFlaggedPeriod(context.rsTimePeriods, PeriodFlag::Current, type);
        periods.prior = FindFlaggedPeriod(context.rsTimePeriods, PeriodFlag::Prior, type);
        found = cache.byPeriodType.insert(type, periods);
    }
    if (!cache.yearToDate)
        cache.yearToDate = FindFlaggedPeriod(context.rsTimePeriods, PeriodFlag::YearToDate, type);
    return {&found->current, &found->prior, &*cache.yearToDate};
}

// A history date that is not set yet: in the year 1900 or before. A date without a value is never unset.
bool isUnset(const Value& date)
{
    return !date.isNull() && date.toDate().year() <= 1900;
}

bool isAbove(double figure, const Value& stored)
{
    return !stored.isNull() && figure > stored.toDouble();
}

bool isBelow(double figure, const Value& stored)
{
    return !stored.isNull() && figure < stored.toDouble();
}

// The first, last, high and low of a price or cost with their dates ("Sale Date", "Sale Price" ...).
// Ties do not replace: the first activity posted with a figure keeps it.
void setRange(db::Recordset& stats, const QString& dateWord, const QString& figureWord, const Value& date,
              double figure)
{
    const auto set = [&](const QString& which) {
        stats.setValue(which + dateWord, date);
        stats.setValue(which + figureWord, Value(figure));
    };
    if (isUnset(stats.value(QStringLiteral("First ") + dateWord)))
        set(QStringLiteral("First "));
    set(QStringLiteral("Last "));
    if (isUnset(stats.value(QStringLiteral("High ") + dateWord)) ||
        isAbove(figure, stats.value(QStringLiteral("High ") + figureWord)))
        set(QStringLiteral("High "));
    if (isUnset(stats.value(QStringLiteral("Low ") + dateWord)) ||
        isBelow(figure, stats.value(QStringLiteral("Low ") + figureWord)))
        set(QStringLiteral("Low "));
}

// Whether a receipt or production record stands for stock bought or made at a price: a record that
// brings no quantity in (an exchange of a case for a case, a batch made and unmade on one log, a
// return) has a unit cost that nobody paid, 0 or a return's price.
bool boughtOrMadeAtAPrice(double quantity)
{
    return quantity > 0;
}

// The last receipt is the record's own, whatever it brought in. The purchase cost history and range
// take what was bought at a price: for lines taken together at their own costs, what those lines
// bought (`PostingContext::lineBought`), whatever is credited beside them (a case bought at 24.00 beside
// two credited at 36.00 is a purchase at 24.00, though the record brings stock out); for a line of its
// own, the record itself when it brings stock in (not a return). None for a case given free, and for
// stock bought beside a credit what it cost, not the record's value net of the credit over its quantity.
void recordReceipt(PostingContext& context, db::Recordset& stats, const Value& date, double quantity,
                   Currency value)
{
    stats.setValue(u"Last Recpt Quantity", Value(quantity));
    stats.setValue(u"Last Recpt Value", Value(value));
    stats.setValue(u"Last Recpt Date", date);
    stats.setValue(u"Last Recpt RR No",
                   Value(context.strPostListType +
                         shell::PadLeft(QString::number(context.lngPostSerialNumber), 8, qint16('0'))));
    if (!context.lineBought && !boughtOrMadeAtAPrice(quantity))
        return;
    const Bought bought = context.lineBought.value_or(Bought{quantity, value.toDouble()});
    if (!PaysAPrice(bought.quantity, bought.worth))
        return;
    const double unitCost = recipes::RoundToDecimals(bought.worth / bought.quantity, 6);
    if (isUnset(stats.value(u"First Purch Date")))
        stats.setValue(u"First Purch Date", date);
    stats.setValue(u"3rd Last Purch Date", stats.value(u"2nd Last Purch Date"));
    stats.setValue(u"3rd Last Purch Cost", stats.value(u"2nd Last Purch Cost"));
    stats.setValue(u"2nd Last Purch Date", stats.value(u"Last Purch Date"));
    stats.setValue(u"2nd Last Purch Cost", stats.value(u"Last Purch Cost"));
    stats.setValue(u"Last Purch Date", date);
    stats.setValue(u"Last Purch Cost", Value(unitCost));
    if (isUnset(stats.value(u"High Purch Date")) || isAbove(unitCost, stats.value(u"High Purch Cost"))) {
        stats.setValue(u"High Purch Date", date);
        stats.setValue(u"High Purch Cost", Value(unitCost));
    }
    if (isUnset(stats.value(u"Low Purch Date")) || isBelow(unitCost, stats.value(u"Low Purch Cost"))) {
        stats.setValue(u"Low Purch Date", date);
        stats.setValue(u"Low Purch Cost", Value(unitCost));
    }
}

// The price of a sale per sales unit: the value over the quantity converted from purchase units.
double salePriceOf(PostingContext& context, qint32 item, double quantity, Currency value)
{
    double converted = quantity;
    double factor = 1;
    QString toUnit = QStringLiteral("S");
    recipes::GetUnitConversionFactor(item, recipes::ItemPositioned, context.rsItems, QStringLiteral("P"),
                                     toUnit, converted, factor);
    return converted == 0 ? 0 : value.toDouble() / converted;
}

void applyHistoryRule(PostingContext& context, HistoryRule rule, qint32 item, const Value& date,
                      double quantity, Currency value, double unitCost)
{
    db::Recordset& stats = context.rsItemStats;
    switch (rule) {
    case HistoryRule::Count: {
        db::Recordset& items = context.rsItems;
        items.setValue(u"Stock On Hand Qty", Value(quantity));
        items.setValue(u"Stock On Hand Val", Value(value));
        items.setValue(u"Last Count Date", date);
        break;
    }
    case HistoryRule::Order:
        stats.setValue(u"Last Order Quantity", Value(quantity));
        stats.setValue(u"Last Order Value", Value(value));
        stats.setValue(u"Last Order Date", date);
        break;
    case HistoryRule::Receipt:
        recordReceipt(context, stats, date, quantity, value);
        break;
    case HistoryRule::Sale:
        setRange(stats, QStringLiteral("Sale Date"), QStringLiteral("Sale Price"), date,
                 salePriceOf(context, item, quantity, value));
        break;
    case HistoryRule::Production:
        if (boughtOrMadeAtAPrice(quantity))
            setRange(stats, QStringLiteral("Prodctn Date"), QStringLiteral("Prodctn Cost"), date, unitCost);
        break;
    case HistoryRule::None:
        break;
    }
}

// Adds to a total; a total that holds no value at all stays without one.
void addTo(db::Recordset& table, const QString& field, const Value& amount)
{
    const Value total = table.value(field);
    if (total.isNull())
        return;
    if (amount.type() == ValueType::Currency)
        table.setValue(field, Value(total.toCurrency() + amount.toCurrency()));
    else
        table.setValue(field, Value(total.toDouble() + amount.toDouble()));
}

void addToTotals(db::Recordset& items, db::Recordset& stats, const Category& category, int period,
                 double quantity, Currency value)
{
    db::Recordset& table = period == Current && category.currentInItems ? items : stats;
    addTo(table, category.quantity[period], Value(quantity));
    addTo(table, category.value[period], Value(value));
}

// Adds a row for the item, numbered after the highest row (1 in an empty table), and leaves it being
// added: it is stored only with the changes of the activity that made it.
void addStatsRow(PostingContext& context, qint32 item)
{
    db::Recordset& stats = context.rsItemStats;
    std::optional<qint32>& highest = context.itemStatistics.highestStatRecordNumber;
    if (!highest)
        highest = HighestStatRecordNumber(stats);
    BeginItemStatsRow(stats, ++*highest, item);
}

} // namespace

void InitItemStats(db::Recordset& rsItemStats)
{
    for (int position = 0; position < rsItemStats.fieldCount(); ++position) {
        switch (rsItemStats.fieldInfo(position).type) {
        case db::FieldType::Boolean:
            rsItemStats.setValue(position, Value(false));
            break;
        case db::FieldType::Byte:
        case db::FieldType::Integer:
            rsItemStats.setValue(position, Value(qint16(0)));
            break;
        case db::FieldType::Long:
            rsItemStats.setValue(position, Value(qint32(0)));
            break;
        case db::FieldType::Currency:
            rsItemStats.setValue(position, Value(Currency()));
            break;
        case db::FieldType::Single:
            rsItemStats.setValue(position, Value(0.0f));
            break;
        case db::FieldType::Double:
            rsItemStats.setValue(position, Value(0.0));
            break;
        case db::FieldType::Date:
            rsItemStats.setValue(position, Value(DateTime::emptyDate()));
            break;
        case db::FieldType::Text:
        case db::FieldType::Memo:
            rsItemStats.setValue(position, Value(QString()));
            break;
        case db::FieldType::Binary:
            break;
        }
    }
}

qint32 HighestStatRecordNumber(db::Recordset& rsItemStats)
{
    UseIndex(rsItemStats, QStringLiteral("PrimaryKey"));
    rsItemStats.moveLast();
    return rsItemStats.eof() || rsItemStats.bof() ? 0 : LongOf(rsItemStats.value(u"Stat Record Number"));
}

void BeginItemStatsRow(db::Recordset& rsItemStats, qint32 lngStatRecordNumber, qint32 lngItemRecordNumber)
{
    rsItemStats.addNew();
    InitItemStats(rsItemStats);
    rsItemStats.setValue(u"Stat Record Number", Value(lngStatRecordNumber));
    rsItemStats.setValue(u"Item Record Number", Value(lngItemRecordNumber));
}

void UpdateItemStats(PostingContext& context, const recipes::ActivityRecord& udtActivity, bool blnRemove,
                     qint16 /*intOption*/, const QString& strType, const Value& varPostingDate,
                     double dblQuantity, Currency curValue)
{
    const qint16 sign = blnRemove ? -1 : 1;
    db::Recordset& items = context.rsItems;
    db::Recordset& stats = context.rsItemStats;
    const qint32 item = udtActivity.itemRecordNumber;
    // An item's records come one after the other (a line's, its count's adjustments, those a carry
    // moves): the tables often stand on its rows already, where a seek would put them.
    if (!standsOn(items, u"Record Number", item))
        SeekItem(context, udtActivity);
    bool rowOnFile = standsOn(stats, u"Item Record Number", item);
    if (!rowOnFile) {
        UseIndex(stats, QStringLiteral("Record Number"));
        stats.seek(u"=", {Value(item)});
        rowOnFile = !stats.noMatch();
    }
    if (!rowOnFile && blnRemove)
        return;

    // What the activity changes is known before anything is edited: a history rule for an addition
    // of its type, and the totals of each flagged period that holds its date. Nothing else is stored.
    const HistoryRule rule = blnRemove ? HistoryRule::None : historyRuleOf(strType);
    const Category* category = categoryOf(strType);
    std::array<bool, Periods> inPeriod{};
    if (category) {
        const DateTime date = varPostingDate.toDate();
        const auto periods = periodsOf(context, items.value(u"Period Type"));
        for (int period = 0; period < Periods; ++period)
            inPeriod[period] = periods[period]->has_value() && (*periods[period])->contains(date);
    }
    const bool anyPeriod = inPeriod[Current] || inPeriod[Prior] || inPeriod[YearToDate];
    if (rule == HistoryRule::None && !anyPeriod)
        return;

    const bool itemsChanged =
        rule == HistoryRule::Count || (inPeriod[Current] && category && category->currentInItems);
    const bool statsChanged = (rule != HistoryRule::None && rule != HistoryRule::Count) ||
                              (inPeriod[Current] && (!category->currentInItems || strType == u"RE")) ||
                              inPeriod[Prior] || inPeriod[YearToDate];
    // A row that gets nothing of this activity is still stored when it is new, or when a text of the
    // "0" fill is empty.
    const bool storeStats = statsChanged || !rowOnFile || anyZeroFillNeeded(stats);

    // Seeking the statistics row and reading its periods left the item where SeekItem put it.
    if (itemsChanged)
        items.edit();
    if (storeStats) {
        if (rowOnFile)
            stats.edit();
        else
            addStatsRow(context, item);
    }

    const double unitCost =
        dblQuantity == 0 ? 0 : recipes::RoundToDecimals(curValue.toDouble() / dblQuantity, 6);
    applyHistoryRule(context, rule, item, varPostingDate, dblQuantity, curValue, unitCost);
    const double quantity = sign * dblQuantity;
    const Currency value = Times(sign, curValue);
    for (int period = 0; period < Periods; ++period) {
        if (!inPeriod[period])
            continue;
        addToTotals(items, stats, *category, period, quantity, value);
        if (strType == u"RE")
            addToTotals(items, stats, categories().purchases, period, quantity, value);
    }

    if (itemsChanged)
        items.update();
    if (storeStats) {
        applyZeroFill(stats);
        stats.update();
        if (!rowOnFile)
            stats.setBookmark(stats.lastModified());
    }
}

} // namespace vesk::posting
