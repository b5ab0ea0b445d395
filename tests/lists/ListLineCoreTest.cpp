// The procedures behind the line commands of the list processing window, without the window: the
// numbering of new lines, the unit and cost a new item line takes, and moving, deleting, marking and
// switching the units of lines.

#include <gmock/gmock.h>

#include "lists/ListFixture.h"
#include "lists/core/ListLineCommands.h"
#include "lists/core/ListLineOrder.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ::testing::ElementsAreArray;

// These tests call the line procedures directly on the test company's database and read the rows
// back with SQL. Lists are written with line numbers chosen by the test, so that gaps, equal
// numbers and numbers near the top of the range can be set up at will. Positions passed to the
// procedures count from 0 in list order, and are not the line numbers, which only fix that order.
class ListLineCoreTest : public ListWindowTest {
protected:
    // A list of text lines at the numbers given, named after their numbers.
    ListKey listAt(const std::vector<double>& numbers, qint32 serial = 1)
    {
        const ListKey list{.type = QStringLiteral("OH"), .serial = serial};
        addList({.type = list.type, .serial = serial});
        // The name is written in fixed notation, since the default format would turn 2000000000
        // into an exponent.
        for (double number : numbers)
            company().execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Name], [Mark Status]) VALUES (?, ?, ?, ?, 'N')"),
                {Value(list.type), Value(list.serial), Value(number), Value(QString::number(number, 'f', 0))},
                db::OnRowError::Fail);
        // The chosen line numbers survive this call: lines made at 19997 and 20000 still stand
        // there when the next line is inserted between them.
        RenumberListLines(company(), list.type, list.serial);
        return list;
    }
    // The list's lines in list order: "name@number".
    QStringList lines(const ListKey& list)
    {
        return column(
            QStringLiteral("SELECT [Item Name] & '@' & [Line Number] FROM [List Bodies] WHERE [Type] = '") +
            list.type + QStringLiteral("' AND [Serial Number] = ") + QString::number(list.serial) +
            QStringLiteral(" ORDER BY [Line Number]"));
    }
    QStringList numbers(const ListKey& list)
    {
        return column(QStringLiteral("SELECT [Line Number] FROM [List Bodies] WHERE [Type] = '") + list.type +
                      QStringLiteral("' AND [Serial Number] = ") + QString::number(list.serial) +
                      QStringLiteral(" ORDER BY [Line Number]"));
    }
    // The new line goes above the line at this position, or to the end when there is none. The
    // number it took is returned.
    qint64 add(const ListKey& list, std::optional<qint32> above, const QString& name = QStringLiteral("new"))
    {
        return AddLineToList(company(), list, above, {.itemName = name});
    }
};

TEST_F(ListLineCoreTest, AppendedLinesGoPastTheLastLine)
{
    struct Case {
        const char* name;
        std::vector<double> lines;
        qint64 appended;
    };
    // The results fit the larger of two numbers: (lines + 1) x 10000, and the last number + 10000.
    // For 10000 and 70000 that is 80000 and not 30000; for 1, 2, 3 it is 40000 and not 10003.
    const Case cases[] = {
        {"an empty list", {}, 10000},
        {"a list built by appending", {10000, 20000, 30000}, 40000},
        // Lines deleted from the middle leave (lines + 1) x 10000 taken by the last line.
        {"after a deletion", {10000, 30000}, 40000},
        {"after deletions, below the last line", {10000, 70000}, 80000},
        {"numbers of another program", {1, 2, 3}, 40000},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListKey list = listAt(c.lines, ++serial);
        EXPECT_EQ(add(list, std::nullopt), c.appended);
        // The number returned must also be the one stored, and the new line must sort last.
        EXPECT_EQ(lines(list).last(), QStringLiteral("new@") + QString::number(c.appended));
    }
}

