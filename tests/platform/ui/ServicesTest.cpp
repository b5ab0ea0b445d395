// The ui services: the scripted set tests rely on, and the Qt set the program runs on.

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "platform/ui/FigureKeys.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;

TEST(ScriptedServices, AnswerInOrderAndRecordEveryRequest)
{
    ScriptedUi ui;
    ui.answerMessage(Answer::Yes);
    ui.answerInput(QStringLiteral("Bakery"));
    ui.answerFile(QStringLiteral("/tmp/report.htm"));
    ui.answerFile(std::nullopt);
    ui.answerFolder(QStringLiteral("/srv/backup/"));
    ui.answerMessage(Answer::OK);
    ui.setClipboard(QStringLiteral("copied"));

    EXPECT_EQ(
        msgBox(QStringLiteral("Continue?"), Buttons::YesNo, Icon::Question, QStringLiteral("Main Menu Exit")),
        Answer::Yes);
    EXPECT_EQ(inputBox(QStringLiteral("Name:"), QStringLiteral("New Group")), QStringLiteral("Bakery"));
    FileRequest save;
    save.title = QStringLiteral("Export");
    save.filter = QStringLiteral("HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|");
    EXPECT_EQ(chooseFileToSave(save), QStringLiteral("/tmp/report.htm"));
    EXPECT_EQ(chooseFileToOpen(save), std::nullopt);
    EXPECT_EQ(chooseFolder(QStringLiteral("Backup Folder")), QStringLiteral("/srv/backup/"));
    EXPECT_EQ(clipboardText(), QStringLiteral("copied"));
    setClipboardText(QStringLiteral("pasted"));
    sendKeys(QStringLiteral("%RA"));
    showHelpContext(40100);
    openWebPage(QStringLiteral("www.example.com"));
    reportStop(QStringLiteral("Process Halted"), QStringLiteral("You have halted list deletion."));

    EXPECT_THAT(
        ui.calls(),
        ElementsAre(UiCall{CallKind::Message, QStringLiteral("Main Menu Exit"), QStringLiteral("Continue?")},
                    UiCall{CallKind::InputBox, QStringLiteral("New Group"), QStringLiteral("Name:")},
                    UiCall{CallKind::FileSave, QStringLiteral("Export"), save.filter},
                    UiCall{CallKind::FileOpen, QStringLiteral("Export"), save.filter},
                    UiCall{CallKind::Folder, QStringLiteral("Backup Folder"), QString()},
                    UiCall{CallKind::ClipboardRead, {}, QStringLiteral("copied")},
                    UiCall{CallKind::ClipboardWrite, {}, QStringLiteral("pasted")},
                    UiCall{CallKind::SendKeys, {}, QStringLiteral("%RA")},
                    UiCall{CallKind::Help, {}, QStringLiteral("40100")},
                    UiCall{CallKind::WebPage, {}, QStringLiteral("www.example.com")},
                    UiCall{CallKind::Beep, {}, {}},
                    UiCall{CallKind::Message, QStringLiteral("Process Halted"),
                           QStringLiteral("You have halted list deletion.")}));
    EXPECT_EQ(ui.messages().back().icon, Icon::Information);
    EXPECT_EQ(ui.messages().back().buttons, Buttons::OK);
}

TEST(ScriptedServices, HourglassNestsAndComesDownWithItsScope)
{
    ScriptedUi ui;
    {
        Hourglass outer;
        {
            Hourglass inner;
            EXPECT_EQ(ui.hourglassDepth(), 2);
        }
        EXPECT_EQ(ui.hourglassDepth(), 1);
        try {
            Hourglass during;
            throw std::runtime_error("a failing step");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(ui.hourglassDepth(), 1);
    }
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// The code under a failing expectation may not touch locals.
Answer unexpectedAnswer;

TEST(ScriptedServices, UnexpectedQuestionsFailTheTestInsteadOfBlocking)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            unexpectedAnswer = msgBox(QStringLiteral("Save changes?"), Buttons::YesNoCancel);
        },
        "unexpected Message: \"Save changes?\": no answer was queued");
    EXPECT_EQ(unexpectedAnswer, Answer::Cancel);

    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            unexpectedAnswer = msgBox(QStringLiteral("Delete?"), Buttons::YesNo);
        },
        "no answer was queued");
    EXPECT_EQ(unexpectedAnswer, Answer::No);

    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerMessage(Answer::Yes);
            unexpectedAnswer = msgBox(QStringLiteral("Done."));
        },
        "is not a button of Message");
    EXPECT_EQ(unexpectedAnswer, Answer::OK);

    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerFile(QStringLiteral("/tmp/x.htm"));
            unexpectedAnswer = msgBox(QStringLiteral("Done."));
            chooseFileToSave({});
        },
        "the next queued answer is for another kind of question");

    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerMessage(Answer::OK);
        },
        "1 queued answer(s) were never asked for");
}

