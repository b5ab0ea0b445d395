#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "support/OpeningWays.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::db;

int openError(const QString& file)
{
    return errorNumberOf([&] { Database::open(file); });
}

TEST_F(DbTest, OpenRefusesWhatIsNoUsableDatabase)
{
    EXPECT_EQ(openError(path(QStringLiteral("missing.mdb"))), dberr::FileNotFound);

    QFile text(path(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(8192, 'x'));
    text.close();
    EXPECT_EQ(openError(text.fileName()), dberr::UnrecognizedFormat);

    // A real database whose first page (the schema) is overwritten.
    const QString damaged = path(QStringLiteral("damaged.mdb"));
    {
        Database made = Database::create(damaged);
        made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
    }
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100);
    file.write(QByteArray(3000, '\x5a'));
    file.close();
    EXPECT_EQ(openError(damaged), dberr::DatabaseDamaged);

    EXPECT_EQ(errorNumberOf([&] { Database::create(damaged); }), dberr::DatabaseExists);
}

TEST_F(DbTest, OpenReportsADatabaseHeldExclusively)
{
    const QString file = db.name();
    db.close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    EXPECT_EQ(openError(file), dberr::ExclusiveUse);
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NO_THROW(Database::open(file));
}

TEST_F(DbTest, CatalogueKeepsFieldsIndexesAndQueries)
{
    createSampleTables();
    Database reopened = Database::open(db.name());
    const TableDef items = reopened.tableDef(QStringLiteral("items"));
    EXPECT_EQ(items.name, QStringLiteral("Items"));
    ASSERT_EQ(items.fields.size(), 8u);
    EXPECT_TRUE(items.fields[0].autoIncrement);
    EXPECT_EQ(items.fields[1].size, 30);
    EXPECT_TRUE(items.fields[1].required);
    EXPECT_FALSE(items.fields[1].allowZeroLength);
    EXPECT_EQ(items.fields[4].validationText, QStringLiteral("The measure must be W, V or U."));
    EXPECT_EQ(items.fields[7].defaultValue, QStringLiteral("\"Not Set\""));
    EXPECT_EQ(items.fields[5].type, FieldType::Boolean);
    ASSERT_EQ(items.indexes.size(), 2u);
    EXPECT_EQ(items.indexes[0].name, QStringLiteral("Item Name"));
    EXPECT_TRUE(items.indexes[1].primary);
    EXPECT_EQ(reopened.tableNames(), QStringList({QStringLiteral("Activity"), QStringLiteral("Groups"),
                                                  QStringLiteral("Items"), QStringLiteral("Stats")}));

    const QString sql = QStringLiteral("SELECT [Item Name], Cost FROM Items WHERE Cost > 1;");
    reopened.setQuerySql(QStringLiteral("Dear Items"), sql);
    EXPECT_EQ(reopened.querySql(QStringLiteral("dear items")), sql);
    reopened.execute(QStringLiteral("INSERT INTO Items ([Item Name], Cost) VALUES ('Saffron', 9)"));
    Recordset viaQuery =
        reopened.openRecordset(QStringLiteral("SELECT * FROM [Dear Items]"), RecordsetType::Snapshot);
    EXPECT_EQ(viaQuery.value(u"Item Name").toText(), QStringLiteral("Saffron"));
    reopened.deleteQuery(QStringLiteral("Dear Items"));
    EXPECT_FALSE(reopened.queryExists(QStringLiteral("Dear Items")));
    EXPECT_EQ(errorNumberOf([&] { reopened.querySql(QStringLiteral("Dear Items")); }), dberr::ItemNotFound);
    EXPECT_EQ(errorNumberOf([&] {
                  reopened.createTable({QStringLiteral("ITEMS"), {}, {}, {}});
              }),
              dberr::ObjectExists);
}