// Each line is inserted above the one inserted before it, as the window's current line stays on it.
TEST_F(ListLineCoreTest, InsertedLinesTakeMidpointsAndARenumberingWhenNoneIsLeft)
{
    const ListKey list = listAt({10000, 20000, 30000});
    std::vector<qint64> taken;
    // Each insertion pushes the line first numbered 20000 down by one, so its position grows with
    // the loop.
    for (int insert = 0; insert < 14; ++insert)
        taken.push_back(add(list, 1 + insert));
    // Always above the line numbered 20000 at first, which is at position 1 + the lines before it.
    const std::vector<qint64> expected{15000, 17500, 18750, 19375, 19687, 19843, 19921, 19960, 19980, 19990,
                                       19995, 19997, 19998,
                                       // a gap of 2: the list was renumbered, that line is 15th
                                       145000};
    EXPECT_THAT(taken, ElementsAreArray(expected));
    const QStringList all = numbers(list);
    // The 3 lines at the start and the 14 inserted. The last still reads 160000, because the
    // renumbering came before the final line was added and counted 16.
    ASSERT_EQ(all.size(), 17);
    EXPECT_EQ(all.first(), QStringLiteral("10000"));
    EXPECT_EQ(all[13], QStringLiteral("140000"));
    EXPECT_EQ(all[14], QStringLiteral("145000"));
    EXPECT_EQ(all.last(), QStringLiteral("160000"));

    struct Case {
        const char* name;
        std::vector<double> lines;
        qint32 above;
        qint64 taken;
        const char* order;
    };
    // A gap of 3 still yields a midpoint, 39997 / 2 = 19998. A gap of 2 or less renumbers first,
    // even though 19999 would be free between 19998 and 20000. Above the first line the gap is
    // measured from 0, so a first line at 2 renumbers too.
    const Case cases[] = {
        {"above the first line", {10000, 20000}, 0, 5000, "new@5000 10000@10000 20000@20000"},
        {"above a first line numbered 2", {2, 20000}, 0, 5000, "new@5000 2@10000 20000@20000"},
        {"three left between", {19997, 20000}, 1, 19998, "19997@19997 new@19998 20000@20000"},
        {"two left between", {19998, 20000}, 1, 15000, "19998@10000 new@15000 20000@20000"},
        // The sum of two numbers near the top of the range does not fit 32 bits.
        {"high numbers",
         {2000000000, 2100000000},
         1,
         2050000000,
         "2000000000@2000000000 new@2050000000 2100000000@2100000000"},
        {"equal numbers", {10000, 10000}, 1, 15000, "10000@10000 new@15000 10000@20000"},
    };
    // Serial number 1 is taken by the list above, so the cases start at 2.
    qint32 serial = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListKey other = listAt(c.lines, ++serial);
        EXPECT_EQ(add(other, c.above), c.taken);
        EXPECT_EQ(lines(other).join(u' '), QString::fromLatin1(c.order));
    }
}

TEST_F(ListLineCoreTest, AnAppendPastTheRangeRenumbersAndAFullListRefuses)
{
    // 2147480000 + 10000 would pass 2147483647, the largest 32-bit number. The two lines are
    // renumbered to 10000 and 20000, and the new one takes 30000.
    const ListKey list = listAt({10000, 2147480000});
    EXPECT_EQ(add(list, std::nullopt), 30000);
    EXPECT_EQ(numbers(list).join(u' '), QStringLiteral("10000 20000 30000"));

    // The order object is filled without writing lines to the database. It starts with the three
    // lines just stored and is told of one more at a time until it holds the most a list may have.
    ListLineOrder full(company(), list);
    for (qint32 line = full.lineCount(); line < MostListLines; ++line)
        full.appended((line + 1) * qint64(LineSpacing));
    // The exception is caught by hand because its error number matters too, and not only its type.
    try {
        full.numberForAppend();
        FAIL() << "a list of the most lines took another";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::Overflow);
    }
}

