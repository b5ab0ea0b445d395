#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// Backup and restore copies of the databases.
namespace vesk::companies {

// Keeps the existing database `target` under the first free numbered name beside it ("vesk.001" for
// base name "vesk."): a copy, so that the target itself stays until a new copy replaces it whole.
// Answers the name it was kept as. `open`, when given, is a connection to the target already open.
QString keepUnderNumberedName(const QString& target, const QString& baseName, db::Database* open = nullptr);

// Restores the company database of `folder` from the backup `backupFile`, which must be a company
// database the program would open (raises the refusal otherwise, before anything is written). The
// current file is kept under its numbered name; when it is the program's open company database, it is
// closed around the copy and open again afterwards, restored or, after a failure, as it was.
// Answers the name the previous file was kept as; raises the copy's error.
QString restoreCompanyDatabase(const QString& backupFile, const QString& folder);

} // namespace vesk::companies