TEST_F(DbTest, FieldChangesKeepRowsTheirOrderAndNumbers)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    addItem(QStringLiteral("Thyme"));
    const qint32 last = addItem(QStringLiteral("Sage"));
    db.execute(QStringLiteral("DELETE FROM Items WHERE [Item Name] = 'Sage'"));

    FieldDef wider = db.field(QStringLiteral("Items"), QStringLiteral("Item Name")).value();
    wider.size = 50;
    db.alterField(QStringLiteral("Items"), QStringLiteral("Item Name"), wider);
    FieldDef note = field(QStringLiteral("Note"), FieldType::Text, 40);
    note.defaultValue = QStringLiteral("'none'");
    db.addField(QStringLiteral("Items"), note);
    db.deleteField(QStringLiteral("Items"), QStringLiteral("Rank"));

    EXPECT_EQ(db.field(QStringLiteral("Items"), QStringLiteral("Item Name"))->size, 50);
    EXPECT_FALSE(db.field(QStringLiteral("Items"), QStringLiteral("Rank")).has_value());
    EXPECT_EQ(db.indexes(QStringLiteral("Items")).size(), 2u);
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Basil"));
    EXPECT_EQ(items.value(u"Note").toText(), QStringLiteral("none"));
    items.moveNext();
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Thyme"));
    // Numbers are never handed out again, not even after the table was rebuilt.
    EXPECT_GT(addItem(QStringLiteral("Dill")), last);
    EXPECT_EQ(errorNumberOf([&] { addItem(QString(QStringLiteral("x")).repeated(51)); }),
              dberr::FieldTooSmall);
}

// An index of some rows keeps its condition wherever the catalogue reads or rebuilds it: reopened and
// after its table was rebuilt for a field's change; a statement that states the condition finds its
// rows in the field's text order.
TEST_F(DbTest, AnIndexOfSomeRowsKeepsItsCondition)
{
    createSampleTables();
    const QString activity = QStringLiteral("Activity");
    IndexDef counts{QStringLiteral("Counts"),
                    {QStringLiteral("Item Record Number"), QStringLiteral("Posting Date")},
                    false,
                    false,
                    QStringLiteral("Type IN ('OH', 'OF')")};
    db.createIndex(activity, counts);
    for (const char* type : {"OH", "RE", "of", "SA"})
        db.execute(QStringLiteral("INSERT INTO Activity ([Item Record Number], [Posting Date], Type) VALUES "
                                  "(1, Now(), '%1')")
                       .arg(QLatin1String(type)));
    const auto condition = [&](Database& database) {
        for (const IndexDef& index : database.indexes(activity))
            if (index.name == counts.name)
                return index.condition;
        return QStringLiteral("<no index>");
    };
    EXPECT_EQ(condition(db), counts.condition);
    FieldDef wider = db.field(activity, QStringLiteral("Type")).value();
    wider.size = 4;
    db.alterField(activity, QStringLiteral("Type"), wider);
    EXPECT_EQ(condition(db), counts.condition);
    Database reopened = Database::open(db.name());
    EXPECT_EQ(condition(reopened), counts.condition);
    // The text order of the field decides, so a lower-case "of" is a count too.
    EXPECT_EQ(reopened
                  .openRecordset(QStringLiteral("SELECT * FROM Activity WHERE Type IN ('OH', 'OF')"),
                                 RecordsetType::Snapshot)
                  .recordCount(),
              2);
}

TEST_F(DbTest, WritesObeyTheFieldRulesWithTheEnginesMessages)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);

    auto updateWith = [&](const char* fieldName, const Value& value) {
        items.addNew();
        items.setValue(u"Item Name", Value(QStringLiteral("Oregano")));
        try {
            items.setValue(QString::fromUtf8(fieldName), value);
            items.update();
        } catch (const RuntimeError& error) {
            items.cancelUpdate();
            throw;
        }
    };
    struct Case {
        const char* field;
        Value value;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"Item Name", Value::null(), dberr::RequiredField,
         "The field 'Items.Item Name' can't contain a Null value because the Required property for this "
         "field is set "
         "to True.  Enter a value in this field."},
        {"Item Name", QStringLiteral(""), dberr::ZeroLengthString,
         "Field 'Items.Item Name' can't be a zero-length string."},
        {"Item Name", QStringLiteral("basil"), dberr::DuplicateKey, nullptr},
        {"Use Measure WVU Type", QStringLiteral("X"), dberr::ValidationRule,
         "The measure must be W, V or U."},
        {"Rank", qint16(-1), dberr::ValidationRule,
         "One or more values are prohibited by the validation rule '>= 0' set for 'Items.Rank'.  Enter a "
         "value that the "
         "expression for this field can accept."},
        {"Rank", 40000.0, errors::Overflow, nullptr},
        {"Cost", QStringLiteral("a lot"), dberr::ConversionError, "Data type conversion error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            updateWith(c.field, c.value);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number);
            if (c.text) {
                EXPECT_EQ(error.description(), QString::fromUtf8(c.text));
            }
        }
    }
    EXPECT_EQ(items.recordCount(), 1);

    // Statements meet the same rules.
    EXPECT_EQ(
        errorNumberOf([&] { db.execute(QStringLiteral("UPDATE Items SET Rank = 40000"), OnRowError::Fail); }),
        dberr::NumericOverflow);
    EXPECT_EQ(errorNumberOf([&] {
                  db.execute(
                      QStringLiteral("INSERT INTO Items ([Record Number], [Item Name]) VALUES (NULL, 'x')"),
                      OnRowError::Fail);
              }),
              0); // a Null auto-number is numbered
    TableDef keyed{QStringLiteral("Keyed"),
                   {field(QStringLiteral("Code"), FieldType::Text, 2)},
                   {{QStringLiteral("PrimaryKey"), {QStringLiteral("Code")}, true, true}},
                   {}};
    db.createTable(keyed);
    EXPECT_EQ(errorNumberOf([&] {
                  db.execute(QStringLiteral("INSERT INTO Keyed (Code) VALUES (NULL)"), OnRowError::Fail);
              }),
              dberr::NullInIndex);
}

