#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

struct sqlite3;

namespace vesk::db {

// Registers the order in which the databases compare and sort text, under SQLite's name NOCASE that
// every text column and the translation's comparisons name: letters without regard to case in any
// alphabet ('Crème' = 'CRÈME'), accented letters beside their base letters (Crème before Cremf),
// by ICU's root collation at secondary strength. Indexes made under SQLite's own ASCII-only NOCASE
// must be rebuilt once ("REINDEX NOCASE"); Database::open does that for older files.
void registerTextCollation(sqlite3* connection);

} // namespace vesk::db
