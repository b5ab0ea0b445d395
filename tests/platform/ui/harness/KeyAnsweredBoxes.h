#pragma once

#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/ui/QtServices.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui::testing {

class ScriptedUi;

// The program's own message boxes as the user meets them: while this stands, every message is a real box
// over the active window, with the focus in it, and the user answers it by pressing Return (its default
// button) once it has been read. Every other request still goes to the scripted services given.
class KeyAnsweredBoxes {
public:
    explicit KeyAnsweredBoxes(ScriptedUi& ui);
    KeyAnsweredBoxes(const KeyAnsweredBoxes&) = delete;
    KeyAnsweredBoxes& operator=(const KeyAnsweredBoxes&) = delete;

    // The boxes answered so far: their titles and texts.
    const std::vector<Message>& answered() const { return m_answered; }
    // Waits, as the user does, until the window system has given the focus back to a window of the program
    // after the boxes and it stays there; false if it never comes.
    bool focusBack() const;

private:
    void answerShownBox();
    void giveTheKeyboardBack();

    qint64 m_now = 0;
    QtServices m_qt;
    ServicesScope m_scope;
    QTimer m_watch;
    std::vector<Message> m_answered;
    // The window the last box answered stood over, until a window of the program is active again.
    QPointer<QWidget> m_boxOwner;
    // The watch's turns since that box went with no window of the program active.
    int m_turnsWithNoneActive = 0;
    // The watch's turns since a window of the program has held the keyboard again after that box.
    int m_turnsBack = 0;
    // The watch's turns a box has stood shown without the keyboard.
    int m_turnsBoxUnfocused = 0;
};

} // namespace vesk::ui::testing
