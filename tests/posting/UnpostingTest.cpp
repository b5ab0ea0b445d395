#include "posting/core/Unposting.h"

#include <gtest/gtest.h>

#include "PostingHistoryFixture.h"

// A posted list taken out of the activity history: every record its lines wrote, with what each
// changed of its item's later records, its statistics and the list's key-ratio totals.
namespace {

using namespace vesk;

class Unposting : public PostingHistoryTest {
protected:
    std::vector<QString> typesOf(qint32 item)
    {
        std::vector<QString> types;
        for (const ActivityRow& row : activityOf(item))
            types.push_back(row.type);
        return types;
    }
    ActivityRow rowOn(qint32 item, const DateTime& day, const char* type)
    {
        for (const ActivityRow& row : activityOf(item))
            if (row.time.datePart() == day && row.type == QString::fromLatin1(type))
                return row;
        ADD_FAILURE() << "no " << type << " record on " << day.toIso().toStdString();
        return {};
    }
    ListRef postOne(const char* type, int day, const std::vector<ListLine>& lines)
    {
        const ListRef list = addList(QString::fromLatin1(type), at(2012, 3, day), lines);
        post(list, at(2012, 3, day, 10));
        return list;
    }
};

TEST_F(Unposting, ACountLeavesWithItsAdjustmentsAndTheNextCountsUsageRunsFromTheCountBefore)
{
    const qint32 item = addItem();
    postOne("OH", 1, {lineOf(item, 10)});
    postOne("RE", 5, {lineOf(item, 5)});
    const ListRef count = postOne("OH", 10, {lineOf(item, 12)});
    postOne("RE", 15, {lineOf(item, 4)});
    postOne("OH", 20, {lineOf(item, 14)});
    // The last count: 2 used since the count of the 10th (12 + 4 - 14), 2 short of the book's 16.
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "US").quantity, 2);
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "SA").quantity, -2);

    unpost(count);
    EXPECT_EQ(headerField(count, QStringLiteral("Posted Status")).toInteger(), 0);
    EXPECT_EQ(typesOf(item), (std::vector<QString>{"SA", "US", "OH", "RE", "RE", "SA", "US", "OH"}));
    const ActivityRow receipt = rowOn(item, at(2012, 3, 15), "RE");
    EXPECT_EQ(receipt.perpetualQty, 19);
    EXPECT_EQ(receipt.periodicQty, 19);
    EXPECT_EQ(receipt.perpetualVal, money(19));
    // The last count's usage runs from the first count again: 10 + 5 + 4 - 14; its adjustment from the
    // book of 19.
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "US").quantity, 5);
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "US").value, money(5));
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "SA").quantity, -5);
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "SA").value, money(-5));
    EXPECT_EQ(rowOn(item, at(2012, 3, 20), "OH").perpetualQty, 14);
}

TEST_F(Unposting, ASaleOfAMenuItemTakesTheDepletionsOfItsIngredientsWithIt)
{
    const Fields byTheOunce{{QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                            {QStringLiteral("Wgt LCD To Stk Conv"), Value(1.0)},
                            {QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)},
                            {QStringLiteral("Pur Unit Cost"), Value(2.0)}};
    const qint32 flour = addItem(byTheOunce);
    const qint32 sugar = addItem(byTheOunce);
    const qint32 bread = addItem({{QStringLiteral("New File Type"), Value(qint16(2))},
                                  {QStringLiteral("File Type"), Value(QStringLiteral("3"))}});
    addRecipe(bread, {{flour, 3}, {sugar, 1}});
    postOne("RE", 1, {lineOf(flour, 40, 2), lineOf(sugar, 10, 2)});
    const ListRef sale = postOne("SS", 5, {lineOf(bread, 4, 6)});
    postOne("RE", 8, {lineOf(flour, 10, 2)});
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 38);

    // Each ingredient's average costs come from its last record again.
    setItemField(sugar, QStringLiteral("Pur Unit Cost Ppt"), Value(99.0));
    unpost(sale);
    EXPECT_TRUE(activityOf(bread).empty());
    EXPECT_EQ(typesOf(flour), (std::vector<QString>{"RE", "RE"}));
    EXPECT_EQ(typesOf(sugar), (std::vector<QString>{"RE"}));
    EXPECT_EQ(activityOf(flour).back().perpetualQty, 50);
    EXPECT_EQ(activityOf(flour).back().perpetualVal, money(100));
    EXPECT_EQ(itemField(sugar, QStringLiteral("Pur Unit Cost Ppt")).toDouble(), 2);
}

