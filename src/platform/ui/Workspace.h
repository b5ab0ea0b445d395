#pragma once

#include <map>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <QMdiArea>
#include <QPointer>

#include "platform/ui/Form.h"

namespace vesk::ui {

class DataGrid;

// The main window's area for its child windows, and the keeper of their default instances: one
// instance per form class, created on first use, in load order. It raises the forms' Activate and
// Deactivate as docs/ui-framework.md says. The program has one; each window test makes its own.
class Workspace : public QMdiArea {
    Q_OBJECT

public:
    explicit Workspace(QWidget* parent = nullptr);
    ~Workspace() override;

    // The workspace in force, null when there is none.
    static Workspace* current();
    // As current(), for code that cannot work without one.
    static Workspace& requireCurrent();

    // The loaded instance of T, loading it first (constructor, then Form_Load) when there is none.
    template <class T> T& instance();
    // The loaded instance of T, or null; never loads.
    template <class T> T* loadedInstance() const;

    // The loaded windows in the order they were loaded, shown or not.
    QList<Form*> forms() const;
    // The first loaded window whose caption equals `caption` (case matters); null when none has it.
    Form* FindOpenWindow(const QString& caption) const;
    // The window that last received Activate and is still loaded.
    Form* activeForm() const { return m_active; }
    // Unloads every window, newest first; false when one refused (the others stay unloaded).
    bool unloadAll(UnloadMode mode);
    // The window is loaded here and about to be made the active one: the focus has come into it (a click,
    // a window shown), and the workspace has not yet left the window that was active.
    bool awaitsActivation(const Form& form) const;

protected:
    bool event(QEvent* event) override;

private:
    friend class Form;

    struct Loaded {
        std::type_index type;
        QPointer<Form> form;
        // The control of the window that had the focus last; where that was a grid's cell, the grid, which
        // takes the cell's place once the cell is closed.
        QPointer<QWidget> lastFocus;
        QPointer<DataGrid> lastCellsGrid;
    };

    Form* findLoaded(std::type_index type) const;
    void load(Form* form, std::type_index type);
    void show(Form* form);
    // Moves a window about to show for the first time to where it opens.
    void place(Form* form);
    bool approveUnload(Form* form, UnloadMode mode);
    void forget(Form* form);
    void subWindowWasActivated(QMdiSubWindow* window);
    void focusChanged(QWidget* old, QWidget* now);
    // Gives the focus back to the control of `form` that had it last (the form itself when none).
    void focusLastControl(Form* form);
    // The control of `form` that had the focus last and can take it now: the grid of a cell closed meanwhile
    // in the cell's place; null when none.
    QWidget* lastControl(const Form& form) const;
    // The grid whose cell the user is in as the window comes back: the cell open with the focus, or closed as
    // the window stored its row on being left, where the window comes back with the focus in a control the
    // user did not choose (the frame gives it to the first control, the cell being gone): the grid takes it
    // in the cell's place. Null when the user is in no cell.
    DataGrid* cellComingBack(Form& form);
    // The active window shown again after it was minimized: the user is back in the cell they were typing in.
    void backFromMinimized(Form& form);
    // The main window is active again: the focus stays in the active window.
    void mainWindowActivated();

    std::vector<Loaded> m_loaded;
    QPointer<Form> m_active;
    // A window is being shown by the program's code: its Activate's errors go to that code, as its
    // Load's do. Other activations (the user clicking a window, a window closing) are events of their
    // own and run under the windows' guards.
    bool m_showing = false;
    // The window that was active is being left for another (its control's LostFocus runs): activations
    // meanwhile (a message box coming and going) are not the user's.
    bool m_leavingActive = false;
    // Where each kind of window was when it last closed: it opens there again.
    std::map<std::type_index, QPoint> m_places;
};

template <class T> T& Workspace::instance()
{
    static_assert(std::is_base_of_v<Form, T>, "a default instance is a Form");
    if (Form* form = findLoaded(typeid(T)))
        return static_cast<T&>(*form);
    auto* form = new T();
    load(form, typeid(T));
    return *form;
}

template <class T> T* Workspace::loadedInstance() const
{
    return static_cast<T*>(findLoaded(typeid(T)));
}

} // namespace vesk::ui
