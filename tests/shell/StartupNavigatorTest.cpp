// The startup navigator: every step's hint, buttons and what it opens, the Shift rule, Back and Next.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/NavigatorSteps.h"
#include "shell/ShellWindows.h"
#include "shell/WindowOpener.h"
#include "shell/frmStartupWizard.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::shell;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::control;

// What an opening asked for: the caption, its argument, and the step code set while it opened.
struct Opening {
    QString caption;
    QString argument;
    QString code;
    // Lets a test compare whole vectors of openings, so a missing, extra or reordered opening
    // fails too.
    bool operator==(const Opening&) const = default;
};

// A window the navigator opens on an item: it carries the item in lblCallingItem.
class ItemStandIn : public ui::Form, public ui::DefaultInstance<ItemStandIn> {
public:
    // The label has the name that the registration gives as itemCarrier, which is where the item's
    // number arrives.
    ItemStandIn() { addCarrierLabel(QStringLiteral("lblCallingItem")); }
};

const char* const OpenedCaptions[] = {"List Processing Window", "Activity Reports Setup Window",
                                      "Item Supporting Files",  "Vesk Program Setup Window",
                                      "Item Main Window",       "Item Recipe Window",
                                      "List Selection Window"};

class StartupNavigatorTest : public ShellWindowTest {
protected:
    StartupNavigatorTest()
    {
        registerShellWindows();
        for (const char* caption : OpenedCaptions) {
            const QString name = QString::fromLatin1(caption);
            registerWindow({.caption = name,
                            .load = []() -> ui::Form& { return ItemStandIn::instance(); },
                            .open =
                                [this, name](const FormLoader&, const Value& argument) {
                                    // The step code has to be read here, during the opening: by
                                    // the time the click returns it is empty again. The name is
                                    // captured by value because the loop's string is gone by then.
                                    openings.push_back({name, argument.toText(), session.strNavigatorStep});
                                },
                            .itemCarrier = QStringLiteral("lblCallingItem"),
                            .takesCaller = true});
        }
        // The main menu's Reports > Activity, which step 550 runs.
        auto* activity = new QAction(&mainWindow());
        // The action has no text, so this object name is what identifies it as the menu command.
        activity->setObjectName(QStringLiteral("mnuReports_Activity"));
        mainWindow().addAction(activity);
        QObject::connect(activity, &QAction::triggered, [this] { ++activityMenuRuns; });
    }
    // The open callbacks hold a pointer to this fixture, so they must not stay registered after it
    // is destroyed.
    ~StartupNavigatorTest() override
    {
        for (const char* caption : OpenedCaptions)
            unregisterWindow(QString::fromLatin1(caption));
    }

    frmStartupWizard& navigator()
    {
        frmStartupWizard& window = frmStartupWizard::instance();
        window.Show();
        return window;
    }
    // Steps use their number as the index, as in cmd(410). Indexes 0 and 1 are Back and Next,
    // which cannot clash with steps because those start at 100.
    QPushButton& button(int index)
    {
        return control<QPushButton>(navigator(), QStringLiteral("cmd(%1)").arg(index));
    }
    // Brings the step's tab to the front first, since a button on a hidden tab cannot take the
    // focus or a real click. The number must be that of an existing step, as the lookup's result
    // is used unchecked.
    QPushButton& showStep(int number)
    {
        control<ui::TabStrip>(navigator(), QStringLiteral("VSIndexTab1"))
            .setCurrentTab(navigatorStep(number)->tab);
        return button(number);
    }
    void clickStep(int number) { ui::testing::click(showStep(number)); }
    // The step's button pressed with the space bar while the given modifier keys are held down.
    void clickStepAfterKey(int number, Qt::KeyboardModifiers modifiers)
    {
        // The space bar gives the window a key event carrying the modifiers before the button
        // clicks, which the plain click of clickStep does not. The button needs the focus to be
        // pressed this way.
        QPushButton& step = showStep(number);
        step.setFocus();
        QTest::keyClick(&step, Qt::Key_Space, modifiers);
    }
    std::vector<QString> helpTopics() const
    {
        std::vector<QString> topics;
        for (const ui::testing::UiCall& call : ui.calls())
            if (call.kind == CallKind::Help)
                topics.push_back(call.text);
        return topics;
    }

    // Grows with every recorded opening, so a test that goes through several steps clears it
    // between them.
    std::vector<Opening> openings;
    int activityMenuRuns = 0;
};

