#include "shell/Startup.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/runtime/Replacement.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"
#include "support/CompanyFixture.h"
#include "support/HalfMadeChange.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::shell;
using vesk::ui::Answer;
using vesk::ui::Icon;

struct Display : StartupDisplay {
    void showActiveCompany(const QString& caption) override { company = caption; }
    void showSupportLine(const QString& text) override { support = text; }
    // Shown in the active company label, as the main window shows it.
    void showWork(const QString& text) override
    {
        work << text;
        company = text;
    }
    QString company = QStringLiteral("Opening and upgrading database . . .");
    QString support;
    QStringList work;
};

class StartupTest : public ShellTest {
protected:
    StartupOutcome start()
    {
        for (int i = 0; i < answers; ++i)
            ui.answerMessage(Answer::OK);
        return RunStartup(programFolder(), display);
    }

    // A company folder of its own, with or without a database in it.
    QString companyFolder(bool withDatabase)
    {
        const QString folder = m_dir.filePath(QStringLiteral("Kitchen")) + u'/';
        QDir().mkpath(folder);
        if (withDatabase)
            buildSampleCompany(folder + QStringLiteral("vesk.mdb"));
        return folder;
    }

    // "Harbor Grill", the active company, in a folder of its own whose file holds a change left half
    // made in its journal. Gives the file's path.
    QString harborGrillLeftHalfMade(const QString& folder)
    {
        const QString file = folder + QStringLiteral("vesk.mdb");
        shell::removeDatabaseFile(file);
        buildSampleCompany(file).close();
        halfmade::leaveHalfMadeChange(file);
        onSystem(QStringLiteral("DELETE FROM [User's Companies] WHERE [Company Name] = 'Harbor Grill'"));
        addActiveCompany(QStringLiteral("Harbor Grill"), folder);
        return file;
    }

    void useCompany(const QString& name, const QString& folder)
    {
        setActiveCompany(QStringLiteral("[Company Name] = '%1', [Data Path] = '%2'").arg(name, folder));
    }

    // A company of its own beside the demo company, and the active one.
    void addActiveCompany(const QString& name, const QString& folder)
    {
        onSystem(QStringLiteral("UPDATE [User's Companies] SET Active = 0"));
        onSystem(QStringLiteral(
                     "INSERT INTO [User's Companies] ([Company Name], [Data Path], Active, [Quantity Decimal "
                     "Places], [Percentage Decimal Places], [Normal $ Decimal Places], [Lines Per Page - 10 "
                     "CPI], [Lines Per Page - 12 CPI], [Lowest Common Units]) VALUES ('%1', '%2', -1, 3, 2, "
                     "1, 4, 4, 0)")
                     .arg(name, folder));
    }

    // Each company's name, data path and whether it is active, by name.
    QStringList companyRows()
    {
        db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
        db::Recordset rows = system.openRecordset(
            QStringLiteral("SELECT [Company Name], [Data Path], Active FROM [User's Companies] ORDER BY "
                           "[Company Name]"),
            db::RecordsetType::Snapshot);
        QStringList shown;
        for (; !rows.eof(); rows.moveNext())
            shown << QStringLiteral("%1 | %2 | %3")
                         .arg(rows.value(0).toText(), rows.value(1).orIfNull(Value(QString())).toText(),
                              rows.value(2).toBool() ? QStringLiteral("active") : QStringLiteral("-"));
        return shown;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ui::Message& message : ui.messages())
            texts << message.title + QStringLiteral(" | ") + message.text;
        return texts;
    }

    // Starts, and expects the program to end after the one message the start-up gives, under "Vesk
    // System Database Error".
    void expectEndingOnTheSystemDatabase(const QString& text)
    {
        answers = 1;
        EXPECT_EQ(start(), StartupOutcome::EndProgram);
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Vesk System Database Error"));
        EXPECT_EQ(ui.messages()[0].text.toStdString(), text.toStdString());
    }

    // Starts once while the company file in `folder` is protected as `place` says: the demo company
    // opens in its place. False where the protection does not hold for this user.
    bool startedOnTheDemoCompany(const ProtectedPlace& place, const QString& folder, const QString& file)
    {
        if (place.byRights) {
            // Everything else of the program's may be written by the user it runs as.
            for (const QString& other : {m_dir.path(), programFolder()})
                writeprotection::letEveryoneWriteIn(other);
        }
        const writeprotection::ProtectedCompanyFile protection(place, folder, file);
        if (!protection.holds())
            return false;
        const plainuser::AsPlainUser user(place.byRights);
        answers = 1;
        EXPECT_EQ(start(), StartupOutcome::Started);
        EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
        CloseCompanyDatabase();
        return true;
    }

    // The start-up's words for 'Harbor Grill' in `folder` put aside for the reason `why`.
    QString putAsideText(const QString& folder, const QString& why) const
    {
        return QStringLiteral("The Vesk.mdb file for 'Harbor Grill' in data path '%1' can only be read, so "
                              "Vesk made the demo company in '%2' the active company in its place; the file "
                              "and the data path stay as they are.  %3  Once Vesk may write the file, make "
                              "'Harbor Grill' the active company by selecting 'Setup > User's Companies' and "
                              "'Make Active'.")
            .arg(folder, programFolder(), why);
    }

    // A switch of `file` where rename takes no flags, killed with the file renamed aside under its second
    // name ("vesk.mdb.keeping"), and a new file that looks like it (one size, one time) still under its
    // scratch name, with the switch's mark.
    static void leaveASwitchKilledWithTheFileAside(const QString& file)
    {
        const QString newFile = scratch::fileFor(file, scratch::Work::Compacting);
        ASSERT_TRUE(QFile::copy(file, newFile));
        std::filesystem::last_write_time(newFile.toStdString(),
                                         std::filesystem::last_write_time(file.toStdString()));
        const std::filesystem::path place(file.toStdString());
        const QString stamp =
            QStringLiteral("%1 %2")
                .arg(qint64(std::filesystem::file_size(place)))
                .arg(qint64(std::filesystem::last_write_time(place).time_since_epoch().count()));
        QFile mark(replacement::markFor(file));
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(QStringLiteral("Vesk replacement\nnew vesk.mdb.compacting %1\nold %1\nend\n")
                       .arg(stamp)
                       .toUtf8());
        mark.close();
        ASSERT_TRUE(QFile::rename(file, scratch::fileFor(file, scratch::Work::Keeping)));
    }

    Display display;
    int answers = 0;
    const QString sampleFolder = programFolder() + u'/';
};

