#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"
#include "platform/ui/core/HelpTopic.h"

class QWidget;

namespace vesk::ui {
class Form;
}

// Opening the program's windows by caption, and the helpers that deal with windows.
namespace vesk::shell {

// The windows of the subsystems are registered by form name (how to reach the form's default
// instance), so that the shell opens them without depending on the libraries that define them.
using FormLoader = std::function<ui::Form&()>;
void registerForm(const QString& formName, FormLoader loader);
void unregisterForm(const QString& formName);
bool isFormRegistered(const QString& formName);
// Every form name registered, in order of name.
QStringList registeredFormNames();
// The form's default instance, loaded on first use; raises WindowNotAvailable when no window of that
// name is part of this version.
ui::Form& loadForm(const QString& formName);

class WindowNotAvailable : public std::exception {
public:
    explicit WindowNotAvailable(QString formName) : m_formName(std::move(formName)) {}
    const QString& formName() const { return m_formName; }
    const char* what() const noexcept override { return "window not available"; }

private:
    QString m_formName;
};

// How OpenWindowByCaption shows a window with its argument (a list type code, a tab index); it loads
// the window through `load` when it decides to show it.
using WindowOpening = std::function<void(const FormLoader& load, const Value& argument)>;

// A window as its subsystem makes it known at start, so that OpenWindowByCaption and OpenItemWindow find
// it by the caption they are asked for; the shell names no window of another subsystem.
struct WindowRegistration {
    QString caption;
    FormLoader load;
    // Empty: the window is shown and moved to the corner on a low main window (showInCorner).
    WindowOpening open{};
    // For OpenItemWindow: the carrier label that takes the item's number; empty for any other window.
    QString itemCarrier{};
    // OpenItemWindow also hands over the caller's name in the Tag, brings the window to the front and
    // moves it to the corner (the item windows, not New Item Options).
    bool takesCaller = false;
};
void registerWindow(WindowRegistration registration);
void unregisterWindow(const QString& caption);
// Whether a subsystem registered the caption: a window of this version.
bool isWindowRegistered(const QString& caption);
// The captions the subsystems registered, sorted.
QStringList registeredWindowCaptions();
// The window a caption's registration loads, loaded (its Load runs on first use), for an opener that
// hands values to it before OpenWindowByCaption shows it; nullptr when no subsystem registered the
// caption.
ui::Form* loadWindow(const QString& caption);

// The openings the program's windows share, for their registrations.
// Shows the window and moves it to the corner on a low main window.
void showInCorner(ui::Form& window);
WindowOpening showInCorner();
// Writes a carrier label of a window, when it has that label.
void setCarrier(ui::Form& window, const QString& label, const QString& text);
// A window that hands work to a window of another subsystem: asks the gate, loads the window registered
// as `formName`, lets `handOver` write its Tag and carrier labels, shows it and moves it to the corner
// on a low main window. A window that is not part of this version gets the not-available message under
// `caption`. False when the window was not shown.
bool showFormByName(const QString& formName, const QString& caption,
                    const std::function<void(ui::Form&)>& handOver);
// The same, then the tab strip `tabStrip` of the window shows the tab the argument names; after the
// events the showing raises, where the window positions itself when shown.
WindowOpening showOnTab(QString tabStrip, bool afterEvents = false);
// The same on a fixed tab, with the focus on a control of it (a list process setup).
WindowOpening showOnFixedTab(QString tabStrip, qint16 tab, QString focusControl);
// The argument's text into a carrier label, then shown in the corner (a list type code).
WindowOpening showWithCarrier(QString label);
// The list processing window: with no lists in the shared list recordset it offers to start one, in
// `newListOptions` (Tag "0"), instead.
WindowOpening showListsOrOfferNewList(FormLoader newListOptions);

// Opens the window a caption names; the argument is a list type code or a tab index where the window
// takes one. A caption that no subsystem registered gets the not-available message. `chosenName` is what the
// user chose to get there ("Items > Main"): a window not in this version is named by it, or by the caption
// without it.
void OpenWindowByCaption(const QString& strWindowCaption, const Value& varArgument,
                         const QString& chosenName = QString());
// Opens an item window on an item; the window moves to it when it is next activated.
void OpenItemWindow(const QString& strWindowCaption, const QString& strCallerTag, qint32 lngItemNumber);
void OpenProgramOptionsWindow();
// The gate every opener asks; it never refuses.
void CheckWindowAllowed(const QString& strWindowCaption, qint16& intRefused);

// The position of the first loaded window with this caption, in load order with the main window at 0;
// -1 when none has it. windowAt() reaches the window of a position.
qint16 FindOpenWindow(const Value& varCaption);
ui::Form* windowAt(qint16 position);
// The main window, which holds the workspace of the program's windows; nullptr when there is none.
QWidget* mainWindow();

// Closes every window but the main window, the program setup window, the welcome panel and the
// backup window, before the company database is replaced. Answers whether every other window is closed
// (or closing): false where one refused (it keeps what its user must finish first), and the windows after
// it are left open then.
bool UnloadOtherWindows();
// Moves a window to the workspace's top left corner when the main window is lower than 7500 twips.
void MoveToCornerOnSmallMain(ui::Form& window);
void ShowFutureFeatureMessage();
// Tells the user that a window (or what the user chose, "Items > Main") is not part of this version.
void ShowNotAvailableMessage(const QString& name);
void ShowHelpContext(ui::HelpTopic topic);
void OpenWebPage(const QString& strAddress);

} // namespace vesk::shell
