#include <algorithm>
#include <functional>

#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

// A table recordset on a table of many fields reads with each row the fields its connection's
// recordsets on the table have read, and a field the first time it is asked for: whatever is read,
// at whatever place and in whatever order, reads as the table stores it.
namespace {

using namespace vesk;
using namespace vesk::db;

constexpr int RowCount = 20;
constexpr int FieldCount = 40;
constexpr int LateKey = 34; // the field of the index "Late", placed after most fields

QString fieldName(int position)
{
    if (position == 0)
        return QStringLiteral("Number");
    if (position == 1)
        return QStringLiteral("Name");
    return QStringLiteral("Field %1").arg(position);
}

// The value the table stores in a row's field: each field of each row its own, but for the key of
// "Late", which orders the rows neither by their number nor as they were added.
double stored(int number, int position)
{
    if (position == LateKey)
        return (number * 7 % RowCount) * 100 + position;
    return number * 100 + position;
}

// The rows' numbers in the order an index gives them; without an index, as they were added.
std::vector<int> order(const QString& index)
{
    std::vector<int> numbers;
    for (int i = 0; i < RowCount; ++i)
        numbers.push_back(i * 3 % RowCount + 1);
    if (index == u"Number")
        std::sort(numbers.begin(), numbers.end());
    else if (index == u"Name")
        std::sort(numbers.begin(), numbers.end(), std::greater<>());
    else if (index == u"Late")
        std::sort(numbers.begin(), numbers.end(),
                  [](int a, int b) { return stored(a, LateKey) < stored(b, LateKey); });
    return numbers;
}

class WideTableTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TableDef wide;
        wide.name = QStringLiteral("Wide");
        wide.fields.push_back(field(fieldName(0), FieldType::Long));
        wide.fields.push_back(field(fieldName(1), FieldType::Text, 10));
        for (int position = 2; position < FieldCount; ++position)
            wide.fields.push_back(field(fieldName(position), FieldType::Double));
        wide.indexes = {{QStringLiteral("Number"), {fieldName(0)}, true, false},
                        {QStringLiteral("Name"), {fieldName(1)}, false, false},
                        {QStringLiteral("Late"), {fieldName(LateKey)}, false, false}};
        db.createTable(wide);
        Recordset rows = db.openRecordset(QStringLiteral("Wide"), RecordsetType::Table);
        for (int number : order(QString())) {
            rows.addNew();
            rows.setValue(0, Value(qint32(number)));
            rows.setValue(1, Value(QStringLiteral("N%1").arg(100 - number)));
            for (int position = 2; position < FieldCount; ++position)
                rows.setValue(position, Value(stored(number, position)));
            rows.update();
        }
        rows.close();
        reopen();
    }

    // A connection of its own, whose recordsets have read no field yet.
    void reopen()
    {
        db.close();
        db = Database::open(path(QStringLiteral("test.mdb")));
    }

    Recordset openWide(const QString& index = QString())
    {
        Recordset table = db.openRecordset(QStringLiteral("Wide"), RecordsetType::Table);
        if (!index.isEmpty())
            table.setIndex(index);
        return table;
    }

    static double read(Recordset& table, int position) { return table.value(position).toDouble(); }
    static int number(Recordset& table) { return table.value(0).toLong(); }
    // Expects the fields of the current row at `positions` (past the name), read in that order, as stored.
    static void expectRowAsStored(Recordset& table, const std::vector<int>& positions)
    {
        const int row = number(table);
        for (int position : positions) {
            EXPECT_EQ(read(table, position), stored(row, position))
                << "row " << row << ", " << fieldName(position).toStdString();
        }
    }
};

