// Windows: default instances, the workspace's window list, activation, unloading and its vetoes.

#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the windows of a test note their events, in the order they happen across windows.
QStringList* eventLog = nullptr;

class LoggingForm : public Form {
public:
    explicit LoggingForm(const QString& caption)
    {
        setWindowTitle(caption);
        addCarrierLabel(QStringLiteral("lblCallingItem"));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtField"));
        edit->setGeometry(10, 10, 120, 24);
    }

    void refuseUnloadIn(const QString& handler) { m_refuseIn = handler; }

protected:
    void note(const QString& event)
    {
        if (eventLog)
            eventLog->append(windowTitle() + QLatin1Char(' ') + event);
    }
    void Form_Load() override { note(QStringLiteral("Load")); }
    void Form_Activate() override
    {
        note(QStringLiteral("Activate"));
        if (m_refuseIn == QStringLiteral("Activate error"))
            throw RuntimeError(3021, QStringLiteral("No current record."));
    }
    void Form_Deactivate() override { note(QStringLiteral("Deactivate")); }
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override
    {
        note(QStringLiteral("QueryUnload ") + QString::number(static_cast<int>(mode)));
        cancel = m_refuseIn == QStringLiteral("QueryUnload");
        if (m_refuseIn == QStringLiteral("QueryUnload error"))
            throw RuntimeError(3021, QStringLiteral("No current record."));
    }
    void Form_Unload(bool& cancel) override
    {
        note(QStringLiteral("Unload"));
        cancel = m_refuseIn == QStringLiteral("Unload");
        if (m_refuseIn == QStringLiteral("Unload error"))
            throw RuntimeError(3021, QStringLiteral("No current record."));
    }

private:
    QString m_refuseIn;
};

class frmFirst : public LoggingForm, public DefaultInstance<frmFirst> {
public:
    frmFirst() : LoggingForm(QStringLiteral("First Window")) {}
};

class frmSecond : public LoggingForm, public DefaultInstance<frmSecond> {
public:
    frmSecond() : LoggingForm(QStringLiteral("Second Window")) {}
};

// Another class with the first one's caption.
class frmFirstTwin : public LoggingForm, public DefaultInstance<frmFirstTwin> {
public:
    frmFirstTwin() : LoggingForm(QStringLiteral("First Window")) {}
};

// Closes itself when another window becomes active, as the group selection window does.
class frmSelfClosing : public LoggingForm, public DefaultInstance<frmSelfClosing> {
public:
    frmSelfClosing() : LoggingForm(QStringLiteral("Self Closing Window")) {}

protected:
    void Form_Deactivate() override
    {
        LoggingForm::Form_Deactivate();
        Unload();
    }
};

// Notes where it stands when its Activate runs, as a window that asks a question from there would.
class frmAsking : public LoggingForm, public DefaultInstance<frmAsking> {
public:
    frmAsking() : LoggingForm(QStringLiteral("Asking Window")) {}
    QRect placeWhenActivated;

protected:
    void Form_Activate() override
    {
        LoggingForm::Form_Activate();
        placeWhenActivated = subWindow()->geometry();
    }
};

class Windows : public WindowTest {
protected:
    Windows() { eventLog = &m_events; }
    // The fixture unloads the windows after the log is gone.
    ~Windows() override { eventLog = nullptr; }

    const QStringList& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

    // A small workspace with a first window at its top left, half its width wide: the least overlap
    // puts a wide second window beside it, partly outside the workspace.
    void openAFirstWindowOnTheLeftHalf()
    {
        mainWindow().resize(700, 500);
        letEventsRun();
        frmFirst& first = frmFirst::instance();
        first.Show();
        first.moveTwips(0, 0);
        first.resizeTwips(pixelsToTwips(workspace().viewport()->width() / 2), pixelsToTwips(200));
    }
    int threeQuartersOfTheWorkspaceTwips() { return pixelsToTwips(workspace().viewport()->width() * 3 / 4); }

private:
    QStringList m_events;
};

