// Weighed items set up in the item main window as a user sets them up, then received and counted: a line
// counted in a weight unit is a gross weight and has its empty container taken off, once, in the item's
// own units; a line counted in bottles counts as typed.

#include <QTest>

#include "ItemMainFixture.h"
#include "items/core/ItemCopy.h"
#include "lists/core/ListLineCommands.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// A line of a count: its quantity, in the item's purchase unit or in its stock unit.
struct Counted {
    double quantity;
    bool inStockUnits = false;
};

class ItemWeighedCountTest : public ItemMainTest {
protected:
    // The user enters the field, types into it and leaves it.
    void type(const QString& field, const QString& typed)
    {
        enter(field);
        typeAndLeave(field, typed);
    }

    // A list of the item's lines, each at its cost in the item's purchase unit, posted on the day at
    // 9:00. A line counted in the stock unit is added in the purchase unit and turned to stock units by
    // the list window's Units button before its quantity is typed, as the user counts it.
    void post(const char* type, int day, qint32 item, const std::vector<Counted>& lines, double cost)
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
        const lists::ListKey key{QString::fromLatin1(type), serial};
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const auto [quantity, inStockUnits] = lines[line];
            session.dbCompany.execute(
                QStringLiteral(
                    "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Actual Line "
                    "Number], [Item Name], [Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                    "[Extended Amt], [Logical Field], [Mark Status], [Repost Status]) VALUES (?, ?, ?, ?, "
                    "'Vodka', ?, ?, 'P', ?, ?, 'Y', 'N', 'N')"),
                {Value(key.type), Value(serial), Value(10000.0 * double(line + 1)), Value(qint32(line + 1)),
                 Value(item), Value(inStockUnits ? 0.0 : quantity), Value(cost),
                 Value(Currency::fromDouble(inStockUnits ? 0.0 : quantity * cost))},
                db::OnRowError::Fail);
            if (inStockUnits) {
                ASSERT_EQ(lists::ChangeLineUnits(session.dbCompany, key, qint32(line)),
                          lists::UnitChange::Changed);
                session.dbCompany.execute(
                    QStringLiteral(
                        "UPDATE [List Bodies] SET [Quantity] = ?, [Extended Amt] = ? * [Unit Cost] "
                        "WHERE [Type] = ? AND [Serial Number] = ? AND [Actual Line Number] = ?"),
                    {Value(quantity), Value(quantity), Value(key.type), Value(serial),
                     Value(qint32(line + 1))},
                    db::OnRowError::Fail);
            }
        }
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

