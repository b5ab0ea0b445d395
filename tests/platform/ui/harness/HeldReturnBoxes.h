#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/ui/QtServices.h"
#include "platform/ui/core/Services.h"

class QMessageBox;
class QWidget;

namespace vesk::ui::testing {

class ScriptedUi;

// The program's own message boxes answered with the window system's Return, as a user answers them: while
// this stands, every message is a real box over the active window. Once the user has read the first one
// (the keyboard rested), Return goes down in it and the box closes on the press; the key comes up once the
// keyboard is back in a window of the program, so its release reaches that window as a real key's does.
// The key's repeats while it is held are the harness's timing, not the user's: they reach nothing. A box
// after the first is answered by Return pressed and released in the box. Every other request still goes to
// the scripted services given. On an X display (RealDisplay.h).
class HeldReturnBoxes : public QObject {
public:
    explicit HeldReturnBoxes(ScriptedUi& ui);
    ~HeldReturnBoxes() override;
    HeldReturnBoxes(const HeldReturnBoxes&) = delete;
    HeldReturnBoxes& operator=(const HeldReturnBoxes&) = delete;

    // The boxes answered so far: their titles and texts.
    const std::vector<Message>& answered() const { return m_answered; }
    // Waits until the Return that answered the first box has come up again in a window of the program; the
    // control its release reached, none where it never came.
    QWidget* returnReleasedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Return { Up, HeldDown, LetGo };
    void watch();

    QtServices m_qt;
    ServicesScope m_scope;
    QTimer m_watch;
    std::vector<Message> m_answered;
    // The box shown last, and how long it has been up.
    QPointer<QMessageBox> m_shown;
    QElapsedTimer m_shownFor;
    Return m_return = Return::Up;
    // The watch's turns a window of the program has held the keyboard since the box went.
    int m_turnsBack = 0;
    QPointer<QWidget> m_releasedIn;
    bool m_released = false;
};

// The user presses Return in `control`, which has the keyboard, with the window system's keys, and answers
// what it tells as HeldReturnBoxes does: the boxes answered. A failure of the test where the Return that
// answered the first box did not come up in `control`.
std::vector<Message> answeredAfterReturnIn(ScriptedUi& ui, QWidget& control);

} // namespace vesk::ui::testing
