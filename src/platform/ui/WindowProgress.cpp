#include "platform/ui/WindowProgress.h"

#include "platform/ui/core/UserEvents.h"
#include "platform/ui/frmProcessProgress.h"

namespace vesk::ui {

WindowProgress::WindowProgress(Clock clock) : m_clock(std::move(clock))
{
    m_timer.start();
}

WindowProgress::~WindowProgress()
{
    if (m_open)
        end();
}

void WindowProgress::begin(const QString& line1, const QString& line2, int, StopButton stop)
{
    frmProcessProgress::showForProcess(stop == StopButton::Hidden).setLines(line1, line2);
    m_open = true;
    // The window must appear before the first item's work.
    m_lastEvents.reset();
    letEventsRun();
}

void WindowProgress::setLines(const QString& line1, const QString& line2)
{
    if (frmProcessProgress* window = frmProcessProgress::loadedInstance())
        window->setLines(line1, line2);
    letEventsRun();
}

void WindowProgress::step()
{
    letEventsRun();
}

bool WindowProgress::stopRequested()
{
    letEventsRun();
    const frmProcessProgress* window = frmProcessProgress::loadedInstance();
    return window && window->isStopDown();
}

void WindowProgress::end()
{
    m_open = false;
    frmProcessProgress::unloadIfLoaded();
}

qint64 WindowProgress::now() const
{
    return m_clock ? m_clock() : m_timer.elapsed();
}

void WindowProgress::letEventsRun()
{
    const qint64 time = now();
    if (m_lastEvents && time - *m_lastEvents < eventInterval)
        return;
    m_lastEvents = time;
    letUserEventsRun();
}

} // namespace vesk::ui
