#pragma once

#include <QString>

// The list processing window's rows of the entry settings: "36." followed by a control's name, whose
// Pick List Sort remembers the sort last chosen for what the control's pick list serves. They work on
// the session's shared entry-settings cursor and leave it on the row they used.
namespace vesk::lists {

// Makes the control's row current: the first row whose Source begins with "36." and the name, or a
// new row "36." + name with sort 0 when there is none.
void EnsureListWindowSetting(const QString& varControlName);

// The sort the current row remembers; 0 when it holds none.
int rememberedPickListSort();
// Stores a sort into the current row.
void storePickListSort(int sort);

} // namespace vesk::lists
