// New List Options: its settings row, its options and model slots, Run and Exit with the hand-over
// to the list processing window, its pick list and its size.

#include <string_view>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/core/ListTypes.h"
#include "lists/frmListMain.h"
#include "lists/frmNewListOptions.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "support/PickListChoice.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::control;

class frmElsewhere : public ui::Form, public ui::DefaultInstance<frmElsewhere> {
public:
    frmElsewhere() { setWindowTitle(QStringLiteral("Elsewhere")); }
};

const QColor grey(128, 128, 128);

class NewListOptionsTest : public ListWindowTest {
protected:
    // The window opened as the list windows open it, the list the user came from in its Tag.
    frmNewListOptions& open(qint32 listCounter = 0)
    {
        frmNewListOptions& window = frmNewListOptions::instance();
        window.setTag(QString::number(listCounter));
        window.Show();
        ui::testing::letEventsRun();
        return window;
    }
    qint32 counterOf(const QString& combo)
    {
        return value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = '") +
                     combo + u'\'')
            .toLong();
    }
    Value setting(const char* field)
    {
        return value(QStringLiteral("SELECT [") + QString::fromLatin1(field) +
                     QStringLiteral("] FROM [General Setups] WHERE [Setup] = 'New List Immediate'"));
    }
    static ui::OptionButton& option(frmNewListOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("optNewItem"), index);
    }
    static QLabel& panel(frmNewListOptions& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("fraNewItem"), index);
    }
    static ui::TextBox& field(frmNewListOptions& window, int index)
    {
        return control<ui::TextBox>(window, QStringLiteral("txt"), index);
    }
    static QColor textColour(QWidget& control) { return control.palette().color(QPalette::WindowText); }
    static void press(QWidget& window, const char* button)
    {
        ui::testing::click(control<QPushButton>(window, QString::fromLatin1(button)));
        ui::testing::letEventsRun();
    }
    static void choose(frmNewListOptions& window, int index)
    {
        ui::testing::click(option(window, index));
        ui::testing::letEventsRun();
    }
    // The list the list processing window shows; nothing when it is not open.
    static QString listShown()
    {
        if (!frmListMain::isLoaded())
            return {};
        return control<ui::TextBox>(frmListMain::instance(), QStringLiteral("txtCombo")).text();
    }
    static db::Recordset& pickRows(frmNewListOptions& window)
    {
        return control<ui::DataControl>(window, QStringLiteral("datPickList")).recordset();
    }
    // A click on the pick list's row whose first column reads `shown`, where the grid shows it.
    static void clickPickListRow(frmNewListOptions& window, const QString& shown)
    {
        if (!ui::testing::clickRowShowing(control<ui::DataGrid>(window, QStringLiteral("grdPickList")),
                                          shown))
            ADD_FAILURE() << "no row " << shown.toStdString();
    }
    qsizetype beeps() const
    {
        return std::count_if(ui.calls().begin(), ui.calls().end(),
                             [](const ui::testing::UiCall& call) { return call.kind == CallKind::Beep; });
    }
};

TEST_F(NewListOptionsTest, FirstUseMakesItsRowAndShowsIt)
{
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'New List Immediate'"));
    frmNewListOptions& window = open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("New List Options"));

    struct Field {
        const char* field;
        const char* stored;
    };
    // The type shown is the first one; its importance and code are stored with it.
    const Field fields[] = {{"Type", "Immediate"}, {"N1", "0"},     {"N6", "-1"},    {"N11", "6"},
                            {"N12", "0"},          {"N5", "0"},     {"N13", "2"},    {"N14", "3"},
                            {"N15", "6"},          {"N16", "Null"}, {"N19", "Null"}, {"M2", "RE"},
                            {"M3", "Not Set"}};
    for (const Field& f : fields)
        EXPECT_EQ(setting(f.field).orIfNull(Value("Null")).toText(), QString::fromLatin1(f.stored))
            << f.field;
    EXPECT_EQ(
        value(QStringLiteral("SELECT Count(*) FROM [General Setups] WHERE [Setup] = 'New List Immediate'"))
            .toLong(),
        1);

    for (int index : {2, 3, 6})
        EXPECT_TRUE(option(window, index).value()) << index;
    // The focus starts on the first field: the chosen option of what Run makes.
    EXPECT_EQ(QApplication::focusWidget(), &option(window, 2));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(panel(window, 4 + 2 * slot).text(), QStringLiteral("(Not Set)"));
        EXPECT_EQ(panel(window, 5 + 2 * slot).text(), QStringLiteral("(N/S) "));
        EXPECT_EQ(textColour(panel(window, 4 + 2 * slot)), grey);
    }
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("Receiving Log"));
    EXPECT_EQ(field(window, 1).text(), QStringLiteral("Not Set"));
    EXPECT_TRUE(field(window, 1).isVisibleTo(&window));
    // No list to come back to: the copy of the current list does not apply, and choosing it falls back.
    EXPECT_EQ(textColour(option(window, 0)), grey);
    choose(window, 0);
    EXPECT_TRUE(option(window, 2).value());
    EXPECT_EQ(setting("N13").toInteger(), 2);
    EXPECT_EQ(beeps(), 1);
    EXPECT_FALSE(control<QWidget>(window, QStringLiteral("grdPickList")).isVisibleTo(&window));
}

