#include "companies/core/MakeCompanyCurrent.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "companies/core/CompanySwitch.h"
#include "companies/core/NewCompanyDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

const QString InvalidPathExample = QStringLiteral(
    "Browse for an existing path or enter an existing path by this example:  /home/user/Vesk Data/");

// Why a switch stopped; only a sample that could not be copied is told after the fact.
enum class Stop { None, Refused, CopiedBadDatabase };

void warn(const QString& text, const QString& title)
{
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

bool askToCreate(const QString& text, const QString& title)
{
    return ui::msgBox(text, ui::Buttons::YesNo, ui::Icon::Question, title) == ui::Answer::Yes;
}

// Creates the company database in `folder` and opens it in place of the previous company's. The
// previous company stays open until the new file is whole and opens.
Stop CreateCompanyDatabase(const QString& folder)
{
    shell::Session& s = shell::session();
    ui::beep();
    const ui::Answer answer = ui::msgBox(
        QStringLiteral("Do you want to include example data in the new file?"), ui::Buttons::YesNoCancel,
        ui::Icon::Question, QStringLiteral("New Data File Option"), ui::DefaultButton::Third);
    if (answer == ui::Answer::Cancel)
        return Stop::Refused;
    const ui::Hourglass hourglass;
    const QString sample = shell::sampleCompanyFile(s.strAppPath);
    const QString openFile =
        s.dbCompany.isOpen() ? QFileInfo(s.dbCompany.name()).canonicalFilePath() : QString();
    db::Database* openSample =
        !openFile.isEmpty() && openFile == QFileInfo(sample).canonicalFilePath() ? &s.dbCompany : nullptr;
    const CreationOutcome outcome = buildCompanyDatabase(
        sample, folder, answer == ui::Answer::Yes ? ExampleData::Keep : ExampleData::Remove, openSample);
    switch (outcome.failure) {
    case CreationFailure::None:
        break;
    case CreationFailure::SampleInUse:
    case CreationFailure::TargetInUse:
        ui::beep();
        warn(QStringLiteral(
                 "%1 is currently in exclusive use by another user and cannot be copied.  Close that "
                 "file and try again.  (Source: %1  Target: %2vesk.mdb)")
                 .arg(sample, folder),
             QStringLiteral("File Already Open (%1)").arg(outcome.number));
        return Stop::Refused;
    case CreationFailure::SampleUnusable:
        return Stop::CopiedBadDatabase;
    case CreationFailure::TargetFailed:
        ui::beep();
        if (!outcome.fullFolder.isEmpty()) {
            warn(QStringLiteral("The new 'vesk.mdb' main data file could not be made for '%1': the temporary "
                                "folder '%2', where Vesk keeps its log while it makes the file, has no room "
                                "left (%3).  Nothing was changed in '%1'; make room in '%2', then try again.")
                     .arg(folder, QDir::toNativeSeparators(outcome.fullFolder), outcome.text),
                 QStringLiteral("New Data File Not Created"));
            return Stop::Refused;
        }
        if (!outcome.unusableFolder.isEmpty()) {
            warn(QStringLiteral("The new 'vesk.mdb' main data file could not be made for '%1': the temporary "
                                "folder '%2', where Vesk keeps its log while it makes the file, %3.  Nothing "
                                "was changed in '%1'.  %4")
                     .arg(folder, QDir::toNativeSeparators(outcome.unusableFolder),
                          shell::temporaryFolderProblem(outcome.unusableError),
                          shell::temporaryFolderAdvice(outcome.unusableFolder)),
                 QStringLiteral("New Data File Not Created"));
            return Stop::Refused;
        }
        warn(QStringLiteral(
                 "The new 'vesk.mdb' main data file could not be written in '%1' (%2).  Nothing was "
                 "changed there; check the folder's free space and your rights to it.")
                 .arg(folder, outcome.text),
             QStringLiteral("New Data File Not Created"));
        return Stop::Refused;
    }
    if (openCompanyInPlace(folder) != 0)
        return Stop::CopiedBadDatabase;
    ui::beep();
    ui::msgBox(QStringLiteral("File Created Successfully"), ui::Buttons::OK, ui::Icon::Information,
               QString());
    return Stop::None;
}

// Opens an existing company database in place of the previous company's. `name` is the company's.
Stop openExisting(const QString& folder, const QString& name, Progress* progress)
{
    QString errorText;
    const qint16 number = openCompanyInPlace(folder, &errorText, progress);
    if (number == 0)
        return Stop::None;
    ui::beep();
    if (number == db::dberr::ReadOnly)
        // A file that can only be read is sound: it is named as such, with why and what to do.
        warn(shell::companyOnlyReadText(name, folder, errorText,
                                        QStringLiteral("Vesk cannot make it active, and '%1' stays the "
                                                       "active company")
                                            .arg(shell::session().strCompanyName)),
             QStringLiteral("Read-Only Database Warning"));
    else if (number == db::dberr::ExclusiveUse)
        warn(QStringLiteral(
                 "The 'Vesk.MDB' main data file in path '%1' is already exclusively opened by another "
                 "program and cannot be made active.")
                 .arg(folder),
             QStringLiteral("Exclusively Opened Database Warning"));
    else
        warn(QStringLiteral(
                 "An '%1' has occured.  The 'Vesk.MDB' main data file in path '%2' may be corrupted "
                 "and cannot be made active at this time.  Try restarting Vesk and try again.")
                 .arg(errorText, folder),
             QStringLiteral("Corrupted Database or Other Warning"));
    return Stop::Refused;
}

// A missing folder: made with every level above it, then the database in it.
Stop createFolderAndDatabase(const QString& folder)
{
    QString created = folder;
    QString result;
    shell::CreateFolderPath(created, result);
    if (!result.isEmpty()) {
        ui::beep();
        warn(QStringLiteral("The '%1' data path could not be created.  %2").arg(folder, InvalidPathExample),
             QStringLiteral("Invalid Data Path"));
        return Stop::Refused;
    }
    return CreateCompanyDatabase(folder);
}

Stop openOrCreate(const QString& folder, const QString& checked, const QString& name, Progress* progress)
{
    const QString file = folder + QStringLiteral("vesk.mdb");
    if (checked == u"No Error")
        return openExisting(folder, name, progress);
    ui::beep();
    if (checked == u"Bad file name") {
        warn(QStringLiteral("The '%1' data path is invalid.  %2").arg(file.toLower(), InvalidPathExample),
             QStringLiteral("Bad Data Path - Bad File Name"));
        return Stop::Refused;
    }
    if (checked == u"Device unavailable") {
        warn(QStringLiteral("The device in the path '%1' is unavailable or not valid.    %2")
                 .arg(folder, InvalidPathExample),
             QStringLiteral("Device Unavailable"));
        return Stop::Refused;
    }
    if (checked == u"Path not found") {
        if (!askToCreate(
                QStringLiteral("Vesk can't find the '%1' data path and an 'Vesk.MDB' main data file.  Do "
                               "you want to create them now?")
                    .arg(folder),
                QStringLiteral("Path and File Not Found")))
            return Stop::Refused;
        return createFolderAndDatabase(folder);
    }
    if (checked == u"File not found") {
        if (!askToCreate(
                QStringLiteral("Vesk can't find an 'Vesk.MDB' main data file in path '%1'.  Do you want to "
                               "create it now?")
                    .arg(folder),
                QStringLiteral("Vesk Data File Not Found")))
            return Stop::Refused;
        return CreateCompanyDatabase(folder);
    }
    // The company's file lies under a name the program gave it (a switch a kill stopped): the words say
    // where and what to do, and the company stays as it is.
    if (shell::isFileKeptElsewhere(checked)) {
        warn(checked, QStringLiteral("Company Database Kept Under Another Name"));
        return Stop::Refused;
    }
    // Another failure of the folder (no rights to read it): it is named rather than passed over.
    warn(QStringLiteral("The data path '%1' cannot be used (%2).").arg(folder, checked),
         QStringLiteral("Invalid Data Path"));
    return Stop::Refused;
}

// The row is the only active one, with its folder as the program keeps it.
void markActive(db::Database& system, qint32 number, const QString& dataPath)
{
    db::Transaction transaction(system);
    system.execute(QStringLiteral("UPDATE DISTINCTROW [User's Companies] SET [User's Companies].Active = No"),
                   db::OnRowError::Fail);
    system.execute(
        QStringLiteral("UPDATE [User's Companies] SET Active = True, [Data Path] = ? WHERE [Number] = ?"),
        {Value(dataPath), Value(number)}, db::OnRowError::Fail);
    transaction.commit();
}

db::Recordset companyRow(db::Database& system, qint32 number)
{
    return system.openRecordset(QStringLiteral("SELECT * FROM [User's Companies] WHERE [Number] = ?"),
                                db::RecordsetType::Snapshot, {Value(number)});
}

// The empty text for a row deleted meanwhile.
QString companyName(const db::Recordset& row)
{
    return row.eof() ? QString() : row.value(u"Company Name").orIfNull(Value(QString())).toText();
}

// The company's name and formats for the rest of the run; answers the name.
QString putIntoForce(db::Database& system, qint32 number)
{
    shell::Session& s = shell::session();
    const db::Recordset row = companyRow(system, number);
    const QString name = companyName(row);
    s.strCompanyName = name;
    shell::SetNumberFormats(
        s.formats, row.value(u"Quantity Decimal Places").toInteger(),
        row.value(u"Percentage Decimal Places").toInteger(),
        row.value(u"Normal $ Decimal Places").toInteger(), row.value(u"Lines Per Page - 10 CPI").toInteger(),
        row.value(u"Lines Per Page - 12 CPI").toInteger(), row.value(u"Lowest Common Units"));
    return name;
}

} // namespace

