// The statistics window's frame and finder: how it is opened and handed an item, what it does when it
// is left and comes back, its finder, its tool bar and its help panel.

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ItemStatsFixture.h"
#include "finders/FinderPanel.h"
#include "items/frmItemMain.h"
#include "itemstats/frmItemExtras.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "recipes/frmItemRecipe.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::itemstats::frmItemStats;

// Asks the company database and not the window, so a deletion is confirmed in the stored data. A
// snapshot that is at its end right after opening has no row for the item.
bool itemExists(qint32 item)
{
    db::Recordset items = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"), db::RecordsetType::Snapshot,
        {Value(item)});
    return !items.eof();
}

// Reads the remembered sort from the settings row named by its source. A missing row gives null
// instead of an error, so the comparison in the test fails plainly.
Value rememberedSort(db::Database& company, const char* source)
{
    db::Recordset settings = company.openRecordset(
        QStringLiteral("SELECT [Pick List Sort] FROM [Entry Settings] WHERE [Source] = ?"),
        db::RecordsetType::Snapshot, {Value(QString::fromLatin1(source))});
    // The end is checked first because without a row there is no field to read.
    return settings.eof() ? Value::null() : settings.value(u"Pick List Sort");
}

// The name sort puts item 90, Avocados, first, although its number is not the lowest. The captions
// of tabs and buttons are compared as whole lists, so their order and number count as well as
// their texts.
TEST_F(ItemStatsTest, FromTheMenuItShowsTheFirstItemOfTheRememberedSort)
{
    frmItemStats& opened = openFromMenu();
    EXPECT_EQ(opened.windowTitle(), QStringLiteral("Item Statistics Window"));
    EXPECT_EQ(shownItem(), QStringLiteral("90"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Avocados, Hass"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Item Name &Finder"));
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexStats"));
    QStringList captions;
    for (int tab = 0; tab < tabs.count(); ++tab)
        captions << tabs.tabText(tab);
    EXPECT_EQ(captions, (QStringList{"&1 Order", "&2 Activity", "&3 Purchase", "&4 Sales", "&5 Production",
                                     "&6 Costs"}));
    QStringList buttons;
    for (const char* name :
         {"cmdToolBarNew", "cmdToolBarPrint", "cmdToolBarDelete", "cmdToolBarTools", "cmdToolBarRecipe",
          "cmdToolBarViewMain", "cmdToolBarMore", "cmdToolBarHelp", "cmdToolBarExit"})
        buttons << find<QPushButton>(QString::fromLatin1(name)).text();
    EXPECT_EQ(buttons, (QStringList{"&New", "&Print", "&Delete", "&Tools", "&Recipe", "&Main", "Extr&as",
                                    "&Help", "E&xit"}));
    // The tag carries a hand-over between windows. Empty means that nothing is waiting to be taken
    // up.
    EXPECT_TRUE(opened.tag().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

// Covers a fresh opening and one that finds the window open. The same reference is used after
// both, so the second opening has to reuse the window and replace item 146 with 84.
TEST_F(ItemStatsTest, OpenedOnAnItemItShowsThatItemAlsoWhenItWasOpen)
{
    frmItemStats& opened = openOn(146);
    EXPECT_EQ(shownItem(), QStringLiteral("146"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Lager, 12 oz Bottle"));
    EXPECT_TRUE(opened.tag().isEmpty());
    switchAway();
    // The second argument names the recipe window, and the tag must be empty again after this
    // opening too.
    openOn(84, QStringLiteral("frmItemRecipe"));
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    EXPECT_TRUE(opened.tag().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

// On being left, the window notes its own name in the tag and its item in a label; on coming back
// it reads the item by that note and clears the tag.
TEST_F(ItemStatsTest, ItComesBackToItsItemAfterAnotherWindow)
{
    frmItemStats& opened = openOn(106);
    chooseItem(133);
    switchAway();
    EXPECT_EQ(opened.tag(), QStringLiteral("frmItemStats"));
    // The note holds 133, the item chosen last, and not 106, with which the window was opened.
    EXPECT_EQ(opened.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QStringLiteral("133"));
    // Another window renames the item meanwhile.
    run(QStringLiteral("UPDATE Items SET [Item Name] = 'Ground Beef 85/15' WHERE [Record Number] = 133"));
    comeBack();
    EXPECT_EQ(shownItem(), QStringLiteral("133"));
    // The new name shows that the record is read again on return and not restored from what was on
    // display.
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Ground Beef 85/15"));
    EXPECT_TRUE(opened.tag().isEmpty());
}

// Tries two ways of leaving an item with a typed name: choosing another item, and closing the
// window with Exit.
TEST_F(ItemStatsTest, TheNameIsStoredWithTheItemWhenTheItemIsLeft)
{
    openOn(84);
    replaceText(find<QLineEdit>(QStringLiteral("txtNameName")), QStringLiteral("Onions, Yellow"));
    chooseItem(85);
    EXPECT_EQ(stored(84, QStringLiteral("Item Name")), Value("Onions, Yellow"));
    replaceText(find<QLineEdit>(QStringLiteral("txtNameName")), QStringLiteral("Garlic Cloves"));
    click(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
    // Lets the events raised by the click run before the window is checked as unloaded.
    letEventsRun();
    EXPECT_FALSE(frmItemStats::isLoaded());
    // Read once the window is gone, so the name must have been stored on the way out.
    EXPECT_EQ(stored(85, QStringLiteral("Item Name")), Value("Garlic Cloves"));
}

// Two settings rows each have a Pick List Sort: one belongs to the sort list, the other to the
// help of the name field. The test keeps them at 1 and 5, so a mix-up in either direction would
// show.
TEST_F(ItemStatsTest, TheSortChosenIsRememberedInItsOwnSettingsRowOnly)
{
    // A help row of the name field, whose Pick List Sort is another control's business.
    run(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Pick List Sort], [Standard Message]) "
                       "VALUES ('26.txtNameName', 5, 'The item''s name.')"));
    // The session holds this recordset open, so it is queried again to take in the row just
    // inserted.
    session.rsEntrySettings.requery();
    openFromMenu();
    chooseEntry(find<ui::ComboBox>(QStringLiteral("cboPickListSort")), 1);
    letEventsRun();
    EXPECT_EQ(rememberedSort(session.dbCompany, "26.cboPickListSortName"), Value(qint16(1)));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Item Number &Finder"));
    // The name field's focus selects the remembered sort again, not its help row's.
    enter(QStringLiteral("cboDisplayUnits"));
    enter(QStringLiteral("txtNameName"));
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex(), 1);
    EXPECT_EQ(rememberedSort(session.dbCompany, "26.cboPickListSortName"), Value(qint16(1)));
    EXPECT_EQ(rememberedSort(session.dbCompany, "26.txtNameName"), Value(qint16(5)));
    // And after the program starts again.
    ASSERT_TRUE(window().Unload());
    letEventsRun();
    openFromMenu();
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex(), 1);
    // By item number the first item is 84; by name it was 90.
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
}

// Typing moves the current row of the pick list without changing the window's item. That needs
// Enter, which the last step presses.
TEST_F(ItemStatsTest, TheFinderFindsAsTheUserTypesInTheSortsField)
{
    // Set before the window opens, so the list has the code when it is read. Its leading zeros
    // matter: the search for 00490 works on text, not on a number.
    run(QStringLiteral("UPDATE Items SET [UPC Bar Code] = '0049000028911' WHERE [Record Number] = 148"));
    openFromMenu();
    struct Case {
        const char* name;
        int sort;
        const char* typed;
        const char* found;
        int beeps;
    };
    // Numbers are matched as text, so 13 finds 130, the first that begins with it. The last case
    // expects a beep for each of the three refused keys and the row still on 89.
    const Case cases[] = {
        {"a name", 0, "Lim", "89", 0},
        {"an item number as text", 1, "13", "130", 0},
        {"a bar code", 9, "00490", "148", 0},
        {"nothing: back to the last text found, with a beep a key", 0, "Zzz", "89", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since the fixture's count carries over from the case before.
        const int before = beeps();
        // Choosing is skipped when the list is already on the wanted sort, as in the first case.
        if (find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex() != c.sort)
            chooseEntry(find<ui::ComboBox>(QStringLiteral("cboPickListSort")), c.sort);
        letEventsRun();
        auto& finder = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
        finder.setFocus(Qt::OtherFocusReason);
        // This case needs an earlier find to fall back on, so "Lim" is typed first and finds item
        // 89.
        if (QString::fromLatin1(c.typed) == u"Zzz") {
            replaceText(finder, QStringLiteral("Lim"));
            letEventsRun();
        }
        replaceText(finder, QString::fromLatin1(c.typed));
        letEventsRun();
        // The row is read from the data control behind the list, because the window still shows
        // its former item at this point.
        const db::Recordset& rows = find<ui::DataControl>(QStringLiteral("datPickList")).recordset();
        EXPECT_EQ(rows.value(u"Record Number").toText(), QString::fromLatin1(c.found));
        EXPECT_EQ(beeps() - before, c.beeps);
    }
    // Enter makes the row found the window's item.
    pressKey(find<ui::TextBox>(QStringLiteral("txtPickListFind")), Qt::Key_Return);
    letEventsRun();
    // After the last case the list stands on 89, and Enter carries that row into the window.
    EXPECT_EQ(shownItem(), QStringLiteral("89"));
}

// The beep comes on arriving at the first row: a single Up from the second row moves and beeps
// once.
TEST_F(ItemStatsTest, TheArrowsMoveOneRowAndBeepAtTheFirst)
{
    openFromMenu();
    auto& finder = find<ui::TextBox>(QStringLiteral("txtPickListFind"));
    finder.setFocus(Qt::OtherFocusReason);
    // The reference follows the control's current row, so the same variable is read after each
    // key.
    const db::Recordset& rows = find<ui::DataControl>(QStringLiteral("datPickList")).recordset();
    pressKey(finder, Qt::Key_Down);
    letEventsRun();
    EXPECT_EQ(rows.value(u"Item Name").toText(), QStringLiteral("Bacon Cheeseburger"));
    // Counted after the Down key, so the difference belongs to the Up key alone.
    const int before = beeps();
    pressKey(finder, Qt::Key_Up);
    letEventsRun();
    EXPECT_EQ(rows.value(u"Item Name").toText(), QStringLiteral("Avocados, Hass"));
    EXPECT_EQ(beeps() - before, 1);
}

// Compares ratios and not fixed sizes: more than twice the narrow width when widened, and less
// than half the wide minimum after an item is chosen.
TEST_F(ItemStatsTest, ViewWidensTheFinderAndASelectionNarrowsIt)
{
    openFromMenu();
    auto& finder = find<finders::FinderPanel>(QStringLiteral("fraPickListGrid"));
    const int narrow = finder.width();
    click(find<QPushButton>(QStringLiteral("cmdPickListSize")));
    letEventsRun();
    // The wide state is read as a minimum width, which the surrounding layout must respect; the
    // actual width may be larger.
    const int wide = finder.minimumWidth();
    EXPECT_GT(wide, narrow * 2);
    chooseItem(84);
    EXPECT_LT(finder.minimumWidth(), wide / 2);
}

// Deleting 85 goes to the item before it by name, 184. Deleting 90 has nothing before it, so the
// list's new first item is shown.
TEST_F(ItemStatsTest, DeletingAnItemShowsTheItemBeforeItOrTheFirst)
{
    openOn(85);
    // Garlic, Peeled comes after Garlic Herb Butter by name.
    ui.answerMessage(ui::Answer::Yes);
    // The Yes is for the question whether to delete, and the OK for a message that may follow it.
    // Both are given before the click.
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarDelete")));
    letEventsRun();
    // The next check reads the front of the list, which must not be empty.
    ASSERT_GE(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("Are you sure you want to delete #85, 'Garlic, Peeled'?"));
    EXPECT_FALSE(itemExists(85));
    EXPECT_EQ(shownItem(), QStringLiteral("184"));

    // The first item by name: the rebuilt list's first.
    chooseItem(90);
    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarDelete")));
    letEventsRun();
    // Avocados, Hass is gone, so Bacon Cheeseburger, second until now, has become the first.
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Bacon Cheeseburger"));

    // Declined: nothing changes.
    ui.answerMessage(ui::Answer::No);
    // One answer is enough here, because a No ends the matter at the question.
    click(find<QPushButton>(QStringLiteral("cmdToolBarDelete")));
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Bacon Cheeseburger"));
}

// Follows the New button through both answers: Cancel stays on the statistics window with the
// finder switched off, OK opens the main item window on the same item.
TEST_F(ItemStatsTest, NewAnsweredWithCancelLeavesTheFinderOff)
{
    openOn(84);
    ui.answerMessage(ui::Answer::Cancel);
    click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    // Must hold before the message is read by index.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("New records are started from the Main Item Window.  Do you want to switch now?"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("grdPickList")).isEnabled());
    EXPECT_FALSE(items::frmItemMain::isLoaded());
    // Entering the name field sorts the finder again, which switches it on.
    enter(QStringLiteral("cboDisplayUnits"));
    enter(QStringLiteral("txtNameName"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("grdPickList")).isEnabled());

    ui.answerMessage(ui::Answer::OK);
    click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    // Stops the test if the window did not load, because the next line asks for its instance.
    ASSERT_TRUE(items::frmItemMain::isLoaded());
    EXPECT_EQ(controlText(items::frmItemMain::instance(), QStringLiteral("fraItemNumber")),
              QStringLiteral("84"));
}

// Item 171 travels from this window to the recipe, main and extras windows and returns from each.
// Its number is checked at each stop, so a failure points to the step that lost it.
TEST_F(ItemStatsTest, TheToolBarHandsTheItemToTheOtherItemWindowsAndTheyHandItBack)
{
    openOn(171);
    click(find<QPushButton>(QStringLiteral("cmdToolBarRecipe")));
    letEventsRun();
    ASSERT_TRUE(recipes::frmItemRecipe::isLoaded());
    EXPECT_EQ(controlText(recipes::frmItemRecipe::instance(), QStringLiteral("fraItemNumber")),
              QStringLiteral("171"));
    // The recipe window's Stats button: the statistics window follows.
    recipes::frmItemRecipe& recipe = recipes::frmItemRecipe::instance();
    // The button belongs to the recipe window, so it is looked up there and not in the statistics
    // window.
    click(control<QPushButton>(recipe, QStringLiteral("cmdToolBarViewStats")));
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("171"));

    click(find<QPushButton>(QStringLiteral("cmdToolBarViewMain")));
    letEventsRun();
    items::frmItemMain& main = items::frmItemMain::instance();
    EXPECT_EQ(controlText(main, QStringLiteral("fraItemNumber")), QStringLiteral("171"));
    // The main window moves on and sends its item over.
    recipe.Unload();
    // The recipe window is closed and its events are finished before the main window comes
    // forward. Its reference is not used after this.
    letEventsRun();
    // Brings the main window to the front again, as its Stats button is to be pressed from there.
    main.Show();
    letEventsRun();
    click(control<QPushButton>(main, QStringLiteral("cmdToolBarViewStats")));
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("171"));

    // The extras window takes the item, and its Stats button hands it back.
    click(find<QPushButton>(QStringLiteral("cmdToolBarMore")));
    letEventsRun();
    ASSERT_TRUE(itemstats::frmItemExtras::isLoaded());
    itemstats::frmItemExtras& extras = itemstats::frmItemExtras::instance();
    EXPECT_EQ(controlText(extras, QStringLiteral("fraItemNumber")), QStringLiteral("171"));
    click(control<QPushButton>(extras, QStringLiteral("cmdToolBarViewStats")));
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("171"));
    // The whole round trip passes without a message, so none of the windows had to ask or
    // complain.
    EXPECT_TRUE(ui.messages().empty());
}

