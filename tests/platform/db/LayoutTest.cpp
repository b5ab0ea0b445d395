// The layout of the layer's files as every SQLite tool sees it: the program's text order under a name
// of its own, a file of an earlier layout renewed when it is opened, one of a newer layout refused.

#include "platform/db/Layout.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "support/OpeningWays.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using namespace vesk::db;

using sqlitefiles::fileBytes;
using sqlitefiles::plainSqliteAnswer;
using sqlitefiles::wholeOrRefusedByPlainSqlite;

// In the program's order: case aside, accented letters beside their base letters, 'Œ' as "OE". SQLite's
// own NOCASE puts every letter beyond ASCII after 'z'.
const QStringList NamesInOrder = {QStringLiteral("apple pie"), QStringLiteral("Crema"),
                                  QStringLiteral("Crème"),     QStringLiteral("Cremf"),
                                  QStringLiteral("Éclair"),    QStringLiteral("Fig tart"),
                                  QStringLiteral("Œufs"),      QStringLiteral("zucchini")};

class LayoutTest : public DbTest {
protected:
    // Dishes with a unique index on their names, added out of order, and a stored query that compares
    // text where no field tells the order.
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef dishes{
            QStringLiteral("Dishes"), {field(QStringLiteral("Name"), FieldType::Text, 30)}, {}, {}};
        dishes.indexes = {{QStringLiteral("Name"), {QStringLiteral("Name")}, true, false}};
        db.createTable(dishes);
        for (const int at : {7, 4, 0, 6, 2, 5, 1, 3})
            db.execute(QStringLiteral("INSERT INTO Dishes (Name) VALUES (?)"), {Value(NamesInOrder[at])},
                       OnRowError::Fail);
        db.setQuerySql(QStringLiteral("Creams"),
                       QStringLiteral("SELECT Name FROM Dishes WHERE Left(Name, 4) = 'CRÈM'"));
        db.close();
    }

    QString file() const { return path(QStringLiteral("test.mdb")); }

    // The file as layout 1 left it: its schema names NOCASE, and its indexes are in SQLite's own NOCASE,
    // which puts every letter beyond ASCII after 'z' and tells 'è' from 'È'.
    void makeLayoutOne(const QString& at)
    {
        sqlitefiles::makeEarlierLayout(at, 1);
        sqlitefiles::runPlainSqlite(at, "REINDEX NOCASE;");
    }

    // The dishes walked along their unique index, each name as it is stored.
    QStringList walkedByName(Database& database)
    {
        Recordset table = database.openRecordset(QStringLiteral("Dishes"), RecordsetType::Table);
        table.setIndex(QStringLiteral("Name"));
        QStringList walked;
        for (table.moveFirst(); !table.eof(); table.moveNext())
            walked << table.value(0).toText();
        return walked;
    }

    QString sought(Database& database, const QString& name)
    {
        Recordset table = database.openRecordset(QStringLiteral("Dishes"), RecordsetType::Table);
        table.setIndex(QStringLiteral("Name"));
        table.seek(u"=", {Value(name)});
        return table.noMatch() ? QString() : table.value(0).toText();
    }

    QStringList column(Database& database, const QString& sql)
    {
        Recordset rows = database.openRecordset(sql, RecordsetType::Snapshot);
        QStringList values;
        for (; !rows.eof(); rows.moveNext())
            values << rows.value(0).toText();
        return values;
    }

    // The order and the look-ups by name of the program, whatever the case and with the accents.
    void expectTheProgramsOrder(Database& database)
    {
        EXPECT_EQ(column(database, QStringLiteral("SELECT Name FROM Dishes ORDER BY Name")), NamesInOrder);
        EXPECT_EQ(column(database, QStringLiteral("Creams")), QStringList{QStringLiteral("Crème")});
        Recordset table = database.openRecordset(QStringLiteral("Dishes"), RecordsetType::Table);
        table.setIndex(QStringLiteral("Name"));
        QStringList walked;
        for (table.moveFirst(); !table.eof(); table.moveNext())
            walked << table.value(0).toText();
        EXPECT_EQ(walked, NamesInOrder);
        const std::vector<std::pair<QString, QString>> lookUps = {
            {QStringLiteral("CRÈME"), QStringLiteral("Crème")},
            {QStringLiteral("éclair"), QStringLiteral("Éclair")},
            {QStringLiteral("APPLE PIE"), QStringLiteral("apple pie")},
            {QStringLiteral("œufs"), QStringLiteral("Œufs")},
            {QStringLiteral("creme"), QString()}, // an accent makes another name
        };
        for (const auto& [sought, found] : lookUps) {
            SCOPED_TRACE(sought.toStdString());
            table.seek(u"=", {Value(sought)});
            EXPECT_EQ(table.noMatch() ? QString() : table.value(0).toText(), found);
            EXPECT_EQ(
                column(database, QStringLiteral("SELECT Name FROM Dishes WHERE Name = '%1'").arg(sought)),
                found.isEmpty() ? QStringList() : QStringList{found});
        }
    }
};