// The message boxes' clock, moved by the test: a key pressed in a box the moment it shows would be one
// typed ahead, so the test lets the keyboard rest before it answers a box with a key.
struct TestClock {
    qint64 now = 0;
    TypeAheadGuard::Clock clock()
    {
        return [this] { return now; };
    }
    void rest() { now += TypeAheadGuard::keyboardRest; }
};

// Clicks the default button of the message box that is about to show, or presses Escape in it.
void answerNextBox(TestClock& clock, bool escape)
{
    QTimer::singleShot(0, [&clock, escape] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        clock.rest();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->defaultButton()->click();
    });
}

TEST(QtMessageBoxes, DefaultAndEscapeButtonsGiveTheirAnswers)
{
    struct Case {
        const char* name;
        Buttons buttons;
        DefaultButton defaultButton;
        bool escape;
        Answer answer;
    };
    const Case cases[] = {
        {"OK alone, default", Buttons::OK, DefaultButton::First, false, Answer::OK},
        {"OK alone, escape", Buttons::OK, DefaultButton::First, true, Answer::OK},
        {"yes/no, second default", Buttons::YesNo, DefaultButton::Second, false, Answer::No},
        {"yes/no/cancel, third default", Buttons::YesNoCancel, DefaultButton::Third, false, Answer::Cancel},
        {"yes/no/cancel, escape", Buttons::YesNoCancel, DefaultButton::First, true, Answer::Cancel},
        {"abort/retry/ignore, second default", Buttons::AbortRetryIgnore, DefaultButton::Second, false,
         Answer::Retry},
        {"retry/cancel, escape", Buttons::RetryCancel, DefaultButton::First, true, Answer::Cancel},
    };
    TestClock clock;
    QtServices qt(clock.clock());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        answerNextBox(clock, test.escape);
        EXPECT_EQ(qt.showMessage({QStringLiteral("Title"), QStringLiteral("Text"), Icon::Question,
                                  test.buttons, test.defaultButton}),
                  test.answer);
    }
}