TEST_F(DbTest, StatementsSkipOrFailOnBadRows)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (1, 'Basil')"));
    db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (2, 'Mint')"));
    const QString copy = QStringLiteral("INSERT INTO Items ([Item Name]) SELECT [Group Name] FROM Groups");
    EXPECT_EQ(errorNumberOf([&] { db.execute(copy, OnRowError::Fail); }), dberr::DuplicateKey);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Items"), RecordsetType::Table).recordCount(), 1);
    EXPECT_EQ(db.execute(copy), 1); // Basil is left out, Mint goes in
    EXPECT_EQ(db.openRecordset(QStringLiteral("Items"), RecordsetType::Table).recordCount(), 2);
}

// One rule for both forms of execute: without "fail on error" the rows that break a rule are left out
// and the count tells the rows done; with it the first such row fails the statement, which then
// changes nothing.
TEST_F(DbTest, ExecuteSkipsBadRowsUnlessToldToFailWithOrWithoutParameters)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    const qint32 mint = addItem(QStringLiteral("Mint"));
    db.execute(QStringLiteral("UPDATE Items SET Rank = 5 WHERE [Item Name] = 'Basil'"), OnRowError::Fail);
    db.execute(QStringLiteral("UPDATE Items SET Rank = 1 WHERE [Item Name] = 'Mint'"), OnRowError::Fail);
    for (const char* group : {"Basil", "Dill", "Sage"})
        db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (%1, '%2')")
                       .arg(mint)
                       .arg(QString::fromLatin1(group)),
                   OnRowError::Fail);

    struct Case {
        const char* name;
        const char* plain; // the values in the text
        const char* bound; // the same with "?" for them
        std::vector<Value> values;
        qint64 doneSkipping; // one row breaks a rule; the others are done
        int failure;
        const char* check; // a count that tells whether the statement changed the table
        qint64 whenSkipping;
        qint64 whenFailing;
    };
    const Case cases[] = {
        {"insert meeting a duplicate name",
         "INSERT INTO Items ([Item Name]) SELECT [Group Name] FROM Groups WHERE [Item Record Number] = 2",
         "INSERT INTO Items ([Item Name]) SELECT [Group Name] FROM Groups WHERE [Item Record Number] = ?",
         {qint32(2)},
         2,
         dberr::DuplicateKey,
         "SELECT Count(*) FROM Items",
         4,
         2},
        {"update meeting a validation rule",
         "UPDATE Items SET Rank = Rank - 3",
         "UPDATE Items SET Rank = Rank - ?",
         {qint32(3)},
         1,
         dberr::ValidationRule,
         "SELECT Count(*) FROM Items WHERE Rank = 2",
         1,
         0},
    };
    for (const Case& c : cases) {
        for (const bool withParameters : {false, true}) {
            for (const bool failing : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (withParameters ? ", bound" : ", in the text") +
                             (failing ? ", failing on error" : ", skipping"));
                Transaction undone(db);
                qint64 done = -1;
                const int error = errorNumberOf([&] {
                    if (withParameters && failing)
                        done = db.execute(QString::fromUtf8(c.bound), c.values, OnRowError::Fail);
                    else if (withParameters)
                        done = db.execute(QString::fromUtf8(c.bound), c.values);
                    else if (failing)
                        done = db.execute(QString::fromUtf8(c.plain), OnRowError::Fail);
                    else
                        done = db.execute(QString::fromUtf8(c.plain));
                });
                EXPECT_EQ(error, failing ? c.failure : 0);
                EXPECT_EQ(done, failing ? -1 : c.doneSkipping);
                EXPECT_EQ(
                    db.openRecordset(QString::fromUtf8(c.check), RecordsetType::Snapshot).value(0).toLong(),
                    failing ? c.whenFailing : c.whenSkipping);
            }
        }
    }
}

