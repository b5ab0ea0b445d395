// F1 in every window of the program opens the window's own help topic: the one its Help button opens,
// tab by tab, and never the main window's page, which is not the window's. Every window opened from its
// menu entry starts with a control focused, and F1 there and its Help button open a page about it.

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/MenuWindowFixture.h"
#include "itemstats/frmItemExtras.h"
#include "itemstats/frmItemStats.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/EveryWindow.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;

constexpr int mainWindowTopic = 10;

// Answers every question as a user who backs out would, and records the help topics asked for.
class HelpRecorder final : public ui::MessageBoxService, public ui::HelpService {
public:
    ui::Answer showMessage(const ui::Message& message) override
    {
        if (const std::optional<ui::Answer> escape = ui::escapeAnswerOf(message.buttons))
            return *escape;
        const QList<ui::Answer> answers = ui::answersOf(message.buttons);
        return answers.contains(ui::Answer::No) ? ui::Answer::No : answers.front();
    }
    void showHelpContext(int contextNumber) override { topics.push_back(contextNumber); }

    std::vector<int> topics;
};

// The topic one action asked for; 0 for none, -1 for more than one.
template <class Action> int topicOf(HelpRecorder& help, Action action)
{
    help.topics.clear();
    action();
    ui::testing::letEventsRun();
    if (help.topics.empty())
        return 0;
    return help.topics.size() == 1 ? help.topics.front() : -1;
}

QPushButton* helpButton(ui::Form& window)
{
    for (const char* name : {"cmdHelp", "cmdToolBarHelp"})
        if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
            button && button->isVisibleTo(&window) && button->isEnabled())
            return button;
    return nullptr;
}

class WindowHelpTest : public ShellWindowTest {
protected:
    WindowHelpTest()
    {
        openSampleCompany();
        shell::SetNumberFormats(session.formats, 1, 1, 1, 0, 0, Value(qint16(0)));
        everywindow::registerEveryWindow();
    }
};

