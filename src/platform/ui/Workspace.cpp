#include "platform/ui/Workspace.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FrameClicks.h"
#include "platform/ui/TypedPlace.h"
#include "platform/ui/WindowAccessKeys.h"

namespace vesk::ui {

namespace {

// The program has one workspace for its whole run; window code reaches it through the default
// instances, each reached by its window class.
Workspace*& currentWorkspace()
{
    static Workspace* workspace = nullptr;
    return workspace;
}

bool isUserOrFocusEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Keeps the user's input and the focus events away from a closing window: its handlers would run on a
// window whose recordsets are closed and whose grids are going (a click that gave a box the focus,
// delivered while the closing steps let events run, rebuilt a grid being torn down). A child of the
// window, it goes with it.
class ClosingGuard : public QObject {
public:
    explicit ClosingGuard(Form& form) : QObject(&form), m_form(form) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !isUserOrFocusEvent(event->type()))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        return widget == &m_form || m_form.isAncestorOf(widget);
    }

private:
    Form& m_form;
};

// A control of `form` that can hold the focus now: inside the window, shown and enabled.
bool canTakeFocus(const Form& form, const QWidget& control)
{
    return form.isAncestorOf(&control) && control.isVisible() && control.isEnabled();
}

// The grid of `form` whose cell `control` is the editor of; null for any other control.
DataGrid* gridOfCell(const Form& form, QWidget& control)
{
    for (QWidget* widget = control.parentWidget(); widget && widget != &form; widget = widget->parentWidget())
        if (auto* grid = qobject_cast<DataGrid*>(widget))
            return grid;
    return nullptr;
}

// The first control of the window in its keyboard order (the order Tab walks), a button as well as a
// box; null for a window with none. The window may not be shown yet: the controls it shows count.
QWidget* firstControl(const Form& form)
{
    for (QWidget* control = form.nextInFocusChain(); control && control != &form;
         control = control->nextInFocusChain())
        if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() && form.isAncestorOf(control) &&
            control->isVisibleTo(&form) && control->isEnabled())
            return control;
    return nullptr;
}

} // namespace

Workspace::Workspace(QWidget* parent) : QMdiArea(parent)
{
    if (currentWorkspace())
        throw std::logic_error("the program has one workspace at a time");
    currentWorkspace() = this;
    // A window that closes gives the focus back to the one that was active before it (a process's
    // progress window to the window that started the process), as the windows of an MDI program do.
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(this, &QMdiArea::subWindowActivated, this, &Workspace::subWindowWasActivated);
    connect(qApp, &QApplication::focusChanged, this, &Workspace::focusChanged);
    new WindowAccessKeys(*this);
}

Workspace::~Workspace()
{
    // The windows are deleted with the area's children, after this object's members are gone.
    for (const Loaded& loaded : m_loaded)
        if (loaded.form)
            loaded.form->m_workspace = nullptr;
    currentWorkspace() = nullptr;
}

Workspace* Workspace::current()
{
    return currentWorkspace();
}

Workspace& Workspace::requireCurrent()
{
    if (!currentWorkspace())
        throw std::logic_error("no workspace: windows need the main window's workspace");
    return *currentWorkspace();
}

QList<Form*> Workspace::forms() const
{
    QList<Form*> forms;
    for (const Loaded& loaded : m_loaded)
        if (loaded.form)
            forms.append(loaded.form);
    return forms;
}

Form* Workspace::FindOpenWindow(const QString& caption) const
{
    for (const Loaded& loaded : m_loaded)
        if (loaded.form && loaded.form->windowTitle() == caption)
            return loaded.form;
    return nullptr;
}

bool Workspace::unloadAll(UnloadMode mode)
{
    bool all = true;
    const QList<Form*> loaded = forms();
    for (auto form = loaded.rbegin(); form != loaded.rend(); ++form)
        all = (*form)->Unload(mode) && all;
    return all;
}

bool Workspace::awaitsActivation(const Form& form) const
{
    return &form != m_active && form.m_workspace == this && !form.isUnloading();
}

Form* Workspace::findLoaded(std::type_index type) const
{
    for (const Loaded& loaded : m_loaded)
        if (loaded.type == type && loaded.form && !loaded.form->isUnloading())
            return loaded.form;
    return nullptr;
}