// One click on one step. A step may have several rows with different answers, as 410 and 450 do.
struct StepCase {
    int step;
    Answer answer;                 // the answer to the hint (OK alone for a plain message)
    bool asks;                     // the hint offers OK and Cancel
    std::vector<QString> help;     // help topics opened
    std::vector<Opening> openings; // windows opened, with their argument and the step code
    QString item;                  // the item an item window was opened on
};

// Clicks through the table, with each row checked on its own: the hint and its buttons first, then
// the help topics, the openings and the item.
TEST_F(StartupNavigatorTest, EveryStepShowsItsHintAndOpensItsFeature)
{
    const QString none;
    std::vector<StepCase> cases = {
        {100, Answer::OK, true, {"110"}, {}, none},
        {110, Answer::Cancel, true, {}, {}, none},
        {120, Answer::OK, true, {"130"}, {}, none},
        {130, Answer::Cancel, true, {}, {}, "133"},
        {140, Answer::OK, true, {}, {}, "151"},
        {150, Answer::OK, true, {}, {{"List Processing Window", "0", ""}}, none},
        {160, Answer::OK, true, {}, {{"List Processing Window", "160", "160"}}, none},
        {170, Answer::OK, true, {}, {{"Activity Reports Setup Window", "0", "170"}}, none},
        {180, Answer::OK, true, {"0"}, {}, none},
        {300, Answer::OK, true, {}, {{"Vesk Program Setup Window", "0", ""}}, none},
        {340, Answer::OK, true, {}, {{"Item Supporting Files", "8", ""}}, none},
        {350, Answer::Cancel, true, {}, {}, none},
        {380, Answer::Cancel, true, {}, {{"List Processing Window", "0", ""}}, none},
        {410, Answer::OK, true, {}, {{"List Processing Window", "", "410"}}, none},
        {410, Answer::Cancel, true, {}, {}, none},
        {430, Answer::OK, false, {}, {}, none},
        {440, Answer::Cancel, true, {}, {{"List Processing Window", "", ""}}, none},
        {450, Answer::Cancel, true, {}, {{"List Processing Window", "", ""}}, none},
        {450,
         Answer::OK,
         true,
         {},
         {{"List Processing Window", "", ""}, {"List Processing Window", "", "450"}},
         none},
        {460, Answer::Cancel, true, {}, {{"Activity Reports Setup Window", "", ""}}, none},
        {470, Answer::OK, true, {"60070"}, {}, none},
        {510, Answer::OK, true, {}, {{"List Selection Window", "RE", ""}}, none},
        {540, Answer::OK, true, {}, {{"List Selection Window", "OH", ""}}, none},
        {560, Answer::OK, true, {}, {{"Vesk Program Setup Window", "0", ""}}, none},
    };
    // The tutorial and worksheet steps open their help topics.
    for (const auto& [step, topic] : std::vector<std::pair<int, const char*>>{
             {200, "1010"}, {205, "1020"}, {210, "1030"}, {215, "1040"}, {220, "10010"}, {250, "10070"}})
        cases.push_back({step, Answer::OK, true, {QString::fromLatin1(topic)}, {}, none});

    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        ui.clearCalls();
        openings.clear();
        // The answer is queued before the click, because the hint is shown and answered while the
        // click is still being handled.
        ui.answerMessage(c.answer);
        clickStep(c.step);
        // Has to stop the test on failure, as front() on an empty list is undefined.
        ASSERT_EQ(ui.messages().size(), 1u);
        const ui::Message& hint = ui.messages().front();
        const QString text = QString::fromUtf8(navigatorStep(c.step)->hint);
        EXPECT_EQ(hint.title, QStringLiteral("Navigator Comment"));
        EXPECT_EQ(hint.icon, ui::Icon::Information);
        EXPECT_EQ(hint.buttons, c.asks ? ui::Buttons::OKCancel : ui::Buttons::OK);
        EXPECT_EQ(hint.text, c.asks ? text + QStringLiteral("  Click 'OK' to go there now.") : text);
        // The beep comes before the hint, so it is the first call recorded for the click.
        EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
        EXPECT_EQ(helpTopics(), c.help);
        EXPECT_EQ(openings, c.openings);
        if (!c.item.isEmpty()) {
            EXPECT_EQ(ItemStandIn::instance().carrierLabel(QStringLiteral("lblCallingItem"))->text(), c.item);
            ItemStandIn::instance().Unload();
            ui::testing::letEventsRun();
        }
        // Holds even for a step such as 160, whose opening saw its code: a code left behind would
        // be taken for that of a later opening.
        EXPECT_TRUE(session.strNavigatorStep.isEmpty());
    }
}

