#pragma once

#include <QString>

class QWidget;

// Choosing a row of a window's pick list for the box it serves, as the user does.

// The ways a row of a pick list is chosen: a double click on it; or one click, which only selects it,
// then Enter in the finder box or the Select button.
enum class PickListChooser { DoubleClick, EnterInTheFinder, Select };

// The way's name, for a test's trace.
const char* pickListChooserName(PickListChooser chooser);

// Chooses the row of `window`'s pick list whose first column reads `shown`, that way; false where the pick
// list shows no such row.
bool chooseInPickList(QWidget& window, const QString& shown, PickListChooser chooser);

// Chooses the row the pick list stands on (where a text typed took it) by Enter in the finder box or
// Select, no row clicked.
void chooseCurrentRow(QWidget& window, PickListChooser chooser);

// The user clicks into `box` and types `typed` over its text, which takes the pick list to the row the text
// names, then chooses that row by Enter in the finder box or Select.
void typeThenChooseCurrentRow(QWidget& window, QWidget& box, const QString& typed, PickListChooser chooser);
