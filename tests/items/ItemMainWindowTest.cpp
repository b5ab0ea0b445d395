/*
 * Opens the item main window on the test company's records and checks what the user sees of it:
 * the item shown, the storing of an item as it is left, the frame's size, the help topic, the
 * captions. Each test opens the window through the fixture, by openFromMenu or openOn, then acts
 * on controls looked up by name and reads the result from those controls, from the database with
 * stored, or from the calls the fixture's ui records. Edits are checked in the database after the
 * item or window is left, because leaving is what stores them. Where a test resizes, clicks or
 * moves the focus, letEventsRun comes before the reading, since Qt posts part of that work to the
 * event loop.
 */
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "ItemMainFixture.h"
#include "finders/FinderPanel.h"
#include "items/core/ItemMainGeometry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// The same window is opened twice under two sorts, and the first item tells them apart: by name
// (0) Avocados, item 90, leads; by number (1) item 84 does. The finder's caption follows the sort.
TEST_F(ItemMainTest, FromTheMenuItShowsTheFirstItemOfTheRememberedSort)
{
    struct Case {
        int sort;
        const char* item;
        const char* name;
        const char* finder;
    };
    for (const Case& c : {Case{0, "90", "Avocados, Hass", "Item Name &Finder"},
                          Case{1, "84", "Yellow Onions", "Item Number &Finder"}}) {
        SCOPED_TRACE(c.sort);
        // Written before the window opens, since the opening is what has to pick the setting up; a
        // row that fails to update fails the test here rather than in the checks below.
        session.dbCompany.execute(
            QStringLiteral(
                "UPDATE [Entry Settings] SET [Pick List Sort] = %1 WHERE [Source] = '22.cboPickListSortName'")
                .arg(c.sort),
            db::OnRowError::Fail);
        frmItemMain& opened = openFromMenu();
        EXPECT_EQ(opened.windowTitle(), QStringLiteral("Item Main Window"));
        EXPECT_EQ(shownItem(), QString::fromLatin1(c.item));
        EXPECT_EQ(text(QStringLiteral("txtNameName")), QString::fromLatin1(c.name));
        EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex(), c.sort);
        EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QString::fromLatin1(c.finder));
        EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Item S&ort"));
        EXPECT_TRUE(opened.tag().isEmpty());
        EXPECT_TRUE(ui.messages().empty());
        // The window has to go before the next pass, which would otherwise meet one already open
        // instead of an opening under the new sort. A refused unload therefore ends the test.
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