TEST_F(DbTest, YesNoFieldsHoldMinusOneOrZero)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    db.execute(QStringLiteral("UPDATE Items SET Active = 1"));
    EXPECT_EQ(
        db.openRecordset(QStringLiteral("SELECT * FROM Items WHERE Active = -1"), RecordsetType::Snapshot)
            .recordCount(),
        1);
    db.execute(QStringLiteral("UPDATE Items SET Active = NULL"));
    Recordset items = db.openRecordset(QStringLiteral("SELECT Active FROM Items WHERE Active = 0"),
                                       RecordsetType::Snapshot);
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value(0), Value(false));
}

TEST_F(DbTest, RollbackLeavesNothingAndNestingKeepsTheOuterWork)
{
    createSampleTables();
    {
        Transaction transaction(db);
        addItem(QStringLiteral("Basil"));
        // not committed
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("Items"), RecordsetType::Table).recordCount(), 0);

    db.beginTrans();
    addItem(QStringLiteral("Thyme"));
    db.beginTrans();
    addItem(QStringLiteral("Sage"));
    db.rollback();
    db.commitTrans();
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    EXPECT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Thyme"));
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(errorNumberOf([&] { db.commitTrans(); }), dberr::InvalidOperation);
}

TEST_F(DbTest, CompactedCopyHoldsTheSameRows)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    db.compactInto(path(QStringLiteral("copy.mdb")));
    Database copy = Database::open(path(QStringLiteral("copy.mdb")));
    EXPECT_EQ(copy.openRecordset(QStringLiteral("Items"), RecordsetType::Table).value(u"Item Name").toText(),
              QStringLiteral("Basil"));
}

// A compaction through a connection that only reads copies the pages into a file of their own first,
// which goes afterwards with what lies beside it under its log index's name: only a file of this run's
// user. Another user's file there stays with its bytes and owner, in a folder where this user may remove
// it. (The engine itself removes a journal and a log left beside a new, empty file before it writes it.)
TEST_F(DbTest, TheCompactionsPagesGoWithTheUsersOwnLogIndexAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    constexpr uid_t OtherUserId = 65533;
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    db.close();
    sqlitefiles::runPlainSqlite(path(QStringLiteral("test.mdb")), "PRAGMA journal_mode = DELETE;");
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
    const QString pages = path(QStringLiteral("pages.mdb"));
    const QString index = pages + QStringLiteral("-shm");
    for (const bool another : {true, false}) {
        SCOPED_TRACE(another ? "another user's" : "this user's");
        QFile::remove(path(QStringLiteral("copy.mdb")));
        QFile::remove(index);
        {
            QFile file(index);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("theirs");
        }
        if (another) {
            ASSERT_EQ(::chown(QFile::encodeName(index).constData(), OtherUserId, OtherUserId), 0);
        }
        OpenOptions reading;
        reading.readOnly = true;
        Database::open(path(QStringLiteral("test.mdb")), reading)
            .compactInto(path(QStringLiteral("copy.mdb")), pages);
        EXPECT_FALSE(QFileInfo::exists(pages));
        QFile file(index);
        EXPECT_EQ(file.exists(), another);
        if (another && file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), QByteArray("theirs"));
            EXPECT_EQ(QFileInfo(file).ownerId(), OtherUserId);
        }
        Database copy = Database::open(path(QStringLiteral("copy.mdb")));
        EXPECT_EQ(
            copy.openRecordset(QStringLiteral("Items"), RecordsetType::Table).value(u"Item Name").toText(),
            QStringLiteral("Basil"));
    }
}

