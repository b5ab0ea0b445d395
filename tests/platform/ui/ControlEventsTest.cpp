// Focus and mouse events of controls: focus moves inside a window raise LostFocus then GotFocus; a window
// left, closed, storing or moving its record, or another window loading, leaves its box first, once, and a
// box that refuses its text keeps the window; a box left for a pick list of its window is left again as the
// pick list or the window is left; a control entered while the LostFocus of the one left shows a message
// gets its GotFocus as the focus comes back from the message.

#include "platform/ui/ControlEvents.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/PickingWindow.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Windows with three text boxes whose focus events are written down, and a tool button that takes no
// focus. Window R's first box tells of every leave with a message. The first box of windows P and S
// refuses the text "bad" with a message: P puts the focus back into the box, S says it refuses.
template <char Name> class frmEvents : public Form, public DefaultInstance<frmEvents<Name>> {
public:
    frmEvents()
    {
        setWindowTitle(QString(QLatin1Char(Name)));
        auto* layout = new QVBoxLayout(this);
        for (const char* box : {"txtFirst", "txtSecond", "txtThird"}) {
            auto* field = new TextBox(this);
            field->setObjectName(QString::fromLatin1(box));
            layout->addWidget(field);
            const QString label = QLatin1Char(Name) + QStringLiteral(".") + QString::fromLatin1(box);
            onGotFocus(field, [label] { events() << label + QStringLiteral(" got"); });
            onLostFocus(field, [label, field] {
                events() << label + QStringLiteral(" lost");
                if (!label.endsWith(u"txtFirst"))
                    return;
                if (Name == 'R')
                    msgBox(QStringLiteral("Refused."), Buttons::OK, Icon::Exclamation,
                           QStringLiteral("Refused"));
                if ((Name == 'P' || Name == 'S') && field->text() == u"bad") {
                    msgBox(QStringLiteral("Not that."), Buttons::OK, Icon::Exclamation,
                           QStringLiteral("Bad"));
                    if (Name == 'P')
                        field->setFocus();
                    else
                        refuseLeaving();
                }
            });
        }
        // A command of the window that leaves the box twice, as a store and then a switch that stores.
        addStoringCommand(*this, *layout, commandLeft);
    }
    std::vector<bool> commandLeft;
};
using frmEventsA = frmEvents<'A'>;
using frmEventsB = frmEvents<'B'>;
using frmEventsR = frmEvents<'R'>;
using frmEventsP = frmEvents<'P'>;
using frmEventsS = frmEvents<'S'>;

class ControlEventsTest : public WindowTest {
protected:
    ControlEventsTest() { events().clear(); }
    template <class Window> Window& open()
    {
        Window& window = Window::instance();
        window.Show();
        letEventsRun();
        return window;
    }
    void focus(QWidget& control)
    {
        control.setFocus(Qt::OtherFocusReason);
        letEventsRun();
    }
    // The user's click into a box, of the window active or another.
    void clickInto(QWidget& control)
    {
        QTest::mouseClick(&control, Qt::LeftButton);
        letEventsRun();
    }
    QStringList takeEvents() { return std::exchange(events(), {}); }
};

TEST_F(ControlEventsTest, FocusMovesInsideAWindowRaiseLostFocusThenGotFocus)
{
    auto& window = open<frmEventsA>();
    focus(control(window, QStringLiteral("txtFirst")));
    events().clear();
    focus(control(window, QStringLiteral("txtSecond")));
    EXPECT_THAT(events(), ElementsAre(QStringLiteral("A.txtFirst lost"), QStringLiteral("A.txtSecond got")));
}

