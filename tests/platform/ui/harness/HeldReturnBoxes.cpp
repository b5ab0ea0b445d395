#include "platform/ui/harness/HeldReturnBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include "platform/ui/TypeAheadGuard.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"

namespace vesk::ui::testing {

namespace {

// How long the user reads a box before answering it: longer than the rest the box waits for before it
// takes a key (TypeAheadGuard).
constexpr qint64 readingTime = 2 * TypeAheadGuard::keyboardRest;
// How long a box may stand without the keyboard before the user clicks it, and how long the keyboard may
// take to come back to the window after it.
constexpr int keyboardWait = 5000;
// The watch's turns the keyboard stays with a window of the program before it counts as back: a window
// manager may still move it as the box's last events reach it.
constexpr int settleTurns = 20;

Services withRealMessageBoxes(ScriptedUi& ui, QtServices& qt)
{
    Services services = ui.services();
    services.messageBoxes = &qt;
    return services;
}

void returnKey(const char* upOrDown)
{
    QProcess::execute(QStringLiteral("xdotool"), {QString::fromLatin1(upOrDown), QStringLiteral("Return")});
}

} // namespace

HeldReturnBoxes::HeldReturnBoxes(ScriptedUi& ui) : m_scope(withRealMessageBoxes(ui, m_qt))
{
    qApp->installEventFilter(this);
    QObject::connect(&m_watch, &QTimer::timeout, this, [this] { watch(); });
    m_watch.start(5);
}

HeldReturnBoxes::~HeldReturnBoxes()
{
    qApp->removeEventFilter(this);
    if (m_return == Return::HeldDown)
        returnKey("keyup");
}

void HeldReturnBoxes::watch()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        if (m_return != Return::HeldDown)
            return;
        m_turnsBack = QApplication::activeWindow() && QApplication::focusWidget() ? m_turnsBack + 1 : 0;
        if (m_turnsBack > settleTurns) {
            m_return = Return::LetGo;
            returnKey("keyup");
        }
        return;
    }
    if (box != m_shown) {
        m_shown = box;
        m_shownFor.start();
    }
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !box->isAncestorOf(focused)) {
        // A box the window manager left without the keyboard: after a while the user clicks it.
        if (m_shownFor.elapsed() > keyboardWait)
            QApplication::setActiveWindow(box);
        return;
    }
    if (m_shownFor.elapsed() < readingTime)
        return;
    m_answered.push_back({.title = box->windowTitle(), .text = box->text()});
    m_shown = nullptr;
    if (m_answered.size() > 1) {
        QTest::keyClick(focused, Qt::Key_Return);
        return;
    }
    m_return = Return::HeldDown;
    m_turnsBack = 0;
    returnKey("keydown");
}

bool HeldReturnBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return)
        return false;
    if (m_return == Return::HeldDown && key->isAutoRepeat())
        return true;
    if (m_return == Return::LetGo && !m_released && event->type() == QEvent::KeyRelease &&
        watched->isWidgetType()) {
        m_released = true;
        m_releasedIn = static_cast<QWidget*>(watched);
    }
    return false;
}

QWidget* HeldReturnBoxes::returnReleasedIn()
{
    if (!QTest::qWaitFor([this] { return m_released; }, keyboardWait))
        return nullptr;
    return m_releasedIn;
}

std::vector<Message> answeredAfterReturnIn(ScriptedUi& ui, QWidget& control)
{
    HeldReturnBoxes boxes(ui);
    realKeys({QStringLiteral("key"), QStringLiteral("Return")});
    const QWidget* releasedIn = boxes.returnReleasedIn();
    EXPECT_EQ(releasedIn, &control) << "the Return that answered the first box came up elsewhere";
    letEventsRun();
    return boxes.answered();
}

} // namespace vesk::ui::testing
