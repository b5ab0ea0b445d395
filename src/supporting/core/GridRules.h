#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/runtime/Value.h"
#include "platform/ui/core/FigureEntry.h"
#include "platform/ui/core/Services.h"
#include "supporting/core/SupportingTables.h"

// What the Item Supporting Files Window adds to the database's own rules while its grids edit the
// lookup tables in place: the rows it protects, the questions before a row is deleted, the messages
// that take the place of the database's refusals, the Enter key that wraps to the next record, and the
// figures some cells hold. Headless: the window shows the messages and moves the cursor.
namespace vesk::supporting {

// A message of the window and the grid column the cursor goes to after it (-1 leaves it where it is).
struct GridMessage {
    ui::Message message;
    int column = -1;
};

// The field holding the row ID by which a table's required rows are known; empty where none is used.
QString rowIdField(SupportingTab tab);

// Whether the row with this row ID is one the window keeps: the 'Not Set', 'N/S' and 'UNIV' rows
// (ID 1), the seven built-in period types (IDs 1 to 7) and the Generic vendor (number 8). The unit
// names, measures, time periods and ledger accounts keep none.
bool isRequiredRow(SupportingTab tab, const Value& rowId);

// The grid's answer to its Delete key: the refusal of a required row (critical, nothing deleted) or
// the question whether to delete the row with this key (OK and Cancel, Cancel the default).
ui::Message gridDeleteMessage(SupportingTab tab, const QString& key, bool required);

// The message that takes the place of a refusal of the database while the user saves or deletes a
// row of the tab's grid, found by the database's message text compared whole; nothing for a text the
// grid does not know (and for a cancelled action). `key` names the row in the in-use message.
std::optional<GridMessage> dataErrorMessage(SupportingTab tab, const QString& errorText, const QString& key);

// Whether the grid shows the database's own message as well, after the window's (ledger accounts and
// measures); the other grids show the window's message alone.
bool showsDatabaseMessage(SupportingTab tab);

// The message for an error raised while the window's code moved the grid off a row (Enter in the last
// column, New): `number` 3426 when the row's validation kept it, 6160 with the description "Data
// access error, " and the database's message when the database refused it, or any other error.
GridMessage moveErrorMessage(SupportingTab tab, int number, const QString& description);

// Enter in the last column of a grid moves on to the first column of the next record; on the
// second-last row shown it does so only when the listed columns are filled, and no further down (time
// periods: only above the second-last row). Elsewhere Enter keeps the grid's own course.
struct EnterWrap {
    int lastColumn = -1;
    bool onSecondLastRow = true;
    std::vector<int> filledOnSecondLastRow;
};
EnterWrap enterWrapOf(SupportingTab tab);

// The figure a cell holds: the period types' length a whole number, the measures' conversion factor a
// number; none for the other cells, which take any text.
std::optional<ui::FigureKind> cellFigure(SupportingTab tab, int column);

} // namespace vesk::supporting