void Workspace::load(Form* form, std::type_index type)
{
    // Registered before Form_Load, so that the window's own load code reaching its default instance
    // gets this object rather than a second one.
    form->m_workspace = this;
    m_loaded.push_back({type, form, nullptr, nullptr});
    QMdiSubWindow* frame = addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Tab goes round a window's controls without stopping on its frame. A frame Tab once reached passes the
    // focus on to its first control, and remembers the Tab: whenever Qt later tells it of a focus move it
    // missed (a LostFocus showed a message as the focus came to the next box), it would pass the focus on
    // once more, one control past the box Tab put the user in, with no Tab pressed.
    frame->setFocusPolicy(Qt::ClickFocus);
    actOnThePartPressed(*frame);
    // A window minimized shows again, once its frame is done: the user is back in the cell they were typing
    // in.
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this, form](Qt::WindowStates before, Qt::WindowStates now) {
                if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
                    QTimer::singleShot(0, form, [this, form] { backFromMinimized(*form); });
            });
    // The style keeps the pixmaps it draws controls with (buttons, boxes, headers, arrows) in Qt's pixmap
    // cache, under each control's palette; a control given a colour of its own (a grey caption, a
    // shaded grid) has a palette no other control shares, so its pixmaps would outlive it, about 50 to
    // 100 KB a window at each opening, up to the cache's limit of 10 MB. They go with the window; the
    // pixmaps of the windows still open are drawn again as they are next painted.
    connect(frame, &QObject::destroyed, [] { QPixmapCache::clear(); });
    form->m_subWindow = frame;
    // A window loading may take over what the windows share (the pick list) before it is shown: the box
    // the user is in is left first, while it still serves it. A refusal is told here, and the window
    // loaded is not activated over the refusing one.
    if (m_active && !m_active->isUnloading())
        leaveFocusedControl(*m_active);
    try {
        form->Form_Load();
    } catch (...) {
        forget(form);
        delete frame;
        throw;
    }
}

void Workspace::show(Form* form)
{
    QMdiSubWindow* frame = form->m_subWindow;
    const bool firstShow = !frame->isVisible();
    // A window opens where the same window was when it last closed, the first time at the top left
    // corner, unless its own code placed it; and as far inside the workspace as its size lets it, its
    // buttons within reach. It is placed before it shows: showing runs its Activate, and a question
    // asked from there (an empty list's "start a new one?") stands beside the window where it opens.
    if (firstShow && !frame->isMaximized() && !frame->isMinimized())
        place(form);
    // A window opens with a control focused, so that the keys the user presses go somewhere: the one its
    // own code focused as it loaded, else its first control in the keyboard order. Its Activate may
    // still move the focus.
    if (firstShow && !form->focusWidget())
        if (QWidget* first = firstControl(*form))
            first->setFocus();
    form->show();
    frame->show();
    frame->raise();
    // Showing the window runs its Activate, which may have shown another window and closed this one
    // (a window that gives way at once).
    if (!form->isUnloading()) {
        const QScopedValueRollback showing(m_showing, true);
        setActiveSubWindow(frame);
    }
    // The window that ends up active keeps the focus where the main window puts it back when it is
    // active again, after a message box that came before the window was shown: else it returns to
    // the control that had it then, in a window that may be closing, and from there to an older
    // window, which would become active in its place.
    if (m_active && !m_active->isUnloading() && !m_active->isAncestorOf(QApplication::focusWidget()))
        focusLastControl(m_active);
}

void Workspace::place(Form* form)
{
    QMdiSubWindow* frame = form->m_subWindow;
    const QRect area = viewport()->rect();
    QPoint place = frame->pos();
    if (!form->m_placedByCode) {
        place = QPoint(0, 0);
        for (const Loaded& loaded : m_loaded)
            if (loaded.form == form)
                if (const auto kept = m_places.find(loaded.type); kept != m_places.end())
                    place = kept->second;
    }
    place.setX(std::max(0, std::min(place.x(), area.width() - frame->width())));
    place.setY(std::max(0, std::min(place.y(), area.height() - frame->height())));
    // Moved even where it already stands: the workspace then leaves it there rather than placing it
    // beside the windows already open.
    frame->move(place);
}

void Workspace::focusChanged(QWidget* old, QWidget* now)
{
    // A window's frame moving the focus while the user works leaves the control the user is in the last.
    if (frameMovesFocus(old, now))
        return;
    // Where the focus stands once the move is over: a control entered may have sent it on at once (a
    // box that refused to be left taking it back).
    now = QApplication::focusWidget();
    if (!now)
        return;
    for (Loaded& loaded : m_loaded)
        if (loaded.form && loaded.form->isAncestorOf(now)) {
            // A window coming back, whose frame gives the focus to its first control since the cell it had is
            // gone: not where the user is (cellComingBack).
            if (loaded.form != m_active && !loaded.lastFocus && loaded.lastCellsGrid &&
                !focusMovedByUser(now))
                return;
            loaded.lastFocus = now;
            loaded.lastCellsGrid = gridOfCell(*loaded.form, *now);
            return;
        }
}