// The layer keeps its files with a write-ahead log. A copy of the file alone is a copy of the database
// once the log was written into it; and the file is let go when the database closes, also while
// recordsets on it are still open.
TEST_F(DbTest, ACheckpointedFileIsTheWholeDatabase)
{
    createSampleTables();
    const QString file = db.name();
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    for (const char* name : {"Basil", "Mint"}) {
        items.addNew();
        items.setValue(u"Item Name", Value(QString::fromLatin1(name)));
        items.update();
    }
    items.moveFirst();
    items.edit();
    items.setValue(u"Cost", Value(2.5));
    items.update();

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))),
              QStringLiteral("wal"));
    sqlite3_finalize(mode);
    sqlite3_close(raw);

    db.checkpoint();
    ASSERT_TRUE(QFile::copy(file, path(QStringLiteral("copy.mdb"))));
    Database copy = Database::open(path(QStringLiteral("copy.mdb")));
    Recordset copied = copy.openRecordset(
        QStringLiteral("SELECT [Item Name], Cost FROM Items ORDER BY [Item Name]"), RecordsetType::Snapshot);
    ASSERT_EQ(copied.recordCount(), 2);
    EXPECT_EQ(copied.value(u"Cost").toDouble(), 2.5);
    copy.close();

    db.close();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    EXPECT_FALSE(items.isOpen() && items.database().isOpen());
}

// A database where it cannot be written (a read-only file, a read-only folder, a folder where the
// write-ahead log's index cannot be made) opens, reads and finds as ever; writing raises 3027.
TEST_F(DbTest, ADatabaseThatCannotBeWrittenOpensForReading)
{
    enum class Protect { File, Folder, LogIndex };
    struct Case {
        const char* name;
        bool keptWithLog; // last written through a write-ahead log, as the layer writes; else with a rollback
                          // journal
        Protect protect;
    };
    const Case cases[] = {
        {"a read-only file kept with a log", true, Protect::File},
        {"a read-only file kept with a rollback journal", false, Protect::File},
        {"a read-only folder, the file kept with a log", true, Protect::Folder},
        {"a read-only folder, the file kept with a rollback journal", false, Protect::Folder},
        {"a file kept with a log whose index cannot be made", true, Protect::LogIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("company.mdb"));
        if (c.keptWithLog) {
            Database made = Database::create(file);
            made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
            made.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail);
            made.execute(QStringLiteral("INSERT INTO T (A) VALUES (2)"), OnRowError::Fail);
        } else {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
            sqlite3_exec(raw,
                         "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);",
                         nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        }
        std::optional<WriteProtection> protection;
        if (c.protect == Protect::LogIndex) {
            ASSERT_TRUE(QDir().mkdir(file + QStringLiteral("-shm")));
        } else {
            protection.emplace(c.protect == Protect::File ? file : folder);
            if (!protection->holds())
                GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
        }

        Database opened = Database::open(file);
        Recordset rows =
            opened.openRecordset(QStringLiteral("SELECT A FROM T ORDER BY A"), RecordsetType::Snapshot);
        EXPECT_EQ(rows.recordCount(), 2);
        rows.findFirst(QStringLiteral("A > 1"));
        EXPECT_EQ(rows.value(0).toLong(), 2);
        EXPECT_EQ(errorNumberOf([&] {
                      opened.execute(QStringLiteral("INSERT INTO T (A) VALUES (3)"), OnRowError::Fail);
                  }),
                  dberr::ReadOnly);
        Recordset table = opened.openRecordset(QStringLiteral("T"), RecordsetType::Table);
        table.addNew();
        table.setValue(0, Value(qint32(4)));
        EXPECT_EQ(errorNumberOf([&] { table.update(); }), dberr::ReadOnly);
    }
}

