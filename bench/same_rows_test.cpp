// The benches' comparison of the rows two sides wrote: a row counts as often as it stands.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "SameRows.h"

namespace {

// A file holding the table `Rows` with the rows given, each a statement's VALUES part.
QString fileWith(const QTemporaryDir& dir, const char* name, const std::vector<std::string>& rows)
{
    // Each name may be used once per folder, as a second file of that name would already hold Rows
    // and the CREATE TABLE would meet it.
    const QString file = QDir(dir.path()).filePath(QString::fromLatin1(name));
    sqlite3* handle = bench::openRaw(file);
    bench::exec(handle, "CREATE TABLE Rows (Name TEXT, Amount REAL, Serial INTEGER)");
    // Each row is pasted into the SQL as it stands, so text brings its own quotes and a Null is
    // the bare word NULL. With no BEGIN before it, each INSERT commits by itself and is in the
    // file once the handle is closed.
    for (const std::string& row : rows)
        bench::exec(handle, ("INSERT INTO Rows VALUES (" + row + ")").c_str());
    sqlite3_close(handle);
    return file;
}

// One comparison and its expected answer: `program` and `raw` are the rows of the two sides,
// `same` whether they count as equal, and `what` the text printed when the expectation fails.
struct Case {
    const char* what;
    std::vector<std::string> program;
    std::vector<std::string> raw;
    bool same;
};

// Shared by the tests of sameRows, sameTables and differentRows, so a case added here holds all
// three to the same answer.
std::vector<Case> comparedCases()
{
    const std::string x = "'x', 1.5, 1";
    const std::string y = "'y', 2, 1";
    // The second case is the hardest: x, x, y against x, y, y has three rows and the same two
    // distinct rows on each side, so neither a total nor a set of rows tells them apart, only the
    // count of each row. The decimal cases mark the tolerance: 1.0000001 and 1.0000002 both round
    // to 1.000000, while 1.000001 and 1.000002 stay apart.
    return {
        {"the same rows in another order", {x, y, x}, {x, x, y}, true},
        {"a row doubled on one side, another on the other", {x, x, y}, {x, y, y}, false},
        {"a row doubled on one side only", {x, x, y}, {x, y}, false},
        {"a row on one side only", {x, y}, {x}, false},
        {"numbers alike to six decimals", {"'x', 1.0000001, 1"}, {"'x', 1.0000002, 1"}, true},
        {"numbers apart at the sixth decimal", {"'x', 1.000001, 1"}, {"'x', 1.000002, 1"}, false},
        {"a Null against a value", {"'x', NULL, 1"}, {"'x', 0, 1"}, false},
        {"Nulls alike, twice on each side", {"NULL, 1, 1", "NULL, 1, 1"}, {"NULL, 1, 1", "NULL, 1, 1"}, true},
        {"no rows on either side", {}, {}, true},
    };
}

TEST(SameRows, ComparesEachRowWithItsCount)
{
    for (const Case& c : comparedCases()) {
        QTemporaryDir dir;
        const QString program = fileWith(dir, "program.db", c.program);
        const QString raw = fileWith(dir, "raw.db", c.raw);
        // The empty conditions narrow nothing, so every row of both files takes part.
        EXPECT_EQ(bench::sameRows("Rows", program, {}, raw, {}), c.same) << c.what;
        // Rows is the only table in either file, so comparing whole files must give the answer
        // that comparing the one table gives.
        EXPECT_EQ(bench::sameTables(program, raw), c.same) << c.what;
    }
}

TEST(SameRows, LeavesOutTheSkippedColumnsAndNarrowsEachSide)
{
    QTemporaryDir dir;
    // Both sides in one file, told apart by their serial numbers, which are not compared.
    const QString file = fileWith(dir, "one.db",
                                  {"'x', 1, 1", "'x', 1, 1", "'y', 2, 1", "'x', 1, 2", "'y', 2, 2",
                                   "'y', 2, 2", "'x', 1, 3", "'y', 2, 3"});
    // Serial 1 holds x, x, y and Serial 2 holds x, y, y: with Serial skipped the distinct rows
    // agree, but their counts do not.
    EXPECT_FALSE(bench::sameRows("Rows", file, "Serial = 1", file, "Serial = 2", {"Serial"}));
    // AND binds tighter than OR, so the second side is x, y from Serial 3 and the x from Serial 2,
    // which matches x, x, y.
    EXPECT_TRUE(bench::sameRows("Rows", file, "Serial = 1", file, "Serial = 3 OR Serial = 2 AND Name = 'x'",
                                {"Serial"}));
    // The rows were inserted in order into a new table, so rowid 2 is the second x; without it x,
    // y remains, as in Serial 3.
    EXPECT_TRUE(bench::sameRows("Rows", file, "Serial = 1 AND rowid <> 2", file, "Serial = 3", {"Serial"}));
    // The same rows with no column skipped: now Serial itself, 1 against 3, keeps them apart.
    EXPECT_FALSE(bench::sameRows("Rows", file, "Serial = 1 AND rowid <> 2", file, "Serial = 3"));
}

// A file whose table `Rows` (columns as declared) holds the rows given in a transaction left open: the
// rows its connection sees and no other, as a benchmark's side holds them before it rolls back.
struct OpenSide {
    sqlite3* handle;