TEST_F(LayoutTest, ANewFileIsWholeToEverySqliteToolAndKeepsTheProgramsOrder)
{
    EXPECT_TRUE(sqlitefiles::inTheProgramsTextOrder(file()));
    EXPECT_TRUE(wholeOrRefusedByPlainSqlite(file()));
    db = Database::open(file());
    EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
    expectTheProgramsOrder(db);
}

// The layout before the program's order had a name of its own said NOCASE for it, so that other tools
// read its indexes in SQLite's own NOCASE; opening the file renames the order and rebuilds the indexes.
TEST_F(LayoutTest, AFileOfTheEarlierLayoutIsRenewedOnOpening)
{
    sqlitefiles::makeEarlierLayout(file(), 2);
    ASSERT_FALSE(wholeOrRefusedByPlainSqlite(file())) << "the earlier layout, as other tools misread it";
    Database::open(file()).close();

    EXPECT_TRUE(wholeOrRefusedByPlainSqlite(file()));
    EXPECT_EQ(plainSqliteAnswer(file(), "PRAGMA user_version"), QString::number(layout::Version));
    EXPECT_EQ(
        plainSqliteAnswer(file(), "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'NOCASE')"),
        QStringLiteral("0"));
    db = Database::open(file());
    EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
    expectTheProgramsOrder(db);
}

// A file that cannot be renewed keeps its earlier layout whole: nothing of the renewal is left in it, and
// the program still reads it in its order.
TEST_F(LayoutTest, AnEarlierLayoutThatCannotBeRenewedStaysAsItWas)
{
    sqlitefiles::makeEarlierLayout(file(), 2);
    OpenOptions reading;
    reading.readOnly = true;
    {
        SCOPED_TRACE("opened for reading");
        db = Database::open(file(), reading);
        expectTheProgramsOrder(db);
        db.close();
        EXPECT_EQ(plainSqliteAnswer(file(), "PRAGMA user_version"), QStringLiteral("2"));
    }
    {
        SCOPED_TRACE("two names that the program's order takes for one, beside a unique index");
        // SQLite's own NOCASE tells 'é' from 'É', the program's order does not.
        sqlitefiles::runPlainSqlite(file(),
                                    "PRAGMA user_version = 1; INSERT INTO Dishes (Name) VALUES ('éclair');");
        const QString schema = plainSqliteAnswer(file(), "SELECT group_concat(sql) FROM sqlite_master");
        db = Database::open(file());
        EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT Count(*) FROM Dishes")).value(0), Value(qint32(9)));
        db.close();
        EXPECT_EQ(plainSqliteAnswer(file(), "PRAGMA user_version"), QStringLiteral("1"));
        EXPECT_EQ(plainSqliteAnswer(file(), "SELECT group_concat(sql) FROM sqlite_master"), schema);
    }
}