TEST_F(Windows, DefaultInstanceLoadsOnceAndComesBackFreshAfterUnload)
{
    EXPECT_FALSE(frmFirst::isLoaded());
    frmFirst& first = frmFirst::instance();
    EXPECT_EQ(&frmFirst::instance(), &first);
    EXPECT_THAT(events(), ElementsAre("First Window Load"));

    first.setTag(QStringLiteral("frmListMain"));
    first.carrierLabel(QStringLiteral("lblCallingItem"))->setText(QStringLiteral("42"));
    EXPECT_FALSE(control<QLabel>(first, QStringLiteral("lblCallingItem")).isVisibleTo(&first));
    first.Show();

    const QPointer<frmFirst> old = &first;
    EXPECT_TRUE(first.Unload());
    EXPECT_FALSE(frmFirst::isLoaded());
    letEventsRun();
    EXPECT_TRUE(old.isNull());

    clearEvents();
    frmFirst& fresh = frmFirst::instance();
    EXPECT_THAT(events(), ElementsAre("First Window Load"));
    EXPECT_EQ(fresh.tag(), QString());
    EXPECT_EQ(fresh.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QString());
}

TEST_F(Windows, FindOpenWindowFindsTheFirstLoadedWindowWithThatCaption)
{
    EXPECT_EQ(workspace().FindOpenWindow(QStringLiteral("First Window")), nullptr);

    frmFirst& first = frmFirst::instance();
    frmSecond& second = frmSecond::instance();
    frmFirstTwin& twin = frmFirstTwin::instance();
    second.Show(); // shown or not, a loaded window counts

    EXPECT_THAT(workspace().forms(), ElementsAre(&first, &second, &twin));
    EXPECT_EQ(workspace().FindOpenWindow(QStringLiteral("First Window")), &first);
    EXPECT_EQ(workspace().FindOpenWindow(QStringLiteral("Second Window")), &second);
    EXPECT_EQ(workspace().FindOpenWindow(QStringLiteral("first window")), nullptr);

    first.Unload();
    EXPECT_EQ(workspace().FindOpenWindow(QStringLiteral("First Window")), &twin);
}

TEST_F(Windows, ActivationFollowsSwitchesBetweenWindowsOnly)
{
    frmFirst& first = frmFirst::instance();
    frmSecond& second = frmSecond::instance();
    clearEvents();

    first.Show();
    second.Show();
    EXPECT_THAT(events(),
                ElementsAre("First Window Activate", "First Window Deactivate", "Second Window Activate"));
    clearEvents();

    // A message box takes the focus from the main window and gives it back.
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Text"),
                        QMessageBox::Ok, &mainWindow());
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
    }
    mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    letEventsRun();
    // On some platforms Qt reports the workspace losing its active window while the program has no
    // focus, and the window again when it comes back.
    Q_EMIT workspace().subWindowActivated(nullptr);
    Q_EMIT workspace().subWindowActivated(second.subWindow());
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(workspace().activeForm(), &second);

    workspace().setActiveSubWindow(first.subWindow());
    EXPECT_THAT(events(), ElementsAre("Second Window Deactivate", "First Window Activate"));
    clearEvents();

    // The window that closes gets no Deactivate; the one that takes its place is activated.
    first.Unload();
    EXPECT_THAT(events(),
                ElementsAre("First Window QueryUnload 1", "First Window Unload", "Second Window Activate"));
}

// A window that closes (a process's progress window) gives the focus back to the window that was active
// before it, whatever the order the windows were opened in.
TEST_F(Windows, AClosingWindowGivesTheFocusBackToTheWindowActiveBeforeIt)
{
    frmFirst& first = frmFirst::instance();
    frmSecond& second = frmSecond::instance();
    second.Show();
    first.Show();
    workspace().setActiveSubWindow(second.subWindow());
    frmFirstTwin::instance().Show();
    letEventsRun();
    frmFirstTwin::instance().Unload();
    letEventsRun();
    EXPECT_EQ(workspace().activeForm(), &second);
}

