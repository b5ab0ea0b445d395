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
    const QString file = QDir(dir.path()).filePath(QString::fromLatin1(name));
    sqlite3* handle = bench::openRaw(file);
    bench::exec(handle, "CREATE TABLE Rows (Name TEXT, Amount REAL, Serial INTEGER)");
    for (const std::string& row : rows)
        bench::exec(handle, ("INSERT INTO Rows VALUES (" + row + ")").c_str());
    sqlite3_close(handle);
    return file;
}

struct Case {
    const char* what;
    std::vector<std::string> program;
    std::vector<std::string> raw;
    bool same;
};

TEST(SameRows, ComparesEachRowWithItsCount)
{
    const std::string x = "'x', 1.5, 1";
    const std::string y = "'y', 2, 1";
    const Case cases[] = {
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
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString program = fileWith(dir, "program.db", c.program);
        const QString raw = fileWith(dir, "raw.db", c.raw);
        EXPECT_EQ(bench::sameRows("Rows", program, {}, raw, {}), c.same) << c.what;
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
    EXPECT_FALSE(bench::sameRows("Rows", file, "Serial = 1", file, "Serial = 2", {"Serial"}));
    EXPECT_TRUE(bench::sameRows("Rows", file, "Serial = 1", file, "Serial = 3 OR Serial = 2 AND Name = 'x'",
                                {"Serial"}));
    EXPECT_TRUE(bench::sameRows("Rows", file, "Serial = 1 AND rowid <> 2", file, "Serial = 3", {"Serial"}));
    EXPECT_FALSE(bench::sameRows("Rows", file, "Serial = 1 AND rowid <> 2", file, "Serial = 3"));
}

} // namespace
