/*
 * Stands in for the user in a test: it notes what the code under test asks for and answers its
 * questions from one queue filled beforehand. A question is recorded in m_calls first, then
 * takeAnswer takes the front of the queue if its kind fits; file, folder and input questions reach
 * it by takeText. Answers of all kinds share that queue, so the test must queue them in the order
 * the questions will come. A misfit is reported to googletest without stopping the code under
 * test, which gets a cautious answer and runs on.
 */
#include "platform/ui/harness/ScriptedUi.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/ui/SendKeys.h"

namespace vesk::ui {

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Message. The enums print as their numbers.
void PrintTo(const Message& message, std::ostream* stream)
{
    *stream << "Message \"" << message.title.toStdString() << "\": \"" << message.text.toStdString()
            << "\" (icon " << static_cast<int>(message.icon) << ", buttons "
            << static_cast<int>(message.buttons) << ", default " << static_cast<int>(message.defaultButton)
            << ")";
}

} // namespace vesk::ui

namespace vesk::ui::testing {

namespace {

const char* kindName(CallKind kind)
{
    // There is no default case, so a compiler that checks switches can point out a kind added to
    // CallKind but not named here.
    switch (kind) {
    case CallKind::Message:
        return "Message";
    case CallKind::InputBox:
        return "InputBox";
    case CallKind::FileOpen:
        return "FileOpen";
    case CallKind::FileSave:
        return "FileSave";
    case CallKind::Folder:
        return "Folder";
    case CallKind::Print:
        return "Print";
    case CallKind::Beep:
        return "Beep";
    case CallKind::HourglassOn:
        return "HourglassOn";
    case CallKind::HourglassOff:
        return "HourglassOff";
    case CallKind::ClipboardRead:
        return "ClipboardRead";
    case CallKind::ClipboardWrite:
        return "ClipboardWrite";
    case CallKind::SendKeys:
        return "SendKeys";
    case CallKind::Help:
        return "Help";
    case CallKind::WebPage:
        return "WebPage";
    }
    return "?";
}

std::string describe(const UiCall& call)
{
    // Empty parts are left out: a beep reads Beep, while an input box titled Find with the prompt
    // Name? reads InputBox "Find": "Name?".
    std::string text = kindName(call.kind);
    if (!call.title.isEmpty())
        text += " \"" + call.title.toStdString() + "\"";
    if (!call.text.isEmpty())
        text += ": \"" + call.text.toStdString() + "\"";
    return text;
}

// What a user who wants nothing to happen would answer.
Answer cautiousAnswer(Buttons buttons)
{
    // The answer of the Escape key comes first; No, then the first button, serve only for boxes
    // that have none. The last step needs answersOf to give at least one answer.
    if (const std::optional<Answer> escape = escapeAnswerOf(buttons))
        return *escape;
    const QList<Answer> answers = answersOf(buttons);
    return answers.contains(Answer::No) ? Answer::No : answers.front();
}

} // namespace

void PrintTo(const UiCall& call, std::ostream* stream)
{
    *stream << describe(call);
}

Message entryRefusal(const QString& text)
{
    return Message{.title = QStringLiteral("Entry Not Stored"), .text = text, .icon = Icon::Exclamation};
}

ScriptedUi::ScriptedUi()
{
    // Done in the body, when the queue, the records and the counters already exist, because
    // services() hands out pointers to this object.
    m_scope.emplace(services());
}

ScriptedUi::~ScriptedUi()
{
    // Ends the installation before the queue is judged and the members go.
    m_scope.reset();
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answer(s) were never asked for";
}

void ScriptedUi::answerMessage(Answer answer)
{
    // A new Queued is already of kind Message, so only the answer has to be set.
    Queued queued;
    queued.answer = answer;
    m_answers.push_back(queued);
}

void ScriptedUi::queueText(AnswerKind kind, const std::optional<QString>& text)
{
    Queued queued;
    queued.kind = kind;
    queued.text = text.value_or(QString());
    // Keeps Cancel apart from an empty text: nullopt is stored as declined, an empty QString as an
    // accepted answer with nothing in it.
    queued.declined = !text;
    m_answers.push_back(queued);
}

void ScriptedUi::answerInput(std::optional<QString> text)
{
    queueText(AnswerKind::Input, text);
}

void ScriptedUi::answerFile(std::optional<QString> path)
{
    queueText(AnswerKind::File, path);
}

void ScriptedUi::answerFolder(std::optional<QString> path)
{
    queueText(AnswerKind::Folder, path);
}

void ScriptedUi::answerPrint(bool print)
{
    Queued queued;
    queued.kind = AnswerKind::Print;
    queued.declined = !print;
    m_answers.push_back(queued);
}

void ScriptedUi::clearCalls()
{
    // The pointer depths and the clipboard text stay as well, so a hourglass put up before this
    // can still be taken down after it.
    m_calls.clear();
    m_messages.clear();
}

bool ScriptedUi::takeAnswer(AnswerKind kind, const UiCall& call, Queued& answer)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected " << describe(call) << ": no answer was queued";
        return false;
    }
    // An answer of another kind stays at the front. With an input text queued, an unexpected
    // message box fails the test, yet the next askText still receives that text.
    if (m_answers.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << describe(call)
                      << ": the next queued answer is for another kind of question";
        return false;
    }
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

