#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Recordset;
}

// The item windows' field help line and the sorts their finders remember, both kept in the company's
// entry settings (the session's rsEntrySettings) under "<window number>." and a control's name:
// "22.txtClassesStock" for the item main window, "25." for the recipe window.
namespace vesk::items {

inline constexpr int itemMainWindowNumber = 22;

// The settings row of a control: "22.txtClassesStock".
QString entrySettingSource(int windowNumber, const QString& controlName);

// Positions the settings on the control's row and answers its help line: the custom message, two
// blanks and the standard message, or the standard message alone when there is no custom one. The
// row whose Source is exactly the control's comes first; without one, the first row whose Source
// begins with it (the rows of longer names of the same beginning come after a control's own row).
// Without either the settings stay where they were and the line is empty.
QString fieldHelpLine(db::Recordset& settings, int windowNumber, const QString& helpKey);

// The sort remembered for a finder in the settings row `source` (exactly that row): its Pick List
// Sort when that is one of `sortCount` sorts, else the first sort. The settings stand on the row.
int rememberedSort(db::Recordset& settings, const QString& source, int sortCount);

// Stores the sort chosen for a finder in its settings row `source`, exactly that row. Without the row
// nothing is stored: a sort written into whatever row the settings stood on would become another
// control's.
void rememberSort(db::Recordset& settings, const QString& source, int sort);

} // namespace vesk::items