using sqlitefiles::fileBytes;
using sqlitefiles::plainSqliteAnswer;
using sqlitefiles::runPlainSqlite;

TEST_F(StartupTest, OpensTheActiveCompanyAndSetsItsFormats)
{
    const QString folder = companyFolder(true);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    setActiveCompany(QStringLiteral("[Quantity Decimal Places] = 2, [Normal $ Decimal Places] = 3"));
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(display.company, QStringLiteral("Harbor Grill"));
    EXPECT_FALSE(display.support.isEmpty());
    EXPECT_EQ(session.strCompanyName, QStringLiteral("Harbor Grill"));
    EXPECT_EQ(session.strCompanyDbFile, folder + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(session.dbCompany.name(), folder + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(session.formats.strQuantityFormat, QStringLiteral("##,##0.000"));
    EXPECT_EQ(session.formats.strMoneyFormat, QStringLiteral("$#,##0.0000"));
    EXPECT_EQ(session.rsItemList.name(), QStringLiteral("SELECT * FROM [Entry Settings Query]"));
    EXPECT_EQ(session.rsListHeaders.name(), QStringLiteral("SELECT * FROM [Entry Settings Query]"));
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(StartupTest, AnEmptyCompanyListGetsOneActiveRowOnTheSample)
{
    onSystem(QStringLiteral("DELETE * FROM [User's Companies]"));
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_EQ(display.company, QString());
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")), Value(QString()));
    EXPECT_EQ(session.strCompanyDbFile, programFolder() + QStringLiteral("/vesk.mdb"));
}

TEST_F(StartupTest, WithoutAnActiveCompanyTheFirstByNameBecomesActive)
{
    onSystem(QStringLiteral(
        "INSERT INTO [User's Companies] ([Company Name], [Data Path], Active, [Quantity Decimal "
        "Places], [Percentage Decimal Places], [Normal $ Decimal Places], [Lines Per Page - 10 CPI], "
        "[Lines Per Page - 12 CPI], [Lowest Common Units]) VALUES ('Anchor Bar', '', 0, 1, 2, 1, 4, 4, 0)"));
    setActiveCompany(QStringLiteral("Active = 0"));
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_EQ(display.company, QStringLiteral("Anchor Bar"));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(), QStringLiteral("Anchor Bar"));
}

TEST_F(StartupTest, ABadDataFolderMovesTheCompanyToTheSampleForGood)
{
    struct Case {
        const char* name;
        bool withFolder;
        const char* title;
        const char* text; // %1 the company, %2 the program folder
    };
    const Case cases[] = {
        {"Harbor Grill", false, "User's Company Database Not Found",
         "The data path to the user's company '%1' was invalid and so is now changed to '%2', which is the "
         "data path "
         "for the demo database.  Select 'Setup > User's Companies' to change this if necessary."},
        {"Harbor Grill", true, "User's Company Database Not Found",
         "The Vesk.mdb file for user's company '%1' was not found and so is now changed to the demo database "
         "in '%2'.  "
         "Select 'Setup > User's Companies' to change this if necessary."},
        {"Vesk Demo Company", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withFolder ? " with folder" : " without folder"));
        // Each case is a run of its own: the last one's company is closed.
        CloseCompanyDatabase();
        ui.clearCalls();
        const QString folder = c.withFolder ? companyFolder(false) : m_dir.filePath(QStringLiteral("gone/"));
        useCompany(QString::fromUtf8(c.name), folder);
        answers = c.text ? 1 : 0;
        EXPECT_EQ(start(), StartupOutcome::Started);
        if (c.text) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(ui.messages()[0].text,
                      QString::fromUtf8(c.text).arg(QString::fromUtf8(c.name), programFolder()));
            EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")), Value(QString()));
        EXPECT_EQ(session.strCompanyDbFile, programFolder() + QStringLiteral("/vesk.mdb"));
    }
}

TEST_F(StartupTest, ADamagedDatabaseIsReportedAndTheSampleOpens)
{
    const QString folder = companyFolder(true);
    QFile file(folder + QStringLiteral("vesk.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100);
    file.write(QByteArray(3000, '\x5a'));
    file.close();
    useCompany(QStringLiteral("Harbor Grill"), folder);
    answers = 2;
    EXPECT_EQ(start(), StartupOutcome::Started);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_TRUE(ui.messages()[0].text.startsWith(u"An 'Can't open database"));
    EXPECT_TRUE(ui.messages()[0].text.endsWith(u"' has occured."));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("User's Company Database Error"));
    EXPECT_EQ(
        ui.messages()[1].text,
        QStringLiteral(
            "The Vesk.mdb file for 'Harbor Grill' in data path '%1' may be corrupted so Vesk changed "
            "the data path to '%2' which is the data path to the demo company.  You may need to restore "
            "your database file from a backup and then change the data path back to its original "
            "setting by selecting 'Setup > User's Companies'.")
            .arg(folder, programFolder()));
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
}

TEST_F(StartupTest, AFileThatIsNoDatabaseIsReportedOnceAndTheSampleOpens)
{
    const QString folder = companyFolder(false);
    QFile file(folder + QStringLiteral("vesk.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    useCompany(QStringLiteral("Harbor Grill"), folder);
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::Started);
    // The company database's own report says it all; the start-up adds no box of its own.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("An 'Unrecognized database format '%1vesk.mdb'.' has occured.").arg(folder));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")), Value(QString()));
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
}

TEST_F(StartupTest, ADatabaseHeldExclusivelyEndsTheProgramWithoutASwitch)
{
    const QString folder = companyFolder(true);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder + QStringLiteral("vesk.mdb")).toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Exclusively Opened"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral(
                  "The Vesk.mdb file for 'Harbor Grill' in the data path '%1' is already in exclusive use by "
                  "another program- close that program to allow Vesk to start.  Vesk will now terminate.")
                  .arg(folder));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")).toText(), folder);
}