// A window left for another leaves its box before the other window's box is entered, once: the window
// coming back, or left again before the user went on in the box, raises nothing for it. The user typing
// into the box enters it again; a click into another box of the window enters that one.
TEST_F(ControlEventsTest, AWindowLeftLeavesItsBoxFirstAndOnce)
{
    auto& b = open<frmEventsB>();
    focus(control(b, QStringLiteral("txtSecond")));
    events().clear();
    auto& a = open<frmEventsA>();
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("B.txtSecond lost"), QStringLiteral("A.txtFirst got")));
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList seen;
    };
    const Step steps[] = {
        {"the other window shown", [&] { b.Show(); }, {QStringLiteral("A.txtFirst lost")}},
        {"back, and away again before typing",
         [&] {
             a.Show();
             letEventsRun();
             b.Show();
             letEventsRun();
             a.Show();
         },
         {}},
        {"a key typed into the box",
         [] { pressKeyWhereFocused(Qt::Key_X); },
         {QStringLiteral("A.txtFirst got")}},
        {"Tab",
         [] { pressKeyWhereFocused(Qt::Key_Tab); },
         {QStringLiteral("A.txtFirst lost"), QStringLiteral("A.txtSecond got")}},
        {"a click into the other window's box",
         [&] { clickInto(control(b, QStringLiteral("txtFirst"))); },
         {QStringLiteral("A.txtSecond lost"), QStringLiteral("B.txtFirst got")}},
        {"a click into another box of the first window",
         [&] { clickInto(control(a, QStringLiteral("txtThird"))); },
         {QStringLiteral("B.txtFirst lost"), QStringLiteral("A.txtThird got")}},
        {"the close box", [&] { a.subWindow()->close(); }, {QStringLiteral("A.txtThird lost")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        letEventsRun();
        EXPECT_EQ(takeEvents(), step.seen);
    }
    EXPECT_FALSE(frmEventsA::isLoaded());
    EXPECT_EQ(workspace().activeForm(), &b);
}

// A box whose LostFocus refuses its text as its window is left, closed or stores its record keeps the
// window where it was: the text in the box, the box with the focus, the window active and the other window
// not; told once. The box that only tells lets the window go. Mended, the box lets it go too.
TEST_F(ControlEventsTest, ABoxThatRefusesItsTextKeepsItsWindow)
{
    struct Way {
        const char* name;
        std::function<void(Form& window, Form& other)> leave;
        bool closes;
    };
    const Way ways[] = {
        {"another window shown", [](Form&, Form& other) { other.Show(); }, false},
        {"a click into another window",
         [this](Form&, Form& other) { clickInto(control(other, QStringLiteral("txtSecond"))); }, false},
        {"a click on another window's background",
         [](Form&, Form& other) { QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(2, 2)); }, false},
        {"the close box", [](Form& window, Form&) { window.subWindow()->close(); }, true},
        {"Unload", [](Form& window, Form&) { window.Unload(); }, true},
    };
    for (const Way& way : ways) {
        for (const char refusing : {'P', 'S', 'R'}) {
            SCOPED_TRACE(std::string(way.name) + " from " + refusing);
            Form& other = open<frmEventsB>();
            Form& window = refusing == 'P'   ? static_cast<Form&>(open<frmEventsP>())
                           : refusing == 'S' ? static_cast<Form&>(open<frmEventsS>())
                                             : static_cast<Form&>(open<frmEventsR>());
            auto& box = control<TextBox>(window, QStringLiteral("txtFirst"));
            replaceText(box, QStringLiteral("bad"));
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            way.leave(window, other);
            letEventsRun();
            ASSERT_EQ(ui.messages().size(), 1u);
            if (refusing == 'R') {
                // Told, not refused: the window goes.
                EXPECT_EQ(workspace().forms().contains(&window), !way.closes);
                if (!way.closes) {
                    EXPECT_EQ(workspace().activeForm(), &other);
                }
            } else {
                EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Not that."));
                EXPECT_TRUE(workspace().forms().contains(&window));
                EXPECT_EQ(workspace().activeForm(), &window);
                EXPECT_EQ(workspace().activeSubWindow(), window.subWindow());
                EXPECT_EQ(workspace().subWindowList(QMdiArea::StackingOrder).last(), window.subWindow())
                    << "the window kept is on top";
                EXPECT_EQ(QApplication::focusWidget(), &box);
                EXPECT_EQ(box.text(), QStringLiteral("bad"));
                // Mended, the box lets the window go the same way.
                replaceText(box, QStringLiteral("good"));
                ui.clearCalls();
                way.leave(window, other);
                letEventsRun();
                EXPECT_TRUE(ui.messages().empty());
                if (way.closes) {
                    EXPECT_FALSE(workspace().forms().contains(&window));
                } else {
                    EXPECT_EQ(workspace().activeForm(), &other);
                }
            }
            workspace().unloadAll(UnloadMode::Code);
            letEventsRun();
        }
    }
}