// The tool bar is short of room: its buttons narrow, but never below their caption.
TEST_F(ItemStatsTest, TheToolBarButtonsShowTheirCaptionsWholeAtTheDesignSize)
{
    frmItemStats& opened = openFromMenu();
    // The design size is given in twips and converted to pixels, which keeps the check independent
    // of the screen's scale.
    opened.subWindow()->resize(ui::twipsToPixels(9150, 6760));
    letEventsRun();
    for (QPushButton* button : find<QWidget>(QStringLiteral("fraToolBar")).findChildren<QPushButton*>()) {
        // The ampersand marks the shortcut letter and is not drawn, so it is left out of the width
        // measured. text() returns a copy; the button's caption stays as it is.
        const QString caption = button->text().remove(QLatin1Char('&'));
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
    }
}

// A build-to figure of thousands showed as ",999.04"; a wider box must not push the page sideways.
TEST_F(ItemStatsTest, TheParBoxesShowFiguresOfThousandsWholeOnAPageThatDoesNotScroll)
{
    frmItemStats& opened = openFromMenu();
    opened.subWindow()->resize(ui::twipsToPixels(9150, 6760));
    letEventsRun();
    for (const char* name : {"txtOrderMinPar", "fraOrderBuildToPar", "txtOrderMaxPar",
                             "fraOrderBuildToMaxPar", "txtOrderStdOrd"}) {
        auto& box = find<QWidget>(QString::fromLatin1(name));
        // Measured in the box's own font with a sample figure in the thousands. It has to be
        // strictly wider than the text.
        EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(QStringLiteral("1,999.04"))) << name;
    }
    // The group box sits in the page's content widget, that in the scroll area's viewport, and
    // that in the scroll area: three parents up. The cast gives null if the nesting changes, and
    // the assertion then stops the test.
    auto* page = qobject_cast<QScrollArea*>(
        find<QWidget>(QStringLiteral("fraOrder")).parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(page, nullptr);
    // A maximum of 0 means that the content fits and there is nothing to scroll to.
    EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << "the order page scrolls sideways";
}

