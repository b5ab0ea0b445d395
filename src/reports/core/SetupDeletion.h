#pragma once

#include <QtGlobal>

namespace vesk::db {
class Database;
}

namespace vesk::reports {

// Deletes activity report setup n with every selection set it owns: the item sets of all its sort
// methods (not only the current one), its report class set and its three activity type sets. One
// transaction. The number is never given to a later setup.
void DeleteActivityReportSetup(db::Database& company, qint32 setupNumber);

} // namespace vesk::reports
