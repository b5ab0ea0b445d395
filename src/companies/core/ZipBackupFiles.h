#pragma once

#include "companies/core/CopyBackupFiles.h"

// The backup window's zipped copy of the company's files.
namespace vesk::companies {

// Backs the ticked files up into zip archives ("vesk.zip" holding "vesk.mdb"), or restores them from
// such archives, with the same folders and checks as the plain copy: a missing source is noted and left
// out, an empty or unusable target folder ends the run, and an existing target is kept under its free
// name ("vesk.z01" for an archive, "vesk.001" for a database) before it is replaced; a restore stops, told,
// before anything is replaced where another window could not be closed. Every archive is read
// back and every restored database checked before it counts; the first that fails ends the run with its
// message, and the kept copy of a target it did not replace goes again (KeptTargets). Answers the number of
// files zipped or unzipped, or -1 when the run ended early.
int ZipOrUnzipFiles(BackupRun& run);

} // namespace vesk::companies