// A run of another computer that holds the lock of a replacement of the company's file (a restore from
// there, on a shared folder) is named at the start: the computer, user and process, the lock, and when
// the lock clears should that run have stopped. The company keeps its data path.
TEST_F(StartupTest, ACompanyAnotherComputersRunHoldsIsToldByWhoseLockItIs)
{
    const QString folder = companyFolder(true);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    const QString lock = replacement::lockFor(folder + QStringLiteral("vesk.mdb"));
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("4242\nvesk\nthe-office-pc\n0123456789abcdef\n");
    }
    const QDateTime renewed = QDateTime::currentDateTime().addSecs(-60);
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(renewed, QFileDevice::FileModificationTime));
    }
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Exclusively Opened"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral(
                  "The Vesk.mdb file for 'Harbor Grill' in the data path '%1' is in use by a run of Vesk on the "
                  "computer 'the-office-pc' (user '%2', process 4242), which holds its lock '%3'.  That run "
                  "renews its lock while it works; should it have been stopped, the lock clears at %4, 5 "
                  "minutes after it was last renewed, and Vesk can then start on the company.  Vesk will now "
                  "terminate.")
                  .arg(folder, QFileInfo(lock).owner(), lock,
                       renewed.addSecs(300).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"))));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")).toText(), folder);
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// The first run stores the sample company's folder as the program folder itself, not by its name: a
// copy of the program folder opens its own sample company. A row an earlier version stored with the
// program folder's full name is stored the same way at the next start.
TEST_F(StartupTest, ACopiedProgramFolderOpensItsOwnCompany)
{
    struct Case {
        const char* name;
        QString stored;
    };
    const Case cases[] = {{"first run", QString()}, {"stored by name", sampleFolder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCompany(QStringLiteral("Vesk Demo Company"), c.stored);
        ASSERT_EQ(start(), StartupOutcome::Started);
        CloseCompanyDatabase();
        EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")), Value(QString()));

        const QString copy = m_dir.filePath(QStringLiteral("Copy %1").arg(QString::fromUtf8(c.name)));
        QDir().mkpath(copy);
        for (const char* name : {"vesksys.mdb", "vesk.mdb"})
            ASSERT_TRUE(
                QFile::copy(path(QString::fromLatin1(name)), QDir(copy).filePath(QString::fromLatin1(name))));
        const QByteArray original = fileBytes(path(QStringLiteral("vesk.mdb")));
        ASSERT_EQ(RunStartup(copy, display), StartupOutcome::Started);
        EXPECT_EQ(session.strCompanyDbFile, QDir(copy).filePath(QStringLiteral("vesk.mdb")));
        EXPECT_EQ(session.dbCompany.name(), QDir(copy).filePath(QStringLiteral("vesk.mdb")));
        CloseCompanyDatabase();
        EXPECT_EQ(fileBytes(path(QStringLiteral("vesk.mdb"))), original);
    }
}

// A folder inside the program folder is stored relative to it, and found in a copy of the folder.
TEST_F(StartupTest, ACompanyInsideTheProgramFolderIsStoredRelativeToIt)
{
    const QString folder = programFolder() + QStringLiteral("/companies/harbor/");
    QDir().mkpath(folder);
    buildSampleCompany(folder + QStringLiteral("vesk.mdb")).close();
    useCompany(QStringLiteral("Harbor Grill"), folder);
    ASSERT_EQ(start(), StartupOutcome::Started);
    EXPECT_EQ(session.strCompanyDbFile, folder + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")), Value(QStringLiteral("companies/harbor/")));
}

// A second start of the program on the company the first one has open is told that another program
// holds it, and ends; the first program's company is untouched.
TEST_F(StartupTest, ASecondStartOnTheSameCompanyEnds)
{
    ASSERT_EQ(start(), StartupOutcome::Started);
    {
        Session second;
        const SessionScope secondScope(second);
        Display secondDisplay;
        ui.answerMessage(Answer::OK);
        EXPECT_EQ(RunStartup(programFolder(), secondDisplay), StartupOutcome::EndProgram);
        EXPECT_FALSE(second.dbCompany.isOpen());
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Exclusively Opened"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The Vesk.mdb file for 'Vesk Demo Company' in the data path '%1' is already in "
                             "exclusive use by another program- close that program to allow Vesk to start.  "
                             "Vesk will now terminate.")
                  .arg(sampleFolder));
    EXPECT_NO_THROW(session.dbCompany.openRecordset(QStringLiteral("File Log")));
}

// A file of another SQLite program given as the company database is refused before anything is written
// into it: it keeps every byte, and every other SQLite client still reads it whole.
TEST_F(StartupTest, AFileOfAnotherProgramIsRefusedAndLeftAsItWas)
{
    const QString folder = companyFolder(false);
    const QString file = folder + QStringLiteral("vesk.mdb");
    sqlitefiles::writeOtherProgramsDatabase(file);
    const QByteArray before = fileBytes(file);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::Started);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("An 'The file '%1' cannot be used as a Vesk company database: it is a database of "
                       "another program' has occured.")
            .arg(file));
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("vesk.mdb")});
    EXPECT_EQ(plainSqliteAnswer(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

// A company that a newer version of the program wrote is refused and keeps every byte: this version
// would neither read it nor leave it as it is. The program goes on with the sample company.
TEST_F(StartupTest, ACompanyOfANewerVersionIsRefusedAndLeftAsItWas)
{
    const QString folder = companyFolder(true);
    const QString file = folder + QStringLiteral("vesk.mdb");
    sqlitefiles::makeNewerLayout(file);
    const QByteArray before = fileBytes(file);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::Started);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("An 'The file '%1' comes from a newer version of Vesk and cannot be used by this "
                       "one.' has occured.")
            .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(plainSqliteAnswer(file, "PRAGMA user_version"), QStringLiteral("9"));
}

// A company the start does not take keeps nothing that killed runs left beside it (a restore's copy, the
// kept copy it made); a company another program holds is left alone, and the user's files always stay.
TEST_F(StartupTest, ARefusedCompanysFolderIsSweptOfWhatKilledRunsLeft)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> spoil;
        StartupOutcome outcome;
        bool swept;
    };
    sqlite3* other = nullptr;
    const Case cases[] = {
        {"a company of a newer version", [](const QString& file) { sqlitefiles::makeNewerLayout(file); },
         StartupOutcome::Started, true},
        {"a file that is no database",
         [](const QString& file) {
             QFile no(file);
             ASSERT_TRUE(no.open(QIODevice::WriteOnly));
             no.write(QByteArray(4096, 'x'));
         },
         StartupOutcome::Started, true},
        {"a company another program holds",
         [&](const QString& file) {
             ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
             sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                          nullptr);
         },
         StartupOutcome::EndProgram, false},
    };
    const QStringList leftovers{QStringLiteral("vesk.mdb.copying"),
                                QStringLiteral("vesk.mdb.copying-journal"),
                                QStringLiteral("Vesk.001.keeping")};
    const QStringList users{QStringLiteral("notes.copying"), QStringLiteral("temp.mdb"),
                            QStringLiteral("Vesk.002")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = companyFolder(true);
        for (const QString& name : leftovers + users) {
            QFile left(folder + name);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.write("left");
        }
        c.spoil(folder + QStringLiteral("vesk.mdb"));
        useCompany(QStringLiteral("Harbor Grill"), folder);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        EXPECT_EQ(RunStartup(programFolder(), display), c.outcome);
        if (other) {
            sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            other = nullptr;
        }
        for (const QString& name : leftovers)
            EXPECT_EQ(QFileInfo::exists(folder + name), !c.swept) << name.toStdString();
        for (const QString& name : users)
            EXPECT_EQ(fileBytes(folder + name), QByteArray("left")) << name.toStdString();
        CloseCompanyDatabase();
        QDir(folder).removeRecursively();
    }
}

