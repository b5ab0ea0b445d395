#include "platform/ui/harness/KeyAnsweredBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui::testing {

namespace {

// How long, in the watch's turns, the user waits for the keyboard to come back before clicking.
constexpr int quietTurns = 100;
// How long a busy machine may take to show a box and give the keyboard back.
constexpr int focusBackWait = 30000;

// The watch's turns the keyboard stays with a window of the program before it counts as back: under a
// window manager it may still move as the box's last events reach it; offscreen nothing moves it.
int settleTurns()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 40;
}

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
        m_turnsBoxUnfocused = 0;
        giveTheKeyboardBack();
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    // Read once it is up and holds the focus; the keyboard has rested while the user read it.
    if (!box->isVisible() || !focused || !box->isAncestorOf(focused)) {
        // A box the window manager left without the keyboard: after a while the user clicks it.
        if (box->isVisible() && ++m_turnsBoxUnfocused > quietTurns) {
            QApplication::setActiveWindow(box);
            m_turnsBoxUnfocused = 0;
        }
        return;
    }
    m_turnsBoxUnfocused = 0;
    m_answered.push_back({.title = box->windowTitle(), .text = box->text()});
    m_boxOwner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    m_turnsWithNoneActive = 0;
    m_turnsBack = 0;
    m_now += TypeAheadGuard::keyboardRest;
    QTest::keyClick(focused, Qt::Key_Return);
}

void KeyAnsweredBoxes::giveTheKeyboardBack()
{
    if (!m_boxOwner)
        return;
    // The keyboard is back once it stays back: a window manager on a busy machine may take it away again
    // as the box's last events reach it.
    if (QApplication::activeWindow()) {
        m_turnsWithNoneActive = 0;
        if (++m_turnsBack > settleTurns())
            m_boxOwner = nullptr;
        return;
    }
    m_turnsBack = 0;
    // The window system gives the focus back to the window the box stood over once the box is gone (the
    // offscreen platform has none to do it). A window manager on a busy machine may have handed the keyboard
    // back before the box was gone and then tells the program nothing more: after a while with no window
    // active, the user clicks the window's frame, which gives the window its focus back.
    if (m_turnsWithNoneActive++ == 0) {
        m_boxOwner->activateWindow();
    } else if (m_turnsWithNoneActive > quietTurns) {
        QApplication::setActiveWindow(m_boxOwner);
        m_turnsWithNoneActive = 1;
    }
}

bool KeyAnsweredBoxes::focusBack() const
{
    return QTest::qWaitFor(
        [this] { return !QApplication::activeModalWidget() && QApplication::focusWidget() && !m_boxOwner; },
        focusBackWait);
}

} // namespace vesk::ui::testing
