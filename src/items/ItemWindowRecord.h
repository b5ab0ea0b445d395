#pragma once

#include <QString>

#include "platform/runtime/Value.h"

class QWidget;

namespace vesk::ui {
class DataControl;
}

// What the item windows share about their item record and its entry fields.
namespace vesk::items {

// Whether `toolBarItem` stands on an item (its recordset open and on a row).
bool hasCurrentItem(ui::DataControl& toolBarItem);
// The field `field` of the item `toolBarItem` stands on; null without a current item.
Value currentItemValue(ui::DataControl& toolBarItem, QStringView field);
// The Record Number of the current item as text; empty without one.
QString currentItemNumber(ui::DataControl& toolBarItem);

// The text of an entry as the record gets it (a masked box without its display format, a label's
// caption); empty for any other control.
QString entryText(const QWidget* entry);
// The number at the start of an entry's text (0 for none).
double entryValue(const QWidget* entry);
// Sets the text of a text box or masked box; other controls are left alone.
void setEntryText(QWidget* entry, const QString& text);

// Reads the items of `toolBarItem` again and stands on `itemNumber`, or on `shownItem` (the item the
// window showed) when no item has that number. The save rules are asked only for entries still pending
// on the item shown (a store they refused before): when they keep it, the window stays on it with the
// entries. The row the reading lands on is none the user worked on: it is not asked about.
void returnToItem(ui::DataControl& toolBarItem, const QString& itemNumber, const QString& shownItem);

} // namespace vesk::items
