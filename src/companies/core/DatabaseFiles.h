#pragma once

#include <functional>

#include <QString>

namespace vesk::db {
class Database;
}

// Copies of database files, written whole or not at all (shell/core/DatabaseFiles.h), and the free
// numbered names they are kept under.
namespace vesk::companies {

// Copies the database `source` to `target` through the database engine (never the bytes of a file
// that may have a write-ahead log beside it): `open`, when given, is a connection to it already open
// (the program's own company database, held for this run alone); any other source is opened for reading
// alone and never written. Raises the engine's error (3000 when another program holds the source, 3026
// on a full disk); the target is then as it was. `keptCopy`, when given, is the target's kept copy, named
// just before the copy replaces the target (shell::replaceDatabaseFile). A database put in a program's
// database's place (a ".mdb": a restored company, archive or system database) takes the write-ahead log
// before it takes that place (takeWriteAheadLog); a backup stays as the engine's copy makes it. Answers the
// name the kept copy took: the next free number where a file has taken `keptCopy` meanwhile.
QString copyDatabaseFile(const QString& source, const QString& target, db::Database* open = nullptr,
                         const QString& keptCopy = {});

// The engine's copy of `source` written into the new file `into` (a scratch file of the caller's, named
// by the scratch rule: "vesk.mdb.copying"), as copyDatabaseFile makes it; `open` as there. A source read
// by a connection that only reads has its pages copied first beside `into`, under the compaction's
// scratch name of the same target ("vesk.mdb.compacting"), removed afterwards. A log of that copy that the
// temporary folder cannot hold (the pages of a file kept with a log are read in that mode) raises
// shell::ReplaceRefused in shell::logFolderRefusalWords, naming `replaced`, the file the work replaces (by
// default the target of `into`).
void copyDatabaseInto(const QString& source, const QString& into, db::Database* open = nullptr,
                      const QString& replaced = {});

// Gives the new database file `file` (a scratch file of the caller's) the write-ahead log that every
// opening of a database in its place gives it, so that its first opening there writes no rollback
// journal beside it: the engine's copy is made in that journal's mode. A file the engine does not take
// is left as it is, for its opening in its place to refuse.
void takeWriteAheadLog(const QString& file);

// The bytes of the file `source` written as they are into the new file `into` (a scratch file of the
// caller's). Raises the engine's full-disk error (3026) when the disk has no room for them, else 70.
void copyFileInto(const QString& source, const QString& into);

// The first name `stem` followed by 1, 2, 3, ... written with at least `digits` digits that no file has.
QString firstFreeName(const QString& stem, int digits);

// The first name `folder` + `baseName` + "001", "002", ... that no file has.
QString firstFreeNumberedName(const QString& folder, const QString& baseName);

} // namespace vesk::companies
