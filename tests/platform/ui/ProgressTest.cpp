// The progress window, ShowProgressWindow, and processes run under Progress with and without a window.

#include "platform/runtime/Progress.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>

#include "SampleCount.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/frmProcessProgress.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;

const Value True(true);
const Value False(false);

// Looked up in the current instance at each call, so it still finds the right button after the
// window was unloaded and loaded again.
QPushButton& stopButton()
{
    return control<QPushButton>(frmProcessProgress::instance(), QStringLiteral("cmdStop"));
}

class ProgressWindow : public WindowTest {};

TEST_F(ProgressWindow, ShowProgressWindowByItsArguments)
{
    struct Call {
        Value line1;
        Value line2;
        Value hideStop;
        Value unload;
    };
    struct Case {
        const char* name;
        // Made one after the other on the same window, so a later call shows what an earlier one
        // left behind.
        std::vector<Call> calls;
        bool loaded;
        QString line1;
        QString line2;
        bool stopHidden;
    };
    // Only a true Boolean or -1 counts as True: with 1 for both flags the window stays open and
    // its stop button visible. An empty Value shows as an empty line. The hide flag only ever
    // hides, so a later False does not bring the button back.
    const Case cases[] = {
        {"unload while not open leaves no window", {{Value(), Value(), False, True}}, false, {}, {}, false},
        {"lines are shown as text",
         {{Value(QStringLiteral("Deleting: OH00000012")), Value(qint32(42)), False, False}},
         true,
         QStringLiteral("Deleting: OH00000012"),
         QStringLiteral("42"),
         false},
        {"a fraction shows its decimal text",
         {{Value(2.5), Value(QString()), Value(), Value()}},
         true,
         QStringLiteral("2.5"),
         QString(),
         false},
        {"hide then not hide keeps it hidden",
         {{Value(QStringLiteral("a")), Value(QStringLiteral("b")), True, False},
          {Value(QStringLiteral("c")), Value(QStringLiteral("d")), False, False}},
         true,
         QStringLiteral("c"),
         QStringLiteral("d"),
         true},
        {"1 is not True",
         {{Value(), Value(), Value(qint16(1)), Value(qint16(1))}},
         true,
         QString(),
         QString(),
         false},
        {"-1 is True", {{Value(), Value(), Value(qint16(-1)), False}}, true, QString(), QString(), true},
        {"unload ignores the other arguments",
         {{Value(QStringLiteral("a")), Value(QStringLiteral("b")), False, False},
          {Value(QStringLiteral("x")), Value(QStringLiteral("y")), True, True}},
         false,
         {},
         {},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (const Call& call : test.calls)
            ShowProgressWindow(call.line1, call.line2, call.hideStop, call.unload);
        letEventsRun();

        EXPECT_EQ(frmProcessProgress::isLoaded(), test.loaded);
        EXPECT_EQ(workspace().subWindowList().size(), test.loaded ? 1 : 0);
        // Null for the rows that end unloaded, whose expected lines and stop state are therefore
        // not compared.
        if (frmProcessProgress* window = frmProcessProgress::loadedInstance()) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->line(0), test.line1);
            EXPECT_EQ(window->line(1), test.line2);
            EXPECT_EQ(window->isStopHidden(), test.stopHidden);
        }
        // Closes the window between rows, or a stop button hidden by one row would still be hidden
        // in the next. The first row shows that this does no harm when no window is open.
        ShowProgressWindow(Value(), Value(), False, True);
        letEventsRun();
    }
}

TEST_F(ProgressWindow, ControlsStartFromTheirDesignValuesWhenLoadedAgain)
{
    frmProcessProgress& first = frmProcessProgress::instance();
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Process Progress"));
    EXPECT_EQ(first.line(0), QStringLiteral("--"));
    EXPECT_EQ(first.line(1), QStringLiteral("Working . . ."));
    first.Show();

    click(stopButton());
    // A second click does not release the button: once down, it stays down.
    click(stopButton());
    EXPECT_TRUE(first.isStopDown());
    // Together with the clicks, this moves the stop button and both lines away from their design
    // values, so that anything surviving the unload would show up below.
    first.hideStop();
    first.setLines(QStringLiteral("a"), QStringLiteral("b"));
    first.Unload();
    letEventsRun();

    ShowProgressWindow(QStringLiteral("again"), QString(), False, False);
    // Fetched again, because the reference taken before Unload must not be used any more.
    frmProcessProgress& second = frmProcessProgress::instance();
    EXPECT_FALSE(second.isStopDown());
    EXPECT_FALSE(second.isStopHidden());
    EXPECT_TRUE(stopButton().isVisible());
}

