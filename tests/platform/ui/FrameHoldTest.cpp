// A click on a window's frame (its maximize, restore or minimize button, its title bar) moves nothing the
// user is typing: the box keeps the focus, its text, caret and selection, no LostFocus or GotFocus runs, and
// the keys typed next go into the box. A refusal told before the frame was clicked is not told again.

#include <string>

#include <gmock/gmock.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/PickingWindow.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/FrameParts.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::IsEmpty;

// The roads of the frame: each click, from the state the window is in first, and the state it leaves.
struct Road {
    const char* name;
    Qt::WindowState first;
    QStyle::SubControl part;
    int clicks;
    Qt::WindowState then;
};
const Road roads[] = {
    {"the maximize button", Qt::WindowNoState, QStyle::SC_TitleBarMaxButton, 1, Qt::WindowMaximized},
    {"a double click on the title bar", Qt::WindowNoState, QStyle::SC_TitleBarLabel, 2, Qt::WindowMaximized},
    {"the restore button", Qt::WindowMaximized, QStyle::SC_TitleBarNormalButton, 1, Qt::WindowNoState},
    {"a double click on the maximized title bar", Qt::WindowMaximized, QStyle::SC_TitleBarLabel, 2,
     Qt::WindowNoState},
    {"the minimize button, then the restore button", Qt::WindowNoState, QStyle::SC_TitleBarMinButton, 1,
     Qt::WindowNoState},
    {"a click on the title bar", Qt::WindowNoState, QStyle::SC_TitleBarLabel, 1, Qt::WindowNoState},
};

Qt::WindowStates sizeOf(const QMdiSubWindow& frame)
{
    return frame.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
}

// A window with an amount box, shown formatted while it has no focus; its LostFocus notes what it shows.
class frmAmount : public Form, public DefaultInstance<frmAmount> {
public:
    frmAmount()
    {
        setWindowTitle(QStringLiteral("Amount"));
        auto* layout = new QVBoxLayout(this);
        txtAmount = new MaskedEdit(this);
        txtAmount->setObjectName(QStringLiteral("txtAmount"));
        txtAmount->setDisplayFormat(QStringLiteral("$#,##0.00"));
        txtNote = new TextBox(this);
        txtNote->setObjectName(QStringLiteral("txtNote"));
        layout->addWidget(txtAmount);
        layout->addWidget(txtNote);
        onLostFocus(txtAmount,
                    [this] { events() << QStringLiteral("amount left showing ") + txtAmount->text(); });
    }

    MaskedEdit* txtAmount;
    TextBox* txtNote;
};

class FrameHoldTest : public WindowTest {
protected:
    FrameHoldTest() { events().clear(); }

    frmPicking& openPicking(Qt::WindowState first)
    {
        frmPicking& window = frmPicking::instance();
        window.Show();
        letEventsRun();
        if (first == Qt::WindowMaximized) {
            window.subWindow()->showMaximized();
            letEventsRun();
        }
        QTest::mouseClick(window.txtCode, Qt::LeftButton);
        letEventsRun();
        return window;
    }

    // The road taken; a window minimized is shown again by its restore button.
    static void take(const Road& road, QMdiSubWindow& frame)
    {
        clickFrame(frame, road.part, road.clicks);
        if (road.part == QStyle::SC_TitleBarMinButton) {
            ASSERT_TRUE(frame.isMinimized());
            clickFrame(frame, QStyle::SC_TitleBarNormalButton);
        }
        ASSERT_EQ(sizeOf(frame), Qt::WindowStates(road.then));
    }

    // The amount window with "1234.5" typed, minimized by its frame: the box keeps the focus, as typed.
    frmAmount& amountTypedAndMinimized()
    {
        frmAmount& window = frmAmount::instance();
        window.Show();
        letEventsRun();
        QTest::mouseClick(window.txtAmount, Qt::LeftButton);
        letEventsRun();
        typeWhereFocused(QStringLiteral("1234.5"));
        events().clear();
        clickFrame(*window.subWindow(), QStyle::SC_TitleBarMinButton);
        EXPECT_TRUE(window.subWindow()->isMinimized());
        EXPECT_EQ(window.txtAmount->text(), QStringLiteral("1234.5"));
        return window;
    }