TEST(QtMessageBoxes, ShowTheProgramsNameForAnEmptyTitleAndTheNormalPointer)
{
    TestClock clock;
    QtServices qt(clock.clock());
    QString shownTitle;
    std::optional<Qt::CursorShape> pointerDuringBox;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        shownTitle = box->windowTitle();
        pointerDuringBox = QGuiApplication::overrideCursor()->shape();
        clock.rest();
        QTest::keyClick(box, Qt::Key_Escape);
    });

    qt.pushHourglass();
    qt.showMessage(
        {QString(), QStringLiteral("There are no lists on file."), Icon::Question, Buttons::OKCancel});
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.popHourglass();

    EXPECT_EQ(shownTitle, QStringLiteral("Vesk"));
    EXPECT_EQ(pointerDuringBox, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A process that waits for the user to act in another window shows the normal pointer over its
// hourglass, and the hourglass again once the user has acted.
TEST(QtPointer, TheNormalPointerStandsOverTheHourglassWhileTheUserIsWaitedFor)
{
    QtServices qt;
    qt.pushHourglass();
    qt.pushNormalPointer();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    qt.popNormalPointer();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.popHourglass();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A short message under a long title: the box is wide enough for its title bar to show the title whole
// beside the title bar's icon and buttons.
TEST(QtMessageBoxes, AreWideEnoughForTheirTitle)
{
    TestClock clock;
    QtServices qt(clock.clock());
    int boxWidth = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        boxWidth = box->width();
        QFont titleFont = box->font();
        titleFont.setBold(true);
        titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle());
        clock.rest();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    qt.showMessage(
        {QStringLiteral("List Posting Complete"), QStringLiteral("1 lists posted."), Icon::Information});
    EXPECT_GE(boxWidth, titleWidth + 100);
}

// A box whose text is taller than its screen keeps its buttons on the screen: the text, whole, scrolls in
// a frame of its own, and the box stays inside the screen with its details shown too. A box that fits is
// shown as it is.
TEST(QtMessageBoxes, StayInsideTheirScreen)
{
    struct Seen {
        QRect frame;
        QRect screen;
        QString scrolledText;
        bool okOnScreen = false;
    };
    const auto look = [](QMessageBox& box) {
        const auto* scrolled = box.findChild<QScrollArea*>();
        const auto* text = scrolled ? qobject_cast<QLabel*>(scrolled->widget()) : nullptr;
        const QRect screen = box.screen()->availableGeometry();
        const QAbstractButton* ok = box.button(QMessageBox::Ok);
        return Seen{.frame = box.frameGeometry(),
                    .screen = screen,
                    .scrolledText = text ? text->text() : QString(),
                    .okOnScreen = ok && ok->isVisible() &&
                                  screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))};
    };
    QStringList lines;
    for (int line = 1; line <= 120; ++line)
        lines << QStringLiteral("In the 'UNIV' POS file 'vkpos%1.txt', line 2 follows its last end-of-file "
                                "mark, and was read.")
                     .arg(line);
    const QString tall = lines.join(u'\n');
    QtServices qt;
    for (const bool details : {false, true}) {
        SCOPED_TRACE(details ? "with details" : "without details");
        Seen shown;
        Seen withDetails;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = look(*box);
            if (details) {
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::ActionRole)
                        button->click();
                QApplication::processEvents();
                withDetails = look(*box);
            }
            box->button(QMessageBox::Ok)->click();
        });
        qt.showMessage({.title = QStringLiteral("POS Import Process Complete"),
                        .text = tall,
                        .icon = Icon::Information,
                        .details = details ? tall : QString()});
        EXPECT_EQ(shown.scrolledText, tall);
        EXPECT_TRUE(shown.screen.contains(shown.frame))
            << shown.frame.y() << "+" << shown.frame.height() << " in " << shown.screen.y() << "+"
            << shown.screen.height();
        EXPECT_TRUE(shown.okOnScreen);
        if (details) {
            EXPECT_TRUE(withDetails.screen.contains(withDetails.frame))
                << withDetails.frame.y() << "+" << withDetails.frame.height() << " in "
                << withDetails.screen.y() << "+" << withDetails.screen.height();
            EXPECT_TRUE(withDetails.okOnScreen);
        }
    }

    Seen shortBox;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shortBox = look(*box);
        box->button(QMessageBox::Ok)->click();
    });
    qt.showMessage({.title = QStringLiteral("POS Import Process Complete"),
                    .text = QStringLiteral("2 lists were created."),
                    .icon = Icon::Information});
    EXPECT_TRUE(shortBox.scrolledText.isEmpty());
    EXPECT_TRUE(shortBox.okOnScreen);
}

// "0,5" and Return typed quickly into a number box: the box refuses the comma in a message, and the "5"
// and the Return typed on before the message was read fall on nothing, however long the run of keys;
// the message stays until a key comes after the keyboard has rested, or a click.
TEST(QtMessageBoxes, KeysTypedOnBeforeTheBoxWasReadDoNotAnswerIt)
{
    struct Case {
        const char* name;
        // The keyboard's pauses (ms) before each key typed on after the ",", the last a Return.
        std::vector<qint64> pauses;
        bool answered; // by the last key
    };
    const qint64 rest = TypeAheadGuard::keyboardRest;
    const Case cases[] = {
        {"at once", {0, 0}, false},
        {"a key every 120 ms", {120, 120}, false},
        {"a long run, each key soon after the last", {200, 200, 200, 200}, false},
        {"Return after the keyboard rested", {120, rest}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* entry = new QLineEdit(&window);
        onFigureKeys(entry, {QStringLiteral("Surcharge %"), FigureKind::Number});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TestClock clock;
        QtServices qt(clock.clock());
        const ServicesScope realBoxes({.messageBoxes = &qt, .sound = &qt});

        QString shownText;
        bool shownAfterTheKeys = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shownText = qobject_cast<QMessageBox*>(box.data())->text();
            for (std::size_t key = 0; key < c.pauses.size() && box->isVisible(); ++key) {
                clock.now += c.pauses[key];
                QTest::keyClick(box, key + 1 < c.pauses.size() ? Qt::Key_5 : Qt::Key_Return);
            }
            shownAfterTheKeys = box && box->isVisible();
            if (shownAfterTheKeys) {
                clock.rest();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        entry->setFocus();
        QTest::keyClicks(entry, QStringLiteral("0,"));

        EXPECT_EQ(shownText,
                  QStringLiteral("The Surcharge % '0,' is not a number: the ',' was left out.  Type the "
                                 "surcharge % with digits and a point, such as 0.5."));
        EXPECT_EQ(shownAfterTheKeys, !c.answered);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(entry->text(), QStringLiteral("0"));
    }
}

// Counts the keys that reach a control while it watches.
class KeysReaching : public QObject {
public:
    bool watching = false;
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watching &&
            (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride))
            ++keys;
        return false;
    }
};