    OpenSide(const QTemporaryDir& dir, const char* name, const char* columns,
             const std::vector<std::string>& rows)
        : handle(bench::openRaw(QDir(dir.path()).filePath(QString::fromLatin1(name))))
    {
        // Created before BEGIN, so the table is committed and only the rows belong to the open
        // transaction.
        bench::exec(handle, ("CREATE TABLE Rows (" + std::string(columns) + ")").c_str());
        bench::exec(handle, "BEGIN");
        for (const std::string& row : rows)
            bench::exec(handle, ("INSERT INTO Rows VALUES (" + row + ")").c_str());
    }
    ~OpenSide()
    {
        bench::exec(handle, "ROLLBACK");
        sqlite3_close(handle);
    }
};

TEST(DifferentRows, ComparesTheRowsOfTwoOpenTransactionsEachWithItsCount)
{
    for (const Case& c : comparedCases()) {
        QTemporaryDir dir;
        // Declared after `dir`, so both sides are rolled back and closed before the folder is
        // removed.
        const OpenSide program(dir, "program.db", "Name TEXT, Amount REAL, Serial INTEGER", c.program);
        const OpenSide raw(dir, "raw.db", "Name TEXT, Amount REAL, Serial INTEGER", c.raw);
        // The open handles are passed, not file names, because another connection would not see
        // uncommitted rows. An empty answer means no difference. Name need not be unique here:
        // several cases repeat it.
        EXPECT_EQ(bench::differentRows(program.handle, raw.handle, "Rows", {}, {"Name"}).empty(), c.same)
            << c.what;
    }
}

TEST(DifferentRows, NamesTheFirstDifferingRowByItsKeyAndWhereItDiffers)
{
    // `said` is the whole text expected, empty when nothing differs; an empty `where` compares all
    // rows.
    struct Named {
        const char* what;
        std::vector<std::string> program;
        std::vector<std::string> raw;
        std::string where;
        std::vector<std::string> key;
        std::string said;
    };
    // In the first case 1 against 1.0 is no difference, so only Amount of row y is named. In the
    // second, b is written first but a is reported, since the key decides the order, and the
    // differing b goes unmentioned.
    const Named cases[] = {
        {"a value apart beside a whole number stored as an integer and as a real",
         {"'x', 1, 1", "'y', 2.5, 1"},
         {"'x', 1.0, 1", "'y', 2.25, 1.0"},
         {},
         {"Name"},
         "[Rows] row Name y: [Amount] program 2.5, raw 2.25"},
        {"the first row by its key, with every column that differs",
         {"'b', 1, 1", "'a', 1, 1"},
         {"'b', 2, 1", "'a', 3, 2"},
         {},
         {"Name"},
         "[Rows] row Name a: [Amount] program 1, raw 3; [Serial] program 1, raw 2"},
        {"a row the raw side alone made",
         {"'x', 1, 1"},
         {"'x', 1, 1", "'y', 1, 1"},
         {},
         {"Name"},
         "[Rows] row Name y: only the raw side made it"},
        {"a row the program alone made",
         {"'x', 1, 1", "'w', 1, 1"},
         {"'x', 1, 1"},
         {},
         {"Name"},
         "[Rows] row Name w: only the program made it"},
        {"a row the program made twice",
         {"'x', 1, 1", "'x', 1, 1"},
         {"'x', 1, 1"},
         {},
         {"Name"},
         "[Rows] row Name x: [times written] program 2, raw 1"},
        {"a row named by two key columns",
         {"'x', 1, 1", "'x', 2, 2"},
         {"'x', 1, 1", "'x', 3, 2"},
         {},
         {"Name", "Serial"},
         "[Rows] row Name x, Serial 2: [Amount] program 2, raw 3"},
        {"rows left out by the WHERE clause",
         {"'x', 1, 1", "'y', 5, 2"},
         {"'x', 1, 1", "'y', 6, 2"},
         "Serial = 1",
         {"Name"},
         ""},
    };
    for (const Named& c : cases) {
        QTemporaryDir dir;
        // Columns without a type keep each value as it was written, an integer or a real.
        const OpenSide program(dir, "program.db", "Name, Amount, Serial", c.program);
        const OpenSide raw(dir, "raw.db", "Name, Amount, Serial", c.raw);
        EXPECT_EQ(bench::differentRows(program.handle, raw.handle, "Rows", c.where, c.key), c.said) << c.what;
    }
}

} // namespace