// A file kept with a log and closed cleanly (neither the log nor its index beside it, as on a read-only
// share or medium) in a folder that may only be read, and a file that may only be read in a folder that
// may be written: each opens for reading however it is asked for, except a read-only file to be held
// alone for writing, and says why it cannot be written, naming the folder or the file. Neither is ever
// called damaged. The system tells a user without the right to write (EACCES) from a place nobody may
// change (EPERM), and SQLite answers each in its own way.
TEST_F(DbTest, AFileThatCannotBeWrittenSaysWhyNamingItsFolderOrItself)
{
    const auto everyone = [](QFile::Permissions allowed) {
        QFile::Permissions all = allowed & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (allowed & QFile::ReadOwner)
            all |= QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        if (allowed & QFile::WriteOwner)
            all |= QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        if (allowed & QFile::ExeOwner)
            all |= QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        return all;
    };
    const QFile::Permissions readWrite = everyone(QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions readOnly = everyone(QFile::ReadOwner);
    const QFile::Permissions folderReadWrite =
        everyone(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFile::Permissions folderReadOnly = everyone(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), folderReadOnly | QFile::WriteOwner));
    for (const ProtectedPlace& place : protectedPlaces) {
        SCOPED_TRACE(place.name);
        const QString folder = path(QString::fromUtf8(place.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("company.mdb"));
        {
            Database made = Database::create(file);
            made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
            made.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail);
        }
        ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
        ASSERT_FALSE(QFile::exists(file + QStringLiteral("-shm")));
        const auto bytes = [&] {
            QFile read(file);
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        std::optional<WriteProtection> protection;
        if (place.byRights) {
            ASSERT_TRUE(QFile::setPermissions(file, place.folderProtected ? readWrite : readOnly));
            ASSERT_TRUE(
                QFile::setPermissions(folder, place.folderProtected ? folderReadOnly : folderReadWrite));
        } else {
            protection.emplace(place.folderProtected ? folder : file);
            if (!protection->holds()) {
                ADD_FAILURE() << "this user may write anything, and the file system has no immutable flag";
                continue;
            }
        }
        const QString why =
            place.folderProtected
                ? QStringLiteral("Vesk cannot write in the folder '%1' that holds '%2'.")
                      .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(file))
                : QStringLiteral("Vesk cannot write to the file '%1'.").arg(QDir::toNativeSeparators(file));
        for (const OpeningWay& way : openingWays()) {
            SCOPED_TRACE(way.name);
            const plainuser::AsPlainUser user(place.byRights);
            if (!place.folderProtected && way.options.exclusive) {
                try {
                    Database::open(file, way.options);
                    ADD_FAILURE() << "opened";
                } catch (const DbError& error) {
                    EXPECT_EQ(error.number(), dberr::ReadOnly);
                    EXPECT_EQ(error.description().toStdString(), why.toStdString());
                }
                continue;
            }
            Database opened;
            try {
                opened = Database::open(file, way.options);
            } catch (const DbError& error) {
                ADD_FAILURE() << error.number() << ": " << error.description().toStdString();
                continue;
            }
            EXPECT_EQ(opened.openRecordset(QStringLiteral("SELECT Sum(A) FROM T")).value(0).toLong(), 1);
            EXPECT_EQ(opened.whyReadOnly().toStdString(),
                      (way.options.readOnly ? QString() : why).toStdString());
            try {
                opened.execute(QStringLiteral("INSERT INTO T (A) VALUES (2)"), OnRowError::Fail);
                ADD_FAILURE() << "written";
            } catch (const DbError& error) {
                EXPECT_EQ(error.number(), dberr::ReadOnly);
                if (!way.options.readOnly) {
                    EXPECT_TRUE(error.description().endsWith(why)) << error.description().toStdString();
                }
            }
        }
        QFile::setPermissions(folder, folderReadWrite);
        EXPECT_EQ(bytes(), before);
    }
}

