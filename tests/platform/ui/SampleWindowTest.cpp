// The framework as a window's tests use it: a window written like the program's, driven by name.

#include <gmock/gmock.h>

#include <QApplication>
#include <QMetaObject>
#include <QPushButton>

#include "frmSample.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/frmProcessProgress.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;

class SampleWindow : public WindowTest {
protected:
    // Opens the window and drops the events of its loading and first showing, so a test compares
    // only what its own actions cause.
    frmSample& openSample()
    {
        frmSample& window = frmSample::instance();
        window.Show();
        window.clearEvents();
        return window;
    }
};

TEST_F(SampleWindow, ComboClickRunsForTheUserAndForCode)
{
    // The fixture's openSample would clear the load events, which this test compares first;
    // instance() alone runs Form_Load, before the window is shown.
    frmSample& window = frmSample::instance();
    // Form_Load chose the first sort by code, which ran the click handler.
    EXPECT_THAT(window.events(), ElementsAre("Form_Load", "cboSort_Click 0"));
    window.Show();
    window.clearEvents();

    auto& cboSort = control<ComboBox>(window, QStringLiteral("cboSort"));
    // Choosing the entry already chosen still runs the handler, and so does setting the same index
    // by code: two choices of "Class" (index 2) and two settings of 1 make four events.
    chooseEntry(cboSort, QStringLiteral("Class"));
    chooseEntry(cboSort, QStringLiteral("Class"));
    cboSort.setListIndex(1);
    cboSort.setListIndex(1);
    EXPECT_THAT(window.events(),
                ElementsAre("cboSort_Click 2", "cboSort_Click 2", "cboSort_Click 1", "cboSort_Click 1"));
}

TEST_F(SampleWindow, StopButtonEndsTheProcessBetweenItems)
{
    frmSample& window = openSample();
    // A clock that moves 40 ms per item, so the window lets events run at items 0, 4, 8, ...
    qint64 now = 0;
    window.setProgressClock([&now] { return now; });
    window.setCountWork([&now](int item) {
        now += 40;
        // The user presses stop while item 1 is worked on; the press is seen when events next run.
        if (item == 1)
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    // Queued on qApp, the click runs when the process next lets events run, not
                    // inside the work of item 1. Items 2 and 3 are therefore still done; the stop
                    // is seen at item 4 before its work, which gives "counted 4".
                    click(control<QPushButton>(frmProcessProgress::instance(), QStringLiteral("cmdStop")));
                },
                Qt::QueuedConnection);
    });
    // Queued before the start button is clicked, because that click returns only once the process
    // has ended and its message has been answered.
    ui.answerMessage(Answer::OK);

    click(control<QPushButton>(window, QStringLiteral("cmdStart")));

    // The progress window took the activation for the time of the process.
    EXPECT_THAT(window.events(), ElementsAre("Form_Deactivate", "Form_Activate ", "counted 4"));
    EXPECT_FALSE(frmProcessProgress::isLoaded());
    EXPECT_THAT(ui.calls(), ElementsAre(UiCall{CallKind::Beep, {}, {}},
                                        UiCall{CallKind::Message, QStringLiteral("Process Halted"),
                                               QStringLiteral("You have halted the count.")}));
    // A UiCall compares only kind, title and text, so the icon is checked on the recorded message.
    EXPECT_EQ(ui.messages().front().icon, Icon::Information);
}

TEST_F(SampleWindow, ProcessWithoutStopRunsToTheEndAndClosesTheWindow)
{
    frmSample& window = openSample();
    bool windowShownDuringWork = false;
    window.setCountWork([&](int) {
        // loadedInstance() may give null, which counts as not shown. Each item overwrites the
        // flag, so it ends up telling of the last item worked.
        const frmProcessProgress* progress = frmProcessProgress::loadedInstance();
        windowShownDuringWork = progress && progress->isVisible();
    });

    click(control<QPushButton>(window, QStringLiteral("cmdStart")));

    EXPECT_TRUE(windowShownDuringWork);
    EXPECT_THAT(window.events(), ElementsAre("Form_Deactivate", "Form_Activate ", "counted 5"));
    EXPECT_FALSE(frmProcessProgress::isLoaded());
    // A count that reaches its end neither beeps nor asks anything; only a stopped one does.
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(SampleWindow, HandlerErrorsReachTheUserAndTheWindowGoesOn)
{
    frmSample& window = openSample();
    auto& name = control<TextBox>(window, QStringLiteral("txtName"));
    auto& remove = control<QPushButton>(window, QStringLiteral("cmdDelete"));
    auto& check = control<QPushButton>(window, QStringLiteral("cmdToolBarCheck"));
    // The window derives its controls' state after every handler: Delete needs a name.
    EXPECT_FALSE(remove.isEnabled());
    typeText(name, QStringLiteral("bad"));
    EXPECT_TRUE(remove.isEnabled());

    ui.answerMessage(Answer::OK);
    click(check);
    // An assertion rather than an expectation, since front() on an empty list is undefined.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().front(),
              (Message{QStringLiteral("Sample Window"), QStringLiteral("Type mismatch"), Icon::Exclamation,
                       Buttons::OK, DefaultButton::First}));
    // Emptying the name takes away both the text the check refuses and Delete's reason to be
    // enabled. No answer is queued for the second click, so another message would fail the test.
    replaceText(name, QString());
    EXPECT_FALSE(remove.isEnabled());
    click(check);
    EXPECT_EQ(window.events().back(), QStringLiteral("checked"));
}

TEST_F(SampleWindow, ScriptedMessageBoxAnswersAndRecords)
{
    struct Case {
        const char* name;
        Answer answer;
        QStringList events;
    };
    const Case cases[] = {
        {"yes deletes", Answer::Yes, {QStringLiteral("deleted")}},
        {"no keeps", Answer::No, {}},
    };
    // Both cases share this window and the scripted ui, so each round clears the events and calls
    // of the round before; otherwise the second would find two messages.
    frmSample& window = openSample();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        window.clearEvents();
        ui.clearCalls();
        ui.answerMessage(test.answer);

        replaceText(control<TextBox>(window, QStringLiteral("txtName")), QStringLiteral("Sample"));
        // Clears again after the name is filled in, which Delete needs to be enabled, so that only
        // the events of the Delete click are compared: "deleted" for Yes, none for No.
        window.clearEvents();
        click(control<QPushButton>(window, QStringLiteral("cmdDelete")));

        EXPECT_EQ(window.events(), test.events);
        ASSERT_EQ(ui.messages().size(), 1u);
        // With the Yes and No buttons, the second default is No, so a Return pressed without
        // reading keeps the sample.
        EXPECT_EQ(ui.messages().front(),
                  (Message{QStringLiteral("Confirm Delete"), QStringLiteral("Delete this sample?"),
                           Icon::Question, Buttons::YesNo, DefaultButton::Second}));
    }
}

} // namespace
} // namespace vesk::ui::testing
