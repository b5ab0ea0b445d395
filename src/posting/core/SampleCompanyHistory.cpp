#include "posting/core/SampleCompanyHistory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <QFile>

#include "lists/core/NewListHeaders.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/PostingRun.h"
#include "posting/core/TimePeriodRollover.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/RecipeCosting.h"
#include "shell/core/DatabaseBuilder.h"

namespace vesk::posting {

namespace {

// The history's days are counted from its first day, the Sunday of the opening count: day 1 is a
// Monday, day 91 the Sunday of the last count.
constexpr int lastDay = 91;
enum Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

constexpr int dayBit(Weekday day)
{
    return 1 << day;
}

// The vendors' delivery days: every week, or (for the paper goods) every other week.
struct DeliverySchedule {
    const char* vendor;
    int days;
    bool everyOtherWeek;
};
constexpr DeliverySchedule deliverySchedules[] = {
    {"GREENVAL", dayBit(Monday) | dayBit(Wednesday) | dayBit(Friday), false},
    {"PRIMECUT", dayBit(Tuesday) | dayBit(Friday), false},
    {"MEADOWBRK", dayBit(Monday) | dayBit(Thursday), false},
    {"HARBOR", dayBit(Tuesday) | dayBit(Thursday), false},
    {"LAKESHORE", dayBit(Wednesday), false},
    {"RIDGELINE", dayBit(Thursday), false},
    {"CLEARPOINT", dayBit(Monday), true},
};
constexpr int productionDays = dayBit(Monday) | dayBit(Thursday);
constexpr const char* producePricedByTheWeek = "GREENVAL";

// Covers a quiet Monday and a busy Saturday.
constexpr double weekdayTrade[] = {1.1, 0.7, 0.75, 0.85, 0.95, 1.35, 1.5};

// The times of day the lists are posted at: deliveries in the morning, the kitchen's batches before
// service, the day's sales after it; counts post at 23:59 of their day whatever is proposed.
constexpr int receiptHour = 7;
constexpr int productionHour = 9;
constexpr int salesHour = 22;

DateTime firstDay()
{
    return *DateTime::fromParts(2023, 10, 1);
}

DateTime dayAt(int day, int hour = 0, int minute = 0)
{
    return *DateTime::fromDayNumber(firstDay().dayNumber() + day, qint64(hour) * 3600 + qint64(minute) * 60);
}

Weekday weekdayOf(int day)
{
    return Weekday(day % 7);
}

// Thanksgiving and Christmas Day: no sales, no deliveries, no batches.
bool isClosed(int day)
{
    const DateTime date = dayAt(day);
    return (date.month() == 11 && date.day() == 23) || (date.month() == 12 && date.day() == 25);
}

// A number in [0, 1) fixed by its arguments (splitmix64): the same history every time.
double noise(quint64 a, quint64 b, quint64 salt)
{
    quint64 z = a * 0x9E3779B97F4A7C15ULL + b * 0xBF58476D1CE4E5B9ULL + salt * 0x94D049BB133111EBULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return double(z >> 11) / double(1ULL << 53);
}

double numberOf(const Value& field)
{
    return field.isNull() || field.isEmpty() ? 0 : field.toDouble();
}

QString textOf(const Value& field)
{
    return field.isNull() || field.isEmpty() ? QString() : field.toText();
}

struct SampleItem {
    qint32 number = 0;
    QString name;
    int type = 0;
    QString vendor;
    double stockPerPurchase = 1;
    double cost = 0; // the vendor's price per purchase unit, before discount and surcharge
    double price = 0;
    double minimumStock = 0; // purchase units
    QString purchaseUnit;
    QString stockUnit;
    QString salesUnit;

