/*
 * Evaluates SQL expressions over a small Lots table and compares what recordsets return with
 * expected typed values. The fixture creates the table, addLot fills it through a table recordset,
 * and first() runs a statement and reads a single value, so most tests are lists of expression and
 * result. Later tests follow the same values through aggregates, stored queries, updates and
 * parameters, then check that text keys behave alike in conditions, sorting, seeks and finds. The
 * last one closes the database, alters its file through plain SQLite and opens it again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/DbError.h"
#include "support/SqliteFiles.h"

// Expressions come back through recordsets with the values and types Jet gives them: dates stay dates
// through arithmetic and functions, money is exact to the ten-thousandth, texts compare and sort by
// their letters without regard to case in any alphabet.
namespace {

using namespace vesk;
using namespace vesk::db;

// The result of fromParts is dereferenced unchecked, so pass only parts that form a real date.
DateTime date(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *DateTime::fromParts(year, month, day, hour, minute);
}

// Takes the raw count of ten-thousandths, so money(1000) is 0.1 and money(10000) is 1.
Value money(qint64 tenThousandths)
{
    return Value(Currency::fromRaw(tenThousandths));
}

class TypedExpressionTest : public DbTest {
protected:
    // The base SetUp runs first because createTable needs its db. Label carries a unique index,
    // which is why tests that add several lots give each its own label.
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef lots;
        lots.name = QStringLiteral("Lots");
        lots.fields = {field(QStringLiteral("Made"), FieldType::Date),
                       field(QStringLiteral("Price"), FieldType::Currency),
                       field(QStringLiteral("Label"), FieldType::Text, 20),
                       field(QStringLiteral("Amount"), FieldType::Double),
                       field(QStringLiteral("Pieces"), FieldType::Long),
                       field(QStringLiteral("Note"), FieldType::Text, 20)};
        lots.indexes = {{QStringLiteral("Label"), {QStringLiteral("Label")}, true, false}};
        db.createTable(lots);
    }

    // Price is in ten-thousandths, as in money(). Note is left unset, and the tests rely on it
    // being Null; Pieces is 3 in every lot, so grouping by it yields a single group.
    void addLot(const DateTime& made, qint64 price, const QString& label, double amount = 2.5)
    {
        Recordset rs = db.openRecordset(QStringLiteral("Lots"), RecordsetType::Table);
        rs.addNew();
        rs.setValue(u"Made", Value(made));
        rs.setValue(u"Price", money(price));
        rs.setValue(u"Label", Value(label));
        rs.setValue(u"Amount", Value(amount));
        rs.setValue(u"Pieces", Value(qint32(3)));
        rs.update();
    }

    // The value of the first row's first column, read as `type` gives it.
    Value first(const QString& sql, RecordsetType type)
    {
        Recordset rs = db.openRecordset(sql, type);
        // An empty result is reported with its SQL and yields a default Value, so no column is
        // read past the end and the caller's loop can go on to its next case.
        EXPECT_FALSE(rs.eof()) << sql.toStdString();
        return rs.eof() ? Value() : rs.value(0);
    }
};

struct Case {
    const char* expression;
    Value expected;
};

TEST_F(TypedExpressionTest, ComputedColumnsCarryJetsTypeInSnapshotsAndDynasets)
{
    addLot(date(2013, 1, 5), 1000, QStringLiteral("Crème"));
    // The single lot has Price 0.1, Amount 2.5 and Pieces 3. Adding 1.25 days to January 5 gives
    // January 6 at 6:00, since a quarter of a day is six hours. Money products round half to even:
    // 0.0005 * 0.5 is 2.5 ten-thousandths and becomes 2, while 0.0015 * 0.5 is 7.5 and becomes 8.
    // Money times a Double leaves money and gives the Double 0.25. Comparisons give -1 for true.
    // With a Null Note, + yields Null but & treats it as empty text.
    const std::vector<Case> cases = {
        // date arithmetic: a number of days moves a date, two dates give the days between them
        {"[Made] + 1", Value(date(2013, 1, 6))},
        {"1 + [Made]", Value(date(2013, 1, 6))},
        {"[Made] - 1", Value(date(2013, 1, 4))},
        {"[Made] + 1.25", Value(date(2013, 1, 6, 6))},
        {"#1/10/2013# - #1/5/2013#", Value(5.0)},
        {"[Made] - #1/4/2013 12:00#", Value(0.5)},
        {"#1/10/2013# - [Made]", Value(5.0)},
        {"DateAdd('d', 2, [Made])", Value(date(2013, 1, 7))},
        {"CDate('1/7/2013')", Value(date(2013, 1, 7))},
        {"DateSerial(2013, 2, 1)", Value(date(2013, 2, 1))},
        {"DateValue([Made])", Value(date(2013, 1, 5))},
        {"IIf([Pieces] > 1, [Made], Null)", Value(date(2013, 1, 5))},
        {"Year([Made])", Value(qint16(2013))},
        // money stays money, exact to the ten-thousandth
        {"[Price] + [Price]", money(2000)},
        {"[Price] * 3", money(3000)},
        {"[Price] - 0", money(1000)},
        {"CCur(0.1) + CCur(0.2) = CCur(0.3)", Value(qint32(-1))},
        {"[Price] * 3 = 0.3", Value(qint32(-1))},
        {"CCur(0.0005) * CCur(0.5)", money(2)},
        {"CCur(0.0015) * CCur(0.5)", money(8)},
        {"[Price] * [Amount]", Value(0.25)},
        // numbers and texts
        {"[Pieces] * 2", Value(qint32(6))},
        {"[Pieces] / 2", Value(1.5)},
        {"[Label] & 'x'", Value(QStringLiteral("Crèmex"))},
        {"[Label] + 'x'", Value(QStringLiteral("Crèmex"))},
        {"[Label] + [Note]", Value::null()},
        {"[Note] & [Label]", Value(QStringLiteral("Crème"))},
        {"Format([Made], 'm/d/yyyy')", Value(QStringLiteral("1/5/2013"))},
    };
    // Each expression runs through both recordset types, and the trace names the one that failed,
    // since the loop goes on after a mismatch.
    for (const Case& c : cases) {
        const QString sql =
            QStringLiteral("SELECT %1 AS Result FROM Lots").arg(QString::fromUtf8(c.expression));
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(first(sql, RecordsetType::Snapshot), c.expected) << "snapshot";
        EXPECT_EQ(first(sql, RecordsetType::Dynaset), c.expected) << "dynaset";
    }
}

TEST_F(TypedExpressionTest, AggregatesKeepTheTypeOfWhatTheyGather)
{
    // Ten lots at 0.1 are chosen because adding 0.1 ten times in binary floating point gives
    // slightly less than 1, so Sum([Price]) = 1 holds only if the sum stays exact.
    for (int day = 1; day <= 10; ++day)
        addLot(date(2013, 1, day), 1000, QStringLiteral("Lot %1").arg(day), 0.1);
    // Sum over the whole-number Pieces comes back as a Double, 10 * 3 = 30.0, while Count gives a
    // 32-bit integer. Max of a date is still a date, so adding 1 moves January 10 to January 11.
    const std::vector<Case> cases = {
        {"Sum([Price])", money(10000)},
        {"Sum([Price]) = 1", Value(qint32(-1))},
        {"Sum([Price] * 3)", money(30000)},
        {"Max([Price])", money(1000)},
        {"Min([Made])", Value(date(2013, 1, 1))},
        {"Max([Made])", Value(date(2013, 1, 10))},
        {"First([Made])", Value(date(2013, 1, 1))},
        {"Last([Made])", Value(date(2013, 1, 10))},
        {"Max([Made]) + 1", Value(date(2013, 1, 11))},
        {"Count([Price])", Value(qint32(10))},
        {"Count(*)", Value(qint32(10))},
        {"Sum([Pieces])", Value(30.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(first(QStringLiteral("SELECT %1 FROM Lots").arg(QString::fromUtf8(c.expression)),
                        RecordsetType::Snapshot),
                  c.expected);
    }
    // In conditions and groups too: no binary rounding shows.
    EXPECT_EQ(
        first(QStringLiteral("SELECT Count(*) FROM Lots WHERE [Price] * 3 = 0.3"), RecordsetType::Snapshot),
        Value(qint32(10)));
    // All ten lots share Pieces 3 and form one group whose prices total 1. Were the total inexact,
    // HAVING would drop the group and first() would report an empty result.
    EXPECT_EQ(first(QStringLiteral("SELECT Count(*) FROM Lots GROUP BY [Pieces] HAVING Sum([Price]) = 1"),
                    RecordsetType::Snapshot),
              Value(qint32(10)));
}

TEST_F(TypedExpressionTest, StoredQueriesHandTheirTypesOn)
{
    addLot(date(2013, 1, 5), 1000, QStringLiteral("A"));
    db.setQuerySql(QStringLiteral("Next Days"),
                   QStringLiteral("SELECT [Made] + 1 AS [Next], [Price] * 2 AS Twice FROM Lots"));
    // The outer statement sees only the query's column names, so the types must come from the
    // expressions behind them: Next is January 6, and Twice is 0.2, which added to itself gives
    // 4000 ten-thousandths.
    const std::vector<Case> cases = {
        {"[Next]", Value(date(2013, 1, 6))},
        {"[Next] + 1", Value(date(2013, 1, 7))},
        {"[Next] - [Next]", Value(0.0)},
        {"[Twice] + [Twice]", money(4000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const QString sql =
            QStringLiteral("SELECT %1 AS R FROM [Next Days]").arg(QString::fromUtf8(c.expression));
        EXPECT_EQ(first(sql, RecordsetType::Snapshot), c.expected);
        EXPECT_EQ(first(sql, RecordsetType::Dynaset), c.expected);
    }
    // And through a subquery of the statement itself.
    EXPECT_EQ(first(QStringLiteral("SELECT N + 1 FROM (SELECT [Made] + 1 AS N FROM Lots) AS S"),
                    RecordsetType::Snapshot),
              Value(date(2013, 1, 7)));
}

TEST_F(TypedExpressionTest, StatementsWriteTypedResults)
{
    addLot(date(2013, 1, 5), 1000, QStringLiteral("A"));
    // The right-hand sides mix a date, money and text, and each result must fit the column it is
    // stored in: January 5 + 7 is January 12, and 0.1 * 3 is 3000 ten-thousandths.
    db.execute(QStringLiteral("UPDATE Lots SET [Made] = [Made] + 7, [Price] = [Price] * 3, "
                              "[Note] = [Label] + '!'"));
    Recordset rs = db.openRecordset(QStringLiteral("Lots"), RecordsetType::Table);
    EXPECT_EQ(rs.value(u"Made"), Value(date(2013, 1, 12)));
    EXPECT_EQ(rs.value(u"Price"), money(3000));
    EXPECT_EQ(rs.value(u"Note"), Value(QStringLiteral("A!")));
    // A parameter's type shows only when run: a date parameter moves by days too.
    Recordset moved = db.openRecordset(QStringLiteral("SELECT ? + 1 AS D FROM Lots"), RecordsetType::Snapshot,
                                       {Value(date(2013, 3, 1))});
    EXPECT_EQ(moved.value(0), Value(date(2013, 3, 2)));
}

TEST_F(TypedExpressionTest, TextIsOneKeyWhateverItsCaseInAnyAlphabet)
{
    addLot(date(2013, 1, 1), 0, QStringLiteral("Crème"));
    addLot(date(2013, 1, 1), 0, QStringLiteral("Cremf"));
    addLot(date(2013, 1, 1), 0, QStringLiteral("Crema"));
    addLot(date(2013, 1, 1), 0, QStringLiteral("ÉCLAIR"));

    // The unique index takes 'CRÈME' for the 'Crème' it has.
    EXPECT_EQ(errorNumberOf([&] { addLot(date(2013, 1, 2), 0, QStringLiteral("CRÈME")); }),
              dberr::DuplicateKey);

    // Case is ignored but accents count, so 'creme' finds nothing. Only Cremf and ÉCLAIR come
    // after 'Crème', as Crema sorts before it. These counts also need the refused 'CRÈME' row to
    // have left nothing behind.
    const std::vector<std::pair<const char*, int>> counts = {
        {"[Label] = 'CRÈME'", 1},
        {"[Label] = 'crème'", 1},
        {"[Label] = 'creme'", 0},
        {"[Label] Like 'CRÈ*'", 1},
        {"[Label] Like 'éclair'", 1},
        {"Left([Label], 3) = 'CRÈ'", 1},
        {"[Label] In ('crème', 'éclair')", 2},
        {"[Label] > 'Crème'", 2},
    };
    for (const auto& [condition, count] : counts) {
        SCOPED_TRACE(condition);
        EXPECT_EQ(
            first(QStringLiteral("SELECT Count(*) FROM Lots WHERE %1").arg(QString::fromUtf8(condition)),
                  RecordsetType::Snapshot),
            Value(qint32(count)));
    }

    // Accented letters sort beside their base letters.
    Recordset sorted = db.openRecordset(QStringLiteral("SELECT [Label] FROM Lots ORDER BY [Label]"),
                                        RecordsetType::Snapshot);
    QStringList order;
    for (; !sorted.eof(); sorted.moveNext())
        order << sorted.value(0).toText();
    // Crème falls between Crema and Cremf because è first compares as e, and the last letters a,
    // e, f decide. Byte order would put Crème after Cremf.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Crema"), QStringLiteral("Crème"), QStringLiteral("Cremf"),
                                  QStringLiteral("ÉCLAIR")}));

    // Seek and find agree with the statements.
    Recordset table = db.openRecordset(QStringLiteral("Lots"), RecordsetType::Table);
    // The index is chosen before seeking, as the key given to seek is matched against its column.
    table.setIndex(QStringLiteral("Label"));
    table.seek(u"=", {Value(QStringLiteral("CRÈME"))});
    ASSERT_FALSE(table.noMatch());
    EXPECT_EQ(table.value(u"Label"), Value(QStringLiteral("Crème")));
    // Seeking past 'crème' must skip the stored Crème, which is the same key, and land on Cremf.
    table.seek(u">", {Value(QStringLiteral("crème"))});
    EXPECT_EQ(table.value(u"Label"), Value(QStringLiteral("Cremf")));
    for (RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Lots ORDER BY [Label]"), type);
        rs.findFirst(QStringLiteral("[Label] = 'CRÈME'"));
        ASSERT_FALSE(rs.noMatch());
        EXPECT_EQ(rs.value(u"Label"), Value(QStringLiteral("Crème")));
    }
}

TEST_F(TypedExpressionTest, AnOlderFileIsReindexedInTheUnicodeOrder)
{
    addLot(date(2013, 1, 1), 0, QStringLiteral("Apple"));
    // The database is closed before its file is changed from outside, and the raw connection below
    // is likewise closed before the file is opened again.
    db.close();
    // An older layer named SQLite's own NOCASE and wrote its indexes in its ASCII order, where 'É' comes
    // after 'F'.
    sqlitefiles::makeEarlierLayout(path(QStringLiteral("test.mdb")), 1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("test.mdb")).toUtf8().constData(), &raw), SQLITE_OK);
    // Only Label is given, so the other columns stay Null. The version is set back to 1 after the
    // rows are in, marking the file as one of the older layout for the open that follows.
    const char* older = "INSERT INTO Lots (Label) VALUES ('Fig'); INSERT INTO Lots (Label) VALUES ('ÉCLAIR');"
                        "PRAGMA user_version = 1;";
    ASSERT_EQ(sqlite3_exec(raw, older, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    db = Database::open(path(QStringLiteral("test.mdb")));
    Recordset table = db.openRecordset(QStringLiteral("Lots"), RecordsetType::Table);
    table.setIndex(QStringLiteral("Label"));
    table.seek(u"=", {Value(QStringLiteral("éclair"))});
    ASSERT_FALSE(table.noMatch());
    // The step after ÉCLAIR tells the two orders apart. Rebuilt, the index runs Apple, ÉCLAIR,
    // Fig, so Fig comes next; in the old order ÉCLAIR was last and nothing would follow it.
    table.moveNext();
    EXPECT_EQ(table.value(u"Label"), Value(QStringLiteral("Fig")));
}

} // namespace
