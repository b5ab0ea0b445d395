// The list processing window's body grid: its layouts and totals, typing into the lines (the cells'
// keys, mixed units, the running totals, the unit cost question, empty cells), a posted list marked
// changed, marks and blocks of marks drawn bold, the Enter key and the position label.

#include <variant>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

// The grid's columns in the costed layout.
constexpr int Quantity = 2;
constexpr int Units = 3;
constexpr int UnitCost = 4;
constexpr int Value_ = 5;
constexpr int CostedYesNo = 6;

class ListBodyGridTest : public ListWindowTest {
protected:
    static QString box(frmListMain& window, const char* name)
    {
        return control<ui::TextBox>(window, QString::fromLatin1(name)).text();
    }
    // A list of lines of the items given (0 a text line), quantity 1, unit cost 1, value 1 each.
    QString listOf(const QString& type, const std::vector<qint32>& items, qint16 postedStatus = 0)
    {
        ListSpec list{.type = type, .postedStatus = postedStatus};
        for (qint32 item : items)
            list.lines.push_back(
                {.item = item,
                 .name = item == 0 ? QStringLiteral(" ") : QStringLiteral("Item %1").arg(item),
                 .quantity = 1,
                 .unitCost = 1,
                 .value = 1});
        return addList(list);
    }
    // A count of two lines: item 84, 1 at 20.00, and item 85, 2 at 10.00 (3.00 and $40.00 in all).
    QString countOfTwoLines(qint32 serial)
    {
        return addList({.type = QStringLiteral("OH"),
                        .serial = serial,
                        .lines = {{.item = 84, .quantity = 1, .unitCost = 20, .value = 20},
                                  {.item = 85, .quantity = 2, .unitCost = 10, .value = 20}}});
    }
    static bool bold(frmListMain& window, int row)
    {
        return linesGrid(window).model()->index(row, 1).data(Qt::FontRole).value<QFont>().bold();
    }
};

TEST_F(ListBodyGridTest, TheLinesAreLaidOutByTheirTypesViewAndTotalledExactly)
{
    // The values as stored: no type recomputes them when the list is opened.
    company().execute(QStringLiteral("UPDATE [List Types] SET [Value Reset] = False"));
    setListType(QStringLiteral("RE"), QStringLiteral("[View] = False, [Logical Header] = 'Recd'"));
    setListType(QStringLiteral("PO"), QStringLiteral("[Net Cost] = True, [Logical Header] = ''"));
    struct Case {
        const char* type;
        std::vector<const char*> captions;
        std::vector<int> widths;
        const char* costLabel;
    };
    const Case cases[] = {
        {"OH",
         {"Sel", "Item Name", "Quantity", "Units", "Unit Cost", "Value", "Y/N"},
         {300, 2500, 700, 600, 700, 900, 400},
         "Use Gross Costs"},
        {"SS",
         {"Sel", "Item Name", "Quantity", "Units", "Unit Price", "Value", "Y/N"},
         {300, 2500, 700, 600, 1000, 900, 400},
         ""},
        {"PO",
         {"Sel", "Item Name", "Quantity", "Units", "Unit Cost", "Value", ""},
         {300, 2500, 700, 600, 700, 900, 400},
         "Use Net Costs"},
        {"RE",
         {"Sel", "Item Name", "Quantity", "Units", "Recd"},
         {300, 3000, 1000, 1000, 400},
         "Use Gross Costs"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        addList(
            {.type = QString::fromLatin1(c.type),
             .serial = ++serial,
             .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions"), .quantity = 1.25, .value = 0.1},
                       {.item = 85, .quantity = 2, .value = 0.2},
                       {.name = QStringLiteral("[New Page]"), .quantity = 0, .value = std::nullopt}}});
        frmListMain& window = openListWindow(QString::fromLatin1(c.type) +
                                             QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')));
        ui::DataGrid& grid = linesGrid(window);
        ASSERT_EQ(grid.columnCount(), int(c.captions.size()));
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QString caption = QString::fromLatin1(c.captions[std::size_t(column)]);
            EXPECT_EQ(grid.column(column).caption, caption) << column;
            // The design's width, or wider where the caption would not show whole.
            EXPECT_GE(grid.column(column).widthTwips, c.widths[std::size_t(column)]) << column;
            EXPECT_GE(grid.horizontalHeader()->sectionSize(column),
                      grid.horizontalHeader()->fontMetrics().horizontalAdvance(caption))
                << column;
            EXPECT_FALSE(grid.column(column).allowSizing) << column;
        }
        // Where the caption is short the design's width holds.
        EXPECT_EQ(grid.column(1).widthTwips, c.widths[1]);
        EXPECT_TRUE(grid.column(3).locked) << "the units are never typed";
        EXPECT_EQ(grid.column(0).dataField, QStringLiteral("Mark Status"));
        EXPECT_EQ(labelText(window, "lblList(11)"), QString::fromLatin1(c.costLabel));
        // 1.25 + 2 and 0.10 + 0.20, shown in the company's formats and carried by the header.
        EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("3.25"));
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$0.30"));
        EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 1 of 3"));
        EXPECT_EQ(box(window, "txtTotalQuantity"), QStringLiteral("3.25"));
        EXPECT_EQ(box(window, "txtTotalValue"), QStringLiteral("0.3"));
        EXPECT_EQ(box(window, "txtTotalLines"), QStringLiteral("3"));
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }

    addList({.type = QStringLiteral("WS"), .serial = 9});
    frmListMain& empty = openListWindow(QStringLiteral("WS00000009"));
    EXPECT_EQ(linesGrid(empty).columnCount(), 7) << "an empty list still gets its columns";
    EXPECT_EQ(labelText(empty, "lblList(6)"), QStringLiteral("Line 0 of 0")) << "an empty list has no line 1";
    EXPECT_EQ(labelText(empty, "lblList(9)"), QStringLiteral("0.00"));
    EXPECT_EQ(labelText(empty, "lblList(10)"), QStringLiteral("$0.00"));
    EXPECT_EQ(box(empty, "txtTotalLines"), QStringLiteral("0"));
}

