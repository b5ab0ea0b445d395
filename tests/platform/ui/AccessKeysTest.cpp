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