// A company and a system database of the layout before the program's text order had a name of its own
// are renewed when the program opens them: any other SQLite tool then finds them whole, or refuses what
// needs that order.
TEST_F(StartupTest, DatabasesOfTheEarlierLayoutAreWholeToEverySqliteToolOnceOpened)
{
    const QString folder = companyFolder(true);
    const QString company = folder + QStringLiteral("vesk.mdb");
    const QString system = programFolder() + QStringLiteral("/vesksys.mdb");
    // Groups that SQLite's own NOCASE orders after every ASCII letter, the program's order among them.
    {
        db::Database kitchen = db::Database::open(company);
        for (const char* group : {"Éclair", "apple", "Œufs", "Zest", "crème", "Fig"})
            kitchen.execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, 'x')"),
                            {Value(QString::fromUtf8(group))}, db::OnRowError::Fail);
    }
    for (const QString& file : {company, system})
        sqlitefiles::makeEarlierLayout(file, 2);
    ASSERT_FALSE(sqlitefiles::wholeOrRefusedByPlainSqlite(company))
        << "the earlier layout, as other tools misread it";
    useCompany(QStringLiteral("Harbor Grill"), folder);
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
    CloseCompanyDatabase();
    for (const QString& file : {company, system}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(sqlitefiles::wholeOrRefusedByPlainSqlite(file));
        EXPECT_EQ(
            plainSqliteAnswer(file, "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'NOCASE')"),
            QStringLiteral("0"));
    }
}

