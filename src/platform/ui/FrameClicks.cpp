#include "platform/ui/FrameClicks.h"

#include <utility>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace vesk::ui {

namespace {

class PartPressed : public QObject {
public:
    explicit PartPressed(QMdiSubWindow& frame) : QObject(&frame), m_frame(frame) { frame.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_frame)
            return false;
        switch (event->type()) {
        case QEvent::Leave:
            m_left = true;
            break;
        case QEvent::MouseMove:
            m_left = false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (std::exchange(m_left, false))
                tellWhereThePointerIs(static_cast<const QMouseEvent&>(*event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A move with no button held, where the press is: the frame takes it as the pointer over that part.
    void tellWhereThePointerIs(const QMouseEvent& press)
    {
        QMouseEvent over(QEvent::MouseMove, press.position(), press.scenePosition(), press.globalPosition(),
                         Qt::NoButton, Qt::NoButton, press.modifiers());
        QCoreApplication::sendEvent(&m_frame, &over);
    }

    QMdiSubWindow& m_frame;
    // The pointer left the frame (or a window came up over it) and has not moved over it since.
    bool m_left = false;
};

} // namespace

void actOnThePartPressed(QMdiSubWindow& frame)
{
    new PartPressed(frame);
}

} // namespace vesk::ui