// The rest holds for every key a box gets as the keyboard gives it: a key to the focused button, an
// Alt+letter (the buttons' shortcuts), a key's release, which neither answers nor starts the rest again;
// after the rest the first key is taken and so is each key after it, however soon.
TEST(QtMessageBoxes, TheRestHoldsForEveryKeyTheBoxGets)
{
    enum class How { Click, Press, Release };
    struct Step {
        qint64 pause; // ms since the step before, the box's showing for the first
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        How how = How::Click;
    };
    struct Case {
        const char* name;
        std::vector<Step> typedAhead; // within the rest: the box takes none of them
        std::vector<Step> answering;  // the last answers the box
        Answer answer;
    };
    const qint64 rest = TypeAheadGuard::keyboardRest;
    const Case cases[] = {
        {"Return and Space to the focused button",
         {{0, Qt::Key_Return}, {100, Qt::Key_Space}},
         {{rest, Qt::Key_Return}},
         Answer::Yes},
        {"Alt+N", {{0, Qt::Key_N, Qt::AltModifier}}, {{rest, Qt::Key_N, Qt::AltModifier}}, Answer::No},
        {"a release long after its press",
         {{100, Qt::Key_5, Qt::NoModifier, How::Press}, {200, Qt::Key_5, Qt::NoModifier, How::Release}},
         {{rest - 200, Qt::Key_Return}},
         Answer::Yes},
        {"the keys after the first, at once", {}, {{rest, Qt::Key_Tab}, {0, Qt::Key_Return}}, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestClock clock;
        QtServices qt(clock.clock());
        KeysReaching reaching;
        bool shownAfterTypingAhead = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            QWidget* focused = QApplication::focusWidget();
            if (!qobject_cast<QPushButton*>(focused) || !box->isAncestorOf(focused)) {
                ADD_FAILURE() << "no button of the box has the focus";
                box->close();
                return;
            }
            focused->installEventFilter(&reaching);
            // A key goes where the keyboard sends it, while the box is there to take it.
            const auto type = [&](const Step& step) {
                clock.now += step.pause;
                QWidget* to = QApplication::focusWidget();
                if (!box || !box->isVisible() || !to)
                    return;
                switch (step.how) {
                case How::Click:
                    QTest::keyClick(to, step.key, step.modifiers);
                    break;
                case How::Press:
                    QTest::keyPress(to, step.key, step.modifiers);
                    break;
                case How::Release:
                    QTest::keyRelease(to, step.key, step.modifiers);
                    break;
                }
            };
            reaching.watching = true;
            for (const Step& step : c.typedAhead)
                type(step);
            reaching.watching = false;
            shownAfterTypingAhead = box && box->isVisible();
            for (const Step& step : c.answering)
                type(step);
            if (box && box->isVisible())
                box->close();
        });
        const Answer answer =
            qt.showMessage({QStringLiteral("Delete Item"), QStringLiteral("Delete the item Vodka?"),
                            Icon::Question, Buttons::YesNo, DefaultButton::First});
        EXPECT_TRUE(shownAfterTypingAhead);
        EXPECT_EQ(reaching.keys, 0);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST(ButtonSets, ListTheAnswersInTheOrderShown)
{
    EXPECT_THAT(answersOf(Buttons::YesNoCancel), ElementsAre(Answer::Yes, Answer::No, Answer::Cancel));
    EXPECT_THAT(answersOf(Buttons::AbortRetryIgnore),
                ElementsAre(Answer::Abort, Answer::Retry, Answer::Ignore));
    EXPECT_EQ(escapeAnswerOf(Buttons::YesNo), std::nullopt);
    EXPECT_EQ(escapeAnswerOf(Buttons::OK), Answer::OK);
    EXPECT_EQ(escapeAnswerOf(Buttons::RetryCancel), Answer::Cancel);
    EXPECT_EQ(static_cast<int>(Answer::Yes), 6);
}

} // namespace
} // namespace vesk::ui::testing
