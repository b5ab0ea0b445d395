// The statistics window on the sample company as the first run makes it, with thirteen weeks of posted
// history: its figures agree with the activity history.

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "ItemStatsFixture.h"
#include "items/core/StockEstimate.h"
#include "items/frmItemMain.h"
#include "itemstats/core/OrderPage.h"
#include "lists/core/NewListHeaders.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/TabStrip.h"
#include "posting/core/PostingRun.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::itemstats::frmItemStats;

class ItemStatsHistory : public ItemStatsTest {
protected:
    ItemStatsHistory() : ItemStatsTest(SampleCompany::AsFirstRunMakesIt) {}

    struct Activity {
        DateTime posted;
        double quantity;
        Currency value;
    };
    std::vector<Activity> activityOf(qint32 item, const char* type)
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [Activity File] WHERE [Item Record Number] = ? AND [Type] = ? "
                           "ORDER BY [Posting Date & Time], [Transaction Number]"),
            db::RecordsetType::Snapshot, {Value(item), Value(QString::fromLatin1(type))});
        std::vector<Activity> found;
        for (; !rows.eof(); rows.moveNext())
            found.push_back({rows.value(u"Posting Date & Time").toDate(), rows.value(u"Quantity").toDouble(),
                             rows.value(u"Value").toCurrency()});
        return found;
    }
    // Enters a list of one line per item (quantity in the unit type given, at the item's purchase
    // unit cost) and posts it as of the date.
    void post(const char* type, const DateTime& date, const std::vector<std::pair<qint32, double>>& lines,
              const char* unitType)
    {
        db::Database& company = session.dbCompany;
        const lists::NewList list =
            lists::CreateListHeader(company, {.typeCode = QString::fromLatin1(type),
                                              .reportClassDescription = QStringLiteral("Food"),
                                              .date = Value(date)});
        int number = 0;
        for (const auto& [item, quantity] : lines) {
            ++number;
            company.execute(
                QStringLiteral(
                    "INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Name], "
                    "[Item Record Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], "
                    "[Logical Field], [Mark Status], [Repost Status], [Actual Line Number]) SELECT "
                    "?, ?, ?, [Item Name], [Record Number], ?, ?, [Pur Unit Cost], 0, 'Y', 'N', "
                    "'N', ? FROM Items WHERE [Record Number] = ?"),
                {Value(list.typeCode), Value(list.serialNumber), Value(double(number) * 10000),
                 Value(quantity), Value(QString::fromLatin1(unitType)), Value(number), Value(item)});
        }
        SilentProgress progress;
        const posting::ListPostingResult result = posting::postList(
            company, {posting::PostingMode::Post, Value(date), list.listCounter, list.comboNumber}, progress);
        ASSERT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    }
    qint32 itemNamed(const char* name)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT [Record Number] FROM Items WHERE [Item Name] = ?"),
                           db::RecordsetType::Snapshot, {Value(QString::fromLatin1(name))})
            .value(0)
            .toLong();
    }
    QString currentPeriodName(const char* type)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT Name FROM [Time Periods] WHERE [Current Period Flag] = 'Y' "
                                          "AND Type = ?"),
                           db::RecordsetType::Snapshot, {Value(QString::fromLatin1(type))})
            .value(0)
            .toText()
            .trimmed();
    }
    // A counted and sold item of the sample.
    qint32 countedAndSoldItem()
    {
        db::Recordset items = session.dbCompany.openRecordset(
            QStringLiteral(
                "SELECT [Record Number] FROM Items WHERE [New File Type] = 1 ORDER BY [Record Number]"),
            db::RecordsetType::Snapshot);
        for (; !items.eof(); items.moveNext()) {
            const qint32 item = items.value(u"Record Number").toLong();
            if (!activityOf(item, "OH").empty() && !activityOf(item, "SS").empty())
                return item;
        }
        return 0;
    }
    // The days of a flagged period, as the time periods hold them.
    std::optional<std::pair<qint64, qint64>> period(const char* flag, const QString& type)
    {
        QString sql = QStringLiteral("SELECT * FROM [Time Periods] WHERE [%1 Flag] = 'Y'")
                          .arg(QString::fromLatin1(flag));
        std::vector<Value> parameters;
        if (type != u"YTD Period") {
            sql += QStringLiteral(" AND [Type] = ?");
            parameters.push_back(Value(type));
        }
        db::Recordset rows = session.dbCompany.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
        if (rows.eof())
            return std::nullopt;
        return std::pair{rows.value(u"Beginning Date").toDate().dayNumber(),
                         rows.value(u"Ending Date").toDate().dayNumber()};
    }
    struct Totals {
        double quantity = 0;
        Currency value{};
    };
    static Totals totalIn(const std::vector<Activity>& rows,
                          const std::optional<std::pair<qint64, qint64>>& days)
    {
        Totals totals;
        if (!days)
            return totals;
        for (const Activity& row : rows)
            if (row.posted.dayNumber() >= days->first && row.posted.dayNumber() <= days->second) {
                totals.quantity += row.quantity;
                totals.value = totals.value + row.value;
            }
        return totals;
    }
    QString quantityText(double quantity)
    {
        return vb::Format(Value(quantity), session.formats.strQuantityFormat);
    }
    QString money(double amount) { return vb::Format(Value(amount), session.formats.strMoneyFormat); }
    static QString dateText(const Activity& row)
    {
        return vb::Format(Value(row.posted), QStringLiteral("m/d/yyyy"));
    }
    // The unit cost or price of an activity as posting keeps it, shown to four decimals.
    static double postedFigure(const Activity& row)
    {
        return row.quantity == 0 ? 0 : std::round(row.value.toDouble() / row.quantity * 1e6) / 1e6;
    }
    static double unitFigure(const Activity& row) { return std::round(postedFigure(row) * 10000) / 10000; }
    // The first item of the type with at least `least` activities of the type.
    qint32 itemWith(int itemType, const char* activity, std::size_t least)
    {
        db::Recordset items = session.dbCompany.openRecordset(
            QStringLiteral(
                "SELECT [Record Number] FROM Items WHERE [New File Type] = ? ORDER BY [Record Number]"),
            db::RecordsetType::Snapshot, {Value(itemType)});
        for (; !items.eof(); items.moveNext()) {
            const qint32 item = items.value(u"Record Number").toLong();
            if (activityOf(item, activity).size() >= least)
                return item;
        }
        return 0;
    }
    // The summary rows of a page against the item's activity of one type in its three periods.
    void expectSummary(const char* labels, qint32 item, const std::vector<Activity>& rows)
    {
        const QString type = stored(item, QStringLiteral("Period Type")).toText();
        int row = 2;
        for (const auto& days : {period("Current Period", type), period("Prior Period", type),
                                 period("YTD Period", QStringLiteral("YTD Period"))}) {
            SCOPED_TRACE(row);
            const Totals totals = totalIn(rows, days);
            const QString name = QString::fromLatin1(labels);
            EXPECT_EQ(text(name, row * 10 + 2), quantityText(totals.quantity));
            EXPECT_EQ(text(name, row * 10 + 3), vb::Format(Value(totals.value), QStringLiteral("$#,##0")));
            ++row;
        }
    }
    // The last, first, highest and lowest rows (3 to 6) against the current figure.
    void expectAgainstCurrent(const char* labels, const std::vector<Activity>& rows, double current)
    {
        const Activity* highest = &rows.front();
        const Activity* lowest = &rows.front();
        for (const Activity& row : rows) {
            if (postedFigure(row) > postedFigure(*highest))
                highest = &row;
            if (postedFigure(row) < postedFigure(*lowest))
                lowest = &row;
        }
        const QString name = QString::fromLatin1(labels);
        int index = 3;
        for (const Activity* row : {&rows.back(), &rows.front(), highest, lowest}) {
            SCOPED_TRACE(index);
            EXPECT_EQ(text(name, index * 10 + 2), dateText(*row));
            EXPECT_EQ(text(name, index * 10 + 3), money(unitFigure(*row)));
            EXPECT_EQ(text(name, index * 10 + 4), money(current - unitFigure(*row)));
            ++index;
        }
    }
};

