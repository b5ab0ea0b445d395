#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Connection;
class Database;
}

// The layout of the layer's own files (those that hold its catalogue tables), counted in their
// user_version, and what a file of an earlier layout has renewed when it is opened. The views and
// indexes of any other SQLite file are its own program's and stay as they are.
namespace vesk::db::layout {

// The layout this version writes. What each one brought:
// 1: stored queries are views of their translated text; a new translation rebuilds them.
// 2: text is ordered by the Unicode collation (TextCollation.h): indexes are rebuilt in that order,
//    and the views are translated with the types of the fields.
// 3: the schema names that order VESK_TEXT where it said NOCASE, and the indexes are rebuilt in it.
inline constexpr int Version = 3;

// Raises 3343 for a file of a layout newer than Version: a later version of the program wrote it, and
// this one neither reads nor writes it. Asked on the first connection that reads the file, before
// anything is written.
void refuseNewer(Connection& connection, const QString& path);

// Has the connection compare text under NOCASE in the order in which the file's indexes that name it
// were built: SQLite's own for a file of layout 1, the program's for layout 2 (as registered) and any
// other file. Asked before anything reads a file's indexes.
void readInItsOrder(Connection& connection);

// Renews a file of an earlier layout, all in one transaction, so that a file is of its old layout or
// of the new one whatever stops the work: its views are made again, its schema's NOCASE becomes
// VESK_TEXT, its indexes are rebuilt and its user_version set. A file that cannot be written keeps its
// layout, and nothing is answered. What stopped the renewal of a file that could be written is answered
// in words for the user: the file, and where a unique index holds texts that the program's order takes
// for one, its table, field and texts. Such a file keeps its layout whole, and is then to be read only,
// in its own order (readInItsOrder). `progress`, when given, shows the renewal while it runs.
std::optional<QString> renewIfOld(Database& database, Progress* progress = nullptr);

// The schema's SQL `sql` with each "COLLATE NOCASE" naming VESK_TEXT; quoted names, string literals
// and comments stay as they are.
QString withProgramsCollation(const QString& sql);

} // namespace vesk::db::layout