// A figure cell takes what is typed (its check comes when it is stored); the Y/N cell takes "Y" and
// "N" in either case, and nothing else.
TEST_F(ListBodyGridTest, CellsTakeTheirKeys)
{
    const QString combo = listOf(QStringLiteral("OH"), {84, 85, 86});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("12"));
    typeIntoLine(window, 1, Quantity, QStringLiteral("3.5"));
    typeIntoLine(window, 0, CostedYesNo, QStringLiteral("n"));
    typeIntoLine(window, 1, CostedYesNo, QStringLiteral("5"), Qt::Key_Escape);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u' '), QStringLiteral("12 3.5 1"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Logical Field]")).join(u' '), QStringLiteral("N Y Y"));
    // A list that is not posted is not marked changed.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Repost Status]")).join(u' '), QStringLiteral("N N N"));
    EXPECT_EQ(box(window, "txtPostedStatus"), QStringLiteral("0"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListBodyGridTest, AnEditOfAPostedListMarksTheLineAndTheListChanged)
{
    struct Case {
        const char* name;
        qint16 postedStatus;
        int column;
        const char* typed;
    };
    const Case cases[] = {
        {"a quantity of a posted list", 1, Quantity, "5"},
        {"a list changed before", 2, UnitCost, "5"},
        // What activity settings lists post is their Y/N cell.
        {"the Y/N cell of a posted list", 1, CostedYesNo, "N"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString combo = addList({.type = QStringLiteral("AG"),
                                       .serial = ++serial,
                                       .postedStatus = c.postedStatus,
                                       .lines = {{.item = 84, .quantity = 1}, {.item = 85, .quantity = 1}}});
        setListType(QStringLiteral("AG"), QStringLiteral("[View] = True"));
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 0, c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(box(window, "txtPostedStatus"), QStringLiteral("2"));
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Repost Status]")).join(u' '), QStringLiteral("Y N"));
        exitWindow(window);
        EXPECT_EQ(
            value(QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Combo Number] = '") +
                  combo + u'\'')
                .toText(),
            QStringLiteral("2"));
    }
}

TEST_F(ListBodyGridTest, MixedUnitsAreTypedAsPurchaseAndStockUnits)
{
    company().execute(
        QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 12 WHERE [Record Number] IN (84, 85)"));
    company().execute(QStringLiteral("UPDATE Items SET [Stk To Pur Conv] = 0 WHERE [Record Number] = 86"));
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 84, .unitType = QStringLiteral("I")},
                                             {.item = 85, .unitType = QStringLiteral("P")},
                                             {.item = 86, .unitType = QStringLiteral("P")}}});
    frmListMain& window = openListWindow(combo);
    struct Case {
        const char* typed;
        const char* stock;
        const char* purchase;
    };
    const Case cases[] = {{"2&3", "27", "2.25"}, {"2&", "24", "2"}, {"&6", "6", "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeIntoLine(window, 0, Quantity, QString::fromLatin1(c.typed));
        typeIntoLine(window, 1, Quantity, QString::fromLatin1(c.typed));
        const QStringList quantities = lineColumn(combo, QStringLiteral("Quantity"));
        EXPECT_EQ(quantities.value(0), QString::fromLatin1(c.stock));
        EXPECT_EQ(quantities.value(1), QString::fromLatin1(c.purchase));
    }
    // No stock units per purchase unit on the item: the stock units count one each.
    typeIntoLine(window, 2, Quantity, QStringLiteral("2&6"), Qt::Key_Tab);
    linesGrid(window).saveRow();
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(2), QStringLiteral("8"));
    EXPECT_TRUE(ui.messages().empty());
}

// The company's own list types compute a line's value as it is typed: a delivery checked against its
// invoice shows each line's value and the list's total at once.
TEST_F(ListBodyGridTest, TheCompanysListsShowALinesValueAsItsQuantityIsTyped)
{
    for (const char* type : {"RE", "OH", "WS", "TS", "PO", "SS"}) {
        SCOPED_TRACE(type);
        const QString combo = addList({.type = QString::fromLatin1(type),
                                       .lines = {{.item = 84, .quantity = 0, .unitCost = 32, .value = 0},
                                                 {.item = 85, .quantity = 0, .unitCost = 18.5, .value = 0}}});
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 0, Quantity, QStringLiteral("3"), Qt::Key_Tab);
        EXPECT_EQ(linesGrid(window).model()->index(0, Value_).data().toString(), QStringLiteral("$96.00"));
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$96.00"));
        typeIntoLine(window, 1, Quantity, QStringLiteral("2"), Qt::Key_Tab);
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$133.00"));
        exitWindow(window);
    }
}

