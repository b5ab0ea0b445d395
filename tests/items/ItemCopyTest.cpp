// Copying items, item groups and the statistics' formatting, headless on the sample company.

#include "items/core/ItemCopy.h"

#include <gtest/gtest.h>

#include "items/core/ItemGroups.h"
#include "items/core/StatFormatting.h"
#include "platform/db/DbError.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "support/CompanyFixture.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::items;

class ItemCopyTest : public ShellTest {
protected:
    ItemCopyTest() { openSampleCompany(); }

    void run(const QString& jetSql) { session.dbCompany.execute(jetSql, db::OnRowError::Fail); }
    db::Recordset rows(const QString& jetSql)
    {
        return session.dbCompany.openRecordset(jetSql, db::RecordsetType::Snapshot);
    }
    // Queries afresh on each call, so it shows the table as it is now, not as it was before a
    // copy. The item must exist: the value is read without a test for an empty result.
    Value field(qint32 item, const char* name)
    {
        return rows(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = %1").arg(item))
            .value(QString::fromLatin1(name));
    }
    // The table name is quoted here, so "Item Extension" can be passed bare, but the condition
    // goes in as written and needs its own brackets. Count(*) gives one row even when nothing
    // matches, so no end test is needed.
    qint64 count(const QString& table, const QString& where)
    {
        return rows(QStringLiteral("SELECT Count(*) AS [Rows] FROM ") + db::quoteIdentifier(table) +
                    QStringLiteral(" WHERE ") + where)
            .value(u"Rows")
            .toLong();
    }
    // The condition cannot be left out of count, so the constant True stands for the whole table.
    qint64 itemCount() { return count(QStringLiteral("Items"), QStringLiteral("True")); }
    // The recipe lines of an item, as (line, ingredient, portion) texts.
    QStringList recipe(qint32 item)
    {
        QStringList lines;
        // The fixed order lets two recipes be compared as plain lists. The List Number is left out
        // of the texts because it is what must differ between an item and its copy. An item
        // without lines gives an empty list.
        db::Recordset read =
            rows(QStringLiteral("SELECT * FROM Recipes WHERE [List Number] = %1 ORDER BY [Line Number]")
                     .arg(item));
        for (; !read.eof(); read.moveNext())
            lines << read.value(u"Line Number").toText() + u' ' + read.value(u"Item Record Number").toText() +
                         u' ' + read.value(u"Quantity Description").toText();
        return lines;
    }
    // The two-digit year is that of the copy notes: 1 March 2024 reads "3/1/24". The note of an
    // empty item has four digits and is formatted separately in its own test.
    QString today() { return vb::Format(Value(DateTime::today()), QStringLiteral("m/d/yy")); }
};

TEST_F(ItemCopyTest, ACopyTakesTheSourcesFieldsButItsStockAndSaysWhereItCameFrom)
{
    // The source is a proxy with stock, this period's receipts, a count and two extension rows.
    run(QStringLiteral(
        "UPDATE Items SET [Member Type] = 'Proxy', [Stock On Hand Qty] = 5, [Receipts Qty Curr] = 3, "
        "[Last Count Date] = #3/1/2024#, [Product Notes] = Null, [Item Notes] = 'Simmer and cool.' "
        "WHERE [Record Number] = 171"));
    run(QStringLiteral(
        "INSERT INTO [Item Extension] ([Item Record Number], [Usage Acct]) VALUES (171, '5100')"));
    // The second row has another account, so the check below can tell which of the two was taken.
    run(QStringLiteral(
        "INSERT INTO [Item Extension] ([Item Record Number], [Usage Acct]) VALUES (171, '5200')"));
    // Made before the copy, it supplies the table's own starting values to compare with, and its
    // number is the one the copy's must exceed.
    const qint32 empty = createEmptyItem(session.dbCompany);

    const std::optional<CopiedItem> copy = CopyItem(session.dbCompany, 171);
    // An assertion that stops the test, since the lines below dereference the optional.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemName, QStringLiteral("Marinara Sauce"));
    const qint32 made = copy->newNumber;
    EXPECT_GT(made, empty);
    for (const char* same :
         {"Item Name", "New File Type", "File Type", "Report Class", "Location", "Vendor ID", "Stock Class",
          "Use Unit", "Wgt LCD To Stk Conv", "Pur Unit Cost", "Yield Percent"}) {
        SCOPED_TRACE(same);
        EXPECT_EQ(field(made, same), field(171, same));
    }
    // The stock, this period's totals and the count are the table's, as an empty item has them.
    for (const char* fresh :
         {"Stock On Hand Qty", "Receipts Qty Curr", "Last Count Date", "Usage Val Curr"}) {
        SCOPED_TRACE(fresh);
        EXPECT_EQ(field(made, fresh), field(empty, fresh));
    }
    // The source is a proxy, yet the copy belongs to no group: membership does not travel with the
    // other fields.
    EXPECT_EQ(field(made, "Member Type"), Value(QStringLiteral("Unjoined")));
    // With the source's note, a copy made on 1 March 2024 reads "Copied from # 171 on 3/1/24
    // Simmer and cool.", with two spaces before the old text.
    EXPECT_EQ(field(made, "Item Notes"), Value(QStringLiteral("Copied from # 171 on ") + today() +
                                               QStringLiteral("  ") + field(171, "Item Notes").toText()));
    // A Null note still gets the prefix, and its two trailing spaces are kept.
    EXPECT_EQ(field(made, "Product Notes"),
              Value(QStringLiteral("Copied from # 171 on ") + today() + QStringLiteral("  ")));
    // Its first extension row, and its recipe lines with their line numbers and ingredients.
    db::Recordset extension =
        rows(QStringLiteral("SELECT * FROM [Item Extension] WHERE [Item Record Number] = %1").arg(made));
    EXPECT_EQ(extension.recordCount(), 1);
    EXPECT_EQ(extension.value(u"Usage Acct"), Value(QStringLiteral("5100")));
    EXPECT_EQ(recipe(made), recipe(171));
    // Without this, two empty lists would pass the comparison above.
    EXPECT_FALSE(recipe(made).isEmpty());
    EXPECT_EQ(count(QStringLiteral("Item Stats"), QStringLiteral("[Item Record Number] = %1").arg(made)), 0);
}

TEST_F(ItemCopyTest, OverridesReplaceTheSourcesValuesAndAZeroYieldIsWritten)
{
    // A yield of 0 is a value given, not one left out. Code that took zero for "no override" would
    // keep the source's yield here.
    const std::optional<CopiedItem> copy = CopyItem(session.dbCompany, 84,
                                                    {.location = QStringLiteral("DRY"),
                                                     .reportClass = QStringLiteral("Food"),
                                                     .vendorId = QStringLiteral("HARBOR"),
                                                     .yieldPercent = 0,
                                                     .memberType = QStringLiteral("Receiving-Only")});
    ASSERT_TRUE(copy);
    EXPECT_EQ(field(copy->newNumber, "Location"), Value(QStringLiteral("DRY")));
    EXPECT_EQ(field(copy->newNumber, "Vendor ID"), Value(QStringLiteral("HARBOR")));
    EXPECT_EQ(field(copy->newNumber, "Yield Percent").toDouble(), 0);
    // The override also replaces the "Unjoined" that a copy otherwise gets.
    EXPECT_EQ(field(copy->newNumber, "Member Type"), Value(QStringLiteral("Receiving-Only")));
}

TEST_F(ItemCopyTest, OnlyMenuItemsAndBatchesTakeTheirRecipeLines)
{
    // Lines kept under stock and financial items are not theirs to copy.
    run(QStringLiteral(
        "INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number]) VALUES (84, 10000, 85)"));
    run(QStringLiteral("UPDATE Items SET [New File Type] = 5 WHERE [Record Number] = 86"));
    run(QStringLiteral(
        "INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number]) VALUES (86, 10000, 85)"));
    struct Case {
        qint32 item;
        bool lines;
    };
    // 187 is the recipe whose lines are the last rows of the table.
    for (const Case& c :
         {Case{84, false}, Case{86, false}, Case{151, true}, Case{173, true}, Case{187, true}}) {
        SCOPED_TRACE(c.item);
        const std::optional<CopiedItem> copy = CopyItem(session.dbCompany, c.item);
        ASSERT_TRUE(copy);
        // Items that take no lines are held to an empty list, the others to their source's own
        // lines in the same order.
        EXPECT_EQ(recipe(copy->newNumber), c.lines ? recipe(c.item) : QStringList());
    }
}

TEST_F(ItemCopyTest, NoCopyIsMadeOfAMissingItemNorHalfACopyOnAFailure)
{
    const qint64 items = itemCount();
    // An unknown number is reported by an empty result, not by an exception.
    EXPECT_FALSE(CopyItem(session.dbCompany, 99999));
    EXPECT_EQ(itemCount(), items);
    // The recipe lines cannot be written: the item and its extension are not kept either.
    run(QStringLiteral("INSERT INTO [Item Extension] ([Item Record Number]) VALUES (171)"));
    // Counted after the insert above, so the source's own extension row is in the figure and only
    // a leftover from the failed copy could change it.
    const qint64 extensions = count(QStringLiteral("Item Extension"), QStringLiteral("True"));
    session.dbCompany.dropTable(QStringLiteral("Recipes"));
    EXPECT_THROW(CopyItem(session.dbCompany, 171), db::DbError);
    EXPECT_EQ(itemCount(), items);
    EXPECT_EQ(count(QStringLiteral("Item Extension"), QStringLiteral("True")), extensions);
    // The exception must not leave a transaction open, or later writes on this connection would
    // fall inside it.
    EXPECT_EQ(session.dbCompany.transactionDepth(), 0);
}

TEST_F(ItemCopyTest, AnEmptyItemHasItsNotesAlone)
{
    const qint32 made = createEmptyItem(session.dbCompany);
    EXPECT_EQ(
        field(made, "Item Notes"),
        Value(QStringLiteral("Created ") + vb::Format(Value(DateTime::today()), QStringLiteral("m/d/yyyy"))));
    EXPECT_EQ(field(made, "Member Type"), Value(QStringLiteral("Unjoined")));
}

TEST_F(ItemCopyTest, AGroupIsBornWithItsProxyAndGrowsALineAtATime)
{
    // With no groups yet there is no highest number to add to, and numbering starts at 1. The call
    // only proposes a number; makeGroup is given it explicitly.
    EXPECT_EQ(nextGroupNumber(session.dbCompany), 1);
    const NewMember settings{.location = QStringLiteral("DRY"),
                             .reportClass = QStringLiteral("Food"),
                             .vendorId = QStringLiteral("HARBOR"),
                             .yieldPercent = 100,
                             .memberType = QStringLiteral("Receiving-Only")};
    // The proxy is a new item copied from 119, and 119 itself becomes the group's second line. The
    // result describes the proxy, with the name taken from 119.
    const std::optional<CopiedItem> proxy = makeGroup(session.dbCompany, 1, 119, settings);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->itemName, QStringLiteral("Kosher Salt"));
    db::Recordset lines = rows(QStringLiteral("SELECT * FROM [Item Groups] ORDER BY [Line Number]"));
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(u"Item Record Number").toLong(), proxy->newNumber);
    EXPECT_EQ(lines.value(u"Status"), Value(QStringLiteral("M")));
    EXPECT_EQ(lines.value(u"Member Type"), Value(QStringLiteral("Proxy")));
    lines.moveNext();
    EXPECT_EQ(lines.value(u"Item Record Number").toLong(), 119);
    EXPECT_EQ(lines.value(u"Status"), Value(QStringLiteral("S")));
    EXPECT_EQ(lines.value(u"Member Type"), Value(QStringLiteral("Normal Member")));
    // The member type is held both in the group line and in the item's row, so each is checked in
    // both tables.
    EXPECT_EQ(field(119, "Member Type"), Value(QStringLiteral("Normal Member")));
    // The proxy ignores the "Receiving-Only" in the settings, while their location is applied.
    EXPECT_EQ(field(proxy->newNumber, "Member Type"), Value(QStringLiteral("Proxy")));
    EXPECT_EQ(field(proxy->newNumber, "Location"), Value(QStringLiteral("DRY")));

    // Later groups take the highest number plus one, free numbers below it or not; a new member takes
    // the line after the group's highest.
    run(QStringLiteral("UPDATE [Item Groups] SET [List Number] = 7"));
    run(QStringLiteral("UPDATE [Item Groups] SET [Line Number] = 5 WHERE [Line Number] = 2"));
    // The highest group is 7, so the answer is 8 although 1 to 6 are free.
    EXPECT_EQ(nextGroupNumber(session.dbCompany), 8);
    // Here the new copy of 119 joins the group, and this time the member type of the settings is
    // used.
    const std::optional<CopiedItem> member = addGroupMember(session.dbCompany, 7, 119, settings);
    ASSERT_TRUE(member);
    db::Recordset added = rows(
        QStringLiteral("SELECT * FROM [Item Groups] WHERE [Item Record Number] = %1").arg(member->newNumber));
    EXPECT_EQ(added.value(u"Line Number").toLong(), 6);
    EXPECT_EQ(added.value(u"Member Type"), Value(QStringLiteral("Receiving-Only")));
    EXPECT_EQ(field(member->newNumber, "Member Type"), Value(QStringLiteral("Receiving-Only")));
}

