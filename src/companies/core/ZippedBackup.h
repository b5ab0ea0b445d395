#pragma once

#include <functional>

#include <QString>

namespace vesk::db {
class Database;
}

// Zipped backups of the databases, written and read by the program itself.
namespace vesk::companies {

// Backs the database `source` up into the zip archive `zipFile`, as the entry `entryName` ("vesk.mdb"):
// a copy made by the database engine is packed, the archive is written beside its place, read back and
// checked, and only then takes the place of a file of its name. `open`, when given, is a connection to
// the source already open. Raises a RuntimeError naming what failed; `zipFile` is then as it was.
// `keptCopy`, when given, is the kept copy of the file in that place, named just before the archive takes
// it (shell::replaceDatabaseFile); answers the name it took.
QString zipDatabaseFile(const QString& source, const QString& zipFile, const QString& entryName,
                        db::Database* open = nullptr, const QString& keptCopy = {});

// Restores the entry `entryName` of the zip archive `zipFile` as the database `target`: the archive is
// checked, the entry unpacked beside the target, known to be a database that passes the engine's check
// and `admit` (given it open for reading; it raises the refusal), and only then renamed over the target.
// Raises a RuntimeError naming what failed; the target is then as it was. A database refused (3343: one
// a newer version of Vesk wrote, another program's; 3049: a damaged one) is named by its archive.
// `keptCopy` as for zipDatabaseFile, whose name taken is answered.
QString unzipDatabaseFile(const QString& zipFile, const QString& entryName, const QString& target,
                          const std::function<void(db::Database& reading)>& admit = {},
                          const QString& keptCopy = {});

// The name an existing archive of a backup is kept under: `folder` + `baseName` + "z01", "z02", ...
// whichever no file has yet.
QString firstFreeZipName(const QString& folder, const QString& baseName);

} // namespace vesk::companies
