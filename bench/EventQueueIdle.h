#pragma once

// Waiting as a user waits: after an action, the window's deferred work (a column fit queued for later, the
// repaint, deletions put off) still runs before the program takes the next key. A window benchmark stops
// its clock only when the event queue is idle.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace bench {

namespace detail {

// Counts every event delivered to any object of the application's thread.
class EventCounter : public QObject {
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++delivered;
        return false;
    }
};

} // namespace detail

// The passes after which a queue that still delivers events is taken as never idle.
constexpr int IdlePassesAtMost = 10000;

// Delivers the queued events until a pass delivers none: the posted events (a queued call and a timer of
// no delay among them), the deferred deletions, the timers that are due and the window system's events,
// and whatever those queue in turn. False when the queue did not come to rest (an event that queues
// itself again for ever).
inline bool processUntilIdle()
{
    detail::EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    bool idle = false;
    for (int pass = 0; pass < IdlePassesAtMost && !idle; ++pass) {
        counter.delivered = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = counter.delivered == 0;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
    return idle;
}

} // namespace bench