// A company the program cannot write (its folder may only be read, as on a read-only share, the file
// closed cleanly so that neither log nor index lies beside it; or the file itself may only be read) is
// named as such, never as damaged, and the program goes on with the demo company, which becomes the
// active one: the status bar names the company whose data is open. The company keeps its data path,
// so that the user takes it up again with Make Active once the folder can be written; the file stays
// as it is. The user's rights (EACCES) and a place nobody may change (EPERM) reach SQLite in other ways.
TEST_F(StartupTest, ACompanyThatCannotBeWrittenIsNamedSoAndKeepsItsDataPath)
{
    for (const ProtectedPlace& place : protectedPlaces) {
        SCOPED_TRACE(place.name);
        ui.clearCalls();
        const QString folder = companyFolder(false);
        const QString file = folder + QStringLiteral("vesk.mdb");
        QFile::remove(file);
        buildSampleCompany(file).close();
        ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
        ASSERT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
        onSystem(QStringLiteral("DELETE FROM [User's Companies] WHERE [Company Name] = 'Harbor Grill'"));
        addActiveCompany(QStringLiteral("Harbor Grill"), folder);
        const QByteArray before = fileBytes(file);
        if (!startedOnTheDemoCompany(place, folder, file))
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        const QString shownFile = QDir::toNativeSeparators(file);
        const QString why = place.folderProtected
                                ? QStringLiteral("Vesk cannot write in the folder '%1' that holds '%2'.")
                                      .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), shownFile)
                                : QStringLiteral("Vesk cannot write to the file '%1'.").arg(shownFile);
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Error"));
        EXPECT_EQ(ui.messages()[0].text.toStdString(), putAsideText(folder, why).toStdString());
        EXPECT_EQ(companyRows(), QStringList({QStringLiteral("Harbor Grill | %1 | -").arg(folder),
                                              QStringLiteral("Vesk Demo Company |  | active")}));
        EXPECT_EQ(display.company, QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(session.strCompanyName, QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(session.strCompanyDbFile, programFolder() + QStringLiteral("/vesk.mdb"));
        // The demo company's formats, not those of the company put aside.
        EXPECT_EQ(session.formats.strQuantityFormat, QStringLiteral("##,##0.00"));
        EXPECT_EQ(fileBytes(file), before);
    }
}

// A company whose file a switch killed half way left under the name it keeps it under meanwhile
// ("vesk.mdb.keeping"), its own name free, is never told as not found. With the switch's mark, whose new
// file looks like the company (one size and one time, as a drive that keeps times to the second gives
// them), the start gives the company its name back and opens it. Where it cannot (a folder nobody may
// change), or no mark is left to tell what happened, the start says where the file is, in the settling's
// own words or naming it, and the company keeps its data path while the demo company opens.
TEST_F(StartupTest, ACompanyKeptAsideByAKilledSwitchIsNeverToldAsNotFound)
{
    enum class Left { Marked, MarkedInAFolderNobodyMayChange, NoMark };
    const std::pair<const char*, Left> cases[] = {
        {"the switch's mark left", Left::Marked},
        {"the switch's mark left, in a folder nobody may change", Left::MarkedInAFolderNobodyMayChange},
        {"no mark left", Left::NoMark},
    };
    for (const auto& [name, left] : cases) {
        SCOPED_TRACE(name);
        CloseCompanyDatabase();
        ui.clearCalls();
        QDir(m_dir.filePath(QStringLiteral("Kitchen"))).removeRecursively();
        const QString folder = companyFolder(true);
        const QString file = folder + QStringLiteral("vesk.mdb");
        const QString keeping = scratch::fileFor(file, scratch::Work::Keeping);
        onSystem(QStringLiteral("DELETE FROM [User's Companies] WHERE [Company Name] = 'Harbor Grill'"));
        addActiveCompany(QStringLiteral("Harbor Grill"), folder);
        if (left == Left::NoMark) {
            ASSERT_TRUE(QFile::rename(file, keeping));
        } else {
            leaveASwitchKilledWithTheFileAside(file);
        }
        const QByteArray company = fileBytes(keeping);
        std::optional<WriteProtection> protection;
        if (left == Left::MarkedInAFolderNobodyMayChange) {
            protection.emplace(folder);
            if (!protection->holds())
                continue; // this user may write anything, and the file system has no immutable flag
        }
        answers = left == Left::Marked ? 0 : 1;
        EXPECT_EQ(start(), StartupOutcome::Started);
        if (left == Left::Marked) {
            EXPECT_EQ(messageTexts().join(u'\n').toStdString(), "");
            EXPECT_EQ(session.strCompanyDbFile, file);
            EXPECT_EQ(session.dbCompany.name(), file);
            EXPECT_FALSE(QFileInfo::exists(keeping));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(file)));
            EXPECT_EQ(companyRows(), QStringList({QStringLiteral("Harbor Grill | %1 | active").arg(folder),
                                                  QStringLiteral("Vesk Demo Company |  | -")}));
            continue;
        }
        const std::error_code refused(geteuid() == 0 ? EPERM : EACCES, std::generic_category());
        const QString where =
            left == Left::NoMark
                ? QStringLiteral(
                      "Nothing has the name '%1', and a file it had is kept beside it as '%2', where "
                      "Vesk keeps a file while it puts a new one in its place.")
                      .arg(file, keeping)
                : QStringLiteral(
                      "'%1' as it was is kept as '%2', where Vesk kept it while it put a new file in "
                      "its place, and Vesk cannot give it its own name back (%3).")
                      .arg(file, keeping, QString::fromStdString(refused.message()));
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Not Found"));
        EXPECT_EQ(
            ui.messages()[0].text.toStdString(),
            QStringLiteral("The Vesk.mdb file for 'Harbor Grill' is not under its name in the data path "
                           "'%1', so Vesk made the demo company in '%2' the active company in its place; "
                           "the file and the data path stay as they are.  %3  Rename '%4' to 'vesk.mdb' "
                           "(move anything under that name out of the folder first), then open it "
                           "again.  Once the file has its name, make 'Harbor Grill' the active company "
                           "by selecting 'Setup > User's Companies' and 'Make Active'.")
                .arg(folder, programFolder(), where, keeping)
                .toStdString());
        EXPECT_EQ(companyRows(), QStringList({QStringLiteral("Harbor Grill | %1 | -").arg(folder),
                                              QStringLiteral("Vesk Demo Company |  | active")}));
        EXPECT_EQ(session.strCompanyDbFile, programFolder() + QStringLiteral("/vesk.mdb"));
        EXPECT_EQ(fileBytes(keeping), company);
        EXPECT_EQ(QFileInfo::exists(replacement::markFor(file)), left != Left::NoMark);
    }
}