// A file whose log beside it still holds a committed change (a file copied with its log onto a medium
// or a share) in a folder the program may not write: SQLite cannot open the log's index there, and
// reading the file alone would miss the change. It is read with the change or refused, naming the file,
// its log and the folder, and a refusal leaves the file, the log and the folder as they were. Held alone
// it is read with its log, also when it is first admitted (as the start opens the company).
TEST_F(DbTest, AFileWhoseLogHoldsAChangeInAFolderThatCannotBeWrittenIsRefusedNamingTheLog)
{
    std::vector<OpeningWay> ways = openingWays();
    OpeningWay theStart{"admitted first and held alone", {}};
    theStart.options.admit = [](Database& reading) {
        EXPECT_EQ(reading.openRecordset(QStringLiteral("SELECT Sum(A) FROM T")).value(0).toLong(), 3);
    };
    theStart.options.exclusive = true;
    ways.push_back(theStart);
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther |
                                                        QFile::ExeOther | QFile::ReadGroup |
                                                        QFile::ExeGroup));
    for (const ProtectedPlace& place : protectedPlaces) {
        if (!place.folderProtected)
            continue;
        SCOPED_TRACE(place.name);
        const QString folder = path(QString::fromUtf8(place.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("company.mdb"));
        const QString log = file + QStringLiteral("-wal");
        {
            const QString scratch = path(QStringLiteral("scratch.mdb"));
            Database made = Database::create(scratch);
            made.createTable({QStringLiteral("T"), {field(QStringLiteral("A"), FieldType::Long)}, {}, {}});
            made.execute(QStringLiteral("INSERT INTO T (A) VALUES (1)"), OnRowError::Fail);
            made.checkpoint();
            made.execute(QStringLiteral("INSERT INTO T (A) VALUES (2)"), OnRowError::Fail);
            ASSERT_TRUE(QFile::copy(scratch, file));
            ASSERT_TRUE(QFile::copy(scratch + QStringLiteral("-wal"), log));
            made.close();
            QFile::remove(scratch);
        }
        const QByteArray fileBefore = sqlitefiles::fileBytes(file);
        const QByteArray logBefore = sqlitefiles::fileBytes(log);
        ASSERT_GT(logBefore.size(), 0);
        std::optional<plainuser::ReadOnlyFolder> readOnly;
        std::optional<WriteProtection> protection;
        if (place.byRights) {
            // The files may be written by everyone: only the folder may not.
            for (const QString& written : {file, log})
                ASSERT_TRUE(QFile::setPermissions(written, QFile::permissions(written) | QFile::WriteOther |
                                                               QFile::WriteGroup | QFile::WriteUser));
            readOnly.emplace(m_dir.path(), folder);
        } else {
            protection.emplace(folder);
            if (!protection->holds()) {
                ADD_FAILURE() << "this user may write anything, and the file system has no immutable flag";
                continue;
            }
        }
        const QString refusal =
            QStringLiteral(
                "Vesk cannot read '%1' without its log '%2', which holds changes not yet written "
                "into it, and cannot take that log in without writing in the folder '%3', which it "
                "may not.  Copy the file together with its log into a folder Vesk may write in, or "
                "allow writing in that folder.")
                .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(log),
                     QDir::toNativeSeparators(folder));
        for (const OpeningWay& way : ways) {
            SCOPED_TRACE(way.name);
            const plainuser::AsPlainUser user(place.byRights);
            try {
                // Held alone, SQLite keeps the log's index in the program's memory and needs no file
                // beside it: the file, which may be written, is read with its log.
                Database opened = Database::open(file, way.options);
                EXPECT_TRUE(way.options.exclusive);
                EXPECT_EQ(opened.openRecordset(QStringLiteral("SELECT Sum(A) FROM T")).value(0).toLong(), 3);
            } catch (const DbError& error) {
                EXPECT_FALSE(way.options.exclusive) << "refused, held alone";
                EXPECT_EQ(error.number(), dberr::ReadOnly);
                EXPECT_EQ(error.description().toStdString(), refusal.toStdString());
                EXPECT_EQ(sqlitefiles::fileBytes(file), fileBefore);
                EXPECT_EQ(sqlitefiles::fileBytes(log), logBefore);
            }
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QStringLiteral("company.mdb"), QStringLiteral("company.mdb-wal")}));
        }
    }
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::db;