TEST_F(NewListOptionsTest, RunMakesAnEmptyListAndShowsIt)
{
    StoreNewListImportance(company(), 1);
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET M3 = 'Paper & Supplies' WHERE [Setup] = 'New "
                       "List Immediate'"));
    company().execute(
        QStringLiteral("UPDATE [List Types] SET [Next Serial Numbers] = 7 WHERE [Code] = 'OH'"));
    frmNewListOptions& window = open();
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("Stock On Hand Log"));
    EXPECT_EQ(field(window, 1).text(), QStringLiteral("Paper & Supplies"));

    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QStringLiteral("New List Created Successfully"),
                           .text = QStringLiteral("New empty list # OH00000007 has been created."),
                           .icon = ui::Icon::Information}));
    EXPECT_EQ(column(QStringLiteral("SELECT [Combo Number] FROM [List Headers]")),
              QStringList{QStringLiteral("OH00000007")});
    EXPECT_EQ(value(QStringLiteral("SELECT [Title] FROM [List Headers]")).toText(),
              QStringLiteral("Stock On Hand Log"));
    EXPECT_EQ(value(QStringLiteral("SELECT [Report Class] FROM [List Headers]")).toText(),
              QStringLiteral("Supplies"));
    EXPECT_EQ(value(QStringLiteral("SELECT [Date] FROM [List Headers]")).toDate(), DateTime::today());
    const DateTime today = DateTime::today();
    EXPECT_EQ(setting("M1").toText(),
              QString::asprintf("%02d/%02d/%04d", today.month(), today.day(), today.year()));
    EXPECT_FALSE(frmNewListOptions::isLoaded());
    EXPECT_EQ(listShown(), QStringLiteral("OH00000007"));
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(NewListOptionsTest, ACopyOfTheCurrentListAsksBeforeItChangesType)
{
    addStockList(QStringLiteral("OH"), 1);
    const qint32 current = counterOf(QStringLiteral("OH00000001"));
    StoreNewListImportance(company(), 0);
    frmNewListOptions& window = open(current);
    choose(window, 0);
    EXPECT_EQ(setting("N13").toInteger(), 0);
    EXPECT_EQ(textColour(option(window, 0)), QColor(Qt::black));
    EXPECT_FALSE(field(window, 1).isVisibleTo(&window));

    // Cancel: nothing is made, the window stays as it was.
    ui.answerMessage(Answer::Cancel);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{.title = QStringLiteral("List Copy Type Change Notice"),
                     .text = QStringLiteral("Note:  The source list is a Stock On Hand Log and the new list "
                                            "will be a Receiving Log.  (List lines don't get copied if their "
                                            "item or member types are not appropriate for the new list's "
                                            "type.)"),
                     .icon = ui::Icon::Exclamation,
                     .buttons = ui::Buttons::OKCancel,
                     .defaultButton = ui::DefaultButton::Second}));
    EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 1);
    const DateTime today = DateTime::today();
    EXPECT_EQ(setting("M1").toText(),
              QString::asprintf("%02d/%02d/%04d", today.month(), today.day(), today.year()));
    ASSERT_TRUE(frmNewListOptions::isLoaded());

    // OK: the copy is made into the type chosen, and shown.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("The current list is copied to RE00000001."));
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Item Name] FROM [List Bodies] WHERE [Type] = 'RE' ORDER BY [Line "
                              "Number]")),
        (QStringList{QStringLiteral("Yellow Onions"), QStringLiteral("Garlic, Peeled"),
                     QStringLiteral("[New Page]")}));
    EXPECT_EQ(listShown(), QStringLiteral("RE00000001"));
    EXPECT_FALSE(frmNewListOptions::isLoaded());

    // A copy into the source's own type asks nothing; "Exit and show the original." returns to it.
    StoreNewListImportance(company(), 1);
    frmNewListOptions& third = open(current);
    EXPECT_TRUE(option(third, 0).value());
    EXPECT_EQ(field(third, 0).text(), QStringLiteral("Stock On Hand Log"));
    choose(third, 4);
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(third, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The current list is copied to OH00000002."));
    EXPECT_EQ(listShown(), QStringLiteral("OH00000001"));
}