TEST_F(ListBodyGridTest, TheRunningTotalsFollowEachEditOnce)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Value Reset] = True"));
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 84, .quantity = 1, .unitCost = 2.5, .value = 4},
                                             {.item = 85, .quantity = 2, .unitCost = 3, .value = 6}}});
    frmListMain& window = openListWindow(combo);
    // The type's value reset made the values quantity x cost when the list was opened.
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$8.50"));
    // Quantity 4 at 2.50: the value becomes 10.00, the total rises by 10.00 - 2.50.
    typeIntoLine(window, 0, Quantity, QStringLiteral("4"), Qt::Key_Tab);
    EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("6.00"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$16.00"));
    // The cost of the same line, before the line is saved: the value and the total move once more.
    typeIntoLine(window, 0, UnitCost, QStringLiteral("3"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$18.00"));
    EXPECT_EQ(
        lineColumn(combo, QStringLiteral("Quantity & ' ' & [Unit Cost] & ' ' & [Extended Amt]")).value(0),
        QStringLiteral("4 3 12"));
    EXPECT_EQ(box(window, "txtTotalValue"), QStringLiteral("18"));

    // A value typed over the line asks to adjust the unit cost: 30 for 2 gives 15.
    ui.answerMessage(Answer::Yes);
    typeIntoLine(window, 1, Value_, QStringLiteral("30"), Qt::Key_Tab);
    linesGrid(window).saveRow();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Adjust Unit Cost?"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("You have changed the extended amount.  Do you want to adjust the unit cost too?"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Unit Cost] & ' ' & [Extended Amt]")).value(1),
              QStringLiteral("15 30"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$42.00"));

    // No quantity, no question; an emptied quantity is stored as 0.
    ui::DataGrid& grid = linesGrid(window);
    grid.setCurrentCell(1, Quantity);
    ui::testing::pressKey(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeIntoLine(window, 1, Value_, QStringLiteral("7"), Qt::Key_Tab);
    grid.saveRow();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity & ' ' & [Extended Amt]")).value(1),
              QStringLiteral("0 7"));
    EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("4.00"));
}

TEST_F(ListBodyGridTest, ThePlainLayoutTotalsTheValueAtTheStoredCost)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[View] = False"));
    const QString combo = addList(
        {.type = QStringLiteral("OH"), .lines = {{.item = 84, .quantity = 2, .unitCost = 3, .value = 6}}});
    frmListMain& window = openListWindow(combo);
    typeIntoLine(window, 0, Quantity, QStringLiteral("5"), Qt::Key_Tab);
    linesGrid(window).saveRow();
    EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("5.00"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$15.00"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")), QStringList{QStringLiteral("6")})
        << "the grid does not change a stored value";
}

TEST_F(ListBodyGridTest, ShiftClicksMarkABlockAndMarkedLinesAreBold)
{
    const QString combo = listOf(QStringLiteral("OH"), {84, 85, 86, 87, 0, 84, 85, 86, 87});
    frmListMain& window = openListWindow(combo);
    auto marks = [&] { return lineColumn(combo, QStringLiteral("[Mark Status]")).join(QString()); };

    clickMark(window, 2, Qt::ShiftModifier);
    EXPECT_EQ(control<QPushButton>(window, QStringLiteral("cmdRange")).text(), QStringLiteral("End"));
    clickMark(window, 6, Qt::ShiftModifier);
    EXPECT_EQ(marks(), QStringLiteral("NNYYYYYNN"));
    EXPECT_EQ(labelText(window, "lblList(13)"), QStringLiteral("5"));
    EXPECT_EQ(control<QPushButton>(window, QStringLiteral("cmdRange")).text(), QStringLiteral("Start"));
    EXPECT_TRUE(bold(window, 4));
    EXPECT_FALSE(bold(window, 7));

    // From the other end, unmarking: the closing line's new mark goes to the lines between.
    clickMark(window, 5, Qt::ShiftModifier);
    clickMark(window, 3, Qt::ShiftModifier);
    EXPECT_EQ(marks(), QStringLiteral("NNYNNNYNN"));

    // A plain click drops a block that was started.
    clickMark(window, 7, Qt::ShiftModifier);
    clickMark(window, 8);
    EXPECT_EQ(control<QPushButton>(window, QStringLiteral("cmdRange")).text(), QStringLiteral("Start"));
    clickMark(window, 0);
    EXPECT_EQ(marks(), QStringLiteral("YNYNNNYYY"));
    EXPECT_TRUE(bold(window, 0));
}

