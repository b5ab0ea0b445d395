#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Database;
}

// What the list processes (copying, printing, ...) share: the rows of a setup's selection set, the
// lists on file, and the refusal of a run.
namespace vesk::lists {

// The `Selection` of every row of the set, in the order the database gives them; Null as "".
QStringList selectionsOf(db::Database& company, const QString& group);
// The combo number of every list on file, in combo number order.
QStringList everyListOnFile(db::Database& company);
// A current list's combo number that names no list: empty or blank, or the "Combo #" of a window
// showing none.
bool namesNoList(const QString& comboNumber);
// Beeps and tells why a run does not start (exclamation icon).
void refuseProcess(const QString& text, const QString& title);

} // namespace vesk::lists