QWidget* Workspace::lastControl(const Form& form) const
{
    for (const Loaded& loaded : m_loaded)
        if (loaded.form == &form) {
            if (loaded.lastFocus && canTakeFocus(form, *loaded.lastFocus))
                return loaded.lastFocus;
            if (!loaded.lastFocus && loaded.lastCellsGrid && canTakeFocus(form, *loaded.lastCellsGrid))
                return loaded.lastCellsGrid;
        }
    return nullptr;
}

void Workspace::backFromMinimized(Form& form)
{
    if (&form != m_active || form.isUnloading() || !form.subWindow() || form.subWindow()->isMinimized())
        return;
    if (const QPointer<DataGrid> grid = cellComingBack(form)) {
        grid->windowComesBack();
        grid->windowIsBack();
    }
}

DataGrid* Workspace::cellComingBack(Form& form)
{
    QWidget* focus = QApplication::focusWidget();
    // The frame itself has the focus where the window showed again with no control to give it to.
    const bool onFrame = focus && focus == form.subWindow();
    if (!focus || !(onFrame || form.isAncestorOf(focus)))
        return nullptr;
    if (DataGrid* grid = gridOfCell(form, *focus))
        return grid;
    const auto found = std::find_if(m_loaded.begin(), m_loaded.end(),
                                    [&form](const Loaded& loaded) { return loaded.form == &form; });
    if (found == m_loaded.end() || found->lastFocus || !found->lastCellsGrid ||
        (!onFrame && focusMovedByUser(focus)))
        return nullptr;
    DataGrid* grid = found->lastCellsGrid;
    if (!canTakeFocus(form, *grid))
        return nullptr;
    if (focus != grid)
        grid->setFocus(Qt::OtherFocusReason);
    return grid;
}

void Workspace::focusLastControl(Form* form)
{
    // A window that is not active has no focus widget of its own any more (its frame gave it up), so
    // the control is the one the workspace saw last.
    QWidget* focus = form->focusWidget();
    if (focus && !canTakeFocus(*form, *focus))
        focus = nullptr;
    if (QWidget* last = lastControl(*form))
        focus = last;
    // A window that has never had a control focused (one just opened) starts at its first control in
    // the keyboard order, so that what the user types goes somewhere.
    if (!focus)
        focus = firstControl(*form);
    (focus ? focus : static_cast<QWidget*>(form))->setFocus();
}

bool Workspace::event(QEvent* event)
{
    const bool handled = QMdiArea::event(event);
    if (event->type() == QEvent::WindowActivate)
        mainWindowActivated();
    return handled;
}

void Workspace::mainWindowActivated()
{
    // The main window gives the focus back to the control that had it last, when a message box or
    // another program leaves. Where that control went meanwhile (a cell closed, a box hidden), it
    // would give it to its first control, in whichever window comes first, and that window would
    // become the active one: the window the user was in keeps it instead.
    const QWidget* pending = window()->focusWidget();
    if (pending && pending->isVisible() && pending->isEnabled())
        return;
    if (m_active && !m_active->isUnloading() && m_active->m_subWindow && m_active->m_subWindow->isVisible())
        focusLastControl(m_active);
}

bool Workspace::approveUnload(Form* form, UnloadMode mode)
{
    // The box the user is in is left first, as Tab leaves it: what it takes is stored with the record,
    // and a text it refuses keeps the window open with the box for the user to mend.
    if (!leaveFocusedControl(*form))
        return false;
    bool cancel = false;
    form->Form_QueryUnload(cancel, mode);
    if (cancel || !form->validateRecord(RecordAction::Unload))
        return false;
    // A row being typed in any of the window's grids is stored as leaving it stores it; one the grid
    // keeps (a value its field cannot take, a refusal of the database, told to the user) keeps the
    // window open with the row as the user left it.
    for (DataGrid* grid : form->findChildren<DataGrid*>())
        if (!grid->leaveEditedRow(RecordAction::Unload))
            return false;
    // From here the window takes no more of the user's events, also from those its closing steps let
    // run; it keeps refusing them until it is gone, unless its Unload cancels.
    auto* guard = new ClosingGuard(*form);
    try {
        form->Form_Unload(cancel);
    } catch (...) {
        delete guard;
        throw;
    }
    if (cancel) {
        delete guard;
        return false;
    }
    // A window one of whose handlers is still under way (it let events run, and the user closed the
    // window meanwhile) closes now and is deleted once that handler has returned, which goes on using it.
    if (form->m_handlersRunning > 0 && form->m_subWindow) {
        form->m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        form->m_deleteWhenHandlersReturn = true;
    }
    forget(form);
    return true;
}