TEST_F(ListBodyGridTest, TheRangeButtonOpensAndClosesABlockOnTheCurrentLines)
{
    const QString combo = listOf(QStringLiteral("OH"), {84, 85, 86, 87, 84, 85, 86});
    frmListMain& window = openListWindow(combo);
    auto marks = [&] { return lineColumn(combo, QStringLiteral("[Mark Status]")).join(QString()); };
    ui::DataGrid& grid = linesGrid(window);
    QPushButton& range = control<QPushButton>(window, QStringLiteral("cmdRange"));
    EXPECT_EQ(range.text(), QStringLiteral("St&art"));

    grid.setCurrentRow(2);
    clickButton(window, "cmdRange");
    EXPECT_EQ(range.text(), QStringLiteral("End"));
    EXPECT_TRUE(range.font().bold());
    EXPECT_EQ(range.palette().color(QPalette::ButtonText), QColor(192, 0, 0));
    // The start line again: it flips back and the block stays open on it.
    clickButton(window, "cmdRange");
    EXPECT_EQ(marks(), QStringLiteral("NNNNNNN"));
    EXPECT_EQ(range.text(), QStringLiteral("End"));
    clickButton(window, "cmdRange");
    grid.setCurrentRow(6);
    // Range marking stays on until the next press on the grid: Mark closes the block as well.
    clickButton(window, "cmdMark");
    EXPECT_EQ(marks(), QStringLiteral("NNYYYYY"));
    EXPECT_EQ(range.text(), QStringLiteral("Start"));
    EXPECT_FALSE(range.font().bold());
}

TEST_F(ListBodyGridTest, EnterMovesToTheNextLineAndTheLabelFollows)
{
    const QString combo = listOf(QStringLiteral("OH"), {84, 85, 86, 87, 84});
    frmListMain& window = openListWindow(combo);
    ui::DataGrid& grid = linesGrid(window);
    typeIntoLine(window, 2, Quantity, QStringLiteral("9"));
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), Quantity);
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 4 of 5"));
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(2), QStringLiteral("9"));
    EXPECT_EQ(beeps(), 0);

    typeIntoLine(window, 4, Quantity, QStringLiteral("7"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 5 of 5"));

    grid.setCurrentRow(1);
    EXPECT_EQ(labelText(window, "lblList(6)"), QStringLiteral("Line 2 of 5"));
}

// The keys of a cell being typed, pressed as the user presses them: Enter stores the line, on the last
// line too (where it beeps, as no line follows); Escape gives the cell back what the line holds; Tab
// walks on to the next cell that takes typing; an entry whose value cannot be stored is refused with
// one message and leaves the line whole. The line is then left, which stores whatever it holds.
TEST_F(ListBodyGridTest, GridKeysStoreALineWholeOrLeaveItAsItWas)
{
    // Costed, the value recomputed from the quantity and the unit cost.
    setListType(QStringLiteral("OH"), QStringLiteral("[View] = True, [Value Reset] = True"));
    // A key as typed: a text, or a key that types none.
    using Key = std::variant<const char*, Qt::Key>;
    struct Case {
        const char* name;
        int row;
        int column;
        std::vector<Key> keys;
        const char* quantities;
        const char* unitCosts;
        const char* values;
        const char* totalQuantity;
        const char* totalValue;
        int messages;
        int beeps;
        // A posted list (1) is marked changed (2) by a line stored with what was typed, and only then.
        qint16 postedStatus = 0;
        const char* postedStatusAfter = "0";
        const char* reposts = "N N";
    };
    const Case cases[] = {
        {"Enter on the last line",
         1,
         Quantity,
         {"4", Qt::Key_Return},
         "1 4",
         "178 10",
         "178 40",
         "5.00",
         "$218.00",
         0,
         1},
        {"Enter on a line above it",
         0,
         Quantity,
         {"3", Qt::Key_Return},
         "3 2",
         "178 10",
         "534 20",
         "5.00",
         "$554.00",
         0,
         0},
        {"Escape in the cell",
         0,
         Quantity,
         {"9", Qt::Key_Escape},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         0,
         0},
        // The first Escape gives back the unit cost that Tab opened, the second the quantity typed.
        {"Escape twice after Tab",
         1,
         Quantity,
         {"9", Qt::Key_Tab, "7", Qt::Key_Escape, Qt::Key_Escape},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         0,
         0},
        {"Tab from the quantity past the units to the unit cost",
         0,
         Quantity,
         {"2", Qt::Key_Tab, "5", Qt::Key_Return},
         "2 2",
         "5 10",
         "10 20",
         "4.00",
         "$30.00",
         0,
         0},
        {"Tab from the units to the unit cost",
         0,
         Units,
         {Qt::Key_Tab, "5", Qt::Key_Return},
         "1 2",
         "5 10",
         "5 20",
         "3.00",
         "$25.00",
         0,
         0},
        {"Shift+Tab from the unit cost back across the units to the quantity",
         0,
         UnitCost,
         {"5", Qt::Key_Backtab, "3", Qt::Key_Return},
         "3 2",
         "5 10",
         "15 20",
         "5.00",
         "$35.00",
         0,
         0},
        {"a value too large to store",
         0,
         Quantity,
         {"10000000000000", Qt::Key_Return},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         1,
         1},
        {"a unit cost too large to store",
         0,
         UnitCost,
         {"99999999999999999", Qt::Key_Return},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         1,
         1},
        {"Enter on the last line of a posted list",
         1,
         Quantity,
         {"4", Qt::Key_Return},
         "1 4",
         "178 10",
         "178 40",
         "5.00",
         "$218.00",
         0,
         1,
         1,
         "2",
         "N Y"},
        {"Escape in the cell of a posted list",
         0,
         Quantity,
         {"9", Qt::Key_Escape},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         0,
         0,
         1,
         "1",
         "N N"},
        {"Escape twice after Tab in a posted list",
         1,
         Quantity,
         {"9", Qt::Key_Tab, "7", Qt::Key_Escape, Qt::Key_Escape},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         0,
         0,
         1,
         "1",
         "N N"},
        {"Escape twice after Tab in a list changed before",
         1,
         Quantity,
         {"9", Qt::Key_Tab, "7", Qt::Key_Escape, Qt::Key_Escape},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         0,
         0,
         2,
         "2",
         "N N"},
        {"a value too large to store in a posted list",
         0,
         Quantity,
         {"10000000000000", Qt::Key_Return},
         "1 2",
         "178 10",
         "178 20",
         "3.00",
         "$198.00",
         1,
         1,
         1,
         "1",
         "N N"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString combo = addList({.type = QStringLiteral("OH"),
                                       .serial = ++serial,
                                       .postedStatus = c.postedStatus,
                                       .lines = {{.item = 84, .quantity = 1, .unitCost = 178, .value = 178},
                                                 {.item = 85, .quantity = 2, .unitCost = 10, .value = 20}}});
        frmListMain& window = openListWindow(combo);
        ui::DataGrid& grid = linesGrid(window);
        ui.clearCalls();
        for (int message = 0; message < c.messages; ++message)
            ui.answerMessage(Answer::OK);
        grid.setFocus();
        grid.setCurrentCell(c.row, c.column);
        for (const Key& key : c.keys) {
            // Key by key: the first key opens the cell and the others go to it.
            if (const auto* text = std::get_if<const char*>(&key))
                for (const QChar character : QString::fromLatin1(*text))
                    QTest::keyClicks(QApplication::focusWidget(), QString(character));
            else
                QTest::keyClick(QApplication::focusWidget(), std::get<Qt::Key>(key));
            ui::testing::letEventsRun();
        }
        // The totals under the grid count the line as it stands, before it is left.
        EXPECT_EQ(labelText(window, "lblList(9)"), QString::fromLatin1(c.totalQuantity));
        EXPECT_EQ(labelText(window, "lblList(10)"), QString::fromLatin1(c.totalValue));
        EXPECT_EQ(int(ui.messages().size()), c.messages);
        if (c.messages > 0 && !ui.messages().empty()) {
            EXPECT_EQ(ui.messages().back().title, QStringLiteral("Entry Not Stored"));
        }
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty()) << "the cell was left open";
        grid.setCurrentRow(c.row == 0 ? 1 : 0);
        ui::testing::letEventsRun();
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u' '),
                  QString::fromLatin1(c.quantities));
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Unit Cost]")).join(u' '),
                  QString::fromLatin1(c.unitCosts));
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Extended Amt]")).join(u' '),
                  QString::fromLatin1(c.values));
        EXPECT_EQ(int(ui.messages().size()), c.messages) << "leaving the line told more";
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Repost Status]")).join(u' '),
                  QString::fromLatin1(c.reposts));
        EXPECT_EQ(box(window, "txtPostedStatus"), QString::fromLatin1(c.postedStatusAfter));
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
        EXPECT_EQ(
            value(QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [Combo Number] = '") +
                  combo + u'\'')
                .toText(),
            QString::fromLatin1(c.postedStatusAfter));
    }
}

