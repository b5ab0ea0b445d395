// Windows opened from their menu entries in a main window of the size it first takes on a 1024x768
// and on a 1440x900 screen show every caption whole: labels, check boxes, buttons and group box titles
// as wide as their text, and the grids' columns as wide as their headings and the rows on screen.

#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "app/MenuWindowFixture.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/GridInspection.h"

namespace {

using namespace vesk;

// The part of the control its window shows: its width, less what its parents cut off.
int shownWidth(const QWidget& control)
{
    return control.visibleRegion().boundingRect().width();
}

QString shownText(QString caption)
{
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// The width a caption's control needs to show it whole; 0 for a control without one.
int neededWidth(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()
                   ? 0
                   : label->minimumSizeHint().width();
    if (const auto* box = qobject_cast<const QGroupBox*>(&control)) {
        if (box->title().isEmpty())
            return 0;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return title.right() + 1;
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return static_cast<const QAbstractButton&>(control).text().isEmpty() ? 0 : control.sizeHint().width();
    // A push button's least width is the style's; its caption needs its text and the button's frame.
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->text().isEmpty() ? 0
                                        : button->fontMetrics().horizontalAdvance(shownText(button->text())) +
                                              2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) / 2;
    return 0;
}

// "caption (shown of needed)" for every shown caption of the window that is cut, and "grid: columns"
// for every shown grid with columns narrower than their heading and rows on screen.
QStringList cutCaptions(QWidget& window)
{
    QStringList cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (auto* grid = qobject_cast<ui::DataGrid*>(control)) {
            const QStringList columns = cutColumnsOnScreenOnceLaidOut(*grid);
            if (!columns.isEmpty())
                cut << grid->objectName() + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
            continue;
        }
        const int needed = neededWidth(*control);
        if (needed > 0 && shownWidth(*control) < needed) {
            QString caption;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                caption = label->text();
            else if (const auto* box = qobject_cast<const QGroupBox*>(control))
                caption = box->title();
            else
                caption = static_cast<const QAbstractButton*>(control)->text();
            cut << QStringLiteral("%1 (%2 of %3)")
                       .arg(shownText(caption))
                       .arg(shownWidth(*control))
                       .arg(needed);
        }
    }
    return cut;
}

// The main window as it first opens on the screen: the screen's room less what the window manager
// adds around it, at most the width and height that hold the largest window.
constexpr QSize smallScreenMain(1024 - 16, 768 - 40);
constexpr QSize wideScreenMain(1280, 820);

class WholeCaptionsTest : public MenuWindowTest {};

TEST_F(WholeCaptionsTest, WindowsShowTheirCaptionsAndTheirGridsColumnsWholeOnSmallAndWideScreens)
{
    struct Case {
        QSize main;
        const char* entry;
        // What the user does first: a statement on the company before the window opens, a button of
        // the window clicked once it is open.
        const char* before = nullptr;
        const char* click = nullptr;
    };
    // The first item of the statistics window's finder (Avocados, 0.96 cases counted) above its
    // minimum par, whose build-to panels then read "Above Min. Par".
    constexpr const char* aboveMinimumPar =
        "UPDATE Items SET [Min Par Level] = 0.5, [Max Par Level] = 0.75 WHERE [Item Name] = 'Avocados, Hass'";
    const Case cases[] = {
        // Dates with their times and posting dates are wider than their columns were drawn.
        {smallScreenMain, "mnuLists_Enter(0)"},
        {smallScreenMain, "mnuLists_Enter(1)"},
        {smallScreenMain, "mnuLists_Enter(2)"},
        {wideScreenMain, "mnuLists_Enter(1)"},
        // The last lists, scrolled into view: the later dates and posting dates.
        {smallScreenMain, "mnuLists_Enter(0)", nullptr, "cmdPosition(1)"},
        {smallScreenMain, "mnuLists_Enter(2)", nullptr, "cmdPosition(1)"},
        // The measure types ("Volume in Fluid Ounces") beside the finder.
        {smallScreenMain, "mnuItems_UseUnits"},
        {wideScreenMain, "mnuItems_UseUnits"},
        // The vendor finder's company names beside the vendor form.
        {wideScreenMain, "mnuItems_NameAddr"},
        {smallScreenMain, "mnuItems_NameAddr"},
        // The order page's build-to panels of an item above its minimum par.
        {smallScreenMain, "mnuItems_Statistics", aboveMinimumPar},
        {wideScreenMain, "mnuItems_Statistics", aboveMinimumPar},
        // The folder panels' headings and the settings file's box, whatever the platform's fonts.
        {wideScreenMain, "mnuFiles_Backup"},
        {smallScreenMain, "mnuFiles_Backup"},
        {smallScreenMain, "mnuFiles_Purge"},
        {smallScreenMain, "mnuFiles_ReinstateArchive"},
        // New List Options, opened by the list window's New.
        {smallScreenMain, "mnuLists_MultiListFunctions", nullptr, "cmdToolBarNew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.click ? std::string(", ") + c.click : std::string()) +
                     " in a main window of " + std::to_string(c.main.width()) + "x" +
                     std::to_string(c.main.height()));
        main->resize(c.main);
        ui::testing::letEventsRun();
        if (c.before)
            session.dbCompany.execute(QString::fromLatin1(c.before));
        ui::Form* window = open(c.entry);
        ASSERT_NE(window, nullptr);
        ui::testing::letEventsRun();
        if (c.click) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.click));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            ui::testing::letEventsRun();
            // The window the click opened, where it opened one.
            window = main->workspace().activeForm();
            ASSERT_NE(window, nullptr);
        }
        EXPECT_EQ(cutCaptions(*window), QStringList());
    }
}