TEST_F(ItemMainTest, OpenedOnAnItemItShowsThatItem)
{
    frmItemMain& opened = openOn(106);
    EXPECT_EQ(shownItem(), QStringLiteral("106"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Heavy Cream"));
    EXPECT_EQ(text(QStringLiteral("fraNameType")), QStringLiteral("Non-Sale Stock"));
    EXPECT_TRUE(opened.tag().isEmpty());
    // Opened again on another item from another window.
    switchAway();
    // The window returned is not taken: the checks go on with the reference from the first
    // opening, so the second call has to reuse that window and move it from 106 to 133.
    openOn(133, QStringLiteral("frmItemStats"));
    EXPECT_EQ(shownItem(), QStringLiteral("133"));
    EXPECT_TRUE(opened.tag().isEmpty());
}

// An unknown number is no error to the user: the window left on 106 comes back on 106, and no
// message is shown.
TEST_F(ItemMainTest, AnItemNumberNoItemHasLeavesTheWindowWhereItWas)
{
    openOn(106);
    switchAway();
    openOn(99999);
    EXPECT_EQ(shownItem(), QStringLiteral("106"));
    EXPECT_TRUE(ui.messages().empty());
}

// While the window is away, its tag holds its own name and a carrier label the item's number;
// coming back uses the number and empties the tag.
TEST_F(ItemMainTest, ItComesBackToItsItemAfterAnotherWindow)
{
    frmItemMain& opened = openOn(106);
    replaceText(find<QLineEdit>(QStringLiteral("txtVendorItemCode")), QStringLiteral("HC-1"));
    switchAway();
    // Left, it stored the item and remembers it.
    EXPECT_EQ(stored(106, QStringLiteral("Vendor Item Part No")), Value(QStringLiteral("HC-1")));
    EXPECT_EQ(opened.tag(), QStringLiteral("frmItemMain"));
    EXPECT_EQ(opened.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QStringLiteral("106"));

    // Another window changes the item meanwhile.
    store(106, QStringLiteral("[Item Name] = 'Heavy Cream 40%'"));
    // The name was changed in the database behind the window, so showing "Heavy Cream 40%" proves
    // that the record is read again and not shown from what the window held.
    comeBack();
    EXPECT_EQ(shownItem(), QStringLiteral("106"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Heavy Cream 40%"));
    EXPECT_TRUE(opened.tag().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, TheUserMovesBetweenItemsAndTheItemLeftIsStored)
{
    openFromMenu();
    chooseItem(106);
    EXPECT_EQ(shownItem(), QStringLiteral("106"));
    replaceText(find<QLineEdit>(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-7"));
    chooseItem(84);
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Yellow Onions"));
    EXPECT_EQ(stored(106, QStringLiteral("Bin Number")), Value(QStringLiteral("B-7")));
    // Going back to 106 closes the circle: the bin number typed, stored on leaving for 84, is what
    // the box is filled with again.
    chooseItem(106);
    EXPECT_EQ(text(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-7"));
}

// No reference to the window is kept, since Exit closes it; the bar code is read from the
// database, the one place left to find it.
TEST_F(ItemMainTest, ExitStoresTheItemAndCloses)
{
    openOn(84);
    replaceText(find<QLineEdit>(QStringLiteral("txtVendorBarCode")), QStringLiteral("0123456789"));
    click(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
    letEventsRun();
    EXPECT_FALSE(frmItemMain::isLoaded());
    EXPECT_EQ(stored(84, QStringLiteral("UPC Bar Code")), Value(QStringLiteral("0123456789")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainTest, ItLoadsAtThreeQuartersOfTheMainWindowAndKeepsItsDesignSizeAtLeast)
{
    frmItemMain& opened = openFromMenu();
    QMdiSubWindow& frame = *opened.subWindow();
    const QSize main = mainWindow().frameGeometry().size();
    // The share is taken in twips and turned back to pixels, the road the expected size has to
    // follow to round alike. At 15 twips to the pixel, a main window 1000 pixels wide is 15000
    // twips, three quarters are 11250, and the frame is 750 pixels.
    EXPECT_EQ(frame.size(), QSize(ui::twipsToPixels(ui::pixelsToTwips(main.width()) * 3 / 4),
                                  ui::twipsToPixels(ui::pixelsToTwips(main.height()) * 3 / 4)));

    const QSize design = ui::twipsToPixels(items::itemMainDesignWidth, items::itemMainDesignHeight);
    // Too narrow by 40 pixels but 100 taller than the design: the frame returns to the design size
    // in both directions, so the extra height is dropped too.
    frame.resize(design.width() - 40, design.height() + 100);
    letEventsRun();
    EXPECT_EQ(frame.size(), design);
    auto& pickList = find<finders::FinderPanel>(QStringLiteral("fraPickListGrid"));
    EXPECT_EQ(pickList.width(), ui::twipsToPixels(1815));

    // Wider: the tabs' pages show whole first, whatever the item chosen shows on them (the Pricing page's
    // panels side by side, "N/A to Type", "Bottle Price", "Volume Not Set", suggested prices), and the
    // pick list takes the rest of the width, up to the width its rule gives it.
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexMain"));
    for (const int wider : {1005, 6000, 12000}) {
        SCOPED_TRACE(wider);
        showTab(0);
        frame.resize(design.width() + ui::twipsToPixels(wider), design.height() + ui::twipsToPixels(495));
        letEventsRun();
        for (int page = 0; page < tabs.count(); ++page) {
            SCOPED_TRACE(page);
            showTab(page);
            // A stock item, a bottle sold by the bottle, a menu item.
            for (const qint32 item : {84, 146, 151}) {
                SCOPED_TRACE(item);
                chooseItem(item);
                letEventsRun();
                // The cast is unchecked, so every page of the strip must be a QScrollArea. A
                // horizontal maximum of 0 means that the page fits its width with nothing to
                // scroll to.
                const auto& scrolling = static_cast<const QScrollArea&>(*tabs.currentWidget());
                EXPECT_EQ(scrolling.horizontalScrollBar()->maximum(), 0);
            }
        }
        // An upper bound and not an exact width, because the pages take their room first and may
        // leave the pick list less than its rule allows.
        EXPECT_LE(pickList.width(),
                  ui::twipsToPixels(items::pickListNarrowWidth(ui::pixelsToTwips(frame.width()) - 9295)));
    }
    // The frame still has the last and widest size of the loop, where the pick list must have
    // grown past its width at the design size.
    EXPECT_GT(pickList.width(), ui::twipsToPixels(1815));
}

TEST_F(ItemMainTest, ADoubleClickOnTheBackgroundRestoresTheDesignSize)
{
    frmItemMain& opened = openFromMenu();
    QMdiSubWindow& frame = *opened.subWindow();
    frame.resize(800, 560);
    letEventsRun();
    // The double click counts only on bare background, so the point must have no child control
    // over it; a control moved into that corner stops the test here.
    ASSERT_EQ(opened.childAt(1, 1), nullptr);
    QTest::mouseDClick(&opened, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    letEventsRun();
    EXPECT_EQ(frame.size(), ui::twipsToPixels(items::itemMainDesignWidth, items::itemMainDesignHeight));
}

TEST_F(ItemMainTest, TheTabsSetTheHelpTopic)
{
    openFromMenu();
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexMain"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("&1 Classes"));
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("&2 Purchase"));
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("&3 Conversions"));
    EXPECT_EQ(tabs.tabText(3), QStringLiteral("&4 Pricing, Weight"));
    EXPECT_EQ(tabs.tabText(4), QStringLiteral("&5 Group"));
    struct Step {
        // Counted from 0, while the captions count from 1: tab 3 is "&4 Pricing, Weight".
        int tab;
        int topic;
    };
    // The Pricing, Weight tab keeps the topic of the tab before it.
    for (const Step& step :
         {Step{4, 40004}, Step{3, 40004}, Step{0, 40003}, Step{3, 40003}, Step{2, 40003}}) {
        SCOPED_TRACE(step.tab);
        showTab(step.tab);
        EXPECT_EQ(ui::helpContextId(&tabs), step.topic);
    }
}

TEST_F(ItemMainTest, TheHelpPanelsOpenTheWindowsHelpAndTheTabStripClearsThem)
{
    openFromMenu();
    for (const char* panel : {"fraAutoHelp", "fraQuestionMark"}) {
        ui.clearCalls();
        QTest::mouseClick(&find<QLabel>(QString::fromLatin1(panel)), Qt::LeftButton);
        letEventsRun();
        // The whole list of calls is compared, so a click that opened the help twice, or also
        // showed a message, would fail. The list is cleared before each click for that reason.
        EXPECT_EQ(ui.calls(), (std::vector<UiCall>{{CallKind::Help, {}, QStringLiteral("40003")}})) << panel;
    }
    ui.clearCalls();
    click(find<QPushButton>(QStringLiteral("cmdToolBarHelp")));
    EXPECT_EQ(ui.calls(), (std::vector<UiCall>{{CallKind::Help, {}, QStringLiteral("40003")}}));

    // The text is put in by hand so that there is something to clear; the focus then goes to the
    // tab bar inside the strip, which is what empties the panel.
    find<QLabel>(QStringLiteral("fraAutoHelp")).setText(QStringLiteral("Some help"));
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexMain"));
    tabs.tabBar()->setFocus();
    letEventsRun();
    EXPECT_TRUE(text(QStringLiteral("fraAutoHelp")).isEmpty());
}

TEST_F(ItemMainTest, TheToolBarAndTheHeader)
{
    openFromMenu();
    struct Button {
        const char* name;
        const char* caption;
        const char* tip;
    };
    for (const Button& b : {Button{"cmdToolBarNew", "&New", "Make new item records."},
                            Button{"cmdToolBarPrint", "&Print", "Print item records."},
                            Button{"cmdToolBarDelete", "&Delete", "Delete this item record."},
                            Button{"cmdToolBarTools", "&Tools", "Disabled in this version."},
                            Button{"cmdToolBarRecipe", "&Recipe", "Open the item recipe window."},
                            Button{"cmdToolBarViewStock", "Extr&as", "Open the item extras window."},
                            Button{"cmdToolBarViewStats", "St&ats", "Open the item statistics window."},
                            Button{"cmdToolBarHelp", "&Help", "Open the help manual."},
                            Button{"cmdToolBarExit", "E&xit", "Close this window."}}) {
        SCOPED_TRACE(b.name);
        auto& button = find<QPushButton>(QString::fromLatin1(b.name));
        EXPECT_EQ(button.text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(button.toolTip(), QString::fromLatin1(b.tip));
    }
    auto& types = find<ui::ComboBox>(QStringLiteral("cboItemType"));
    // The counts are asserted before the entries are read, so a shorter list stops the test at its
    // length; entries count from 0, which makes 7 the last of 8.
    ASSERT_EQ(types.count(), 6);
    EXPECT_EQ(types.itemText(2), QStringLiteral("For-Sale Menu Item"));
    auto& systems = find<ui::ComboBox>(QStringLiteral("cboConverMeasure"));
    ASSERT_EQ(systems.count(), 8);
    EXPECT_EQ(systems.itemText(7), QStringLiteral("Liters & Mils"));
    // The vendor's information waits for its button.
    EXPECT_FALSE(shown(QStringLiteral("fraVendorInfo")));
    EXPECT_FALSE(shown(QStringLiteral("txtVendorNotes")));
    // Until an item's number is put there, the carrier label reads as its own name; after the
    // window is left on item 106 it reads "106".
    EXPECT_EQ(text(QStringLiteral("lblCallingItem")), QStringLiteral("lblCallingItem"));
}

} // namespace