// Each item is bought by its unit and used by the ounce, and weighed in containers: received at its cost,
// then counted on the lines given.
// - Vodka by the bottle, 26 ounces to the bottle, 40 ounces full and 14 empty: counted 1 and 0.5 bottle,
//   the count is 1.5 bottles worth 30.00. A line in bottles holds no glass; taking the empty bottle off
//   the full one would make 0.961538 bottle worth 19.2308.
// - Capers by the pound (16 ounces), in jars of 2 ounces: 5 pounds read off the scale are 4.875 pounds
//   of capers worth 19.50 at 4.00, the jar (2 / 16 = 0.125 pound) off once; an empty shelf counted 0
//   takes nothing off. Brought from ounces to pounds twice, the jar would come off as 0.0078125 pound.
// - Vodka bought by the bottle and stocked by the ounce, as a bar counts it: a full bottle on a line in
//   bottles and an opened one weighed at 40 ounces on a line the Units button turned to ounces, in
//   either order, are 2 bottles worth 40.00: the 14 ounces of glass come off the weighed line alone.
//   Taken together in the first line's unit, the bottles made 2.538462 (no glass off) or 1.461556 (glass
//   off both lines).
TEST_F(ItemWeighedCountTest, AContainerComesOffALineCountedInAWeightOnlyOnceInTheItemsOwnUnits)
{
    struct Case {
        const char* name;
        const char* unit;
        const char* stockUnit; // none: the purchase unit
        const char* stockPerUnit;
        const char* ouncesPerStockUnit;
        const char* full;
        const char* empty;
        double received, cost;
        std::vector<Counted> counted;
        double quantity, value; // of the count's record
    };
    const Case cases[] = {
        {"Vodka", "Bottle", nullptr, nullptr, "26", "40", "14", 2, 20, {{1}, {0.5}}, 1.5, 30},
        {"Capers", "Pound", nullptr, nullptr, "16", "6", "2", 5, 4, {{5}, {0}}, 4.875, 19.5},
        {"Vodka", "Bottle", "Ounce", "26", "1", "40", "14", 3, 20, {{1}, {40, true}}, 2, 40},
        {"Vodka", "Bottle", "Ounce", "26", "1", "40", "14", 3, 20, {{40, true}, {1}}, 2, 40},
    };
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stockUnit ? " stocked by the ounce" : "") +
                     (c.counted[0].inStockUnits ? ", weighed line first" : ""));
        const qint32 item = items::createEmptyItem(session.dbCompany);
        openOn(item);
        type(QStringLiteral("txtNameName"), QString::fromLatin1(c.name));
        showTab(frmItemMain::PurchaseTab);
        type(QStringLiteral("txtPurchPurchaseUnit"), QString::fromLatin1(c.unit));
        type(QStringLiteral("txtPurchCost"), QString::number(c.cost));
        showTab(frmItemMain::ConversionsTab);
        if (c.stockUnit) {
            type(QStringLiteral("txtConverStock"), QString::fromLatin1(c.stockUnit));
            type(QStringLiteral("txtConverStockperPurchase"), QString::fromLatin1(c.stockPerUnit));
        }
        type(QStringLiteral("txtConverUseNum1"), QString::fromLatin1(c.ouncesPerStockUnit));
        type(QStringLiteral("txtConverUseUnit1"), QStringLiteral("oun"));
        type(QStringLiteral("txtConverUse"), QStringLiteral("oun"));
        showTab(frmItemMain::PricingTab);
        type(QStringLiteral("txtConverFullContWeight"), QString::fromLatin1(c.full));
        type(QStringLiteral("txtConverEmptyContWeight"), QString::fromLatin1(c.empty));
        type(QStringLiteral("txtConverFullUnits"), QStringLiteral("oun"));
        chooseItem(84);
        ASSERT_EQ(shownItem(), QStringLiteral("84"));

        // As the window stored it.
        const double ounces = QString::fromLatin1(c.ouncesPerStockUnit).toDouble();
        EXPECT_EQ(stored(item, QStringLiteral("Purchase Unit")), Value(QString::fromLatin1(c.unit)));
        EXPECT_EQ(stored(item, QStringLiteral("Stock Unit")),
                  Value(QString::fromLatin1(c.stockUnit ? c.stockUnit : c.unit)));
        EXPECT_EQ(stored(item, QStringLiteral("Stk To Pur Conv")).toDouble(),
                  c.stockPerUnit ? QString::fromLatin1(c.stockPerUnit).toDouble() : 1);
        EXPECT_EQ(stored(item, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
        EXPECT_EQ(stored(item, QStringLiteral("Use Measure WVU Type")), Value(QStringLiteral("W")));
        EXPECT_EQ(stored(item, QStringLiteral("Wgt LCD To Stk Conv")).toDouble(), ounces);
        EXPECT_EQ(stored(item, QStringLiteral("Use LCD Conv")).toDouble(), ounces);
        EXPECT_EQ(stored(item, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), 1);
        EXPECT_EQ(stored(item, QStringLiteral("Container Wts Unit")), Value(QStringLiteral("Ounce")));
        EXPECT_EQ(stored(item, QStringLiteral("Empty Container Wt Qty")).toDouble(),
                  QString::fromLatin1(c.empty).toDouble());

        post("RE", ++day, item, {{c.received}}, c.cost);
        post("OH", ++day, item, c.counted, c.cost);
        db::Recordset count = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Quantity], [Value] FROM [Activity File] WHERE [Item Record Number] = ? "
                           "AND [Type] = 'OH'"),
            db::RecordsetType::Snapshot, {Value(item)});
        ASSERT_FALSE(count.eof());
        EXPECT_EQ(count.value(u"Quantity").toDouble(), c.quantity);
        EXPECT_EQ(count.value(u"Value").toCurrency(), Currency::fromDouble(c.value));
    }
}

} // namespace
