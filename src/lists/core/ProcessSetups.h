#pragma once

#include <array>
#include <functional>

#include <QString>

#include "platform/ui/core/HelpTopic.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The list processes as the list processing window offers them: the process types of its Process
// Setups tab, the saved setups (`General Setups` rows of Type "Process") and the one-off option rows
// its Process Now tab and tool bar run processes with.
namespace vesk::lists {

// A process type as the type list shows it, with the process code a setup stores for it and the help
// topic of the tab while it is shown.
struct ProcessType {
    const char* caption;
    int code;
    ui::HelpTopic helpContext;
};
// The code of "Import from POS Files into Lists", whose runner the POS import registers.
inline constexpr int importFromPOSProcessCode = 28;
inline constexpr std::array<ProcessType, 7> processTypes{{
    {"Copy Lists", 0, 50050},
    {"Make Lists or Set Column Values", 1, 50200},
    {"Make Buy Lists or POs with Build-To-Par and Forecasting", 2, 51000},
    {"Post or Unpost Lists", 23, 50040},
    {"Print Lists", 14, 50030},
    {"Delete Lists", 13, 50110},
    {"Import from POS Files into Lists", importFromPOSProcessCode, 80030},
}};
// Process codes run from 0 to 29.
inline constexpr int processCodeCount = 30;

// The position in the type list that shows a process code: a new setup's code 12 shows as "Copy
// Lists", and a code no type has reads as the first position.
int processTypePosition(int processCode);
// The help topic of the type a caption names; none for a caption no type has.
ui::HelpTopic processTypeHelpContext(const QString& caption);

// The type a caption names; nullptr for a caption no type has.
const ProcessType* processTypeNamed(const QString& caption);
// The process code a setup stores when the user chooses the type at a position of the type list: the
// first code that shows there ("Copy Lists" stores 0, never the 12 of a new setup).
int processCodeChosen(int position);

// The two processes that build lists and keep their options in an `Activity Report Setups` row.
bool buildsLists(const ProcessType& type);

// Appends a setup to the setups recordset (a dynaset over `General Setups`) and makes it current: a
// "Copy Lists" process named after the number the database gives it ("5:  New Process Setup").
void AddProcessSetup(db::Recordset& setups);

// Removes a saved setup with everything it owns: the options row of a list-building setup (its N20)
// and every selection set named with its number (a prefix and the number with its leading blank,
// matched by the whole name: the sets of setup 1 are not those of setup 12).
void DeleteProcessSetup(db::Database& company, qint32 setupNumber);

// Gives the setup the recordset stands on the options of its type the first time they are set (the
// defaults of the type; for a list-building setup a new options row, linked through N20) and marks them
// set. Answers the setup's options row, 0 for a type without one.
qint32 SetProcessOptionDefaults(db::Database& company, db::Recordset& setup, const ProcessType& type);

// The one-off option row of a process (Type "Immediate", found by its Setup name), made with the
// table's defaults when the company has none (`fillNew` writes what else a new one starts with); the
// recordset stands on it.
db::Recordset FindOrCreateImmediateSetup(db::Database& company, const QString& setupName,
                                         const std::function<void(db::Recordset&)>& fillNew = {});

} // namespace vesk::lists
