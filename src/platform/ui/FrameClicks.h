#pragma once

class QMdiSubWindow;

namespace vesk::ui {

// A press on a window's frame acts on the part of the frame under the pointer: its close, minimize,
// maximize or restore button, its title bar or its border. The frame learns that part from the pointer's
// moves over it, and forgets it as the pointer leaves it, which a message box coming up over the window also
// makes it do: the user who answers the message by a key and clicks the close box again without moving the
// mouse would click nothing. A press or double click that comes with no move since the pointer left the frame
// first tells the frame where the pointer is.
void actOnThePartPressed(QMdiSubWindow& frame);

} // namespace vesk::ui
