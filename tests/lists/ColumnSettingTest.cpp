// Column setting: each operation of the five columns on a list of a purchase-unit line, a heading and
// a stock-unit line; the order of the steps, divisions without a divisor, average costs from the last
// activity record, and a posted list's marks.

#include "lists/ListMakingFixture.h"
#include "lists/core/SetListColumnValues.h"
#include "platform/runtime/DateTime.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// The fixture gives each test a list of three lines that react differently: Apples in purchase
// units, a heading with no item, and Beans in stock units. Tests run an operation with set() and
// compare the whole list through columns(), so a change to a column that should have been left
// alone also fails.
class ColumnSettingTest : public ListMakingTest {
protected:
    ColumnSettingTest()
    {
        company().execute(
            QStringLiteral("UPDATE Items SET [Selling Price] = 3 WHERE [Record Number] = 9001"));
        // Discount and surcharge are both taken of the gross cost: for Beans 2 less 10 percent
        // plus 5 percent is 1.9, which the "last net cost" case doubles to 3.8. Applying one after
        // the other would give 1.89 and then 3.78.
        company().execute(
            QStringLiteral("UPDATE Items SET [Selling Price] = 4, [Discount Percent] = 10, [Surcharge "
                           "Percent] = 5 WHERE [Record Number] = 9002"));
    }
    // Type and serial form the combo number, OH00000001 for serial 1, so a test that adds several
    // lists must pass a different serial for each.
    QString addFixtureList(qint16 postedStatus = 0, qint32 serial = 1)
    {
        const QString combo = addList(
            {.type = QStringLiteral("OH"),
             .serial = serial,
             .postedStatus = postedStatus,
             .lines = {
                 {.item = 9001, .name = QStringLiteral("Apples"), .quantity = 2, .unitCost = 10, .value = 1},
                 {.item = 0, .name = QStringLiteral("Walk-in Cooler"), .unitCost = {}, .value = {}},
                 {.item = 9002,
                  .name = QStringLiteral("Beans"),
                  .quantity = 3,
                  .unitType = QStringLiteral("I"),
                  .unitCost = 2,
                  .value = 1,
                  .mark = QStringLiteral("Y")}}});
        // Null stands for a logical field that was never set, a state the swap and the set
        // operations have to cope with. The update reaches the Beans lines of every list on file,
        // so an earlier list should be checked before another is added.
        company().execute(QStringLiteral(
            "UPDATE [List Bodies] SET [Logical Field] = Null WHERE [Item Record Number] = 9002"));
        return combo;
    }
    // Each line is read as quantity, unit cost, extension, logical field and mark, joined by bars:
    // Apples start as 2|10|1|Y|N. Nz writes the word Null for a missing value, which keeps it
    // apart from zero and from empty text.
    QStringList columns(const QString& combo)
    {
        return lineColumn(
            combo, QStringLiteral("Nz(Quantity, 'Null') & '|' & Nz([Unit Cost], 'Null') & '|' & "
                                  "Nz([Extended Amt], 'Null') & '|' & Nz([Logical Field], 'Null') & '|' "
                                  "& Nz([Mark Status], 'Null')"));
    }
    ColumnSettingResult set(const QString& combo, const ColumnOperations& operations)
    {
        return SetListColumnValues(company(), combo, operations, progress);
    }
    SilentProgress progress;
};

struct ColumnCase {
    const char* name;
    ColumnOperations operations;
    QStringList lines; // Apples, the heading, Beans
};

// A line without an item must come out of every operation unchanged, even out of those on the
// logical field and the mark, so all cases expect this same text.
const QString heading = QStringLiteral("0|Null|Null|Y|N");

