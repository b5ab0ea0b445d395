/*
 * Counts nested event runs in one process-wide depth, which the guard lowers even when an event
 * handler throws.
 */
#include "platform/ui/core/UserEvents.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace vesk::ui {

namespace {

int depth = 0;

} // namespace

void letUserEventsRun(QEventLoop::ProcessEventsFlags flags)
{
    ++depth;
    const auto returned = qScopeGuard([] { --depth; });
    QCoreApplication::processEvents(flags);
}

int userEventsDepth()
{
    return depth;
}

} // namespace vesk::ui
