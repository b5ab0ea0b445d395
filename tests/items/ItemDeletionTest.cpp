#include "items/core/ItemDeletion.h"

#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using vesk::ui::Answer;

class ItemDeletion : public ShellTest {
protected:
    ItemDeletion() { openSampleCompany(); }

    qint64 rows(const QString& table, const QString& criterion)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE ") + criterion,
                           db::RecordsetType::Snapshot)
            .recordCount();
    }
    void run(const QString& sql) { session.dbCompany.execute(sql, db::OnRowError::Fail); }
};

TEST_F(ItemDeletion, AnIngredientLeavesEveryRecipeThatUsesIt)
{
    ASSERT_GT(rows(QStringLiteral("Recipes"), QStringLiteral("[Item Record Number] = 116")), 1);
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 116));
    EXPECT_EQ(rows(QStringLiteral("Items"), QStringLiteral("[Record Number] = 116")), 0);
    EXPECT_EQ(rows(QStringLiteral("Recipes"), QStringLiteral("[Item Record Number] = 116")), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Item Deleted Successfully"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Item #116 has been deleted."));
}

TEST_F(ItemDeletion, HistoryAndAGroupProxyAskFirst)
{
    run(QStringLiteral(
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction "
        "Number], [Type]) VALUES (84, #3/4/2025 23:59:00#, 10000, 'OH')"));
    run(QStringLiteral(
        "INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], [Status], "
        "[Member Type]) VALUES (7, 1, 86, 'M', 'Proxy')"));
    run(QStringLiteral(
        "INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], [Status], "
        "[Member Type]) VALUES (7, 2, 87, 'S', 'Normal Member')"));
    run(QStringLiteral("UPDATE Items SET [Member Type] = 'Normal Member' WHERE [Record Number] = 87"));

    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(items::DeleteItem(session.dbCompany, 84));
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Item and History Delete Warning"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("This item should not be deleted because it has activity history-- reports up to and "
                       "including to 3/4/25 may be affected.  Click 'OK' to delete it and its history."));
    EXPECT_EQ(rows(QStringLiteral("Items"), QStringLiteral("[Record Number] = 84")), 1);

    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 84));
    EXPECT_EQ(rows(QStringLiteral("Activity File"), QStringLiteral("[Item Record Number] = 84")), 0);

    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(items::DeleteItem(session.dbCompany, 86));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Group Proxy Delete Warning"));
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(items::DeleteItem(session.dbCompany, 86));
    EXPECT_EQ(rows(QStringLiteral("Item Groups"), QStringLiteral("[List Number] = 7")), 0);
    EXPECT_EQ(
        rows(QStringLiteral("Items"), QStringLiteral("[Record Number] = 87 AND [Member Type] = 'Unjoined'")),
        1);
}

} // namespace