// The refusal in the program's own message box, answered with Return: the box comes and goes while the
// window is being left, and the window stays with the focus in the refusing box, told once.
TEST_F(ControlEventsTest, ARefusalInAMessageBoxKeepsTheWindowWithoutAskingAgain)
{
    struct Way {
        const char* name;
        std::function<void(Form& window, Form& other)> leave;
    };
    const Way ways[] = {
        {"another window shown", [](Form&, Form& other) { other.Show(); }},
        {"a click into another window",
         [this](Form&, Form& other) { clickInto(control(other, QStringLiteral("txtSecond"))); }},
        {"the close box", [](Form& window, Form&) { window.subWindow()->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Form& other = open<frmEventsB>();
        Form& window = open<frmEventsS>();
        auto& box = control<TextBox>(window, QStringLiteral("txtFirst"));
        replaceText(box, QStringLiteral("bad"));
        {
            const KeyAnsweredBoxes boxes(ui);
            way.leave(window, other);
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            EXPECT_EQ(boxes.answered().size(), 1u);
        }
        EXPECT_EQ(workspace().activeForm(), &window);
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(box.text(), QStringLiteral("bad"));
        replaceText(box, QStringLiteral("good"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// One command leaving the window twice (a store, then the switch that stores again) tells a refusal once;
// once the user has typed, the next command tells it again.
TEST_F(ControlEventsTest, ARefusalIsToldOnceForOneCommand)
{
    auto& window = open<frmEventsS>();
    auto& box = control<TextBox>(window, QStringLiteral("txtFirst"));
    replaceText(box, QStringLiteral("bad"));
    auto& command = control<QToolButton>(window, QStringLiteral("cmdCommand"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickInto(command);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(window.commandLeft, (std::vector<bool>{false, false}));
    EXPECT_EQ(QApplication::focusWidget(), &box);
    pressKeyWhereFocused(Qt::Key_End);
    ui.answerMessage(Answer::OK);
    clickInto(command);
    EXPECT_EQ(ui.messages().size(), 2u);
    replaceText(box, QStringLiteral("good"));
}

TEST_F(ControlEventsTest, AControlEnteredWhileAMessageShowsGetsItsGotFocusAsTheFocusComesBack)
{
    auto& window = open<frmEventsR>();
    focus(control(window, QStringLiteral("txtFirst")));
    events().clear();
    {
        const KeyAnsweredBoxes boxes(ui);
        pressKeyWhereFocused(Qt::Key_Tab);
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u);
    }
    EXPECT_EQ(QApplication::focusWidget(), &control(window, QStringLiteral("txtSecond")));
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("R.txtFirst lost"), QStringLiteral("R.txtSecond got")));
    // Entered once: the window taking turns with another afterwards leaves it and enters it no more.
    auto& other = open<frmEventsB>();
    window.Show();
    letEventsRun();
    other.Show();
    letEventsRun();
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("R.txtSecond lost"), QStringLiteral("B.txtFirst got"),
                            QStringLiteral("B.txtFirst lost")));
}

// A GotFocus owed to a box (the LostFocus of the box left showed a message as the focus went to it) is
// dropped when the focus comes back to another box: that one is entered and left, the first never.
TEST_F(ControlEventsTest, AnOwedGotFocusGoesWhenTheFocusComesBackElsewhere)
{
    auto& window = open<frmEventsR>();
    focus(control(window, QStringLiteral("txtFirst")));
    events().clear();
    {
        const KeyAnsweredBoxes boxes(ui);
        pressKeyWhereFocused(Qt::Key_Tab);
        ASSERT_EQ(boxes.answered().size(), 1u);
        // The user clicks the third box as the message goes.
        QTest::mouseClick(&control(window, QStringLiteral("txtThird")), Qt::LeftButton);
        ASSERT_TRUE(boxes.focusBack());
        letEventsRun();
    }
    EXPECT_EQ(QApplication::focusWidget(), &control(window, QStringLiteral("txtThird")));
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("R.txtFirst lost"), QStringLiteral("R.txtThird got")));
    focus(control(window, QStringLiteral("txtSecond")));
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("R.txtThird lost"), QStringLiteral("R.txtSecond got")));
}