TEST_F(ProgressWindow, OnlyTheProcessClosesTheWindow)
{
    ShowProgressWindow(QStringLiteral("Posting"), QString(), False, False);

    // Closes the frame around the window in the workspace, as a user would, without going through
    // Unload.
    frmProcessProgress::instance().subWindow()->close();
    letEventsRun();

    EXPECT_TRUE(frmProcessProgress::isLoaded());
}

TEST_F(ProgressWindow, EventsRunAtBeginThenAtMostOncePerInterval)
{
    qint64 now = 1000;
    // The clock is the test's own variable, read by reference, so time moves only where the test
    // adds to it.
    WindowProgress progress([&now] { return now; });
    int eventsRun = 0;
    // Queued, so the count goes up only when events are really run; each call adds one at most.
    const auto postEvent = [&eventsRun] {
        QMetaObject::invokeMethod(
            qApp, [&eventsRun] { ++eventsRun; }, Qt::QueuedConnection);
    };

    postEvent();
    progress.begin(QStringLiteral("Posting"), QString());
    EXPECT_EQ(eventsRun, 1);
    EXPECT_TRUE(frmProcessProgress::instance().isVisible());

    postEvent();
    // One millisecond short of the interval since begin ran the events at 1000: none of the three
    // calls below may run them again, and the posted event keeps waiting.
    now += WindowProgress::eventInterval - 1;
    progress.setLines(QStringLiteral("Posting: 1"), QString());
    progress.step();
    EXPECT_FALSE(progress.stopRequested());
    EXPECT_EQ(eventsRun, 1);

    // Now exactly one interval has passed, which is enough: stopRequested runs the waiting event
    // and the count becomes 2.
    now += 1;
    EXPECT_FALSE(progress.stopRequested());
    EXPECT_EQ(eventsRun, 2);
    EXPECT_EQ(frmProcessProgress::instance().line(0), QStringLiteral("Posting: 1"));

    progress.end();
    // Checked without letting events run first: end has closed the window by the time it returns.
    EXPECT_FALSE(frmProcessProgress::isLoaded());
}

TEST_F(ProgressWindow, HiddenStopButtonIsNeverPressed)
{
    WindowProgress progress;
    progress.begin(QStringLiteral("Importing"), QString(), 0, StopButton::Hidden);

    EXPECT_TRUE(frmProcessProgress::instance().isStopHidden());
    // The harness's click throws for a button that is hidden, so a test cannot press what a user
    // could not.
    EXPECT_THROW(click(stopButton()), std::runtime_error);
    EXPECT_FALSE(progress.stopRequested());
}

TEST_F(ProgressWindow, WindowClosesWhenAProcessFailsThroughIt)
{
    EXPECT_THROW(
        {
            WindowProgress progress;
            countItems(3, progress, [](int item) {
                if (item == 1)
                    throw std::runtime_error("a failing item");
            });
        },
        std::runtime_error);
    // The progress object lived inside the block above and is destroyed by now; the window must
    // not outlast it.
    EXPECT_FALSE(frmProcessProgress::isLoaded());
}