TEST_F(Unposting, AListThatMovedNoStockIsOnlyDeletedAndItemCostsStayAsPosted)
{
    const qint32 item = addItem({{QStringLiteral("Pur Unit Cost"), Value(1.0)}});
    postOne("RE", 1, {lineOf(item, 10, 1)});
    const ListRef order = postOne("PO", 2, {lineOf(item, 6, 1)});
    const ListRef receipt = postOne("RE", 3, {lineOf(item, 2, 1.75)});
    EXPECT_EQ(typesOf(item), (std::vector<QString>{"RE", "OR", "RE"}));

    unpost(order);
    EXPECT_EQ(typesOf(item), (std::vector<QString>{"RE", "RE"}));
    EXPECT_EQ(activityOf(item).back().perpetualQty, 12);

    // The receipt's cost stays the item's last cost.
    unpost(receipt);
    EXPECT_EQ(itemField(item, QStringLiteral("Pur Unit Cost")).toDouble(), 1.75);
    EXPECT_EQ(activityOf(item).back().perpetualQty, 10);
}

TEST_F(Unposting, AListThatCountsAnItemTwiceLeavesNoKeyRatioTotalBehind)
{
    // A group's count beside a count of its master item itself: taking the master's own count out
    // moves the group count's adjustment and usage, and with them the list's key-ratio totals.
    addMarchPeriods();
    const QString all = QStringLiteral("~MARKALL");
    addKeyRatio(1, QStringLiteral("Not Set"),
                {{"NSC", {all}}, {"DSC", {all}}, {"NAT", {"RE"}}, {"DAT", {"US"}}});
    const qint32 master = addItem();
    const qint32 member = addItem();
    addGroup(1, master, {member});
    addActivity(historyRow(master, at(2012, 2, 28), 10000, "RE", 10, 10, 10, 10, 10, 10));
    addActivity(historyRow(member, at(2012, 2, 28), 10000, "RE", 4, 4, 4, 4, 4, 4));
    const ListRef count = postOne("OH", 1, {lineOf(member, 3), lineOf(master, 5)});
    ASSERT_EQ(keyRatioRecords().size(), 1u);

    unpost(count);
    EXPECT_TRUE(keyRatioRecords().empty());
    EXPECT_EQ(activityOf(master).size(), 1u);
    EXPECT_EQ(activityOf(member).size(), 1u);
}

TEST_F(Unposting, OnlyTheLinesThatPostedAreTakenOutAndChangedLinesLoseTheirMark)
{
    const qint32 kept = addItem();
    const qint32 gone = addItem();
    const qint32 later = addItem();
    // The item on two lines was posted from one temporary line of their total.
    const ListRef list = postOne("RE", 4, {lineOf(kept, 1), lineOf(gone, 2), lineOf(kept, 5)});
    ASSERT_EQ(activityOf(kept).size(), 1u);
    EXPECT_EQ(activityOf(kept)[0].quantity, 6);
    // Since: a line added and marked changed but never reposted, one of the item's two lines marked
    // changed, and an item deleted from the file.
    company.execute(
        QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                       "[Item Record Number], [Quantity], [Repost Status]) VALUES (?, ?, 25000, ?, 3, 'Y')"),
        {Value(list.type), Value(list.serial), Value(later)});
    setLineField(list, 30000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    company.execute(QStringLiteral("DELETE FROM Items WHERE [Record Number] = ?"), {Value(gone)});

    unpost(list);
    EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 0);
    EXPECT_TRUE(activityOf(kept).empty());
    EXPECT_EQ(activityOf(gone).size(), 1u);
    EXPECT_TRUE(activityOf(later).empty());
    for (const double line : {25000.0, 30000.0})
        EXPECT_EQ(lineField(list, line, QStringLiteral("Repost Status")).toText(), QStringLiteral("N"))
            << line;
}

} // namespace