// A walk that reads a new field at some of its rows (after the rows ahead were read in a block, and
// again further on) reads it as stored there and on every row after, and goes on to the rows that
// follow in the index: none skipped, none met twice.
TEST_F(WideTableTest, AFieldFirstReadInAWalkReadsAsStoredAndTheWalkGoesOn)
{
    struct Case {
        const char* name;
        QString index;
        bool backwards;
        std::vector<int> newFieldAt; // the steps of the walk at which a field is read the first time
    };
    const Case cases[] = {
        {"no index, forwards", QString(), false, {0, 3, 9}},
        {"no index, backwards", QString(), true, {1, 6, 13}},
        {"the number's index, forwards", QStringLiteral("Number"), false, {2, 5, 17, 19}},
        {"the number's index, backwards", QStringLiteral("Number"), true, {0, 12}},
        {"a text index, forwards", QStringLiteral("Name"), false, {4, 11}},
        {"a text index, backwards", QStringLiteral("Name"), true, {7, 8, 15}},
        {"an index on a late field, forwards", QStringLiteral("Late"), false, {1, 2, 10, 18}},
        {"an index on a late field, backwards", QStringLiteral("Late"), true, {3, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        Recordset table = openWide(c.index);
        c.backwards ? table.moveLast() : table.moveFirst();
        std::vector<int> numbers;
        std::vector<int> fieldsRead;
        for (int step = 0; !table.eof() && !table.bof(); ++step) {
            numbers.push_back(number(table));
            if (std::find(c.newFieldAt.begin(), c.newFieldAt.end(), step) != c.newFieldAt.end())
                fieldsRead.push_back(10 + step);
            expectRowAsStored(table, fieldsRead);
            c.backwards ? table.movePrevious() : table.moveNext();
        }
        std::vector<int> expected = order(c.index);
        if (c.backwards)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(numbers, expected);
    }
}

// After a seek, the row found and the rows a walk on from it meets read their new fields as stored,
// and the walk goes on in the index from the row found.
TEST_F(WideTableTest, AFieldFirstReadAfterASeekReadsAsStoredAndTheWalkGoesOn)
{
    struct Case {
        const char* comparison;
        QString index;
        Value key;
    };
    const Case cases[] = {
        {"=", QStringLiteral("Number"), qint32(5)},        {">=", QStringLiteral("Number"), qint32(5)},
        {">", QStringLiteral("Number"), qint32(5)},        {"<=", QStringLiteral("Number"), qint32(12)},
        {"<", QStringLiteral("Number"), qint32(12)},       {">=", QStringLiteral("Late"), stored(4, LateKey)},
        {"<", QStringLiteral("Late"), stored(4, LateKey)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comparison) + " in " + c.index.toStdString());
        reopen();
        Recordset table = openWide(c.index);
        const bool backwards = c.comparison[0] == '<';
        // The same seek twice: the second one reads ahead the rows the first walk met.
        for (int seek = 0; seek < 2; ++seek) {
            table.seek(QString::fromUtf8(c.comparison), {c.key});
            ASSERT_FALSE(table.noMatch());
            if (seek == 0)
                for (int steps = 0; steps < 6 && !table.eof() && !table.bof(); ++steps)
                    backwards ? table.movePrevious() : table.moveNext();
        }
        std::vector<int> expected = order(c.index);
        if (backwards)
            std::reverse(expected.begin(), expected.end());
        const int keyField = c.index == u"Late" ? LateKey : 0;
        const std::string comparison = c.comparison;
        const auto found = std::find_if(expected.begin(), expected.end(), [&](int row) {
            const double key = keyField == 0 ? row : stored(row, keyField);
            const double wanted = c.key.toDouble();
            if (comparison == "=" || comparison == ">=")
                return key >= wanted;
            if (comparison == ">")
                return key > wanted;
            return comparison == "<=" ? key <= wanted : key < wanted;
        });
        std::vector<int> numbers;
        std::vector<int> fieldsRead{20};
        for (int step = 0; !table.eof() && !table.bof(); ++step) {
            if (step == 2)
                fieldsRead.push_back(21);
            expectRowAsStored(table, fieldsRead);
            numbers.push_back(number(table));
            backwards ? table.movePrevious() : table.moveNext();
        }
        EXPECT_EQ(numbers, std::vector<int>(found, expected.end()));
        // The seek again, the table as it was: the row it finds has the fields read since.
        table.seek(QString::fromUtf8(c.comparison), {c.key});
        ASSERT_FALSE(table.noMatch());
        EXPECT_EQ(number(table), *found);
        expectRowAsStored(table, {20, 21});
    }
}

// A recordset opened on a connection whose recordsets read some fields of the table reads those with
// its rows; one on another connection, or opened before, reads them itself: all read as stored.
TEST_F(WideTableTest, RecordsetsOnOneConnectionAndOnAnotherReadTheSameValues)
{
    Recordset before = openWide(QStringLiteral("Number"));
    Recordset first = openWide(QStringLiteral("Number"));
    first.seek(u"=", {qint32(3)});
    EXPECT_EQ(read(first, 25), stored(3, 25));
    Database other = Database::open(path(QStringLiteral("test.mdb")));
    Recordset elsewhere = other.openRecordset(QStringLiteral("Wide"), RecordsetType::Table);
    elsewhere.setIndex(QStringLiteral("Number"));
    Recordset after = openWide(QStringLiteral("Number"));
    Recordset copy = first.clone();
    const struct {
        const char* name;
        Recordset* table;
    } cases[] = {{"opened after, on the same connection", &after},
                 {"opened before", &before},
                 {"on another connection", &elsewhere},
                 {"a clone", &copy}};
    int newField = 26;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> numbers;
        for (c.table->moveFirst(); !c.table->eof(); c.table->moveNext()) {
            numbers.push_back(number(*c.table));
            expectRowAsStored(*c.table, {25, newField});
        }
        EXPECT_EQ(numbers, order(QStringLiteral("Number")));
        ++newField;
    }
    EXPECT_EQ(number(first), 3);
    EXPECT_EQ(read(first, 30), stored(3, 30));
}

