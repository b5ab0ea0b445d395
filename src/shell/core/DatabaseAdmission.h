#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// Whether a file is the program's own before anything is written into it: the company and system
// databases are opened with these checks (db::OpenOptions::admit), which look at the file on a
// connection that only reads. A refused file stays exactly as it was.
namespace vesk::shell {

// A company database holds the `File Log` the upgrade keeps and every table of the oldest layout the
// upgrade starts from. Raises 3343 for a database of another program or the program's database of the
// other kind, 3049 for a database of the kind that lost a table (its mark included, when other tables of
// the kind are there), naming the table.
void admitCompanyDatabase(db::Database& reading);

// The same for the system database, whose mark is `User's Companies`.
void admitSystemDatabase(db::Database& reading);

} // namespace vesk::shell
