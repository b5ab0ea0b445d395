#include "platform/ui/harness/KeyAnsweredBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui::testing {

namespace {

// How long, in the watch's turns, the user waits for the keyboard to come back before clicking.
constexpr int quietTurns = 100;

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
        if (!m_boxOwner || QApplication::activeWindow()) {
            m_boxOwner = nullptr;
            return;
        }
        // The window system gives the focus back to the window the box stood over once the box is gone
        // (the offscreen platform has none to do it). A window manager on a busy machine may have handed the
        // keyboard back before the box was gone and then tells the program nothing more: after a while with
        // no window active, the user clicks the window's frame, which gives the window its focus back.
        if (m_turnsWithNoneActive++ == 0) {
            m_boxOwner->activateWindow();
        } else if (m_turnsWithNoneActive > quietTurns) {
            QApplication::setActiveWindow(m_boxOwner);
            m_boxOwner = nullptr;
        }
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    // Read once it is up and holds the focus; the keyboard has rested while the user read it.
    if (!box->isVisible() || !focused || !box->isAncestorOf(focused))
        return;
    m_answered.push_back({.title = box->windowTitle(), .text = box->text()});
    m_boxOwner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    m_turnsWithNoneActive = 0;
    m_now += TypeAheadGuard::keyboardRest;
    QTest::keyClick(focused, Qt::Key_Return);
}

bool KeyAnsweredBoxes::focusBack() const
{
    return QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::focusWidget(); });
}

} // namespace vesk::ui::testing
