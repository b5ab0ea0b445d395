/*
 * Opens the group selection window on seeded selection sets and checks both what its controls show
 * and what it writes to the database. Activation is the centre of it: it numbers the source's rows
 * in Line, sets Mark Status from the set's choices, drops choices that match no record, and fills
 * the grid and the count. The remaining tests cover the rows each source offers, searching,
 * sizing, reopening and closing. The window is a single default instance, so tests that loop over
 * sources unload it between cases.
 */
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "GroupSelectFixture.h"
#include "finders/FinderWindows.h"
#include "finders/OpenGroupSelectWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using ui::testing::CallKind;
using ui::testing::control;

// Another window of the program, to become active.
class frmOther : public ui::Form, public ui::DefaultInstance<frmOther> {
public:
    frmOther() { setWindowTitle(QStringLiteral("Other Window")); }
};

class GroupSelectWindowTest : public GroupSelectTest {
protected:
    ui::DataGrid& grid(frmGroupSelect& window)
    {
        return control<ui::DataGrid>(window, QStringLiteral("grdSelections"));
    }
    // A negative index reads a label that stands alone; any other index picks one member of a
    // control array, such as lblSelected 0.
    QString text(frmGroupSelect& window, const char* label, int index = -1)
    {
        return index < 0 ? control<QLabel>(window, QString::fromLatin1(label)).text()
                         : control<QLabel>(window, QString::fromLatin1(label), index).text();
    }
    // A field of every row the grid shows, top to bottom.
    QStringList gridColumn(frmGroupSelect& window, const char* field)
    {
        // A clone is walked because the position of the grid's own recordset is its current row,
        // which reading must not move.
        db::Recordset rows = grid(window).recordset().clone();
        QStringList values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values << rows.value(QString::fromLatin1(field)).toText();
        return values;
    }
    // Gives the width as x and the height as y, in twips, the unit that resizeTwips takes.
    QPoint sizeTwips(QWidget& widget)
    {
        return {ui::pixelsToTwips(widget.width()), ui::pixelsToTwips(widget.height())};
    }
};

TEST_F(GroupSelectWindowTest, ActivationNumbersTheRowsAndMarksTheSet)
{
    // Every row starts with a wrong number and a mark, so the checks below pass only if activation
    // rewrites both columns on all rows.
    company().execute(QStringLiteral("UPDATE [Report Classes] SET [Line] = 99, [Mark Status] = 'Y'"));
    // A choice matches its record as the criterion's quoting does: case aside, blanks trimmed, but a tab
    // is part of the key.
    addSelections(QStringLiteral("RC1"),
                  {QStringLiteral("Food"), QStringLiteral("Gone"), QStringLiteral("~USECOST"),
                   QStringLiteral("liquor "), QStringLiteral("Food\t")});
    frmGroupSelect& window = open(QStringLiteral("RC1"), QStringLiteral("Report Classes"));

    // This source is ordered by description, so the expected numbering is taken from that order
    // and not from the names.
    const QStringList inSourceOrder =
        column(QStringLiteral("SELECT [Name] FROM [Report Classes] ORDER BY [DESCRIPTION]"));
    EXPECT_EQ(column(QStringLiteral("SELECT [Name] FROM [Report Classes] ORDER BY [Line]")), inSourceOrder);
    QStringList lines;
    // The numbers must run from 1 to the row count without gaps or repeats, which comparing the
    // order of names alone would not show.
    for (int line = 1; line <= inSourceOrder.size(); ++line)
        lines << QString::number(line);
    EXPECT_EQ(column(QStringLiteral("SELECT [Line] FROM [Report Classes] ORDER BY [Line]")), lines);
    // Of the five choices only "Food" and "liquor " find a record. "Gone" has none, and the tab
    // keeps "Food\t" from matching Food.
    EXPECT_THAT(column(QStringLiteral("SELECT [Name] FROM [Report Classes] WHERE [Mark Status] = 'Y'")),
                UnorderedElementsAre("Food", "Liquor"));
    // The two choices without a record are deleted from the set, while ~USECOST stays although no
    // record bears that name. The stored text is left as written, trailing blank included.
    EXPECT_THAT(selections(QStringLiteral("RC1")), UnorderedElementsAre("Food", "~USECOST", "liquor "));
    // Counts marked rows, not stored choices: three choices remain, but ~USECOST marks no row.
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("2"));
    EXPECT_FALSE(control<QCheckBox>(window, QStringLiteral("chkAlwaysAll")).isChecked());
    EXPECT_EQ(text(window, "lblSource"), QStringLiteral("Report Class Selection"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Group Selection Window"));
    EXPECT_EQ(gridColumn(window, "Name"), inSourceOrder);
    // The hourglass goes on once and off once, in that order, with no other call to the user
    // interface in between.
    EXPECT_THAT(ui.calls(), ElementsAre(ui::testing::UiCall{CallKind::HourglassOn, {}, {}},
                                        ui::testing::UiCall{CallKind::HourglassOff, {}, {}}));
}

TEST_F(GroupSelectWindowTest, ActivationNumbersAndUnmarksARowWithoutAKey)
{
    addList(QStringLiteral("SS"), 3, QStringLiteral("Friday Sales"), QStringLiteral("1/5/2013"));
    addList(QStringLiteral("WS"), 4, QStringLiteral("Friday Waste"), QStringLiteral("1/5/2013"));
    // A list saved without its number, left numbered and chosen by an earlier opening.
    company().execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Title], [Line], "
                                     "[Mark Status]) VALUES ('OH', 5, 'Unnumbered', 99, 'Y')"),
                      db::OnRowError::Fail);
    addSelections(QStringLiteral("LS1"), {QStringLiteral("WS00000004")});
    frmGroupSelect& window = open(QStringLiteral("LS1"), QStringLiteral("Lists"));

    // Titles, numbers and marks are all read in this one order, so entries with the same index
    // belong to the same row.
    const QString inSourceOrder =
        QStringLiteral("SELECT [Title], [Line], [Mark Status] FROM [ListHeadersQuery] "
                       "ORDER BY [Combo Number]");
    const QStringList titles = column(inSourceOrder, QStringLiteral("Title"));
    QStringList lines;
    QStringList marks;
    for (qsizetype line = 1; line <= titles.size(); ++line) {
        lines << QString::number(line);
        // Only the chosen list expects a mark. The unnumbered one, seeded with 99 and Y, has to
        // receive its position and N like its neighbours.
        marks << (titles[line - 1] == u"Friday Waste" ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    EXPECT_EQ(column(inSourceOrder, QStringLiteral("Line")), lines);
    EXPECT_EQ(column(inSourceOrder, QStringLiteral("Mark Status")), marks);
    // Makes sure the query really returns the row without a combo number; otherwise the
    // comparisons above would pass without testing it.
    EXPECT_TRUE(titles.contains(QStringLiteral("Unnumbered")));
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("1"));
}

