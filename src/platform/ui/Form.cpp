#include "platform/ui/Form.h"

#include <stdexcept>
#include <utility>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScopeGuard>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/HandlerRefused.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

Form::Form(QWidget* parent) : QWidget(parent) {}

Form::~Form()
{
    // Deleted without Unload (the workspace or the program going away): the registry must not keep it.
    if (m_workspace && !m_unloading)
        m_workspace->forget(this);
}

void Form::setTag(const QString& tag)
{
    m_tag = tag;
}

void Form::Show()
{
    if (!m_workspace)
        throw std::logic_error("a window is shown through its default instance");
    m_workspace->show(this);
}

bool Form::Unload(UnloadMode mode)
{
    if (m_unloading)
        return true;
    m_pendingUnloadMode = mode;
    m_inUnload = true;
    m_unloadError = nullptr;
    const bool closed = m_subWindow ? m_subWindow->close() : close();
    m_inUnload = false;
    m_pendingUnloadMode = UnloadMode::ControlMenu;
    if (std::exception_ptr error = std::exchange(m_unloadError, nullptr))
        std::rethrow_exception(error);
    return closed;
}

void Form::setRecordValidator(std::function<bool(RecordAction)> validator)
{
    m_recordValidator = std::move(validator);
}

bool Form::validateRecord(RecordAction action)
{
    return !m_recordValidator || m_recordValidator(action);
}

void Form::runHandler(const std::function<void()>& handler)
{
    {
        ++m_handlersRunning;
        const auto returned = qScopeGuard([this] { --m_handlersRunning; });
        try {
            handler();
        } catch (const RuntimeError& error) {
            showHandlerError(error);
        } catch (const HandlerRefused&) {
        }
    }
    // A handler may have unloaded the window, its own or another run while it let events through (a
    // process's progress window, a wait for the user): the window is deleted only once its handlers
    // have returned, and its state is no longer shown.
    if (m_unloading) {
        if (m_handlersRunning == 0 && m_deleteWhenHandlersReturn)
            m_subWindow->deleteLater();
        return;
    }
    try {
        updateControls();
    } catch (const RuntimeError& error) {
        showHandlerError(error);
    }
}

Form* formOf(QWidget* control)
{
    for (QWidget* widget = control; widget; widget = widget->parentWidget())
        if (auto* form = qobject_cast<Form*>(widget))
            return form;
    return nullptr;
}

void runGuarded(QWidget* control, const std::function<void()>& handler)
{
    if (Form* form = formOf(control))
        form->runHandler(handler);
    else
        handler();
}

void Form::showHandlerError(const RuntimeError& error)
{
    msgBox(error.description(), Buttons::OK, Icon::Exclamation, windowTitle());
}

QLabel* Form::addCarrierLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->hide();
    return label;
}

QLabel* Form::carrierLabel(const QString& name) const
{
    return findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
}

void Form::resizeTwips(int width, int height)
{
    QWidget* frame = m_subWindow ? static_cast<QWidget*>(m_subWindow) : this;
    frame->resize(twipsToPixels(width, height));
}

void Form::moveTwips(int left, int top)
{
    QWidget* frame = m_subWindow ? static_cast<QWidget*>(m_subWindow) : this;
    frame->move(twipsToPixelPoint(left, top));
    m_placedByCode = true;
}

void Form::Form_QueryUnload(bool&, UnloadMode) {}

void Form::Form_Unload(bool&) {}

void Form::closeEvent(QCloseEvent* event)
{
    if (m_unloading || !m_workspace) {
        event->accept();
        return;
    }
    bool approved = false;
    try {
        approved = m_workspace->approveUnload(this, m_pendingUnloadMode);
    } catch (const RuntimeError& error) {
        // Qt's widget code between Unload and this event is not built for exceptions: the error waits
        // here, the window stays, and Unload raises it to its caller, who can tell the user. A
        // close of the user's (the close box) is a handler of its own: the window tells and stays.
        if (m_inUnload)
            m_unloadError = std::current_exception();
        else
            showHandlerError(error);
    } catch (...) {
        if (!m_inUnload)
            throw;
        m_unloadError = std::current_exception();
    }
    if (!approved) {
        event->ignore();
        return;
    }
    event->accept();
    // A close aimed at the window itself rather than at its frame must take the frame along; when the
    // frame started it, this returns at once.
    if (m_subWindow)
        m_subWindow->close();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // The topic of the control with the focus, else of its nearest container (its tab), else of the
        // window: never of the main window around it, whose page is not this window's. A window names
        // its topic where it is built, and a tab its own where the tab is chosen. F1 always opens a
        // page: the contents, where nothing on the way names one.
        QWidget* focus = focusWidget();
        showHelpContext(helpContextId(focus && isAncestorOf(focus) ? focus : this, this));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vesk::ui