// A box whose LostFocus puts the focus back (it refuses its text) is entered again, and no GotFocus is owed
// to the box the Tab was going to: the next Tab leaves the refusing box again, and it refuses again.
TEST_F(ControlEventsTest, ABoxThatTakesTheFocusBackIsLeftAgainByTheNextTab)
{
    auto& window = open<frmEventsP>();
    auto& box = control<TextBox>(window, QStringLiteral("txtFirst"));
    replaceText(box, QStringLiteral("bad"));
    events().clear();
    ui.clearCalls();
    for (int tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab);
        ui.answerMessage(Answer::OK);
        pressKeyWhereFocused(Qt::Key_Tab);
        letEventsRun();
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_THAT(takeEvents(),
                    ElementsAre(QStringLiteral("P.txtFirst lost"), QStringLiteral("P.txtFirst got")));
    }
    EXPECT_EQ(ui.messages().size(), 2u);
    replaceText(box, QStringLiteral("good"));
    pressKeyWhereFocused(Qt::Key_Tab);
    EXPECT_THAT(takeEvents(),
                ElementsAre(QStringLiteral("P.txtFirst lost"), QStringLiteral("P.txtSecond got")));
}

// A box left for its window's pick list, then the window left with the focus still in the pick list: the
// box decides then, as if left with the window. A text it refuses is told once and keeps the window, the
// focus back in the box with the text; a text it takes lets the window go.
TEST_F(ControlEventsTest, ABoxLeftForItsPickListDecidesAsTheWindowIsLeft)
{
    struct Way {
        const char* name;
        std::function<void(frmPicking& window, Form& other)> leave;
        bool closes;
    };
    const Way ways[] = {
        {"the close box", [](frmPicking& window, Form&) { window.subWindow()->close(); }, true},
        {"Unload", [](frmPicking& window, Form&) { window.Unload(); }, true},
        {"close all", [this](frmPicking&, Form&) { workspace().unloadAll(UnloadMode::MdiForm); }, true},
        {"another window shown", [](frmPicking&, Form& other) { other.Show(); }, false},
        {"a click into another window",
         [this](frmPicking&, Form& other) { clickInto(control(other, QStringLiteral("txtSecond"))); }, false},
        {"a command that stores",
         [this](frmPicking& window, Form&) { clickInto(control(window, QStringLiteral("cmdCommand"))); },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Form& other = open<frmEventsA>();
        auto& window = open<frmPicking>();
        replaceText(*window.txtCode, QStringLiteral("bad"));
        events().clear();
        clickRowsBackground(window);
        EXPECT_THAT(takeEvents(), ElementsAre(QStringLiteral("code deferred")));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        way.leave(window, other);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No row is named 'bad'."));
        EXPECT_TRUE(frmPicking::isLoaded());
        EXPECT_EQ(workspace().activeForm(), &window);
        EXPECT_EQ(QApplication::focusWidget(), window.txtCode);
        EXPECT_EQ(window.txtCode->text(), QStringLiteral("bad"));
        if (!window.commandLeft.empty()) {
            EXPECT_EQ(window.commandLeft, (std::vector<bool>{false, false}));
        }
        // Mended, the box takes its text and lets the window go the same way; the box is left once.
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        clickRowsBackground(window);
        ui.clearCalls();
        events().clear();
        way.leave(window, other);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(takeEvents().filter(QStringLiteral("code")),
                  QStringList{QStringLiteral("code taken ALOH")});
        if (way.closes) {
            EXPECT_FALSE(frmPicking::isLoaded());
        } else if (window.commandLeft.empty()) {
            EXPECT_EQ(workspace().activeForm(), &other);
        }
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// A box left with its window while the box itself holds the focus decides there and then: a LostFocus
// that would defer its text to the pick list defers nothing, and the box is not left a second time as
// the user comes back to the window.
TEST_F(ControlEventsTest, ABoxLeftWithItsWindowHasNothingToDeferTo)
{
    Form& other = open<frmEventsA>();
    auto& window = open<frmPicking>();
    clickInto(*window.txtCode);
    onLostFocus(window.txtCode, [&window] {
        events() << QStringLiteral("code left");
        deferLeaving(window.txtCode, window.fraPickList);
    });
    events().clear();
    clickInto(control(other, QStringLiteral("txtSecond")));
    ASSERT_EQ(workspace().activeForm(), &other);
    clickInto(*window.txtOther);
    ASSERT_EQ(workspace().activeForm(), &window);
    EXPECT_EQ(events().filter(QStringLiteral("code")), QStringList{QStringLiteral("code left")});
}

// Inside the window: moves within the pick list keep the box's text deferred; the focus back in the box
// enters it with nothing decided; the pick list left for another box leaves the box then, as Tab out of
// it: a refusal is told and the focus goes on. A choice in the pick list ends the deferral: the window
// then closes with the row chosen, the box not left again.
TEST_F(ControlEventsTest, ABoxLeftForItsPickListDecidesAsThePickListIsLeft)
{
    auto& window = open<frmPicking>();
    replaceText(*window.txtCode, QStringLiteral("bad"));
    events().clear();
    clickRowsBackground(window);
    clickInto(*window.txtFind);
    clickRowsBackground(window);
    EXPECT_THAT(takeEvents(), ElementsAre(QStringLiteral("code deferred")));
    clickInto(*window.txtCode);
    EXPECT_THAT(takeEvents(), ElementsAre(QStringLiteral("code got")));
    clickRowsBackground(window);
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickInto(*window.txtOther);
    EXPECT_THAT(takeEvents(), ElementsAre(QStringLiteral("code deferred"), QStringLiteral("code refused")));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), window.txtOther);

    replaceText(*window.txtCode, QStringLiteral("bad"));
    clickRowsBackground(window);
    events().clear();
    const QPoint aloh = window.lstRows->visualItemRect(window.lstRows->item(0)).center();
    QTest::mouseClick(window.lstRows->viewport(), Qt::LeftButton, {}, aloh);
    QTest::mouseDClick(window.lstRows->viewport(), Qt::LeftButton, {}, aloh);
    letEventsRun();
    window.subWindow()->close();
    letEventsRun();
    EXPECT_THAT(takeEvents(), ElementsAre(QStringLiteral("chose ALOH")));
    EXPECT_FALSE(frmPicking::isLoaded());
}

// After a refusal the keys typed next go into the box refused, after its text, whatever road met the
// refusal: a button's access key (one button's, or two buttons' that Qt gives the focus to), a click on a
// button, the close box, Close All, another window clicked, and the same roads taken with the box's text left
// for its pick list; no button is pressed, the window stays the active one. Left by Tab, or the pick list
// left for another box, the box lets the focus go on, and the keys go into the next box.
TEST_F(ControlEventsTest, TheKeysTypedAfterARefusalGoIntoTheBoxRefused)
{
    using Take = std::function<void(frmPicking & window, Form & other)>;
    struct Road {
        const char* name;
        Take take;
    };
    const Road roads[] = {
        {"Alt+A, the key of Add and Select All",
         [](frmPicking&, Form&) { pressKeyWhereFocused(Qt::Key_A, Qt::AltModifier); }},
        {"Alt+X, Exit's key", [](frmPicking&, Form&) { pressKeyWhereFocused(Qt::Key_X, Qt::AltModifier); }},
        {"a click on Add", [this](frmPicking& window, Form&) { clickInto(*window.cmdAdd); }},
        {"a click on Exit", [this](frmPicking& window, Form&) { clickInto(*window.cmdExit); }},
        {"the close box", [](frmPicking& window, Form&) { window.subWindow()->close(); }},
        {"close all", [this](frmPicking&, Form&) { workspace().unloadAll(UnloadMode::Code); }},
        {"a click into another window",
         [this](frmPicking&, Form& other) { clickInto(control(other, QStringLiteral("txtSecond"))); }},
        {"a click on another window's background",
         [](frmPicking&, Form& other) { QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(2, 2)); }},
    };
    const auto check = [this](const std::string& road, bool viaPickList, const Take& take,
                              const char* typedInto) {
        SCOPED_TRACE(road + (viaPickList ? ", left for the pick list first" : ""));
        Form& other = open<frmEventsA>();
        auto& window = open<frmPicking>();
        clickInto(*window.txtCode);
        typeWhereFocused(QStringLiteral("bad"));
        letEventsRun();
        if (viaPickList)
            clickRowsBackground(window);
        events().clear();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        take(window, other);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("No row is named 'bad'."));
        ASSERT_TRUE(frmPicking::isLoaded());
        EXPECT_EQ(workspace().activeForm(), &window);
        typeWhereFocused(QStringLiteral("xyz"));
        if (std::string_view(typedInto) == "txtCode") {
            EXPECT_EQ(window.txtCode->text(), QStringLiteral("badxyz"));
            EXPECT_EQ(window.txtOther->text(), QString());
        } else {
            EXPECT_EQ(window.txtCode->text(), QStringLiteral("bad"));
            EXPECT_EQ(window.txtOther->text(), QStringLiteral("xyz"));
        }
        EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    };
    for (const Road& road : roads)
        for (const bool viaPickList : {false, true})
            check(road.name, viaPickList, road.take, "txtCode");
    check(
        "the pick list left for another box", true,
        [this](frmPicking& window, Form&) { clickInto(*window.txtOther); }, "txtOther");
    check(
        "Tab", false, [](frmPicking&, Form&) { pressKeyWhereFocused(Qt::Key_Tab); }, "txtOther");
}

