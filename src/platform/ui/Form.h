#pragma once

#include <exception>
#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class QMdiSubWindow;

namespace vesk {
class RuntimeError;
}

namespace vesk::ui {

class Workspace;

// Why a window is being unloaded, as QueryUnload's handlers compare it (0 the close box, 1 code, ...).
enum class UnloadMode { ControlMenu = 0, Code = 1, Windows = 2, TaskManager = 3, MdiForm = 4, Owner = 5 };

// What a bound window is about to do that leaves its current record, as Validate's handlers compare it
// (1 first record, 2 previous, ... 11 unload).
enum class RecordAction {
    MoveFirst = 1,
    MovePrevious,
    MoveNext,
    MoveLast,
    AddNew,
    Update,
    Delete,
    Find,
    Bookmark,
    Close,
    Unload
};

// A window of the program: a child of the main window's workspace, used through its default instance
// (see DefaultInstance). The constructor builds the controls with their design values; the window's
// events (Load, Activate, Deactivate, QueryUnload, Unload) are the virtual functions below,
// which the workspace raises in their order (docs/ui-framework.md).
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window's Tag: a text openers use to tell the window who called it or what to run.
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag);

    // Makes the window visible in the workspace and the active one.
    void Show();
    // Asks the window (QueryUnload, the record guard, Unload), then closes and destroys it; the next
    // use of the default instance loads a fresh window with its design values. False when the window
    // refused. Safe inside the window's own handlers, and while one of them lets events run (a process
    // whose window the user closes meanwhile): the object is deleted once they have all returned.
    // An error raised by the window's handlers comes out of Unload, and the window stays loaded.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    bool isUnloading() const { return m_unloading; }
    // Whether the window's Activate under way is a return: the window was the active one before, and the
    // user comes back to it by any road (its title bar, a click into it, the other window closed, a menu
    // command that brings it forward). The keyboard then stays where the user left it, in the box or cell
    // the user was typing in: an Activate moves it only on the window's first showing, or where the user's
    // command asked for another record.
    bool isReturning() const { return m_returning; }

    // A bound window's veto on leaving its current record (moving, saving, deleting, closing): the
    // validator returns false to keep the record where it is. Unload asks it with RecordAction::Unload.
    void setRecordValidator(std::function<bool(RecordAction)> validator);
    bool validateRecord(RecordAction action);

    // Runs one of the window's event handlers (ControlKit.h connects them through here). An error the
    // handler lets through reaches the user (showHandlerError) instead of the event loop, and the
    // window goes on; a refusal already told (HandlerRefused) ends the handler without another word;
    // either way updateControls() derives the controls' state afterwards.
    void runHandler(const std::function<void()>& handler);

    // Hidden labels through which openers hand values to the window before they show it.
    QLabel* addCarrierLabel(const QString& name);
    QLabel* carrierLabel(const QString& name) const;

    // The frame around the window in the workspace; null until the window is loaded.
    QMdiSubWindow* subWindow() const { return m_subWindow; }
    // The frame's outer size and its place in the workspace, in twips.
    void resizeTwips(int width, int height);
    void moveTwips(int left, int top);

protected:
    // Load runs once per loaded instance, after the constructor and before the window is first shown.
    virtual void Form_Load() {}
    // Activate when this window becomes the program's active window, Deactivate when another of its
    // windows does: never for a message box or dialog that comes and goes, nor for the program losing
    // the focus. A window being unloaded gets no Deactivate.
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode);
    virtual void Form_Unload(bool& cancel);

    // Sets every control's caption and enabled state from the window's state, in one place; run after
    // each handler.
    virtual void updateControls() {}
    // Shows an error that a handler let through: its text under the window's caption.
    virtual void showHandlerError(const RuntimeError& error);

    void closeEvent(QCloseEvent* event) override;
    // F1 asks for the help topic of the control with the focus (see HelpContext.h).
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Workspace;

    QString m_tag;
    std::function<bool(RecordAction)> m_recordValidator;
    QMdiSubWindow* m_subWindow = nullptr;
    Workspace* m_workspace = nullptr;
    // A close that does not come through Unload is the user's, from the window's control menu.
    UnloadMode m_pendingUnloadMode = UnloadMode::ControlMenu;
    bool m_unloading = false;
    bool m_inUnload = false;
    // The window's handlers under way, nested where one lets events run; an unload while any runs
    // leaves the deletion to the last of them.
    int m_handlersRunning = 0;
    bool m_deleteWhenHandlersReturn = false;
    // The window's code placed it before it was first shown: the workspace leaves it there.
    bool m_placedByCode = false;
    bool m_activatedBefore = false;
    bool m_returning = false;
    std::exception_ptr m_unloadError;
};

// The window a control stands in; null for one outside the program's windows (a message box, a dialog,
// a drop-down list).
Form* formOf(QWidget* control);

// Runs a handler of a control that is wired by hand (the kit's own controls, key and focus events):
// under the guard of the window the control stands in, directly when it stands in none (the program's
// last line of defence, the application's event handler, reports what escapes then).
void runGuarded(QWidget* control, const std::function<void()>& handler);

} // namespace vesk::ui
