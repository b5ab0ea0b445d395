#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <QString>

struct sqlite3;

namespace vesk::db {

// The name of the order in which the databases compare and sort text, as every text column, index and
// the translation's comparisons name it ("COLLATE VESK_TEXT"): letters without regard to case in any
// alphabet ('Crème' = 'CRÈME'), accented letters beside their base letters (Crème before Cremf), by
// ICU's root collation at secondary strength. A name of the program's own, so that a tool that does
// not know the order (the sqlite3 shell, a database browser) refuses what needs it ("no such
// collation sequence") instead of reading or writing the indexes in another order; it still reads
// every row.
inline constexpr char TextCollationName[] = "VESK_TEXT";

// " COLLATE VESK_TEXT": what a column definition, a comparison or a sort key adds to name the order.
QString collateText();

// Registers the order under its name, and under SQLite's name NOCASE as well: files of layout 2
// (Layout.h) name NOCASE, with indexes built in this order, and such a file that cannot be renewed
// (read-only) is read so until it is.
void registerTextCollation(sqlite3* connection);

// Registers under NOCASE SQLite's own order again (ASCII letters without regard to case, every other
// character by its bytes): the order in which files of layout 1 built their indexes, so that such a
// file that cannot be renewed is read in the order of its indexes.
void registerSqlitesNoCase(sqlite3* connection);

} // namespace vesk::db