TEST_F(ItemStatsHistory, ACountedAndSoldItemShowsWhatTheHistoryHolds)
{
    const qint32 item = countedAndSoldItem();
    ASSERT_NE(item, 0);
    SCOPED_TRACE(item);
    const QString type = stored(item, QStringLiteral("Period Type")).toText();
    const std::vector<Activity> counts = activityOf(item, "OH");
    const std::vector<Activity> sales = activityOf(item, "SS");
    const std::vector<Activity> receipts = activityOf(item, "RE");
    const auto current = period("Current Period", type);
    const auto prior = period("Prior Period", type);
    const auto yearToDate = period("YTD Period", QStringLiteral("YTD Period"));
    ASSERT_TRUE(current.has_value());

    openOn(item);
    // The Order page in purchase units: the last count, the sales after it, the last receipt.
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 100),
              QStringLiteral("On Hand ") + vb::Format(Value(counts.back().posted), QStringLiteral("m/d/yy")) +
                  u':');
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 101), quantityText(counts.back().quantity));
    double soldSince = 0;
    for (const Activity& sale : sales)
        soldSince += sale.posted.dayNumber() > counts.back().posted.dayNumber() ? sale.quantity : 0;
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 131), quantityText(soldSince));
    if (!receipts.empty()) {
        EXPECT_EQ(text(QStringLiteral("lblOrderLastOrderRecd"), 0),
                  QStringLiteral("Rec'd on ") +
                      vb::Format(Value(receipts.back().posted), QStringLiteral("m/d/yyyy")) + u':');
        EXPECT_EQ(text(QStringLiteral("lblOrderLastOrderRecd"), 1), quantityText(receipts.back().quantity));
    }

    // The Activity page's sales by period, and again by the count unit.
    showTab(frmItemStats::ActivityTab);
    const double perCase = stored(item, QStringLiteral("Stk To Pur Conv")).toDouble();
    for (const auto& [unit, factor] : {std::pair{0, 1.0}, std::pair{1, perCase}}) {
        SCOPED_TRACE(unit);
        chooseDisplayUnit(unit);
        int column = 0;
        for (const auto& days : {current, prior, yearToDate}) {
            const Totals totals = totalIn(sales, days);
            EXPECT_EQ(activityCell(8, column), quantityText(totals.quantity * factor));
            EXPECT_EQ(activityCell(8, column + 1), vb::Format(Value(totals.value), QStringLiteral("$#,##0")));
            column += 2;
        }
    }
    EXPECT_NE(activityCell(8, 4), quantityText(0));
}

} // namespace

