#pragma once

#include <memory>

#include <QString>

#include "platform/db/Database.h"

class QTemporaryDir;

namespace vesk::scratch {
class FolderInUse;
}

// A backup read as it is, with what its log holds, and without a file written beside it: the backup
// folder stays as it was, to the byte, and may be one the user may only read (a share, a medium).
namespace vesk::companies {

// The backup `backup` as a restore reads it, first for its check and then for its copy. A backup with
// no write-ahead log beside it that holds anything is read where it stands, as it is (SQLite writes
// nothing beside it; one with a journal to be undone beside it is left to SQLite, which takes it in or
// refuses the file). One whose write-ahead log holds transactions is read from a private copy of the file and
// its log, made once, at its first opening, in a folder of its own under the system's temporary folder, read
// by every opening after it and removed with the object (locked while it lives, so that a start sweeps it
// where a kill left it: scratch::removeCopyFoldersLeftIn): reading it where it stands would make the log's
// index beside it, or miss what the log holds where that cannot be made.
class BackupReading {
public:
    explicit BackupReading(QString backup);
    ~BackupReading();
    BackupReading(const BackupReading&) = delete;
    BackupReading& operator=(const BackupReading&) = delete;

    // Opens the backup for reading alone, with `options` (its admission). The errors name the backup
    // and its folder, never the copy. Where the private copy cannot be made, the error names the
    // temporary folder and the room the copy needs (3026 on a full disk, 70 otherwise).
    db::Database open(db::OpenOptions options);

private:
    QString readable();

    QString m_backup;
    // The lock on the copy's folder, which goes after the folder (platform/runtime/ScratchFiles.h).
    std::unique_ptr<scratch::FolderInUse> m_inUse;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_copy;
};

} // namespace vesk::companies