// The item names of a company file, in the order of their record numbers.
QString itemNamesOf(db::Database& company)
{
    db::Recordset items =
        company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items ORDER BY [Record Number]"),
                              db::RecordsetType::Snapshot);
    QStringList names;
    for (; !items.eof(); items.moveNext())
        names << items.value(0).toText();
    return names.join(u'|');
}

// A company file left with a change half made in SQLite's rollback journal (a write in that mode, as a
// restored company's first opening makes, stopped by a kill) opens at the next start: the change is
// undone before the file is admitted, and the company has every committed row, the file sound.
TEST_F(StartupTest, ACompanyLeftWithAHalfMadeChangeOpensWithEveryCommittedRow)
{
    const QString folder = companyFolder(true);
    const QString file = folder + QStringLiteral("vesk.mdb");
    QString committed;
    {
        db::Database company = db::Database::open(file);
        committed = itemNamesOf(company);
    }
    ASSERT_FALSE(committed.isEmpty());
    halfmade::leaveHalfMadeChange(file);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_EQ(messageTexts(), QStringList());
    ASSERT_EQ(session.dbCompany.name(), file);
    EXPECT_EQ(itemNamesOf(session.dbCompany), committed);
    EXPECT_FALSE(session.dbCompany.tableExists(halfmade::Filler));
    EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
}

// Where the company file or its folder may not be written, the change left half made cannot be undone:
// the company is put aside with words that say so and what to do, never to move the file without its
// journal, and the file and its journal keep every byte.
TEST_F(StartupTest, AHalfMadeChangeThatCannotBeUndoneIsNamedAndTheFileKeptWithItsJournal)
{
    for (const ProtectedPlace& place : protectedPlaces) {
        SCOPED_TRACE(place.name);
        ui.clearCalls();
        const QString folder = companyFolder(false);
        const QString file = harborGrillLeftHalfMade(folder);
        const QString journal = file + QStringLiteral("-journal");
        const QByteArray before = fileBytes(file);
        const QByteArray journalBefore = fileBytes(journal);
        // Only the file or its folder is protected: the user may write the journal.
        QFile::setPermissions(journal, writeprotection::readWrite);
        if (!startedOnTheDemoCompany(place, folder, file))
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        const QString why =
            QStringLiteral("A change to '%1' was left half made (Vesk or another program was stopped while "
                           "writing it); its journal '%2' holds what undoes the change, and Vesk cannot undo "
                           "it without writing to the file and in the folder '%3', which it may not.  Allow "
                           "Vesk to write the file and in that folder, and it undoes the change when it next "
                           "opens the file; keep the file and its journal together.")
                .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(journal),
                     QDir::toNativeSeparators(QDir::cleanPath(folder)));
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(ui.messages()[0].text.toStdString(), putAsideText(folder, why).toStdString());
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(fileBytes(journal), journalBefore);
    }
}

// A change left half made whose journal Vesk may not write (another user's, or one nobody may change),
// beside a company file and in a folder it may write, is no damage: the company is put aside in words
// that name the journal and what to allow, it keeps its data path, and the file and journal their bytes.
TEST_F(StartupTest, AHalfMadeChangeWhoseJournalMayNotBeWrittenKeepsTheCompanysDataPath)
{
    const QString folder = companyFolder(false);
    const QString file = harborGrillLeftHalfMade(folder);
    const QString journal = file + QStringLiteral("-journal");
    const QByteArray before = fileBytes(file);
    const QByteArray journalBefore = fileBytes(journal);
    {
        const WriteProtection protection(journal);
        if (!protection.holds())
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        answers = 1;
        EXPECT_EQ(start(), StartupOutcome::Started);
        CloseCompanyDatabase();
    }
    const QString why =
        QStringLiteral(
            "A change to '%1' was left half made (Vesk or another program was stopped while writing "
            "it); its journal '%2' holds what undoes the change, and Vesk cannot undo it without "
            "writing to its journal, which it may not.  Allow Vesk to write the journal, and it undoes "
            "the change when it next opens the file; keep the file and its journal together.")
            .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(journal));
    ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(ui.messages()[0].text.toStdString(), putAsideText(folder, why).toStdString());
    EXPECT_EQ(companyRows(), QStringList({QStringLiteral("Harbor Grill | %1 | -").arg(folder),
                                          QStringLiteral("Vesk Demo Company |  | active")}));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(fileBytes(journal), journalBefore);
}

