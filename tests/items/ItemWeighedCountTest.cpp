// A weighed item set up in the item main window as a user sets it up, then received and counted: the
// empty container comes off each count line that weighs one, once, in the item's own units.

#include <QTest>

#include "ItemMainFixture.h"
#include "items/core/ItemCopy.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

class ItemWeighedCountTest : public ItemMainTest {
protected:
    // The user enters the field, types into it and leaves it.
    void type(const QString& field, const QString& typed)
    {
        enter(field);
        typeAndLeave(field, typed);
    }

    // A list of the item's lines, each in its purchase unit at its cost, posted on the day at 9:00.
    void post(const char* type, int day, qint32 item, const std::vector<double>& quantities, double cost)
    {
        const qint32 serial = ++m_serial;
        const QString combo =
            QString::fromLatin1(type) + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
        const Value date(*DateTime::fromParts(2024, 3, day));
        session.dbCompany.execute(
            QStringLiteral(
                "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], "
                "[Date], [Posted Status], [Posting Message]) VALUES (?, ?, ?, 'Week', ?, ?, 0, "
                "'Unposted')"),
            {Value(QString::fromLatin1(type)), Value(serial), Value(combo), Value(combo), date},
            db::OnRowError::Fail);
        double lineNumber = 0;
        for (const double quantity : quantities)
            session.dbCompany.execute(
                QStringLiteral(
                    "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                    "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], "
                    "[Logical Field], [Mark Status], [Repost Status]) VALUES (?, ?, ?, 'Vodka', ?, "
                    "?, 'P', ?, ?, 'Y', 'N', 'N')"),
                {Value(QString::fromLatin1(type)), Value(serial), Value(lineNumber += 10000), Value(item),
                 Value(quantity), Value(cost), Value(Currency::fromDouble(quantity * cost))},
                db::OnRowError::Fail);
        db::Recordset header = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
            db::RecordsetType::Snapshot, {Value(combo)});
        posting::ListPostingRequest request;
        request.varPostingDate = Value(*DateTime::fromParts(2024, 3, day, 9));
        request.lngListCounter = header.value(0).toLong();
        request.strComboNumber = combo;
        SilentProgress progress;
        const posting::ListPostingResult result = posting::postList(session.dbCompany, request, progress);
        ASSERT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    }

    qint32 m_serial = 900;
};

// Vodka bought and stocked by the bottle, 26 ounces to the bottle, used by the ounce, 40 ounces full
// and 14 empty: 2 bottles received at 20.00, then counted on two lines, a full bottle and a half. The
// full one weighs a container and loses 14 / 26 = 0.538462 bottle; the half (13 ounces) weighs less
// than its container and counts as it stands: 0.961538 bottle worth 19.2308. Taken off as if the
// bottle's 14 ounces were 14 ounces of use units to convert again, each line lost 0.020710 bottle and
// the count was 1.45858 bottles worth 29.17.
TEST_F(ItemWeighedCountTest, TheEmptyBottleComesOffOnceInTheItemsOwnUnits)
{
    const qint32 vodka = items::createEmptyItem(session.dbCompany);
    openOn(vodka);
    type(QStringLiteral("txtNameName"), QStringLiteral("Vodka"));
    showTab(frmItemMain::PurchaseTab);
    type(QStringLiteral("txtPurchPurchaseUnit"), QStringLiteral("Bottle"));
    type(QStringLiteral("txtPurchCost"), QStringLiteral("20"));
    showTab(frmItemMain::ConversionsTab);
    type(QStringLiteral("txtConverUseNum1"), QStringLiteral("26"));
    type(QStringLiteral("txtConverUseUnit1"), QStringLiteral("oun"));
    type(QStringLiteral("txtConverUse"), QStringLiteral("oun"));
    showTab(frmItemMain::PricingTab);
    type(QStringLiteral("txtConverFullContWeight"), QStringLiteral("40"));
    type(QStringLiteral("txtConverEmptyContWeight"), QStringLiteral("14"));
    type(QStringLiteral("txtConverFullUnits"), QStringLiteral("oun"));
    chooseItem(84);
    ASSERT_EQ(shownItem(), QStringLiteral("84"));

    // As the window stored it.
    EXPECT_EQ(stored(vodka, QStringLiteral("Purchase Unit")), Value(QStringLiteral("Bottle")));
    EXPECT_EQ(stored(vodka, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
    EXPECT_EQ(stored(vodka, QStringLiteral("Use Measure WVU Type")), Value(QStringLiteral("W")));
    EXPECT_EQ(stored(vodka, QStringLiteral("Wgt LCD To Stk Conv")).toDouble(), 26);
    EXPECT_EQ(stored(vodka, QStringLiteral("Use LCD Conv")).toDouble(), 26);
    EXPECT_EQ(stored(vodka, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 1);
    EXPECT_EQ(stored(vodka, QStringLiteral("Container Wts Unit")), Value(QStringLiteral("Ounce")));
    EXPECT_EQ(stored(vodka, QStringLiteral("Empty Container Wt Qty")).toDouble(), 14);

    post("RE", 1, vodka, {2}, 20);
    post("OH", 2, vodka, {1, 0.5}, 20);
    db::Recordset count = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [Quantity], [Value] FROM [Activity File] WHERE [Item Record Number] = ? AND "
                       "[Type] = 'OH'"),
        db::RecordsetType::Snapshot, {Value(vodka)});
    ASSERT_FALSE(count.eof());
    EXPECT_EQ(count.value(u"Quantity").toDouble(), 0.961538);
    EXPECT_EQ(count.value(u"Value").toCurrency(), Currency::fromDouble(19.2308));
}

} // namespace
