#pragma once

#include <sys/types.h>

#include <QString>

struct stat;

// Which files are this user's own: the one rule by which every sweep, every removal before or after a
// run, and the settling of a replacement a kill stopped (platform/runtime/Replacement.h) tell what a
// killed or failed run of this user's can have left from what another user put beside it, and by which
// every message tells whose a file is.
//
// A file is this user's own where its owner is the user the program runs as, or the owner the drive
// shows this user's files as: a drive that shows every file as one owner's (FAT, exFAT or NTFS mounted
// with an owner given, a folder whose owners bindfs maps) shows the files this user makes there as that
// owner's, who may be another than the user (an administrator's USB drive mounted for everyone shows every
// file as root's). That owner is told by a file this run makes in the folder for a moment: of no name where
// the drive makes such files (nothing is left beside anyone's files, even by a kill), else under a write
// check's name, locked while it is there and removed at once (scratch::WriteCheckPrefix). It is looked for
// only where a file's owner is not the user, and once a folder while an OwnerLook lives. On a drive of one
// owner another user's file cannot be told from this user's: both are this user's own by the rule.
namespace vesk::scratch {

// Whether the file `status` (as the drive shows it: lstat or fstat through platform/runtime/FileSystemCalls),
// named in `folder`, is this user's own by the rule above.
bool isOwn(const struct stat& status, const QString& folder);

// Whether the name `path` is a regular file of this user's own (isOwn), not following a link.
bool isOwnRegularFile(const QString& path);

// The user whose file the name `path` is (not following a link), in the words of the messages ("alice", or
// the number where the system knows no name), where it is truly another user's: empty where it is this
// user's own (isOwn) or nothing is there. Only such a file is ever called another user's.
QString otherUserOf(const QString& path);

// While one lives on this thread (a sweep, a run, a settling), the owner each folder's drive shows this
// user's files as is looked for at most once; nested ones share what the first found. With none, each
// question looks anew.
class OwnerLook {
public:
    OwnerLook();
    ~OwnerLook();
    OwnerLook(const OwnerLook&) = delete;
    OwnerLook& operator=(const OwnerLook&) = delete;

private:
    bool m_first = false;
};

} // namespace vesk::scratch
