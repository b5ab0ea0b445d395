#pragma once

#include <QString>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

// The open company database with its shared recordsets, and the folder checks the program makes
// before it trusts a folder.
namespace vesk::shell {

// Opens the data folder's "vesk.mdb" as the session's company database, upgrades it once per program
// version and opens the shared recordsets. Answers 0, or the database engine's number of the error
// that stopped it (3000 held by another program, 3024 not found, 3049 damaged or missing a table of
// every company, 3343 not a database, or a database of another program, which is never written into);
// while it is open no other connection can use the file;
// for 3049 and 3343 it has told the user first. On a failure the session keeps what it held;
// `errorText`, when given, receives the error's text. `progress`, when given, shows the first opening
// of a file of an earlier layout, which renews the file and its indexes (seconds on a long history).
// `newerVersion`, when given, receives whether the file is one that a newer version of Vesk wrote (3343).
void OpenCompanyDatabase(const QString& strDataPath, qint16& intErrNumber, QString* errorText = nullptr,
                         Progress* progress = nullptr, bool* newerVersion = nullptr);

// What the user is told of a company database that Vesk may only read (OpenCompanyDatabase's 3027):
// the company's file, what Vesk does instead (`instead`, a clause), that the file and the company's
// data path stay as they are, why the file can only be read (`why`: the folder or the file that may
// not be written, or the renewal that waits for the user, in the database layer's words) and how the
// user takes the company up again. Such a state usually passes (a share, a medium), so nothing of the
// company is given up.
QString companyOnlyReadText(const QString& companyName, const QString& dataPath, const QString& why,
                            const QString& instead);

// Closes the company database and its shared recordsets; never fails.
void CloseCompanyDatabase();

// Checks a folder, and a file in it when `strFileName` is not empty; answers "No Error" or the
// failure: "Path not found", "File not found", "Bad file name", "Device unavailable" (a drive letter,
// which no folder of this system has) or a short description of another failure. An empty folder means
// the program folder. On return both names are trimmed and a folder that is not empty is absolute and
// ends with the separator. A file a replacement a kill stopped left under its second name
// ("vesk.mdb.keeping") is given its name back first, as its opening would (replacement::settle). A file
// missing while the program keeps it under another name is not "File not found": the answer is then the
// words that say where it is and what to do (the settling's own, as "'.../vesk.mdb' as it was is kept as
// '.../vesk.mdb.keeping', ... Rename ...", or another run's at work on it), as isFileKeptElsewhere tells.
void CheckPath(QString& strPath, QString& strFileName, QString& strResult);

// Whether CheckPath's answer `strResult` is the words of a file the program keeps under another name, or
// that another run is putting in place, rather than one of its short answers.
bool isFileKeptElsewhere(const QString& strResult);

// A company's data folder as `User's Companies` keeps it, and as the program uses it. A folder inside
// the program folder is stored relative to it, the program folder itself as empty text (a copied or
// moved program folder then opens its own companies); any other folder by its full name. The folder
// the program uses is absolute and ends with the separator; a Null or empty one is the program folder,
// and a Windows drive path ("C:\data\") is kept as it is (no folder of this system has one).
QString dataFolder(const QString& programFolder, const Value& storedDataPath);
QString dataPathToStore(const QString& programFolder, const QString& folder);

// Creates a folder and the folders above it that are missing; on return the folder is absolute and
// ends with the separator. Sets `varResult` to "Invalid Path Syntax" when a folder cannot be made or
// the path holds a ':' (a drive letter, or a ':' out of place as in "12:"), and leaves it alone
// otherwise.
void CreateFolderPath(QString& varPath, QString& varResult);

// The operating system's major and minor version numbers.
void GetWindowsVersion(qint16& intMajor, qint16& intMinor);

} // namespace vesk::shell
