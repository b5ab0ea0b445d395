/*
 * Restores a company database in a fixed order: admit the backup, copy the current file to a
 * numbered name, then replace it.
 */
#include "companies/core/BackupCopy.h"

#include <QFileInfo>

#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"

namespace vesk::companies {

QString keepUnderNumberedName(const QString& target, const QString& baseName, db::Database* open)
{
    const QString kept = firstFreeNumberedName(QFileInfo(target).absolutePath() + u'/', baseName);
    copyDatabaseFile(target, kept, open);
    return kept;
}

QString restoreCompanyDatabase(const QString& backupFile, const QString& folder)
{
    // A file the program would not open as a company is refused before anything is replaced.
    admitRestoredFile(BackupFileType::Work, backupFile);
    // The folder must end with its separator: "data/" gives "data/vesk.mdb", "data" would give
    // "datavesk.mdb".
    const QString target = folder + QStringLiteral("vesk.mdb");
    QString kept;
    if (QFileInfo::exists(target))
        kept = keepUnderNumberedName(target, QStringLiteral("vesk."), companyConnectionFor(target));
    // The copy takes no connection because an open company is closed before it runs; `kept` is
    // what gets put back if reopening fails.
    writeBackupTarget(target, kept, [&] { copyDatabaseFile(backupFile, target); });
    return kept;
}

} // namespace vesk::companies