TEST_F(NewListOptionsTest, ModelSlotsHoldListsToCopy)
{
    addList({.type = QStringLiteral("OH"), .serial = 1, .title = QStringLiteral("Full count")});
    addList({.type = QStringLiteral("OH"), .serial = 2, .title = QStringLiteral("Bar count")});
    const qint32 full = counterOf(QStringLiteral("OH00000001"));
    const qint32 bar = counterOf(QStringLiteral("OH00000002"));
    setListType(QStringLiteral("OH"), QStringLiteral("[Next Serial Numbers] = 3"));
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open(full);

    // The current list into slot 3: shown at once.
    choose(window, 8);
    EXPECT_EQ(setting("N15").toInteger(), 8);
    press(window, "cmdNewItem(0)");
    EXPECT_EQ(setting("N18").toLong(), full);
    EXPECT_EQ(panel(window, 8).text(), QStringLiteral("Full count"));
    EXPECT_EQ(panel(window, 9).text(), QStringLiteral("OH00000001 "));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblModelID")).text(), QString::number(full));

    // Copying the model: only the selected slot is black, and the report class is not asked.
    choose(window, 1);
    EXPECT_EQ(textColour(panel(window, 8)), QColor(Qt::black));
    EXPECT_EQ(textColour(panel(window, 9)), QColor(Qt::black));
    EXPECT_EQ(textColour(panel(window, 4)), grey);
    EXPECT_FALSE(field(window, 1).isVisibleTo(&window));

    // Another slot, not set: choosing the copy of the model refuses and points at the slot.
    choose(window, 7);
    EXPECT_EQ(textColour(panel(window, 6)), QColor(Qt::black));
    EXPECT_EQ(textColour(panel(window, 8)), grey);
    ui.answerMessage(Answer::OK);
    choose(window, 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{.title = QStringLiteral("Current Model Not Set"),
                     .text = QStringLiteral("The current model is not set.  Select another model or set up "
                                            "the current model."),
                     .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(setting("N13").toInteger(), 2);
    EXPECT_TRUE(option(window, 2).value());
    EXPECT_EQ(textColour(panel(window, 6)), QColor(Qt::black));
    EXPECT_TRUE(control<QPushButton>(window, QStringLiteral("cmdNewItem"), 0).hasFocus());
    // Its model cannot be edited either.
    ui.clearCalls();
    press(window, "cmdNewItem(1)");
    EXPECT_EQ(beeps(), 1);
    ASSERT_TRUE(frmNewListOptions::isLoaded());

    // Slot 3 again, by its title panel; its model deleted meanwhile: Run refuses and makes nothing.
    QTest::mouseClick(&panel(window, 9), Qt::LeftButton);
    ui::testing::letEventsRun();
    EXPECT_EQ(setting("N15").toInteger(), 8);
    choose(window, 1);
    EXPECT_EQ(setting("N13").toInteger(), 1);
    company().execute(QStringLiteral("DELETE FROM [List Headers] WHERE [List Counter] = ") +
                      QString::number(full));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Current Model Not Set"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 1);
    ASSERT_TRUE(frmNewListOptions::isLoaded());

    // A slot whose list is gone reads as not set; one whose list is there is copied.
    frmElsewhere::instance().Show();
    ui::testing::letEventsRun();
    company().execute(QStringLiteral("UPDATE [General Setups] SET N16 = ") + QString::number(bar) +
                      QStringLiteral(", N13 = 1, N15 = 6 WHERE [Setup] = 'New List Immediate'"));
    frmNewListOptions& again = open(bar);
    EXPECT_EQ(panel(again, 8).text(), QStringLiteral("(Not Set)"));
    EXPECT_EQ(panel(again, 9).text(), QStringLiteral("(N/S) "));
    EXPECT_EQ(panel(again, 4).text(), QStringLiteral("Bar count"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(again, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The current list is copied to OH00000003."));
    EXPECT_EQ(
        value(QStringLiteral("SELECT [ID] FROM [List Headers] WHERE [Combo Number] = 'OH00000003'")).toText(),
        QStringLiteral("OH00000002"));
    EXPECT_EQ(listShown(), QStringLiteral("OH00000003"));

    // Editing the model opens it in the list window.
    frmNewListOptions& third = open(counterOf(QStringLiteral("OH00000003")));
    press(third, "cmdNewItem(1)");
    EXPECT_FALSE(frmNewListOptions::isLoaded());
    EXPECT_EQ(listShown(), QStringLiteral("OH00000002"));
}

TEST_F(NewListOptionsTest, StayingMakesSeveralListsAndExitShowsTheLast)
{
    StoreNewListImportance(company(), 9);
    frmNewListOptions& window = open();
    choose(window, 5);
    EXPECT_EQ(setting("N14").toInteger(), 5);
    for (const char* made : {"WS00000001", "WS00000002"}) {
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        press(window, "cmdExecute");
        ASSERT_TRUE(frmNewListOptions::isLoaded());
        EXPECT_EQ(ui.messages().at(0).text, QStringLiteral("New empty list # ") + QString::fromLatin1(made) +
                                                QStringLiteral(" has been created."));
    }
    EXPECT_FALSE(frmListMain::isLoaded());
    choose(window, 3);
    press(window, "cmdExit");
    EXPECT_FALSE(frmNewListOptions::isLoaded());
    EXPECT_EQ(listShown(), QStringLiteral("WS00000002"));
}

// From the list window the new list is of the current list's type, whatever type was made last: a copy of
// a count is a count, without the type change notice.
TEST_F(NewListOptionsTest, FromTheListWindowTheTypeIsTheCurrentLists)
{
    addStockList(QStringLiteral("OH"), 1);
    StoreNewListImportance(company(), 0); // a receiving log was made last
    frmListMain& lists = openListWindow(QStringLiteral("OH00000001"));
    ui::testing::click(control<QPushButton>(lists, QStringLiteral("cmdToolBarNew")));
    ui::testing::letEventsRun();
    ASSERT_TRUE(frmNewListOptions::isLoaded());
    frmNewListOptions& window = frmNewListOptions::instance();
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("Stock On Hand Log"));
    choose(window, 0);
    choose(window, 3);
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("The current list is copied to OH00000002."));
    EXPECT_EQ(listShown(), QStringLiteral("OH00000002"));
}

TEST_F(NewListOptionsTest, ExitReturnsToTheListTheUserCameFrom)
{
    // No list on file: the window just closes.
    frmNewListOptions& empty = open();
    press(empty, "cmdExit");
    EXPECT_FALSE(frmNewListOptions::isLoaded());
    EXPECT_FALSE(frmListMain::isLoaded());

    addStockList(QStringLiteral("TS"), 1);
    addStockList(QStringLiteral("TS"), 2);
    const qint32 second = counterOf(QStringLiteral("TS00000002"));
    struct Case {
        const char* name;
        int whenDone;
        qint32 tag;
        bool byAnotherWindow;
        const char* shown;
    };
    const Case cases[] = {
        {"show the new list, none made", 3, second, false, "TS00000002"},
        {"show the original", 4, second, false, "TS00000002"},
        {"stay", 5, second, false, "TS00000002"},
        {"no list to go to", 4, 0, false, "TS00000001"},
        {"another window becomes active", 4, second, true, "TS00000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmNewListOptions& window = open(c.tag);
        choose(window, c.whenDone);
        if (c.byAnotherWindow) {
            frmElsewhere::instance().Show();
            ui::testing::letEventsRun();
        } else {
            press(window, "cmdExit");
        }
        EXPECT_FALSE(frmNewListOptions::isLoaded());
        EXPECT_EQ(listShown(), QString::fromLatin1(c.shown));
        if (frmListMain::isLoaded())
            frmListMain::instance().Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
}

TEST_F(NewListOptionsTest, ThePickListServesTheTypeClassAndModels)
{
    addList({.type = QStringLiteral("OH"), .serial = 1, .title = QStringLiteral("Weekend")});
    addList({.type = QStringLiteral("RE"), .serial = 4, .title = QStringLiteral("Weekday")});
    const qint32 weekday = counterOf(QStringLiteral("RE00000004"));
    frmNewListOptions& window = open(counterOf(QStringLiteral("OH00000001")));
    ui::ComboBox& sorts = control<ui::ComboBox>(window, QStringLiteral("cboPickListSort"));
    QWidget& grid = control<QWidget>(window, QStringLiteral("grdPickList"));

    // The type: one sort; typing moves the pick list, leaving takes the type the text names.
    field(window, 0).setFocus();
    ui::testing::letEventsRun();
    EXPECT_TRUE(grid.isVisibleTo(&window));
    EXPECT_EQ(sorts.count(), 1);
    EXPECT_EQ(sorts.itemText(0), QStringLiteral("Description"));
    EXPECT_EQ(pickRows(window).recordCount(), 16);
    const Value typeBefore = setting("M2");
    ui::testing::replaceText(field(window, 0), QStringLiteral("sal"));
    EXPECT_EQ(pickRows(window).value(u"Code").toText(), QStringLiteral("SS"));
    ui.clearCalls();
    ui::testing::replaceText(field(window, 0), QStringLiteral("salz"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(pickRows(window).value(u"Code").toText(), QStringLiteral("SS"));
    // A text that names no type is refused as the box is left, whatever row the pick list stands on;
    // the box keeps the text and the type chosen stays.
    ui.answerMessage(Answer::OK);
    ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
    ui::testing::letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("No list type has the code 'salz' or a description beginning with it.  Type a list "
                       "type's code or the beginning of its description, or choose one in the pick list.  "
                       "The list type chosen stays as it was."));
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("salz"));
    EXPECT_EQ(setting("M2"), typeBefore);
    field(window, 0).setFocus();
    ui::testing::letEventsRun();
    ui::testing::replaceText(field(window, 0), QStringLiteral("sal"));
    field(window, 1).setFocus();
    ui::testing::letEventsRun();
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("Sales Log"));
    EXPECT_EQ(setting("N5").toInteger(), 3);
    EXPECT_EQ(setting("M2").toText(), QStringLiteral("SS"));

    // The report class in its remembered sort; choosing a row stores it.
    EXPECT_EQ(sorts.count(), 2);
    ui::testing::chooseEntry(sorts, 1);
    EXPECT_EQ(pickRows(window).value(u"Description").toText(), QStringLiteral("Not Set"));
    pickRows(window).moveFirst();
    EXPECT_EQ(pickRows(window).value(u"Category").toText(), QStringLiteral("Beverage"));
    pickRows(window).findFirst(QStringLiteral("[Description] = 'Wine'"));
    press(window, "cmdPickListInsert");
    EXPECT_EQ(field(window, 1).text(), QStringLiteral("Wine"));
    EXPECT_EQ(setting("M3").toText(), QStringLiteral("Wine"));
    option(window, 0).setFocus();
    ui::testing::letEventsRun();
    EXPECT_FALSE(grid.isVisibleTo(&window));
    field(window, 1).setFocus();
    ui::testing::letEventsRun();
    EXPECT_EQ(sorts.listIndex(), 1);

    // A model slot: the five list sorts; the find box searches the sort's field; a chosen list fills
    // the slot.
    choose(window, 7);
    EXPECT_EQ(sorts.count(), 5);
    ui::testing::chooseEntry(sorts, 4);
    ui::TextBox& find = control<ui::TextBox>(window, QStringLiteral("txtPickListFind"));
    ui::testing::typeText(find, QStringLiteral("weekd"));
    EXPECT_EQ(pickRows(window).value(u"Combo Number").toText(), QStringLiteral("RE00000004"));
    ui::testing::pressKey(find, Qt::Key_Return);
    ui::testing::letEventsRun();
    EXPECT_EQ(setting("N17").toLong(), weekday);
    EXPECT_EQ(panel(window, 6).text(), QStringLiteral("Weekday"));
    EXPECT_EQ(panel(window, 7).text(), QStringLiteral("RE00000004 "));
    // The sort chosen is the one offered next time.
    option(window, 8).setFocus();
    ui::testing::letEventsRun();
    EXPECT_EQ(sorts.listIndex(), 4);

    // View widens the pick list over the options, and back; choosing returns it to normal.
    QWidget& panelOfGrid = control<QWidget>(window, QStringLiteral("fraPickListGrid"));
    const int normal = panelOfGrid.width();
    press(window, "cmdPickListSize");
    EXPECT_EQ(panelOfGrid.width() - normal, ui::twipsToPixels(frmNewListOptions::pickListWideWidth -
                                                              frmNewListOptions::pickListNormalWidth));
    EXPECT_FALSE(control<QWidget>(window, QStringLiteral("fraOptions")).isVisibleTo(&window));
    press(window, "cmdPickListSize");
    EXPECT_EQ(panelOfGrid.width(), normal);
    press(window, "cmdPickListSize");
    press(window, "cmdPickListInsert");
    EXPECT_EQ(panelOfGrid.width(), normal);
}

TEST_F(NewListOptionsTest, TheWindowKeepsItsLeastSize)
{
    frmNewListOptions& window = open();
    QMdiSubWindow& frame = *window.subWindow();
    QWidget& pickList = control<QWidget>(window, QStringLiteral("fraPickListGrid"));

    // Smaller springs back to the least size: the design size, or more where the options need it.
    frame.resize(100, 80);
    ui::testing::letEventsRun();
    const QSize least = frame.size();
    EXPECT_GE(ui::pixelsToTwips(least.width()), frmNewListOptions::intDesignWidth);
    EXPECT_GE(ui::pixelsToTwips(least.height()), frmNewListOptions::intDesignHeight);
    frame.resize(least.width() - 10, least.height() + 40);
    ui::testing::letEventsRun();
    EXPECT_EQ(frame.width(), least.width());

    // Extra width widens the pick list.
    const int before = pickList.width();
    frame.resize(least.width() + 150, least.height() + 90);
    ui::testing::letEventsRun();
    EXPECT_EQ(pickList.width() - before, 150);
}

} // namespace

// A list New List Options makes opens on the list window's Current List tab with the focus in its title,
// whichever tab the window showed and whether it was open at all: what the user types next is the new
// list's title, never a process setup's name.
TEST_F(NewListOptionsTest, ANewListOpensOnItsCurrentListTabWithTheFocusInItsTitle)
{
    addStockList(QStringLiteral("TS"), 1);
    enum class Opened { Closed, OnAList, ByProcessSetupsMenu };
    struct Case {
        const char* name;
        Opened opened;
        int tab;       // the tab the list window shows before
        bool stayThen; // made with "stay", shown by Exit
    };
    const Case cases[] = {
        {"the list window closed", Opened::Closed, 0, false},
        {"on Current List", Opened::OnAList, 0, false},
        {"on Block Functions", Opened::OnAList, 1, false},
        {"on Process Now", Opened::OnAList, 2, false},
        {"on Process Setups", Opened::OnAList, 3, false},
        {"opened by List Process Setups", Opened::ByProcessSetupsMenu, 3, false},
        {"on Process Setups, shown by Exit", Opened::OnAList, 3, true},
    };
    StoreNewListImportance(company(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.opened == Opened::OnAList) {
            frmListMain& lists = openListWindow(QStringLiteral("TS00000001"));
            ui::testing::chooseTab(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")), c.tab);
            ui::testing::letEventsRun();
        } else if (c.opened == Opened::ByProcessSetupsMenu) {
            shell::OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value(),
                                       QStringLiteral("List Process Setups..."));
            ui::testing::letEventsRun();
        }
        if (c.opened != Opened::Closed) {
            ASSERT_EQ(
                control<ui::TabStrip>(frmListMain::instance(), QStringLiteral("VSIndexMain")).currentTab(),
                c.tab);
        }
        const QString processName =
            frmListMain::isLoaded()
                ? control<ui::TextBox>(frmListMain::instance(), QStringLiteral("txtProcessName")).text()
                : QString();

        // As the List Selection Window's Make New List opens it, the list window left open.
        frmNewListOptions& window = open(counterOf(QStringLiteral("TS00000001")));
        choose(window, c.stayThen ? 5 : 3);
        ui.answerMessage(Answer::OK);
        press(window, "cmdExecute");
        if (c.stayThen) {
            choose(window, 3);
            press(window, "cmdExit");
        }
        ASSERT_FALSE(frmNewListOptions::isLoaded());
        ASSERT_TRUE(frmListMain::isLoaded());
        ASSERT_EQ(ui.messages().size(), 1u);
        const QString made = ui.messages().front().text.section(u' ', 4, 4);
        frmListMain& lists = frmListMain::instance();
        EXPECT_EQ(listShown(), made);
        EXPECT_EQ(control<ui::TabStrip>(lists, QStringLiteral("VSIndexMain")).currentTab(), 0);
        auto& title = control<ui::TextBox>(lists, QStringLiteral("txtListTitle"));
        EXPECT_EQ(QApplication::focusWidget(), &title);

        // The user types the list's title.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bar count"));
        ui::testing::letEventsRun();
        EXPECT_EQ(title.text(), QStringLiteral("Bar count"));
        EXPECT_EQ(control<ui::TextBox>(lists, QStringLiteral("txtProcessName")).text(), processName);
        exitWindow(lists);
        ui::testing::letEventsRun();
        EXPECT_EQ(value(QStringLiteral("SELECT [Title] FROM [List Headers] WHERE [Combo Number] = '") + made +
                        u'\'')
                      .toText(),
                  QStringLiteral("Bar count"));
        EXPECT_EQ(ui.messages().size(), 1u);
        ui.clearCalls();
    }
}

namespace {

// The type box worked as the user works it: keys typed into it, then a row of its pick list clicked, or
// the pick list's find box, or nothing; then a click on Run.
struct TypeThenRun {
    const char* typed;
    const char* clicked; // a row's description, "find" for the find box, nullptr for nothing
    const char* made;    // the type of the list Run makes; nullptr: none is made
    const char* shown;   // the box's text after Run
};

void PrintTo(const TypeThenRun& row, std::ostream* out)
{
    *out << '\'' << row.typed << "' then " << (row.clicked ? row.clicked : "nothing");
}

class NewListTypeThenRunTest : public NewListOptionsTest,
                               public ::testing::WithParamInterface<TypeThenRun> {};

// The type made is the one chosen: a row clicked is the choice, whatever the text typed; a text left for
// Run is taken, or refused in words once, nothing made and the window kept with the text and the focus
// in the box. The type stored before is a Stock On Hand Log.
const TypeThenRun typeThenRunRows[] = {
    {"sal", "Sales Log", "SS", "Sales Log"},   {"sal", "Receiving Log", "RE", "Receiving Log"},
    {"salz", "Sales Log", "SS", "Sales Log"},  {"sal", nullptr, "SS", "Sales Log"},
    {"purch", "find", "PO", "Purchase Order"}, {"salz", nullptr, nullptr, "salz"},
    {"salz", "find", nullptr, "salz"},
};

TEST_P(NewListTypeThenRunTest, TheTypeMadeIsTheRowClickedOrTheTextTakenBeforeRun)
{
    const TypeThenRun& row = GetParam();
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    // Run makes an empty list and the window stays for the next.
    choose(window, 5);
    ui::TextBox& type = field(window, 0);
    QTest::mouseClick(&type, Qt::LeftButton);
    ui::testing::letEventsRun();
    ASSERT_EQ(QApplication::focusWidget(), &type);
    ASSERT_EQ(type.text(), QStringLiteral("Stock On Hand Log"));
    type.selectAll();
    QTest::keyClicks(&type, QString::fromLatin1(row.typed));
    ui::testing::letEventsRun();
    if (row.clicked && std::string_view(row.clicked) == "find") {
        QTest::mouseClick(&control<QWidget>(window, QStringLiteral("txtPickListFind")), Qt::LeftButton);
        ui::testing::letEventsRun();
    } else if (row.clicked) {
        clickPickListRow(window, QString::fromLatin1(row.clicked));
        // The row clicked is shown and stored at once.
        EXPECT_EQ(type.text(), QString::fromLatin1(row.clicked));
        EXPECT_EQ(setting("M2").toText(), QString::fromLatin1(row.made));
    }
    ui.clearCalls();

    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");

    ASSERT_TRUE(frmNewListOptions::isLoaded());
    EXPECT_EQ(type.text(), QString::fromLatin1(row.shown));
    ASSERT_EQ(ui.messages().size(), 1u);
    if (row.made) {
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(column(QStringLiteral("SELECT [Type] FROM [List Headers]")),
                  QStringList{QString::fromLatin1(row.made)});
        EXPECT_EQ(setting("M2").toText(), QString::fromLatin1(row.made));
        return;
    }
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("'salz'")));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 0);
    EXPECT_EQ(setting("M2").toText(), QStringLiteral("OH"));
    EXPECT_EQ(QApplication::focusWidget(), &type);

    // Run again on the text the user has not mended: refused again, in words.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 0);

    // Mended, the text is taken as Run is pressed.
    type.selectAll();
    QTest::keyClicks(&type, QStringLiteral("sal"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    press(window, "cmdExecute");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
    EXPECT_EQ(column(QStringLiteral("SELECT [Type] FROM [List Headers]")), QStringList{QStringLiteral("SS")});
    EXPECT_EQ(type.text(), QStringLiteral("Sales Log"));
}

INSTANTIATE_TEST_SUITE_P(TypeBox, NewListTypeThenRunTest, ::testing::ValuesIn(typeThenRunRows));

// A text that names no type, left for the pick list, is refused in words as the pick list is left: for
// the report class box, or by the window's close box, which then leaves the window open. The type stays.
TEST_F(NewListOptionsTest, ATypeWaitingInThePickListIsRefusedAsThePickListIsLeft)
{
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    ui::TextBox& type = field(window, 0);
    QWidget& find = control<QWidget>(window, QStringLiteral("txtPickListFind"));
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "the report class box");
        QTest::mouseClick(&type, Qt::LeftButton);
        ui::testing::letEventsRun();
        type.selectAll();
        QTest::keyClicks(&type, QStringLiteral("salz"));
        QTest::mouseClick(&find, Qt::LeftButton);
        ui::testing::letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        if (closeBox)
            window.subWindow()->close();
        else
            QTest::mouseClick(&field(window, 1), Qt::LeftButton);
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
        ASSERT_TRUE(frmNewListOptions::isLoaded());
        EXPECT_EQ(type.text(), QStringLiteral("salz"));
        EXPECT_EQ(setting("M2").toText(), QStringLiteral("OH"));
    }
    // Mended, the window closes without a word.
    QTest::mouseClick(&type, Qt::LeftButton);
    type.selectAll();
    QTest::keyClicks(&type, QStringLiteral("Stock On Hand Log"));
    ui.clearCalls();
    window.subWindow()->close();
    ui::testing::letEventsRun();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(frmNewListOptions::isLoaded());
}

// A text that names no type is refused in words as the user presses Run, and stays in the box, which keeps
// the focus whether the mouse is let go on Run or off it: Run does not act. A row clicked in the pick list
// afterwards is the type chosen, with or without the user going back into the box first: the box shows it
// and the options store it. The box then holds its choice: another row clicked once is only selected, and
// the one meant is chosen by a double click, which Run makes without a word.
TEST_F(NewListOptionsTest, ARowClickedAfterARefusalOnRunIsTheTypeMade)
{
    struct Case {
        const char* clicked;
        bool letGoOnRun;
        bool backInBox;
        const char* made;
    };
    const Case cases[] = {
        {"Requisition", true, false, "RQ"},  {"Sales Log", true, false, "SS"},
        {"Requisition", false, false, "RQ"}, {"Sales Log", false, false, "SS"},
        {"Requisition", false, true, "RQ"},
    };
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    choose(window, 5);
    ui::TextBox& type = field(window, 0);
    auto& run = control<QPushButton>(window, QStringLiteral("cmdExecute"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + (c.letGoOnRun ? ", Run clicked" : ", let go off Run") +
                     (c.backInBox ? ", back in the box" : ""));
        QTest::mouseClick(&type, Qt::LeftButton);
        ui::testing::letEventsRun();
        type.selectAll();
        QTest::keyClicks(&type, QStringLiteral("salz"));
        ui::testing::letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        QTest::mousePress(&run, Qt::LeftButton);
        QTest::mouseRelease(&run, Qt::LeftButton, {}, c.letGoOnRun ? run.rect().center() : QPoint(-40, -40));
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
        EXPECT_EQ(type.text(), QStringLiteral("salz"));
        EXPECT_EQ(QApplication::focusWidget(), &type);
        if (c.backInBox) {
            QTest::mouseClick(&type, Qt::LeftButton);
            ui::testing::letEventsRun();
        }
        // A row clicked, then the one meant: looked at, then double-clicked.
        clickPickListRow(window, QStringLiteral("Waste Log"));
        EXPECT_EQ(type.text(), QStringLiteral("Waste Log"));
        EXPECT_EQ(setting("M2").toText(), QStringLiteral("WS"));
        clickPickListRow(window, QString::fromLatin1(c.clicked));
        EXPECT_EQ(type.text(), QStringLiteral("Waste Log"));
        EXPECT_EQ(setting("M2").toText(), QStringLiteral("WS"));
        EXPECT_TRUE(chooseInPickList(window, QString::fromLatin1(c.clicked), PickListChooser::DoubleClick));
        EXPECT_EQ(type.text(), QString::fromLatin1(c.clicked));
        EXPECT_EQ(setting("M2").toText(), QString::fromLatin1(c.made));

        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        QTest::mouseClick(&run, Qt::LeftButton);
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(
            value(QStringLiteral("SELECT TOP 1 [Type] FROM [List Headers] ORDER BY [List Counter] DESC"))
                .toText(),
            QString::fromLatin1(c.made));
        EXPECT_EQ(type.text(), QString::fromLatin1(c.clicked));
    }
}

// The user enters the type or the class box and, typing nothing, clicks a row of the pick list to look at
// it: the row is only selected, the box shows the choice it held and the options keep it, and going on to
// the other box tells nothing; Run makes a list of the type and class kept. Back in the box, a double
// click, Enter in the finder or Select chooses a row, shown and stored at once, and the next Run makes it.
TEST_F(NewListOptionsTest, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickEnterOrSelectChoosesIt)
{
    struct Case {
        int box;            // 0 the type, 1 the class
        const char* looked; // the row clicked once, with nothing typed
        PickListChooser chooser;
        const char* chosen; // the row chosen, as the box shows it
        const char* made;   // the list's type or class then
    };
    const Case cases[] = {
        {0, "Waste Log", PickListChooser::DoubleClick, "Waste Log", "WS"},
        {0, "Waste Log", PickListChooser::EnterInTheFinder, "Sales Log", "SS"},
        {1, "Wine", PickListChooser::Select, "Liquor", "Liquor"},
        {1, "Wine", PickListChooser::DoubleClick, "Wine", "Wine"},
    };
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    // Run makes an empty list and the window stays for the next.
    choose(window, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + " by " + pickListChooserName(c.chooser));
        const char* field = c.box == 0 ? "M2" : "M3";
        const QString made = c.box == 0 ? QStringLiteral("[Type]") : QStringLiteral("[Report Class]");
        const QString newest =
            QStringLiteral("SELECT TOP 1 %1 FROM [List Headers] ORDER BY [List Counter] DESC").arg(made);
        ui::TextBox& box = this->field(window, c.box);
        QTest::mouseClick(&box, Qt::LeftButton);
        ui::testing::letEventsRun();
        const QString shown = box.text();
        const QString kept = setting(field).toText();
        ui.clearCalls();

        clickPickListRow(window, QString::fromLatin1(c.looked));
        EXPECT_EQ(box.text(), shown);
        EXPECT_EQ(setting(field).toText(), kept);
        QTest::mouseClick(&this->field(window, 1 - c.box), Qt::LeftButton);
        ui::testing::letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(box.text(), shown);
        ui.answerMessage(Answer::OK);
        press(window, "cmdExecute");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(value(newest).toText(), kept);

        QTest::mouseClick(&box, Qt::LeftButton);
        ui::testing::letEventsRun();
        ASSERT_TRUE(chooseInPickList(window, QString::fromLatin1(c.chosen), c.chooser));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(setting(field).toText(), QString::fromLatin1(c.made));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        press(window, "cmdExecute");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(value(newest).toText(), QString::fromLatin1(c.made));
    }
}

