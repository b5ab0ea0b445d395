#include "platform/ui/harness/KeyAnsweredBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui::testing {

namespace {

Services withRealMessageBoxes(ScriptedUi& ui, QtServices& qt)
{
    Services services = ui.services();
    services.messageBoxes = &qt;
    return services;
}

} // namespace

KeyAnsweredBoxes::KeyAnsweredBoxes(ScriptedUi& ui)
    : m_qt([this] { return m_now; }), m_scope(withRealMessageBoxes(ui, m_qt))
{
    QObject::connect(&m_watch, &QTimer::timeout, [this] { answerShownBox(); });
    m_watch.start(5);
}

void KeyAnsweredBoxes::answerShownBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        // The window system gives the focus back to the window the box stood over once the box is gone
        // (this platform has none to do it).
        if (m_boxOwner && !QApplication::activeWindow())
            m_boxOwner->activateWindow();
        m_boxOwner = nullptr;
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    // Read once it is up and holds the focus; the keyboard has rested while the user read it.
    if (!box->isVisible() || !focused || !box->isAncestorOf(focused))
        return;
    m_answered.push_back({.title = box->windowTitle(), .text = box->text()});
    m_boxOwner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    m_now += TypeAheadGuard::keyboardRest;
    QTest::keyClick(focused, Qt::Key_Return);
}

bool KeyAnsweredBoxes::focusBack() const
{
    return QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::focusWidget(); });
}

} // namespace vesk::ui::testing
