/*
 * Brings up a started main window for a test and opens other windows through its menus. The
 * constructor shows and activates the main window before starting it up; open then clears the
 * workspace, finds the entry and has choose work the menu by key. Pending events are run between
 * these stages, so the next one acts on their results.
 */
#include "app/MenuWindowFixture.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "platform/ui/Form.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/EveryWindow.h"

using namespace vesk;

MenuWindowTest::MenuWindowTest() : ShellTest(SampleCompany::AsFirstRunMakesIt)
{
    everywindow::registerEveryWindow();
    main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
    main->show();
    main->activateWindow();
    // ASSERT macros cannot be used in a constructor, so a failure here is recorded and the start
    // goes on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_TRUE(main->startUp());
    ui::testing::letEventsRun();
}

MenuWindowTest::~MenuWindowTest()
{
    main->workspace().unloadAll(ui::UnloadMode::Code);
    ui::testing::letEventsRun();
}

void MenuWindowTest::choose(QAction& entry)
{
    QMenu* menu = nullptr;
    // An action can be attached to objects other than menus; the first QMenu among them is taken.
    for (QObject* holder : entry.associatedObjects())
        if ((menu = qobject_cast<QMenu*>(holder)))
            break;
    // A failure here leaves only choose, and open still answers the active form.
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    ui::testing::letEventsRun();
    // Return triggers the menu's active action, so the entry must be highlighted first.
    menu->setActiveAction(&entry);
    QTest::keyClick(menu, Qt::Key_Return);
    ui::testing::letEventsRun();
}

ui::Form* MenuWindowTest::open(const char* controlName)
{
    // Without this, a window left from an earlier call could be answered as the newly opened one.
    main->workspace().unloadAll(ui::UnloadMode::Code);
    ui::testing::letEventsRun();
    QAction* entry = main->menuEntry(QString::fromLatin1(controlName));
    if (!entry) {
        ADD_FAILURE() << "no menu entry " << controlName;
        return nullptr;
    }
    choose(*entry);
    return main->workspace().activeForm();
}
