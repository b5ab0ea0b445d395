#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::shell {

// The program folder holds the system database "vesksys.mdb" and the sample company "vesk.mdb"; the
// command line or VESK_HOME names it (see CommandLine.h).
QString systemDatabaseFile(const QString& programFolder);
QString sampleCompanyFile(const QString& programFolder);

// Makes the program folder ready for the start-up: creates the folder when it is missing and the
// system database when that is missing, whatever else the folder holds. Answers nothing when the
// folder is ready, else what stands in the way, in words the user can act on; then nothing in the
// folder has changed. A system database that is there is never rewritten: an empty (0-byte) one, one
// that is no database, a database of another program and one that lost a table are refused with what
// to do, read without writing anything; one in use is left for the start-up to report. The sample company is
// the start-up's to install, when it is the active company's (see Startup.h).
std::optional<QString> prepareProgramFolder(const QString& folder);

// A company's data folder as `User's Companies` keeps it, and as the program uses it. A folder inside
// the program folder is stored relative to it, the program folder itself as empty text (a copied or
// moved program folder then opens its own companies); any other folder by its full name. The folder
// the program uses is absolute and ends with the separator; a Null or empty one is the program folder,
// and a Windows drive path ("C:\data\") is kept as it is (no folder of this system has one).
QString dataFolder(const QString& programFolder, const Value& storedDataPath);
QString dataPathToStore(const QString& programFolder, const QString& folder);

} // namespace vesk::shell