    // Stock items and stocked batches are counted.
    bool counted() const { return type == 0 || type == 1 || type == 4; }
    bool sold() const { return (type == 1 || type == 2) && price > 0; }
    bool batch() const { return type == 4; }
};

// What one unit sold or one batch made takes from the stock, by item, in purchase units.
using Usage = std::map<std::size_t, double>;

struct Line {
    std::size_t item = 0;
    double quantity = 0;
    QString unitType;
    double unitCost = 0;
};

class SampleHistory {
public:
    explicit SampleHistory(db::Database& company) : m_company(company) {}

    void make()
    {
        readItems();
        learnUsage();
        planSales();
        planBatches();
        planIngredientUse();
        m_book.assign(m_items.size(), 0);
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (m_items[item].batch())
                m_book[item] = m_batchCounts[0][item];
        for (int day = 0; day <= lastDay; ++day)
            enterDay(day);
    }

private:
    void readItems()
    {
        db::Recordset items = m_company.openRecordset(
            QStringLiteral("SELECT * FROM Items ORDER BY [Record Number]"), db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext()) {
            SampleItem item;
            item.number = items.value(u"Record Number").toLong();
            item.name = textOf(items.value(u"Item Name"));
            item.type = int(numberOf(items.value(u"New File Type")));
            item.vendor = textOf(items.value(u"Vendor ID"));
            item.stockPerPurchase = lists::stockUnitsPerPurchaseUnit(items.value(u"Stk To Pur Conv"));
            item.cost = numberOf(items.value(u"Pur Unit Cost"));
            item.price = numberOf(items.value(u"Selling Price"));
            item.minimumStock = numberOf(items.value(u"Min Par Level"));
            item.purchaseUnit = textOf(items.value(u"Purchase Unit"));
            item.stockUnit = textOf(items.value(u"Stock Unit"));
            item.salesUnit = textOf(items.value(u"Sales Unit"));
            m_index[item.number] = m_items.size();
            m_items.push_back(item);
        }
    }

    // What one of each sold item and one of each batch takes, as posting works it out: each posted on a
    // list of its own, the records read, and all of it rolled back.
    void learnUsage()
    {
        db::Transaction trial(m_company);
        for (std::size_t item = 0; item < m_items.size(); ++item) {
            const SampleItem& it = m_items[item];
            if (it.sold())
                m_perSale[item] = postedUsage(QStringLiteral("SS"), {item, 1, QStringLiteral("S"), it.price},
                                              {QStringLiteral("SS"), QStringLiteral("DE")});
            else if (it.batch())
                m_perBatch[item] = postedUsage(QStringLiteral("PR"), {item, 1, QStringLiteral("B"), it.cost},
                                               {QStringLiteral("DE")});
        }
    }

    Usage postedUsage(const QString& type, const Line& line, const QStringList& recordTypes)
    {
        const lists::NewList list = enterList(type, 1, QString(), {line});
        post(list, dayAt(1, salesHour));
        db::Recordset records = m_company.openRecordset(
            QStringLiteral(
                "SELECT [Activity File].[Item Record Number], [Activity File].Type, "
                "[Activity File].Quantity FROM [Activity File] INNER JOIN [List Headers] ON "
                "[Activity File].[Posting Date & Time] = [List Headers].[Posting Date & Time] WHERE "
                "[List Headers].[List Counter] = ?"),
            db::RecordsetType::Snapshot, {Value(list.listCounter)});
        Usage usage;
        for (; !records.eof(); records.moveNext()) {
            if (!recordTypes.contains(textOf(records.value(u"Type"))))
                continue;
            const auto found = m_index.find(records.value(u"Item Record Number").toLong());
            if (found != m_index.end())
                usage[found->second] += numberOf(records.value(u"Quantity"));
        }
        return usage;
    }

    // Each item sells about the same number every day, more at the weekend: the cheaper, the more.
    void planSales()
    {
        m_sales.assign(lastDay + 1, std::vector<double>(m_items.size(), 0));
        for (int day = 1; day <= lastDay; ++day) {
            if (isClosed(day))
                continue;
            for (std::size_t item = 0; item < m_items.size(); ++item) {
                const SampleItem& it = m_items[item];
                if (!it.sold())
                    continue;
                const double usual = std::clamp(140.0 / it.price, 4.0, 36.0);
                const double spread = 0.75 + 0.5 * noise(quint64(it.number), quint64(day), 1);
                m_sales[day][item] = std::round(usual * weekdayTrade[weekdayOf(day)] * spread);
            }
        }
    }

