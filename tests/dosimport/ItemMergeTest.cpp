/*
 * Checks how staged items move from `Items_New` into `Items`. A test stages rows with `stageItem`,
 * runs `merge` once and reads the outcome with `merged`. Items get new record numbers on the way,
 * so the tests find them again through `Line`, which keeps the predecessor's number.
 */
#include "dosimport/ItemMerge.h"

#include "dosimport/DosImportFixture.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

class ItemMergeTest : public DosImportTest {
protected:
    // Stages an item under the predecessor's number with the assignments given (Jet literals).
    void stageItem(qint32 number, const QString& assignments)
    {
        // The base row has zero costs and a conversion of 1, so a test names only the columns it
        // cares about. They come in a second statement because they may replace a base value, as
        // the blank purchase unit of item 501 does.
        company.execute(
            QStringLiteral("INSERT INTO [Items_New] ([Record Number], [Item Name], [Purchase Unit], "
                           "[Stock Unit], [Sales Unit], [Pur Unit Cost], [Pur Unit Cost Ppt], "
                           "[Pur Unit Cost Prd], [Discount Percent], [Surcharge Percent], [Yield Percent], "
                           "[Stk To Pur Conv]) VALUES (?, ?, 'CASE', 'EACH', 'EACH', 0, 0, 0, 0, 0, 0, 1)"),
            {Value(number), Value(QStringLiteral("Item %1").arg(number))}, db::OnRowError::Fail);
        // Without assignments the UPDATE would have an empty SET clause, which is not valid SQL.
        if (!assignments.isEmpty())
            company.execute(QStringLiteral("UPDATE [Items_New] SET %1 WHERE [Record Number] = %2")
                                .arg(assignments)
                                .arg(number),
                            db::OnRowError::Fail);
    }
    Value merged(qint32 number, const char* field)
    {
        return single(QStringLiteral("SELECT [%1] FROM [Items] WHERE [Line] = %2")
                          .arg(QString::fromLatin1(field))
                          .arg(number));
    }
    void merge() { AppendDOSItems(company, progress); }
};

TEST_F(ItemMergeTest, CodesTheCompanyLacksTakeItsDefaults)
{
    stageItem(501, QStringLiteral(
                       "[Report Class] = 'NOSUCH', [Stock Class] = 'Not Set ', [Product Class] = 'X', "
                       "[Location] = 'Y', [Period Type] = 'Z', [Vendor ID] = 'W', [Preference Rank] = 'Q', "
                       "[Purchase Unit] = '   ', [File Type] = '3'"));
    // An unknown use unit must fall back as a whole: Ounce brings its abbreviation, its weight
    // type and a conversion of 1. The LCD cost is 0 because the base row costs nothing.
    stageItem(502, QStringLiteral("[File Type] = '7', [Use Unit] = 'Nothing'"));
    merge();

    struct Case {
        qint32 item;
        const char* field;
        Value expected;
    };
    const Case cases[] = {
        {501, "Report Class", QStringLiteral("Not Set")},
        {501, "Stock Class", QStringLiteral("Not Set")},
        {501, "Product Class", QStringLiteral("Not Set")},
        {501, "Location", QStringLiteral("Not Set")},
        {501, "Period Type", QStringLiteral("Weekly")},
        {501, "Vendor ID", QStringLiteral("Generic")},
        {501, "Preference Rank", QStringLiteral("N/S")},
        {501, "Purchase Unit", QStringLiteral("Not Set")},
        {501, "New File Type", qint16(2)},
        {502, "New File Type", qint16(0)},
        {502, "Use Unit", QStringLiteral("Ounce")},
        {502, "Use Measure WVU Type", QStringLiteral("W")},
        {502, "Measure System", qint16(3)},
        {502, "Ing Use Abbr", QStringLiteral("Oz")},
        {502, "Ing LCD-2-Use Conv", 1.0},
        {502, "Ing LCD Cost", 0.0},
    };
    for (const Case& c : cases) {
        const Value stored = merged(c.item, c.field);
        // Numbers are converted to the type of the expected value first, so the comparison does
        // not hang on the numeric type the column returns. Text is compared as stored.
        EXPECT_EQ(c.expected.type() == ValueType::Integer  ? Value(stored.toInteger())
                  : c.expected.type() == ValueType::Double ? Value(stored.toDouble())
                                                           : stored,
                  c.expected)
            << c.item << " " << c.field;
    }
}

// Items whose register type the company lacks were refused by `Items` and lost.
TEST_F(ItemMergeTest, ItemsOfAnUnknownOrBlankRegisterTypeAreKept)
{
    stageItem(701, QStringLiteral("[POS Register Type] = 'ZZZZ'"));
    stageItem(702, QStringLiteral("[POS Register Type] = '    '"));
    merge();
    for (qint32 item : {701, 702})
        EXPECT_TRUE(merged(item, "POS Register Type").isNull()) << item;
    // The new company starts without items, so a count of 2 means that both were kept.
    EXPECT_EQ(count(QStringLiteral("Items")), 2);
}

TEST_F(ItemMergeTest, IngredientLcdCostsFromTheItemsCostsAndMeasure)
{
    // A case at 48.00, 10 percent discount, 6 stock units a case, 40 ounces a stock unit.
    const QString bought =
        QStringLiteral("[Use Unit] = 'Ounce', [Pur Unit Cost] = 48, [Discount Percent] = 10, "
                       "[Stk To Pur Conv] = 6, [Use To Stk Conv Desc] = '2 LB 8 OZ', ");
    // 48.00 less 10 percent is 43.20 a case, or 7.20 for one of its 6 stock units. Over 40 ounces
    // that is 0.18 an ounce, and dividing by the yield of 0.80 gives 0.225. With a yield of 0.40
    // it is 0.45.
    stageItem(601, bought + QStringLiteral("[Yield Percent] = 80"));
    stageItem(602, bought + QStringLiteral("[Yield Percent] = 40"));
    merge();
    EXPECT_DOUBLE_EQ(merged(601, "Ing LCD Cost").toDouble(), 0.225);
    EXPECT_DOUBLE_EQ(merged(602, "Ing LCD Cost").toDouble(), 0.45) << "half the yield, twice the cost";
    // The 40 comes from the description "2 LB 8 OZ": 2 times 16 ounces plus 8.
    EXPECT_EQ(merged(601, "Wgt LCD To Stk Conv").toDouble(), 40.0);
    EXPECT_EQ(merged(601, "Measure System").toInteger(), 0);
}

TEST_F(ItemMergeTest, ItemsTakeNewNumbersWithThePredecessorsInLine)
{
    // Max gives Null on an empty table, which is taken as 0. It must be read before the merge,
    // since the new numbers have to lie above it.
    const qint32 highest =
        single(QStringLiteral("SELECT Max([Record Number]) FROM [Items]")).orIfNull(qint32(0)).toLong();
    // Staged out of order, so the check cannot lean on the order of insertion.
    stageItem(3, {});
    stageItem(1, {});
    merge();
    const auto numbers =
        rows(QStringLiteral("SELECT [Record Number], [Line] FROM [Items] WHERE [Line] > 0 ORDER BY [Line]"));
    // Stops the test here if a row is missing, because the lines below index both rows.
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_GT(numbers[0][0].toLong(), highest);
    EXPECT_GT(numbers[1][0].toLong(), highest);
    EXPECT_NE(numbers[0][0], numbers[1][0]);
    // The merge must also empty the staging table.
    EXPECT_EQ(count(QStringLiteral("Items_New")), 0);
}

} // namespace
