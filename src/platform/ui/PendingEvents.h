#pragma once

namespace vesk::ui {

// Lets the events waiting in the queue run from inside a window's handler, so that the screen catches up
// with what the handler changed: painting, timers, the window system's own events. The user's next
// clicks and keys wait until the handler has returned; run here, a click's release would reach its
// button before the press that a focus handler was still answering (the button never clicks), and a
// handler would run inside another's half-delivered event, on controls the outer one is rebuilding.
// Long processes with a stop button use their progress window instead (WindowProgress.h).
void letPendingEventsRun();

} // namespace vesk::ui