// A move of the focus as by Tab with no Tab pressed is not the user's: a control the program hides or
// disables with the focus in it sends the focus on to the next control as Tab does. The box whose text waited
// in its pick list, the pick list hidden or its rows disabled: the box refuses, and the focus comes back into
// it. The box refused holding the focus, hidden while the window lays itself out anew and shown again: the
// focus sent on comes back into it. Either way the keys typed next go into the box refused, the refusal told
// once.
TEST_F(ControlEventsTest, AMoveAsByTabWithNoTabPressedLeavesTheKeysInTheBoxRefused)
{
    struct Case {
        const char* name;
        bool refusedFirst; // refused by a click on Add, else its text waits in its pick list
        std::function<void(frmPicking&)> move;
        std::function<void(frmPicking&)> undo;
    };
    const Case cases[] = {
        {"the pick list hidden", false, [](frmPicking& window) { window.fraPickList->hide(); },
         [](frmPicking& window) { window.fraPickList->show(); }},
        {"the pick list's rows disabled", false,
         [](frmPicking& window) { window.lstRows->setEnabled(false); },
         [](frmPicking& window) { window.lstRows->setEnabled(true); }},
        {"the box refused hidden and shown again", true,
         [](frmPicking& window) {
             window.txtCode->hide();
             window.txtCode->show();
         },
         [](frmPicking&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = open<frmPicking>();
        clickInto(*window.txtCode);
        typeWhereFocused(QStringLiteral("bad"));
        letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        if (c.refusedFirst) {
            clickInto(*window.cmdAdd);
            ASSERT_EQ(QApplication::focusWidget(), window.txtCode);
        } else {
            clickRowsBackground(window);
            ASSERT_EQ(QApplication::focusWidget(), window.lstRows);
        }
        c.move(window);
        letEventsRun();
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), window.txtCode);
        typeWhereFocused(QStringLiteral("xyz"));
        EXPECT_EQ(window.txtCode->text(), QStringLiteral("badxyz"));
        EXPECT_EQ(window.txtOther->text(), QString());
        EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
        c.undo(window);
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// After a refusal the box holds its window's focus until the user types or clicks in the program's windows
// again: the focus given meanwhile to another control of the window by anything but the user (the window
// system, the workspace) goes on into the box, without a word. Once the user has acted, the box is left as
// any box is: it refuses again in words, and the focus stays in the box it was given to. A message
// answered meanwhile is no act in the window.
TEST_F(ControlEventsTest, TheRefusedBoxHoldsTheFocusUntilTheUserTypesOrClicks)
{
    struct Case {
        const char* name;
        std::function<void(frmPicking&)> act;
        bool holds;
    };
    const Case cases[] = {
        {"nothing done", [](frmPicking&) {}, true},
        {"another message answered",
         [this](frmPicking&) {
             const KeyAnsweredBoxes boxes(ui);
             msgBox(QStringLiteral("A note."), Buttons::OK, Icon::Information, QStringLiteral("Note"));
             EXPECT_TRUE(boxes.focusBack());
             letEventsRun();
         },
         true},
        {"a key typed into the box", [](frmPicking&) { pressKeyWhereFocused(Qt::Key_End); }, false},
        {"a click into the box", [this](frmPicking& window) { clickInto(*window.txtCode); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& window = open<frmPicking>();
        clickInto(*window.txtCode);
        typeWhereFocused(QStringLiteral("bad"));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        clickInto(*window.cmdAdd);
        ASSERT_EQ(ui.messages().size(), 1u);
        ASSERT_EQ(QApplication::focusWidget(), window.txtCode);
        c.act(window);
        ui.clearCalls();
        if (!c.holds)
            ui.answerMessage(Answer::OK);
        window.txtOther->setFocus(Qt::OtherFocusReason);
        letEventsRun();
        EXPECT_EQ(ui.messages().size(), c.holds ? 0u : 1u);
        EXPECT_EQ(QApplication::focusWidget(), c.holds ? window.txtCode : window.txtOther);
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// The workspace keeps, for each window, the control the focus stood in once a move was over: after a
// refusal met by a button (clicked, or its access key), the box that took the focus back, not the button
// the focus passed through, however the program's listeners hear of the move (here the focus rule hears of
// it first, as it does in every test after the first). A window closed gives the focus back to the window
// before it, into that control: the keys typed go into the box the user mended.
TEST_F(ControlEventsTest, AWindowBackAfterARefusalHasTheFocusInTheBoxRefused)
{
    using Press = std::function<void(frmPicking&)>;
    const std::pair<const char*, Press> roads[] = {
        {"a click on Add", [this](frmPicking& window) { clickInto(*window.cmdAdd); }},
        {"Alt+A", [](frmPicking&) { pressKeyWhereFocused(Qt::Key_A, Qt::AltModifier); }},
    };
    for (const auto& [name, press] : roads) {
        SCOPED_TRACE(name);
        Form& other = open<frmEventsA>();
        auto& window = open<frmPicking>();
        clickInto(*window.txtCode);
        typeWhereFocused(QStringLiteral("bad"));
        ui.answerMessage(Answer::OK);
        press(window);
        ASSERT_EQ(QApplication::focusWidget(), window.txtCode);
        replaceText(*window.txtCode, QStringLiteral("ALOH"));
        clickInto(control(other, QStringLiteral("txtSecond")));
        ASSERT_EQ(workspace().activeForm(), &other);
        other.subWindow()->close();
        letEventsRun();
        EXPECT_EQ(workspace().activeForm(), &window);
        EXPECT_EQ(QApplication::focusWidget(), window.txtCode);
        typeWhereFocused(QStringLiteral("Z"));
        EXPECT_TRUE(window.txtCode->text().contains(u'Z')) << window.txtCode->text().toStdString();
        EXPECT_THAT(events().filter(QStringLiteral("pressed")), IsEmpty());
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// A window that loads while the user is in a box of the active window: the box is left before the new
// window's load code runs, while the box still serves what the windows share.
class frmLoading : public Form, public DefaultInstance<frmLoading> {
public:
    frmLoading()
    {
        setWindowTitle(QStringLiteral("Loading"));
        (new QVBoxLayout(this))->addWidget(new TextBox(this));
    }
    void Form_Load() override { events() << QStringLiteral("L load"); }
};

TEST_F(ControlEventsTest, AWindowLoadingLeavesTheActiveWindowsBoxBeforeItsLoadCode)
{
    auto& window = open<frmEventsA>();
    replaceText(control(window, QStringLiteral("txtSecond")), QStringLiteral("Oz"));
    events().clear();
    frmLoading::instance().Show();
    letEventsRun();
    const QStringList seen = takeEvents();
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.mid(0, 2), (QStringList{QStringLiteral("A.txtSecond lost"), QStringLiteral("L load")}));
    EXPECT_EQ(seen.count(QStringLiteral("A.txtSecond lost")), 1) << "left once";
}

// A window whose record is bound to a box that refuses "bad" and stores what else it takes in capitals:
// moving to another record, or leaving the record, leaves the box first.
class frmRecords : public Form, public DefaultInstance<frmRecords> {
public:
    frmRecords()
    {
        setWindowTitle(QStringLiteral("Records"));
        auto* layout = new QVBoxLayout(this);
        txtName = new TextBox(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        txtOther = new TextBox(this);
        txtOther->setObjectName(QStringLiteral("txtOther"));
        datRecords = new DataControl(this);
        layout->addWidget(txtName);
        layout->addWidget(txtOther);
        layout->addWidget(datRecords);
        onLostFocus(txtName, [this] {
            if (txtName->text() == u"bad") {
                msgBox(QStringLiteral("Not that name."), Buttons::OK, Icon::Exclamation,
                       QStringLiteral("Bad"));
                refuseLeaving();
                return;
            }
            txtName->setText(txtName->text().toUpper());
        });
    }
    void open(const db::Database& database)
    {
        datRecords->setDatabase(database);
        datRecords->setRecordSource(QStringLiteral("SELECT * FROM Things ORDER BY Number"));
        datRecords->bind(txtName, QStringLiteral("Name"));
        datRecords->refresh();
    }
    TextBox* txtName;
    TextBox* txtOther;
    DataControl* datRecords;
};

TEST_F(ControlEventsTest, MovingOrLeavingARecordLeavesTheBoxFirst)
{
    QTemporaryDir dir;
    db::Database database = db::Database::create(dir.filePath(QStringLiteral("t.mdb")));
    db::FieldDef number;
    number.name = QStringLiteral("Number");
    number.type = db::FieldType::Long;
    db::FieldDef name;
    name.name = QStringLiteral("Name");
    name.size = 20;
    database.createTable({QStringLiteral("Things"), {number, name}, {}, {}});
    database.execute(QStringLiteral("INSERT INTO Things VALUES (1, 'apple')"));
    database.execute(QStringLiteral("INSERT INTO Things VALUES (2, 'basil')"));
    const auto stored = [&database](int key) {
        db::Recordset row =
            database.openRecordset(QStringLiteral("SELECT Name FROM Things WHERE Number = %1").arg(key),
                                   db::RecordsetType::Snapshot);
        return row.value(u"Name").toText();
    };
    struct Way {
        const char* name;
        std::function<bool(DataControl& records)> leave;
        bool moves;
    };
    const Way ways[] = {
        {"the next record", [](DataControl& records) { return records.moveNext(); }, true},
        {"a record found",
         [](DataControl& records) { return records.findFirst(QStringLiteral("Number = 2")); }, true},
        {"the record left", [](DataControl& records) { return records.leaveRecord(); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        database.execute(QStringLiteral("UPDATE Things SET Name = 'apple' WHERE Number = 1"));
        auto& window = open<frmRecords>();
        window.open(database);
        DataControl& records = *window.datRecords;
        // The text the box takes is what the record stores.
        replaceText(*window.txtName, QStringLiteral("avocado"));
        EXPECT_TRUE(way.leave(records));
        EXPECT_EQ(stored(1), QStringLiteral("AVOCADO"));
        if (way.moves)
            records.moveFirst();
        // A text the box refuses keeps the record where it was, unstored, the text in the box.
        replaceText(*window.txtName, QStringLiteral("bad"));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        EXPECT_FALSE(way.leave(records));
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(records.recordset().value(u"Number").toText(), QStringLiteral("1"));
        EXPECT_EQ(window.txtName->text(), QStringLiteral("bad"));
        EXPECT_EQ(stored(1), QStringLiteral("AVOCADO"));
        replaceText(*window.txtName, QStringLiteral("apple"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

TEST_F(ControlEventsTest, MouseEventsReachTheirHandlersWithButtonAndShiftState)
{
    QStringList mouse;
    Form& window = open<frmEventsA>();
    auto* notes = new MultiLineTextBox(&window);
    window.layout()->addWidget(notes);
    auto* button = new QPushButton(QStringLiteral("Make Member"), &window);
    window.layout()->addWidget(button);
    letEventsRun();
    onDblClick(notes, [&mouse] { mouse << QStringLiteral("notes double-click"); });
    onMouseUp(button, [&mouse](int pressed, int shift, double, double) {
        mouse << QStringLiteral("up %1 %2").arg(pressed).arg(shift);
    });
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_THAT(mouse, ElementsAre(QStringLiteral("notes double-click"), QStringLiteral("up 1 2"),
                                   QStringLiteral("up 2 0")));
}

} // namespace
} // namespace vesk::ui::testing
