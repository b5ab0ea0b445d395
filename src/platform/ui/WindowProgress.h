#pragma once

#include <functional>
#include <optional>

#include <QElapsedTimer>

#include "platform/runtime/Progress.h"
#include "platform/ui/frmProcessProgress.h"

namespace vesk::ui {

// Progress shown in frmProcessProgress, for procedures started from the program's windows. The
// procedure runs on the window thread, so pending events (repaints, the press of the stop button) run
// only when it reports: at begin, and then at most once per eventInterval, which keeps the cost of
// repainting well below the work's. The stop button is read as it stood after the last events ran.
//
// A procedure that begins while another's progress shows (a listing printed inside an import) runs in
// the same window and, at its end, gives the window back as it found it: its two lines, its stop
// button shown or hidden, down or up. Only the outermost procedure's end closes the window, so the
// outer run goes on showing its progress and can still be stopped.
class WindowProgress final : public Progress {
public:
    // Milliseconds from any fixed start; tests give their own clock.
    using Clock = std::function<qint64()>;
    static constexpr qint64 eventInterval = 150;

    explicit WindowProgress(Clock clock = {});
    // Closes the window when the procedure left without end (an error thrown through it).
    ~WindowProgress() override;
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void begin(const QString& line1, const QString& line2, int total = 0,
               StopButton stop = StopButton::Shown) override;
    void setLines(const QString& line1, const QString& line2) override;
    void step() override;
    bool stopRequested() override;
    void end() override;

private:
    qint64 now() const;
    void letEventsRun();

    Clock m_clock;
    QElapsedTimer m_timer;
    std::optional<qint64> m_lastEvents;
    bool m_open = false;
    // The window as this procedure found it when another's progress already showed in it.
    std::optional<frmProcessProgress::Look> m_found;
};

} // namespace vesk::ui