// A message box takes the keyboard from the main window; when the main window is active again, the
// window the user was in is the active one, with a control of its own focused, also where the control
// that had the focus went while the box was up. It never goes to the window that comes first.
TEST_F(Windows, TheWindowAMessageBoxCameFromIsActiveAgainAfterIt)
{
    frmFirst& first = frmFirst::instance();
    frmSecond& second = frmSecond::instance();
    first.Show();
    second.Show();
    letEventsRun();
    struct Case {
        const char* name;
        void (*meanwhile)(QLineEdit& typed);
        bool typedKeepsFocus;
    };
    const Case cases[] = {
        {"the control stays", [](QLineEdit&) {}, true},
        {"the control is hidden", [](QLineEdit& typed) { typed.hide(); }, false},
        {"the control is deleted", [](QLineEdit& typed) { delete &typed; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QLineEdit> typed = new QLineEdit(&second);
        typed->setGeometry(10, 40, 120, 24);
        typed->show();
        typed->setFocus();
        letEventsRun();
        ASSERT_EQ(QApplication::focusWidget(), typed.data());

        messageBoxComesAndGoes();
        c.meanwhile(*typed);
        mainWindowBack();

        EXPECT_EQ(workspace().activeForm(), &second);
        EXPECT_EQ(workspace().activeSubWindow(), second.subWindow());
        EXPECT_TRUE(second.isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(QApplication::focusWidget() == typed.data(), c.typedKeepsFocus);
        delete typed.data();
    }
}

TEST_F(Windows, WindowMayUnloadItselfWhenAnotherBecomesActive)
{
    frmSelfClosing::instance().Show();
    frmFirst::instance();
    clearEvents();

    frmFirst::instance().Show();
    letEventsRun();

    EXPECT_FALSE(frmSelfClosing::isLoaded());
    EXPECT_EQ(workspace().activeForm(), &frmFirst::instance());
    EXPECT_THAT(events(), ElementsAre("Self Closing Window Deactivate", "Self Closing Window QueryUnload 1",
                                      "Self Closing Window Unload", "First Window Activate"));
    EXPECT_EQ(workspace().subWindowList().size(), 1);
}

TEST_F(Windows, HandlersAndRecordValidatorCanKeepTheWindowOpen)
{
    struct Case {
        const char* name;
        QString refuseIn;
        bool validatorRefuses;
    };
    const Case cases[] = {
        {"query unload cancels", QStringLiteral("QueryUnload"), false},
        {"record validator refuses", QString(), true},
        {"unload cancels", QStringLiteral("Unload"), false},
    };
    for (const Case& test : cases) {
        for (const bool byUser : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (byUser ? ", closed by the user" : ", unloaded by code"));
            frmFirst& first = frmFirst::instance();
            first.Show();
            first.refuseUnloadIn(test.refuseIn);
            std::vector<RecordAction> asked;
            first.setRecordValidator([&](RecordAction action) {
                asked.push_back(action);
                return !test.validatorRefuses;
            });

            if (byUser)
                first.subWindow()->close();
            else
                EXPECT_FALSE(first.Unload());
            letEventsRun();

            EXPECT_TRUE(frmFirst::isLoaded());
            EXPECT_TRUE(first.isVisible());
            if (test.validatorRefuses) {
                EXPECT_THAT(asked, ElementsAre(RecordAction::Unload));
            }

            first.refuseUnloadIn({});
            first.setRecordValidator({});
            EXPECT_TRUE(first.Unload());
            letEventsRun();
        }
    }
}

TEST_F(Windows, AnErrorOfTheClosingStepsComesOutOfUnloadAndTheWindowStays)
{
    for (const char* handler : {"QueryUnload error", "Unload error"}) {
        SCOPED_TRACE(handler);
        frmFirst& first = frmFirst::instance();
        first.Show();
        first.refuseUnloadIn(QString::fromLatin1(handler));
        try {
            first.Unload();
            ADD_FAILURE() << "Unload raised no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), 3021);
        }
        letEventsRun();
        EXPECT_TRUE(frmFirst::isLoaded());
        EXPECT_TRUE(first.isVisible());

        // The window can still be closed once its handlers let it.
        first.refuseUnloadIn({});
        EXPECT_TRUE(first.Unload());
        letEventsRun();
        EXPECT_FALSE(frmFirst::isLoaded());
    }
}

TEST_F(Windows, UserClosingTheFrameUnloadsThroughTheHandlers)
{
    frmFirst::instance().Show();
    clearEvents();

    frmFirst::instance().subWindow()->close();
    letEventsRun();

    EXPECT_FALSE(frmFirst::isLoaded());
    EXPECT_THAT(events(), ElementsAre("First Window QueryUnload 0", "First Window Unload"));
    EXPECT_TRUE(workspace().subWindowList().isEmpty());
}

// A handler that lets events run (a process's progress, a wait for the user) while the user closes its
// window: the window closes at once and is deleted only once the handler, which goes on using it, has
// returned.
TEST_F(Windows, AWindowClosedWhileItsHandlerLetsEventsRunIsDeletedOnceTheHandlerHasReturned)
{
    frmFirst& first = frmFirst::instance();
    first.Show();
    letEventsRun();
    const QPointer<Form> window(&first);
    bool keptWhileTheHandlerRan = false;
    first.runHandler([&] {
        QTimer::singleShot(0, [&] { first.subWindow()->close(); });
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        keptWhileTheHandlerRan = window && window->isUnloading();
        if (window)
            control<QLineEdit>(first, QStringLiteral("txtField")).setText(QStringLiteral("done"));
    });

    EXPECT_TRUE(keptWhileTheHandlerRan);
    EXPECT_FALSE(frmFirst::isLoaded());
    letEventsRun();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(workspace().subWindowList().isEmpty());
}

// Two handlers of a window under way at once, the second begun while the first lets events run (a job's
// wait, and a button the user pressed meanwhile): the window closed in the second stays until the first,
// which goes on using it, has returned too.
TEST_F(Windows, AWindowClosedUnderTwoRunningHandlersIsDeletedOnceTheOuterHasReturned)
{
    frmFirst& first = frmFirst::instance();
    first.Show();
    letEventsRun();
    const QPointer<Form> window(&first);
    bool innerReturned = false;
    bool keptAfterTheInner = false;
    first.runHandler([&] {
        QTimer::singleShot(0, [&] {
            first.runHandler([&] {
                first.subWindow()->close();
                for (int round = 0; round < 5; ++round)
                    QCoreApplication::processEvents();
            });
            innerReturned = true;
        });
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents();
        keptAfterTheInner = innerReturned && window && window->isUnloading();
        if (window)
            control<QLineEdit>(first, QStringLiteral("txtField")).setText(QStringLiteral("done"));
    });

    EXPECT_TRUE(keptAfterTheInner);
    letEventsRun();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(workspace().subWindowList().isEmpty());
}

// The user's own close and the user's switch to a window are events of their own: an error of the
// window's handlers is shown under its caption, and the window stays and goes on.
TEST_F(Windows, AnErrorOfTheUsersCloseOrSwitchIsShownAndTheWindowStays)
{
    const Message shown{QStringLiteral("First Window"), QStringLiteral("No current record."),
                        Icon::Exclamation};

    frmFirst& first = frmFirst::instance();
    first.Show();
    first.refuseUnloadIn(QStringLiteral("QueryUnload error"));
    ui.answerMessage(Answer::OK);
    first.subWindow()->close();
    letEventsRun();
    EXPECT_TRUE(frmFirst::isLoaded());
    EXPECT_TRUE(first.isVisible());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], shown);

    frmSecond::instance().Show();
    first.refuseUnloadIn(QStringLiteral("Activate error"));
    ui.answerMessage(Answer::OK);
    workspace().setActiveSubWindow(first.subWindow());
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1], shown);
    EXPECT_EQ(workspace().activeForm(), &first);
    first.refuseUnloadIn({});
}