void Workspace::forget(Form* form)
{
    form->m_unloading = true;
    const QMdiSubWindow* frame = form->m_subWindow;
    if (frame && frame->isVisible() && !frame->isMaximized() && !frame->isMinimized())
        for (const Loaded& loaded : m_loaded)
            if (loaded.form == form)
                m_places.insert_or_assign(loaded.type, frame->pos());
    std::erase_if(m_loaded, [form](const Loaded& loaded) { return loaded.form == form || !loaded.form; });
    // An unloading window gets no Deactivate; the window that takes its place gets Activate.
    if (m_active == form)
        m_active = nullptr;
}

void Workspace::subWindowWasActivated(QMdiSubWindow* window)
{
    // No window: the program lost the focus to a message box, a dialog or another program. Windows
    // see no Deactivate then, and windows that close themselves on Deactivate
    // (the group selection window) rely on that.
    if (!window || m_leavingActive)
        return;
    Form* form = qobject_cast<Form*>(window->widget());
    if (!form || form == m_active || form->isUnloading())
        return;
    // Activated while the main window waits to be active again (a message box has just closed): the
    // main window will put the focus back where it last was, and that must be in this window, which
    // its Activate may let events run before.
    if (!QApplication::focusWidget() && !form->isAncestorOf(form->window()->focusWidget()))
        focusLastControl(form);
    const QPointer<Form> previous = m_active;
    // The window left leaves the box the user is in first, as Tab does, before the window entered raises
    // anything. A text the box refuses keeps that window the active one, the box with the focus and the
    // user's text: the window clicked or shown stays behind it, not activated.
    if (previous && !previous->isUnloading()) {
        bool left = true;
        {
            const QScopedValueRollback leaving(m_leavingActive, true);
            left = leaveFocusedControl(*previous);
        }
        // A window minimized keeps its refused box for the user to mend once it shows again; the window
        // clicked is the one the user goes on in.
        const bool minimized = previous && previous->m_subWindow && previous->m_subWindow->isMinimized();
        if (!left && !minimized) {
            if (previous && !previous->isUnloading() && previous->m_subWindow) {
                QMdiSubWindow* kept = previous->m_subWindow;
                setActiveSubWindow(kept);
                focusLastControl(previous);
                // A click into the other window's frame raises it once this has returned: the window kept
                // comes back on top after that.
                QTimer::singleShot(0, kept, [kept] { kept->raise(); });
            }
            return;
        }
        // The LostFocus may have shown another window meanwhile: the window active now is the one entered.
        if (const QMdiSubWindow* now = activeSubWindow(); now && now != window)
            if (auto* shown = qobject_cast<Form*>(now->widget()); shown && shown != previous)
                form = shown;
        if (form->isUnloading() || form == m_active)
            return;
    }
    const QPointer<Form> activated = form;
    m_active = form;
    // The user comes back to the cell they were typing in, whatever the window's Activate does meanwhile.
    const QPointer<DataGrid> cellsGrid = cellComingBack(*form);
    if (cellsGrid)
        cellsGrid->windowComesBack();
    // The focus that came into the window raises its events once the window is active, also when its
    // Activate raises an error to the code that showed it; then the user is back in the cell.
    const auto followFocus = qScopeGuard([this, activated, cellsGrid] {
        if (activated && activated == m_active && !activated->isUnloading()) {
            followActivatedWindow(*activated);
            if (QWidget* focus = QApplication::focusWidget(); focus && activated->isAncestorOf(focus))
                TypedPlace::windowIsBack(*focus);
        }
        if (cellsGrid)
            cellsGrid->windowIsBack();
    });
    const auto raise = [this](Form* window, void (Form::*event)()) {
        if (m_showing)
            (window->*event)();
        else
            window->runHandler([window, event] { (window->*event)(); });
    };
    if (previous && !previous->isUnloading()) {
        raise(previous, &Form::Form_Deactivate);
        // What the window's leave made of the cells and boxes typed in it.
        if (previous) {
            for (DataGrid* grid : previous->findChildren<DataGrid*>())
                grid->windowLeft();
            TypedPlace::windowLeft(*previous);
        }
    }
    // The old window's Deactivate may have activated or unloaded windows itself.
    if (m_active == form && !form->isUnloading()) {
        form->m_returning = std::exchange(form->m_activatedBefore, true);
        const auto returned = qScopeGuard([activated] {
            if (activated)
                activated->m_returning = false;
        });
        raise(form, &Form::Form_Activate);
    }
}

} // namespace vesk::ui
