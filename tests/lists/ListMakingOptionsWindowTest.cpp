// The list-making options window on its options row: the first opening's picture and defaults, the
// choices stored as they are made, the set summaries and their boxes, the divisor and date checks, the
// captions that follow the choices, and Run.

#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include "finders/OptionWindow.h"
#include "lists/ListMakingFixture.h"
#include "lists/frmListMain.h"
#include "lists/frmListMakingOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/PickListChoice.h"

namespace {

using namespace vesk;
using lists::frmListMakingOptions;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::chooseTab;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

class ListMakingOptionsWindow : public ListMakingTest {
protected:
    // A new setup as the Process Setups tab makes it: the options row untouched by any opening.
    qint32 newSetup()
    {
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set], N1, "
                           "N11) VALUES ('Weekly counts', 'Process', 1, True, 0, 6)"));
        process = count(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"));
        company().execute(
            QStringLiteral("INSERT INTO [Activity Report Setups] ([Type], M2) VALUES ('ListMaking', "
                           "'Not Set')"));
        const qint32 options = count(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"));
        for (int field = 1; field <= 35; ++field)
            setOptions(options, QStringLiteral("N%1 = 0").arg(field));
        return options;
    }
    frmListMakingOptions& openOptions(qint32 options, const QString& current = QStringLiteral("Combo #"))
    {
        frmListMakingOptions& window = frmListMakingOptions::instance();
        window.setTag(QString::number(options));
        window.carrierLabel(QStringLiteral("lblSetupNum"))->setText(QString::number(process));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(current);
        control<QLabel>(window, QStringLiteral("lbl"), 6).setText(QStringLiteral("Weekly counts"));
        window.Show();
        letEventsRun();
        return window;
    }
    QString fields(qint32 options, const QString& list)
    {
        return value(QStringLiteral("SELECT ") + list +
                     QStringLiteral(" FROM [Activity Report Setups] WHERE [Number] = %1").arg(options))
            .toText();
    }
    static void showTab(frmListMakingOptions& window, int tab)
    {
        chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexTab1")), tab);
        letEventsRun();
    }
    static ui::OptionButton& option(frmListMakingOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("opt"), index);
    }
    static QCheckBox& box(frmListMakingOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chk"), index);
    }
    static ui::ComboBox& combo(frmListMakingOptions& window, int index)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cbo"), index);
    }
    static ui::TextBox& text(frmListMakingOptions& window, int index)
    {
        return control<ui::TextBox>(window, QStringLiteral("txt"), index);
    }
    static QString summary(frmListMakingOptions& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("lblSelections"), index).text();
    }
    static bool grey(QWidget& widget)
    {
        return widget.palette().color(widget.foregroundRole()) ==
               finders::captionColour(finders::CaptionState::Inapplicable);
    }
    // The setup's options opened to make a new list of every item of the list's location, the items in
    // the fifth order offered, on the tab of the new list's type and report class.
    frmListMakingOptions& openToMakeAList(qint32 options)
    {
        frmListMakingOptions& window = openOptions(options);
        select(QStringLiteral("ListLineAddLoc %1").arg(process), {QStringLiteral("~MARKALL")});
        click(box(window, 101));
        showTab(window, 1);
        chooseEntry(combo(window, 200), 4);
        return window;
    }
    // Types into a box and leaves it, as the user does.
    void typeAndLeave(frmListMakingOptions& window, int index, const QString& typed)
    {
        ui::TextBox& box = text(window, index);
        box.setFocus();
        ui::testing::replaceText(box, typed);
        control<QPushButton>(window, QStringLiteral("cmdHelp")).setFocus();
        letEventsRun();
    }

    qint32 process = 0;
};

