// Key codes, the key handlers' discarding and replacing, and keys sent to the active window.

#include <functional>

#include <gmock/gmock.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/SendKeys.h"
#include "platform/ui/harness/WindowTest.h"
#include "support/ErrorNumber.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;

// Each row is checked both ways. The way back compares codes, not Qt keys, because several Qt keys
// share one code: Key_Return and Key_Enter both give 13, Key_Semicolon and Key_Colon both give
// 186. So qtKeyOf may pick either key, as long as it leads to the same code again.
TEST(KeyCodes, AreThePhysicalKeys)
{
    struct Case {
        const char* name;
        int qtKey;
        // The modifiers can decide the code: Key_7 is 55 alone and 103 with KeypadModifier, and
        // Key_Plus is 187 with Shift but 107 on the keypad.
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, 65},
        {"capital letter", Qt::Key_A, Qt::ShiftModifier, 65},
        {"digit", Qt::Key_7, Qt::NoModifier, 55},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, 103},
        {"enter", Qt::Key_Return, Qt::NoModifier, 13},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"up", Qt::Key_Up, Qt::NoModifier, 38},
        {"down", Qt::Key_Down, Qt::NoModifier, 40},
        {"F1", Qt::Key_F1, Qt::NoModifier, 112},
        {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, 186},
        {"colon on the semicolon key", Qt::Key_Colon, Qt::ShiftModifier, 186},
        {"plus on the equals key", Qt::Key_Plus, Qt::ShiftModifier, 187},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 107},
        {"a key without a code", Qt::Key_MediaPlay, Qt::NoModifier, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(vbKeyCode(test.qtKey, test.modifiers), test.code);
        // Code 0 stands for "no code", so there is no key to lead back to.
        if (test.code != 0) {
            const QtKey back = qtKeyOf(test.code);
            EXPECT_EQ(vbKeyCode(back.key, back.modifiers), test.code);
        }
    }
    // The KeyDown test below relies on this: it puts 31 in place of Enter to make the key vanish.
    EXPECT_EQ(qtKeyOf(31).key, Qt::Key_unknown);
    // The state is a sum of bits, Shift 1, Control 2 and Alt 4, so Shift with Alt gives 5.
    EXPECT_EQ(vbShiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(vbShiftState(Qt::ControlModifier), 2);
}

