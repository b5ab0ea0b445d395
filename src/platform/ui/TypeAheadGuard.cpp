#include "platform/ui/TypeAheadGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vesk::ui {

TypeAheadGuard::TypeAheadGuard(QWidget& box, Clock clock) : m_box(box), m_clock(std::move(clock))
{
    m_timer.start();
    m_lastKey = now();
    QCoreApplication::instance()->installEventFilter(this);
}

TypeAheadGuard::~TypeAheadGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

qint64 TypeAheadGuard::now() const
{
    return m_clock ? m_clock() : m_timer.elapsed();
}

bool TypeAheadGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_takesKeys ||
        (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != &m_box && !m_box.isAncestorOf(widget)))
        return false;
    // A key goes first to the shortcuts (the buttons' Alt+letter), then to the box: the rest is
    // judged at whichever comes first, and the key is taken or dropped whole.
    if (type != QEvent::KeyRelease) {
        const qint64 time = now();
        if (time - m_lastKey >= keyboardRest) {
            m_takesKeys = true;
            return false;
        }
        m_lastKey = time;
    }
    // Accepted, a shortcut's announcement keeps the key from working as a shortcut.
    event->accept();
    return true;
}

} // namespace vesk::ui