TEST_F(Windows, UnloadAllClosesNewestFirst)
{
    frmFirst::instance();
    frmSecond::instance().Show();
    clearEvents();

    EXPECT_TRUE(workspace().unloadAll(UnloadMode::MdiForm));

    EXPECT_THAT(events(), ElementsAre("Second Window QueryUnload 4", "Second Window Unload",
                                      "First Window QueryUnload 4", "First Window Unload"));
    EXPECT_THAT(workspace().forms(), IsEmpty());
}

TEST_F(Windows, F1OpensTheHelpTopicOfTheFocusedControl)
{
    frmFirst& first = frmFirst::instance();
    first.Show();
    setHelpContextId(&first, 40003);
    auto& field = control<QLineEdit>(first, QStringLiteral("txtField"));

    pressKey(field, Qt::Key_F1);
    setHelpContextId(&field, 40004);
    pressKey(field, Qt::Key_F1);

    EXPECT_THAT(ui.calls(), ElementsAre(UiCall{CallKind::Help, {}, QStringLiteral("40003")},
                                        UiCall{CallKind::Help, {}, QStringLiteral("40004")}));
}

// F1 always opens a page: in a window that names no topic, the contents, never the main window's page.
TEST_F(Windows, F1InAWindowWithoutATopicOpensTheContentsNeverTheMainWindowsTopic)
{
    setHelpContextId(&mainWindow(), 10);
    frmFirst& first = frmFirst::instance();
    first.Show();
    auto& field = control<QLineEdit>(first, QStringLiteral("txtField"));

    pressKey(field, Qt::Key_F1);

    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].kind, CallKind::Help);
    EXPECT_EQ(ui.calls()[0].text, QStringLiteral("0"));
}

