#include "companies/core/BackupCopy.h"

#include <QFileInfo>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

QString keepUnderNumberedName(const QString& target, const QString& baseName, db::Database* open)
{
    const QString kept = firstFreeNumberedName(QFileInfo(target).absolutePath() + u'/', baseName);
    copyDatabaseFile(target, kept, open);
    return kept;
}

QString restoreCompanyDatabase(const QString& backupFile, const QString& folder)
{
    shell::Session& s = shell::session();
    const QString target = folder + QStringLiteral("vesk.mdb");
    const bool companyOpen = s.dbCompany.isOpen();
    if (companyOpen)
        shell::CloseCompanyDatabase();
    // The company database opens again however the copy ends.
    const struct Reopen {
        bool companyOpen;
        ~Reopen()
        {
            if (!companyOpen)
                return;
            qint16 error = 0;
            shell::OpenCompanyDatabase(QFileInfo(shell::session().strCompanyDbFile).absolutePath() + u'/',
                                       error);
        }
    } reopen{companyOpen};
    QString kept;
    if (QFileInfo::exists(target))
        kept = keepUnderNumberedName(target, QStringLiteral("vesk."));
    copyDatabaseFile(backupFile, target);
    return kept;
}

} // namespace vesk::companies
