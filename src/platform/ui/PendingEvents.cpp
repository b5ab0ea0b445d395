/*
 * Runs one pass over Qt's event queue, leaving user input queued.
 */
#include "platform/ui/PendingEvents.h"

#include <QCoreApplication>

namespace vesk::ui {

void letPendingEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vesk::ui
