// How a file is opened: what is written into it, and when; who else may use it meanwhile.

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "support/HalfMadeChange.h"
#include "support/SmallDisk.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::db;

using sqlitefiles::fileBytes;
using sqlitefiles::plainSqliteAnswer;

class OpeningTest : public DbTest {
protected:
    QString foreignFile()
    {
        const QString file = path(QStringLiteral("recipes.db"));
        sqlitefiles::writeOtherProgramsDatabase(file);
        return file;
    }

    // A file of the layer's with one row, in the folder `name` of the test's folder.
    QString fileInFolder(const QString& name)
    {
        const QString folder = m_dir.filePath(name);
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/layer.mdb");
        Database made = Database::create(file);
        made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
        made.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail);
        return file;
    }

    QString layerFile()
    {
        const QString file = path(QStringLiteral("layer.mdb"));
        Database made = Database::create(file);
        made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
        return file;
    }
};

TEST_F(OpeningTest, AFileRefusedOnReadingIsNeverWrittenInto)
{
    const QString file = foreignFile();
    const QByteArray before = fileBytes(file);
    OpenOptions options;
    options.admit = [](Database& reading) {
        if (!reading.tableExists(QStringLiteral("File Log")))
            throw DbError::of(dberr::UnrecognizedFormat);
    };
    EXPECT_EQ(errorNumberOf([&] { Database::open(file, options); }), dberr::UnrecognizedFormat);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("recipes.db*")}, QDir::Files),
              QStringList{QStringLiteral("recipes.db")});
}

// Opened without a check, a file the layer did not make keeps its views, its indexes in its own
// order and its user_version: every other SQLite client still reads it whole.
TEST_F(OpeningTest, AFileOfAnotherProgramKeepsItsViewsAndIndexes)
{
    const QString file = foreignFile();
    Database::open(file).close();
    EXPECT_EQ(plainSqliteAnswer(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(plainSqliteAnswer(file, "SELECT count(*) FROM sqlite_master WHERE type = 'view'"),
              QStringLiteral("1"));
    EXPECT_EQ(plainSqliteAnswer(file, "PRAGMA user_version"), QStringLiteral("7"));
}

TEST_F(OpeningTest, AFileOpenedForReadingRefusesWrites)
{
    const QString file = layerFile();
    OpenOptions options;
    options.readOnly = true;
    Database reading = Database::open(file, options);
    EXPECT_EQ(errorNumberOf(
                  [&] { reading.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail); }),
              dberr::ReadOnly);
}

TEST_F(OpeningTest, AnExclusiveOpenKeepsEveryOtherConnectionOut)
{
    const QString file = layerFile();
    OpenOptions exclusive;
    exclusive.exclusive = true;
    Database holder = Database::open(file, exclusive);
    OpenOptions reading;
    reading.readOnly = true;
    EXPECT_EQ(errorNumberOf([&] { Database::open(file); }), dberr::ExclusiveUse);
    EXPECT_EQ(errorNumberOf([&] { Database::open(file, reading); }), dberr::ExclusiveUse);
    EXPECT_EQ(errorNumberOf([&] { Database::open(file, exclusive); }), dberr::ExclusiveUse);
    holder.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail);
    holder.close();
    Database after = Database::open(file);
    EXPECT_EQ(after.openRecordset(QStringLiteral("SELECT count(*) FROM T")).value(0).toInteger(), 1);
}

