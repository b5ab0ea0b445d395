// The list window's header after a refusal: the keys typed next go into the box refused.

#include <functional>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

// Any other window of the program.
class frmBesideLists : public ui::Form, public ui::DefaultInstance<frmBesideLists> {
public:
    frmBesideLists() { setWindowTitle(QStringLiteral("Beside")); }
};

using ListHeaderRefusalTest = ListWindowTest;

// A transfer's source location typed "Kichen", then Alt+A (the line's Add), a click on Add, the close box,
// Exit, another window shown: "Unknown Location" is told once and the window stays; " xyz" typed next goes
// into the box after "Kichen", Add is not pressed (the finder stays off the items) and the list keeps its
// location. Left by Tab, the box lets the focus go on: " xyz" goes into the next box.
TEST_F(ListHeaderRefusalTest, TheKeysTypedAfterARefusedLocationGoIntoItsBox)
{
    standInFor(Related::NewListOptions);
    struct Road {
        const char* name;
        std::function<void(frmListMain& window)> take;
    };
    const Road roads[] = {
        {"Alt+A", [](frmListMain&) { ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::AltModifier); }},
        {"a click on Add", [](frmListMain& window) { clickButton(window, "cmdLineAdd"); }},
        {"the close box", [](frmListMain& window) { window.subWindow()->close(); }},
        {"Exit", [](frmListMain& window) { exitWindow(window); }},
        {"another window", [](frmListMain&) { frmBesideLists::instance().Show(); }},
        {"Tab", [](frmListMain&) { ui::testing::pressKeyWhereFocused(Qt::Key_Tab); }},
    };
    qint32 serial = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const bool byTab = std::string(road.name) == "Tab";
        const QString combo =
            addList({.type = QStringLiteral("TS"), .serial = ++serial, .source = QStringLiteral("WALKIN")});
        frmListMain& window = openListWindow(combo);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        auto& source = control<ui::TextBox>(window, QStringLiteral("txtList"), 0);
        QTest::mouseClick(&source, Qt::LeftButton);
        ui::testing::letEventsRun();
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(QStringLiteral("Kichen"));
        ui::testing::letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        road.take(window);
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Location"));
        ASSERT_TRUE(frmListMain::isLoaded());
        EXPECT_EQ(ui::Workspace::current()->activeForm(), &window);
        ui::testing::typeWhereFocused(QStringLiteral(" xyz"));
        if (byTab) {
            EXPECT_EQ(source.text(), QStringLiteral("Kichen"));
            auto* landed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(landed, nullptr);
            EXPECT_TRUE(landed->text().endsWith(QStringLiteral(" xyz"))) << landed->text().toStdString();
            ui::testing::replaceText(*landed, QString());
        } else {
            EXPECT_EQ(source.text(), QStringLiteral("Kichen xyz"));
            EXPECT_FALSE(control<QPushButton>(window, QStringLiteral("cmdCancelAdd")).isVisible());
        }
        EXPECT_EQ(ui.messages().size(), 1u);
        ui::testing::replaceText(source, QString());
        ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
        EXPECT_EQ(
            value(QStringLiteral("SELECT [Transfer Source ID] FROM [List Headers] WHERE [Combo Number] = '") +
                  combo + u'\'')
                .toText(),
            QStringLiteral("WALKIN"));
    }
}

} // namespace
