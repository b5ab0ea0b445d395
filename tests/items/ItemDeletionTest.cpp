// Deleting an item on the sample company, headless: everything that refers to it goes with it, the
// warnings for history and group proxies, and the whole deletion or none of it.

#include "items/core/ItemDeletion.h"

#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using vesk::ui::Answer;
using vesk::ui::testing::CallKind;

// Deletes items while a scripted user answers the message boxes, then checks the rows left, the
// messages shown and the state of the transaction and hourglass. Answers are lined up with
// ui.answerMessage before DeleteItem is called and are used in order; the success message takes
// one too, so a deletion with one warning needs two. The helpers add the rows that refer to an
// item, its activity or its group, and expectRemaining compares row counts per table. Where a test
// deletes in several rounds, ui.clearCalls starts the message count over.
class ItemDeletionTest : public ShellTest {
protected:
    ItemDeletionTest() { openSampleCompany(); }

    void run(const QString& jetSql) { session.dbCompany.execute(jetSql, db::OnRowError::Fail); }
    qint64 count(const QString& table, const QString& where)
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Count(*) AS [Rows] FROM ") + db::quoteIdentifier(table) +
                QStringLiteral(" WHERE ") + where,
            db::RecordsetType::Snapshot);
        return rows.value(u"Rows").toLong();
    }
    // Reads the type from the item's own row, not from its group line, which has a column of the
    // same name. The item must still exist, as no test for an empty result is made.
    QString memberType(qint32 item)
    {
        db::Recordset items = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Member Type] FROM Items WHERE [Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(item)});
        return items.value(u"Member Type").toText();
    }
    // The rows that refer to the ingredient batch 173 (Burger Patty Mix), in every table a deletion
    // clears, with the count each should keep after it.
    void referToItem173()
    {
        run(QStringLiteral(
            "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number]) VALUES (1, 173)"));
        run(QStringLiteral(
            "INSERT INTO [Item Extension] ([Ext Record Number], [Item Record Number]) VALUES (1, 173)"));
        // This table calls its reference Item Number, not Item Record Number, so a deletion that
        // used one column name throughout would not reach it.
        run(QStringLiteral("INSERT INTO [Recipe Additional Classes] ([Item Number], [Recipe Class]) "
                           "VALUES (173, 'Prep')"));
        run(QStringLiteral(
            "INSERT INTO [Sales Associations] ([List Number], [Line Number], [Item Record Number]) "
            "VALUES (1, 1, 173)"));
        run(QStringLiteral("INSERT INTO [Substitutes] ([List Number], [Line Number], [Item Record Number]) "
                           "VALUES (1, 1, 173)"));
        run(QStringLiteral(
            "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Record Number]) "
            "VALUES ('OH', 1, 10000, 173)"));
        // A line of the same list for another item. It must survive, which shows that lines are
        // removed by item and not by whole list.
        run(QStringLiteral(
            "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Record Number]) "
            "VALUES ('OH', 1, 20000, 84)"));
    }
    // One expectation: the exact number of rows in the table that meet the condition, 0 for rows
    // that must be gone.
    struct Remaining {
        const char* table;
        const char* where;
        qint64 rows;
    };
    void expectRemaining(std::initializer_list<Remaining> tables)
    {
        // A mismatch does not stop the loop, so one run reports each table that is wrong, named
        // with its condition.
        for (const Remaining& remaining : tables)
            EXPECT_EQ(count(QString::fromLatin1(remaining.table), QString::fromLatin1(remaining.where)),
                      remaining.rows)
                << remaining.table << " where " << remaining.where;
    }
    void addActivity(qint32 item, const char* posted)
    {
        // The date goes between # marks as month/day/year, so "6/7/2024" is 7 June.
        run(QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                           "[Transaction Number], [Type]) VALUES (%1, #%2#, 10000, 'RE')")
                .arg(item)
                .arg(QString::fromLatin1(posted)));
    }
    // The totals of key ratio `number` over a list: filed under the key ratio's number, line number 0.
    void addKeyRatioTotal(qint32 number, const char* posted)
    {
        // The number lands in the same column as an item's, so only the type 'KR' and the
        // transaction number 0 set this row apart from those of addActivity.
        run(QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                           "[Transaction Number], [Type]) VALUES (%1, #%2#, 0, 'KR')")
                .arg(number)
                .arg(QString::fromLatin1(posted)));
    }
    void groupOf(qint32 group, qint32 proxy, std::initializer_list<qint32> members)
    {
        run(QStringLiteral(
                "INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], [Status], "
                "[Member Type]) VALUES (%1, 1, %2, 'M', 'Proxy')")
                .arg(group)
                .arg(proxy));
        // The type is repeated in the item's row, because the group line and the item each keep
        // their own.
        store(proxy, "Proxy");
        int line = 2;
        for (qint32 member : members) {
            run(QStringLiteral(
                    "INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], "
                    "[Status], [Member Type]) VALUES (%1, %2, %3, 'S', 'Normal Member')")
                    .arg(group)
                    .arg(line++)
                    .arg(member));
            store(member, "Normal Member");
        }
    }
    void store(qint32 item, const char* type)
    {
        // Changes the item's row only. The type is set between quotes as it stands, so it must
        // contain no apostrophe.
        run(QStringLiteral("UPDATE Items SET [Member Type] = '%1' WHERE [Record Number] = %2")
                .arg(QString::fromLatin1(type))
                .arg(item));
    }
};

