#pragma once

#include <functional>

#include <QString>

// A backup read as it is, with what its log holds, and without a file written beside it: the backup
// folder stays as it was, to the byte, and may be one the user may only read (a share, a medium).
namespace vesk::companies {

// Runs `read` on the file that stands for the backup `backup`. That is the backup itself when reading it
// writes nothing beside it: a file kept with a rollback journal and no log beside it. A file kept with a
// write-ahead log is read through the log's index, which SQLite makes beside the file (with an empty log)
// even on a connection that only reads, and where it may not write there it could not take in what a log
// beside the file holds; such a file is read from a private copy of it together with its log, made in a
// folder of its own under the system's temporary folder and removed afterwards. The errors `read` raises
// name the backup and its folder, never the copy. The copy's own failure is raised (3026 on a full disk,
// 70 otherwise).
void readBackup(const QString& backup, const std::function<void(const QString& file)>& read);

} // namespace vesk::companies
