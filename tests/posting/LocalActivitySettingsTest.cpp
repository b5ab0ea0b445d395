/*
 * Runs lists that set `Local Active Status` on rows of the Recipes table, and checks the queue
 * that sums quantities per ingredient. The fixture writes recipe rows straight into the company
 * database and reads their status back. One test goes through the whole posting with `post`;
 * another fills a posting context with the list's type and serial number, builds the recipe line
 * index and only then calls the status setter. The queue is tested by itself, without a database.
 */
#include "posting/core/LocalActivitySettings.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "posting/core/RecipeDepletion.h"

// A local activity settings list switches single lines of recipes on or off: a line with quantity 0
// names the recipe, each following line the number of one of its lines counted from 1.
namespace {

using namespace vesk;

class LocalActivitySettings : public PostingTest {
protected:
    // The status is taken as a `Value` rather than text so that a line can also be stored with a
    // null status.
    void addRecipeLine(qint32 recipe, qint32 lineNumber, qint32 ingredient, const Value& status)
    {
        db::Recordset lines = company.openRecordset(QStringLiteral("Recipes"), db::RecordsetType::Table);
        lines.addNew();
        lines.setValue(u"List Number", Value(recipe));
        lines.setValue(u"Line Number", Value(lineNumber));
        lines.setValue(u"Item Record Number", Value(ingredient));
        lines.setValue(u"Local Active Status", status);
        lines.update();
    }
    // Queries the table anew on each call, so it sees what posting has just written. The row must
    // exist: an empty result is not checked for.
    Value statusOf(qint32 recipe, qint32 lineNumber)
    {
        db::Recordset lines = company.openRecordset(
            QStringLiteral("SELECT * FROM Recipes WHERE [List Number] = ? AND [Line Number] = ?"),
            db::RecordsetType::Snapshot, {Value(recipe), Value(lineNumber)});
        return lines.value(u"Local Active Status");
    }
    // The line's place in the recipe travels in the quantity and the "Y" or "N" in `logical`;
    // place 0 makes the line a recipe heading.
    ListLine setting(qint32 item, double relativeLine, const char* active)
    {
        ListLine line = lineOf(item, relativeLine);
        line.logical = QString::fromLatin1(active);
        return line;
    }
};

TEST_F(LocalActivitySettings, TheListSetsTheRecipesLinesByTheirPlaceAndPostsThoseItFinds)
{
    const qint32 flour = addItem();
    const qint32 sugar = addItem();
    const qint32 recipe = addItem({{QStringLiteral("New File Type"), qint16(3)}});
    const qint32 other = addItem({{QStringLiteral("New File Type"), qint16(3)}});
    // Written out of order: their places follow the line numbers.
    addRecipeLine(recipe, 30, sugar, Value(QStringLiteral("A")));
    addRecipeLine(recipe, 10, flour, Value(QStringLiteral("A")));
    addRecipeLine(recipe, 20, sugar, Value::null());
    addRecipeLine(other, 10, flour, Value(QStringLiteral("A")));

    const ListRef list = addList(QStringLiteral("AL"), at(2012, 7, 1),
                                 {setting(recipe, 0, "Y"), setting(flour, 1, "N"), setting(sugar, 2, "Y"),
                                  setting(sugar, 3, "Y"), setting(sugar, 4, "N"), setting(other, 0, "Y"),
                                  setting(flour, 1, "N")});
    EXPECT_TRUE(post(list, at(2012, 7, 1, 9)).headerMarked);

    EXPECT_EQ(statusOf(recipe, 10).toText(), QStringLiteral("I"));
    EXPECT_EQ(statusOf(recipe, 20).toText(), QStringLiteral("A"));
    EXPECT_EQ(statusOf(recipe, 30).toText(), QStringLiteral("A"));
    EXPECT_EQ(statusOf(other, 10).toText(), QStringLiteral("I"));

    // One record per line found: quantity 1 active, 0 inactive, the recipe in the first cost; the
    // recipe lines themselves and the line beyond the recipe's last are not posted.
    struct Expected {
        qint32 transaction;
        double quantity;
        qint32 recipe;
    };
    const Expected expected[] = {
        {20000, 0, recipe}, {30000, 1, recipe}, {40000, 1, recipe}, {70000, 0, other}};
    std::vector<ActivityRow> records = allActivity();
    // Sorted so that the comparison by index doesn't depend on the order in which the records are
    // read.
    std::sort(records.begin(), records.end(),
              [](const ActivityRow& a, const ActivityRow& b) { return a.transaction < b.transaction; });
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(expected[i].transaction);
        EXPECT_EQ(records[i].type, QStringLiteral("AL"));
        EXPECT_EQ(records[i].transaction, expected[i].transaction);
        EXPECT_EQ(records[i].quantity, expected[i].quantity);
        EXPECT_EQ(records[i].costOrPrice1, expected[i].recipe);
        EXPECT_EQ(records[i].value, Currency());
    }
}

TEST_F(LocalActivitySettings, ALineSetToItsOwnStatusIsNotWritten)
{
    const qint32 recipe = addItem({{QStringLiteral("New File Type"), qint16(3)}});
    addRecipeLine(recipe, 10, addItem(), Value(QStringLiteral("A")));
    const ListRef list = addList(QStringLiteral("AL"), at(2012, 7, 2), {setting(recipe, 0, "Y")}, 7);

    OpenContext open(company);
    open.context.strPostListType = list.type;
    open.context.lngPostSerialNumber = list.serial;
    posting::IndexListRecipeLines(open.context);
    ASSERT_EQ(open.context.recipeLines.size(), 1u);

    qint16 found = 0;
    // Taken after the index is built, so that only writes by the setter can move the count.
    const qint64 changes = company.changeCount();
    posting::SetRecipeLineLocalStatus(open.context, recipe, 1, QStringLiteral("A"), found);
    // Found is -1 even when nothing had to be written; a place beyond the recipe's last line must
    // set it back to 0.
    EXPECT_EQ(found, -1);
    EXPECT_EQ(company.changeCount(), changes);
    posting::SetRecipeLineLocalStatus(open.context, recipe, 2, QStringLiteral("A"), found);
    EXPECT_EQ(found, 0);
}

TEST(DepletionQueue, KeepsOneRecordPerIngredientWithTheFirstLineAndTheSum)
{
    posting::DepletionQueue queue;
    queue.add(5, 10000, 1.5);
    queue.add(7, 10000, 2);
    queue.add(5, 20000, 0.25);
    ASSERT_EQ(queue.records().size(), 2u);
    EXPECT_EQ(queue.records()[0].item, 5);
    EXPECT_EQ(queue.records()[0].transactionNumber, 10000);
    // 1.5 + 0.25, both exact in binary, so plain equality holds.
    EXPECT_EQ(queue.records()[0].quantity, 1.75);
    EXPECT_EQ(queue.records()[1].item, 7);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    // Item 5 was queued before the clear; taking 30000 rather than 10000 shows that its old record
    // is forgotten.
    queue.add(5, 30000, 1);
    EXPECT_EQ(queue.records()[0].transactionNumber, 30000);
}

} // namespace