TEST_F(ListMakingOptionsWindow, TheFirstOpeningStoresTheDefaultsAndShowsThem)
{
    const qint32 options = newSetup();
    frmListMakingOptions& window = openOptions(options);
    EXPECT_EQ(
        fields(options, QStringLiteral("N1 & '|' & N2 & '|' & N5 & '|' & N6 & '|' & N9 & '|' & N10 & '|' & "
                                       "N13 & '|' & N30 & '|' & [Options Set] & '|' & Setup")),
        QStringLiteral("%1|100|103|108|-1|200|2|203|-1|Weekly counts").arg(process));
    for (const int index : {100, 103, 108, 200, 203})
        EXPECT_TRUE(option(window, index).value()) << index;
    EXPECT_EQ(combo(window, 100).currentText(), QStringLiteral("Location + Item Name"));
    EXPECT_EQ(combo(window, 300).currentText(), QStringLiteral("No changes"));
    EXPECT_EQ(combo(window, 302).currentText(), QStringLiteral("Setting them to quantity times cost/price"));
    EXPECT_EQ(text(window, 200).text(), QStringLiteral("Buy List"));
    EXPECT_EQ(text(window, 201).text(), QStringLiteral("Not Set"));
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("fra"), 15).title(),
              QStringLiteral("Item Selection Criteria"));
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
    // "All Items" is on: the source and item-type buttons do not apply; "None" keeps its colour.
    EXPECT_TRUE(grey(option(window, 100)));
    EXPECT_TRUE(grey(option(window, 107)));
    EXPECT_FALSE(grey(option(window, 109)));
    // A new list: no target lists, no copy, its own date only.
    EXPECT_TRUE(box(window, 200).isHidden());
    EXPECT_TRUE(grey(box(window, 204)));
    EXPECT_TRUE(grey(option(window, 204)));
    EXPECT_FALSE(grey(option(window, 203)));
    EXPECT_TRUE(grey(text(window, 300)));
    EXPECT_TRUE(ui.messages().empty());

    // A second opening stores nothing more.
    const QString before = fields(options, QStringLiteral("N2 & N3 & N4 & N14 & N18 & N19 & N20 & S4"));
    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    letEventsRun();
    openOptions(options);
    EXPECT_EQ(fields(options, QStringLiteral("N2 & N3 & N4 & N14 & N18 & N19 & N20 & S4")), before);
}

TEST_F(ListMakingOptionsWindow, StoresEachChoiceAsItIsMade)
{
    const qint32 options = newSetup();
    frmListMakingOptions& window = openOptions(options);
    click(option(window, 101));
    click(option(window, 104));
    click(box(window, 105));
    chooseEntry(combo(window, 100), 3);
    showTab(window, 1);
    click(option(window, 202));
    click(box(window, 203));
    chooseEntry(combo(window, 200), 4);
    showTab(window, 2);
    chooseEntry(combo(window, 301), 9);
    EXPECT_EQ(fields(options,
                     QStringLiteral("N2 & '|' & N5 & '|' & N10 & '|' & N9 & '|' & N7 & '|' & N4 & '|' & N3 "
                                    "& '|' & N14 & '|' & N19")),
              QStringLiteral("101|104|202|0|-1|3|0|4|9"));
    // Selected lists: the combo lists the list orders, the range button names lists.
    showTab(window, 0);
    EXPECT_EQ(combo(window, 100).currentText(), QStringLiteral("Report Class/ Ser. #"));
    EXPECT_EQ(control<QPushButton>(window, QStringLiteral("cmd"), 100).text(),
              QStringLiteral("List Range . . ."));
    EXPECT_FALSE(box(window, 200).isHidden());

    // The current list as the source: no criteria, no report classes.
    click(option(window, 102));
    EXPECT_TRUE(combo(window, 100).isHidden());
    EXPECT_TRUE(box(window, 101).isHidden());
    EXPECT_TRUE(summary(window, 1).isEmpty());
}