// A field a recordset reads one by one is learned by its connection, whether read on a row reached by a
// move or while an edit holds it: a recordset opened on the table afterwards reads it with its rows, so
// that a walk reading it at every row asks for the table's rows no more often than a walk that does not.
TEST_F(WideTableTest, AFieldReadAloneIsReadWithTheRowsOfRecordsetsOpenedAfter)
{
    // The statements that read the table's rows.
    int reads = 0;
    sqlite3_trace_v2(
        db.connection()->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void* statement, void*) {
            if (QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).contains(u"[Wide]"))
                ++*static_cast<int*>(count);
            return 0;
        },
        &reads);
    const auto readsOfAWalk = [&](const std::vector<int>& positions) {
        Recordset table = openWide(QStringLiteral("Number"));
        reads = 0;
        for (; !table.eof(); table.moveNext())
            expectRowAsStored(table, positions);
        return reads;
    };
    const int keyAlone = readsOfAWalk({});
    {
        Recordset first = openWide(QStringLiteral("Late"));
        EXPECT_EQ(read(first, 22), stored(number(first), 22));
        first.moveNext();
        first.edit();
        EXPECT_EQ(read(first, 23), stored(number(first), 23));
        first.cancelUpdate();
    }
    EXPECT_EQ(readsOfAWalk({22, 23}), keyAlone);
    sqlite3_trace_v2(db.connection()->handle(), 0, nullptr, nullptr);
}

// An edit reads a field it has not read as stored (before it sets it or while it sets others), keeps
// the values it set when it reads a new field, and writes only the fields it set.
TEST_F(WideTableTest, AnEditReadsNewFieldsAsStoredAndWritesOnlyTheFieldsItSets)
{
    Recordset table = openWide(QStringLiteral("Number"));
    table.seek(u"=", {qint32(7)});
    table.edit();
    EXPECT_EQ(read(table, 12), stored(7, 12));
    table.setValue(12, Value(1212.0));
    table.setValue(13, Value(1313.0));
    db.execute(QStringLiteral("UPDATE Wide SET [Field 14] = 1414 WHERE Number = 7"));
    EXPECT_EQ(read(table, 15), stored(7, 15));
    EXPECT_EQ(read(table, 12), 1212);
    EXPECT_EQ(read(table, 13), 1313);
    table.update();

    const std::vector<std::pair<int, double>> expected{{12, 1212},          {13, 1313},
                                                       {14, 1414},          {15, stored(7, 15)},
                                                       {16, stored(7, 16)}, {LateKey, stored(7, LateKey)}};
    for (const auto& [position, value] : expected)
        EXPECT_EQ(read(table, position), value) << fieldName(position).toStdString();
    reopen();
    Recordset fresh = openWide(QStringLiteral("Number"));
    fresh.seek(u"=", {qint32(7)});
    for (const auto& [position, value] : expected)
        EXPECT_EQ(read(fresh, position), value) << "as stored: " << fieldName(position).toStdString();
}

// A row whose fields were written without being read reads whole right: when it is deleted (which
// reads the row), and when its key moved it in the index.
TEST_F(WideTableTest, ARowWrittenInFieldsNeverReadReadsWholeAsStored)
{
    {
        SCOPED_TRACE("deleted after the update");
        Recordset table = openWide(QStringLiteral("Number"));
        table.seek(u"=", {qint32(7)});
        table.edit();
        table.setValue(17, Value(1717.0));
        table.update();
        table.deleteRecord();
        table.moveNext();
        EXPECT_EQ(number(table), 8);
        EXPECT_EQ(read(table, 17), stored(8, 17));
        EXPECT_EQ(table.recordCount(), RowCount - 1);
    }
    {
        SCOPED_TRACE("its key written with a field never read");
        Recordset table = openWide(QStringLiteral("Number"));
        table.seek(u"=", {qint32(9)});
        table.edit();
        table.setValue(0, Value(qint32(50)));
        table.setValue(18, Value(1818.0));
        table.update();
        EXPECT_EQ(number(table), 50);
        EXPECT_EQ(read(table, 18), 1818);
        EXPECT_EQ(read(table, 19), stored(9, 19));
        table.movePrevious();
        EXPECT_EQ(number(table), 20);
        EXPECT_EQ(read(table, 18), stored(20, 18));
    }
}