// A company of the layout before the program's text order had a name of its own, whose report classes
// hold two names that order takes for one, cannot be brought up to date: the user is told which names
// clash where, and the file is neither written nor worked on in an order its indexes do not have. The
// company keeps its data path; the demo company's row, gone from the list, is added again as the
// active one, and the next start opens it without a word.
TEST_F(StartupTest, ACompanyThatCannotBeRenewedNamesTheClashingNamesAndIsLeftAsItWas)
{
    const QString folder = companyFolder(true);
    const QString file = folder + QStringLiteral("vesk.mdb");
    {
        db::Database kitchen = db::Database::open(file);
        kitchen.execute(QStringLiteral("INSERT INTO [Report Classes] (Name, Description) VALUES ('Crème', "
                                       "'Cream')"),
                        db::OnRowError::Fail);
    }
    sqlitefiles::makeEarlierLayout(file, 1);
    runPlainSqlite(file, "REINDEX NOCASE; INSERT INTO [Report Classes] (Name, Description) VALUES ('CRÈME', "
                         "'Cream');");
    const QByteArray before = fileBytes(file);
    useCompany(QStringLiteral("Harbor Grill"), folder);
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::Started);
    ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database Error"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("The Vesk.mdb file for 'Harbor Grill' in data path '%1' can only be read, so Vesk "
                       "made the demo company in '%2' the active company in its place; the file and the "
                       "data path stay as they are.  The file '%3' cannot be brought up to date: its table "
                       "'Report Classes' holds 'Crème' and 'CRÈME' in the field 'Name', which are the "
                       "same text to Vesk where each may be there only once.  Vesk reads the file but "
                       "does not write it until all but one of them are changed.  Once Vesk may write "
                       "the file, make 'Harbor Grill' the active company by selecting 'Setup > User's "
                       "Companies' and 'Make Active'.")
            .arg(folder, programFolder(), QDir::toNativeSeparators(file)));
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
    const QStringList rows{QStringLiteral("Harbor Grill | %1 | -").arg(folder),
                           QStringLiteral("Vesk Demo Company |  | active")};
    EXPECT_EQ(companyRows(), rows);
    EXPECT_EQ(display.company, QStringLiteral("Vesk Demo Company"));
    CloseCompanyDatabase();

    ui.clearCalls();
    answers = 0;
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(companyRows(), rows);
    EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(plainSqliteAnswer(file, "PRAGMA user_version"), QStringLiteral("1"));
}

// A system database of the earlier layout that cannot be brought up to date ends the program with its
// reason, before anything is written into it.
TEST_F(StartupTest, ASystemDatabaseThatCannotBeRenewedEndsTheProgramSayingWhy)
{
    const QString system = path(QStringLiteral("vesksys.mdb"));
    sqlitefiles::makeEarlierLayout(system, 1);
    runPlainSqlite(system,
                   "REINDEX NOCASE; INSERT INTO [Btrieve Table Structures] (BtrieveFileName, FieldName) "
                   "VALUES ('Crème', 'Prix'), ('CRÈME', 'PRIX');");
    const QByteArray before = fileBytes(system);
    expectEndingOnTheSystemDatabase(
        QStringLiteral("The file '%1' cannot be brought up to date: its table 'Btrieve Table Structures' "
                       "holds ('Crème', 'Prix') and ('CRÈME', 'PRIX') in the fields 'BtrieveFileName', "
                       "'FieldName', which are the same text to Vesk where each may be there only once.  "
                       "Vesk reads the file but does not write it until all but one of them are "
                       "changed.  Vesk will now terminate.")
            .arg(QDir::toNativeSeparators(system)));
    EXPECT_EQ(fileBytes(system), before);
}

// A company that lost a table every company has is reported as damaged when the program starts, in
// words that name the table, and the program goes on with the sample company.
TEST_F(StartupTest, ACompanyMissingATableIsReportedAsDamaged)
{
    for (const char* table : {"Items", "List Types", "Activity File"}) {
        SCOPED_TRACE(table);
        ui.clearCalls();
        const QString folder = companyFolder(false);
        const QString file = folder + QStringLiteral("vesk.mdb");
        QFile::remove(file);
        buildSampleCompany(file).close();
        runPlainSqlite(file, (std::string("DROP TABLE [") + table + "]").c_str());
        useCompany(QStringLiteral("Harbor Grill"), folder);
        answers = 2;
        EXPECT_EQ(start(), StartupOutcome::Started);
        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
        EXPECT_EQ(
            ui.messages()[0].text,
            QStringLiteral("An 'The file '%1' cannot be used as a Vesk company database: it is damaged, its "
                           "table '%2' is missing' has occured.")
                .arg(file, QString::fromUtf8(table)));
        EXPECT_EQ(ui.messages()[1].title, QStringLiteral("User's Company Database Error"));
        EXPECT_TRUE(ui.messages()[1].text.contains(u"may be corrupted"));
        EXPECT_EQ(session.dbCompany.name(), programFolder() + QStringLiteral("/vesk.mdb"));
        CloseCompanyDatabase();
    }
}

TEST_F(StartupTest, AMissingSampleEndsTheProgram)
{
    QFile::remove(path(QStringLiteral("vesk.mdb")));
    useCompany(QStringLiteral("Vesk Demo Company"), programFolder().toUpper() + u'/');
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Corrupted Vesk Database File"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("The Vesk.mdb file for the demo company in '%1' is missing or corrupted and must be "
                       "reinstalled from an Vesk installation file or disk.  Vesk will now terminate.")
            .arg(programFolder()));
}

// A sample company that a newer version of the program wrote is named as such, and stays as it is to the
// byte; moved out of the folder, the next start installs the sample again.
TEST_F(StartupTest, ASampleOfANewerVersionIsNamedAsSuchAndLeftAsItWas)
{
    const QString sample = path(QStringLiteral("vesk.mdb"));
    sqlitefiles::makeNewerLayout(sample);
    const QByteArray before = fileBytes(sample);
    answers = 2;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("User's Company Database 3049 Error"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("User's Company Database Error"));
    EXPECT_EQ(
        ui.messages()[1].text,
        QStringLiteral("The Vesk.mdb file for the demo company in '%1' comes from a newer version of Vesk, "
                       "so Vesk leaves it as it is.  Start that version of Vesk, or move the file out of "
                       "the folder to have Vesk install the demo company again at its next start.  Vesk "
                       "will now terminate.")
            .arg(programFolder()));
    EXPECT_EQ(fileBytes(sample), before);

    ASSERT_TRUE(QFile::rename(sample, path(QStringLiteral("newer.mdb"))));
    ui.clearCalls();
    answers = 0;
    EXPECT_EQ(start(), StartupOutcome::Started);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.dbCompany.name(), sample);
}

