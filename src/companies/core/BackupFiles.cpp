#include "companies/core/BackupFiles.h"

#include <QFile>
#include <QFileInfo>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

bool sameFile(const QString& one, const QString& other)
{
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

} // namespace

QString backupBaseName(BackupFileType type)
{
    switch (type) {
    case BackupFileType::Work:
        return QStringLiteral("vesk.");
    case BackupFileType::Archive:
        return QStringLiteral("veskarc.");
    case BackupFileType::Settings:
        break;
    }
    return QStringLiteral("vesksys.");
}

QString backupFileLabel(BackupFileType type, const QString& extension)
{
    switch (type) {
    case BackupFileType::Work:
        return QStringLiteral("Main File (vesk.%1)").arg(extension);
    case BackupFileType::Archive:
        return QStringLiteral("Archive File (veskarc.%1)").arg(extension);
    case BackupFileType::Settings:
        break;
    }
    return QStringLiteral("System File (vesksys.%1)").arg(extension);
}

db::Database* companyConnectionFor(const QString& file)
{
    shell::Session& s = shell::session();
    return s.dbCompany.isOpen() && sameFile(file, s.dbCompany.name()) ? &s.dbCompany : nullptr;
}

void writeBackupTarget(const QString& target, const std::function<void()>& write)
{
    if (!companyConnectionFor(target)) {
        write();
        return;
    }
    shell::CloseCompanyDatabase();
    const struct Reopen {
        ~Reopen()
        {
            qint16 error = 0;
            shell::OpenCompanyDatabase(QFileInfo(shell::session().strCompanyDbFile).absolutePath() + u'/',
                                       error);
        }
    } reopen;
    write();
}

void keepExistingFile(const QString& target, const QString& kept)
{
    try {
        copyDatabaseFile(target, kept, companyConnectionFor(target));
    } catch (const RuntimeError& error) {
        if (error.number() == 3000)
            throw;
        if (!QFile::copy(target, kept))
            throw RuntimeError(70, QStringLiteral("Permission denied"));
    }
}

void warnUser(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

void tellWriteFailure(const RuntimeError& error, const QString& file)
{
    if (error.number() == 3000 || error.number() == 70)
        warnUser(
            QStringLiteral("A file is currently in use and cannot be copied.  Close all other Vesk sessions "
                           "and try again."),
            QStringLiteral("Permission Denied Error"));
    else
        warnUser(
            QStringLiteral("The folder name is bad or some other problem and %1 cannot be copied.").arg(file),
            error.description() + QStringLiteral(" Error"));
}

SystemDatabaseHold::~SystemDatabaseHold()
{
    if (m_released && m_run.attachSystemDatabase)
        m_run.attachSystemDatabase();
}

void SystemDatabaseHold::release()
{
    if (m_released || !m_run.releaseSystemDatabase)
        return;
    m_run.releaseSystemDatabase();
    m_released = true;
}

} // namespace vesk::companies
