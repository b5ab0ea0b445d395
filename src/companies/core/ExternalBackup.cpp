/*
 * Words the notice that lists the chosen data files for an outside backup program, and finds and
 * starts that program by name. The functions keep no state between calls, and the files themselves
 * are not touched.
 */
#include "companies/core/ExternalBackup.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace vesk::companies {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

QString externalBackupInstructions(const QString& program, BackupFunction function,
                                   const ExternalBackupFiles& files, const QString& dataFolder,
                                   const QString& programFolder)
{
    const QString word =
        function == BackupFunction::Restore ? QStringLiteral("restore") : QStringLiteral("backup");
    QString text =
        QStringLiteral("Please take notes and manually configure %1 to %2 these files:").arg(program, word) +
        LineBreak.repeated(3);
    // The name is appended directly, so `dataFolder` must end in a separator; `programFolder`
    // below need not, since QDir::filePath adds one.
    if (files.work)
        text += dataFolder + QStringLiteral("vesk.mdb    (main data file)") + LineBreak.repeated(2);
    if (files.archive)
        text += dataFolder + QStringLiteral("veskarc.mdb    (archive data file)") + LineBreak.repeated(2);
    if (files.settings)
        text += QDir(programFolder).filePath(QStringLiteral("vesksys.mdb")) +
                QStringLiteral("    (system data file)") + LineBreak.repeated(2);
    // After a listed file this makes four breaks in a row, three blank lines before the question.
    return text + LineBreak.repeated(2) +
           QStringLiteral("If you open %1, Vesk will close.  Do you want to open %1 now? ").arg(program);
}

bool backupProgramFound(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool startBackupProgram(const QString& program)
{
    // The empty argument list keeps a name with spaces whole.
    return QProcess::startDetached(program, {});
}

} // namespace vesk::companies