// The program installs the sample with its history through the builder it gives, beside its place (the
// file is renamed into it whole); the user is told why the start-up takes a while.
TEST_F(StartupTest, AMissingSampleInUseIsInstalledThroughTheProgramsBuilder)
{
    QFile::remove(path(QStringLiteral("vesk.mdb")));
    QStringList built;
    const SampleCompanyBuilder builder = [&built](const QString& file) {
        built << file;
        buildSampleCompany(file).close();
    };
    EXPECT_EQ(RunStartup(programFolder(), display, builder), StartupOutcome::Started);
    EXPECT_EQ(built, QStringList{path(QStringLiteral("vesk.mdb.building"))});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.mdb.building"))));
    EXPECT_EQ(display.work, QStringList{QStringLiteral("Installing the sample company . . .")});
    EXPECT_EQ(display.company, QStringLiteral("Vesk Demo Company"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.strCompanyDbFile, path(QStringLiteral("vesk.mdb")));
}

// The sample company in use, which a switch killed half way left under its second name, takes its name
// back at the next start and opens: no new sample is installed over it.
TEST_F(StartupTest, ASampleInUseKeptAsideByAKilledSwitchIsNotInstalledOver)
{
    leaveASwitchKilledWithTheFileAside(path(QStringLiteral("vesk.mdb")));
    QStringList built;
    const SampleCompanyBuilder builder = [&built](const QString& file) {
        built << file;
        buildSampleCompany(file).close();
    };
    EXPECT_EQ(RunStartup(programFolder(), display, builder), StartupOutcome::Started);
    EXPECT_EQ(built, QStringList());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(session.strCompanyDbFile, path(QStringLiteral("vesk.mdb")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.mdb.keeping"))));
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(path(QStringLiteral("vesk.mdb")))));
}

// A system database that refuses to be opened ends the program saying what it is, never as an untrapped
// error: a change left half made in it whose journal Vesk may not write, and another run putting a file
// in its place (a restore of it); the file keeps every byte.
TEST_F(StartupTest, ASystemDatabaseThatRefusesToOpenEndsTheProgramSayingWhy)
{
    const QString system = path(QStringLiteral("vesksys.mdb"));
    const QString journal = system + QStringLiteral("-journal");
    {
        SCOPED_TRACE("a change left half made, its journal one Vesk may not write");
        halfmade::leaveHalfMadeChange(system);
        const QByteArray before = fileBytes(system);
        const WriteProtection protection(journal);
        if (!protection.holds())
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        expectEndingOnTheSystemDatabase(
            QStringLiteral("A change to '%1' was left half made (Vesk or another program was stopped "
                           "while writing it); its journal '%2' holds what undoes the change, and Vesk "
                           "cannot undo it without writing to its journal, which it may not.  Allow Vesk "
                           "to write the journal, and it undoes the change when it next opens the file; "
                           "keep the file and its journal together.  Vesk will now terminate.")
                .arg(QDir::toNativeSeparators(system), QDir::toNativeSeparators(journal)));
        EXPECT_EQ(fileBytes(system), before);
    }
    {
        SCOPED_TRACE("another run putting a file in its place");
        ui.clearCalls();
        db::Database::open(system).close(); // the change undone
        const QString held = path(QStringLiteral("held"));
        const QString go = path(QStringLiteral("go"));
        QFile(go).open(QIODevice::WriteOnly);
        const pid_t restoring = fork();
        if (restoring == 0) {
            const replacement::Hold hold(system);
            QFile(held).open(QIODevice::WriteOnly);
            for (int wait = 0; wait < 6000 && QFileInfo::exists(go); ++wait)
                ::usleep(10000);
            _exit(hold.held() ? 0 : 1);
        }
        for (int wait = 0; wait < 6000 && !QFileInfo::exists(held); ++wait)
            ::usleep(10000);
        expectEndingOnTheSystemDatabase(
            QStringLiteral("Another run of Vesk is putting a file in the place of '%1' now, so Vesk leaves "
                           "it alone until that run has finished.  Try again in a moment.  Vesk will now "
                           "terminate.")
                .arg(QDir::toNativeSeparators(system)));
        QFile::remove(go);
        int status = 0;
        EXPECT_EQ(::waitpid(restoring, &status, 0), restoring);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST_F(StartupTest, AnUnusableSettingEndsThroughTheUntrappedErrorReport)
{
    setActiveCompany(QStringLiteral("[Quantity Decimal Places] = NULL"));
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Untrapped Error"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("An 'Invalid use of Null' error occurred in line 8.  Vesk will now terminate."));
    EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// An error no step traps is reported with the number of the step it came from: the answer to the check
// of the company's file (step 13), here the company's turn to the sample company's data path, which the
// system database refuses to store.
TEST_F(StartupTest, AnUntrappedErrorInTheAnswerToTheFileCheckNamesItsStep)
{
    useCompany(QStringLiteral("Harbor Grill"), m_dir.filePath(QStringLiteral("gone/")));
    runPlainSqlite(path(QStringLiteral("vesksys.mdb")),
                   "CREATE TRIGGER [No Sample Path] BEFORE UPDATE OF [Data Path] ON [User's Companies] "
                   "WHEN NEW.[Data Path] = '' BEGIN SELECT RAISE(ABORT, 'no sample path'); END;");
    answers = 1;
    EXPECT_EQ(start(), StartupOutcome::EndProgram);
    ASSERT_EQ(ui.messages().size(), 1u) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Untrapped Error"));
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("' error occurred in line 13.  Vesk will now terminate.")))
        << ui.messages()[0].text.toStdString();
}

} // namespace