TEST_F(ItemCopyTest, ALinesSettingsShowEvenWhereItsLocationOrVendorHasNoRow)
{
    run(QStringLiteral("UPDATE Items SET [Vendor ID] = Null WHERE [Record Number] = 151"));
    run(QStringLiteral("UPDATE Items SET [Location] = Null WHERE [Record Number] = 152"));
    // Each of the two items lacks one of the two references. Inner joins to both tables would drop
    // the whole row and lose the settings that are still known.
    const std::optional<MemberSettings> noVendor = memberSettingsOf(session.dbCompany, 151);
    ASSERT_TRUE(noVendor);
    EXPECT_TRUE(noVendor->companyName.isEmpty());
    EXPECT_EQ(noVendor->locationDescription, QStringLiteral("Kitchen Line"));
    EXPECT_EQ(noVendor->reportClass, QStringLiteral("Food"));
    const std::optional<MemberSettings> noLocation = memberSettingsOf(session.dbCompany, 152);
    ASSERT_TRUE(noLocation);
    EXPECT_TRUE(noLocation->locationDescription.isEmpty());
    EXPECT_EQ(noLocation->companyName, QStringLiteral("Generic Vendor"));
    // A missing item gives no settings at all, unlike an item whose texts are merely blank.
    EXPECT_FALSE(memberSettingsOf(session.dbCompany, 99999));
}