// The item window's Pricing page shows its panels whole beside the finder, for every type of item,
// whichever panels the type hides.
TEST_F(WholeCaptionsTest, TheItemWindowsPricingPageIsWholeForEveryTypeOfItem)
{
    for (const QSize& size : {smallScreenMain, wideScreenMain}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        main->resize(size);
        ui::testing::letEventsRun();
        ui::Form* window = open("mnuItems_Items");
        ASSERT_NE(window, nullptr);
        ui::testing::letEventsRun();
        ui::testing::chooseTab(ui::testing::control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain")), 3);
        ui::testing::letEventsRun();
        auto& finder = ui::testing::control<ui::DataGrid>(*window, QStringLiteral("grdPickList"));
        // A stock item, a menu item, a bottle sold by the bottle.
        for (const QString& name : {QStringLiteral("Avocados, Hass"), QStringLiteral("Bacon Cheeseburger"),
                                    QStringLiteral("Lager, 12 oz Bottle")}) {
            SCOPED_TRACE(name.toStdString());
            ui::testing::control<ui::DataControl>(*window, QStringLiteral("datPickList"))
                .findFirst(QStringLiteral("[Item Name] = '") + name + u'\'');
            finder.followRecordset();
            const QModelIndex row = finder.currentIndex();
            finder.scrollTo(row);
            QTest::mouseDClick(finder.viewport(), Qt::LeftButton, {}, finder.visualRect(row).center());
            ui::testing::letEventsRun();
            EXPECT_EQ(ui::testing::controlText(*window, QStringLiteral("txtNameName")), name);
            EXPECT_EQ(cutCaptions(*window), QStringList());
        }
    }
}

// The list window shows its lines' columns whole on its Current List tab and its captions whole on
// every tab, whichever tab it opened on.
TEST_F(WholeCaptionsTest, TheListWindowShowsItsLinesWholeWhicheverTabItOpenedOn)
{
    for (const QSize& size : {smallScreenMain, wideScreenMain}) {
        for (const char* entry : {"mnuLists_ListProcessing", "mnuLists_MultiListFunctions"}) {
            SCOPED_TRACE(std::string(entry) + " in a main window of " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            main->resize(size);
            ui::testing::letEventsRun();
            ui::Form* window = open(entry);
            ASSERT_NE(window, nullptr);
            ui::testing::letEventsRun();
            auto& tabs = ui::testing::control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain"));
            for (int tab : {0, 1, 2, 3, 0}) {
                SCOPED_TRACE(tab);
                ui::testing::chooseTab(tabs, tab);
                ui::testing::letEventsRun();
                QStringList cut = cutCaptions(*window);
                // The process type beside the setups' names and numbers scrolls into the finder's view.
                cut.removeOne(QStringLiteral("grdPickList: Process Type"));
                EXPECT_EQ(cut, QStringList());
            }
        }
    }
}

// The Process Setups tab's finder shows the setups' names and numbers whole, and its Edit button its
// caption, also once the Current List tab's lines grid has taken its share of the window's width. The
// process type beside them is wider than the finder, which scrolls sideways to it.
TEST_F(WholeCaptionsTest, TheProcessSetupsFinderShowsNamesAndNumbersWholeAfterTheCurrentList)
{
    main->resize(smallScreenMain);
    ui::testing::letEventsRun();
    ui::Form* window = open("mnuLists_MultiListFunctions");
    ASSERT_NE(window, nullptr);
    ui::testing::letEventsRun();
    auto& tabs = ui::testing::control<ui::TabStrip>(*window, QStringLiteral("VSIndexMain"));
    for (int tab : {3, 0, 3}) {
        SCOPED_TRACE(tab == 0 ? "Current List" : "Process Setups");
        ui::testing::chooseTab(tabs, tab);
        ui::testing::letEventsRun();
    }
    auto& finder = ui::testing::control<ui::DataGrid>(*window, QStringLiteral("grdPickList"));
    const QStringList cut = cutColumnsOnScreenOnceLaidOut(finder);
    for (int column : {0, 1}) {
        SCOPED_TRACE(finder.column(column).caption.toStdString());
        EXPECT_FALSE(cut.contains(finder.column(column).caption));
        EXPECT_LE(finder.columnViewportPosition(column) + finder.columnWidth(column),
                  finder.viewport()->width());
    }
    const auto& edit = ui::testing::control<QPushButton>(*window, QStringLiteral("cmdPickListEdit"));
    EXPECT_EQ(edit.text(), QStringLiteral("&Edit"));
    EXPECT_GE(shownWidth(edit), neededWidth(edit));
}

} // namespace