// Another connection holds the write lock for a moment; a transaction that reads before it writes
// waits for it instead of failing with "Could not lock file".
TEST_F(OpeningTest, AWriteTransactionWaitsForAnotherWritersShortLock)
{
    const QString file = layerFile();
    Database database = Database::open(file);
    std::atomic<bool> locked = false;
    std::thread other([&] {
        sqlite3* raw = nullptr;
        sqlite3_open(file.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO T (A) VALUES (1);", nullptr, nullptr, nullptr);
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    while (!locked)
        std::this_thread::yield();
    const int number = errorNumberOf([&] {
        Transaction transaction(database);
        const qint64 count =
            database.openRecordset(QStringLiteral("SELECT count(*) FROM T")).value(0).toInteger();
        database.execute(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {Value(qint32(count + 10))},
                         OnRowError::Fail);
        transaction.commit();
    });
    other.join();
    EXPECT_EQ(number, 0);
    Recordset rows =
        database.openRecordset(QStringLiteral("SELECT A FROM T ORDER BY A"), RecordsetType::Snapshot);
    ASSERT_EQ(rows.recordCount(), 2);
    rows.moveLast();
    EXPECT_EQ(rows.value(u"A").toInteger(), 11);
}

// A disk that fails is named as the cause, never taken for a damaged file: what the user is told to do
// with the file depends on it.
TEST_F(OpeningTest, AFullOrFailingDiskIsNamedAsTheCause)
{
    const QString file = layerFile();
    {
        const sqlitefiles::SmallDisk disk(0);
        Database database = Database::open(file);
        // The text is the one the archive compares to tell a full disk.
        QString told;
        try {
            for (int row = 0; row < 100; ++row)
                database.execute(QStringLiteral("INSERT INTO T (A) VALUES (%1)").arg(row));
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), dberr::DiskFull);
            told = error.description();
        }
        EXPECT_EQ(told, QStringLiteral("Not enough space on disk."));
    }
    {
        // Opening a file kept with a log makes the log's index, which takes room too.
        const sqlitefiles::SmallDisk disk(0, sqlitefiles::SmallDisk::Reads::Work,
                                          sqlitefiles::SmallDisk::LogIndex::TakesRoom);
        EXPECT_EQ(errorNumberOf([&] { Database::open(file); }), dberr::DiskFull);
    }
    const sqlitefiles::SmallDisk disk(0, sqlitefiles::SmallDisk::Reads::Fail);
    EXPECT_EQ(errorNumberOf([&] { Database::open(file); }), dberr::DiskReadError);
    OpenOptions reading;
    reading.readOnly = true;
    EXPECT_EQ(errorNumberOf([&] { Database::open(file, reading); }), dberr::DiskReadError);
}

} // namespace

namespace {

// A journal beside `file` kept in persistent journal mode after its change was committed: there, with
// its header zeroed.
void leaveCommittedPersistentJournal(const QString& file)
{
    sqlitefiles::runPlainSqlite(file, "PRAGMA journal_mode = PERSIST; INSERT INTO T (A) VALUES (7);");
    ASSERT_GT(QFileInfo(file + QStringLiteral("-journal")).size(), 0);
    ASSERT_EQ(fileBytes(file + QStringLiteral("-journal")).at(0), '\0');
}

} // namespace

// SQLite's rule for a journal that holds a change left half made: there, not empty, its header not
// zeroed, and no writer at work on the file; only then is it "hot".
TEST_F(OpeningTest, OnlyAHotJournalHoldsAChangeLeftHalfMade)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file)> leave;
        bool hot;
    };
    sqlite3* writer = nullptr;
    for (const Case& c :
         {Case{"no journal", [](const QString&) {}, false},
          Case{"an empty journal",
               [](const QString& file) {
                   QFile(file + QStringLiteral("-journal")).open(QIODevice::WriteOnly);
               },
               false},
          Case{"a journal whose header is zeroed", leaveCommittedPersistentJournal, false},
          Case{"a journal a write stopped by a kill left", halfmade::leaveHalfMadeChange, true},
          Case{"the journal of a write under way",
               [&](const QString& file) {
                   ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &writer), SQLITE_OK);
                   // More pages than its cache holds: the journal is synced, its header written.
                   ASSERT_EQ(sqlite3_exec(writer,
                                          "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 10; BEGIN; "
                                          "CREATE TABLE Filler (F BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
                                          "UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO Filler "
                                          "SELECT zeroblob(3000) FROM n;",
                                          nullptr, nullptr, nullptr),
                             SQLITE_OK);
                   ASSERT_NE(fileBytes(file + QStringLiteral("-journal")).left(1), QByteArray(1, '\0'));
               },
               false}}) {
        SCOPED_TRACE(c.name);
        const QString file = fileInFolder(QString::fromLatin1(c.name));
        c.leave(file);
        EXPECT_EQ(journalHoldsHalfMadeChange(file), c.hot);
        if (writer) {
            sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(writer);
            writer = nullptr;
        }
    }
}

