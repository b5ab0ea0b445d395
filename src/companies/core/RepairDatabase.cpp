#include "companies/core/RepairDatabase.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/FileOwner.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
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
    const QString scratch = scratch::fileFor(file, scratch::Work::Compacting);
    // The owner the folder's drive shows this user's files as is looked for once, for the whole repair.
    const scratch::OwnerLook owners;
    // A file that can only be read is told so, naming it, before anything would be written.
    const auto notWritten = [&](const QString& work, const QString& why) {
        return RepairOutcome{
            false,
            QStringLiteral("The file '%1' was not %2.  %3").arg(QDir::toNativeSeparators(file), work, why)};
    };
    // Held from before the compacted copy is first written to the end of its clean-up.
    std::optional<replacement::Hold> hold;
    // The compacted copy, the run's own file, kept to the end of the clean-up too: a name that no longer
    // leads to it then (another user's file moved in under it) stays as it is.
    std::optional<scratch::OwnFile> own;
    // The switch into the file's place began: its refusal's words say where the file is.
    bool switching = false;
    try {
        db::Database database = openAlone(file);
        const QString whyReadOnly = database.whyReadOnly();
        if (options.repair) {
            if (database.integrityCheck() != Sound) {
                if (!whyReadOnly.isEmpty())
                    return notWritten(QStringLiteral("repaired"), whyReadOnly);
                database.reindex();
            }
            if (const QString finding = database.integrityCheck(); finding != Sound)
                return {false, finding};
        }
        if (options.compact) {
            if (!whyReadOnly.isEmpty())
                return notWritten(QStringLiteral("compacted"), whyReadOnly);
            // The compacted copy is written beside the file: a file held alone may be written in a
            // folder that may not.
            if (!shell::canCreateFilesIn(QFileInfo(file).absolutePath()))
                return notWritten(QStringLiteral("compacted"), db::folderRefusesWriting(file));
            hold.emplace(shell::holdReplacementOf(file));
            shell::removeScratchFile(scratch, file);
            // Made as the run's own before the engine writes it, through the run's descriptor.
            own.emplace(scratch, file);
            database.compactInto(scratch);
            database.close();
            db::Database compacted = openAlone(scratch);
            const QString finding = compacted.integrityCheck();
            compacted.close();
            if (finding != Sound) {
                shell::removeScratchFile(scratch, file);
                return {false, finding};
            }
            // A compacted copy whose name another user took before the switch is told by what stands
            // there (below); a switch that did not take place, in the switch's own words, which name where
            // the file is when its name could not be given back.
            own->requireNamed();
            switching = true;
            shell::replaceDatabaseFile(*own, file);
        }
        return {};
    } catch (const RuntimeError& error) {
        // A log that could not be made in the temporary folder is told by that folder.
        const QString logFolderWords =
            own && !switching ? shell::logFolderRefusalWords(scratch, file) : QString();
        // Only the file the run made goes: before it was made, anything under the name is not the run's.
        if (own)
            shell::removeScratchFile(scratch, file);
        if (switching)
            return {false, error.description()};
        // Another user's file moved in under the work file's name stays, and the words name it.
        if (own && scratch::nameTaken(scratch) && !own->leadsHere())
            return {false, shell::takenScratchNameWords(scratch, file)};
        if (!logFolderWords.isEmpty())
            return {false, logFolderWords};
        // A file held alone for writing that may only be read is refused at its opening.
        if (error.number() == db::dberr::ReadOnly)
            return notWritten(!options.compact  ? QStringLiteral("repaired")
                              : !options.repair ? QStringLiteral("compacted")
                                                : QStringLiteral("repaired or compacted"),
                              error.description());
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