TEST_F(WindowHelpTest, F1InEveryWindowOpensTheTopicOfItsHelpButtonAndNeverTheMainWindows)
{
    HelpRecorder help;
    // The questions are answered as a user who backs out would; the rest stays with the fixture's services.
    ui::Services services = ui.services();
    services.messageBoxes = &help;
    services.help = &help;
    const ui::ServicesScope scope(services);
    ui::setHelpContextId(&mainWindow(), mainWindowTopic);

    // The windows whose own page is the program's: the greeting windows.
    const std::set<QString> greeting{QStringLiteral("frmAboutVesk"), QStringLiteral("frmSplash"),
                                     QStringLiteral("frmMDIArtPanel"),
                                     QStringLiteral("About Vesk for Windows")};
    // Windows whose F1 opens another topic than their Help button on purpose: the item statistics and
    // extras windows, whose Help buttons open nothing, open their tab's part of their page; the item
    // window's Group tab, chosen, opens its own page while the button opens the window's; F1 on the file
    // listings' Recipes tab opens the recipe listing's topic, while the button opens the listings' page
    // on every tab.
    struct Expected {
        QString window;
        int tab;
        int topic;
    };
    std::vector<Expected> expected{
        {QStringLiteral("frmItemMain"), 4, 40004},
        {QStringLiteral("frmPrintListings"), 1, 40110},
    };
    for (int tab = 0; tab < 6; ++tab)
        expected.push_back(
            {QStringLiteral("frmItemStats"), tab, itemstats::frmItemStats::tabHelpContexts[tab].number()});
    for (int tab = 0; tab < 2; ++tab)
        expected.push_back(
            {QStringLiteral("frmItemExtras"), tab, itemstats::frmItemExtras::tabHelpContexts[tab].number()});

    std::vector<std::pair<QString, shell::FormLoader>> windows;
    for (const QString& name : shell::registeredFormNames())
        windows.emplace_back(name, [name]() -> ui::Form& { return shell::loadForm(name); });
    for (const QString& caption : shell::registeredWindowCaptions())
        windows.emplace_back(caption, [caption]() -> ui::Form& { return *shell::loadWindow(caption); });
    ASSERT_GT(windows.size(), 30u);

    // A window registered under several names (a form name and captions) is looked at once.
    std::set<std::string> seen;
    for (const auto& [name, load] : windows) {
        SCOPED_TRACE(name.toStdString());
        ui::Form* window = nullptr;
        std::string type;
        QPointer<ui::Form> shown;
        try {
            window = &load();
            type = typeid(*window).name();
            shown = window;
            window->Show();
            ui::testing::letEventsRun();
        } catch (const RuntimeError& error) {
            ADD_FAILURE() << "the window did not open: " << error.description().toStdString();
            continue;
        }
        // A window that gave way at once (a list window with no lists) has nothing to press F1 in.
        if (!shown || !seen.insert(type).second) {
            if (shown)
                shown->Unload();
            ui::testing::letEventsRun();
            continue;
        }
        auto* tabs = window->findChild<QTabWidget*>();
        const int tabCount = tabs && tabs->isVisibleTo(window) ? tabs->count() : 1;
        for (int tab = 0; tab < tabCount && shown; ++tab) {
            SCOPED_TRACE(tab);
            if (tabCount > 1) {
                if (!tabs->isTabEnabled(tab))
                    continue;
                ui::testing::chooseTab(*tabs, tab);
                ui::testing::letEventsRun();
            }
            QWidget* focus = window->focusWidget();
            const int pressed =
                topicOf(help, [&] { ui::testing::pressKey(focus ? *focus : *window, Qt::Key_F1); });
            EXPECT_GT(pressed, 0) << "F1 opened no topic, or more than one";
            if (!greeting.count(name)) {
                EXPECT_NE(pressed, mainWindowTopic) << "F1 opened the main window's page";
            }
            const auto special = std::find_if(expected.begin(), expected.end(), [&](const Expected& e) {
                return e.window == name && e.tab == tab;
            });
            if (special != expected.end()) {
                EXPECT_EQ(pressed, special->topic);
                continue;
            }
            if (QPushButton* button = shown ? helpButton(*window) : nullptr) {
                const int clicked = topicOf(help, [&] { ui::testing::click(*button); });
                if (clicked != 0) {
                    EXPECT_EQ(pressed, clicked) << "F1 and the Help button open different topics";
                }
            }
        }
        // A window may have closed itself on the way (one that gives way to another as it is left).
        if (shown)
            shown->Unload();
        ui::testing::letEventsRun();
    }
}

class MenuWindowHelpTest : public MenuWindowTest {
protected:
    // The menu entries that open a window: every entry of the menus that is not a separator, a
    // submenu, greyed, or one of those that open a help topic or act on the windows already open.
    QList<QAction*> windowEntries() const
    {
        static const QStringList others{QStringLiteral("mnuQuit"),
                                        QStringLiteral("mnuExit"),
                                        QStringLiteral("mnuArrange_All"),
                                        QStringLiteral("mnu_Minimize_All"),
                                        QStringLiteral("mnu_Close_All"),
                                        QStringLiteral("mnuHelp_Help"),
                                        QStringLiteral("mnuHelp_Introduction"),
                                        QStringLiteral("mnuHelp_Startup"),
                                        QStringLiteral("mnuHelp_Tutorial"),
                                        QStringLiteral("mnuHelp_Reference"),
                                        QStringLiteral("mnuHelp_TroubleShootInstructions"),
                                        QStringLiteral("mnu_Readme")};
        QList<QAction*> entries;
        std::function<void(QMenu&)> walk = [&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (QMenu* submenu = action->menu())
                    walk(*submenu);
                else if (!action->isSeparator() && action->isEnabled() &&
                         !others.contains(action->objectName()))
                    entries << action;
            }
        };
        for (QAction* action : main->menuBar()->actions())
            if (QMenu* menu = action->menu())
                walk(*menu);
        return entries;
    }
};