namespace {

TEST_F(ItemStatsHistory, APurchasedItemShowsItsLastReceiptCosts)
{
    const qint32 item = itemWith(0, "RE", 3);
    ASSERT_NE(item, 0);
    SCOPED_TRACE(item);
    const std::vector<Activity> receipts = activityOf(item, "RE");
    openOn(item);
    showTab(frmItemStats::PurchaseTab);
    const auto last = receipts.end() - 1;
    int row = 4;
    for (auto receipt = last; receipt != last - 3; --receipt, --row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), row * 10 + 2), dateText(*receipt));
        EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), row * 10 + 3), money(unitFigure(*receipt)));
        if (row > 2) {
            const double newer = unitFigure(*receipt);
            EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), row * 10 + 4),
                      money(newer - unitFigure(*(receipt - 1))));
        }
    }
    double highest = unitFigure(receipts.front());
    double lowest = highest;
    for (const Activity& receipt : receipts) {
        highest = std::max(highest, unitFigure(receipt));
        lowest = std::min(lowest, unitFigure(receipt));
    }
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 53), money(highest));
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 63), money(lowest));
    EXPECT_EQ(text(QStringLiteral("lblPurchaseCost"), 54), money(unitFigure(*last) - highest));
}

TEST_F(ItemStatsHistory, ASoldMenuItemShowsItsSalesAndPrices)
{
    const qint32 item = itemWith(2, "SP", 2);
    ASSERT_NE(item, 0);
    SCOPED_TRACE(item);
    const std::vector<Activity> sales = activityOf(item, "SP");
    openOn(item);
    showTab(frmItemStats::SalesTab);
    expectSummary("lblSalesSummary", item, sales);
    const double price = stored(item, QStringLiteral("Selling Price")).toDouble();
    EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 23), money(price));
    expectAgainstCurrent("lblSalesPriceHistory", sales, price);
    EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 2), money(unitFigure(sales.back())));
}

