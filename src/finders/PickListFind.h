#pragma once

#include <QString>

namespace vesk::db {
class Recordset;
}

// The find box of a finder: the search as the user types.
namespace vesk::finders {

class FinderPanel;

// Moves the finder's datPickList to the first row whose `varColumn` (a bracketed field name such as
// "[Item Name]") begins with the text of its txtPickListFind. A text that is found becomes the
// session's strLastFindText; one that is not beeps and searches for strLastFindText again, so the
// finder stays on the last match while the user types past it. A finder with nothing bound does
// nothing.
void FindInPickList(FinderPanel& finder, const QString& varColumn);

// The search as the user types, on any rows: moves `rows` to the first row whose `column` (a bracketed
// field name) begins with `text`, and a text that is found becomes `lastFound`; one that is not beeps
// and searches for `lastFound` again. Answers whether the rows stand on a match.
bool findStartingWith(db::Recordset& rows, const QString& column, const QString& text, QString& lastFound);

// The search as the user types a name into a field that the pick list serves (a period into a date
// box): moves `rows` to the first row whose `field` (a bare field name) begins with `text`, and that
// row's value becomes `lastFound`; a text found nowhere takes the rows back to the row of `lastFound`
// (the first row when it finds none), without a beep.
void findAsTyped(db::Recordset& rows, const QString& field, const QString& text, QString& lastFound);

// The Up and Down arrows in a find box: moves `rows` one row up or down, and beeps when the row reached
// is the first (up) or the last (down), also when there was none further to go. Rows that cannot be
// moved stay where they are.
void stepWithArrow(db::Recordset& rows, bool up);

} // namespace vesk::finders
