// How a file is opened: what is written into it, and when; who else may use it meanwhile.

#include <atomic>
#include <thread>

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "support/SmallDisk.h"
#include "support/SqliteFiles.h"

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