// Costs and prices are kept per purchase unit and divided by the conversion for a stock-unit line.
// In the "selling price" case Apples get 3 * 2 = 6, while Beans get 4 * 2 over a conversion of 10,
// which is 0.8.
TEST_F(ColumnSettingTest, SetsTheItemLinesOfEachColumn)
{
    // The operation numbers are not shared between columns: "% times" is 3 for the quantity but 4
    // for the extension, where 0 means recalculate. Percent operands are hundredths, so 2 "%
    // times" 50 is 1 and 2 "% divided" by 50 is 4. In "extension after quantity" the quantity step
    // must come first: 2 * 2 = 4, then 4 * 10 = 40. Swapping treats a Null logical field as N and
    // turns it into Y.
    const ColumnCase cases[] = {
        {"nothing", {}, {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"quantity set",
         {.quantity = 1, .quantityOperand = Value(5.0)},
         {"5|10|1|Y|N", heading, "5|2|1|Null|Y"}},
        {"quantity times",
         {.quantity = 2, .quantityOperand = Value(2.0)},
         {"4|10|1|Y|N", heading, "6|2|1|Null|Y"}},
        {"quantity % times",
         {.quantity = 3, .quantityOperand = Value(50.0)},
         {"1|10|1|Y|N", heading, "1.5|2|1|Null|Y"}},
        {"quantity divided",
         {.quantity = 4, .quantityOperand = Value(2.0)},
         {"1|10|1|Y|N", heading, "1.5|2|1|Null|Y"}},
        {"quantity % divided",
         {.quantity = 5, .quantityOperand = Value(50.0)},
         {"4|10|1|Y|N", heading, "6|2|1|Null|Y"}},
        {"quantity plus",
         {.quantity = 6, .quantityOperand = Value(1.0)},
         {"3|10|1|Y|N", heading, "4|2|1|Null|Y"}},
        {"quantity minus",
         {.quantity = 7, .quantityOperand = Value(1.0)},
         {"1|10|1|Y|N", heading, "2|2|1|Null|Y"}},
        {"operand typed as text",
         {.quantity = 1, .quantityOperand = Value(QStringLiteral("1.5"))},
         {"1.5|10|1|Y|N", heading, "1.5|2|1|Null|Y"}},
        {"unit cost times",
         {.unitCost = 2, .unitCostOperand = Value(3.0)},
         {"2|30|1|Y|N", heading, "3|6|1|Null|Y"}},
        {"last gross cost",
         {.unitCost = 8, .unitCostOperand = Value(1.0)},
         {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"last net cost",
         {.unitCost = 9, .unitCostOperand = Value(2.0)},
         {"2|20|1|Y|N", heading, "3|3.8|1|Null|Y"}},
        {"selling price",
         {.unitCost = 12, .unitCostOperand = Value(2.0)},
         {"2|6|1|Y|N", heading, "3|0.8|1|Null|Y"}},
        {"extension recalculated", {.extension = 0}, {"2|10|20|Y|N", heading, "3|2|6|Null|Y"}},
        {"extension after quantity",
         {.quantity = 2, .extension = 0, .quantityOperand = Value(2.0)},
         {"4|10|40|Y|N", heading, "6|2|12|Null|Y"}},
        {"extension set",
         {.extension = 2, .extensionOperand = Value(7.0)},
         {"2|10|7|Y|N", heading, "3|2|7|Null|Y"}},
        {"extension % times",
         {.extension = 4, .extensionOperand = Value(50.0)},
         {"2|10|0.5|Y|N", heading, "3|2|0.5|Null|Y"}},
        {"extension minus",
         {.extension = 8, .extensionOperand = Value(3.0)},
         {"2|10|-2|Y|N", heading, "3|2|-2|Null|Y"}},
        {"logical set to N", {.logical = 2}, {"2|10|1|N|N", heading, "3|2|1|N|Y"}},
        {"logical swapped", {.logical = 3}, {"2|10|1|N|N", heading, "3|2|1|Y|Y"}},
        {"marked", {.mark = 1}, {"2|10|1|Y|Y", heading, "3|2|1|Null|Y"}},
        {"mark swapped", {.mark = 3}, {"2|10|1|Y|Y", heading, "3|2|1|Null|N"}},
    };
    qint32 serial = 0;
    for (const ColumnCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Operations overwrite the list, so each case works on a new one with the starting values.
        const QString combo = addFixtureList(0, ++serial);
        set(combo, test.operations);
        EXPECT_EQ(columns(combo), test.lines);
    }
}

TEST_F(ColumnSettingTest, LeavesAColumnAsItIsWithoutAnOperandOrADivisor)
{
    // A missing operand is not taken as zero: "quantity set to nothing" keeps 2 and 3. A zero
    // divisor likewise leaves the column as it was, for plain and percent division alike.
    const ColumnCase cases[] = {
        {"quantity divided by 0",
         {.quantity = 4, .quantityOperand = Value(0.0)},
         {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"quantity % divided by 0",
         {.quantity = 5, .quantityOperand = Value(0.0)},
         {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"unit cost divided without operand", {.unitCost = 4}, {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"extension divided by 0",
         {.extension = 5, .extensionOperand = Value(0.0)},
         {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
        {"quantity set to nothing", {.quantity = 1}, {"2|10|1|Y|N", heading, "3|2|1|Null|Y"}},
    };
    qint32 serial = 0;
    for (const ColumnCase& test : cases) {
        SCOPED_TRACE(test.name);
        const QString combo = addFixtureList(0, ++serial);
        const ColumnSettingResult result = set(combo, test.operations);
        EXPECT_EQ(columns(combo), test.lines);
        // Either flag satisfies the check, so a case proves that the skip was reported but not
        // which of the two reasons was given.
        EXPECT_TRUE(result.skippedForMissingOperand || result.skippedForZeroDivisor);
    }
}

TEST_F(ColumnSettingTest, AStockUnitLineWithoutAConversionCountsOneStockUnit)
{
    // A conversion of 0 cannot be divided by and counts as 1. The last gross cost of Beans, 20 a
    // purchase unit, then stays 20, where the usual conversion of 10 gives 2.
    company().execute(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 0 WHERE [Record Number] = 9002"));
    const QString combo = addFixtureList();
    set(combo, {.unitCost = 8, .unitCostOperand = Value(1.0)});
    EXPECT_EQ(columns(combo).at(2), QStringLiteral("3|20|1|Null|Y"));
}

TEST_F(ColumnSettingTest, AverageCostsComeFromEachItemsLastActivityRecord)
{
    // Apples' later record written first; Beans' last perpetual quantity is 0.
    const auto activity = [&](qint32 item, const char* when, qint32 transaction, double periodicQty,
                              double periodicVal, double perpetualQty, double perpetualVal) {
        company().execute(
            QStringLiteral(
                "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                "[Transaction Number], [Type], [Periodic Qty On Hand], [Periodic Val On Hand], "
                "[Perpetual Qty On Hnd], [Perpetual Val On Hnd]) VALUES (?, ?, ?, 'OH', ?, ?, ?, ?)"),
            {Value(item), Value(*DateTime::fromIso(QString::fromUtf8(when))), Value(transaction),
             Value(periodicQty), Value(periodicVal), Value(perpetualQty), Value(perpetualVal)},
            db::OnRowError::Fail);
    };
    // Apples' last record is the one with the later date, although its transaction number is
    // lower. Its averages are 40 / 4 = 10 periodic and 96 / 8 = 12 perpetual; the earlier record
    // would give 15 and 1.
    activity(9001, "2024-03-02", 1, 4, 40, 8, 96);
    activity(9001, "2024-03-01", 2, 2, 30, 1, 1);
    activity(9002, "2024-03-01", 3, 5, 100, 0, 0);

    const QString periodic = addFixtureList(0, 1);
    set(periodic, {.unitCost = 10, .unitCostOperand = Value(1.0)});
    // Beans average 100 / 5 = 20 a purchase unit, which is 2 a stock unit after the conversion.
    EXPECT_EQ(columns(periodic), QStringList({"2|10|1|Y|N", heading, "3|2|1|Null|Y"}));
    // The work table holds one row for each item, not one for each of the three activity records.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM [Activity FirstLast]")), 2);

    const QString perpetual = addFixtureList(0, 2);
    set(perpetual, {.unitCost = 11, .unitCostOperand = Value(2.0)});
    // Apples get 12 * 2 = 24. Beans have no perpetual quantity to divide by, so their unit cost
    // stays at 2.
    EXPECT_EQ(columns(perpetual), QStringList({"2|24|1|Y|N", heading, "3|2|1|Null|Y"}));
}

TEST_F(ColumnSettingTest, MarksTheChangedLinesOfAPostedList)
{
    const QString posted = addFixtureList(1, 1);
    // A change to a posted list has to leave a trace so that it can be posted again: the two item
    // lines get repost status Y, and the header goes from posted status 1 to 2. The heading was
    // not changed and keeps N.
    const ColumnSettingResult result = set(posted, {.quantity = 6, .quantityOperand = Value(1.0)});
    EXPECT_TRUE(result.postedListMarkedChanged);
    EXPECT_EQ(lineColumn(posted, QStringLiteral("[Repost Status]")), QStringList({"Y", "N", "Y"}));
    EXPECT_EQ(count(QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Combo Number] = '") +
                    posted + u'\''),
              2);

    // Setting the values a posted list already holds changes nothing.
    const QString unchanged = addFixtureList(1, 2);
    EXPECT_FALSE(set(unchanged, {.logical = 0, .mark = 0}).postedListMarkedChanged);
    EXPECT_EQ(lineColumn(unchanged, QStringLiteral("[Repost Status]")), QStringList({"N", "N", "N"}));
    EXPECT_EQ(count(QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Combo Number] = '") +
                    unchanged + u'\''),
              1);
}

TEST_F(ColumnSettingTest, TellsEachStepInTheProgressDisplay)
{
    // Only setLines is overridden, to keep each pair of texts in the order in which it was
    // announced. The function is called directly below because set() passes the fixture's own
    // silent progress.
    struct Recording : SilentProgress {
        QStringList lines;
        void setLines(const QString& line1, const QString& line2) override { lines << line1 + u'/' + line2; }
    } recording;
    const QString combo = addFixtureList();
    SetListColumnValues(company(), combo, {}, recording);
    const QString list = QStringLiteral("/List #: OH00000001");
    // All five steps are announced although the empty operations change nothing, and their order
    // is the order in which the columns are worked.
    EXPECT_EQ(recording.lines, QStringList({"Setting Quantity Column Values . . ." + list,
                                            "Setting Unit Cost/Price Column Values . . ." + list,
                                            "Setting Extension Column Values . . ." + list,
                                            "Setting Logical Column Values . . ." + list,
                                            "Setting Logical Column Values . . ." + list}));
}

} // namespace