// The message of an entry refused as too large asks for a smaller number: Enter stays on the line, and
// the number typed next goes into it rather than into the line below.
TEST_F(ListBodyGridTest, AnEntryRefusedAsTooLargeKeepsItsLineForTheNumberTypedNext)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[View] = True, [Value Reset] = True"));
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 84, .quantity = 1, .unitCost = 178, .value = 178},
                                             {.item = 85, .quantity = 2, .unitCost = 10, .value = 20},
                                             {.item = 86, .quantity = 1, .unitCost = 1, .value = 1}}});
    frmListMain& window = openListWindow(combo);
    ui::DataGrid& grid = linesGrid(window);
    ui.answerMessage(Answer::OK);
    typeIntoLine(window, 0, Quantity, QStringLiteral("10000000000000"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Entry Not Stored"));
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), Quantity);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::testing::letEventsRun();
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u' '), QStringLiteral("4 2 1"));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$733.00"));
}

TEST_F(ListBodyGridTest, MixedUnitsOnASalesOrBatchUnitLineAreRefusedByNameAndKeptInTheCell)
{
    // "A&B" counts purchase and stock units: a line in the sales unit or the batch unit has no such pair.
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .lines = {{.item = 84, .quantity = 1, .unitType = QStringLiteral("S")},
                                             {.item = 85, .quantity = 1, .unitType = QStringLiteral("B")},
                                             {.item = 86, .quantity = 1}}});
    frmListMain& window = openListWindow(combo);
    const QString caption = linesGrid(window).column(Quantity).caption;
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ui.answerMessage(Answer::OK);
        typeIntoLine(window, row, Quantity, QStringLiteral("2&3"));
        ASSERT_EQ(ui.messages().size(), std::size_t(row + 1));
        EXPECT_EQ(
            ui.messages().back(),
            ui::testing::entryRefusal(QStringLiteral("The %1 '2&3' is not a number.  Type the quantity as a "
                                                     "number, or press Esc to keep what the cell held.")
                                          .arg(caption)));
        // The line stays, its cell open on what was typed, to be put right.
        EXPECT_EQ(linesGrid(window).currentRow(), row);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("2&3"));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Return);
        ui::testing::letEventsRun();
        EXPECT_EQ(linesGrid(window).currentRow(), row + 1);
    }
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u' '), QStringLiteral("4 4 1"));
    EXPECT_EQ(ui.messages().size(), 2u);
}

