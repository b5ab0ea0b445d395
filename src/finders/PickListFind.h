#pragma once

#include <QString>

namespace vesk::ui {
class Form;
}

// The find box of a finder: the search as the user types.
namespace vesk::finders {

// Moves the window's datPickList to the first row whose `varColumn` (a bracketed field name such as
// "[Item Name]") begins with the text of its txtPickListFind. A text that is found becomes the
// session's strLastFindText; one that is not beeps and searches for strLastFindText again, so the
// finder stays on the last match while the user types past it. A finder with nothing bound does
// nothing.
void FindInPickList(ui::Form& window, const QString& varColumn);

} // namespace vesk::finders
