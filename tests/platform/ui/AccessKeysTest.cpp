// Access keys: a child window's own come before the main menu's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/MenuBarKeys.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

class frmAccessKeys : public Form, public DefaultInstance<frmAccessKeys> {
public:
    frmAccessKeys()
    {
        setWindowTitle(QStringLiteral("Access Keys"));
        auto* layout = new QVBoxLayout(this);
        for (const char* caption : {"&Run", "&Help", "&Post", "&Post...", "&Xtra"}) {
            auto* button = new QPushButton(QString::fromUtf8(caption), this);
            button->setObjectName(QString::fromUtf8(caption).remove(u'&'));
            connect(button, &QPushButton::clicked, this, [this, button] { clicked << button->objectName(); });
            layout->addWidget(button);
        }
        auto* search = new QLabel(QStringLiteral("&Search Text:"), this);
        find = new QLineEdit(this);
        search->setBuddy(find);
        layout->addWidget(search);
        layout->addWidget(find);
        control(QStringLiteral("Xtra"))->hide();
    }

    QWidget* control(const QString& name) { return findChild<QWidget*>(name); }

    QStringList clicked;
    QLineEdit* find;
};

// A window behind the active one, with keys of its own.
class frmBehind : public Form, public DefaultInstance<frmBehind> {
public:
    frmBehind()
    {
        setWindowTitle(QStringLiteral("Behind"));
        auto* layout = new QVBoxLayout(this);
        for (const char* caption : {"&Zap", "&Run Later"}) {
            auto* button = new QPushButton(QString::fromUtf8(caption), this);
            connect(button, &QPushButton::clicked, this, [this, button] { clicked << button->text(); });
            layout->addWidget(button);
        }
        auto* label = new QLabel(QStringLiteral("&Quantity:"), this);
        auto* box = new QLineEdit(this);
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
    }

    QStringList clicked;
};

class AccessKeys : public WindowTest {
protected:
    AccessKeys()
    {
        for (const char* menu : {"&Start", "&Reports", "&Print", "E&xit", "&Help"})
            mainWindow().menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Entry"));
        mainWindow().menuBar()->show();
        enableMenuBarKeys(*mainWindow().menuBar());
        window.Show();
        letEventsRun();
        window.find->setFocus();
        letEventsRun();
    }

    void press(char letter)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        letEventsRun();
    }

    frmAccessKeys& window = frmAccessKeys::instance();
};

TEST_F(AccessKeys, TheWindowsOwnKeysComeBeforeTheMenuBars)
{
    press('r');
    press('h');
    EXPECT_EQ(window.clicked, (QStringList{QStringLiteral("Run"), QStringLiteral("Help")}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // A label's key moves the focus to its box.
    window.control(QStringLiteral("Run"))->setFocus();
    press('s');
    EXPECT_EQ(QApplication::focusWidget(), window.find);

    // A key of two controls moves the focus between them and clicks neither.
    press('p');
    EXPECT_EQ(QApplication::focusWidget(), window.control(QStringLiteral("Post")));
    press('p');
    EXPECT_EQ(QApplication::focusWidget(), window.control(QStringLiteral("Post...")));
    EXPECT_EQ(window.clicked.size(), 2);
}

TEST_F(AccessKeys, AKeyNoVisibleEnabledControlUsesStaysTheMenuBars)
{
    window.control(QStringLiteral("Run"))->setEnabled(false);
    for (char letter : {'r', 'x'}) {
        SCOPED_TRACE(letter);
        press(letter);
        EXPECT_TRUE(window.clicked.isEmpty());
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr);
        if (popup)
            popup->close();
        letEventsRun();
    }
}

// A key reaches the active window or the menu bar, never a window behind the active one: the focus and
// the next keys typed stay where the user is.
TEST_F(AccessKeys, AKeyNeverReachesAWindowBehindTheActiveOne)
{
    frmBehind& behind = frmBehind::instance();
    behind.Show();
    letEventsRun();
    window.Show();
    window.find->setFocus();
    letEventsRun();
    press('z');
    press('q');
    EXPECT_TRUE(behind.clicked.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window.find);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A menu's letter with no control of the active window: the menu, not the window behind's key.
    window.control(QStringLiteral("Run"))->setEnabled(false);
    press('r');
    EXPECT_TRUE(behind.clicked.isEmpty());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the menu bar's Reports";
    EXPECT_EQ(mainWindow().menuBar()->activeAction()->text(), QStringLiteral("&Reports"));
    popup->close();
    letEventsRun();
    behind.Unload();
    letEventsRun();
}

// A window's key pressed as the user presses it (Alt down, the letter, Alt up) leaves the menu bar alone:
// the next key typed goes to the box that has the focus.
TEST_F(AccessKeys, AWindowsKeyLeavesTheMenuBarAloneForTheNextKey)
{
    QTest::keyPress(window.find, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window.find, Qt::Key_H, Qt::AltModifier);
    QTest::keyRelease(window.find, Qt::Key_Alt, Qt::NoModifier);
    letEventsRun();
    EXPECT_EQ(window.clicked, QStringList{QStringLiteral("Help")});
    EXPECT_EQ(mainWindow().menuBar()->activeAction(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("q"));
    letEventsRun();
    EXPECT_EQ(window.find->text(), QStringLiteral("q"));
}

// The menus stay reachable by keyboard where the window takes a menu's letter: F10 opens the first
// menu, and Alt pressed and released alone, then the letter, opens that letter's menu.
TEST_F(AccessKeys, F10AndAltAloneReachTheMenusTheWindowsKeysShadow)
{
    QMenuBar& bar = *mainWindow().menuBar();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    letEventsRun();
    ASSERT_NE(bar.activeAction(), nullptr);
    EXPECT_EQ(bar.activeAction()->text(), QStringLiteral("&Start"));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();
    letEventsRun();
    window.find->setFocus();
    letEventsRun();

    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
    letEventsRun();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    letEventsRun();
    EXPECT_TRUE(window.clicked.isEmpty()) << "the letter went to the menu bar, not to the window's Run";
    ASSERT_NE(bar.activeAction(), nullptr);
    EXPECT_EQ(bar.activeAction()->text(), QStringLiteral("&Reports"));
    popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();
    letEventsRun();
}

} // namespace
} // namespace vesk::ui::testing
