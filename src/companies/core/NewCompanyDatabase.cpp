#include "companies/core/NewCompanyDatabase.h"

#include <QFile>
#include <QFileInfo>

#include "companies/core/SetupDates.h"
#include "companies/core/SetupSelections.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/OwnFileLayer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/SchemaUpgrade.h"
#include "shell/core/Version.h"

namespace vesk::companies {

namespace {

const QString CompanyFile = QStringLiteral("vesk.mdb");

CreationOutcome failed(CreationFailure failure, const RuntimeError& error)
{
    return {failure, error.number(), error.description(), {}, {}, 0};
}

// Copies the sample company into `scratch` by the database engine's own reading of it.
CreationOutcome copySample(const QString& sampleFile, const QString& scratch, db::Database* openSample)
{
    db::Database sample;
    if (openSample && openSample->isOpen()) {
        sample = *openSample;
    } else {
        try {
            db::OpenOptions options;
            options.admit = shell::admitCompanyDatabase;
            sample = db::Database::open(sampleFile, options);
        } catch (const RuntimeError& error) {
            return failed(error.number() == db::dberr::ExclusiveUse ? CreationFailure::SampleInUse
                                                                    : CreationFailure::SampleUnusable,
                          error);
        }
    }
    try {
        sample.compactInto(scratch);
    } catch (const RuntimeError& error) {
        shell::removeDatabaseFile(scratch);
        return failed(CreationFailure::TargetFailed, error);
    }
    if (!openSample)
        sample.close();
    return {};
}

// The copy's upgrade, its log row and the removal of the example data: one transaction after the
// upgrade, so that the copy never holds half the example data.
CreationOutcome prepareCopy(const QString& scratch, ExampleData exampleData)
{
    db::Database copy;
    try {
        copy = db::Database::open(scratch);
        shell::UpgradeCompanyDatabase(copy, shell::versionText());
    } catch (const RuntimeError& error) {
        copy.close();
        shell::removeDatabaseFile(scratch);
        return failed(CreationFailure::SampleUnusable, error);
    }
    try {
        db::Transaction transaction(copy);
        copy.execute(QStringLiteral("INSERT INTO [File Log] ([Date], [Record]) VALUES (?, ?)"),
                     {Value(DateTime::now()), Value(QStringLiteral("Database Created"))},
                     db::OnRowError::Fail);
        if (exampleData == ExampleData::Remove) {
            for (const QString& statement : exampleDataStatements())
                copy.execute(statement, db::OnRowError::Fail);
            fitSetupSelectionsToTheCompany(copy);
            fitSetupDatesToTheCompany(copy, DateTime::today());
        }
        transaction.commit();
        copy.close();
    } catch (const RuntimeError& error) {
        copy.close();
        shell::removeDatabaseFile(scratch);
        return failed(CreationFailure::TargetFailed, error);
    }
    return {};
}

// A file the new database replaces must not be in use: another program's work would be lost under it.
// Opening it alone also writes back and removes a log left beside it.
CreationOutcome releaseTarget(const QString& target)
{
    if (!QFileInfo::exists(target))
        return {};
    try {
        db::OpenOptions options;
        options.exclusive = true;
        db::Database::open(target, options).close();
    } catch (const RuntimeError& error) {
        if (error.number() == db::dberr::ExclusiveUse)
            return failed(CreationFailure::TargetInUse, error);
        // A file that is no database is replaced as any other.
    }
    return {};
}

} // namespace

const QStringList& exampleDataStatements()
{
    static const QStringList statements{
        QStringLiteral("DELETE * FROM [Activity File]"),
        QStringLiteral("DELETE * FROM [Activity FirstLast]"),
        QStringLiteral("DELETE * FROM [Key Ratios]"),
        QStringLiteral("DELETE * FROM [List Bodies]"),
        QStringLiteral("DELETE * FROM [List Headers]"),
        QStringLiteral("DELETE * FROM [Recipes]"),
        QStringLiteral("DELETE * FROM [Reference Sections]"),
        QStringLiteral("DELETE * FROM [Sales Associations]"),
        QStringLiteral("DELETE * FROM [Item Groups]"),
        QStringLiteral("DELETE * FROM [Item Extension]"),
        QStringLiteral("DELETE * FROM [Item Stats]"),
        QStringLiteral("DELETE * FROM [Items]"),
        QStringLiteral("DELETE * FROM [Locations] WHERE [Location] <> 'Not Set'"),
        QStringLiteral("DELETE * FROM [Name & Addresses] WHERE [ID] <> 'Generic'"),
        QStringLiteral("DELETE * FROM [POS Register Types] WHERE [Register Type] <> 'UNIV'"),
        QStringLiteral("DELETE * FROM [Preference Ranks] WHERE [Preference Rank] <> 'N/S'"),
        QStringLiteral("DELETE * FROM [Product Classes] WHERE [Name] <> 'Not Set'"),
        QStringLiteral("DELETE * FROM [Report Classes] WHERE [Name] <> 'Not Set'"),
        QStringLiteral("DELETE * FROM [Stock Classes] WHERE [Name] <> 'Not Set'"),
        QStringLiteral("DELETE * FROM [Substitutes]"),
        QStringLiteral("DELETE * FROM [Recipe Additional Classes]"),
        QStringLiteral("DELETE * FROM [Time Periods]"),
    };
    return statements;
}

QString scratchCompanyFile(const QString& folder)
{
    return scratch::fileFor(folder + CompanyFile, scratch::Work::Building);
}

CreationOutcome buildCompanyDatabase(const QString& sampleFile, const QString& folder,
                                     ExampleData exampleData, db::Database* openSample)
{
    const QString scratch = scratchCompanyFile(folder);
    const QString target = folder + CompanyFile;
    // Held from before the new file is first written to the end of its clean-up. Not held: another run is
    // putting a file in the target's place now, or a lock no run holds is in the way, which its words name.
    const replacement::Hold hold(target);
    if (!hold.held())
        return failed(hold.inUse() ? CreationFailure::TargetInUse : CreationFailure::TargetFailed,
                      RuntimeError(shell::ReplaceRefused, hold.refusal()));
    // A scratch file this user's run left as it was cut short goes; anything else under the name (another
    // user's file, a link) stays, and the run's own file, made below, is refused naming it.
    shell::removeScratchFile(scratch, target);
    // Made as the run's own before the engine writes it, through the run's descriptor.
    std::optional<scratch::OwnFile> own;
    try {
        own.emplace(scratch, target);
    } catch (const RuntimeError& error) {
        return failed(CreationFailure::TargetFailed, error);
    }
    // The file made goes with any failure; a temporary folder where its log found no room, or could not
    // be made, is named.
    const auto undone = [&](CreationOutcome outcome) {
        outcome.fullFolder = db::logFolderFull(scratch);
        const db::LogFolderRefusal refusal = db::logFolderRefusal(scratch);
        outcome.unusableFolder = refusal.folder;
        outcome.unusableError = refusal.error;
        if (!outcome.fullFolder.isEmpty() || !outcome.unusableFolder.isEmpty())
            outcome.failure = CreationFailure::TargetFailed;
        shell::removeScratchFile(scratch, target);
        return outcome;
    };
    if (CreationOutcome outcome = copySample(sampleFile, scratch, openSample); !outcome.succeeded())
        return undone(outcome);
    if (CreationOutcome outcome = prepareCopy(scratch, exampleData); !outcome.succeeded())
        return undone(outcome);
    if (CreationOutcome outcome = releaseTarget(target); !outcome.succeeded()) {
        shell::removeScratchFile(scratch, target);
        return outcome;
    }
    try {
        shell::replaceDatabaseFile(*own, target);
    } catch (const RuntimeError& error) {
        shell::removeScratchFile(scratch, target);
        return failed(CreationFailure::TargetFailed, error);
    }
    return {};
}

} // namespace vesk::companies
