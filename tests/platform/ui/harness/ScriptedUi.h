#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/ui/core/Services.h"
#include "platform/ui/harness/QtPrinters.h"

namespace vesk::ui {
void PrintTo(const Message& message, std::ostream* stream);
}

namespace vesk::ui::testing {

enum class CallKind {
    Message,
    InputBox,
    FileOpen,
    FileSave,
    Folder,
    Print,
    Beep,
    HourglassOn,
    HourglassOff,
    ClipboardRead,
    ClipboardWrite,
    SendKeys,
    Help,
    WebPage
};

// One request of the code under test to the user. `title` is the box's or dialog's title; `text` the
// message, the prompt, the file filter, the keys, the web address, the help context number or the
// clipboard text.
struct UiCall {
    CallKind kind;
    QString title;
    QString text;

    bool operator==(const UiCall&) const = default;
};
void PrintTo(const UiCall& call, std::ostream* stream);

// The message refusing what was typed into a box or a cell, as the user sees it: the words given,
// under "Entry Not Stored" with the exclamation icon.
Message entryRefusal(const QString& text);

// The ui services of a test: every request is recorded in order, and every question is answered from
// the answers the test queued, in order. A question with no answer queued for it (or with an answer of
// another kind next) fails the test and gets the cautious answer (Cancel, No, nothing) instead of
// blocking; so does an answer that is not one of the box's buttons. Installed for its lifetime; an
// answer left unused at the end fails the test too.
class ScriptedUi final : public MessageBoxService,
                         public InputBoxService,
                         public FileDialogService,
                         public FolderDialogService,
                         public PrintDialogService,
                         public SoundService,
                         public PointerService,
                         public ClipboardService,
                         public KeySenderService,
                         public HelpService,
                         public WebService {
public:
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Every service this object stands for: a test that answers some itself replaces those.
    Services services() { return Services{this, this, this, this, this, this, this, this, this, this, this}; }

    void answerMessage(Answer answer);
    void answerInput(std::optional<QString> text);
    // For an open or a save dialog; nothing is Cancel.
    void answerFile(std::optional<QString> path);
    void answerFolder(std::optional<QString> path);
    void answerPrint(bool print);
    void setClipboard(const QString& text) { m_clipboard = text; }

    const std::vector<UiCall>& calls() const { return m_calls; }
    // The message boxes shown, in order, with everything the user saw.
    const std::vector<Message>& messages() const { return m_messages; }
    int hourglassDepth() const { return m_hourglassDepth; }
    // Whether the user sees the hourglass: one is up and no normal pointer stands over it.
    bool showsHourglass() const { return m_hourglassDepth > 0 && m_normalPointerDepth == 0; }
    const QString& clipboard() const { return m_clipboard; }
    // Forgets what was recorded so far (not the queued answers).
    void clearCalls();

    Answer showMessage(const Message& message) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<QString> chooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    bool askToPrint(QPrinter& printer) override;
    void beep() override;
    void pushHourglass() override;
    void popHourglass() override;
    void pushNormalPointer() override;
    void popNormalPointer() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void sendKeys(const QString& keys) override;
    void showHelpContext(int contextNumber) override;
    void openWebPage(const QString& address) override;

private:
    enum class AnswerKind { Message, Input, File, Folder, Print };
    struct Queued {
        AnswerKind kind = AnswerKind::Message;
        Answer answer = Answer::OK;
        QString text;
        // A dialog cancelled, or a print declined.
        bool declined = false;
    };

    // The next answer, when it is of `kind`; otherwise the test fails and there is none.
    bool takeAnswer(AnswerKind kind, const UiCall& call, Queued& answer);
    std::optional<QString> takeText(AnswerKind kind, const UiCall& call);
    void queueText(AnswerKind kind, const std::optional<QString>& text);

    std::deque<Queued> m_answers;
    std::vector<UiCall> m_calls;
    std::vector<Message> m_messages;
    int m_hourglassDepth = 0;
    int m_normalPointerDepth = 0;
    QString m_clipboard;
    std::optional<ServicesScope> m_scope;
};

} // namespace vesk::ui::testing
