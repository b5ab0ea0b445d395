#pragma once

#include <array>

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
inline constexpr std::array<ProcessType, 7> processTypes{{
    {"Copy Lists", 0, 50050},
    {"Make Lists or Set Column Values", 1, 50200},
    {"Make Buy Lists or POs with Build-To-Par and Forecasting", 2, 51000},
    {"Post or Unpost Lists", 23, 50040},
    {"Print Lists", 14, 50030},
    {"Delete Lists", 13, 50110},
    {"Import from POS Files into Lists", 28, 80030},
}};
// Process codes run from 0 to 29.
inline constexpr int processCodeCount = 30;

// The position in the type list that shows a process code: a new setup's code 12 shows as "Copy
// Lists", and a code no type has reads as the first position.
int processTypePosition(int processCode);
// The help topic of the type a caption names; none for a caption no type has.
ui::HelpTopic processTypeHelpContext(const QString& caption);

// Appends a setup to the setups recordset (a dynaset over `General Setups`) and makes it current: a
// "Copy Lists" process named after the number the database gives it ("5:  New Process Setup").
void AddProcessSetup(db::Recordset& setups);

// The one-off option row of a process (Type "Immediate", found by its Setup name), made with the
// table's defaults when the company has none; the recordset stands on it.
db::Recordset FindOrCreateImmediateSetup(db::Database& company, const QString& setupName);

} // namespace vesk::lists