// A figure cell is a number, and a quantity a number of the line's unit. Typed key by key into the cell,
// a text that is more than a number reaches the cell whole and is not read for a number in it: "0,5" was
// 5 (the comma dropped as it was typed), "1,5" 15, "27 Oz" 27 of the line's unit, "$1,500" 1500. It is
// refused in words that name the cell and what to type, once, and stays in its cell: the line and the
// totals keep what they held until a number is typed in its place.
TEST_F(ListBodyGridTest, AFigureTypedKeyByKeyThatIsMoreThanANumberIsRefusedWholeAndKeptInItsCell)
{
    company().execute(
        QStringLiteral("UPDATE Items SET [Purchase Unit] = 'Bottle' WHERE [Record Number] = 84"));
    struct Case {
        int column;
        const char* typed;
        const char* asWhat;
    };
    const Case cases[] = {
        {Quantity, "0,5", "a number of Bottle"},
        {Quantity, "1,5", "a number of Bottle"},
        {Quantity, "27 Oz", "a number of Bottle"},
        {Quantity, "abc", "a number of Bottle"},
        {Quantity, "2&3 Oz", "a number of Bottle"},
        {Quantity, "1&2&3", "a number of Bottle"},
        {UnitCost, "1,5", "a number"},
        {UnitCost, "12.50 USD", "a number"},
        {Value_, "$1,500", "a number"},
        {Value_, "0,5", "a number"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        SCOPED_TRACE(testing::Message() << c.column << " " << c.typed);
        const QString combo = countOfTwoLines(++serial);
        frmListMain& window = openListWindow(combo);
        ui::DataGrid& grid = linesGrid(window);
        const QString caption = grid.column(c.column).caption;
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        typeIntoLine(window, 0, c.column, typed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back(),
                  ui::testing::entryRefusal(
                      QStringLiteral("The %1 '%2' is not %3.  Type the %4 as %3, or press Esc "
                                     "to keep what the cell held.")
                          .arg(caption, typed, QString::fromLatin1(c.asWhat), caption.toLower())));
        // Nothing of it went into the line or the totals, and the cell keeps what was typed.
        const QString figures = QStringLiteral("Quantity & ' ' & [Unit Cost] & ' ' & [Extended Amt]");
        EXPECT_EQ(lineColumn(combo, figures).join(u'|'), QStringLiteral("1 20 20|2 10 20"));
        EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("3.00"));
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$40.00"));
        EXPECT_EQ(grid.currentRow(), 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), typed);
        // Another key out of the cell tells no more.
        QTest::keyClick(editor, Qt::Key_Tab);
        ui::testing::letEventsRun();
        EXPECT_EQ(ui.messages().size(), 1u);

        // The number typed in its place goes in.
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        if (c.column == Value_)
            ui.answerMessage(Answer::No);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("1.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        ui::testing::letEventsRun();
        const QString field = c.column == Quantity   ? QStringLiteral("Quantity")
                              : c.column == UnitCost ? QStringLiteral("[Unit Cost]")
                                                     : QStringLiteral("[Extended Amt]");
        EXPECT_EQ(lineColumn(combo, field).value(0), QStringLiteral("1.5"));
        EXPECT_EQ(ui.messages().size(), c.column == Value_ ? 2u : 1u);
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
}

// Every figure cell of a line takes a figure and nothing else. Pasted into the cell, a text that is more
// than a number is not read for a number in it ("1,5" was stored as 15 while the totals counted 1, "1e3"
// as 1000): it is refused in words that name the cell and what to type, the cell keeps the text, and
// neither the line nor the totals take anything of it.
TEST_F(ListBodyGridTest, AFigureCellRefusesAPastedTextThatIsMoreThanANumber)
{
    company().execute(
        QStringLiteral("UPDATE Items SET [Purchase Unit] = 'Bottle' WHERE [Record Number] = 84"));
    struct Case {
        int column;
        const char* pasted;
        const char* asWhat;
    };
    const Case cases[] = {
        {Quantity, "1,5", "a number of Bottle"},
        {Quantity, "2 Oz", "a number of Bottle"},
        {UnitCost, "1,5", "a number"},
        {UnitCost, "12.50 USD", "a number"},
        {UnitCost, "1e3", "a number"},
        {UnitCost, "1,5&2", "a number"},
        {Value_, "1,5", "a number"},
        {Value_, "$1,500", "a number"},
        {Value_, "abc", "a number"},
        {Value_, "2&3", "a number"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        const QString pasted = QString::fromLatin1(c.pasted);
        SCOPED_TRACE(testing::Message() << c.column << " " << c.pasted);
        const QString combo = countOfTwoLines(++serial);
        frmListMain& window = openListWindow(combo);
        ui::DataGrid& grid = linesGrid(window);
        const QString caption = grid.column(c.column).caption;
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        grid.setFocus();
        grid.setCurrentCell(0, c.column);
        ui::testing::pressKey(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(pasted);
        editor->selectAll();
        editor->paste();
        ASSERT_EQ(editor->text(), pasted);
        QTest::keyClick(editor, Qt::Key_Return);
        ui::testing::letEventsRun();

        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages().back(),
                  ui::testing::entryRefusal(
                      QStringLiteral("The %1 '%2' is not %3.  Type the %4 as %3, or press "
                                     "Esc to keep what the cell held.")
                          .arg(caption, pasted, QString::fromLatin1(c.asWhat), caption.toLower())));
        EXPECT_EQ(grid.currentRow(), 0);
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), pasted);
        // Esc gives the cell back; the line and the totals hold what they held.
        QTest::keyClick(editor, Qt::Key_Escape);
        ui::testing::letEventsRun();
        grid.saveRow();
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity & ' ' & [Unit Cost] & ' ' & [Extended Amt]"))
                      .join(u'|'),
                  QStringLiteral("1 20 20|2 10 20"));
        EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("3.00"));
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$40.00"));
        EXPECT_EQ(ui.messages().size(), 1u);
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
}