// A journal whose header is zeroed holds no change: beside a file in a folder nobody may change (a
// read-only medium) the file is read, as SQLite reads it, and said to be one Vesk may not write (opened
// to be written), never refused as left half made: a file kept with that journal, and a file written
// through the log beside an old such journal, which a connection that only reads cannot open there
// without reading it as it is.
TEST_F(OpeningTest, AJournalWithItsHeaderZeroedBesideAFileThatCanOnlyBeReadIsNoHalfMadeChange)
{
    struct Case {
        const char* name;
        bool writeAhead; // the file written through the log, the journal an old one
        bool readOnly;   // opened only to be read
        qint32 rows;
    };
    for (const Case& c : {Case{"kept with the journal", false, false, 2},
                          Case{"kept with the journal, opened to be read", false, true, 2},
                          Case{"written through the log", true, false, 1},
                          Case{"written through the log, opened to be read", true, true, 1}}) {
        SCOPED_TRACE(c.name);
        const QString file = fileInFolder(QString::fromLatin1(c.name));
        const QString journal = file + QStringLiteral("-journal");
        if (c.writeAhead) {
            const QString old = fileInFolder(QString::fromLatin1(c.name) + QStringLiteral(", old"));
            leaveCommittedPersistentJournal(old);
            ASSERT_TRUE(QFile::copy(old + QStringLiteral("-journal"), journal));
        } else {
            leaveCommittedPersistentJournal(file);
        }
        const QByteArray before = fileBytes(file);
        const QByteArray journalBefore = fileBytes(journal);
        const WriteProtection medium(QFileInfo(file).absolutePath());
        if (!medium.holds())
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        OpenOptions options;
        options.readOnly = c.readOnly;
        Database read = Database::open(file, options);
        EXPECT_EQ(read.whyReadOnly(), c.readOnly ? QString() : folderRefusesWriting(file));
        EXPECT_EQ(read.openRecordset(QStringLiteral("SELECT Count(*) FROM T")).value(0).toLong(), c.rows);
        read.close();
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(fileBytes(journal), journalBefore);
    }
}

// A file opened only to be read, beside a change left half made in its journal, is refused naming the
// change and its journal, however the file, its journal and its folder may be written: it is never read
// as it stands, half changed, and the file and its journal keep every byte.
TEST_F(OpeningTest, AFileOpenedToBeReadBesideAHalfMadeChangeIsRefusedNamingIt)
{
    struct Case {
        const char* name;
        const char* protectedPart; // "", "folder", "file" or "journal": what nobody may write
    };
    for (const Case& c : {Case{"every part may be written", ""}, Case{"the folder may only be read", "folder"},
                          Case{"the file may only be read", "file"},
                          Case{"the journal may only be read", "journal"}}) {
        SCOPED_TRACE(c.name);
        const QString file = fileInFolder(QString::fromLatin1(c.name));
        halfmade::leaveHalfMadeChange(file);
        const QString journal = file + QStringLiteral("-journal");
        const QByteArray before = fileBytes(file);
        const QByteArray journalBefore = fileBytes(journal);
        const QString part = QString::fromLatin1(c.protectedPart);
        {
            std::optional<WriteProtection> protection;
            if (!part.isEmpty()) {
                protection.emplace(part == u"folder" ? QFileInfo(file).absolutePath()
                                   : part == u"file" ? file
                                                     : journal);
                if (!protection->holds())
                    continue; // this user may write anything, and the file system has no immutable flag
            }
            OpenOptions reading;
            reading.readOnly = true;
            try {
                Database::open(file, reading);
                ADD_FAILURE() << "read half changed";
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), dberr::ReadOnly);
                EXPECT_EQ(error.description(),
                          QStringLiteral("A change to '%1' was left half made (Vesk or another program was "
                                         "stopped while writing it); its journal '%2' holds what undoes the "
                                         "change, which Vesk does not do in a file it only reads.  Keep the "
                                         "file and its journal together.")
                              .arg(file, journal));
            }
        }
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(fileBytes(journal), journalBefore);
    }
}

// A change left half made whose journal Vesk may not write, beside a file and in a folder it may write,
// cannot be undone: the file is refused as one it can only read, naming the journal and what to allow,
// never as damaged; the file and its journal keep every byte.
TEST_F(OpeningTest, AHalfMadeChangeWhoseJournalMayNotBeWrittenNamesTheJournal)
{
    const QString file = fileInFolder(QStringLiteral("Company"));
    halfmade::leaveHalfMadeChange(file);
    const QString journal = file + QStringLiteral("-journal");
    const QByteArray before = fileBytes(file);
    const QByteArray journalBefore = fileBytes(journal);
    {
        const WriteProtection protection(journal);
        if (!protection.holds())
            GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        try {
            Database::open(file);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), dberr::ReadOnly);
            EXPECT_EQ(
                error.description().toStdString(),
                QStringLiteral("A change to '%1' was left half made (Vesk or another program was stopped "
                               "while writing it); its journal '%2' holds what undoes the change, and "
                               "Vesk cannot undo it without writing to its journal, which it may not.  "
                               "Allow Vesk to write the journal, and it undoes the change when it next "
                               "opens the file; keep the file and its journal together.")
                    .arg(file, journal)
                    .toStdString());
        }
    }
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(fileBytes(journal), journalBefore);
}