TEST_F(ItemDeletionTest, TheItemAndEverythingThatRefersToItGo)
{
    referToItem173();
    // One answer is enough: no warning is expected for 173 here, only the success message.
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 173));
    // Its own recipe lines and the lines of the two burgers that use it go; the burgers' other lines stay.
    expectRemaining({{"Items", "[Record Number] = 173", 0},
                     {"Item Stats", "[Item Record Number] = 173", 0},
                     {"Item Extension", "[Item Record Number] = 173", 0},
                     {"Recipe Additional Classes", "[Item Number] = 173", 0},
                     {"Sales Associations", "[Item Record Number] = 173", 0},
                     {"Substitutes", "[Item Record Number] = 173", 0},
                     {"Recipes", "[List Number] = 173 OR [Item Record Number] = 173", 0},
                     {"Recipes", "[List Number] = 151", 8},
                     {"List Bodies", "[Item Record Number] = 173", 0},
                     {"List Bodies", "[Item Record Number] = 84", 1}});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Item Deleted Successfully"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Item #173 has been deleted."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    // The success comes with a beep, once the hourglass is down.
    const auto& calls = ui.calls();
    // The checks below index back from the end. With too few calls the unsigned subtraction would
    // wrap round, so the test stops here first.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[calls.size() - 3].kind, CallKind::HourglassOff);
    EXPECT_EQ(calls[calls.size() - 2].kind, CallKind::Beep);
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(ItemDeletionTest, AnItemWithHistoryGoesOnlyWithItsHistoryOnceTheUserAgrees)
{
    // Item 187 is the highest item number with activity: no later item's record follows its last one.
    struct Case {
        qint32 item;
        const char* lastDate;
    };
    for (const Case& c : {Case{173, "6/7/24"}, Case{187, "6/7/24"}}) {
        SCOPED_TRACE(c.item);
        // Clears the sample's activity and what the previous case left, so the totals of 5 and 3
        // below are exact.
        run(QStringLiteral("DELETE FROM [Activity File]"));
        addActivity(c.item, "3/5/2024 10:00");
        // The latest entry lies one minute before midnight. The warning must give that day,
        // 6/7/24, without its time and without rounding up to the next.
        addActivity(c.item, "6/7/2024 23:59");
        // Both other items have later dates than the one being deleted. A search that strayed to
        // their rows would put 7/1/24 or 8/1/24 in the warning.
        addActivity(84, "7/1/2024");
        addActivity(180, "8/1/2024");
        // A key ratio of the same number, whose totals are no history of the item and stay.
        addKeyRatioTotal(c.item, "9/1/2024");
        // Without this the second case would also count the messages of the first.
        ui.clearCalls();
        ui.answerMessage(Answer::Cancel);
        EXPECT_FALSE(items::DeleteItem(session.dbCompany, c.item));
        ASSERT_EQ(ui.messages().size(), 1u);
        const ui::Message& warning = ui.messages().back();
        EXPECT_EQ(warning.title, QStringLiteral("Item and History Delete Warning"));
        EXPECT_EQ(warning.text,
                  QStringLiteral("This item should not be deleted because it has activity history-- "
                                 "reports up to and including to %1 may be affected.  Click 'OK' to "
                                 "delete it and its history.")
                      .arg(QString::fromLatin1(c.lastDate)));
        EXPECT_EQ(warning.buttons, ui::Buttons::OKCancel);
        EXPECT_EQ(warning.icon, ui::Icon::Exclamation);
        // The second button is Cancel, so pressing Enter without reading keeps the item.
        EXPECT_EQ(warning.defaultButton, ui::DefaultButton::Second);
        const QString itself = QStringLiteral("[Record Number] = %1").arg(c.item);
        EXPECT_EQ(count(QStringLiteral("Items"), itself), 1);
        // Two entries of the item, one each of 84 and 180, and the key ratio's total: declining
        // has removed none of them.
        EXPECT_EQ(count(QStringLiteral("Activity File"), QStringLiteral("True")), 5);

        ui.answerMessage(Answer::OK);
        // The first OK accepts the warning, this one closes the success message.
        ui.answerMessage(Answer::OK);
        EXPECT_TRUE(items::DeleteItem(session.dbCompany, c.item));
        EXPECT_EQ(count(QStringLiteral("Items"), itself), 0);
        // Of the five rows only the item's two are gone.
        EXPECT_EQ(count(QStringLiteral("Activity File"), QStringLiteral("True")), 3);
        EXPECT_EQ(count(QStringLiteral("Activity File"), QStringLiteral("[Type] = 'KR'")), 1);
    }
}