TEST_F(GroupSelectWindowTest, MarkAllChecksTheBoxAndMarksNoRow)
{
    // ~MARKALL is shown through the check box instead of through row marks, so the count stays 0
    // and the entry itself is kept.
    addSelections(QStringLiteral("SC1"), {QStringLiteral("~MARKALL")});
    frmGroupSelect& window = open(QStringLiteral("SC1"), QStringLiteral("Stock Classes"));
    EXPECT_TRUE(control<QCheckBox>(window, QStringLiteral("chkAlwaysAll")).isChecked());
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("0"));
    EXPECT_TRUE(
        column(QStringLiteral("SELECT [Name] FROM [Stock Classes] WHERE [Mark Status] <> 'N'")).isEmpty());
    EXPECT_THAT(selections(QStringLiteral("SC1")), ElementsAre("~MARKALL"));
}

TEST_F(GroupSelectWindowTest, AChosenKeyHoldingAQuoteIsKept)
{
    company().execute(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) "
                                     "VALUES ('Pan 8\"', 'Pans', 'N/A')"),
                      db::OnRowError::Fail);
    // The key contains a double quote, which must survive the quoting of the criterion that looks
    // up its record; if it did not, the choice would be dropped as unmatched.
    addSelections(QStringLiteral("RC2"), {QStringLiteral("Pan 8\"")});
    frmGroupSelect& window = open(QStringLiteral("RC2"), QStringLiteral("Report Classes"));
    EXPECT_THAT(selections(QStringLiteral("RC2")), ElementsAre("Pan 8\""));
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("1"));

    // gridColumn lists the rows from top to bottom, so the index of the name is also its row
    // number.
    grid(window).setCurrentRow(int(gridColumn(window, "Name").indexOf(QStringLiteral("Pan 8\""))));
    // The row is already marked, so the button takes the choice back: the selection is deleted and
    // the count falls from 1 to 0.
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdSelect")));
    EXPECT_TRUE(selections(QStringLiteral("RC2")).isEmpty());
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("0"));
}

TEST_F(GroupSelectWindowTest, ItemChoicesAreNineDigitKeys)
{
    // Item choices are record numbers padded to nine digits, so 000000084 marks record 84. The
    // second has no item and is removed from the set.
    addSelections(QStringLiteral("IT1"), {QStringLiteral("000000084"), QStringLiteral("000099999")});
    frmGroupSelect& window = open(QStringLiteral("IT1"), QStringLiteral("Items by Item Name"));
    EXPECT_EQ(column(QStringLiteral("SELECT [Record Number] FROM Items WHERE [Mark Status] = 'Y'")),
              QStringList{QStringLiteral("84")});
    EXPECT_THAT(selections(QStringLiteral("IT1")), ElementsAre("000000084"));
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("1"));
}