// Layout 1 built its indexes in SQLite's own NOCASE, layout 2 in the program's order. Either is renewed
// on opening; one that is only read keeps its layout and is read in the order of its indexes: the
// engine's own check finds every row where its index has it, and a look-up finds what is there.
TEST_F(LayoutTest, AnEarlierLayoutIsRenewedOrReadInTheOrderOfItsIndexes)
{
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        const QString earlier = path(QStringLiteral("layout-%1.mdb").arg(version));
        ASSERT_TRUE(QFile::copy(file(), earlier));
        if (version == 1)
            makeLayoutOne(earlier);
        else
            sqlitefiles::makeEarlierLayout(earlier, 2);
        OpenOptions reading;
        reading.readOnly = true;
        {
            Database read = Database::open(earlier, reading);
            EXPECT_EQ(read.integrityCheck(), QStringLiteral("ok"));
            EXPECT_EQ(walkedByName(read),
                      column(read, QStringLiteral("SELECT Name FROM Dishes ORDER BY Name")));
            EXPECT_EQ(sought(read, QStringLiteral("crème")), QStringLiteral("Crème"));
            EXPECT_EQ(sought(read, QStringLiteral("APPLE PIE")), QStringLiteral("apple pie"));
            EXPECT_EQ(column(read, QStringLiteral("SELECT Name FROM Dishes WHERE Name = 'crèME'")),
                      QStringList{QStringLiteral("Crème")});
        }
        EXPECT_EQ(plainSqliteAnswer(earlier, "PRAGMA user_version"), QString::number(version));
        Database renewed = Database::open(earlier);
        EXPECT_EQ(renewed.whyReadOnly(), QString());
        EXPECT_EQ(renewed.integrityCheck(), QStringLiteral("ok"));
        expectTheProgramsOrder(renewed);
        renewed.close();
        EXPECT_EQ(plainSqliteAnswer(earlier, "PRAGMA user_version"), QString::number(layout::Version));
    }
}

// A file of layout 1 whose unique index holds two names that the program's order takes for one cannot
// be renewed: however it is opened, it is read in its own order and never written, and the user is told
// which file, table, field and names.
TEST_F(LayoutTest, AFileThatCannotBeRenewedIsReadInItsOwnOrderAndSaysWhichNamesClash)
{
    makeLayoutOne(file());
    sqlitefiles::runPlainSqlite(file(), "INSERT INTO Dishes (Name) VALUES ('CRÈME');");
    const QByteArray before = fileBytes(file());
    const QString why =
        QStringLiteral("The file '%1' cannot be brought up to date: its table 'Dishes' holds 'Crème' and "
                       "'CRÈME' in the field 'Name', which are the same text to Vesk where each may be there "
                       "only once.  Vesk reads the file but does not write it until all but one of them are "
                       "changed.")
            .arg(QDir::toNativeSeparators(file()));
    for (const OpeningWay& way : openingWays(false)) {
        SCOPED_TRACE(way.name);
        db = Database::open(file(), way.options);
        EXPECT_EQ(db.whyReadOnly().toStdString(), why.toStdString());
        EXPECT_EQ(db.integrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(walkedByName(db).size(), 9);
        EXPECT_EQ(walkedByName(db), column(db, QStringLiteral("SELECT Name FROM Dishes ORDER BY Name")));
        EXPECT_EQ(sought(db, QStringLiteral("crème")), QStringLiteral("Crème"));
        EXPECT_EQ(sought(db, QStringLiteral("CRÈME")), QStringLiteral("CRÈME"));
        try {
            db.execute(QStringLiteral("INSERT INTO Dishes (Name) VALUES ('Flan')"), OnRowError::Fail);
            ADD_FAILURE() << "written";
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), dberr::ReadOnly);
            EXPECT_TRUE(error.description().endsWith(why)) << error.description().toStdString();
        }
        db.close();
        EXPECT_EQ(fileBytes(file()), before);
    }
}

