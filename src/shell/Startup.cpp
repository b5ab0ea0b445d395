#include "shell/Startup.h"

#include <chrono>
#include <optional>
#include <set>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/RunLock.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/SchemaUpgrade.h"
#include "shell/core/Session.h"
#include "shell/core/Version.h"

namespace vesk::shell {

namespace {

const QString DemoCompany = QStringLiteral("Vesk Demo Company");

void warn(const QString& title, const QString& text)
{
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

// The start-up's steps, numbered as its untrapped-error report quotes them.
class Startup {
public:
    Startup(const QString& programFolder, StartupDisplay& display, const SampleCompanyBuilder& buildSample)
        : m_programFolder(QDir::cleanPath(programFolder)), m_display(display), m_buildSample(buildSample)
    {
    }

    StartupOutcome run()
    {
        ui::Hourglass hourglass;
        Session& s = session();
        s.strSystemDbFile = m_programFolder + QStringLiteral("/vesksys.mdb");
        s.strAppPath = m_programFolder;
        try {
            return steps();
        } catch (const RuntimeError& error) {
            ui::beep();
            ui::msgBox(QStringLiteral("An '%1' error occurred in line %2.  Vesk will now terminate.")
                           .arg(error.description())
                           .arg(m_step),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Untrapped Error"));
            return StartupOutcome::EndProgram;
        }
    }

private:
    QString sampleFolder() const { return m_programFolder + u'/'; }
    QString companyName() const
    {
        return m_companies.value(u"Company Name").orIfNull(Value(QString())).toText();
    }
    // The active company's data folder, absolute and ending with the separator.
    QString dataPath() const { return dataFolder(m_programFolder, storedDataPath()); }
    Value storedDataPath() const { return m_companies.value(u"Data Path"); }

    // Stores the active company's data folder as the program keeps it, when it is stored otherwise:
    // the program folder as empty text, a folder inside it relative to it.
    void storeDataPath(const QString& folder)
    {
        const Value stored(dataPathToStore(m_programFolder, folder));
        if (storedDataPath() == stored)
            return;
        m_companies.edit();
        m_companies.setValue(u"Data Path", stored);
        m_companies.update();
    }

    // The active row's number formats, for the rest of the run.
    void putFormatsIntoForce()
    {
        SetNumberFormats(session().formats, m_companies.value(u"Quantity Decimal Places").toInteger(),
                         m_companies.value(u"Percentage Decimal Places").toInteger(),
                         m_companies.value(u"Normal $ Decimal Places").toInteger(),
                         m_companies.value(u"Lines Per Page - 10 CPI").toInteger(),
                         m_companies.value(u"Lines Per Page - 12 CPI").toInteger(),
                         m_companies.value(u"Lowest Common Units"));
    }

    void showActiveCompany()
    {
        session().strCompanyName = companyName();
        m_display.showActiveCompany(session().strCompanyName);
    }

    // Makes the demo company's row the only active one in place of the active company's, which keeps
    // its data path: a company that can only be read now (a share or a medium out of reach, a renewal
    // that waits for the user) is usually so for a while only, and the user takes it up again with
    // Make Active. The demo company's row is the one of its name whose data folder is the program
    // folder; one is added when there is none. Its name and formats are put into force, so the status
    // bar and the setup window name the company whose data is open. The next run starts on the demo
    // company too, as after any switch.
    void activateDemoCompany(db::Database& system)
    {
        db::Transaction transaction(system);
        m_companies.edit();
        m_companies.setValue(u"Active", Value(false));
        m_companies.update();
        // The rows of the demo company's name, as the database compares names; the first of them in
        // the companies' order whose data folder is the program folder is the demo company's.
        std::set<qint32> demoRows;
        db::Recordset named = system.openRecordset(
            QStringLiteral("SELECT [Number] FROM [User's Companies] WHERE [Company Name] = ?"),
            db::RecordsetType::Snapshot, {Value(DemoCompany)});
        for (; !named.eof(); named.moveNext())
            demoRows.insert(named.value(0).toLong());
        named.close();
        m_companies.moveFirst();
        while (!m_companies.eof() &&
               !(demoRows.contains(m_companies.value(u"Number").toLong()) && dataPath() == sampleFolder()))
            m_companies.moveNext();
        if (m_companies.eof()) {
            m_companies.addNew();
            m_companies.setValue(u"Company Name", Value(DemoCompany));
            m_companies.setValue(u"Data Path", Value(QString()));
            m_companies.setValue(u"Active", Value(true));
            m_companies.update();
            m_companies.setBookmark(m_companies.lastModified());
        } else {
            m_companies.edit();
            m_companies.setValue(u"Active", Value(true));
            m_companies.update();
        }
        transaction.commit();
        session().strCompanyDbFile = sampleCompanyFile(m_programFolder);
        putFormatsIntoForce();
        showActiveCompany();
    }

    // Points the active company at the sample company, for good: the next run starts there too.
    void switchToSample()
    {
        storeDataPath(sampleFolder());
        session().strCompanyDbFile = m_programFolder + QStringLiteral("/vesk.mdb");
    }

    // The steps in the order a start takes them; each that cannot go on has told the user why.
    StartupOutcome steps()
    {
        std::optional<db::Database> opened = openSystemDatabase();
        if (!opened || !systemDatabaseWritable(*opened))
            return StartupOutcome::EndProgram;
        db::Database system = std::move(*opened);
        m_companies =
            system.openRecordset(QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]"));
        m_step = 6;
        addCompanyWhereNone();
        m_step = 7;
        activateFirstCompanyWhereNoneActive();
        m_step = 8;
        putFormatsIntoForce();
        m_step = 9;
        showActiveCompany();
        m_step = 10;
        session().strCompanyDbFile = dataPath() + QStringLiteral("vesk.mdb");
        m_step = 11;
        // A Null path, or one stored by an earlier version as the program folder's full name: a copied
        // or moved program folder must open its own companies, not those of the folder it came from.
        storeDataPath(dataPath());
        if (!installSampleWhenActiveAndMissing())
            return StartupOutcome::EndProgram;
        m_step = 12;
        const QString answer = checkCompanyFile();
        m_step = 13;
        answerCompanyFileCheck(system, answer);
        m_step = 14;
        if (!openActiveCompany(system))
            return StartupOutcome::EndProgram;
        m_step = 15;
        removeLeftScratchFiles(system);
        m_companies.close();
        system.close();
        m_step = 16;
        m_display.showSupportLine(helpLine());
        return StartupOutcome::Started;
    }

    // The system database, brought up to date (step 4) and opened (step 5). Nothing where the file refuses
    // to be opened (a change left half made in it that Vesk may not undo, another run putting a file in
    // its place): the user is told what it is, and the program ends.
    std::optional<db::Database> openSystemDatabase()
    {
        try {
            m_step = 4;
            UpgradeSystemDatabase(QStringLiteral("LinesPerPage"), m_programFolder);
            m_step = 5;
            return db::Database::open(session().strSystemDbFile);
        } catch (const db::DbError& refusal) {
            if (refusal.number() != db::dberr::ReadOnly && refusal.number() != db::dberr::ExclusiveUse)
                throw;
            ui::beep();
            warn(QStringLiteral("Vesk System Database Error"),
                 refusal.description() + QStringLiteral("  Vesk will now terminate."));
            return std::nullopt;
        }
    }

    // The start-up and the program write the companies' rows: a system database that can only be read (it
    // could not be brought up to date) ends the program, saying why.
    static bool systemDatabaseWritable(const db::Database& system)
    {
        const QString why = system.whyReadOnly();
        if (why.isEmpty())
            return true;
        ui::beep();
        warn(QStringLiteral("Vesk System Database Error"),
             why + QStringLiteral("  Vesk will now terminate."));
        return false;
    }

    // A system database without companies gets one, the active one (step 6).
    void addCompanyWhereNone()
    {
        if (m_companies.recordCount() != 0)
            return;
        m_companies.addNew();
        m_companies.setValue(u"Active", Value(true));
        m_companies.update();
        m_companies.moveFirst();
    }

    // The active company's row becomes the current one; where no company is marked active, the first one
    // by name becomes the active one (step 7).
    void activateFirstCompanyWhereNoneActive()
    {
        m_companies.findFirst(QStringLiteral("[Active] = -1"));
        if (!m_companies.noMatch())
            return;
        m_companies.moveFirst();
        m_companies.edit();
        m_companies.setValue(u"Active", Value(true));
        m_companies.update();
    }

    // A missing sample company is installed when it is the active company's database (a first run, or
    // a sample in use that went missing), so that the start-up opens a fresh one. When another company
    // is active the sample is only the fallback, and a missing one is reported as
    // damaged, never rebuilt behind the user's back. False when it could not be installed: the user has
    // been told why, and the program ends.
    bool installSampleWhenActiveAndMissing()
    {
        if (dataPath() != sampleFolder())
            return true;
        // A sample company a switch a kill stopped left under another name takes its own back first, and is
        // never installed over.
        if (!QFileInfo::exists(sampleCompanyFile(m_programFolder)))
            replacement::settle(sampleCompanyFile(m_programFolder));
        if (QFileInfo::exists(sampleCompanyFile(m_programFolder)))
            return true;
        // The user may wait a moment (the builder given may post the whole history): the status bar says
        // why, and then shows the active company again.
        const ui::Hourglass wait;
        const struct ShowCompanyAgain {
            StartupDisplay& display;
            ~ShowCompanyAgain() { display.showActiveCompany(session().strCompanyName); }
        } showCompanyAgain{m_display};
        m_display.showWork(QStringLiteral("Installing the sample company . . ."));
        const std::optional<QString> failure = installSampleCompanyIn(m_programFolder, m_buildSample);
        if (!failure)
            return true;
        ui::beep();
        warn(QStringLiteral("Sample Company Not Installed"), *failure);
        return false;
    }

    // What the check of the active company's data path and file finds (step 12): "No Error", or what is
    // wrong.
    QString checkCompanyFile() const
    {
        QString folder = dataPath();
        QString file = QStringLiteral("vesk.mdb");
        QString answer;
        CheckPath(folder, file, answer);
        return answer;
    }

    // Acts on the check of the company's file (step 13): a file kept under another name leaves the company
    // as it is, with the demo company active in its place; a path or file not found turns the company to
    // the sample company's data path. The demo company itself is switched without a word.
    void answerCompanyFileCheck(db::Database& system, const QString& answer)
    {
        const bool demo = m_companies.value(u"Company Name").isNull() || companyName() == DemoCompany;
        if (!demo && isFileKeptElsewhere(answer)) {
            activateDemoWhileFileKeptElsewhere(system, answer);
        } else if (answer != u"No Error") {
            const QString name = companyName();
            switchToSample();
            if (!demo)
                warnCompanyFileNotFound(name, answer);
        }
    }

    // The company's file lies under another name the program gave it (a switch a kill stopped that could
    // not be settled), or another run is putting a file in its place: it is not lost, so the company keeps
    // its data path, the demo company is made the active one in its place, and the user is told where the
    // file is.
    void activateDemoWhileFileKeptElsewhere(db::Database& system, const QString& answer)
    {
        const QString name = companyName();
        const QString path = dataPath();
        activateDemoCompany(system);
        ui::beep();
        warn(QStringLiteral("User's Company Database Not Found"),
             QStringLiteral("The Vesk.mdb file for '%1' is not under its name in the data path '%2', so Vesk "
                            "made the demo company in '%3' the active company in its place; the file and the "
                            "data path stay as they are.  %4  Once the file has its name, make '%1' the "
                            "active company by selecting 'Setup > User's Companies' and 'Make Active'.")
                 .arg(name, path, m_programFolder, answer));
    }

    // The company `name`, now turned to the sample company, had a data path or file that was not found.
    void warnCompanyFileNotFound(const QString& name, const QString& answer)
    {
        static const QStringList invalidPath{
            QStringLiteral("Bad file name"), QStringLiteral("Device unavailable"),
            QStringLiteral("Path not found"), QStringLiteral("Disk not ready")};
        ui::beep();
        if (invalidPath.contains(answer))
            warn(QStringLiteral("User's Company Database Not Found"),
                 QStringLiteral(
                     "The data path to the user's company '%1' was invalid and so is now changed to "
                     "'%2', which is the data path for the demo database.  Select 'Setup > User's "
                     "Companies' to change this if necessary.")
                     .arg(name, m_programFolder));
        else if (answer == u"File not found")
            warn(QStringLiteral("User's Company Database Not Found"),
                 QStringLiteral(
                     "The Vesk.mdb file for user's company '%1' was not found and so is now changed "
                     "to the demo database in '%2'.  Select 'Setup > User's Companies' to change "
                     "this if necessary.")
                     .arg(name, m_programFolder));
    }

    // What becomes of a start whose company could not be opened.
    enum class AfterOpening {
        EndProgram, // the user has been told why
        TryDemo,    // the demo company was made the active one in the company's place
        TrySample,  // the company is turned to the sample company's data path
    };

    // Opens the active company's database (step 14), turning to the sample company or the demo company as
    // each failure says, until one opens. False where the program ends: the company is in use, or the
    // sample company itself cannot be opened.
    bool openActiveCompany(db::Database& system)
    {
        while (true) {
            qint16 number = 0;
            QString errorText;
            bool newer = false;
            OpenCompanyDatabase(dataPath(), number, &errorText, m_display.openingProgress(), &newer);
            if (number == 0)
                return true;
            ui::beep();
            switch (answerOpeningFailure(system, RuntimeError(number, errorText), newer)) {
            case AfterOpening::EndProgram:
                return false;
            case AfterOpening::TryDemo:
                break;
            case AfterOpening::TrySample:
                switchToSample();
                break;
            }
        }
    }

    // Tells the user why the active company's database could not be opened, and what the start does next.
    AfterOpening answerOpeningFailure(db::Database& system, const RuntimeError& error, bool newer)
    {
        const QString name = companyName();
        const QString path = dataPath();
        if (path.compare(sampleFolder(), Qt::CaseInsensitive) == 0) {
            warnSampleUnusable(name, path, error, newer);
            return AfterOpening::EndProgram;
        }
        // A company another program holds is left alone, with what lies beside it.
        if (error.number() == db::dberr::ExclusiveUse) {
            warnExclusive(name, path);
            return AfterOpening::EndProgram;
        }
        // What killed runs left beside a company that is not taken goes too (its replacements were settled
        // as it was opened).
        scratch::removeLeftIn(path);
        if (error.number() == db::dberr::ReadOnly) {
            // The company keeps its data path: the demo company is made the active one in its place.
            activateDemoCompany(system);
            warn(QStringLiteral("User's Company Database Error"),
                 companyOnlyReadText(
                     name, path, error.description(),
                     QStringLiteral("Vesk made the demo company in '%1' the active company in its place")
                         .arg(m_programFolder)));
            return AfterOpening::TryDemo;
        }
        warnTurnedToSample(name, path, error);
        return AfterOpening::TrySample;
    }

    // The sample company, the last resort, cannot be opened: what is wrong and what to do. A disk that
    // fails, a file that cannot be written and one that a newer version of Vesk wrote (`newer`) are named
    // as such; the file stays as it is.
    void warnSampleUnusable(const QString& name, const QString& path, const RuntimeError& error, bool newer)
    {
        const QString file = sampleCompanyFile(m_programFolder);
        if (newer) {
            warn(
                QStringLiteral("User's Company Database Error"),
                QStringLiteral("The Vesk.mdb file for the demo company in '%1' comes from a newer version of "
                               "Vesk, so Vesk leaves it as it is.  Start that version of Vesk, or move the "
                               "file out of the folder to have Vesk install the demo company again at its "
                               "next start.  Vesk will now terminate.")
                    .arg(m_programFolder));
        } else if (error.number() == db::dberr::ExclusiveUse) {
            warnExclusive(name, path);
        } else if (const std::optional<QString> disk = diskProblem(error, file)) {
            warn(QStringLiteral("User's Company Database Error"),
                 *disk + QStringLiteral("  Vesk will now terminate."));
        } else if (error.number() == db::dberr::ReadOnly) {
            // Why it can only be read: the file may not be written, or it cannot be brought up to date
            // (which names the table, field and names to change). A journal that holds a change left
            // half made goes wherever the file goes: the file alone lacks what undoes the change.
            const QString journal = file + QStringLiteral("-journal");
            const QString moved = db::journalHoldsHalfMadeChange(file)
                                      ? QStringLiteral("the file together with its journal '%1'")
                                            .arg(QDir::toNativeSeparators(journal))
                                      : QStringLiteral("the file");
            warn(QStringLiteral("User's Company Database Error"),
                 QStringLiteral("The Vesk.mdb file for the demo company in '%1' can only be read, so Vesk "
                                "cannot work on it; the file stays as it is.  %2  Once Vesk may write the "
                                "file, start Vesk again, or move %3 out of the folder to have Vesk "
                                "install the demo company again at its next start.  Vesk will now "
                                "terminate.")
                     .arg(m_programFolder, error.description(), moved));
        } else {
            warn(QStringLiteral("Corrupted Vesk Database File"),
                 QStringLiteral("The Vesk.mdb file for the demo company in '%1' is missing or corrupted and "
                                "must be reinstalled from an Vesk installation file or disk.  Vesk will now "
                                "terminate.")
                     .arg(m_programFolder));
        }
    }

    // The company is held by another run. A run of another computer that holds the lock of a
    // replacement of its file is named, with the lock and the time its lock clears should that run
    // have stopped; any other is a program of this computer, to be closed.
    void warnExclusive(const QString& name, const QString& path)
    {
        const QString lock = replacement::lockFor(path + QStringLiteral("vesk.mdb"));
        const std::optional<runlock::Holder> holder = runlock::RunLock::holderOf(lock);
        const QDateTime clears =
            holder
                ? holder->renewed.addSecs(
                      std::chrono::duration_cast<std::chrono::seconds>(runlock::RunLock::OldestLive).count())
                : QDateTime();
        if (holder && !holder->ofThisComputer && clears > QDateTime::currentDateTime()) {
            warn(QStringLiteral("User's Company Database Exclusively Opened"),
                 QStringLiteral(
                     "The Vesk.mdb file for '%1' in the data path '%2' is in use by a run of Vesk on the "
                     "computer '%3' (user '%4', process %5), which holds its lock '%6'.  That run renews "
                     "its lock while it works; should it have been stopped, the lock clears at %7, %8 "
                     "minutes after it was last renewed, and Vesk can then start on the company.  Vesk "
                     "will now terminate.")
                     .arg(name, path, holder->computer, holder->user, QString::number(holder->process),
                          QDir::toNativeSeparators(lock),
                          clears.toLocalTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")),
                          QString::number(runlock::RunLock::OldestLive.count())));
            return;
        }
        warn(QStringLiteral("User's Company Database Exclusively Opened"),
             QStringLiteral(
                 "The Vesk.mdb file for '%1' in the data path '%2' is already in exclusive use by another "
                 "program- close that program to allow Vesk to start.  Vesk will now terminate.")
                 .arg(name, path));
    }

    // The company `name` in `path` could not be opened (`error`) and is turned to the sample company.
    void warnTurnedToSample(const QString& name, const QString& path, const RuntimeError& error)
    {
        switch (error.number()) {
        case db::dberr::FileNotFound:
            warn(
                QStringLiteral("User's Company Database Not Found"),
                QStringLiteral(
                    "The Vesk.mdb file for '%1' was not found in the data path '%2' so Vesk changed the data "
                    "path to '%3' which is the data path to the demo company.  To specify another data path, "
                    "select 'Setup > User's Companies'.")
                    .arg(name, path, m_programFolder));
            break;
        case db::dberr::DatabaseDamaged:
            warn(QStringLiteral("User's Company Database Error"),
                 QStringLiteral(
                     "The Vesk.mdb file for '%1' in data path '%2' may be corrupted so Vesk changed the data "
                     "path to '%3' which is the data path to the demo company.  You may need to restore your "
                     "database file from a backup and then change the data path back to its original setting "
                     "by selecting 'Setup > User's Companies'.")
                     .arg(name, path, m_programFolder));
            break;
        case db::dberr::UnrecognizedFormat:
            // OpenCompanyDatabase has said what is wrong with the file.
            break;
        default:
            // A switch the user is not told of would look like lost data: say what went wrong.
            warn(
                QStringLiteral("User's Company Database Error"),
                QStringLiteral(
                    "The Vesk.mdb file for '%1' in data path '%2' could not be opened (error %3: %4) so Vesk "
                    "changed the data path to '%5' which is the data path to the demo company.  To specify "
                    "another data path, select 'Setup > User's Companies'.")
                    .arg(name, path)
                    .arg(error.number())
                    .arg(error.description(), m_programFolder));
            break;
        }
    }

    // The scratch files that killed runs left in the company's folders: a restore's in its data folder,
    // an archive run's in its archive folder, a backup's in its saved backup folders and the system
    // file's. The company is open for this run alone now, so no other run of Vesk writes in its data
    // and archive folders; a backup folder that companies share may hold another run's copy in the
    // making, whose run then fails with its message and leaves its target as it was.
    void removeLeftScratchFiles(db::Database& system)
    {
        scratch::removeLeftIn(dataPath());
        QStringList folders;
        for (const char16_t* field : {u"Archive Path", u"Main Copy Path", u"Archive Copy Path"})
            folders << m_companies.value(field).orIfNull(Value(QString())).toText();
        db::Recordset backup = system.openRecordset(
            QStringLiteral("SELECT [Backup Path] FROM [System Backup Info]"), db::RecordsetType::Snapshot);
        if (!backup.eof())
            folders << backup.value(0).orIfNull(Value(QString())).toText();
        for (QString folder : folders) {
            if (folder.trimmed().isEmpty())
                continue;
            QString file = QStringLiteral("vesk.mdb");
            QString answer;
            CheckPath(folder, file, answer);
            if (answer == u"No Error" || answer == u"File not found")
                scratch::removeLeftIn(folder);
        }
    }

    QString m_programFolder;
    StartupDisplay& m_display;
    const SampleCompanyBuilder& m_buildSample;
    db::Recordset m_companies;
    int m_step = 3;
};

} // namespace

StartupOutcome RunStartup(const QString& programFolder, StartupDisplay& display,
                          const SampleCompanyBuilder& buildSample)
{
    return Startup(programFolder, display, buildSample).run();
}

} // namespace vesk::shell
