#pragma once

#include <optional>

#include <QString>

#include "shell/core/DatabaseBuilder.h"

namespace vesk {
class RuntimeError;
}

namespace vesk::shell {

// The program folder holds the system database "vesksys.mdb" and the sample company "vesk.mdb"; the
// command line or VESK_HOME names it (see CommandLine.h).
QString systemDatabaseFile(const QString& programFolder);
QString sampleCompanyFile(const QString& programFolder);

// Whether a file can be made in the folder, tried as the program runs (the user it runs as, a read-only
// medium); the trial leaves nothing behind.
bool canCreateFilesIn(const QString& folder);

// Makes the program folder ready for the start-up: creates the folder when it is missing and the
// system database when that is missing, whatever else the folder holds. Answers nothing when the
// folder is ready, else what stands in the way, in words the user can act on; then nothing in the
// folder has changed. A system database that is there is never rewritten: an empty (0-byte) one, one
// that is no database, a database of another program and one that lost a table are refused with what
// to do, read without writing anything; one in use is left for the start-up to report. The scratch files
// a killed run of the program left in the folder are removed. The sample company is
// the start-up's to install, when it is the active company's (see Startup.h).
std::optional<QString> prepareProgramFolder(const QString& folder);

// Installs the sample company "vesk.mdb" into the program folder, built by `build` (buildSampleCompany
// when empty) beside its place and renamed into it whole: an installation that fails or is cut short
// leaves no file there. Answers nothing when it is installed, else what went wrong, in words the user
// can act on.
std::optional<QString> installSampleCompanyIn(const QString& programFolder, const SampleCompanyBuilder& build);

// What the disk, not the file, did wrong (full, or failing to read or write), with advice that keeps the
// file: nothing when the error is not the disk's.
std::optional<QString> diskProblem(const RuntimeError& error, const QString& file);

} // namespace vesk::shell