    double salesUse(int day, std::size_t item) const
    {
        double use = 0;
        for (const auto& [sold, usage] : m_perSale)
            if (const auto found = usage.find(item); found != usage.end())
                use += m_sales[std::size_t(day)][sold] * found->second;
        return use;
    }

    double productionUse(int day, std::size_t item) const
    {
        double use = 0;
        for (const auto& [made, usage] : m_perBatch)
            if (const auto found = usage.find(item); found != usage.end())
                use += m_batches[std::size_t(day)][made] * found->second;
        return use;
    }

    static int nextDayOf(int day, int weekdays, bool everyOtherWeek)
    {
        for (int next = day + 1; next <= lastDay + 7; ++next)
            if ((weekdays & dayBit(weekdayOf(next))) && (!everyOtherWeek || ((next - 1) / 7) % 2 == 0) &&
                (next > lastDay || !isClosed(next)))
                return next;
        return day + 7;
    }

    static bool isDayOf(int day, int weekdays, bool everyOtherWeek)
    {
        return day >= 1 && !isClosed(day) && (weekdays & dayBit(weekdayOf(day))) &&
               (!everyOtherWeek || ((day - 1) / 7) % 2 == 0);
    }

    // The batches the kitchen makes on its production days: enough for the days until the next one
    // and a day more, in whole batches; a batch used in another is made for that one as well. Their
    // stock is counted with the rest on Sundays.
    void planBatches()
    {
        m_batches.assign(lastDay + 1, std::vector<double>(m_items.size(), 0));
        m_batchCounts.assign(lastDay + 1, std::vector<double>(m_items.size(), 0));
        std::vector<double> book(m_items.size(), 0);
        const auto batchSalesUse = [this](std::size_t item, int from, int to) {
            double use = 0;
            for (int day = from; day <= std::min(to, lastDay); ++day)
                use += salesUse(day, item);
            return use;
        };
        for (const auto& [item, usage] : m_perBatch)
            book[item] = m_batchCounts[0][item] = countedQuantity(item, batchSalesUse(item, 1, 2), 0);
        for (int day = 1; day <= lastDay; ++day) {
            std::vector<double>& made = m_batches[std::size_t(day)];
            if (isDayOf(day, productionDays, false)) {
                const int next = nextDayOf(day, productionDays, false);
                for (int pass = 0; pass < 3; ++pass)
                    for (const auto& [item, usage] : m_perBatch) {
                        const double need =
                            batchSalesUse(item, day, next) + productionUse(day, item) - book[item];
                        made[item] = need > 0 ? std::ceil(need) : 0;
                    }
                for (const auto& [item, usage] : m_perBatch)
                    book[item] += made[item] - productionUse(day, item);
            }
            for (const auto& [item, usage] : m_perBatch)
                book[item] -= salesUse(day, item);
            if (weekdayOf(day) == Sunday)
                for (const auto& [item, usage] : m_perBatch)
                    book[item] = m_batchCounts[std::size_t(day)][item] =
                        countedQuantity(item, book[item], day);
        }
    }

    void planIngredientUse()
    {
        m_use.assign(lastDay + 1, std::vector<double>(m_items.size(), 0));
        for (int day = 1; day <= lastDay; ++day)
            for (std::size_t item = 0; item < m_items.size(); ++item)
                if (m_items[item].counted() && !m_items[item].batch())
                    m_use[std::size_t(day)][item] = salesUse(day, item) + productionUse(day, item);
    }