// A text typed into the type or the class box takes the pick list to the row it names, which Enter in the
// finder or Select chooses, no row clicked: the box shows the row and the options store it. The box then
// holds its choice, nothing typed: back in it, a row clicked once is only selected, and Run makes the row
// chosen.
TEST_F(NewListOptionsTest, ARowChosenForATextTypedLeavesNothingTypedInTheBox)
{
    struct Case {
        int box; // 0 the type, 1 the class
        const char* typed;
        PickListChooser chooser;
        const char* chosen; // the row the text names
        const char* made;   // the list's type or class then
        const char* looked; // another row clicked afterwards
    };
    const Case cases[] = {
        {0, "sal", PickListChooser::EnterInTheFinder, "Sales Log", "SS", "Waste Log"},
        {1, "Liq", PickListChooser::Select, "Liquor", "Liquor", "Wine"},
    };
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    choose(window, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + ", " + pickListChooserName(c.chooser));
        const char* field = c.box == 0 ? "M2" : "M3";
        ui::TextBox& box = this->field(window, c.box);
        ui.clearCalls();
        typeThenChooseCurrentRow(window, box, QString::fromLatin1(c.typed), c.chooser);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(setting(field).toText(), QString::fromLatin1(c.made));

        QTest::mouseClick(&box, Qt::LeftButton);
        ui::testing::letEventsRun();
        clickPickListRow(window, QString::fromLatin1(c.looked));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(setting(field).toText(), QString::fromLatin1(c.made));
        ui.answerMessage(Answer::OK);
        press(window, "cmdExecute");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
        EXPECT_EQ(value(QStringLiteral("SELECT TOP 1 %1 FROM [List Headers] ORDER BY [List Counter] DESC")
                            .arg(c.box == 0 ? QStringLiteral("[Type]") : QStringLiteral("[Report Class]")))
                      .toText(),
                  QString::fromLatin1(c.made));
    }
}