std::optional<QString> ScriptedUi::takeText(AnswerKind kind, const UiCall& call)
{
    Queued answer;
    // Nothing is returned both for a queued Cancel and for a missing answer; only the second has
    // failed the test.
    if (!takeAnswer(kind, call, answer) || answer.declined)
        return std::nullopt;
    return answer.text;
}

Answer ScriptedUi::showMessage(const Message& message)
{
    const UiCall call{CallKind::Message, message.title, message.text};
    m_calls.push_back(call);
    // Kept whole beside the call, since a UiCall has no room for the icon, the buttons and the
    // default button.
    m_messages.push_back(message);
    Queued queued;
    if (!takeAnswer(AnswerKind::Message, call, queued))
        return cautiousAnswer(message.buttons);
    const Answer answer = queued.answer;
    // The answer has already left the queue here, so a wrong one is used up: No queued for a box
    // with only OK fails once and does not disturb the next question.
    if (!answersOf(message.buttons).contains(answer)) {
        ADD_FAILURE() << "answer " << static_cast<int>(answer) << " is not a button of " << describe(call);
        return cautiousAnswer(message.buttons);
    }
    return answer;
}

// The default text is ignored. A test whose user accepts the default has to queue that text
// itself.
std::optional<QString> ScriptedUi::askText(const QString& prompt, const QString& title, const QString&)
{
    const UiCall call{CallKind::InputBox, title, prompt};
    m_calls.push_back(call);
    return takeText(AnswerKind::Input, call);
}

std::optional<QString> ScriptedUi::chooseFileToOpen(const FileRequest& request)
{
    // Open and save dialogs draw on the same kind of answer, so a queued path goes to whichever of
    // them asks first.
    const UiCall call{CallKind::FileOpen, request.title, request.filter};
    m_calls.push_back(call);
    return takeText(AnswerKind::File, call);
}

std::optional<QString> ScriptedUi::chooseFileToSave(const FileRequest& request)
{
    const UiCall call{CallKind::FileSave, request.title, request.filter};
    m_calls.push_back(call);
    return takeText(AnswerKind::File, call);
}

std::optional<QString> ScriptedUi::chooseFolder(const QString& title, const QString& startFolder)
{
    const UiCall call{CallKind::Folder, title, startFolder};
    m_calls.push_back(call);
    return takeText(AnswerKind::Folder, call);
}

bool ScriptedUi::askToPrint(QPrinter&)
{
    const UiCall call{CallKind::Print, {}, {}};
    m_calls.push_back(call);
    Queued answer;
    // The printer is left untouched; false means either a declined print or no fitting answer.
    return takeAnswer(AnswerKind::Print, call, answer) && !answer.declined;
}

void ScriptedUi::beep()
{
    m_calls.push_back({CallKind::Beep, {}, {}});
}

void ScriptedUi::pushHourglass()
{
    // A depth rather than a flag, because hourglasses nest: two pushes and one pop leave 1, and
    // the hourglass still shows.
    ++m_hourglassDepth;
    m_calls.push_back({CallKind::HourglassOn, {}, {}});
}

void ScriptedUi::popHourglass()
{
    EXPECT_GT(m_hourglassDepth, 0) << "the hourglass was taken down more often than it was put up";
    --m_hourglassDepth;
    m_calls.push_back({CallKind::HourglassOff, {}, {}});
}

void ScriptedUi::pushNormalPointer()
{
    // Only counted, not recorded in m_calls. With one hourglass up and one normal pointer over it,
    // showsHourglass is false until the pointer is popped.
    ++m_normalPointerDepth;
}

void ScriptedUi::popNormalPointer()
{
    EXPECT_GT(m_normalPointerDepth, 0) << "the normal pointer was taken down more often than it was put up";
    --m_normalPointerDepth;
}

QString ScriptedUi::clipboardText()
{
    m_calls.push_back({CallKind::ClipboardRead, {}, m_clipboard});
    return m_clipboard;
}

void ScriptedUi::setClipboardText(const QString& text)
{
    // Held in this object, not in the system's clipboard. Unlike setClipboard, by which a test
    // prepares the text, this records a call.
    m_clipboard = text;
    m_calls.push_back({CallKind::ClipboardWrite, {}, text});
}

void ScriptedUi::sendKeys(const QString& keys)
{
    // A text the program could not send fails here as it would there.
    parseSendKeys(keys);
    // Recorded only once parseSendKeys has returned; no key is pressed.
    m_calls.push_back({CallKind::SendKeys, {}, keys});
}

void ScriptedUi::showHelpContext(int contextNumber)
{
    m_calls.push_back({CallKind::Help, {}, QString::number(contextNumber)});
}

void ScriptedUi::openWebPage(const QString& address)
{
    m_calls.push_back({CallKind::WebPage, {}, address});
}

} // namespace vesk::ui::testing