TEST_F(ItemCopyTest, ANewProxyTakesTheOldOnesPlaceInTheLinesAndTheItems)
{
    // Group 3 has proxy 150 with members 84 and 85; group 4 is there to show that a change of
    // proxy stays within its group.
    for (const char* line : {"(3, 1, 150, 'M', 'Proxy')", "(3, 2, 84, 'S', 'Normal Member')",
                             "(3, 3, 85, 'S', 'Non-Receiving')", "(4, 1, 149, 'M', 'Proxy')"})
        run(QStringLiteral(
                "INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], [Status], "
                "[Member Type]) VALUES ") +
            QString::fromLatin1(line));
    // The items' rows are brought into step with the lines just written, since the type is stored
    // in both places.
    run(QStringLiteral("UPDATE Items SET [Member Type] = 'Proxy' WHERE [Record Number] IN (149, 150)"));
    makeGroupProxy(session.dbCompany, 3, 85);
    db::Recordset proxies = rows(
        QStringLiteral("SELECT * FROM [Item Groups] WHERE [List Number] = 3 AND [Member Type] = 'Proxy'"));
    ASSERT_EQ(proxies.recordCount(), 1);
    EXPECT_EQ(proxies.value(u"Item Record Number").toLong(), 85);
    EXPECT_EQ(proxies.value(u"Status"), Value(QStringLiteral("M")));
    EXPECT_EQ(field(85, "Member Type"), Value(QStringLiteral("Proxy")));
    // The old proxy stays in the group as a normal member, and its line's status drops from M to
    // S.
    EXPECT_EQ(field(150, "Member Type"), Value(QStringLiteral("Normal Member")));
    EXPECT_EQ(
        count(QStringLiteral("Item Groups"), QStringLiteral("[Item Record Number] = 150 AND [Status] = 'S'")),
        1);
    // Another group's proxy stays.
    EXPECT_EQ(field(149, "Member Type"), Value(QStringLiteral("Proxy")));

    unjoinGroupMember(session.dbCompany, 84);
    EXPECT_EQ(count(QStringLiteral("Item Groups"), QStringLiteral("[Item Record Number] = 84")), 0);
    EXPECT_EQ(field(84, "Member Type"), Value(QStringLiteral("Unjoined")));
    EXPECT_TRUE(groupHasLines(session.dbCompany, 3));
}

TEST(StatFormatting, AStatisticIsScaledAndFormatted)
{
    struct Case {
        Value value;
        double factor;
        const char* format;
        const char* shown;
    };
    // Null counts as zero and still takes the format's decimals, 24 times 0.5 shows as "12.0", and
    // the text "12" is converted before it is doubled to "24".
    const Case cases[] = {
        {Value::null(), 0.5, "##,##0.0", "0.0"},
        {Value(qint32(24)), 0.5, "##,##0.0", "12.0"},
        {Value(1234.5), 1, "$#,##0.00", "$1,234.50"},
        {Value(QStringLiteral("12")), 2, "#,##0", "24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FormatStatValue(c.value, c.factor, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.shown));
    }
    // Text that is no number raises an error instead of being shown as zero.
    EXPECT_THROW(FormatStatValue(Value(QStringLiteral("n/a")), 1, QStringLiteral("#,##0")), RuntimeError);
}

} // namespace