// The editing keys reach a figure cell as they reach any box: Ctrl+V pastes, and what it brings is
// stored when it is a number and refused, the cell keeping it, when it is not.
TEST_F(ListBodyGridTest, CtrlVPastesIntoAFigureCellAndThePasteIsChecked)
{
    struct Case {
        const char* pasted;
        bool stored;
    };
    const Case cases[] = {{"2.5", true}, {"1,5", false}};
    qint32 serial = 0;
    for (const Case& c : cases) {
        const QString pasted = QString::fromLatin1(c.pasted);
        SCOPED_TRACE(c.pasted);
        const QString combo = countOfTwoLines(++serial);
        frmListMain& window = openListWindow(combo);
        ui::DataGrid& grid = linesGrid(window);
        ui.clearCalls();
        if (!c.stored)
            ui.answerMessage(Answer::OK);
        grid.setFocus();
        grid.setCurrentCell(0, Quantity);
        ui::testing::pressKey(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), pasted);
        QTest::keyClick(editor, Qt::Key_Return);
        ui::testing::letEventsRun();
        EXPECT_EQ(ui.messages().size(), c.stored ? 0u : 1u);
        if (!c.stored) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ui::testing::letEventsRun();
        }
        grid.saveRow();
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).join(u'|'),
                  c.stored ? QStringLiteral("2.5|2") : QStringLiteral("1|2"));
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::lists;

class ListTypedWorkTest : public ListWindowTest {};

// A quantity still being typed is a line's change like any other: closing the window stores it, by Exit
// or by the close box.
TEST_F(ListTypedWorkTest, ClosingTheWindowStoresTheQuantityBeingTyped)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Exit");
        const QString combo = addList({.type = QStringLiteral("OH"),
                                       .serial = closeBox ? 2 : 1,
                                       .lines = {{.item = 84, .quantity = 1}, {.item = 85, .quantity = 2}}});
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 1, Quantity, QStringLiteral("7"), Qt::Key_unknown);
        if (closeBox) {
            window.subWindow()->close();
            ui::testing::letEventsRun();
        } else {
            exitWindow(window);
        }
        EXPECT_FALSE(frmListMain::isLoaded());
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
        EXPECT_TRUE(ui.messages().empty());
    }
}

// A quantity still being typed stays with its line by the roads out of the list that Exit and the close
// box do not take: another list chosen in the finder (double-click or Select), another tab, another
// window opened from the menu.
class frmMenuWindow : public ui::Form, public ui::DefaultInstance<frmMenuWindow> {
public:
    frmMenuWindow() { setWindowTitle(QStringLiteral("Menu Window")); }
};