TEST_F(ListLineCoreTest, NewItemLinesTakeTheUnitAndCostOfTheirType)
{
    // The cost, the selling price and the three unit names all differ, so a result shows which
    // field it was taken from.
    ItemForLine stock{.recordNumber = 84,
                      .itemName = QStringLiteral("Yellow Onions"),
                      .purUnitCost = 20,
                      .discountPercent = Value(10.0),
                      .surchargePercent = Value(5.0),
                      .stkToPurConv = Value(12.0),
                      .sellingPrice = 3.5,
                      .newFileType = 1,
                      .stockUnit = QStringLiteral("Pound"),
                      .purchaseUnit = QStringLiteral("Sack"),
                      .salesUnit = QStringLiteral("Bowl")};
    // An absent unitType means that the line is given none, which goes with a cost of 0 and no
    // unit name in these cases.
    struct Case {
        const char* name;
        const char* added;
        bool netCost;
        int itemType;
        LineWriter writer;
        std::optional<QString> unitType;
        double cost;
        const char* unitName;
    };
    const QString p = QStringLiteral("P"), i = QStringLiteral("I"), s = QStringLiteral("S"),
                  b = QStringLiteral("B");
    // For S the selling price is taken whether or not net cost is asked for. For V the item's own
    // type decides: 0 gives purchase units, 3 gives B, and 5 gives no unit. The writer matters for
    // a stock item under S: the pick list writes it in stock units, the line builder in sales
    // units.
    const Case cases[] = {
        {"I, gross", "I", false, 1, LineWriter::PickList, i, 20.0 / 12, "Pound"},
        // 20 - 2 + 1 = 19 net of 10 % discount and 5 % surcharge.
        {"I, net", "I", true, 1, LineWriter::PickList, i, 19.0 / 12, "Pound"},
        {"S, stock item from the pick list", "S", false, 1, LineWriter::PickList, i, 3.5, "Pound"},
        {"S, stock item inserted", "S", false, 1, LineWriter::LineBuilder, s, 3.5, "Bowl"},
        {"S, menu item", "S", true, 2, LineWriter::PickList, s, 3.5, "Bowl"},
        {"B", "B", true, 0, LineWriter::PickList, b, 19, ""},
        {"V, stock item", "V", false, 0, LineWriter::LineBuilder, p, 20, "Sack"},
        {"P, menu item", "P", false, 2, LineWriter::PickList, s, 20.0 / 12, "Bowl"},
        {"V, batch", "V", false, 3, LineWriter::PickList, b, 20, "Pound"},
        {"V, financial", "V", false, 5, LineWriter::PickList, std::nullopt, 0, ""},
        {"no unit rule", "X", false, 0, LineWriter::PickList, std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's item type does not carry over into the
        // next.
        ItemForLine item = stock;
        item.newFileType = c.itemType;
        const NewListLine line =
            itemLine(item, {.netCost = c.netCost, .addedItemType = QString::fromLatin1(c.added)}, c.writer);
        EXPECT_EQ(line.unitType, c.unitType);
        // 20 / 12 and 19 / 12 have no exact binary form, so the costs are compared within a small
        // tolerance.
        EXPECT_NEAR(line.unitCost, c.cost, 1e-9);
        EXPECT_EQ(line.unitName, QString::fromLatin1(c.unitName));
        EXPECT_EQ(line.itemName, QStringLiteral("Yellow Onions"));
        // Only lines from the pick list get a repost status. The line builder leaves it unset.
        EXPECT_EQ(line.repostStatus,
                  c.writer == LineWriter::PickList ? std::optional(QStringLiteral("N")) : std::nullopt);
    }

    // A conversion of 0 or none divides by 1.
    for (const Value& conversion : {Value(0.0), Value::null()}) {
        ItemForLine item = stock;
        item.stkToPurConv = conversion;
        EXPECT_DOUBLE_EQ(
            itemLine(item, {.addedItemType = QStringLiteral("I")}, LineWriter::PickList).unitCost, 20);
    }
}

TEST_F(ListLineCoreTest, AWrittenLineHasItsKindsFields)
{
    const ListKey list = listAt({});
    // writeListLine takes the line number as given and looks for no free one, so the caller
    // chooses it.
    writeListLine(company(), list, 10000, textLine(LineKind::Page));
    // The item is read from the company's own data and dereferenced at once, so item 84 must exist
    // there.
    writeListLine(company(), list, 20000,
                  itemLine(*readItemForLine(company(), 84), {.addedItemType = QStringLiteral("P")},
                           LineWriter::PickList));
    // Nz makes a Null visible: a page feed has no unit type, unit name or repost status at all,
    // while its numbers are 0. The item line is in purchase units, so its cost is the whole sack's
    // 32.
    EXPECT_EQ(column(QStringLiteral("SELECT [Item Name] & '|' & [Item Record Number] & '|' & Quantity & '|' "
                                    "& Nz([Unit Type], 'Null') "
                                    "& '|' & [Unit Cost] & '|' & Nz([Unit Name], 'Null') & '|' & [Extended "
                                    "Amt] & '|' & [Logical Field] "
                                    "& '|' & [Mark Status] & '|' & Nz([Repost Status], 'Null') FROM [List "
                                    "Bodies] WHERE [Type] = 'OH' "
                                    "ORDER BY [Line Number]")),
              (QStringList{QStringLiteral("[New Page]|0|0|Null|0|Null|0|Y|N|Null"),
                           QStringLiteral("Yellow Onions|84|0|P|32|Sack|0|Y|N|N")}));
    // The unit name is the one the lines' query shows.
    EXPECT_EQ(
        value(QStringLiteral("SELECT [List Unit] FROM [ListBodiesQuery] WHERE [Item Record Number] = 84"))
            .toText(),
        QStringLiteral("Sack"));
}

TEST_F(ListLineCoreTest, MovingALineExchangesNumbersWithItsNeighbour)
{
    // taken is the moved line's new number, or nothing when the line is already at that end of the
    // list.
    struct Case {
        const char* name;
        std::vector<double> lines;
        qint32 position;
        LineMove move;
        std::optional<qint64> taken;
        const char* order;
    };
    // In '20000@10000 10000@20000' the names show that the two lines have exchanged numbers.
    // Exchanging equal numbers would leave the order as it was, so the moved line goes 100 past
    // its neighbour instead: 30100 on the way down, 29900 on the way up.
    const Case cases[] = {
        {"down", {10000, 20000}, 0, LineMove::Down, 20000, "20000@10000 10000@20000"},
        {"up", {10000, 20000, 30000}, 2, LineMove::Up, 20000, "10000@10000 30000@20000 20000@30000"},
        {"down onto an equal number", {30000, 30000}, 0, LineMove::Down, 30100, "30000@30000 30000@30100"},
        {"up onto an equal number", {30000, 30000}, 1, LineMove::Up, 29900, "30000@29900 30000@30000"},
        {"up from the first line", {10000, 20000}, 0, LineMove::Up, std::nullopt, "10000@10000 20000@20000"},
        {"down from the last line",
         {10000, 20000},
         1,
         LineMove::Down,
         std::nullopt,
         "10000@10000 20000@20000"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListKey list = listAt(c.lines, ++serial);
        EXPECT_EQ(MoveListLine(company(), list, c.position, c.move), c.taken);
        // The order is read back for the refused moves too, which must leave both lines untouched.
        EXPECT_EQ(lines(list).join(u' '), QString::fromLatin1(c.order));
    }
}

TEST_F(ListLineCoreTest, DeletingAndMarkingLines)
{
    const ListKey list = listAt({10000, 20000, 30000, 40000, 50000, 60000});
    // The result is the line's new mark. Position 1 is the line at 20000.
    EXPECT_TRUE(FlipLineMark(company(), list, 1));
    // The ends are given higher first, count from 1 and are themselves left out: between the 6th
    // and the 2nd line lie 30000, 40000 and 50000. The line at 20000 is marked already, by the
    // flip above.
    MarkLinesBetween(company(), list, 6, 2, true);
    // Position 3 is the line at 40000, just marked, so flipping it clears the mark and returns
    // false.
    EXPECT_FALSE(FlipLineMark(company(), list, 3));
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Mark Status] FROM [List Bodies] ORDER BY [Line Number]")).join(u' '),
        QStringLiteral("N Y Y N Y N"));

    // Three lines go, so 5 is not their count. It matches the place, counted from 1, of the last
    // marked line, 50000. With nothing marked the result is 0.
    EXPECT_EQ(DeleteMarkedLines(company(), list), 5);
    EXPECT_EQ(lines(list).join(u' '), QStringLiteral("10000@10000 40000@40000 60000@60000"));
    EXPECT_EQ(DeleteMarkedLines(company(), list), 0);
    // Position 1 is now the line at 40000, since positions close up after a deletion while the
    // numbers keep their gaps.
    DeleteListLine(company(), list, 1);
    EXPECT_EQ(lines(list).join(u' '), QStringLiteral("10000@10000 60000@60000"));
}

