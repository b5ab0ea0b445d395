// F1 in every window of the program opens the window's own help topic: the one its Help button opens,
// tab by tab, and never the main window's page, which is not the window's.

#include <algorithm>
#include <set>
#include <typeinfo>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/EveryWindow.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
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
    // Windows whose Help button opens nothing (the item statistics and extras) or whose F1 opens
    // another topic than the button on purpose: F1 on the file listings' Recipes tab opens the recipe
    // listing's topic, while the button opens the listings' page on every tab.
    struct Expected {
        QString window;
        int tab;
        int topic;
    };
    const Expected expected[] = {
        {QStringLiteral("frmItemStats"), 0, 40003},
        {QStringLiteral("frmItemExtras"), 0, 40003},
        {QStringLiteral("frmPrintListings"), 1, 40110},
    };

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
            const auto special =
                std::find_if(std::begin(expected), std::end(expected),
                             [&](const Expected& e) { return e.window == name && e.tab == tab; });
            if (special != std::end(expected)) {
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

} // namespace