TEST_F(GroupSelectWindowTest, RecipeSourcesOfferTheirItemTypes)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"Items by Item Name", {"0", "1", "2", "3", "4"}},
        {"Recipes by Stock Class", {"2", "3", "4"}},
        {"Recipes by POS Record Number", {"2", "3"}},
    };
    for (const auto& [source, types] : cases) {
        SCOPED_TRACE(source);
        frmGroupSelect& window = open(QStringLiteral("RS"), QString::fromLatin1(source));
        QStringList offered = gridColumn(window, "New File Type");
        // Many rows share a type, so the list is reduced to its distinct values and sorted as
        // text, the order in which the cases are written.
        offered.removeDuplicates();
        offered.sort();
        EXPECT_EQ(offered, types);
        // Each source starts from a closed window; running the events lets the unload finish
        // before the next opening.
        window.Unload();
        ui::testing::letEventsRun();
    }
}

TEST_F(GroupSelectWindowTest, ActivityClassesOfferTheirTypes)
{
    // Class A offers what S does plus OH, AG and AL, while P offers only three types. The filter
    // is never empty here, so open() fills the window's labels itself.
    const std::pair<const char*, QStringList> cases[] = {
        {"S", {"OR", "RE", "TS", "SS", "WS", "PR", "QU", "RQ", "DC", "TP", "SP", "WP", "DE", "SA", "US"}},
        {"A",
         {"OR", "RE", "TS", "SS", "WS", "PR", "OH", "QU", "RQ", "DC", "AG", "AL", "TP", "SP", "WP", "DE",
          "SA", "US"}},
        {"P", {"SS", "DC", "SP"}},
    };
    for (const auto& [filter, codes] : cases) {
        SCOPED_TRACE(filter);
        frmGroupSelect& window =
            open(QStringLiteral("KR"), QStringLiteral("Activity Types by Type"), QString::fromLatin1(filter));
        QStringList offered = gridColumn(window, "Code");
        // The sets are compared because the order of the rows does not matter. The size check that
        // follows catches a type offered twice, which a set would hide.
        EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()), QSet<QString>(codes.begin(), codes.end()));
        EXPECT_EQ(offered.size(), codes.size());
        window.Unload();
        ui::testing::letEventsRun();
    }
}

TEST_F(GroupSelectWindowTest, ClassLayoutsHideTheShortNameButSearchIt)
{
    frmGroupSelect& window = open(QStringLiteral("RC3"), QStringLiteral("Report Classes"));
    ui::ComboBox& columns = control<ui::ComboBox>(window, QStringLiteral("cboSelect"));
    QStringList entries;
    for (int i = 0; i < columns.count(); ++i)
        entries << columns.itemText(i);
    // The short name can be chosen as a search column although its grid column, number 3, is
    // hidden.
    EXPECT_THAT(entries, ElementsAre("Report Class", "Type", "Short Name"));
    // No search column is chosen when the window opens.
    EXPECT_EQ(columns.listIndex(), -1);
    ui::DataGrid& rows = grid(window);
    // Stops the test here if the layout differs, since the lines below index columns up to 3.
    ASSERT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(rows.column(0).caption, QStringLiteral("Selected"));
    EXPECT_EQ(rows.column(0).dataField, QStringLiteral("Mark Status"));
    EXPECT_TRUE(rows.column(0).button);
    EXPECT_TRUE(rows.isColumnHidden(3));
    EXPECT_FALSE(rows.isColumnHidden(1));

    ui::testing::chooseEntry(columns, QStringLiteral("Short Name"));
    ui::testing::typeText(control<ui::TextBox>(window, QStringLiteral("txtSearch")), QStringLiteral("Bev"));
    // The search moves the grid's current record. This description does not begin with the typed
    // "Bev", so landing on it shows that the short name was searched.
    EXPECT_EQ(rows.recordset().value(u"Description").toText(), QStringLiteral("Non-Alcoholic Beverages"));
}

TEST_F(GroupSelectWindowTest, ItemLayoutsNameTheirTypeColumn)
{
    // Only the caption varies with the source; the fourth column is bound to the same field in
    // each case.
    const std::pair<const char*, const char*> cases[] = {
        {"Items by Item Name", "Type"},
        {"Items by Record Number", "Item Type"},
        {"Recipes by Item Name", "Type"},
    };
    for (const auto& [source, caption] : cases) {
        frmGroupSelect& window = open(QStringLiteral("IT2"), QString::fromLatin1(source));
        EXPECT_EQ(grid(window).column(3).caption, QString::fromLatin1(caption)) << source;
        EXPECT_EQ(grid(window).column(3).dataField, QStringLiteral("Type")) << source;
        window.Unload();
        ui::testing::letEventsRun();
    }
}

