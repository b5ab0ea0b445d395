#pragma once

#include <QString>

#include "companies/core/CopyBackupFiles.h"

// Handing the company's backup or restore over to an outside backup program.
namespace vesk::companies {

struct ExternalBackupFiles {
    bool work = false;
    bool archive = false;
    bool settings = false;
};

// What the user has to set up in the outside program `program` for the function: a heading, one line for
// each chosen file (the work and archive files in `dataFolder`, the settings file in `programFolder`),
// and the question whether to open the program, which closes Vesk.
QString externalBackupInstructions(const QString& program, BackupFunction function,
                                   const ExternalBackupFiles& files, const QString& dataFolder,
                                   const QString& programFolder);

// Whether `program` is found as a program on this system's search path.
bool backupProgramFound(const QString& program);

// Starts `program` by its name, on its own: Vesk does not wait for it. False when it cannot be started.
bool startBackupProgram(const QString& program);

} // namespace vesk::companies
