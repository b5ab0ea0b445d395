/*
 * Exercises the shell's path, file and record helpers on real files and databases. The fixture
 * tests run in a temporary program folder holding copies of the two databases, so they can create
 * files and empty tables freely; the small rules need no folder and use a plain test. Several
 * helpers rewrite their arguments or answer through an out parameter, so the tests hand over named
 * variables and examine them after the call.
 */
#include <QFile>

#include "platform/runtime/Text.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/RecordUtilities.h"
#include "support/CompanyFixture.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::shell;

// Adds nothing to ShellTest but a suite name; each test still gets a fresh folder and session.
class PathTest : public ShellTest {};

TEST_F(PathTest, CheckPathAnswersWithTheFailureText)
{
    // Cases with an empty folder are looked up here, and the fixture's constructor does not fill
    // it in.
    session.strAppPath = programFolder();
    const QString root = m_dir.path();
    // An empty folder, so that a case can find the folder and still miss the file.
    QDir().mkpath(root + QStringLiteral("/data"));
    struct Case {
        QString folder;
        const char* file;
        const char* answer;
        QString folderAfter;
    };
    // An empty file name asks about the folder alone. A folder that is given comes back trimmed
    // and with a closing separator, whether it was found or not; an empty one stays empty.
    const Case cases[] = {
        {QString(), "vesk.mdb", "No Error", QString()}, // the program folder
        {QString(), "other.mdb", "File not found", QString()},
        {QString(), " vesk.mdb ", "No Error", QString()},
        {QString(), "vesk.mdb\t", "File not found", QString()}, // blanks only are trimmed
        {QStringLiteral("  ") + root + QStringLiteral("/data "), "vesk.mdb", "File not found",
         root + QStringLiteral("/data/")},
        {root + QStringLiteral("/data"), "", "No Error", root + QStringLiteral("/data/")},
        {root + QStringLiteral("/missing/"), "vesk.mdb", "Path not found",
         root + QStringLiteral("/missing/")},
        {root + QStringLiteral("/missing/"), "", "Path not found", root + QStringLiteral("/missing/")},
        {QStringLiteral("C:\\Vesk\\"), "vesk.mdb", "Device unavailable", QStringLiteral("C:\\Vesk\\")},
        {root + QStringLiteral("/data/"), "a/b.mdb", "Bad file name", root + QStringLiteral("/data/")},
        {QStringLiteral("tmp"), "", "No Error",
         QStringLiteral("/tmp/")}, // a bare name is taken from the root
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString() + " | " + c.file);
        // CheckPath rewrites its arguments, so it gets copies and the table keeps the given
        // values.
        QString folder = c.folder;
        QString file = QString::fromUtf8(c.file);
        QString answer;
        CheckPath(folder, file, answer);
        EXPECT_EQ(answer, QString::fromUtf8(c.answer));
        EXPECT_EQ(folder, c.folderAfter);
        // The name is trimmed when the check fails too: "vesk.mdb\t" comes back with its tab.
        EXPECT_EQ(file, vb::Trim(QString::fromUtf8(c.file)));
    }
}

TEST_F(PathTest, CreateFolderPathMakesEachLevel)
{
    QString path = m_dir.filePath(QStringLiteral("a/b/c"));
    // The result is written on failure only, so a marker that survives the call stands for
    // success.
    QString result = QStringLiteral("untouched");
    CreateFolderPath(path, result);
    EXPECT_EQ(result, QStringLiteral("untouched"));
    // The caller's variable gains the closing slash, and the second call starts from that form.
    EXPECT_EQ(path, m_dir.filePath(QStringLiteral("a/b/c/")));
    EXPECT_TRUE(QDir(path).exists());
    CreateFolderPath(path, result); // existing levels are passed over
    EXPECT_EQ(result, QStringLiteral("untouched"));

    // A plain file stands where "file/sub" needs a folder, so that level cannot be made.
    QFile blocker(m_dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (QString bad : {m_dir.filePath(QStringLiteral("file/sub")), QStringLiteral("D:\\a\\b")}) {
        QString answer;
        CreateFolderPath(bad, answer);
        EXPECT_EQ(answer, QStringLiteral("Invalid Path Syntax")) << bad.toStdString();
    }
    // A ':' that does not follow a drive letter: refused as it stands, and nothing is made.
    for (const QString& given :
         {QStringLiteral("12:"), m_dir.filePath(QStringLiteral("a:b/c")), QStringLiteral("data\\12:\\x")}) {
        SCOPED_TRACE(given.toStdString());
        QString bad = given;
        QString answer;
        CreateFolderPath(bad, answer);
        EXPECT_EQ(answer, QStringLiteral("Invalid Path Syntax"));
        // Unlike the good path above, a refused one gains no slash.
        EXPECT_EQ(bad, given);
        // "a:b/c" would leave a folder "a:b" behind if levels were made before the whole path was
        // checked.
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("a:b"))));
    }
    // The root has no level to make, so the answer stays empty.
    QString root = QStringLiteral("/");
    QString rootAnswer;
    CreateFolderPath(root, rootAnswer);
    EXPECT_EQ(rootAnswer, QString());
}