TEST_F(ItemStatsHistory, ALagerSoldByTheBottleShowsItsPricesPerBottleAndPerCase)
{
    db::Recordset items = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [Record Number] FROM Items WHERE [Item Name] = 'Lager, 12 oz Bottle'"),
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(items.eof());
    const qint32 lager = items.value(u"Record Number").toLong();
    ASSERT_FALSE(activityOf(lager, "SS").empty());
    openOn(lager);
    showTab(frmItemStats::SalesTab);
    // Bought by the case of 24, sold by the bottle at 5.00.
    struct Case {
        int unit;
        const char* price;
    };
    for (const Case& c : {Case{0, "$120.00"}, Case{2, "$5.00"}}) {
        SCOPED_TRACE(c.unit);
        chooseDisplayUnit(c.unit);
        const QString price = QString::fromLatin1(c.price);
        EXPECT_EQ(text(QStringLiteral("lblSalesDisplayPriceProfit"), 2), price);
        EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 23), price);
        EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 33), price);
        EXPECT_EQ(text(QStringLiteral("lblSalesPriceHistory"), 34), money(0));
    }
}

TEST_F(ItemStatsHistory, AProducedBatchShowsItsProductionCosts)
{
    const qint32 item = itemWith(4, "PR", 2);
    ASSERT_NE(item, 0);
    SCOPED_TRACE(item);
    const std::vector<Activity> production = activityOf(item, "PR");
    openOn(item);
    showTab(frmItemStats::ProductionTab);
    expectSummary("lblProductionSummary", item, production);
    const double current =
        std::round(stored(item, QStringLiteral("Recipe Ttl Last Cost")).toDouble() * 10000) / 10000;
    EXPECT_EQ(text(QStringLiteral("lblProductionSummary"), 1), money(current));
    expectAgainstCurrent("lblProductionCostHistory", production, current);
}

// The weeks end on the Sunday night count: the count of the next week closes it, and the estimate of the
// stock on hand is what was counted: the week's delivery and usage lie with the count, not after it.
TEST_F(ItemStatsHistory, ACountClosesItsWeek)
{
    const qint32 avocados = itemNamed("Avocados, Hass");
    ASSERT_NE(avocados, 0);
    EXPECT_EQ(currentPeriodName("Weekly"), QStringLiteral("W231225-31"));
    const std::vector<Activity> before = activityOf(avocados, "US");
    // The next week: a delivery on Monday, the count on Sunday.
    post("RE", *DateTime::fromParts(2024, 1, 1), {{avocados, 2}}, "P");
    EXPECT_EQ(currentPeriodName("Weekly"), QStringLiteral("W240101-07"));
    post("OH", *DateTime::fromParts(2024, 1, 7), {{avocados, 5}}, "I");
    EXPECT_EQ(currentPeriodName("Weekly"), QStringLiteral("W240101-07"));
    const std::vector<Activity> usage = activityOf(avocados, "US");
    ASSERT_EQ(usage.size(), before.size() + 1);
    const std::vector<Activity> counts = activityOf(avocados, "OH");

    openOn(avocados);
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 100), QStringLiteral("On Hand 1/7/24:"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 141), quantityText(0));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 151), quantityText(0));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 161), quantityText(counts.back().quantity));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 162), text(QStringLiteral("lblOrderSummary"), 102));
}

