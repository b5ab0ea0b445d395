#pragma once

#include <QEventLoop>

namespace vesk::ui {

// Lets every event run, the user's too, from inside a long process (its progress window, a wait for the
// user to close a window): a click may start anything meanwhile.
void letUserEventsRun(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
// How many calls of letUserEventsRun are under way: what begins at a greater depth than a process began
// at was started by the user while that process let events run, not by the process itself.
int userEventsDepth();

} // namespace vesk::ui
