#pragma once

#include <QString>

// What a long procedure tells its user while it runs, and how it learns that the user wants it to stop.
// It lives in the runtime, not in the window library, so that procedures (posting, imports, reports) use
// it without including a widget: in the program the progress window implements it, in tests a silent one.
namespace vesk {

enum class StopButton { Shown, Hidden };

// How a procedure that can be stopped ended. A stopped procedure has already closed its progress
// display; the caller tells the user in the procedure's own words.
enum class ProcessOutcome { Done, Stopped, Failed };

class Progress {
public:
    virtual ~Progress() = default;

    // Opens the display with its two lines. `total` is the number of items to come, 0 when unknown.
    virtual void begin(const QString& line1, const QString& line2, int total = 0,
                       StopButton stop = StopButton::Shown) = 0;
    virtual void setLines(const QString& line1, const QString& line2) = 0;
    // One item is done.
    virtual void step() = 0;
    // Read between items only: the answer may change only while the display lets the user act, and a
    // procedure must be at a point where stopping leaves its data whole.
    virtual bool stopRequested() = 0;
    // Closes the display; also after a stop.
    virtual void end() = 0;
};

// Shows nothing and never stops; keeps what it was told so that tests can look.
class SilentProgress : public Progress {
public:
    void begin(const QString& line1, const QString& line2, int total = 0,
               StopButton stop = StopButton::Shown) override
    {
        m_open = true;
        m_total = total;
        m_stopButton = stop;
        setLines(line1, line2);
    }
    void setLines(const QString& line1, const QString& line2) override
    {
        m_line1 = line1;
        m_line2 = line2;
    }
    void step() override { ++m_steps; }
    bool stopRequested() override { return false; }
    void end() override { m_open = false; }

    bool isOpen() const { return m_open; }
    int total() const { return m_total; }
    int steps() const { return m_steps; }
    StopButton stopButton() const { return m_stopButton; }
    const QString& line1() const { return m_line1; }
    const QString& line2() const { return m_line2; }

private:
    bool m_open = false;
    int m_total = 0;
    int m_steps = 0;
    StopButton m_stopButton = StopButton::Shown;
    QString m_line1;
    QString m_line2;
};

// Asks to stop once `stopAfterSteps` items are done, as a user pressing the stop button would; a stop
// button hidden by the procedure cannot be pressed.
class StopAtStepProgress : public SilentProgress {
public:
    explicit StopAtStepProgress(int stopAfterSteps) : m_stopAfterSteps(stopAfterSteps) {}

    bool stopRequested() override { return stopButton() == StopButton::Shown && steps() >= m_stopAfterSteps; }

private:
    int m_stopAfterSteps;
};

} // namespace vesk
