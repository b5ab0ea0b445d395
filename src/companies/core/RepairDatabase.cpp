#include "companies/core/RepairDatabase.h"

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString Sound = QStringLiteral("ok");

db::Database openAlone(const QString& file)
{
    db::OpenOptions alone;
    alone.exclusive = true;
    return db::Database::open(file, alone);
}

} // namespace

RepairOutcome RepairDatabaseFile(const QString& file, const RepairOptions& options)
{
    const QString scratch = QFileInfo(file).absolutePath() + QStringLiteral("/temp.mdb");
    try {
        db::Database database = openAlone(file);
        if (options.repair) {
            if (database.integrityCheck() != Sound)
                database.reindex();
            if (const QString finding = database.integrityCheck(); finding != Sound)
                return {false, finding};
        }
        if (options.compact) {
            shell::removeDatabaseFile(scratch);
            database.compactInto(scratch);
            database.close();
            db::Database compacted = openAlone(scratch);
            const QString finding = compacted.integrityCheck();
            compacted.close();
            if (finding != Sound) {
                shell::removeDatabaseFile(scratch);
                return {false, finding};
            }
            shell::replaceDatabaseFile(scratch, file);
        }
        return {};
    } catch (const RuntimeError& error) {
        shell::removeDatabaseFile(scratch);
        return {false, error.description()};
    }
}

RepairOutcome RunRepairProcesses(const QString& file, const RepairOptions& options)
{
    shell::Session& s = shell::session();
    const bool companyOpen = s.dbCompany.isOpen();
    if (companyOpen)
        shell::CloseCompanyDatabase();
    const RepairOutcome outcome = RepairDatabaseFile(file, options);
    if (companyOpen) {
        qint16 error = 0;
        shell::OpenCompanyDatabase(QFileInfo(s.strCompanyDbFile).absolutePath() + u'/', error);
    }
    return outcome;
}

} // namespace vesk::companies