MakeCurrentOutcome MakeCompanyCurrent(const CompanyToMakeCurrent& company)
{
    shell::Session& s = shell::session();
    std::optional<ui::Hourglass> hourglass(std::in_place);
    // An empty folder is the program folder, as at start-up; a relative one lies in the program folder.
    QString folder = shell::dataFolder(s.strAppPath, Value(company.dataPathText));
    QString file = QStringLiteral("vesk.mdb");
    QString checked;
    shell::CheckPath(folder, file, checked);
    MakeCurrentOutcome outcome;
    outcome.dataPathText = shell::dataPathToStore(s.strAppPath, folder);
    db::Database system = company.system;
    const QString name = companyName(companyRow(system, company.number));
    // A job at work on the active company (an import, a posting) keeps it to its end: it lets the user's
    // events run, and what it writes would land in the company made active.
    if (shell::companyJobRuns()) {
        hourglass.reset();
        shell::refuseWhileCompanyJobRuns(QStringLiteral("make '%1' active").arg(name));
        return outcome;
    }
    // A window that stayed open would go on working on the previous company's closed database.
    if (company.closeOtherWindows && !company.closeOtherWindows()) {
        hourglass.reset();
        tellAnotherWindowStayedOpen();
        return outcome;
    }

    const Stop stop = openOrCreate(folder, checked, name, company.progress);
    if (stop != Stop::None) {
        hourglass.reset();
        if (stop == Stop::CopiedBadDatabase) {
            ui::beep();
            warn(QStringLiteral(
                     "The new database could not be created properly because the Vesk.mdb file for the "
                     "demo company in '%1' is corrupted and must be reinstalled from an Vesk "
                     "installation file or disk.")
                     .arg(s.strAppPath),
                 QStringLiteral("Corrupted Vesk Demo Database File"));
        }
        return outcome;
    }

    s.strCompanyDbFile = folder + QStringLiteral("vesk.mdb");
    markActive(system, company.number, outcome.dataPathText);
    const QString activeName = putIntoForce(system, company.number);
    if (company.showActiveCompany)
        company.showActiveCompany(activeName);
    outcome.madeCurrent = true;
    hourglass.reset();
    ui::beep();
    ui::msgBox(QStringLiteral("'%1' in data file '%2' is now the current Vesk database.")
                   .arg(activeName, s.strCompanyDbFile),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Vesk Database Selected Successfully"));
    return outcome;
}

} // namespace vesk::companies