// A text that names no type, refused as Run is pressed, is refused again, in words, at every Run the user
// presses after it, whether Run kept the focus (let go off it) or the box took it back; nothing is made.
TEST_F(NewListOptionsTest, ATextRefusedOnRunIsRefusedAgainAtTheNextRun)
{
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    choose(window, 5);
    ui::TextBox& type = field(window, 0);
    auto& run = control<QPushButton>(window, QStringLiteral("cmdExecute"));
    for (const bool letGoOnRun : {true, false}) {
        SCOPED_TRACE(letGoOnRun ? "Run clicked" : "let go off Run");
        QTest::mouseClick(&type, Qt::LeftButton);
        ui::testing::letEventsRun();
        type.selectAll();
        QTest::keyClicks(&type, QStringLiteral("salz"));
        ui::testing::letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        QTest::mousePress(&run, Qt::LeftButton);
        QTest::mouseRelease(&run, Qt::LeftButton, {}, letGoOnRun ? run.rect().center() : QPoint(-40, -40));
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        for (int again = 0; again < 2; ++again) {
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            QTest::mouseClick(&run, Qt::LeftButton);
            ui::testing::letEventsRun();
            ASSERT_EQ(ui.messages().size(), 1u) << "Run " << again + 2;
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
            EXPECT_EQ(type.text(), QStringLiteral("salz"));
        }
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 0);
        // Mended: the box shows the type it had.
        type.selectAll();
        QTest::keyClicks(&type, QStringLiteral("Stock On Hand Log"));
        ui::testing::letEventsRun();
    }
}

