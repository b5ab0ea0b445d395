// The statistics window on the sample company as the first run makes it, with thirteen weeks of posted
// history: its figures agree with the activity history.

#include <optional>

#include "ItemStatsFixture.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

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
    // The Order page in purchase units: the last count, the current period's sales, the last receipt.
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 100),
              QStringLiteral("On Hand ") + vb::Format(Value(counts.back().posted), QStringLiteral("m/d/yy")) +
                  u':');
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 101), quantityText(counts.back().quantity));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 131), quantityText(totalIn(sales, current).quantity));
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
