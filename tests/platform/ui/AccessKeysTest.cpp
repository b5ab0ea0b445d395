// Access keys: a child window's own come before the main menu's; a button pressed by its key leaves the
// box the user is in first, as a click does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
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

// The menus stay reachable by keyboard where the window takes a menu's letter: F10 selects the bar, its
// first title highlighted and no menu dropped down, and Escape gives the keys back; Alt pressed and released
// alone, then the letter, opens that letter's menu.
TEST_F(AccessKeys, F10AndAltAloneReachTheMenusTheWindowsKeysShadow)
{
    QMenuBar& bar = *mainWindow().menuBar();
    window.find->setText(QStringLiteral("Ga"));
    // Checked before events run: the offscreen platform leaves no window active once a popup has come and
    // gone, where a window system gives the activation back to the main window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    ASSERT_NE(bar.activeAction(), nullptr);
    EXPECT_EQ(bar.activeAction()->text(), QStringLiteral("&Start"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "F10 dropped a menu down";
    EXPECT_TRUE(bar.hasFocus()) << "the bar does not hold the keys";
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(window.find->hasFocus()) << "Escape did not give the keys back";
    letEventsRun();
    mainWindow().activateWindow();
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
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();
    letEventsRun();
}

// A window whose date box takes a date as it is left and refuses "3/32" in words, keeping the window; its
// commands use the date taken. "&Run" shares its key with the main menu's "&Reports", "&Go" and the check
// box "&Weekly" use keys of their own.
class frmCommandKeys : public Form, public DefaultInstance<frmCommandKeys> {
public:
    frmCommandKeys()
    {
        setWindowTitle(QStringLiteral("Command Keys"));
        auto* layout = new QVBoxLayout(this);
        txtDate = new TextBox(this);
        layout->addWidget(txtDate);
        txtOther = new TextBox(this);
        layout->addWidget(txtOther);
        onLostFocus(txtDate, [this] {
            if (txtDate->text() == u"3/32") {
                msgBox(QStringLiteral("The date cannot be '3/32'."), Buttons::OK, Icon::Exclamation,
                       QStringLiteral("Date Refused"));
                refuseLeaving();
                return;
            }
            taken = txtDate->text();
        });
        for (const char* caption : {"&Run", "&Go"}) {
            auto* button = new QPushButton(QString::fromUtf8(caption), this);
            connect(button, &QPushButton::clicked, this, [this, button] {
                ran << button->text().remove(u'&') + QStringLiteral(" with ") + taken;
            });
            layout->addWidget(button);
        }
        auto* weekly = new QCheckBox(QStringLiteral("&Weekly"), this);
        connect(weekly, &QCheckBox::clicked, this, [this] { ran << QStringLiteral("Weekly with ") + taken; });
        layout->addWidget(weekly);
    }
    TextBox* txtDate;
    TextBox* txtOther;
    QString taken = QStringLiteral("3/8");
    QStringList ran;
};

TEST_F(AccessKeys, AButtonPressedByItsKeyLeavesTheBoxFirst)
{
    window.Unload();
    letEventsRun();
    frmCommandKeys& commands = frmCommandKeys::instance();
    commands.Show();
    letEventsRun();
    // Qt presses a button by its own key as a click shown on the button: released a moment later.
    const auto pressAndWait = [this](char letter) {
        press(letter);
        QTest::qWait(250);
    };
    for (const auto& [letter, command] : {std::pair{'r', "Run"}, std::pair{'g', "Go"}, std::pair{'w', "Weekly"}}) {
        SCOPED_TRACE(command);
        const QString name = QString::fromLatin1(command);
        commands.ran.clear();
        // The date typed over the one held is the one the command uses.
        commands.txtDate->setFocus();
        letEventsRun();
        QTest::keyClick(commands.txtDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(commands.txtDate, QStringLiteral("3/1"));
        pressAndWait(letter);
        EXPECT_EQ(commands.ran, QStringList{name + QStringLiteral(" with 3/1")});
        // A date the box refuses stops the command, told once for each press, the box kept with the
        // user's text and the focus; mended, the command runs with it. (Qt gives a check box pressed by
        // its key the focus.)
        commands.txtDate->setFocus();
        letEventsRun();
        QTest::keyClick(commands.txtDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(commands.txtDate, QStringLiteral("3/32"));
        ui.clearCalls();
        commands.ran.clear();
        for (int press_ = 0; press_ < 2; ++press_) {
            ui.answerMessage(Answer::OK);
            pressAndWait(letter);
        }
        EXPECT_EQ(ui.messages().size(), 2u);
        EXPECT_TRUE(commands.ran.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), commands.txtDate);
        EXPECT_EQ(commands.txtDate->text(), QStringLiteral("3/32"));
        QTest::keyClick(commands.txtDate, Qt::Key_Backspace);
        QTest::keyClick(commands.txtDate, Qt::Key_1);
        pressAndWait(letter);
        EXPECT_EQ(commands.ran, QStringList{name + QStringLiteral(" with 3/31")});
        // From another box, the date box left long ago: the command runs as it is.
        commands.txtOther->setFocus();
        letEventsRun();
        commands.ran.clear();
        pressAndWait(letter);
        EXPECT_EQ(commands.ran, QStringList{name + QStringLiteral(" with 3/31")});
        commands.taken = QStringLiteral("3/8");
    }
    commands.Unload();
    letEventsRun();
}

} // namespace
} // namespace vesk::ui::testing