// The stock a manager orders from, as Item Main's "Last Estimated Stock" and the Order page's
// "Estimated On Hand Now" show it, in the item's first display unit.
class StockEstimates : public ItemStatsHistory {
protected:
    StockEstimates() { run(QStringLiteral("UPDATE Items SET [Display Units] = '0'")); }

    QString itemMainEstimate(qint32 item)
    {
        shell::OpenItemWindow(QStringLiteral("Item Main Window"), QStringLiteral("frmItemStats"), item);
        letEventsRun();
        items::frmItemMain& main = items::frmItemMain::instance();
        chooseTab(control<ui::TabStrip>(main, QStringLiteral("VSIndexMain")),
                  items::frmItemMain::PurchaseTab);
        letEventsRun();
        return controlText(main, QStringLiteral("fraPurchLastEststock"));
    }
    QString itemMainLastUse(qint32 item)
    {
        itemMainEstimate(item);
        return controlText(items::frmItemMain::instance(), QStringLiteral("fraPurchLastUse"));
    }
    QString statisticsEstimate(qint32 item)
    {
        openOn(item);
        chooseDisplayUnit(0);
        showTab(frmItemStats::OrderTab);
        return text(QStringLiteral("lblOrderSummary"), 161);
    }
    // The item's running perpetual balance in its latest record: its last count, plus the receipts and
    // production, less the transfers, sales, waste and depletions posted after it.
    double perpetualBalance(qint32 item)
    {
        db::Recordset last = session.dbCompany.openRecordset(
            QStringLiteral("SELECT TOP 1 [Perpetual Qty On Hnd] FROM [Activity File] WHERE [Item Record "
                           "Number] = ? AND [Transaction Number] <> 0 ORDER BY [Posting Date & Time] DESC, "
                           "[Transaction Number] DESC"),
            db::RecordsetType::Snapshot, {Value(item)});
        return last.eof() ? 0 : last.value(0).toDouble();
    }
    // What the records after the item's last count moved, by their own quantities: receipts and
    // production in; transfers, sales, raw waste, depletions and usage out.
    double movedSince(qint32 item)
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral(
                "SELECT Type, [Posting Date & Time], [Transaction Number], Quantity FROM [Activity "
                "File] WHERE [Item Record Number] = ? AND [Transaction Number] <> 0 ORDER BY "
                "[Posting Date & Time], [Transaction Number]"),
            db::RecordsetType::Snapshot, {Value(item)});
        std::vector<std::tuple<QString, DateTime, qint32, double>> records;
        std::size_t counted = 0;
        for (; !rows.eof(); rows.moveNext()) {
            records.emplace_back(rows.value(0).toText(), rows.value(1).toDate(), rows.value(2).toLong(),
                                 rows.value(3).toDouble());
            if (rows.value(0).toText() == u"OH" || rows.value(0).toText() == u"OF")
                counted = records.size();
        }
        double moved = 0;
        for (std::size_t i = counted; i < records.size(); ++i) {
            const auto& [type, time, transaction, quantity] = records[i];
            if (counted > 0 && time == std::get<1>(records[counted - 1]) &&
                transaction == std::get<2>(records[counted - 1]))
                continue;
            const QStringList in{QStringLiteral("RE"), QStringLiteral("RB"), QStringLiteral("PR")};
            const QStringList out{QStringLiteral("TS"), QStringLiteral("TB"), QStringLiteral("WS"),
                                  QStringLiteral("SS"), QStringLiteral("DE"), QStringLiteral("US")};
            moved += in.contains(type) ? quantity : out.contains(type) ? -quantity : 0;
        }
        return moved;
    }
    // The first display unit's factor: purchase units, or a batch's stock units.
    double firstUnitFactor(qint32 item)
    {
        const int type = stored(item, QStringLiteral("New File Type")).toInteger();
        const double perPurchase =
            stored(item, QStringLiteral("Stk To Pur Conv")).orIfNull(Value(0.0)).toDouble();
        return (type == 3 || type == 4) && perPurchase != 0 ? perPurchase : 1;
    }
    void expectBothWindowsShow(qint32 item, double purchaseUnits)
    {
        const QString expected = quantityText(purchaseUnits * firstUnitFactor(item));
        EXPECT_EQ(itemMainEstimate(item), expected);
        EXPECT_EQ(statisticsEstimate(item), expected);
    }
};