TEST_F(ListMakingOptionsWindow, FullRangeMarksTheSetOfTheCurrentSource)
{
    const qint32 options = newSetup();
    setOptions(options, QStringLiteral("N2 = 101, N4 = 2"));
    select(QStringLiteral("ListPurchTarg %1").arg(process),
           {QStringLiteral("OH00000001"), QStringLiteral("OH00000002")});
    setOptions(options, QStringLiteral("N10 = 202"));
    frmListMakingOptions& window = openOptions(options);
    EXPECT_EQ(summary(window, 2), QStringLiteral("2 Selected"));
    click(box(window, 100));
    EXPECT_EQ(summary(window, 0), QStringLiteral("All Selected"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Selections WHERE [Group] = 'ListPurchOpts %1 2' AND "
                                   "[Selection] = '~MARKALL'")
                        .arg(process)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM Selections WHERE [Group] LIKE 'ListLineAdd*'")), 0);
    click(box(window, 100));
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
}

TEST_F(ListMakingOptionsWindow, ChecksDivisorsAndDates)
{
    const qint32 options = newSetup();
    frmListMakingOptions& window = openOptions(options);
    showTab(window, 2);
    chooseEntry(combo(window, 300), 4);
    EXPECT_EQ(combo(window, 300).currentText(), QStringLiteral("Dividing them by:"));
    EXPECT_FALSE(grey(text(window, 300)));
    typeAndLeave(window, 300, QString());
    EXPECT_EQ(text(window, 300).text(), QStringLiteral("1"));
    EXPECT_EQ(fields(options, QStringLiteral("D1")), QStringLiteral("1"));
    typeAndLeave(window, 301, QStringLiteral("2.5"));
    EXPECT_EQ(fields(options, QStringLiteral("D2")), QStringLiteral("2.5"));

    const QString processDate = [&] {
        return value(QStringLiteral(
                         "SELECT Nz(M1, 'none') & '|' & N11 FROM [General Setups] WHERE [Number] = %1")
                         .arg(process))
            .toText();
    }();
    showTab(window, 1);
    ui.answerMessage(Answer::OK);
    typeAndLeave(window, 202, QStringLiteral("13/5/2025"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QStringLiteral("Invalid Date Warning"),
                           .text = QStringLiteral("The list date is invalid.  Use this format:  "
                                                  "MM/DD/YYYY"),
                           .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(
        value(QStringLiteral("SELECT Nz(M1, 'none') & '|' & N11 FROM [General Setups] WHERE [Number] = %1")
                  .arg(process))
            .toText(),
        processDate);

    typeAndLeave(window, 202, QStringLiteral("03/07/2025"));
    click(option(window, 205));
    EXPECT_EQ(text(window, 202).text(), QStringLiteral("3/7/2025"));
    EXPECT_EQ(fields(options, QStringLiteral("S4 & '|' & N30")), QStringLiteral("3/7/2025|205"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT M1 & '|' & N11 FROM [General Setups] WHERE [Number] = %1").arg(process))
            .toText(),
        QStringLiteral("3/7/2025|7"));
}

// The figure a column's cells are changed by is typed with digits, a point and a minus sign. Any other
// key is refused at once in words naming the column, so that "2,5" never divides by 25: the box keeps
// the figure typed before the key, and the one typed on is stored.
TEST_F(ListMakingOptionsWindow, AnOperandKeyThatCannotBePartOfANumberIsRefusedInWords)
{
    const qint32 options = newSetup();
    frmListMakingOptions& window = openOptions(options);
    showTab(window, 2);
    chooseEntry(combo(window, 300), 4);
    ui.answerMessage(Answer::OK);
    typeAndLeave(window, 300, QStringLiteral("2,"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QStringLiteral(
                                    "The Quantity Column Figure '2,' is not a number: the ',' was "
                                    "left out.  Type the quantity column figure with digits, a "
                                    "point and a minus sign, such as -2.5.")));
    EXPECT_EQ(text(window, 300).text(), QStringLiteral("2"));
    EXPECT_EQ(fields(options, QStringLiteral("D1")), QStringLiteral("2"));
    text(window, 300).setFocus();
    QTest::keyClick(&text(window, 300), Qt::Key_End);
    QTest::keyClicks(&text(window, 300), QStringLiteral(".5"));
    control<QPushButton>(window, QStringLiteral("cmdHelp")).setFocus();
    letEventsRun();
    EXPECT_EQ(fields(options, QStringLiteral("D1")), QStringLiteral("2.5"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ListMakingOptionsWindow, RunMakesTheListOfTheSetup)
{
    frmListMakingOptions& window = openToMakeAList(newSetup());
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(namesAndQuantities(QStringLiteral("BU00000001")),
              QStringList({"Apples|0", "Beans|0", "Carrots|0", "Dip|0"}));
}

} // namespace

namespace {

TEST_F(ListMakingOptionsWindow, PickListsChooseTheTypeAndReportClassOfNewLists)
{
    const qint32 options = newSetup();
    frmListMakingOptions& window = openOptions(options);
    showTab(window, 1);
    ui::TextBox& type = text(window, 200);
    type.setFocus();
    letEventsRun();
    auto& finder = control<QWidget>(window, QStringLiteral("cmdPickListInsert"));
    EXPECT_TRUE(finder.isVisibleTo(&window));
    type.selectAll();
    QTest::keyClicks(&type, QStringLiteral("Stock"));
    QTest::keyClick(&type, Qt::Key_Return);
    letEventsRun();
    EXPECT_EQ(type.text(), QStringLiteral("Stock On Hand Log"));
    EXPECT_EQ(fields(options, QStringLiteral("N13 & '|' & M1")), QStringLiteral("1|OH"));

    ui::TextBox& reportClass = text(window, 201);
    reportClass.setFocus();
    letEventsRun();
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")), 1);
    ui::TextBox& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    find.setFocus();
    QTest::keyClicks(&find, QStringLiteral("Bev"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_EQ(reportClass.text(), QStringLiteral("Beer"));
    EXPECT_EQ(fields(options, QStringLiteral("M2")), QStringLiteral("Beer"));

    // Another tab hides the pick list.
    showTab(window, 2);
    EXPECT_FALSE(finder.isVisibleTo(&window));
}

// A text typed into the type or the class box takes the pick list to the row it names, which Enter (in the
// box) or Select chooses, no row clicked: the box shows the row and the options store it. The box then holds
// its choice, nothing typed: back in it, a row clicked once is only selected, and the options keep the row
// chosen as the window closes.
TEST_F(ListMakingOptionsWindow, ARowChosenForATextTypedLeavesNothingTypedInTheBox)
{
    struct Case {
        int box;
        const char* typed;
        bool enterInTheBox; // else Select
        const char* chosen; // the row the text names
        const char* field;
        const char* stored;
        const char* looked; // another row clicked afterwards
    };
    const Case cases[] = {
        {200, "Stock", true, "Stock On Hand Log", "M1", "OH", "Waste Log"},
        {201, "Liq", false, "Liquor", "M2", "Liquor", "Wine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enterInTheBox ? ", Enter in the box" : ", Select"));
        const qint32 options = newSetup();
        const QString field = QString::fromLatin1(c.field);
        frmListMakingOptions& window = openOptions(options);
        showTab(window, 1);
        ui::TextBox& box = text(window, c.box);
        ui.clearCalls();
        if (c.enterInTheBox) {
            ui::testing::replaceText(box, QString::fromLatin1(c.typed));
            QTest::keyClick(&box, Qt::Key_Return);
            letEventsRun();
        } else {
            typeThenChooseCurrentRow(window, box, QString::fromLatin1(c.typed), PickListChooser::Select);
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(fields(options, field), QString::fromLatin1(c.stored));

        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QString::fromLatin1(c.looked)));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(fields(options, field), QString::fromLatin1(c.stored));
        QTest::mouseClick(&text(window, c.box == 200 ? 201 : 200), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_EQ(fields(options, field), QString::fromLatin1(c.stored));
    }
}

// The type or the class of new lists typed by its code or its name and confirmed by Enter, or left by Tab:
// the box shows the row the text names, the focus staying in the box after Enter, and the options store it;
// Run then makes its list of that type and class. Enter never chooses the row the pick list only stands on
// ("PO" leaves it on "Production Log", "Supplies" on "Not Set", "Beverage" on "Beer").
TEST_F(ListMakingOptionsWindow, ATypeOrClassTypedByItsCodeOrNameIsTheOneRunMakes)
{
    struct Case {
        int box;
        const char* typed;
        const char* shown;
        const char* stored; // M1|M2
        const char* made;   // the list's type and report class, "type|class"
    };
    const Case cases[] = {
        {200, "PO", "Purchase Order", "PO|Not Set", "PO|Not Set"},
        {200, "RQ", "Requisition", "RQ|Not Set", "RQ|Not Set"},
        {201, "Supplies", "Paper & Supplies", "|Paper & Supplies", "BU|Supplies"},
        {201, "Beverage", "Non-Alcoholic Beverages", "|Non-Alcoholic Beverages", "BU|Beverage"},
    };
    for (const Case& c : cases)
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(c.typed) + (key == Qt::Key_Return ? ", Enter" : ", Tab"));
            const qint32 options = newSetup();
            frmListMakingOptions& window = openToMakeAList(options);
            ui::TextBox& typedInto = text(window, c.box);
            ui.clearCalls();
            ui::testing::replaceText(typedInto, QString::fromLatin1(c.typed));
            QTest::keyClick(&typedInto, key);
            letEventsRun();
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            EXPECT_EQ(typedInto.text(), QString::fromLatin1(c.shown));
            if (key == Qt::Key_Return) {
                EXPECT_EQ(QApplication::focusWidget(), &typedInto);
            }
            EXPECT_EQ(fields(options, QStringLiteral("M1 & '|' & M2")), QString::fromLatin1(c.stored));

            click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
            EXPECT_EQ(
                value(QStringLiteral("SELECT [Type] & '|' & [Report Class] FROM [List Headers] WHERE "
                                     "[List Counter] = (SELECT Max([List Counter]) FROM [List Headers])"))
                    .toText(),
                QString::fromLatin1(c.made));
            click(control<QPushButton>(window, QStringLiteral("cmdExit")));
            letEventsRun();
        }
}

// With nothing typed into the type or the class box, a row of the pick list clicked to look at it is only
// selected: the box shows the setup's choice, going on to the other box tells nothing, and the options keep
// it as the window closes. Back in the box, a double click, Enter in the finder or Select chooses the row,
// shown and stored at once.
TEST_F(ListMakingOptionsWindow, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickEnterOrSelectChoosesIt)
{
    struct Case {
        int box;
        const char* field;
        const char* looked; // the row clicked once, with nothing typed
        PickListChooser chooser;
        const char* chosen; // the row chosen, as the box shows it
        const char* stored;
    };
    const Case cases[] = {
        {200, "M1", "Waste Log", PickListChooser::DoubleClick, "Waste Log", "WS"},
        {200, "M1", "Waste Log", PickListChooser::Select, "Sales Log", "SS"},
        {201, "M2", "Wine", PickListChooser::EnterInTheFinder, "Liquor", "Liquor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " by " + pickListChooserName(c.chooser));
        const qint32 options = newSetup();
        // A new setup holds no list type yet (Null).
        const QString field = QString::fromLatin1(c.field) + QStringLiteral(" & ''");
        frmListMakingOptions& window = openOptions(options);
        showTab(window, 1);
        QTest::mouseClick(&text(window, c.box), Qt::LeftButton);
        letEventsRun();
        const QString shown = text(window, c.box).text();
        const QString kept = fields(options, field);
        ui.clearCalls();
        ASSERT_TRUE(ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                                 QString::fromLatin1(c.looked)));
        EXPECT_EQ(text(window, c.box).text(), shown);
        EXPECT_EQ(fields(options, field), kept);
        QTest::mouseClick(&text(window, c.box == 200 ? 201 : 200), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(text(window, c.box).text(), shown);
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_EQ(fields(options, field), kept);

        frmListMakingOptions& again = openOptions(options);
        showTab(again, 1);
        QTest::mouseClick(&text(again, c.box), Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(chooseInPickList(again, QString::fromLatin1(c.chosen), c.chooser));
        EXPECT_EQ(text(again, c.box).text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(fields(options, field), QString::fromLatin1(c.stored));
        click(control<QPushButton>(again, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(fields(options, field), QString::fromLatin1(c.stored));
    }
}

} // namespace

namespace {

TEST_F(ListMakingOptionsWindow, ASetupMadeOnTheProcessSetupsTabMergesItsItemsIntoTheCurrentList)
{
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
    const QString current =
        addList({.type = QStringLiteral("OH"),
                 .serial = 1,
                 .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 4}}});
    lists::frmListMain& lists = openListWindow(current);
    chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), 3);
    letEventsRun();
    chooseEntry(control<ui::ComboBox>(lists, QStringLiteral("cboProcessType")),
                QStringLiteral("Make Lists or Set Column Values"));
    click(control<QPushButton>(lists, QStringLiteral("cmdSetProcessOptions")));
    letEventsRun();
    frmListMakingOptions* window = frmListMakingOptions::loadedInstance();
    ASSERT_NE(window, nullptr);

    // Every item by item name, of every report class, merged into the current list.
    click(box(*window, 100));
    click(box(*window, 101));
    showTab(*window, 1);
    click(option(*window, 201));
    click(box(*window, 205));
    chooseEntry(combo(*window, 200), 4);
    click(control<QPushButton>(*window, QStringLiteral("cmdExecute")));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(namesAndQuantities(current),
              QStringList({"Beans|4", "Apples|0", "Beans|0", "Carrots|0", "Dip|0"}));
}

} // namespace