TEST_F(ItemDeletionTest, AKeyRatioOfTheItemsNumberIsNeitherHistoryNorDeleted)
{
    // Once the table is emptied, the key ratio's total is the only activity row with the number
    // 173.
    run(QStringLiteral("DELETE FROM [Activity File]"));
    addKeyRatioTotal(173, "3/5/2024 10:00");
    addActivity(84, "7/1/2024");
    // A single answer, since a total of this kind must not raise the history warning.
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 173));
    // No warning of history: only the message that the item is deleted.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Item Deleted Successfully"));
    EXPECT_EQ(count(QStringLiteral("Items"), QStringLiteral("[Record Number] = 173")), 0);
    expectRemaining({{"Activity File", "[Item Record Number] = 173 AND [Type] = 'KR'", 1},
                     {"Activity File", "[Item Record Number] = 84", 1}});
}

TEST_F(ItemDeletionTest, DeletingAProxyDissolvesItsGroupAndAMemberLeavesOnlyItsLine)
{
    // The first group is for deleting a proxy, the second for deleting a member, so dissolving one
    // cannot disturb the other's check.
    groupOf(1, 150, {84, 85});
    groupOf(2, 149, {86, 87});

    // Declined, nothing changes.
    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(items::DeleteItem(session.dbCompany, 150));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Group Proxy Delete Warning"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("This item should not be deleted because it is a group proxy.  "
                             "Click 'OK' to delete it and to dissolve its group."));
    // The proxy and its two members make the three lines, all still there after Cancel.
    expectRemaining({{"Item Groups", "[List Number] = 1", 3}, {"Items", "[Record Number] = 150", 1}});

    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 150));
    expectRemaining({{"Item Groups", "[List Number] = 1", 0}, {"Items", "[Record Number] = 150", 0}});
    // The former members are not deleted with the group. Their own rows go back to "Unjoined", so
    // none claims membership of a group that is gone.
    EXPECT_EQ(memberType(84), QStringLiteral("Unjoined"));
    EXPECT_EQ(memberType(85), QStringLiteral("Unjoined"));

    // A member: no warning, its own line goes, the group and the other lines stay.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 86));
    EXPECT_EQ(ui.messages().size(), 1u);
    // Proxy 149 and member 87 are left of the three lines.
    expectRemaining(
        {{"Item Groups", "[List Number] = 2", 2}, {"Item Groups", "[Item Record Number] = 86", 0}});
    EXPECT_EQ(memberType(87), QStringLiteral("Normal Member"));
}

TEST_F(ItemDeletionTest, AFailingDeletionLeavesEveryTableAsItWas)
{
    referToItem173();
    addActivity(173, "6/7/2024");
    // As a proxy with activity, 173 raises both warnings, and its deletion has to touch the
    // activity and group tables as well.
    groupOf(1, 173, {84});
    // A table the deletion clears late cannot be written: the statements before it are undone.
    session.dbCompany.dropTable(QStringLiteral("Substitutes"));
    ui.answerMessage(Answer::OK);
    // These two answers are for the two warnings. None is needed for success, as the failure comes
    // first.
    ui.answerMessage(Answer::OK);
    // The database error reaches the caller; it is not turned into a false result, which stands
    // for a user who declined.
    EXPECT_THROW(items::DeleteItem(session.dbCompany, 173), db::DbError);
    // The counts are those from before the call, the six recipe lines being both its own and those
    // that use it as an ingredient. Substitutes is absent because the table was dropped.
    expectRemaining({{"Items", "[Record Number] = 173", 1},
                     {"Item Stats", "[Item Record Number] = 173", 1},
                     {"Item Extension", "[Item Record Number] = 173", 1},
                     {"Recipe Additional Classes", "[Item Number] = 173", 1},
                     {"Sales Associations", "[Item Record Number] = 173", 1},
                     {"Recipes", "[List Number] = 173 OR [Item Record Number] = 173", 6},
                     {"List Bodies", "[Item Record Number] = 173", 1},
                     {"Activity File", "[Item Record Number] = 173", 1},
                     {"Item Groups", "[List Number] = 1", 2}});
    // Dissolving the group would have made 84 "Unjoined", so the old type shows that changes to
    // other items are undone too.
    EXPECT_EQ(memberType(84), QStringLiteral("Normal Member"));
    EXPECT_EQ(session.dbCompany.transactionDepth(), 0);
    // The hourglass must come down on the way out through the exception as well, or the pointer
    // would stay busy after the error.
    EXPECT_EQ(ui.hourglassDepth(), 0);
    // No success is reported.
    EXPECT_EQ(ui.messages().size(), 2u);
}

} // namespace