TEST(SendKeysNotation, ReadsKeysModifiersGroupsAndNames)
{
    struct Case {
        const char* keys;
        std::vector<KeyStroke> strokes;
    };
    // A modifier sign holds for the next key or group only: in "%RA" Alt goes with R, and A is a
    // stroke of its own whose Shift comes from the capital. Under a written modifier the text is
    // the small letter, "r" for "%R" and "a" for "+^a". Keys such as F2 and Home carry no text,
    // while Tab and Return carry their control character.
    const Case cases[] = {
        {"%RA",
         {{Qt::Key_R, Qt::AltModifier, QStringLiteral("r")},
          {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")}}},
        {"+^a", {{Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, QStringLiteral("a")}}},
        {"%r", {{Qt::Key_R, Qt::AltModifier, QStringLiteral("r")}}},
        {"a~", {{Qt::Key_A, {}, QStringLiteral("a")}, {Qt::Key_Return, {}, QStringLiteral("\r")}}},
        {"{TAB}{f2}{Enter}",
         {{Qt::Key_Tab, {}, QStringLiteral("\t")},
          {Qt::Key_F2, {}, {}},
          {Qt::Key_Return, {}, QStringLiteral("\r")}}},
        {"+(ab)",
         {{Qt::Key_A, Qt::ShiftModifier, QStringLiteral("a")},
          {Qt::Key_B, Qt::ShiftModifier, QStringLiteral("b")}}},
        {"^{HOME}", {{Qt::Key_Home, Qt::ControlModifier, {}}}},
        {"{+}{}}{%}",
         {{Qt::Key_Plus, {}, QStringLiteral("+")},
          {Qt::Key_BraceRight, {}, QStringLiteral("}")},
          {Qt::Key_Percent, {}, QStringLiteral("%")}}},
        {"{x 3}",
         {{Qt::Key_X, {}, QStringLiteral("x")},
          {Qt::Key_X, {}, QStringLiteral("x")},
          {Qt::Key_X, {}, QStringLiteral("x")}}},
        {"", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.keys);
        const std::vector<KeyStroke> strokes = parseSendKeys(QString::fromLatin1(test.keys));
        // The loop below indexes both lists by the size of the parsed one, so a difference in
        // length has to end the test here, or it would read past the end of the expected strokes.
        ASSERT_EQ(strokes.size(), test.strokes.size());
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(strokes[i].key, test.strokes[i].key) << "stroke " << i;
            EXPECT_EQ(strokes[i].modifiers, test.strokes[i].modifiers) << "stroke " << i;
            EXPECT_EQ(strokes[i].text, test.strokes[i].text) << "stroke " << i;
        }
    }
}

TEST(SendKeysNotation, RejectsWhatItCannotRead)
{
    // In order: an unknown name, a brace left open, a modifier with nothing to modify, a group
    // left open, a group without a modifier, a closing parenthesis and a closing brace on their
    // own, and a negative repeat count.
    for (const char* keys : {"{BOGUS}", "{TAB", "%", "+(ab", "(a)", "a)", "}", "{x -1}"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(errorNumberOf([&] { parseSendKeys(QString::fromLatin1(keys)); }),
                  errors::InvalidProcedureCall);
    }
}

// The window is shown and active before a test's body starts, since the focus checks depend on it.
class KeyHandlers : public WindowTest {
protected:
    KeyHandlers() : m_layout(new QVBoxLayout(&m_window))
    {
        for (const char* name : {"txtFirst", "txtSecond"}) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QString::fromLatin1(name));
            // The box was made without a parent; adding it to the layout makes it a child of the
            // window, which then deletes it.
            m_layout->addWidget(edit);
        }
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    QLineEdit& first() { return control<QLineEdit>(m_window, QStringLiteral("txtFirst")); }
    QLineEdit& second() { return control<QLineEdit>(m_window, QStringLiteral("txtSecond")); }

private:
    // Must stay declared before m_layout: members are built in this order, and the layout's
    // constructor is handed the window.
    QWidget m_window;
    QVBoxLayout* m_layout;
};

TEST_F(KeyHandlers, KeyPressDiscardsOrReplacesCharacters)
{
    // Digits only, and letters as capitals.
    onKeyPress(&first(), [](int& keyAscii) {
        // 'a' is 97 and becomes 65, 'A'. Backspace also arrives as a character here and needs its
        // own exception, or the last branch would set it to 0 and discard it.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
        else if (keyAscii != vbKeyBack && (keyAscii < '0' || keyAscii > '9') &&
                 (keyAscii < 'A' || keyAscii > 'Z'))
            keyAscii = 0;
    });

    // The dash and the space are discarded, which leaves "A1B2C"; Backspace then removes the C.
    typeText(first(), QStringLiteral("a1-b2 c"));
    pressKey(first(), Qt::Key_Backspace);

    EXPECT_EQ(first().text(), QStringLiteral("A1B2"));
}

TEST_F(KeyHandlers, KeyDownDiscardsOrReplacesKeysBeforeKeyPress)
{
    QSignalSpy returns(&first(), &QLineEdit::returnPressed);
    std::vector<int> pressed;
    // The handler holds this by reference, so the test changes what Enter turns into without
    // setting another handler.
    int enterReplacement = 31;
    onKeyDown(&first(), [&](int& keyCode, int) {
        if (keyCode == vbKeyReturn)
            keyCode = enterReplacement;
    });
    onKeyPress(&first(), [&](int& keyAscii) { pressed.push_back(keyAscii); });

    // 31 names no key: Enter is gone before the box or KeyPress sees it.
    pressKey(first(), Qt::Key_Return);
    EXPECT_EQ(returns.size(), 0);
    EXPECT_TRUE(pressed.empty());

    // Enter as Tab moves on to the next box.
    enterReplacement = vbKeyTab;
    pressKey(first(), Qt::Key_Return);
    EXPECT_TRUE(second().hasFocus());

    typeText(first(), QStringLiteral("x"));
    // The list covers the whole test, so it also shows that the Enter turned into Tab raised no
    // KeyPress in the first box.
    EXPECT_THAT(pressed, ElementsAre('x'));
}

TEST_F(KeyHandlers, KeyUpGetsTheCodeAndShiftState)
{
    std::vector<std::pair<int, int>> released;
    onKeyUp(&first(), [&](int& keyCode, int shift) { released.emplace_back(keyCode, shift); });

    pressKey(first(), Qt::Key_Up);
    // N goes up while Shift is still held and reports state 1. Shift's own release, code 16,
    // reports 0, because the state no longer counts the key that has just gone up.
    pressKey(first(), Qt::Key_N, Qt::ShiftModifier);

    // The Shift key is a key of its own, released last.
    EXPECT_THAT(released, ElementsAre(std::pair{38, 0}, std::pair{78, 1}, std::pair{16, 0}));
}

// A release raises KeyUp only where the same key went down: the Return that closes a message box is
// released in the control the focus comes back to, and must not act there again.
TEST_F(KeyHandlers, KeyUpOnlyFollowsTheControlsOwnKeyDown)
{
    struct Case {
        const char* name;
        // `handled` is the box with the KeyUp handler. Most rows send press and release
        // separately, so that the focus or the key can change in between.
        std::function<void(QLineEdit& handled, QLineEdit& other)> keys;
        int keyUps;
    };
    const Case cases[] = {
        {"pressed and released here",
         [](QLineEdit& handled, QLineEdit&) { pressKey(handled, Qt::Key_Return); }, 1},
        {"pressed in another control, released here",
         [](QLineEdit& handled, QLineEdit& other) {
             QTest::keyPress(&other, Qt::Key_Return);
             handled.setFocus();
             QTest::keyRelease(&handled, Qt::Key_Return);
         },
         0},
        {"pressed here, released after the focus went away and came back",
         [](QLineEdit& handled, QLineEdit& other) {
             handled.setFocus();
             QTest::keyPress(&handled, Qt::Key_Return);
             // Losing the focus forgets the key that was down, so getting it back does not make
             // the later release count.
             other.setFocus();
             handled.setFocus();
             QTest::keyRelease(&handled, Qt::Key_Return);
         },
         0},
        {"another key pressed here",
         [](QLineEdit& handled, QLineEdit&) {
             handled.setFocus();
             QTest::keyPress(&handled, Qt::Key_A);
             // Return never went down here, so its release raises nothing; the one KeyUp expected
             // is that of A.
             QTest::keyRelease(&handled, Qt::Key_Return);
             QTest::keyRelease(&handled, Qt::Key_A);
         },
         1},
        {"released twice",
         [](QLineEdit& handled, QLineEdit&) {
             pressKey(handled, Qt::Key_Return);
             // The first release used up the press, so this one has none to answer.
             QTest::keyRelease(&handled, Qt::Key_Return);
         },
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int keyUps = 0;
        onKeyUp(&first(), [&](int&, int) { ++keyUps; });
        test.keys(first(), second());
        EXPECT_EQ(keyUps, test.keyUps);
    }
}

TEST_F(WindowTest, SentKeysReachTheActiveWindowAfterTheCurrentEvent)
{
    QMenu* reports = mainWindow().menuBar()->addMenu(QStringLiteral("&Reports"));
    QAction* activity = reports->addAction(QStringLiteral("&Activity Reports Setup..."));
    reports->addAction(QStringLiteral("&Key Ratios..."));
    QSignalSpy triggered(activity, &QAction::triggered);
    QtServices qt;

    // Alt+R opens the Reports menu and A then picks "Activity Reports Setup..." by its underlined
    // letter, so the second stroke works only once the first has opened the menu.
    qt.sendKeys(QStringLiteral("%RA"));
    // Nothing has happened yet: the strokes wait until the events run.
    EXPECT_EQ(triggered.size(), 0);
    letEventsRun();

    EXPECT_EQ(triggered.size(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Notation that can't be read fails in the call itself, without waiting for the events to run.
    EXPECT_EQ(errorNumberOf([&] { qt.sendKeys(QStringLiteral("{NOSUCHKEY}")); }),
              errors::InvalidProcedureCall);
}

} // namespace
} // namespace vesk::ui::testing