// The history ends on the Sunday count that closes the week: every item's estimate is what was counted
// plus what moved after it, the same in both windows, and the last weekly use is the counted week's.
TEST_F(StockEstimates, EveryItemOfTheSampleShowsTheCountPlusWhatMovedAfterItInBothWindows)
{
    db::Recordset items = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [Record Number], [Stock On Hand Qty], [Last Count Date] FROM Items WHERE [New "
                       "File Type] IN (0, 1, 3, 4) ORDER BY [Record Number]"),
        db::RecordsetType::Snapshot);
    int counted = 0;
    for (; !items.eof(); items.moveNext()) {
        const qint32 item = items.value(0).toLong();
        SCOPED_TRACE(item);
        const double onHand = items.value(1).orIfNull(Value(0.0)).toDouble();
        const double estimate = items::estimatedStock(session.dbCompany, item, {.quantity = onHand}).quantity;
        if (!activityOf(item, "OH").empty()) {
            EXPECT_NEAR(estimate, onHand + movedSince(item), 1e-6) << "the count plus what moved after it";
        }
        EXPECT_NEAR(estimate, perpetualBalance(item), 1e-6);
        expectBothWindowsShow(item, estimate);
        counted += activityOf(item, "OH").empty() ? 0 : 1;
    }
    EXPECT_GT(counted, 20);

    const qint32 lager = itemNamed("Lager, 12 oz Bottle");
    ASSERT_NE(lager, 0);
    const std::vector<Activity> counts = activityOf(lager, "OH");
    ASSERT_FALSE(counts.empty());
    expectBothWindowsShow(lager, counts.back().quantity);
    EXPECT_EQ(itemMainLastUse(lager), quantityText(activityOf(lager, "US").back().quantity))
        << "the week the count closed";
}

// A count in the middle of the week, after a delivery: the delivery is on the shelf the count found,
// and only what came after the count adds to it.
TEST_F(StockEstimates, AMidWeekCountAfterAReceiptHoldsThatReceipt)
{
    const qint32 lager = itemNamed("Lager, 12 oz Bottle");
    ASSERT_NE(lager, 0);
    const double weekUse = activityOf(lager, "US").back().quantity;
    post("RE", *DateTime::fromParts(2024, 1, 1), {{lager, 2}}, "P");
    post("OH", *DateTime::fromParts(2024, 1, 3), {{lager, 1.5}}, "P");
    expectBothWindowsShow(lager, 1.5);
    post("RE", *DateTime::fromParts(2024, 1, 4), {{lager, 1}}, "P");
    expectBothWindowsShow(lager, 2.5);
    EXPECT_EQ(itemMainLastUse(lager), quantityText(weekUse)) << "the last week that ended";
}