// A row clicked for the list type leaves the pick list serving the type box. The user then chooses a model
// slot, and the pick list lists the lists to copy: one click on a list there is no choice of the type box,
// nor of the slot's model (chosen by Select or a double click).
TEST_F(NewListOptionsTest, ARowClickedOnceThePickListListsOtherRowsIsNoChoiceOfTheBoxServedBefore)
{
    addList({.type = QStringLiteral("OH"), .serial = 1, .title = QStringLiteral("Full count")});
    const qint32 full = counterOf(QStringLiteral("OH00000001"));
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open(full);
    choose(window, 5);
    ui::TextBox& type = field(window, 0);
    QTest::mouseClick(&type, Qt::LeftButton);
    ui::testing::letEventsRun();
    type.selectAll();
    QTest::keyClicks(&type, QStringLiteral("sal"));
    clickPickListRow(window, QStringLiteral("Waste Log"));
    ASSERT_EQ(type.text(), QStringLiteral("Waste Log"));

    choose(window, 8);
    const Value model = setting("N18");
    auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
    const QAbstractItemModel& rows = *grid.model();
    QModelIndex listed;
    for (int row = 0; row < rows.rowCount() && !listed.isValid(); ++row)
        for (int column = 0; column < rows.columnCount(); ++column)
            if (rows.data(rows.index(row, column)).toString() == u"Full count") {
                listed = rows.index(row, column);
                break;
            }
    ASSERT_TRUE(listed.isValid()) << "the pick list lists the lists to copy";
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(listed).center());
    ui::testing::letEventsRun();
    EXPECT_EQ(setting("N18"), model);
    EXPECT_EQ(type.text(), QStringLiteral("Waste Log"));
    EXPECT_EQ(setting("M2").toText(), QStringLiteral("WS"));
}

