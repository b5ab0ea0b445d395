/*
 * Shows a running procedure's progress in the shared frmProcessProgress window and lets user
 * events run as the procedure reports. The count of open procedures is common to all objects here:
 * by it a beginning one tells whether to remember the window's look, and end then restores that
 * look or closes the window.
 */
#include "platform/ui/WindowProgress.h"

#include "platform/ui/core/UserEvents.h"
#include "platform/ui/frmProcessProgress.h"

namespace vesk::ui {

namespace {

// The procedures begun and not yet ended, the outer ones included.
int openProcedures = 0;

} // namespace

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
    // A second begin without an end changes the lines only: the procedure is counted once and the
    // look first found is kept.
    if (!m_open) {
        m_found.reset();
        if (const frmProcessProgress* window = frmProcessProgress::loadedInstance();
            window && openProcedures > 0)
            m_found = window->look();
        m_open = true;
        ++openProcedures;
    }
    frmProcessProgress::showForProcess(stop == StopButton::Hidden).setLines(line1, line2);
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
    if (!m_open) {
        // Ended again, or never begun: the window is another procedure's while one runs.
        if (openProcedures == 0)
            frmProcessProgress::unloadIfLoaded();
        return;
    }
    m_open = false;
    // A listing inside an import takes the count from 2 to 1 and restores the window; the import's
    // own end takes it to 0 and closes it.
    --openProcedures;
    if (!m_found) {
        frmProcessProgress::unloadIfLoaded();
        return;
    }
    if (frmProcessProgress* window = frmProcessProgress::loadedInstance())
        window->restore(*m_found);
    m_found.reset();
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
    // Noted before the events run, so that a report made from one of them within the interval
    // returns above instead of running events again. After a run at 1000, a report at 1149 returns
    // and one at 1150 runs them.
    m_lastEvents = time;
    letUserEventsRun();
}

} // namespace vesk::ui