TEST_F(ListTypedWorkTest, EveryRoadOutOfTheLineStoresTheQuantityBeingTyped)
{
    shell::registerWindow({.caption = QStringLiteral("Menu Window"),
                           .load = []() -> ui::Form& { return frmMenuWindow::instance(); }});
    enum class Road { FinderDoubleClick, FinderSelect, AnotherTab, WindowFromMenu };
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::FinderDoubleClick, "double-click in the finder"},
                 {Road::FinderSelect, "Select in the finder"},
                 {Road::AnotherTab, "another tab"},
                 {Road::WindowFromMenu, "another window from the menu"}};
    qint32 serial = 1;
    for (const auto& c : roads) {
        SCOPED_TRACE(c.name);
        const QString combo = addList({.type = QStringLiteral("OH"),
                                       .serial = serial++,
                                       .lines = {{.item = 84, .quantity = 1}, {.item = 85, .quantity = 2}}});
        const QString other = addList(
            {.type = QStringLiteral("OH"), .serial = serial++, .lines = {{.item = 84, .quantity = 5}}});
        frmListMain& window = openListWindow(combo);
        typeIntoLine(window, 1, Quantity, QStringLiteral("7"), Qt::Key_unknown);
        auto& finderGrid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        switch (c.road) {
        case Road::FinderDoubleClick:
        case Road::FinderSelect: {
            pickRows(window).findFirst(QStringLiteral("[Combo Number] = '") + other + u'\'');
            finderGrid.followRecordset();
            if (c.road == Road::FinderSelect) {
                QTest::mouseClick(&control<QPushButton>(window, QStringLiteral("cmdPickListInsert")),
                                  Qt::LeftButton);
            } else {
                const QRect row = finderGrid.visualRect(finderGrid.currentIndex());
                QTest::mouseClick(finderGrid.viewport(), Qt::LeftButton, {}, row.center());
                QTest::mouseDClick(finderGrid.viewport(), Qt::LeftButton, {}, row.center());
            }
            break;
        }
        case Road::AnotherTab:
            ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 1);
            break;
        case Road::WindowFromMenu:
            shell::OpenWindowByCaption(QStringLiteral("Menu Window"), Value(), QStringLiteral("Menu Window"));
            break;
        }
        ui::testing::letEventsRun();
        EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
        EXPECT_EQ(lineColumn(other, QStringLiteral("Quantity")), QStringList{QStringLiteral("5")});
        EXPECT_TRUE(ui.messages().empty());
        ui::Workspace::requireCurrent().unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
    shell::unregisterWindow(QStringLiteral("Menu Window"));
}

// A type that resets the quantities does so when the user retrieves a list, never when the window
// takes back the list it shows.
TEST_F(ListTypedWorkTest, QtyResetZeroesOnlyWhenTheUserRetrievesTheList)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Qty Reset] = True"));
    const QString combo = addList(
        {.type = QStringLiteral("OH"), .lines = {{.item = 84, .quantity = 3}, {.item = 85, .quantity = 4}}});
    frmListMain& window = openListWindow(combo);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}))
        << "retrieved by the user";
    typeIntoLine(window, 0, Quantity, QStringLiteral("5"), Qt::Key_Tab);
    linesGrid(window).saveRow();
    ASSERT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(0), QStringLiteral("5"));

    switchAwayAndBack(window);
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(0), QStringLiteral("5"))
        << "another window";
    clickButton(window, "cmdLineAdd");
    clickButton(window, "cmdCancelAdd");
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(0), QStringLiteral("5")) << "Cancel Add";
    EXPECT_EQ(labelText(window, "lblList(9)"), QStringLiteral("5.00"));

    // The user retrieves the list again from the finder: the type's reset applies.
    ui::testing::control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")).setCurrentTab(0);
    ui::testing::letEventsRun();
    ui::DataControl& pick = ui::testing::control<ui::DataControl>(window, QStringLiteral("datPickList"));
    pick.recordset().findFirst(QStringLiteral("[Combo Number] = '") + combo + u'\'');
    pick.repositioned();
    QTest::mouseDClick(
        ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdPickList")).viewport(), Qt::LeftButton,
        {},
        ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdPickList"))
            .visualRect(
                ui::testing::control<ui::DataGrid>(window, QStringLiteral("grdPickList")).currentIndex())
            .center());
    ui::testing::letEventsRun();
    EXPECT_EQ(lineColumn(combo, QStringLiteral("Quantity")).value(0), QStringLiteral("0"))
        << "retrieved again";
}

// A read-only column takes no typing: the lines' units (the item's unit, shown through the query) and
// every column of the list selection window leave the lists as they were.
TEST_F(ListTypedWorkTest, ReadOnlyColumnsStoreNothing)
{
    const QString combo = addList(
        {.type = QStringLiteral("OH"), .lines = {{.item = 84, .quantity = 3}, {.item = 85, .quantity = 4}}});
    const auto tryEveryReadOnlyCell = [](ui::DataGrid& grid) {
        int tried = 0;
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            const QModelIndex cell = grid.model()->index(0, column);
            if (grid.isColumnHidden(column) || (grid.model()->flags(cell) & Qt::ItemIsEditable))
                continue;
            ++tried;
            grid.setFocus();
            grid.scrollTo(cell);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z9"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ui::testing::letEventsRun();
            EXPECT_FALSE(grid.hasPendingEdit()) << "column " << column;
        }
        return tried;
    };
    const auto everything = [&] {
        return column(
                   QStringLiteral("SELECT [Line Number] & '|' & [Item Name] & '|' & Quantity & '|' & [Unit "
                                  "Type] & '|' & [Unit Name] & '|' & [Unit Cost] FROM [List Bodies] ORDER BY "
                                  "[Line Number]")) +
               column(
                   QStringLiteral("SELECT [Combo Number] & '|' & [Title] & '|' & [Report Class] FROM [List "
                                  "Headers] ORDER BY [Combo Number]"));
    };
    const QStringList before = everything();

    frmListMain& window = openListWindow(combo);
    EXPECT_GT(tryEveryReadOnlyCell(linesGrid(window)), 0);
    exitWindow(window);
    frmListSelect& selection = *openSelection(QStringLiteral("OH"));
    EXPECT_GT(
        tryEveryReadOnlyCell(ui::testing::control<ui::DataGrid>(selection, QStringLiteral("grdSelections"))),
        0);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