TEST_F(DbTest, RelationsRefuseOrphansAndKeepReferencedRows)
{
    TableDef classes{QStringLiteral("Report Classes"),
                     {field(QStringLiteral("Name"), FieldType::Text, 8)},
                     {{QStringLiteral("PrimaryKey"), {QStringLiteral("Name")}, true, true}},
                     {}};
    TableDef things{
        QStringLiteral("Things"),
        {field(QStringLiteral("Thing"), FieldType::Text, 20),
         field(QStringLiteral("Report Class"), FieldType::Text, 8)},
        {},
        {{{QStringLiteral("Report Class")}, QStringLiteral("Report Classes"), {QStringLiteral("Name")}}}};
    db.createTable(things); // before the table it names, as a catalogue may list them
    db.createTable(classes);
    db.execute(QStringLiteral("INSERT INTO [Report Classes] (Name) VALUES ('Food')"));
    db.execute(QStringLiteral("INSERT INTO [Report Classes] (Name) VALUES ('Bar')"));

    Recordset rows = db.openRecordset(QStringLiteral("Things"), RecordsetType::Table);
    rows.addNew();
    rows.setValue(u"Report Class", Value(QStringLiteral("Wine")));
    try {
        rows.update();
        ADD_FAILURE() << "an orphan was stored";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), dberr::RelatedRecordRequired);
        EXPECT_EQ(error.description(),
                  QStringLiteral("You can't add or change a record because a related record is "
                                 "required in table 'Report Classes'."));
    }
    rows.setValue(u"Report Class", Value(QStringLiteral("food"))); // keys compare without case
    rows.update();
    rows.addNew();
    rows.update(); // no class at all is allowed
    try {
        db.execute(QStringLiteral("UPDATE Things SET [Report Class] = 'Wine'"), OnRowError::Fail);
        ADD_FAILURE() << "a row was moved to a missing class";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), dberr::RelatedRecordRequired);
    }
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE Things SET Thing = 'Soup'"), OnRowError::Fail), 2);

    const QString refused = QStringLiteral(
        "The record cannot be deleted or changed because table 'Things' includes related records.");
    for (const char* statement : {"DELETE FROM [Report Classes] WHERE Name = 'Food'",
                                  "UPDATE [Report Classes] SET Name = 'Meals' WHERE Name = 'Food'"}) {
        SCOPED_TRACE(statement);
        try {
            db.execute(QString::fromUtf8(statement), OnRowError::Fail);
            ADD_FAILURE() << "a referenced row was changed";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), dberr::CannotDeleteReferenced);
            EXPECT_EQ(error.description(), refused);
        }
    }
    // Without "fail on error" the referenced row is left out and the others go.
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM [Report Classes]")), 1);
    db.execute(QStringLiteral("UPDATE [Report Classes] SET Name = 'FOOD'"), OnRowError::Fail); // same key
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO Things ([Report Class]) VALUES ('Wine')")), 0);

    // The rules survive a rebuild of either table.
    FieldDef wider = *db.field(QStringLiteral("Report Classes"), QStringLiteral("Name"));
    wider.size = 10;
    db.alterField(QStringLiteral("Report Classes"), QStringLiteral("Name"), wider);
    db.addField(QStringLiteral("Things"), [] {
        FieldDef note = field(QStringLiteral("Note"), FieldType::Text, 5);
        note.required = true;
        note.defaultValue = QStringLiteral("Now()"); // a computed default: rebuilds the table
        note.type = FieldType::Date;
        return note;
    }());
    EXPECT_EQ(db.tableDef(QStringLiteral("Things")).relations.size(), 1u);
    EXPECT_EQ(
        errorNumberOf([&] { db.execute(QStringLiteral("DELETE FROM [Report Classes]"), OnRowError::Fail); }),
        dberr::CannotDeleteReferenced);
    EXPECT_EQ(errorNumberOf([&] {
                  db.execute(QStringLiteral("INSERT INTO Things ([Report Class]) VALUES ('Wine')"),
                             OnRowError::Fail);
              }),
              dberr::RelatedRecordRequired);
}

// A text bound to a statement reaches the table as it is, short or long, plain or in another alphabet
// (a short plain one is handed over from the stack, any other as UTF-8).
TEST_F(DbTest, BoundTextsAreStoredAsTheyAre)
{
    db.createTable(
        {QStringLiteral("Notes"),
         {field(QStringLiteral("Number"), FieldType::Long), field(QStringLiteral("Note"), FieldType::Memo)},
         {},
         {}});
    const QString texts[] = {QStringLiteral("plain"),
                             QStringLiteral("Crème brûlée"),
                             QString(256, u'x'),
                             QString(257, u'x'),
                             QString(255, u'x') + QStringLiteral("é"),
                             QStringLiteral("é") + QString(300, u'x'),
                             QStringLiteral("kale \U0001F96C"),
                             QStringLiteral("line\nbreak\ttab")};
    for (qint32 i = 0; i < qint32(std::size(texts)); ++i)
        db.execute(QStringLiteral("INSERT INTO Notes (Number, Note) VALUES (?, ?)"),
                   {Value(i), Value(texts[i])}, OnRowError::Fail);
    Recordset rows =
        db.openRecordset(QStringLiteral("SELECT Note FROM Notes ORDER BY Number"), RecordsetType::Snapshot);
    for (const QString& text : texts) {
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.value(0).toText(), text);
        rows.moveNext();
    }
}

} // namespace