TEST(Twips, FifteenMakeAPixel)
{
    static_assert(twipsToPixels(0) == 0);
    static_assert(twipsToPixels(7) == 0);
    static_assert(twipsToPixels(8) == 1);
    static_assert(twipsToPixels(7500) == 500);
    static_assert(twipsToPixels(9295) == 620);
    static_assert(twipsToPixels(-8) == -1);
    static_assert(pixelsToTwips(500) == 7500);
}

TEST_F(Windows, SizesInTwipsApplyToTheWindowFrame)
{
    frmFirst& first = frmFirst::instance();
    first.Show();
    first.resizeTwips(8400, 6450);
    first.moveTwips(300, 0);
    EXPECT_EQ(first.subWindow()->size(), QSize(560, 430));
    EXPECT_EQ(first.subWindow()->pos(), QPoint(20, 0));
}

TEST_F(Windows, ANewWindowIsPlacedWhollyInsideTheWorkspaceWhereItFits)
{
    openAFirstWindowOnTheLeftHalf();
    frmSecond& second = frmSecond::instance();
    second.resizeTwips(threeQuartersOfTheWorkspaceTwips(), pixelsToTwips(150));
    second.Show();
    letEventsRun();
    EXPECT_TRUE(workspace().viewport()->rect().contains(second.subWindow()->geometry()))
        << second.subWindow()->geometry().x() << "," << second.subWindow()->geometry().y();
}

// A question asked as the window opens (an empty list type's "start a new one?") stands beside the
// window where it opens, not where the workspace would first have put it, partly out of sight.
TEST_F(Windows, AWindowIsPlacedBeforeItsActivateRuns)
{
    openAFirstWindowOnTheLeftHalf();
    frmAsking& asking = frmAsking::instance();
    asking.resizeTwips(threeQuartersOfTheWorkspaceTwips(), pixelsToTwips(150));
    asking.Show();
    letEventsRun();
    EXPECT_EQ(asking.placeWhenActivated.topLeft(), QPoint(0, 0));
    EXPECT_EQ(asking.subWindow()->pos(), QPoint(0, 0));
}

// A window opens where the same window was when the user last closed it, the first time at the top
// left corner, whatever else is open.
TEST_F(Windows, AWindowOpensWhereItLastClosed)
{
    frmFirst::instance().Show();
    frmFirst::instance().resizeTwips(3000, 2000);
    frmSecond& second = frmSecond::instance();
    second.resizeTwips(3000, 2000);
    second.Show();
    letEventsRun();
    EXPECT_EQ(second.subWindow()->pos(), QPoint(0, 0));

    second.subWindow()->move(40, 30);
    ASSERT_TRUE(second.Unload());
    letEventsRun();
    frmSecond& again = frmSecond::instance();
    again.resizeTwips(3000, 2000);
    again.Show();
    letEventsRun();
    EXPECT_EQ(again.subWindow()->pos(), QPoint(40, 30));
}

} // namespace
} // namespace vesk::ui::testing
