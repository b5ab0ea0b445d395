#pragma once

#include <QString>

// The engine's layer of files: the system's own ("unix") for every file, except the program's own
// scratch files (scratch::OwnFile), which the engine writes and reads through the descriptor the run
// keeps them open by, never by their name: whatever another user puts under that name meanwhile, the
// engine's pages reach the file the run made. Beside such a file the engine keeps its rollback journal
// and its write-ahead log in files of no name on the disk (beside the file where its file system makes
// such files, else in the temporary folder), and the log's index in memory, not under names in the
// folder (a scratch file is thrown away after a kill, so nothing there needs to outlive the run): the
// memory taken stays the same whatever the size of the file. A log the engine could not write into the
// file when it closed it stays with the run's file and is told (Database.h: logLeftBeside). A scratch file is
// worked on by one connection at a time, which takes no locks on it: no other run opens another run's scratch
// file.
namespace vesk::db {

// Makes that layer the engine's own, once, before the first connection is opened.
void useOwnFileLayer();

// The folder other than its own (the temporary folder, where its own folder's file system makes no file
// of no name) in which a journal or log of the scratch file `path` found no room; empty where none did.
QString logFolderFull(const QString& path);

// The temporary folder (the scratch file's own folder's file system making no file of no name) in which a
// journal or log of the scratch file `path` could not be made, and the system's reason (ENOENT: the folder
// set is not there; EACCES: the user may not write in it); an empty folder where none failed so.
struct LogFolderRefusal {
    QString folder;
    int error = 0;
};
LogFolderRefusal logFolderRefusal(const QString& path);

} // namespace vesk::db