// The renewal says what it does while it runs, without a stop button (it is one transaction), and the
// long rebuild of the indexes reports as it goes, so that the window showing it handles its events. A
// file of this layout shows nothing.
TEST_F(LayoutTest, TheRenewalIsShownWhileItRuns)
{
    db = Database::open(file());
    db.beginTrans();
    for (int dish = 0; dish < 5000; ++dish)
        db.execute(QStringLiteral("INSERT INTO Dishes (Name) VALUES (?)"),
                   {Value(QStringLiteral("Dish %1").arg(dish))}, OnRowError::Fail);
    db.commitTrans();
    db.close();
    sqlitefiles::makeEarlierLayout(file(), 2);

    SilentProgress progress;
    OpenOptions options;
    options.progress = &progress;
    db = Database::open(file(), options);
    EXPECT_TRUE(progress.line1().contains(QStringLiteral("test.mdb"))) << progress.line1().toStdString();
    EXPECT_EQ(progress.stopButton(), StopButton::Hidden);
    EXPECT_GT(progress.steps(), 0);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(plainSqliteAnswer(file(), "PRAGMA user_version"), QString::number(layout::Version));
    db.close();

    SilentProgress again;
    options.progress = &again;
    db = Database::open(file(), options);
    EXPECT_TRUE(again.line1().isEmpty());
    EXPECT_EQ(again.steps(), 0);
}

// A later version of the program may have changed anything in its layout: this one neither reads nor
// writes such a file, however it is asked to open it, and says why.
TEST_F(LayoutTest, AFileOfANewerLayoutIsRefusedAndKeptToTheByte)
{
    sqlitefiles::makeNewerLayout(file());
    const QByteArray before = fileBytes(file());
    for (const OpeningWay& c : openingWays()) {
        SCOPED_TRACE(c.name);
        try {
            Database::open(file(), c.options);
            ADD_FAILURE() << "opened";
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), dberr::UnrecognizedFormat);
            EXPECT_EQ(
                error.description(),
                QStringLiteral("The file '%1' comes from a newer version of Vesk and cannot be used by this "
                               "one.")
                    .arg(QDir::toNativeSeparators(file())));
        }
        EXPECT_EQ(fileBytes(file()), before);
    }
}

// A file kept with a log that holds the newer layout's changes (the newer version's run stopped before
// its log was written into the file): refused before anything is written, the log is not folded into
// the file, and both keep every byte, however the file is opened.
TEST_F(LayoutTest, AFileWhoseLogHoldsANewerLayoutIsRefusedWithTheLogLeftAsItWas)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode = WAL; CREATE TABLE [Menu Engineering] (Dish TEXT); "
                           "PRAGMA user_version = 9;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const QString log = file() + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(log).size(), 0);
    const QByteArray before = fileBytes(file());
    const QByteArray logBefore = fileBytes(log);
    for (const OpeningWay& c : openingWays()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumberOf([&] { Database::open(file(), c.options); }), dberr::UnrecognizedFormat);
        EXPECT_EQ(fileBytes(file()), before);
        EXPECT_EQ(fileBytes(log), logBefore);
    }
}

// The renewal names the program's order wherever the schema says NOCASE as a collation, and nowhere else:
// a rule's text, a quoted name or a comment keeps its words.
TEST(LayoutRenaming, OnlyTheCollationNamesChange)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"CREATE TABLE t (a TEXT COLLATE NOCASE NOT NULL, b TEXT collate nocase)",
         "CREATE TABLE t (a TEXT COLLATE VESK_TEXT NOT NULL, b TEXT collate VESK_TEXT)"},
        {"CREATE INDEX i ON t (a COLLATE\n  NOCASE, b)", "CREATE INDEX i ON t (a COLLATE\n  VESK_TEXT, b)"},
        {"CHECK (a <> 'COLLATE NOCASE' COLLATE NOCASE)", "CHECK (a <> 'COLLATE NOCASE' COLLATE VESK_TEXT)"},
        {"CREATE TABLE [COLLATE NOCASE] (\"it's\" TEXT COLLATE NOCASE)",
         "CREATE TABLE [COLLATE NOCASE] (\"it's\" TEXT COLLATE VESK_TEXT)"},
        {"CREATE TABLE t (a TEXT /* COLLATE NOCASE */, b COLLATE NOCASES, NOCASE TEXT)",
         "CREATE TABLE t (a TEXT /* COLLATE NOCASE */, b COLLATE NOCASES, NOCASE TEXT)"},
        {"CHECK (a = 'don''t COLLATE NOCASE')", "CHECK (a = 'don''t COLLATE NOCASE')"},
    };
    for (const auto& [sql, renamed] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(layout::withProgramsCollation(QString::fromUtf8(sql)), QString::fromUtf8(renamed));
    }
}

} // namespace