TEST_F(StartupNavigatorTest, EveryStepHasAButtonAndATextOnItsTab)
{
    int count = 0;
    for (const NavigatorStep& step : navigatorSteps()) {
        SCOPED_TRACE(step.number);
        EXPECT_EQ(button(step.number).text(), QStringLiteral("Go"));
        EXPECT_FALSE(QString::fromUtf8(step.hint).isEmpty());
        // The hundreds give the tab, counted from 0: 180 is on tab 0 and 550 on tab 4.
        EXPECT_EQ(step.tab, step.number / 100 - 1);
        // Steps from 300 on, those of the last three tabs, must have a topic for Shift, and the
        // earlier ones must have none.
        EXPECT_EQ(step.number >= 300, !step.shiftHelpTopic.isNone());
        ++count;
    }
    // Catches a step dropped from the list, which the loop alone would pass over, as it would an
    // empty list.
    EXPECT_EQ(count, 45);
}

TEST_F(StartupNavigatorTest, ShiftAsksForTheHelpOfTheSetupAndUseSteps)
{
    // Shift alone (mask 1) on a step of tabs 3 to 5: its help topic, no message.
    clickStepAfterKey(410, Qt::ShiftModifier);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(helpTopics(), std::vector<QString>{"50020"});
    EXPECT_TRUE(openings.empty());

    // The next click without a key down is a plain click again.
    ui.answerMessage(Answer::Cancel);
    clickStep(410);
    EXPECT_EQ(ui.messages().size(), 1u);

    // Shift on a step of tabs 1 and 2 changes nothing; Ctrl with Shift (mask 3) is a plain click.
    for (const auto& [step, modifiers] : std::vector<std::pair<int, Qt::KeyboardModifiers>>{
             {200, Qt::ShiftModifier}, {300, Qt::ShiftModifier | Qt::ControlModifier}}) {
        SCOPED_TRACE(step);
        ui.clearCalls();
        // Cancel keeps the check below meaningful: OK on step 200 opens topic 1010 by itself, so a
        // topic seen after Cancel could come from Shift alone.
        ui.answerMessage(Answer::Cancel);
        clickStepAfterKey(step, modifiers);
        EXPECT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(helpTopics().empty());
    }
}

TEST_F(StartupNavigatorTest, TheReportStepRunsTheReportsMenuCommandAfterOk)
{
    ui.answerMessage(Answer::Cancel);
    clickStep(550);
    // Cancel must leave the command alone. The count then goes to exactly 1 with OK, which also
    // rules out a command run twice.
    EXPECT_EQ(activityMenuRuns, 0);
    ui.answerMessage(Answer::OK);
    clickStep(550);
    EXPECT_EQ(activityMenuRuns, 1);
    // The test's action just counts, so an entry here would mean that the step opened the window
    // itself besides running the command.
    EXPECT_TRUE(openings.empty()) << "the menu command opens the window";
}

TEST_F(StartupNavigatorTest, BackAndNextStopAtTheEnds)
{
    auto& tabs = control<ui::TabStrip>(navigator(), QStringLiteral("VSIndexTab1"));
    const QColor grey(128, 128, 128);
    EXPECT_EQ(tabs.currentTab(), 0);
    // Grey text marks the end of the row of tabs, but the button still takes the click, which must
    // then change nothing.
    EXPECT_EQ(button(0).palette().color(QPalette::ButtonText), grey);
    ui::testing::click(button(0));
    EXPECT_EQ(tabs.currentTab(), 0);
    // Four clicks on Next lead from tab 0 to tab 4, the last one.
    for (int tab = 1; tab <= 4; ++tab) {
        ui::testing::click(button(1));
        EXPECT_EQ(tabs.currentTab(), tab);
    }
    EXPECT_EQ(button(1).palette().color(QPalette::ButtonText), grey);
    // Back turned black once there was a tab to go back to.
    EXPECT_EQ(button(0).palette().color(QPalette::ButtonText), QColor(Qt::black));
    ui::testing::click(button(1));
    EXPECT_EQ(tabs.currentTab(), 4);
    ui::testing::click(button(0));
    EXPECT_EQ(tabs.currentTab(), 3);
    // Back and Next share the cmd buttons with the steps but must not bring up a hint.
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