    double useBetween(std::size_t item, int from, int to) const
    {
        double use = 0;
        for (int day = from; day <= std::min(to, lastDay); ++day)
            use += m_use[std::size_t(day)][item];
        return use;
    }

    // A count finds a little less than the book (up to 3%), counted in stock units: whole ones where a
    // purchase unit holds several, else to the half. Answers purchase units.
    double countedQuantity(std::size_t item, double book, int day) const
    {
        const SampleItem& it = m_items[item];
        const double shrink = day == 0 ? 0 : 0.03 * noise(quint64(it.number), quint64(day), 2);
        const double stock = std::max(0.0, book * (1 - shrink)) * it.stockPerPurchase;
        const double step = it.stockPerPurchase >= 4 ? 1 : 0.5;
        return std::round(stock / step) * step / it.stockPerPurchase;
    }

    void enterDay(int day)
    {
        if (day == 0) {
            openingCount();
            return;
        }
        if (!isClosed(day)) {
            int vendorNumber = 0;
            for (const DeliverySchedule& schedule : deliverySchedules) {
                if (isDayOf(day, schedule.days, schedule.everyOtherWeek))
                    receive(day, schedule, vendorNumber);
                ++vendorNumber;
            }
            makeBatches(day);
            sell(day);
        }
        if (weekdayOf(day) == Sunday)
            count(day);
    }

    // The opening stock covers the days until each vendor's first delivery, and a day more.
    void openingCount()
    {
        for (std::size_t item = 0; item < m_items.size(); ++item) {
            const SampleItem& it = m_items[item];
            if (!it.counted() || it.batch())
                continue;
            int firstDelivery = 7;
            for (const DeliverySchedule& schedule : deliverySchedules)
                if (it.vendor == QLatin1String(schedule.vendor))
                    firstDelivery = nextDayOf(0, schedule.days, schedule.everyOtherWeek);
            m_book[item] =
                countedQuantity(item, std::max(useBetween(item, 1, firstDelivery), it.minimumStock), 0);
        }
        enterCount(0);
    }

    // The vendor's price per purchase unit on the day, before discount and surcharge. The produce
    // house prices by the week's market: up to 4% above or below the item's price, in whole cents;
    // the other vendors keep their prices.
    double priceOn(std::size_t item, int day) const
    {
        const SampleItem& it = m_items[item];
        if (it.vendor != QLatin1String(producePricedByTheWeek))
            return it.cost;
        const double market = 0.96 + 0.08 * noise(quint64(it.number), quint64((day - 1) / 7), 3);
        return std::round(it.cost * market * 100) / 100;
    }

    void receive(int day, const DeliverySchedule& schedule, int vendorNumber)
    {
        const int next = nextDayOf(day, schedule.days, schedule.everyOtherWeek);
        std::vector<Line> lines;
        for (std::size_t item = 0; item < m_items.size(); ++item) {
            const SampleItem& it = m_items[item];
            if (it.vendor != QLatin1String(schedule.vendor) || !it.counted())
                continue;
            const double target = std::max(useBetween(item, day, next), it.minimumStock);
            const double ordered = std::ceil(target - m_book[item] - 1e-9);
            if (ordered <= 0)
                continue;
            m_book[item] += ordered;
            // At the vendor's price: the receiving log's costs are gross, and posting takes the item's
            // discount and surcharge off once, so the delivery is booked at what the vendor invoices.
            lines.push_back({item, ordered, QStringLiteral("P"), priceOn(item, day)});
        }
        if (lines.empty())
            return;
        const lists::NewList list =
            enterList(QStringLiteral("RE"), day, QString::fromLatin1(schedule.vendor), lines);
        post(list, dayAt(day, receiptHour, vendorNumber));
    }