// Refused texts stay open in both boxes (the type box, which keeps the focus after its refusal on Run, is
// refused again as the user goes to the class box): a row clicked in the pick list is the choice of the box
// whose rows it lists (the report class), and the type box keeps its text, which Run refuses.
TEST_F(NewListOptionsTest, ARowClickedIsTheChoiceOfTheBoxWhoseRowsThePickListLists)
{
    StoreNewListImportance(company(), 1);
    frmNewListOptions& window = open();
    choose(window, 5);
    auto& run = control<QPushButton>(window, QStringLiteral("cmdExecute"));
    for (const int index : {0, 1}) {
        ui::TextBox& box = field(window, index);
        ui.clearCalls();
        if (index == 1)
            ui.answerMessage(Answer::OK);
        QTest::mouseClick(&box, Qt::LeftButton);
        ui::testing::letEventsRun();
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("salz"));
        ui.answerMessage(Answer::OK);
        // The mouse let go off Run: Run does not act.
        QTest::mousePress(&run, Qt::LeftButton);
        QTest::mouseRelease(&run, Qt::LeftButton, {}, QPoint(-40, -40));
        ui::testing::letEventsRun();
        QStringList titles;
        for (const ui::Message& message : ui.messages())
            titles << message.title;
        QStringList told{QStringLiteral("Unknown List Type")};
        if (index == 1)
            told << QStringLiteral("Unknown Report Class");
        EXPECT_EQ(titles, told);
    }
    clickPickListRow(window, QStringLiteral("Wine"));
    EXPECT_EQ(field(window, 1).text(), QStringLiteral("Wine"));
    EXPECT_EQ(setting("M3").toText(), QStringLiteral("Wine"));
    EXPECT_EQ(field(window, 0).text(), QStringLiteral("salz"));
    EXPECT_EQ(setting("M2").toText(), QStringLiteral("OH"));

    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    QTest::mouseClick(&run, Qt::LeftButton);
    ui::testing::letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown List Type"));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(), 0);

    // Mended, the type is taken as Run is pressed, with the class clicked.
    ui::TextBox& type = field(window, 0);
    ASSERT_EQ(QApplication::focusWidget(), &type);
    type.selectAll();
    QTest::keyClicks(&type, QStringLiteral("sal"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    QTest::mouseClick(&run, Qt::LeftButton);
    ui::testing::letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("New List Created Successfully"));
    EXPECT_EQ(value(QStringLiteral("SELECT [Type] FROM [List Headers]")).toText(), QStringLiteral("SS"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Report Classes].[Description] FROM [List Headers] INNER JOIN "
                             "[Report Classes] ON [List Headers].[Report Class] = [Report Classes].[Name]"))
            .toText(),
        QStringLiteral("Wine"));
}

} // namespace