TEST_F(ListLineCoreTest, UnitsSwitchBetweenPurchaseAndStockUnitsOfStockItems)
{
    // Item 85 converts at 24 stock units to a purchase unit. Item 86 is given no usable
    // conversion, to test a division that cannot be made.
    company().execute(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 24 WHERE [Record Number] = 85"));
    company().execute(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 0 WHERE [Record Number] = 86"));
    addList(
        {.type = QStringLiteral("OH"),
         .lines = {{.item = 85, .quantity = 2, .unitType = QStringLiteral("P"), .unitCost = 36, .value = 72},
                   {.item = 151, .quantity = 1, .unitType = QStringLiteral("S"), .unitCost = 11, .value = 11},
                   {.item = 86, .quantity = 3, .unitType = QStringLiteral("I"), .unitCost = 5, .value = 15},
                   {.name = QStringLiteral(" ")},
                   {.item = 84, .quantity = 1, .unitType = QStringLiteral("B"), .unitCost = 7, .value = 7}}});
    const ListKey list{.type = QStringLiteral("OH"), .serial = 1};
    // The query is not limited to one list, so this test must keep to a single one. Nz stands in
    // for the missing unit type of a text line.
    auto line = [this](int position) {
        return column(QStringLiteral(
                          "SELECT Nz([Unit Type], '') & ' ' & Quantity & ' @ ' & [Unit Cost] & ' = ' & "
                          "[Extended Amt] FROM [List Bodies] ORDER BY [Line Number]"))
            .value(position);
    };
    // 2 x 24 = 48 units at 36 / 24 = 1.5, with the amount still 72.
    EXPECT_EQ(ChangeLineUnits(company(), list, 0), UnitChange::Changed);
    EXPECT_EQ(line(0), QStringLiteral("I 48 @ 1.5 = 72"));
    // Switching back must restore the very same quantity and cost: 48 / 24 = 2 and 1.5 x 24 = 36.
    EXPECT_EQ(ChangeLineUnits(company(), list, 0), UnitChange::Changed);
    EXPECT_EQ(line(0), QStringLiteral("P 2 @ 36 = 72"));
    // A menu item is reported by a result of its own, which lets the caller tell it from a line
    // where there is simply nothing to change.
    EXPECT_EQ(ChangeLineUnits(company(), list, 1), UnitChange::NotStockItem);
    EXPECT_EQ(line(1), QStringLiteral("S 1 @ 11 = 11"));
    // No stock units per purchase unit: the quantity and cost stay what they are.
    EXPECT_EQ(ChangeLineUnits(company(), list, 2), UnitChange::Changed);
    EXPECT_EQ(line(2), QStringLiteral("P 3 @ 5 = 15"));
    // A blank line has no item to convert.
    EXPECT_EQ(ChangeLineUnits(company(), list, 3), UnitChange::Unchanged);
    // Item 84 is a stock item, but this line is in unit type B, and the switch works only between
    // P and I.
    EXPECT_EQ(ChangeLineUnits(company(), list, 4), UnitChange::Unchanged);
    EXPECT_EQ(line(4), QStringLiteral("B 1 @ 7 = 7"));
}

} // namespace