// Sizes are compared with the design size of 9150 x 6760 twips: too narrow a frame goes back to
// it, a larger one is allowed, and a double-click returns to it.
TEST_F(ItemStatsTest, ItKeepsItsDesignSizeAtLeastAndItsFinderGrowsWithIt)
{
    frmItemStats& opened = openFromMenu();
    QMdiSubWindow& frame = *opened.subWindow();
    const QSize design = ui::twipsToPixels(9150, 6760);
    frame.resize(design.width() - 40, design.height() + 100);
    letEventsRun();
    // The frame was made 40 pixels too narrow but 100 taller, and both directions return to the
    // design size.
    EXPECT_EQ(frame.size(), design);
    // The pick list takes the growth the tabs beside it leave (their widest page shown whole), never
    // less than its narrow width.
    auto& pickList = find<finders::FinderPanel>(QStringLiteral("fraPickListGrid"));
    EXPECT_LE(pickList.width(), ui::twipsToPixels(1935));
    EXPECT_GE(pickList.width(), ui::twipsToPixels(1815));
    for (int growth : {1005, 4500}) {
        frame.resize(design.width() + ui::twipsToPixels(growth), design.height() + ui::twipsToPixels(495));
        letEventsRun();
        // An upper bound for the list's share: at most 1935 + 1005 = 2940 twips in the first pass
        // and 1935 + 4500 = 6435 in the second.
        EXPECT_LE(pickList.width(), ui::twipsToPixels(1935 + growth));
    }
    // The bound in the loop would also hold for a list that did not grow at all. After the larger
    // growth it must be wider than at the design size.
    EXPECT_GT(pickList.width(), ui::twipsToPixels(1935));

    // A double-click on the background returns it to its design size.
    ASSERT_EQ(opened.childAt(1, 1), nullptr);
    // The click goes to the window itself at (1, 1), a point just shown to be free of child
    // controls, so it counts as a click on the background.
    QTest::mouseDClick(&opened, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    letEventsRun();
    EXPECT_EQ(frame.size(), design);
}

// Beside a pick list grown with the window, every page shows whole: the Purchase page's columns ("%
// Change", "Unit Average") were cut, with a scroll bar, in a window 3/4 of a 1440 x 900 screen wide.
TEST_F(ItemStatsTest, EveryPageShowsWholeBesideAGrownPickList)
{
    frmItemStats& opened = openFromMenu();
    // 9150 + 4500 = 13650 twips wide, with the height left at the design size.
    opened.subWindow()->resize(ui::twipsToPixels(9150 + 4500, 6760));
    letEventsRun();
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexStats"));
    for (int tab = 0; tab < tabs.count(); ++tab) {
        SCOPED_TRACE(tab);
        // Each page is brought to the front before it is measured, and the events are run so that
        // its layout is settled.
        chooseTab(tabs, tab);
        letEventsRun();
        // Here the tab's widget is the scroll area itself, so no climb through the parents is
        // needed.
        auto* page = qobject_cast<QScrollArea*>(tabs.widget(tab));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0);
    }
}

// Help rows are found by a source made of the window's number and a control name. A custom message
// comes first, then two spaces and the standard one; a row without a custom message shows the
// standard text alone.
TEST_F(ItemStatsTest, TheHelpPanelShowsTheControlsHelp)
{
    run(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Custom Message], [Standard Message]) "
                       "VALUES ('26.cboDisplayUnits', 'Ours.', 'The unit quantities are shown in.')"));
    run(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Standard Message]) "
                       "VALUES ('26.vsiActivity', 'Activity by period.')"));
    // Makes the session's open recordset take in the two new rows before the window looks for its
    // help.
    session.rsEntrySettings.requery();
    openOn(84);
    enter(QStringLiteral("cboDisplayUnits"));
    EXPECT_EQ(text(QStringLiteral("fraAutoHelp")),
              QStringLiteral("Ours.  The unit quantities are shown in."));
    showTab(frmItemStats::ActivityTab);
    // Showing a page counts as well: its own help replaces that of the control entered before.
    EXPECT_EQ(text(QStringLiteral("fraAutoHelp")), QStringLiteral("Activity by period."));
}

} // namespace