TEST_F(GroupSelectWindowTest, TheWindowKeepsItsLeastSizeAndItsPanelFollows)
{
    frmGroupSelect& window = open(QStringLiteral("RC4"), QStringLiteral("Report Classes"));
    QMdiSubWindow& frame = *window.subWindow();
    // The window opens at three quarters of the main window's frame. The fraction is taken after
    // converting to twips, so that rounding agrees with the window's own figure.
    EXPECT_EQ(sizeTwips(frame), QPoint(ui::pixelsToTwips(mainWindow().frameGeometry().width()) * 3 / 4,
                                       ui::pixelsToTwips(mainWindow().frameGeometry().height()) * 3 / 4));

    QFrame& panel = control<QFrame>(window, QStringLiteral("fraClassesAvailable"));
    // Each case pairs the size asked for with the panel's expected size. The panel stays 585 twips
    // narrower and 2115 lower than the frame: 9900 by 7950 gives 9315 by 5835, and the least size,
    // 8400 by 6450, gives 7815 by 4335.
    const std::pair<QPoint, QPoint> cases[] = {
        {{5000, 9000}, {7815, 4335}},
        {{8400, 6450}, {7815, 4335}},
        {{9900, 6000}, {7815, 4335}},
        {{9900, 7950}, {9315, 5835}},
    };
    for (const auto& [asked, expected] : cases) {
        window.resizeTwips(asked.x(), asked.y());
        ui::testing::letEventsRun();
        // One dimension below its limit sends both back to the least size: 5000 by 9000 becomes
        // 8400 by 6450, and the height asked for is not kept.
        const bool under = asked.x() < 8400 || asked.y() < 6450;
        EXPECT_EQ(sizeTwips(frame), under ? QPoint(8400, 6450) : asked) << asked.x() << "x" << asked.y();
        EXPECT_EQ(sizeTwips(panel), expected) << asked.x() << "x" << asked.y();
    }
    // A double click on the window's background takes it back to its normal size.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
    // The last case left the frame at 9900 by 7950, so this size can only come from the double
    // click. The normal size equals the least size.
    EXPECT_EQ(sizeTwips(frame), QPoint(8400, 6450));
}

TEST_F(GroupSelectWindowTest, TheOpenerReachesItByItsFormName)
{
    registerFinderWindows();
    // Addresses are compared because the opener must return the shared default instance, not a
    // second window of the same class. The registration has to come first, so that the name is
    // known.
    EXPECT_EQ(&shell::loadForm(QStringLiteral("frmGroupSelect")), &frmGroupSelect::instance());
}

TEST_F(GroupSelectWindowTest, AnotherActiveWindowClosesIt)
{
    open(QStringLiteral("RC5"), QStringLiteral("Report Classes"));
    // Without this check, a window that never opened would pass as one that closed.
    ASSERT_TRUE(isOpen());
    frmOther::instance().Show();
    ui::testing::letEventsRun();
    EXPECT_FALSE(isOpen());
}

TEST_F(GroupSelectWindowTest, OpeningItAgainShowsTheNewSetAndSource)
{
    addSelections(QStringLiteral("PC1"), {QStringLiteral("Salads")});
    open(QStringLiteral("RC6"), QStringLiteral("Report Classes"));
    // The first window is still open, so this call has to replace its set and source. The label,
    // the heading and the count must all come from the second pair.
    OpenGroupSelectWindow(Value(QStringLiteral("PC1")), Value(QStringLiteral("Product Classes")));
    ui::testing::letEventsRun();
    frmGroupSelect& window = frmGroupSelect::instance();
    EXPECT_EQ(text(window, "lblGroup"), QStringLiteral("PC1"));
    EXPECT_EQ(text(window, "lblSource"), QStringLiteral("Product Class Selection"));
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("1"));
}

TEST_F(GroupSelectWindowTest, ASourceOutsideTheCatalogueShowsNothing)
{
    // Class H is not one the activity source offers, so the window opens with no layout and no
    // rows.
    frmGroupSelect& window =
        open(QStringLiteral("X"), QStringLiteral("Activity Types by Type"), QStringLiteral("H"));
    EXPECT_EQ(grid(window).columnCount(), 0);
    EXPECT_EQ(text(window, "lblSelected", 0), QStringLiteral("0"));
    // With nothing to choose from, both buttons must do nothing: no selection is written under the
    // group and no message is shown.
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdSelectAll")));
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdSelect")));
    EXPECT_TRUE(selections(QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