// The Order page's rows are what moved after the last count, kind by kind, and add up on the page to
// the estimate: after the count that closes the sample's last week, after a mid-week count that follows
// a receipt, and as each kind of movement comes after it.
TEST_F(StockEstimates, TheOrderRowsAreWhatMovedAfterTheCountAndAddUpToTheEstimate)
{
    const qint32 avocados = itemNamed("Avocados, Hass");
    const qint32 guacamole = itemNamed("Guacamole");
    ASSERT_NE(avocados, 0);
    ASSERT_NE(guacamole, 0);
    const double closingCount = activityOf(avocados, "OH").back().quantity;
    const auto depletedSince = [&](const DateTime& count) {
        double depleted = 0;
        for (const Activity& row : activityOf(avocados, "DE"))
            depleted += row.posted.dayNumber() > count.dayNumber() ? row.quantity : 0;
        return depleted;
    };
    const DateTime midWeek = *DateTime::fromParts(2024, 1, 3);
    struct Step {
        const char* name;
        const char* list; // the list posted before the page is read, none for the first step
        int day;          // of January 2024
        qint32 item;
        double quantity; // in purchase units
        // The rows expected for the avocados: on hand, transferred, raw waste, sold, used, received
        // (with the depletions after the mid-week count in the used row, worked out from the history).
        double onHand, transferred, rawWaste, sold, used, received;
        bool depletions;
    };
    const Step steps[] = {
        {"the count that closes the week", nullptr, 0, 0, 0, closingCount, 0, 0, 0, 0, 0, false},
        {"a receipt after it", "RE", 1, avocados, 2, closingCount, 0, 0, 0, 0, 2, false},
        {"a mid-week count after the receipt", "OH", 3, avocados, 1.5, 1.5, 0, 0, 0, 0, 0, false},
        {"a receipt after the count", "RE", 4, avocados, 1, 1.5, 0, 0, 0, 0, 1, false},
        {"a transfer", "TS", 4, avocados, 0.25, 1.5, 0.25, 0, 0, 0, 1, false},
        {"raw waste", "WS", 5, avocados, 0.1, 1.5, 0.25, 0.1, 0, 0, 1, false},
        {"a sale", "SS", 5, avocados, 0.5, 1.5, 0.25, 0.1, 0.5, 0, 1, false},
        {"a batch that depletes them", "PR", 6, guacamole, 2, 1.5, 0.25, 0.1, 0.5, 0, 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.list)
            post(step.list, *DateTime::fromParts(2024, 1, step.day), {{step.item, step.quantity}}, "P");
        const double used = step.used + (step.depletions ? depletedSince(midWeek) : 0);
        if (step.depletions) {
            EXPECT_GT(used, step.used);
        }
        statisticsEstimate(avocados);
        const double expected[] = {step.onHand, step.transferred, step.rawWaste, step.sold,
                                   used,        step.received};
        for (int row = 0; row < 6; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 100 + row * 10 + 1),
                      quantityText(expected[row]));
        }
        // The page adds up: the count, less what went out, plus what came in, each as shown.
        double shown = 0;
        for (int row = 0; row < 6; ++row) {
            const double number =
                itemstats::shownNumber(text(QStringLiteral("lblOrderSummary"), 100 + row * 10 + 1));
            shown += row == 0 || row == 5 ? number : -number;
        }
        EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 161), quantityText(shown));
        EXPECT_EQ(itemMainEstimate(avocados), quantityText(step.onHand - step.transferred - step.rawWaste -
                                                           step.sold - used + step.received));
    }
    // The batch came in as production, after its own last count.
    statisticsEstimate(guacamole);
    const std::vector<Activity> produced = activityOf(guacamole, "PR");
    ASSERT_FALSE(produced.empty());
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 151),
              quantityText(produced.back().quantity * firstUnitFactor(guacamole)));
}

// Each period type rolls with the lists of its items: January's sales of the bar's monthly items start
// January's month.
TEST_F(ItemStatsHistory, TheMonthRollsWithJanuarysLists)
{
    EXPECT_EQ(currentPeriodName("Monthly"), QStringLiteral("M231201-31"));
    post("SS", *DateTime::fromParts(2024, 1, 3), {{itemNamed("House Margarita"), 12}}, "S");
    EXPECT_EQ(currentPeriodName("Monthly"), QStringLiteral("M240101-31"));
}

} // namespace