// A procedure begun while another's progress shows (a listing inside an import) gives the window back as
// it found it when it ends, however it ends; the outer procedure's stop button works on, and only the
// outer procedure's end closes the window.
TEST_F(ProgressWindow, AProcedureInsideAnotherGivesTheWindowBackAsItFoundIt)
{
    // Thrown leaves the block without calling end, so the inner object's destructor is what has to
    // give the window back.
    enum class InnerEnd { End, EndTwice, Thrown };
    struct Case {
        const char* name;
        StopButton outerStop;
        StopButton innerStop;
        bool innerStopPressed;
        InnerEnd innerEnd;
    };
    const Case cases[] = {
        {"a hidden stop button comes back", StopButton::Shown, StopButton::Hidden, false, InnerEnd::End},
        {"a stop pressed inside stops only the inner one", StopButton::Shown, StopButton::Shown, true,
         InnerEnd::End},
        {"ended twice", StopButton::Shown, StopButton::Shown, false, InnerEnd::EndTwice},
        {"failing through its window", StopButton::Shown, StopButton::Hidden, false, InnerEnd::Thrown},
        {"the outer's hidden stop button stays hidden", StopButton::Hidden, StopButton::Shown, false,
         InnerEnd::End},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        {
            WindowProgress outer;
            outer.begin(QStringLiteral("Creating List #: SS00000001"), QStringLiteral("Appending Line 3"), 0,
                        test.outerStop);
            // The handler is empty because the exception is the row's own. The inner object is
            // already destroyed when the handler is entered, so the checks after it see the window
            // as given back.
            try {
                WindowProgress inner;
                inner.begin(QStringLiteral("Printing:  POS Import Record Listing"), QString(), 0,
                            test.innerStop);
                // Both procedures share the one window, so the inner one's text replaces the outer
                // one's for now.
                EXPECT_EQ(frmProcessProgress::instance().line(0),
                          QStringLiteral("Printing:  POS Import Record Listing"));
                if (test.innerStopPressed) {
                    click(stopButton());
                    EXPECT_TRUE(inner.stopRequested());
                }
                if (test.innerEnd == InnerEnd::Thrown)
                    throw std::runtime_error("a failing listing");
                inner.end();
                // The first end has already given the window back; the second must not go on to
                // close it under the outer procedure.
                if (test.innerEnd == InnerEnd::EndTwice)
                    inner.end();
            } catch (const std::runtime_error&) {
            }
            letEventsRun();

            ASSERT_TRUE(frmProcessProgress::isLoaded());
            const frmProcessProgress& window = frmProcessProgress::instance();
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.line(0), QStringLiteral("Creating List #: SS00000001"));
            EXPECT_EQ(window.line(1), QStringLiteral("Appending Line 3"));
            EXPECT_EQ(window.isStopHidden(), test.outerStop == StopButton::Hidden);
            // In the row where the inner stop was pressed, that press must not reach the outer
            // procedure.
            EXPECT_FALSE(outer.stopRequested());
            // Clicking a hidden button throws, and nothing here would catch it.
            if (test.outerStop == StopButton::Shown) {
                click(stopButton());
                EXPECT_TRUE(outer.stopRequested());
            }
            outer.end();
            EXPECT_FALSE(frmProcessProgress::isLoaded());
        }
        letEventsRun();
    }
}

TEST(HeadlessProgress, StopsWhereTheTestAsks)
{
    struct Case {
        const char* name;
        int stopAfter;
        ProcessOutcome outcome;
        int worked;
    };
    // The stop is noticed before an item is started: after two items the third is not begun. After
    // the fifth of five there is no next item to hold back, so the process counts as done.
    const Case cases[] = {
        {"stop before the first item", 0, ProcessOutcome::Stopped, 0},
        {"stop after two items", 2, ProcessOutcome::Stopped, 2},
        {"stop after the last item comes too late", 5, ProcessOutcome::Done, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StopAtStepProgress progress(test.stopAfter);
        int worked = 0;
        EXPECT_EQ(countItems(5, progress, [&](int) { ++worked; }), test.outcome);
        EXPECT_EQ(worked, test.worked);
        // Closed again whether the process was stopped or ran to its end.
        EXPECT_FALSE(progress.isOpen());
    }

    SilentProgress silent;
    EXPECT_EQ(countItems(5, silent, [](int) {}), ProcessOutcome::Done);
    // One step for each item, and the line keeps the last text it was given.
    EXPECT_EQ(silent.steps(), 5);
    EXPECT_EQ(silent.line1(), QStringLiteral("Counting: 5"));
}

} // namespace
} // namespace vesk::ui::testing