TEST_F(MenuWindowHelpTest, EveryWindowOpenedFromItsMenuHasAControlFocusedAndF1AndItsHelpButtonOpenItsPage)
{
    HelpRecorder help;
    ui::Services services = ui.services();
    services.messageBoxes = &help;
    services.help = &help;
    const ui::ServicesScope scope(services);
    // The windows whose Help button opens nothing, as designed: F1 opens their page.
    const std::set<QString> silentHelp{QStringLiteral("Item Statistics Window"),
                                       QStringLiteral("Item Extras Window")};

    const QList<QAction*> entries = windowEntries();
    ASSERT_GT(entries.size(), 30);
    for (QAction* entry : entries) {
        SCOPED_TRACE(entry->objectName().toStdString());
        main->workspace().unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
        choose(*entry);
        const QPointer<ui::Form> window = main->workspace().activeForm();
        // A list window with no list of its kind asks to start one; answered No, it opens nothing.
        if (!window)
            continue;
        SCOPED_TRACE(window->windowTitle().toStdString());

        // Where the user's keys go: a control of the window, not the window itself.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == window || !window->isAncestorOf(focus)) {
            ADD_FAILURE() << "no control of the window has the focus";
            continue;
        }
        const int pressed = topicOf(help, [&] { ui::testing::pressKey(*focus, Qt::Key_F1); });
        EXPECT_GT(pressed, 0) << "F1 opened no page, or more than one";
        // The About window's page is the program's: the main window's.
        if (window && window->windowTitle() != u"About Vesk for Windows") {
            EXPECT_NE(pressed, mainWindowTopic) << "F1 opened the main window's page";
        }
        if (QPushButton* button = window ? helpButton(*window) : nullptr) {
            const int clicked = topicOf(help, [&] { ui::testing::click(*button); });
            if (silentHelp.count(window->windowTitle())) {
                EXPECT_EQ(clicked, 0);
            } else {
                EXPECT_GT(clicked, 0) << "the Help button opened no page";
            }
        }
    }
}

// F1 opens the page of the focused control, else of its tab, else of its window: in a finder beside
// the tabs the window's page, on a tab just clicked that tab's page.
TEST_F(MenuWindowHelpTest, F1OpensThePageOfTheFocusedControlElseOfItsTabElseOfItsWindow)
{
    HelpRecorder help;
    ui::Services services = ui.services();
    services.messageBoxes = &help;
    services.help = &help;
    const ui::ServicesScope scope(services);

    struct Case {
        const char* entry;
        // The control given the focus by a click (empty: the tab clicked).
        const char* control;
        int tab;
        int topic;
    };
    const Case cases[] = {
        {"mnuLists_ListProcessing", "txtPickListFind", -1, 50090},
        {"mnuLists_ListProcessing", "", 2, 50040},
        {"mnuItems_Items", "txtPickListFind", -1, 40003},
        {"mnuItems_Items", "", 4, 40004},
        {"mnuItems_Statistics", "", 2, 40230},
        {"mnuItems_Statistics", "txtPickListFind", -1, 40200},
        {"mnuItems_Extras", "", 1, 40320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.control + " " + std::to_string(c.tab));
        main->workspace().unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
        QAction* entry = main->menuEntry(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        choose(*entry);
        ui::Form* window = main->workspace().activeForm();
        ASSERT_NE(window, nullptr);
        if (c.tab >= 0) {
            auto* tabs = window->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            ui::testing::chooseTab(*tabs, c.tab);
        } else {
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.control));
            ASSERT_NE(control, nullptr);
            QTest::mouseClick(control, Qt::LeftButton);
        }
        ui::testing::letEventsRun();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(topicOf(help, [&] { ui::testing::pressKey(*focus, Qt::Key_F1); }), c.topic);
    }
}

} // namespace