// A field that another statement wrote reads as written when it is first read: on a row reached by a
// move, by a seek, or read ahead in a walk; written through the same connection or another.
TEST_F(WideTableTest, AFieldWrittenByAnotherReadsAsWrittenWhenFirstRead)
{
    struct Case {
        const char* name;
        bool otherConnection;
        std::function<void(Recordset&)> place; // puts the recordset on a row of the number's index
    };
    const Case cases[] = {
        {"the first row", false, [](Recordset& table) { table.moveFirst(); }},
        {"a row found by a seek", false, [](Recordset& table) { table.seek(u">=", {qint32(6)}); }},
        {"a row read ahead", false,
         [](Recordset& table) {
             table.moveFirst();
             table.moveNext();
         }},
        {"another connection, a row found by a seek", true,
         [](Recordset& table) { table.seek(u"=", {qint32(6)}); }},
        {"another connection, a row read ahead", true,
         [](Recordset& table) {
             table.moveFirst();
             table.moveNext();
         }},
    };
    int position = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        Recordset table = openWide(QStringLiteral("Number"));
        const int readBefore = position + 15;
        EXPECT_EQ(read(table, readBefore), stored(1, readBefore));
        c.place(table);
        const int row = number(table);
        Database writer = c.otherConnection ? Database::open(path(QStringLiteral("test.mdb"))) : db;
        writer.execute(
            QStringLiteral("UPDATE Wide SET [Field %1] = -1, [Field %2] = -1 WHERE Number IN (%3, %4)")
                .arg(position)
                .arg(readBefore)
                .arg(row)
                .arg(row + 1));
        EXPECT_EQ(read(table, position), -1);
        table.moveNext();
        EXPECT_EQ(number(table), row + 1);
        EXPECT_EQ(read(table, position), -1);
        EXPECT_EQ(read(table, readBefore), -1);
        EXPECT_EQ(read(table, position + 1), stored(row + 1, position + 1));
        ++position;
    }
}

// The moves that put a recordset in a place of their own find their rows whole after fields were
// added: a bookmark, a requery, another index whose key was never read, a seek in it.
TEST_F(WideTableTest, PlacesFoundAfterFieldsWereAddedReadAsStored)
{
    Recordset table = openWide();
    table.moveFirst();
    table.moveNext();
    const int marked = number(table);
    const QByteArray bookmark = table.bookmark();
    EXPECT_EQ(read(table, 11), stored(marked, 11));
    table.moveLast();
    EXPECT_EQ(read(table, 12), stored(number(table), 12));
    table.setBookmark(bookmark);
    EXPECT_EQ(number(table), marked);
    expectRowAsStored(table, {11, 12, 13});

    table.requery();
    EXPECT_EQ(number(table), order(QString()).front());
    expectRowAsStored(table, {11, 12, 13, 14});

    table.setIndex(QStringLiteral("Late"));
    std::vector<int> numbers;
    for (; !table.eof(); table.moveNext()) {
        numbers.push_back(number(table));
        expectRowAsStored(table, {LateKey, 11, 15});
    }
    EXPECT_EQ(numbers, order(QStringLiteral("Late")));
    table.seek(u"<", {stored(5, LateKey)});
    ASSERT_FALSE(table.noMatch());
    const std::vector<int> late = order(QStringLiteral("Late"));
    const auto before = std::find(late.begin(), late.end(), 5) - 1;
    EXPECT_EQ(number(table), *before);
    expectRowAsStored(table, {16});
    table.movePrevious();
    EXPECT_EQ(number(table), *(before - 1));
    expectRowAsStored(table, {16, 17});
}

// A row deleted by another before a field of it is first read says so as a read of a deleted row does,
// also in an edit begun before the delete (every field it has not read), and a walk goes on from it
// to the next row of the index.
TEST_F(WideTableTest, ARowDeletedBeforeAFieldIsFirstReadIsReportedDeleted)
{
    std::vector<int> late = order(QStringLiteral("Late"));
    for (const bool inEdit : {false, true}) {
        for (const bool otherConnection : {false, true}) {
            SCOPED_TRACE(std::string(inEdit ? "in an edit, " : "") +
                         (otherConnection ? "deleted through another connection"
                                          : "deleted through the same connection"));
            reopen();
            Recordset table = openWide(QStringLiteral("Late"));
            table.moveNext();
            ASSERT_EQ(number(table), late[1]);
            if (inEdit)
                table.edit();
            Database writer = otherConnection ? Database::open(path(QStringLiteral("test.mdb"))) : db;
            writer.execute(QStringLiteral("DELETE FROM Wide WHERE Number = %1").arg(late[1]));
            EXPECT_EQ(errorNumberOf([&] { read(table, 28); }), dberr::RecordDeleted);
            if (inEdit) {
                EXPECT_EQ(errorNumberOf([&] { read(table, 27); }), dberr::RecordDeleted);
                table.cancelUpdate();
            }
            EXPECT_EQ(errorNumberOf([&] { table.deleteRecord(); }), dberr::RecordDeleted);
            table.moveNext();
            EXPECT_EQ(number(table), late[2]);
            expectRowAsStored(table, {28, LateKey, 27});
            late.erase(late.begin() + 1);
        }
    }
}

} // namespace