TEST(RecordUtilities, SmallRules)
{
    // Trimmed first, then filled from the left with character 48, '0': "123" needs five of them to
    // reach 8.
    EXPECT_EQ(PadLeft(QStringLiteral(" 123 "), 8, 48), QStringLiteral("00000123"));
    // A text that is too long loses its start: ten letters cut to 8 drop "ab".
    EXPECT_EQ(PadLeft(QStringLiteral("abcdefghij"), 8, 48), QStringLiteral("cdefghij"));
    EXPECT_EQ(PadLeft(QStringLiteral("\t12 "), 4, 48), QStringLiteral("0\t12")); // blanks only are trimmed
    EXPECT_EQ(lockFileName(QStringLiteral("OH"), 123), QStringLiteral("00000123.OH_"));

    const DateTime morning = *DateTime::fromParts(2013, 1, 5, 10);
    const DateTime evening = *DateTime::fromParts(2013, 1, 5, 18);
    const DateTime nextDay = *DateTime::fromParts(2013, 1, 6, 1);
    struct Case {
        int type;
        Value a, b;
        int expected;
    };
    // Dates compare by day, so 10:00 equals 18:00. Text compares by character code: "a" (97) is
    // above "B" (66). Numbers given as text compare as numbers, or "10" would come before "9.5",
    // and "x" counts as 0.
    const Case cases[] = {
        {fieldtype::Date, morning, evening, 0},
        {fieldtype::Date, evening, nextDay, -1},
        {fieldtype::Text, QStringLiteral("a"), QStringLiteral("B"), 1},
        {fieldtype::Double, QStringLiteral("10"), QStringLiteral("9.5"), 1},
        {fieldtype::Long, QStringLiteral("x"), Value(qint32(0)), 0},
        {fieldtype::Boolean, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CompareByFieldType(qint16(c.type), c.a, c.b), c.expected);
    }
    EXPECT_EQ(errorNumberOf([] { CompareByFieldType(fieldtype::Text, Value::null(), Value()); }),
              errors::InvalidUseOfNull);
    EXPECT_EQ(GetFieldTypeMaximum(fieldtype::Integer, 0), Value(qint16(32767)));
    // The date maximum comes back as text, not as a date value.
    EXPECT_EQ(GetFieldTypeMaximum(fieldtype::Date, 0), Value(QStringLiteral("12/31/9999 11:59:59 pm")));
    // For text the second argument is the length: 3 gives three characters of code 255.
    EXPECT_EQ(GetFieldTypeMaximum(fieldtype::Text, 3).toText(), QString(3, QChar(255)));

    // Locking reports success without leaving a file of the lock name behind.
    EXPECT_TRUE(LockRecordFile(QStringLiteral("OH"), 123));
    EXPECT_FALSE(QFile::exists(lockFileName(QStringLiteral("OH"), 123)));
}

TEST_F(PathTest, FilesOpenByModeWithAnErrorCode)
{
    const QString missing = path(QStringLiteral("missing.txt"));
    EXPECT_EQ(OpenFileByMode(missing, 2).varError, 1);
    EXPECT_EQ(OpenFileByMode(missing, 5).varError, 3); // a mode the program does not know is not a success
    OpenedFile written = OpenFileByMode(path(QStringLiteral("deplete.tmp")), 3, 16);
    // A failed open ends the test here, before written.file is used.
    ASSERT_EQ(written.varError, 0);
    EXPECT_EQ(written.recordLength, 16);
    written.file->write("0123456789abcdef");
    written.file->close();
    // A NUL at the end of the name does not hide the file; -1 means found and 0 not found.
    EXPECT_EQ(FileExists(path(QStringLiteral("deplete.tmp")) + QChar(0)), -1);
    EXPECT_EQ(FileExists(missing), 0);
}

TEST_F(PathTest, TablesCopyBetweenDatabasesAndSlotsAreReused)
{
    db::Database source = db::Database::open(path(QStringLiteral("vesk.mdb")));
    QFile::copy(path(QStringLiteral("vesk.mdb")), path(QStringLiteral("copy.mdb")));
    db::Database target = db::Database::open(path(QStringLiteral("copy.mdb")));
    // The copy starts with the same rows, so without emptying it equal counts would prove nothing.
    target.execute(QStringLiteral("DELETE * FROM [Unit Names]"), db::OnRowError::Fail);
    CopyTableRecords(QStringLiteral("Unit Names"), QStringLiteral("Unit Names"), source, target);
    EXPECT_EQ(target.openRecordset(QStringLiteral("Unit Names"), db::RecordsetType::Table).recordCount(),
              source.openRecordset(QStringLiteral("Unit Names"), db::RecordsetType::Table).recordCount());
    target.execute(QStringLiteral("DELETE * FROM [Report Text]"), db::OnRowError::Fail);
    // Copying from an empty table must leave the other one empty, so old rows are replaced, not
    // added to.
    CopyTableRecords(QStringLiteral("Report Text"), QStringLiteral("Report Text"), target, source);
    EXPECT_EQ(source.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table).recordCount(), 0);

    TableSlots slots;
    EXPECT_EQ(slots.OpenTableSlot(source, QStringLiteral("Items")), 1);
    EXPECT_EQ(slots.OpenTableSlot(source, QStringLiteral("Recipes")), 2);
    // Slot 2 stays open, so the next table has to take the freed number 1 rather than 3.
    slots.CloseTableSlot(1);
    EXPECT_EQ(slots.OpenTableSlot(source, QStringLiteral("Locations")), 1);
    EXPECT_EQ(slots.slot(1).name(), QStringLiteral("Locations"));
}

} // namespace
