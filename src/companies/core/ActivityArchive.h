#pragma once

#include <QString>

namespace vesk {
class Progress;
}

namespace vesk::db {
class Database;
}

// The activity archive: old activity history moved out of the company database into the archive
// database "veskarc.mdb" and back.
namespace vesk::companies {

// The positions of the Archive tab's mode list.
enum class PurgeMode { None = -1, ArchiveAndPurge = 0, PurgeOnly = 1, Retrieve = 2 };

// What the Archive tab holds when the process starts.
struct PurgeRun {
    int mode = static_cast<int>(PurgeMode::None); // the mode list's index; -1 when none is chosen
    bool allItems = true;  // "Select all items"; cleared means the items chosen into "ItemPurge"
    QString purgeDate;     // the date box's text, "m/d/yyyy"
    QString archiveFolder; // the folder box's text
};

// The archive file's name in its folder.
inline const QString ArchiveFileName = QStringLiteral("veskarc.mdb");

// Whether a database opened for reading is an archive: it holds the activity table. Raises 3343 naming
// the file otherwise.
void admitArchiveDatabase(db::Database& reading);

// Runs the archive process on the company database `company` and tells the user its outcome:
//  - archive and purge: the activity records dated on or before the purge date (the whole day) are
//    copied into the archive, which is created when the user agrees, and then deleted from the company;
//  - purge only: after a warning, they are deleted without a copy;
//  - retrieve: the archived records dated on or after the date come back into the company database.
// A record already in the target (the same item, posting time, transaction number, and the same place
// among the records of that key) is overwritten, so a run can be repeated without duplicating records.
// Each database is changed in one transaction, and the company's records are deleted by one statement:
// a run that fails leaves both databases as they were (a newly made archive file is removed again).
// The records keep their own running balances; no balance, item or statistic is rewritten.
void RunPurgeProcess(db::Database& company, const PurgeRun& run, Progress& progress);

} // namespace vesk::companies