    void closeAll()
    {
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
};

// "Avocado" typed, then part of it selected, or the caret put inside it: after the frame's click "x" goes
// over the selection, or at the caret, and the box was neither left nor entered meanwhile.
TEST_F(FrameHoldTest, AClickOnTheFrameLeavesTheBoxItsFocusTextCaretAndSelection)
{
    struct Place {
        const char* name;
        int start;
        int length;
        const char* afterX;
    };
    const Place places[] = {
        {"'cado' selected", 3, 4, "Avox"},
        {"the whole text selected", 0, 7, "x"},
        {"the caret after 'Avo'", 3, 0, "Avoxcado"},
    };
    for (const Road& road : roads)
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(road.name) + ", " + place.name);
            frmPicking& window = openPicking(road.first);
            typeWhereFocused(QStringLiteral("Avocado"));
            if (place.length > 0)
                window.txtCode->setSelection(place.start, place.length);
            else
                window.txtCode->setCursorPosition(place.start);
            events().clear();
            take(road, *window.subWindow());
            EXPECT_EQ(QApplication::focusWidget(), window.txtCode);
            EXPECT_EQ(window.txtCode->selectionStart(), place.length > 0 ? place.start : -1);
            EXPECT_EQ(window.txtCode->selectedText().size(), place.length);
            EXPECT_THAT(events(), IsEmpty()) << "the box was left or entered";
            typeWhereFocused(QStringLiteral("x"));
            EXPECT_EQ(window.txtCode->text(), QString::fromLatin1(place.afterX));
            EXPECT_EQ(window.txtOther->text(), QString());
            closeAll();
        }
}

// A refusal told first (the box left for Add, which is not pressed), then a click on the frame: the refusal
// is not told again, and the keys go into the box refused.
TEST_F(FrameHoldTest, ARefusalToldBeforeTheFramesClickIsNotToldAgain)
{
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        frmPicking& window = openPicking(road.first);
        typeWhereFocused(QStringLiteral("bad"));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        QTest::mouseClick(window.cmdAdd, Qt::LeftButton);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        ASSERT_EQ(QApplication::focusWidget(), window.txtCode);
        take(road, *window.subWindow());
        typeWhereFocused(QStringLiteral("xyz"));
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(window.txtCode->text(), QStringLiteral("badxyz"));
        EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        closeAll();
    }
}

// A window minimized, then another window clicked: the user has left the window, whose box is left as any
// window's is, once. Shown again, the window has the focus in the box, and what is typed goes there.
TEST_F(FrameHoldTest, AnotherWindowClickedWhileOneIsMinimizedLeavesItsBox)
{
    frmBeside& other = frmBeside::instance();
    other.Show();
    letEventsRun();
    frmPicking& window = openPicking(Qt::WindowNoState);
    typeWhereFocused(QStringLiteral("ALOH"));
    events().clear();
    clickFrame(*window.subWindow(), QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(window.subWindow()->isMinimized());
    EXPECT_THAT(events(), IsEmpty());
    QTest::mouseClick(other.txtBeside, Qt::LeftButton);
    letEventsRun();
    EXPECT_EQ(events(), QStringList{QStringLiteral("code taken ALOH")});
    EXPECT_EQ(workspace().activeForm(), &other);
    typeWhereFocused(QStringLiteral("Z"));
    EXPECT_EQ(other.txtBeside->text(), QStringLiteral("Z"));
    clickFrame(*window.subWindow(), QStyle::SC_TitleBarNormalButton);
    EXPECT_EQ(workspace().activeForm(), &window);
    EXPECT_EQ(QApplication::focusWidget(), window.txtCode);
    closeAll();
}

// A message comes up while a window is minimized with the focus held in a box: the hold ends there, and the
// box is told it lost the focus (it shows its format meanwhile), not left (no LostFocus: a message takes the
// keyboard for a while). Shown again, the window has the focus in the box, as typed.
TEST_F(FrameHoldTest, AMessageWhileAWindowIsMinimizedEndsItsHold)
{
    frmAmount& window = amountTypedAndMinimized();
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Text"),
                        QMessageBox::Ok, &mainWindow());
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        letEventsRun();
        EXPECT_EQ(window.txtAmount->text(), QStringLiteral("$1,234.50")) << "the box was not told";
        box.close();
        letEventsRun();
    }
    mainWindowBack();
    clickFrame(*window.subWindow(), QStyle::SC_TitleBarNormalButton);
    EXPECT_EQ(QApplication::focusWidget(), window.txtAmount);
    EXPECT_EQ(window.txtAmount->text(), QStringLiteral("1234.5"));
    EXPECT_THAT(events(), IsEmpty());
}

// A window minimized with the focus held in a box, then left for another window or closed: its frame's hold
// ends first, and the box is left as Tab leaves it, its LostFocus seeing it as a box left shows (formatted).
TEST_F(FrameHoldTest, AWindowLeftOrClosedWhileMinimizedLeavesItsBoxAsTabDoes)
{
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "another window shown");
        frmAmount& window = amountTypedAndMinimized();
        if (closed) {
            ASSERT_TRUE(window.Unload());
        } else {
            frmBeside::instance().Show();
        }
        letEventsRun();
        EXPECT_EQ(events(), QStringList{QStringLiteral("amount left showing $1,234.50")});
        closeAll();
    }
}

} // namespace
} // namespace vesk::ui::testing
