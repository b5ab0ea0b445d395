#pragma once

class QLineEdit;

namespace vesk::ui {

// A box entered by Tab, Shift+Tab or its access key shows its whole text selected, so that what the user
// types replaces it. A text the program sets in the box before the user acts there (the LostFocus of the box
// left writes its values again as the focus comes, a record is shown) is shown the same way, selected whole:
// a new text, or the text it has set again (which would drop the selection), the caret moved by code alike; a
// part of the text the program selects stays so. The user's first key or click in the box's window ends it (a
// message's keys and clicks do not count), and so does the focus going on to another control. A box with an
// edit mask is left as Tab leaves it, the caret at its first blank. The text boxes and masked boxes call it
// as they are made.
void keepTabSelection(QLineEdit& box);

} // namespace vesk::ui
