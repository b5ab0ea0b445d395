#pragma once

#include <optional>

#include <QList>
#include <QString>

class QPrinter;

// The ways the program talks to its user outside its windows: message and input boxes, file, folder
// and print dialogs, the beep, the hourglass pointer, the clipboard, keystrokes sent to the active
// window, help and web pages. Window and procedure code calls the free functions below and never Qt's
// dialogs directly: the program runs them on Qt, tests install a scripted set that answers and records.
// This library links Qt Core alone, so that procedures which must ask mid-way can use it and still
// show no dialog of their own.
namespace vesk::ui {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// The numbers are the ones the program's code compares answers with.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class DefaultButton { First, Second, Third };

// An empty title shows the program's name.
struct Message {
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    DefaultButton defaultButton = DefaultButton::First;
    // The whole of what `text` sums up (every file and line of a long list), for the user to scroll
    // through, select and copy: the box keeps a short text, and shows these behind its details
    // button. Empty for none.
    QString details{};

    bool operator==(const Message&) const = default;
};

// The buttons of a box in the order the user sees them, and the answer that closing the box without
// choosing gives (Escape): Cancel where there is one, OK for a box with OK alone, none otherwise.
QList<Answer> answersOf(Buttons buttons);
std::optional<Answer> escapeAnswerOf(Buttons buttons);

struct FileRequest {
    QString title;
    // Description|pattern pairs, "HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|".
    QString filter;
    int filterIndex = 1; // 1-based
    QString fileName;
    QString folder;
    QString defaultExtension;
    // Asks before overwriting an existing file only when this is set.
    bool confirmOverwrite = false;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer showMessage(const Message& message) = 0;
};

class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    // Nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& prompt, const QString& title,
                                           const QString& defaultText) = 0;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file's full path; nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileRequest& request) = 0;
};

class FolderDialogService {
public:
    virtual ~FolderDialogService() = default;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
};

class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // Lets the user set up `printer`; true when the user chose to print.
    virtual bool askToPrint(QPrinter& printer) = 0;
};

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void beep() = 0;
};

class PointerService {
public:
    virtual ~PointerService() = default;
    // Nested: the pointer is the hourglass while at least one request is outstanding.
    virtual void pushHourglass() = 0;
    virtual void popHourglass() = 0;
    // Nested over the hourglass: the normal pointer while a process waits for the user to act in another
    // window, until it is taken down again.
    virtual void pushNormalPointer() = 0;
    virtual void popNormalPointer() = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
};

class KeySenderService {
public:
    virtual ~KeySenderService() = default;
    // Keys in SendKeys notation ("%RA" is Alt+R, then A), delivered to the active window once the
    // current event has been handled.
    virtual void sendKeys(const QString& keys) = 0;
};

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void showHelpContext(int contextNumber) = 0;
};

class WebService {
public:
    virtual ~WebService() = default;
    // The result is ignored: no caller can do anything about a browser that did not start.
    virtual void openWebPage(const QString& address) = 0;
};

// The services in force. A null member means the fallback's (the program's Qt implementation).
struct Services {
    MessageBoxService* messageBoxes = nullptr;
    InputBoxService* inputBoxes = nullptr;
    FileDialogService* fileDialogs = nullptr;
    FolderDialogService* folderDialogs = nullptr;
    PrintDialogService* printDialogs = nullptr;
    SoundService* sound = nullptr;
    PointerService* pointer = nullptr;
    ClipboardService* clipboard = nullptr;
    KeySenderService* keySender = nullptr;
    HelpService* help = nullptr;
    WebService* web = nullptr;
};

// The services behind every member a scope leaves null; the program sets its Qt implementation here
// at start (QtServices.h). A question asked with neither is a programming error (std::logic_error).
void setFallbackServices(const Services& services);

// Installs `services` for its lifetime and restores the previous ones after; scopes nest.
class ServicesScope {
public:
    explicit ServicesScope(const Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services m_previous;
};

Answer msgBox(const Message& message);
Answer msgBox(const QString& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString& title = {}, DefaultButton defaultButton = DefaultButton::First);
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});
std::optional<QString> chooseFileToOpen(const FileRequest& request);
std::optional<QString> chooseFileToSave(const FileRequest& request);
std::optional<QString> chooseFolder(const QString& title, const QString& startFolder = {});
bool askToPrint(QPrinter& printer);
void beep();
QString clipboardText();
void setClipboardText(const QString& text);
void sendKeys(const QString& keys);
void showHelpContext(int contextNumber);
void openWebPage(const QString& address);

// How a process the user stopped tells so, once it has closed its progress window: a beep, then its
// own words under its own title as information ("You have halted list deletion.", "Process Halted").
void reportStop(const QString& title, const QString& text);

// The hourglass pointer for the lifetime of the object; nests, and an exception unwinding through a
// procedure cannot leave the hourglass behind.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    PointerService* m_pointer;
};

// The normal pointer for the lifetime of the object, over an hourglass a process keeps up: the process
// waits for the user to act in another window.
class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    PointerService* m_pointer;
};

} // namespace vesk::ui