    // What the item costs on the day, per purchase unit before discount and surcharge: a batch's
    // recipe is costed from its ingredients' costs of the day first.
    double costToday(std::size_t item)
    {
        const SampleItem& it = m_items[item];
        if (it.batch()) {
            QString costed;
            recipes::CostRecipe(m_company, it.number, costed);
        }
        db::Recordset row = m_company.openRecordset(
            QStringLiteral("SELECT [Pur Unit Cost] FROM Items WHERE [Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(it.number)});
        return row.eof() ? it.cost : numberOf(row.value(0));
    }

    void makeBatches(int day)
    {
        std::vector<Line> lines;
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (const double made = m_batches[std::size_t(day)][item]; made > 0)
                lines.push_back({item, made, QStringLiteral("B"), costToday(item)});
        if (lines.empty())
            return;
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (!m_items[item].batch())
                m_book[item] -= productionUse(day, item);
        post(enterList(QStringLiteral("PR"), day, QString(), lines), dayAt(day, productionHour));
    }

    void sell(int day)
    {
        std::vector<Line> lines;
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (const double sold = m_sales[std::size_t(day)][item]; sold > 0)
                lines.push_back({item, sold, QStringLiteral("S"), m_items[item].price});
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (!m_items[item].batch())
                m_book[item] -= salesUse(day, item);
        post(enterList(QStringLiteral("SS"), day, QString(), lines), dayAt(day, salesHour));
    }

    void count(int day)
    {
        for (std::size_t item = 0; item < m_items.size(); ++item)
            if (m_items[item].counted())
                m_book[item] = m_items[item].batch() ? m_batchCounts[std::size_t(day)][item]
                                                     : countedQuantity(item, m_book[item], day);
        enterCount(day);
    }

    // Every stocked item is counted, in stock units at its cost of the day per stock unit.
    void enterCount(int day)
    {
        std::vector<Line> lines;
        for (std::size_t item = 0; item < m_items.size(); ++item) {
            const SampleItem& it = m_items[item];
            if (it.counted())
                lines.push_back({item, std::round(m_book[item] * it.stockPerPurchase * 2) / 2,
                                 QStringLiteral("I"),
                                 recipes::RoundToDecimals(costToday(item) / it.stockPerPurchase, 4)});
        }
        post(enterList(QStringLiteral("OH"), day, QString(), lines), dayAt(day));
    }

    lists::NewList enterList(const QString& type, int day, const QString& vendor,
                             const std::vector<Line>& lines)
    {
        const lists::NewList list =
            lists::CreateListHeader(m_company, {.typeCode = type,
                                                .reportClassDescription = QStringLiteral("Food"),
                                                .date = Value(dayAt(day)),
                                                .customerId = vendor});
        qint32 number = 0;
        for (const Line& line : lines) {
            const SampleItem& item = m_items[line.item];
            const Currency value = Currency::fromDouble(line.quantity * line.unitCost);
            ++number;
            m_company.execute(
                QStringLiteral(
                    "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Name], "
                    "[Item Record Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], "
                    "[Logical Field], [Mark Status], [Repost Status], [Unit Name], [Actual Line "
                    "Number]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'N', 'N', ?, ?)"),
                {Value(list.typeCode), Value(list.serialNumber), Value(double(number) * 10000),
                 Value(item.name), Value(item.number), Value(line.quantity), Value(line.unitType),
                 Value(line.unitCost), Value(value),
                 Value(lists::listUnitName(line.unitType, item.type, item.stockUnit, item.purchaseUnit,
                                           item.salesUnit)),
                 Value(number)},
                db::OnRowError::Fail);
        }
        lists::StoreListTotals(m_company, list.listCounter);
        // A delivery is titled with the vendor's name, as far as the title holds it.
        if (!vendor.isEmpty())
            m_company.execute(
                QStringLiteral("UPDATE [List Headers] SET Title = Left((SELECT [Company Name] FROM "
                               "[Name & Addresses] WHERE ID = ?), 25) WHERE [List Counter] = ?"),
                {Value(vendor), Value(list.listCounter)}, db::OnRowError::Fail);
        return list;
    }

    void post(const lists::NewList& list, const DateTime& time)
    {
        SilentProgress progress;
        const ListPostingResult result = postList(
            m_company, {PostingMode::Post, Value(time), list.listCounter, list.comboNumber}, progress);
        if (result.outcome == ProcessOutcome::Failed)
            throw RuntimeError(result.errorNumber, list.comboNumber + QStringLiteral(": ") + result.failure);
    }

    db::Database& m_company;
    std::vector<SampleItem> m_items;
    std::map<qint32, std::size_t> m_index;
    std::map<std::size_t, Usage> m_perSale;
    std::map<std::size_t, Usage> m_perBatch;
    // By day, by item: units sold, batches made, the batches' counts, and the ingredients' use.
    std::vector<std::vector<double>> m_sales;
    std::vector<std::vector<double>> m_batches;
    std::vector<std::vector<double>> m_batchCounts;
    std::vector<std::vector<double>> m_use;
    // The stock on hand as the history stands, in purchase units.
    std::vector<double> m_book;
};

// The stock is counted on Sunday night, at the end of the restaurant's week: its weekly periods run
// Monday to Sunday, so that a count closes the week whose usage it settles (a week from Sunday would
// book each week's usage in the next). The flagged current period of every weekly period type the
// items use ends on the opening count, the prior one the week before; posting rolls them on from
// there a week (or the type's length) at a time. A type that has its periods already keeps them.
void startWeeksOnTheCountDay(db::Database& company)
{
    db::Recordset types = company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT [Time Period Types].Name, [Time Period Types].Length FROM [Time Period "
            "Types] INNER JOIN Items ON Items.[Period Type] = [Time Period Types].Name WHERE "
            "[Time Period Types].Period = 'W'"),
        db::RecordsetType::Snapshot);
    for (; !types.eof(); types.moveNext()) {
        const QString type = textOf(types.value(u"Name"));
        if (!company
                 .openRecordset(
                     QStringLiteral("SELECT Name FROM [Time Periods] WHERE [Current Period Flag] = "
                                    "'Y' AND Type = ?"),
                     db::RecordsetType::Snapshot, {Value(type)})
                 .eof())
            continue;
        const int days = 7 * std::max(1, int(numberOf(types.value(u"Length"))));
        const qint64 end = firstDay().dayNumber();
        for (const PeriodKind kind : {PeriodKind::Prior, PeriodKind::Current}) {
            const qint64 last = kind == PeriodKind::Current ? end : end - days;
            const DateTime begin = *DateTime::fromDayNumber(last - days + 1);
            const DateTime ending = *DateTime::fromDayNumber(last);
            const QString name = MakePeriodName(QStringLiteral("W"), qint16(days / 7), begin, ending, kind);
            const bool current = kind == PeriodKind::Current;
            company.execute(
                QStringLiteral(
                    "INSERT INTO [Time Periods] (Name, Type, [Beginning Date], [Ending Date], Comment, "
                    "[Current Period Flag], [Prior Period Flag], [YTD Period Flag], Listing, Class) "
                    "VALUES (?, ?, ?, ?, ' ', ?, ?, 'N', ?, 'U')"),
                {Value(name), Value(type), Value(begin), Value(ending),
                 Value(current ? QStringLiteral("Y") : QStringLiteral("N")),
                 Value(current ? QStringLiteral("N") : QStringLiteral("Y")), Value(name)},
                db::OnRowError::Fail);
        }
    }
}

} // namespace

DateTime sampleHistoryFirstDay()
{
    return firstDay();
}

DateTime sampleHistoryLastDay()
{
    return dayAt(lastDay);
}

void addSampleCompanyHistory(db::Database& company)
{
    db::Transaction transaction(company);
    startWeeksOnTheCountDay(company);
    SampleHistory(company).make();
    transaction.commit();
}

void buildSampleCompanyWithHistory(const QString& path)
{
    db::Database company = shell::buildSampleCompany(path);
    try {
        addSampleCompanyHistory(company);
    } catch (...) {
        company.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace vesk::posting
