#pragma once

#include <functional>

#include <QString>

namespace vesk::db {
class Database;
}

// Database files written whole or not at all: a copy is made beside its target, written to the disk,
// then renamed over the target, so that a cut at any moment (a crash, a killed program) leaves either
// the old file or the new one, never a mix.
namespace vesk::companies {

// Removes a database file with the files SQLite keeps beside it while it is open.
void removeDatabaseFile(const QString& file);

// Puts the whole file `scratch` in the place of `target` (replacing it): the scratch file is written to
// the disk first, the target's log files are removed (beside the new file they would be read as its
// own), and the rename is the one step that switches. Raises a RuntimeError when the rename fails; the
// target is then as it was.
void replaceDatabaseFile(const QString& scratch, const QString& target);

// Writes the database file `target` whole or not at all: `write` makes it under a scratch name beside
// it (a stale scratch file is removed first), which then replaces the target; a failure removes the
// scratch file and is raised, the target as it was.
void writeDatabaseFileWhole(const QString& target, const std::function<void(const QString& scratch)>& write);

// Copies the database `source` to `target` through the database engine (never the bytes of a file
// that may have a write-ahead log beside it): `open`, when given, is a connection to it already open
// (the program's own company database, held for this run alone). Raises the engine's error (3000 when
// another program holds the source); the target is then as it was.
void copyDatabaseFile(const QString& source, const QString& target, db::Database* open = nullptr);

// The first name `stem` followed by 1, 2, 3, ... written with at least `digits` digits that no file has.
QString firstFreeName(const QString& stem, int digits);

// The first name `folder` + `baseName` + "001", "002", ... that no file has.
QString firstFreeNumberedName(const QString& folder, const QString& baseName);

} // namespace vesk::companies
