#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

using namespace vesk;
using namespace vesk::db;

DateTime day(int d, int hour = 23, int minute = 59)
{
    return *DateTime::fromParts(2013, 1, d, hour, minute);
}

class ActivityTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createSampleTables();
        addRows();
        table = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        table.setIndex(QStringLiteral("Item"));
    }

    // Item 7 on 1/5 at 23:59 holds three records under one key: SA, US and OH, written in that order.
    void addRows()
    {
        const struct {
            qint32 item;
            int date;
            qint32 line;
            const char* type;
        } rows[] = {{7, 3, 10, "RE"}, {7, 5, 0, "SA"},  {7, 5, 0, "US"}, {7, 5, 0, "OH"},
                    {7, 9, 20, "SS"}, {8, 1, 10, "RE"}, {5, 2, 10, "RE"}};
        Recordset activity = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        for (const auto& row : rows) {
            activity.addNew();
            activity.setValue(u"Item Record Number", Value(row.item));
            activity.setValue(u"Posting Date", Value(day(row.date)));
            activity.setValue(u"Transaction Number", Value(row.line));
            activity.setValue(u"Type", Value(row.type));
            activity.update();
        }
    }

    QString type()
    {
        return table.eof() || table.bof() ? QStringLiteral("none") : table.value(u"Type").toText();
    }

    Recordset table;
};

TEST_F(ActivityTest, SeekFindsEachComparisonOverEqualKeys)
{
    struct Case {
        const char* comparison;
        std::vector<Value> keys;
        const char* found;
    };
    const Case cases[] = {
        {"=", {qint32(7), day(5), qint32(0)}, "SA"},
        {">=", {qint32(7), day(5), qint32(0)}, "SA"},
        {">", {qint32(7), day(5), qint32(0)}, "SS"},
        {"<=", {qint32(7), day(5), qint32(0)}, "OH"},
        {"<", {qint32(7), day(5), qint32(0)}, "RE"},
        {"=", {qint32(7)}, "RE"},
        {">", {qint32(7)}, "RE"}, // item 8
        {"<", {qint32(7)}, "RE"}, // item 5
        {"<=", {qint32(7), DateTime::sentinel(), qint32(999999999)}, "SS"},
        {">=", {qint32(6)}, "RE"},
        {"=", {qint32(6)}, "none"},
        {">", {qint32(8)}, "none"},
        {"<", {qint32(5)}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comparison) + " with " + std::to_string(c.keys.size()) + " keys");
        table.seek(QString::fromUtf8(c.comparison), c.keys);
        EXPECT_EQ(table.noMatch(), std::string(c.found) == "none");
        EXPECT_EQ(type(), QString::fromUtf8(c.found));
    }
    table.seek(u">", {qint32(7), day(5), qint32(0)});
    EXPECT_EQ(table.value(u"Item Record Number").toLong(), 7);
}

TEST_F(ActivityTest, EqualKeysKeepTheirOrderBothWays)
{
    table.seek(u"=", {qint32(7), day(5), qint32(0)});
    QStringList forwards;
    for (int i = 0; i < 3; ++i, table.moveNext())
        forwards << type();
    EXPECT_EQ(forwards, QStringList({QStringLiteral("SA"), QStringLiteral("US"), QStringLiteral("OH")}));

    table.seek(u"<=", {qint32(7), day(5), qint32(0)});
    QStringList backwards;
    for (int i = 0; i < 4; ++i, table.movePrevious())
        backwards << type();
    EXPECT_EQ(backwards, QStringList({QStringLiteral("OH"), QStringLiteral("US"), QStringLiteral("SA"),
                                      QStringLiteral("RE")}));

    // A failed seek forwards leaves the cursor past the end: one step back is the last row.
    table.seek(u">", {qint32(99)});
    EXPECT_TRUE(table.noMatch());
    EXPECT_TRUE(table.eof());
    table.movePrevious();
    EXPECT_EQ(table.value(u"Item Record Number").toLong(), 8);
    table.moveNext();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(errorNumberOf([&] { table.value(u"Type"); }), dberr::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { table.moveNext(); }), dberr::NoCurrentRecord);
}

TEST_F(ActivityTest, ATableSeesEveryChangeAtOnce)
{
    table.seek(u"=", {qint32(7), day(9), qint32(20)});
    db.execute(QStringLiteral(
        "INSERT INTO Activity ([Item Record Number], [Posting Date], [Transaction Number], Type) "
        "VALUES (7, #1/10/2013#, 5, 'WS')"));
    table.moveNext();
    EXPECT_EQ(type(), QStringLiteral("WS"));

    // Edit walking the index: the position stays on the edited row.
    table.edit();
    table.setValue(u"Quantity", Value(2.5));
    table.update();
    EXPECT_EQ(table.value(u"Quantity").toDouble(), 2.5);
    table.moveNext();
    EXPECT_EQ(table.value(u"Item Record Number").toLong(), 8);

    table.movePrevious();
    table.deleteRecord();
    EXPECT_EQ(errorNumberOf([&] { table.value(u"Type"); }), dberr::RecordDeleted);
    table.movePrevious();
    EXPECT_EQ(type(), QStringLiteral("SS"));
}

// Every seek and every walk from it against a model of the index order, where Null sorts first and equal
// keys keep the order written: over rows with a Null in each key part, with full and partial keys, with
// and without Nulls of their own.
TEST_F(ActivityTest, SeeksAndWalksFollowTheIndexOrderWithNullsFirst)
{
    const Value none = Value::null();
    const std::vector<std::vector<Value>> extra = {{qint32(7), none, qint32(1)},
                                                   {qint32(7), day(5), none},
                                                   {none, day(2), qint32(1)},
                                                   {qint32(7), day(5), qint32(0)},
                                                   {qint32(7), none, none},
                                                   {qint32(8), none, qint32(3)},
                                                   {none, none, none},
                                                   {qint32(7), day(9), none},
                                                   {qint32(9), day(1), qint32(1)}};
    for (const auto& key : extra) {
        Recordset add = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        add.addNew();
        add.setValue(u"Item Record Number", key[0]);
        add.setValue(u"Posting Date", key[1]);
        add.setValue(u"Transaction Number", key[2]);
        add.setValue(u"Type", Value("ZZ"));
        add.update();
    }

    // Every row numbered in the order written, in its quantity.
    Recordset written = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
    for (double number = 1; !written.eof(); written.moveNext(), ++number) {
        written.edit();
        written.setValue(u"Quantity", Value(number));
        written.update();
    }

    // The model: every row with its key and number, in index order.
    struct Row {
        std::vector<Value> key;
        double number = 0;
    };
    auto compare = [](const Value& a, const Value& b) {
        if (a.isNull() || b.isNull())
            return int(!a.isNull()) - int(!b.isNull());
        if (a.isDate())
            return a.toDate() < b.toDate() ? -1 : a.toDate() == b.toDate() ? 0 : 1;
        return a.toLong() < b.toLong() ? -1 : a.toLong() == b.toLong() ? 0 : 1;
    };
    auto compareKeys = [&](const std::vector<Value>& row, const std::vector<Value>& key) {
        for (std::size_t part = 0; part < key.size(); ++part)
            if (const int c = compare(row[part], key[part]); c != 0)
                return c;
        return 0;
    };
    std::vector<Row> model;
    Recordset all =
        db.openRecordset(QStringLiteral("SELECT * FROM Activity ORDER BY Quantity"), RecordsetType::Snapshot);
    for (; !all.eof(); all.moveNext())
        model.push_back(
            {{all.value(u"Item Record Number"), all.value(u"Posting Date"), all.value(u"Transaction Number")},
             all.value(u"Quantity").toDouble()});
    std::stable_sort(model.begin(), model.end(),
                     [&](const Row& a, const Row& b) { return compareKeys(a.key, b.key) < 0; });

    auto keyText = [](const std::vector<Value>& key) {
        QStringList parts;
        for (const Value& v : key)
            parts << (v.isNull() ? QStringLiteral("Null") : v.toText());
        return parts.join(u',').toStdString();
    };
    auto current = [&] {
        return std::vector<Value>{table.value(u"Item Record Number"), table.value(u"Posting Date"),
                                  table.value(u"Transaction Number")};
    };
    std::vector<std::vector<Value>> keys;
    for (const Row& row : model)
        for (std::size_t parts = 1; parts <= 3; ++parts)
            keys.emplace_back(row.key.begin(), row.key.begin() + std::ptrdiff_t(parts));
    keys.push_back({qint32(6), day(4), qint32(0)});
    keys.push_back({qint32(7), day(6), qint32(0)});
    for (const auto& key : keys) {
        for (const char* comparison : {">", ">=", "<", "<="}) {
            SCOPED_TRACE(std::string(comparison) + " " + keyText(key));
            const bool forward = comparison[0] == '>';
            const bool inclusive = comparison[1] == '=';
            // The model's answer: the first row beyond the key, and all after it in that direction.
            std::vector<std::size_t> expected;
            for (std::size_t i = 0; i < model.size(); ++i) {
                const std::size_t at = forward ? i : model.size() - 1 - i;
                const int c = compareKeys(model[at].key, key);
                if (forward ? (c > 0 || (inclusive && c == 0)) : (c < 0 || (inclusive && c == 0)))
                    expected.push_back(at);
            }
            table.seek(QString::fromLatin1(comparison), key);
            ASSERT_EQ(table.noMatch(), expected.empty());
            for (std::size_t at : expected) {
                ASSERT_FALSE(forward ? table.eof() : table.bof());
                ASSERT_EQ(table.value(u"Quantity").toDouble(), model[at].number)
                    << keyText(current()) << " for " << keyText(model[at].key);
                forward ? table.moveNext() : table.movePrevious();
            }
            EXPECT_TRUE(forward ? table.eof() : table.bof());
        }
    }
}

// Posting's walk: a table recordset rewrites each row as it goes along its index. Its reading ahead
// must not hide what other writers do to the rows ahead, nor where its own row went.
TEST_F(ActivityTest, AWalkThatWritesSeesWhatOthersWriteAhead)
{
    struct Case {
        const char* name;
        std::function<void(Recordset& walker)> change; // made on the second row, after it was written
        const char* visited;
    };
    const Case cases[] = {
        {"nothing else", [](Recordset&) {}, "RE RE SA US OH SS RE"},
        {"a statement rewrites a row ahead",
         [&](Recordset&) { db.execute(QStringLiteral("UPDATE Activity SET Type = 'XX' WHERE Type = 'SS'")); },
         "RE RE SA US OH XX RE"},
        {"a statement adds a row ahead",
         [&](Recordset&) {
             db.execute(
                 QStringLiteral("INSERT INTO Activity ([Item Record Number], [Posting Date], [Transaction "
                                "Number], Type) VALUES (7, #1/10/2013#, 5, 'WS')"));
         },
         "RE RE SA US OH SS WS RE"},
        {"another recordset deletes a row ahead",
         [&](Recordset&) {
             Recordset other = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
             other.setIndex(QStringLiteral("Item"));
             other.seek(u"=", {qint32(7), day(5), qint32(0)});
             other.moveNext();
             other.deleteRecord();
         },
         "RE RE SA OH SS RE"},
        {"a clone adds a row ahead",
         [&](Recordset& walker) {
             Recordset clone = walker.clone();
             clone.addNew();
             clone.setValue(u"Item Record Number", Value(qint32(7)));
             clone.setValue(u"Posting Date", Value(day(5)));
             clone.setValue(u"Transaction Number", Value(qint32(0)));
             clone.setValue(u"Type", Value("TR"));
             clone.update();
         },
         "RE RE SA US OH TR SS RE"},
        {"the walk gives its own row a key at the end",
         [&](Recordset& walker) {
             walker.edit();
             walker.setValue(u"Item Record Number", Value(qint32(9)));
             walker.update();
         },
         "RE RE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction undone(db);
        Recordset walker = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        walker.setIndex(QStringLiteral("Item"));
        QStringList visited;
        int written = 0;
        for (; !walker.eof(); walker.moveNext()) {
            visited << walker.value(u"Type").toText();
            walker.edit();
            walker.setValue(u"Quantity", Value(double(++written)));
            walker.update();
            EXPECT_EQ(walker.value(u"Quantity").toDouble(), written);
            if (written == 2)
                c.change(walker);
        }
        EXPECT_EQ(visited.join(u' '), QString::fromUtf8(c.visited));
        Recordset quantities =
            db.openRecordset(QStringLiteral("SELECT Count(*) FROM Activity WHERE Quantity Is Not Null"),
                             RecordsetType::Snapshot);
        EXPECT_EQ(quantities.value(0).toLong(), written);
    }
}

// A table keeps the row it stands on, and the rows it read ahead, while only other tables are written;
// every way its own rows can change without its cursor is still seen at once.
// A forward-only recordset gives the rows and values a snapshot of the query gives, in its order, reading
// one row at a time: a snapshot of the same query, or another forward-only recordset of it, read
// during the walk does not move it, and rows written to another table meanwhile do not disturb it. Past the last row it stands at eof, and
// moveLast stands on that row again. It goes only forwards.
TEST_F(ActivityTest, AForwardOnlyRecordsetReadsTheSnapshotsRowsOneAtATime)
{
    // DISTINCTROW, as the activity report asks, gives its snapshot no hidden row numbers: the snapshot
    // runs the very statement text that the forward-only recordset runs.
    const QString sql = QStringLiteral("SELECT DISTINCTROW * FROM Activity WHERE [Item Record Number] >= ? "
                                       "ORDER BY [Posting Date] DESC, Type");
    Recordset snapshot = db.openRecordset(sql, RecordsetType::Snapshot, {Value(6)});
    Recordset forward = db.openRecordset(sql, RecordsetType::ForwardOnly, {Value(6)});
    ASSERT_EQ(forward.fieldCount(), snapshot.fieldCount());
    EXPECT_FALSE(forward.updatable());
    EXPECT_FALSE(forward.bof());
    forward.moveFirst(); // where it stands already
    int rows = 0;
    for (; !forward.eof(); forward.moveNext(), snapshot.moveNext(), ++rows) {
        ASSERT_FALSE(snapshot.eof());
        for (int field = 0; field < forward.fieldCount(); ++field)
            EXPECT_EQ(forward.value(field), snapshot.value(field)) << rows << " " << field;
        EXPECT_EQ(forward.recordCount(), rows + 1);
        if (rows == 1) {
            Recordset again = db.openRecordset(sql, RecordsetType::Snapshot, {Value(6)});
            EXPECT_EQ(again.recordCount(), 6);
            Recordset alongside = db.openRecordset(sql, RecordsetType::ForwardOnly, {Value(6)});
            alongside.moveLast();
            db.execute(QStringLiteral("INSERT INTO Items ([Item Name]) VALUES ('Mint')"));
        }
    }
    EXPECT_TRUE(snapshot.eof());
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(errorNumberOf([&] { forward.value(u"Type"); }), dberr::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { forward.moveNext(); }), dberr::NoCurrentRecord);
    forward.moveLast();
    snapshot.moveLast();
    EXPECT_FALSE(forward.eof());
    EXPECT_EQ(forward.value(u"Type"), snapshot.value(u"Type"));
    EXPECT_EQ(forward.value(u"Posting Date"), Value(day(1)));

    Recordset fresh = db.openRecordset(sql, RecordsetType::ForwardOnly, {Value(6)});
    fresh.moveLast();
    EXPECT_EQ(fresh.recordCount(), 6);
    EXPECT_EQ(fresh.value(u"Type"), snapshot.value(u"Type"));
    const std::pair<const char*, std::function<void()>> backwards[] = {
        {"movePrevious", [&] { fresh.movePrevious(); }},
        {"moveFirst after moving", [&] { fresh.moveFirst(); }},
        {"move back", [&] { fresh.move(-1); }},
        {"bookmark", [&] { (void)fresh.bookmark(); }},
        {"findFirst", [&] { fresh.findFirst(QStringLiteral("Type = 'RE'")); }},
        {"requery", [&] { fresh.requery(); }},
        {"clone", [&] { (void)fresh.clone(); }},
    };
    for (const auto& [name, call] : backwards)
        EXPECT_EQ(errorNumberOf(call), dberr::OperationNotSupported) << name;
    EXPECT_EQ(errorNumberOf([&] { fresh.edit(); }), dberr::ReadOnly);
    EXPECT_EQ(errorNumberOf([&] { fresh.addNew(); }), dberr::ReadOnly);
}

TEST_F(ActivityTest, RowsReadStayOnlyWhileNothingWritesTheirTable)
{
    sqlite3* handle = db.connection()->handle();
    const auto raw = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    };
    // Writing a Stats row rewrites the SS record through a trigger, a statement on another table.
    raw("CREATE TRIGGER [Stats rewrite activity] AFTER INSERT ON Stats BEGIN UPDATE Activity SET "
        "Type = 'XX' WHERE Type = 'SS'; END");
    const auto execute = [&](const char* sql) { return [&, sql] { db.execute(QString::fromUtf8(sql)); }; };
    struct Case {
        const char* name;
        std::function<void()> before; // in the transaction, before the rows are read
        std::function<void()> change; // once they are
        const char* standing;         // the type read again on the row the table stood on (7 on 1/9)
        const char* walked;           // the types met by a walk that read the rows after OH before
    };
    const Case cases[] = {
        {"another table written", [] {}, execute("INSERT INTO Groups ([Item Record Number]) VALUES (7)"),
         "SS", "RE RE SA US OH SS RE"},
        {"a trigger of another table's write", [] {},
         execute("INSERT INTO Stats ([Item Record Number]) VALUES (7)"), "XX", "RE RE SA US OH XX RE"},
        {"the table emptied at once", [] {}, [&] { raw("DELETE FROM Activity"); }, "deleted",
         "RE RE SA US OH"},
        {"the transaction rolled back", execute("UPDATE Activity SET Type = 'ZZ' WHERE Type = 'SS'"),
         [&] {
             db.rollback();
             db.beginTrans();
         },
         "SS", "RE RE SA US OH SS RE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.beginTrans();
        c.before();
        table.seek(u"=", {qint32(7), day(9), qint32(20)});
        Recordset walker = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        walker.setIndex(QStringLiteral("Item"));
        QStringList walked{walker.value(u"Type").toText()};
        while (walked.back() != u"OH") { // left on OH, the rows after it read ahead
            walker.moveNext();
            walked << walker.value(u"Type").toText();
        }
        c.change();
        QString standing;
        try {
            standing = type();
        } catch (const RuntimeError& error) {
            standing =
                error.number() == dberr::RecordDeleted ? QStringLiteral("deleted") : error.description();
        }
        EXPECT_EQ(standing, QString::fromUtf8(c.standing));
        for (walker.moveNext(); !walker.eof(); walker.moveNext())
            walked << walker.value(u"Type").toText();
        EXPECT_EQ(walked.join(u' '), QString::fromUtf8(c.walked));
        db.rollback();
    }
}

// After a table writes its own row, the fields it wrote read as stored, and a field that a trigger of
// that write changed too.
TEST_F(ActivityTest, ARowWrittenReadsAsStoredWithWhatItsTriggersWrote)
{
    ASSERT_EQ(
        sqlite3_exec(db.connection()->handle(),
                     "CREATE TRIGGER [Counted] AFTER UPDATE OF Quantity ON Activity WHEN NEW.Quantity > 100 "
                     "BEGIN UPDATE Activity SET Type = 'OF' WHERE rowid = NEW.rowid; END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    Transaction writing(db);
    table.seek(u"=", {qint32(7), day(9), qint32(20)});
    for (const double quantity : {2.0, 200.0}) {
        table.edit();
        table.setValue(u"Quantity", Value(QStringLiteral("%1").arg(quantity))); // a text, stored as a number
        table.update();
        EXPECT_EQ(type(), quantity > 100 ? QStringLiteral("OF") : QStringLiteral("SS"));
        EXPECT_EQ(table.value(u"Transaction Number").toLong(), 20);
        EXPECT_EQ(table.value(u"Quantity"), Value(quantity));
    }
}

// A field a table wrote itself reads as the table stores it: a value SQLite keeps otherwise than it
// was given reads as kept, never as it was written.
TEST_F(ActivityTest, FieldsWrittenReadAsTheTableStoresThem)
{
    const QString loneSurrogate = QStringLiteral("A") + QChar(char16_t(0xD800));
    struct Case {
        const char* name;
        const char16_t* field;
        Value written;
    };
    const Case cases[] = {
        {"a number", u"Quantity", Value(2.5)},
        {"not a number, kept as Null", u"Quantity", Value(std::nan(""))},
        {"minus zero, kept as zero", u"Quantity", Value(-0.0)},
        {"a text", u"Type", Value(QStringLiteral("WS"))},
        {"a text UTF-8 cannot carry", u"Type", Value(loneSurrogate)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Within a transaction, as posting writes: nothing but the recordset's own write moves the table.
        Transaction writing(db);
        table.seek(u"=", {qint32(7), day(9), qint32(20)});
        table.edit();
        table.setValue(c.field, c.written);
        table.update();
        Recordset fresh = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        fresh.setIndex(QStringLiteral("Item"));
        fresh.seek(u"=", {qint32(7), day(9), qint32(20)});
        const Value stored = fresh.value(c.field);
        const Value read = table.value(c.field);
        EXPECT_EQ(read, stored);
        if (read.type() == ValueType::Double) {
            EXPECT_EQ(std::signbit(read.toDouble()), std::signbit(stored.toDouble()));
        }
    }
}

// An edit gives the row as it was when the edit began, whatever is written to it meanwhile, and stores
// only the fields it set.
TEST_F(ActivityTest, AnEditHoldsItsRowAndStoresTheFieldsItSet)
{
    table.seek(u"=", {qint32(7), day(9), qint32(20)});
    table.edit();
    db.execute(QStringLiteral("UPDATE Activity SET Type = 'XX', Quantity = 9 WHERE Type = 'SS'"));
    EXPECT_EQ(table.value(u"Type").toText(), QStringLiteral("SS"));
    EXPECT_TRUE(table.value(u"Quantity").isNull());
    table.setValue(u"Quantity", Value(3.0));
    EXPECT_EQ(table.value(u"Quantity").toDouble(), 3.0);
    table.update();
    EXPECT_EQ(type(), QStringLiteral("XX"));
    EXPECT_EQ(table.value(u"Quantity").toDouble(), 3.0);
}

// A seek made again finds what the table holds now: the rows an earlier seek of the same key found, and
// read ahead for a walk, serve only while nothing wrote the table, through the recordset's connection or
// through another (of this program or another, on a file not held alone).
TEST_F(ActivityTest, ASeekMadeAgainFindsWhatTheTableHoldsNow)
{
    struct Case {
        const char* name;
        const char* comparison;
        std::function<void()> change; // between the two seeks
        const char* walked;           // the types met by the second seek and a walk on from it
    };
    Database writer;
    const auto execute = [&](const char* sql) {
        return [&, sql] { writer.execute(QString::fromUtf8(sql)); };
    };
    const Case cases[] = {
        {"nothing written", ">", [] {}, "SS RE"},
        {"another table written", ">", execute("INSERT INTO Groups ([Item Record Number]) VALUES (7)"),
         "SS RE"},
        {"a row added where the seek lands", ">",
         execute("INSERT INTO Activity ([Item Record Number], [Posting Date], [Transaction Number], Type) "
                 "VALUES (7, #1/6/2013#, 5, 'WS')"),
         "WS SS RE"},
        {"a row added where the walk goes", ">",
         execute("INSERT INTO Activity ([Item Record Number], [Posting Date], [Transaction Number], Type) "
                 "VALUES (7, #1/10/2013#, 5, 'TR')"),
         "SS TR RE"},
        {"a row read ahead rewritten", ">", execute("UPDATE Activity SET Type = 'XX' WHERE Type = 'SS'"),
         "XX RE"},
        {"the row found deleted", "<=", execute("DELETE FROM Activity WHERE Type = 'OH'"), "US SA RE RE"},
    };
    for (const bool throughAnother : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(throughAnother ? "written through another connection" : "written through its own");
            // Another connection commits its change, which is then taken out; the recordset's own is undone.
            std::optional<Transaction> undone;
            if (throughAnother) {
                writer = Database::open(path(QStringLiteral("test.mdb")));
            } else {
                writer = db;
                undone.emplace(db);
            }
            const std::vector<Value> key{qint32(7), day(5), qint32(0)};
            const bool forwards = std::string(c.comparison) == ">";
            // The first walk from the seek goes to the end: the second seek of its shape reads ahead.
            for (int seek = 0; seek < 2; ++seek) {
                table.seek(QString::fromUtf8(c.comparison), key);
                if (seek == 0) {
                    while (!table.eof() && !table.bof())
                        forwards ? table.moveNext() : table.movePrevious();
                    c.change();
                }
            }
            QStringList walked;
            for (; !table.eof() && !table.bof(); forwards ? table.moveNext() : table.movePrevious())
                walked << type();
            EXPECT_EQ(walked.join(u' '), QString::fromUtf8(c.walked));
            if (throughAnother) {
                writer.close();
                db.execute(QStringLiteral("DELETE FROM Activity"));
                db.execute(QStringLiteral("DELETE FROM Groups"));
                addRows();
            }
        }
    }
}

// A seek of the key of the row a table stands on, in a unique index, finds the row as the table holds
// it: as the table wrote it, or as another wrote it since, through the same connection or another; so
// too on a connection opened without holding its file alone, which may take nothing it remembers of the
// file as standing.
TEST_F(DbTest, ASeekOfTheRowStoodOnFindsItAsTheTableHoldsIt)
{
    createSampleTables();
    struct Case {
        const char* name;
        bool throughAnother;
        bool readerOpened; // the table's connection opened (not made), sharing its file
    };
    for (const Case& c : {Case{"written through its own", false, false},
                          Case{"written through another connection", true, false},
                          Case{"read on a connection opened to share its file", true, true}}) {
        SCOPED_TRACE(c.name);
        db.execute(QStringLiteral("DELETE FROM Items"));
        const qint32 basil = addItem(QStringLiteral("Basil"), 1);
        Database writer = c.throughAnother ? Database::open(path(QStringLiteral("test.mdb"))) : db;
        Database reader = c.readerOpened ? Database::open(path(QStringLiteral("test.mdb"))) : db;
        Recordset items = reader.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
        items.setIndex(QStringLiteral("PrimaryKey"));
        // Written in a transaction, which keeps every other connection out only until it commits.
        Transaction writing(reader);
        items.seek(u"=", {Value(basil)});
        items.edit();
        items.setValue(u"Cost", Value(Currency::fromDouble(2)));
        items.update();
        items.seek(u"=", {Value(basil)});
        EXPECT_FALSE(items.noMatch());
        EXPECT_EQ(items.value(u"Cost").toDouble(), 2);
        writing.commit();
        writer.execute(QStringLiteral("UPDATE Items SET Cost = 3"));
        items.seek(u"=", {Value(basil)});
        EXPECT_EQ(items.value(u"Cost").toDouble(), 3);
        writer.execute(QStringLiteral("DELETE FROM Items"));
        items.seek(u"=", {Value(basil)});
        EXPECT_TRUE(items.noMatch());
    }
}

// An amount a table wrote itself reads as the table stores it, however large: one with a fraction is
// stored as the nearest double, which past about 2^50 ten-thousandths may lie a ten-thousandth or more
// away; a whole one is stored and read exactly.
TEST_F(DbTest, AnAmountWrittenReadsAsTheTableStoresIt)
{
    createSampleTables();
    const qint32 basil = addItem(QStringLiteral("Basil"), 1);
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    items.setIndex(QStringLiteral("PrimaryKey"));
    struct Case {
        const char* name;
        qint64 written; // in ten-thousandths
        qint64 stored;
    };
    const Case cases[] = {
        {"cents", 123456789, 123456789},
        {"a fraction below 2^50", 1125899906842623, 1125899906842623},
        {"a fraction past 2^51, stored a ten-thousandth below", 3000000000000007, 3000000000000006},
        {"a fraction past 2^53", 9007199254740993, 9007199254740992},
        {"a whole amount past 2^59", 1000000000000010000, 1000000000000010000},
        // 24,372,336,134,588.9984 is bound as the double 24,372,336,134,589, which SQLite holds as an
        // integer: whole units.
        {"a fraction past 2^57 whose double is a whole amount", 243723361345889984, 243723361345890000},
        {"a fraction past ten trillion", 100000000000012345, 100000000000012336},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Within a transaction, as posting writes: nothing but the recordset's own write moves the table.
        Transaction writing(db);
        items.seek(u"=", {Value(basil)});
        items.edit();
        items.setValue(u"Cost", Value(Currency::fromRaw(c.written)));
        items.update();
        const Value stored = Value(Currency::fromRaw(c.stored));
        EXPECT_EQ(items.value(u"Cost"), stored);
        Recordset fresh = db.openRecordset(QStringLiteral("SELECT Cost FROM Items"), RecordsetType::Snapshot);
        EXPECT_EQ(fresh.value(u"Cost"), stored);
        writing.commit();
    }
}

TEST_F(DbTest, AnEmptyRecordsetIsAtBothEnds)
{
    createSampleTables();
    for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot,
                               RecordsetType::ForwardOnly}) {
        Recordset items = db.openRecordset(QStringLiteral("Items"), type);
        EXPECT_TRUE(items.bof());
        EXPECT_TRUE(items.eof());
        EXPECT_EQ(errorNumberOf([&] { items.moveNext(); }), dberr::NoCurrentRecord);
    }
}

TEST_F(DbTest, AddNewGivesTheNumberBeforeUpdateAndLastModifiedFindsTheRow)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"));
    Recordset items = db.openRecordset(QStringLiteral("SELECT * FROM Items ORDER BY [Item Name]"));
    items.addNew();
    const qint32 number = items.value(u"Record Number").toLong();
    EXPECT_EQ(items.value(u"Location").toText(), QStringLiteral("Not Set"));
    EXPECT_EQ(items.value(u"Active"), Value(false));
    items.setValue(u"Item Name", Value(QStringLiteral("Anise")));
    items.update();
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Basil")); // still where it was
    items.setBookmark(items.lastModified());
    EXPECT_EQ(items.value(u"Record Number").toLong(), number);
    EXPECT_EQ(items.absolutePosition(), 1); // added rows come last
    EXPECT_EQ(items.recordCount(), 2);

    items.edit();
    items.setValue(u"Cost", Value(Currency::fromRaw(12345)));
    items.cancelUpdate();
    EXPECT_TRUE(items.value(u"Cost").isNull());
    EXPECT_EQ(errorNumberOf([&] { items.update(); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(errorNumberOf([&] { items.setValue(u"Cost", Value(1.0)); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(errorNumberOf([&] { items.value(u"No Such Field"); }), dberr::ItemNotFound);
}

TEST_F(DbTest, DynasetThroughAJoinWritesEachBaseTable)
{
    createSampleTables();
    const qint32 basil = addItem(QStringLiteral("Basil"), 2);
    const qint32 thyme = addItem(QStringLiteral("Thyme"), 3);
    db.execute(
        QStringLiteral("INSERT INTO Stats ([Item Record Number], [On Hand]) VALUES (%1, 5)").arg(thyme));

    Recordset joined = db.openRecordset(QStringLiteral(
        "SELECT * FROM Items LEFT JOIN Stats ON Items.[Record Number] = Stats.[Item Record Number]"));
    ASSERT_TRUE(joined.updatable());
    joined.findFirst(QStringLiteral("[On Hand] > 4"));
    ASSERT_FALSE(joined.noMatch());
    EXPECT_EQ(joined.value(u"Item Name").toText(), QStringLiteral("Thyme"));
    joined.findNext(QStringLiteral("[On Hand] > 4"));
    EXPECT_TRUE(joined.noMatch());
    EXPECT_EQ(joined.value(u"Item Name").toText(), QStringLiteral("Thyme"));

    // Editing both tables of the row.
    joined.edit();
    joined.setValue(u"Cost", Value(4.0));
    joined.setValue(u"On Hand", Value(6.0));
    joined.update();
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT [On Hand] FROM Stats"), RecordsetType::Snapshot)
                  .value(0)
                  .toDouble(),
              6.0);

    // Basil has no Stats row: the first write creates it, tied to the item.
    joined.findFirst(QStringLiteral("[Item Name] = 'Basil'"));
    EXPECT_TRUE(joined.value(u"On Hand").isNull());
    joined.edit();
    joined.setValue(u"On Hand", Value(1.5));
    joined.update();
    EXPECT_EQ(joined.value(u"On Hand").toDouble(), 1.5);
    Recordset stats =
        db.openRecordset(QStringLiteral("SELECT [Item Record Number] FROM Stats WHERE [On Hand] = 1.5"),
                         RecordsetType::Snapshot);
    ASSERT_EQ(stats.recordCount(), 1);
    EXPECT_EQ(stats.value(0).toLong(), basil);
}

TEST_F(DbTest, AChangedJoinKeyShowsTheNewPartnerAtOnce)
{
    createSampleTables();
    const qint32 basil = addItem(QStringLiteral("Basil"));
    const qint32 thyme = addItem(QStringLiteral("Thyme"));
    db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (%1, 'Herbs')")
                   .arg(basil));
    Recordset groups = db.openRecordset(QStringLiteral(
        "SELECT * FROM Groups INNER JOIN Items ON Groups.[Item Record Number] = Items.[Record Number]"));
    EXPECT_EQ(groups.value(u"Item Name").toText(), QStringLiteral("Basil"));
    groups.edit();
    groups.setValue(u"Groups.Item Record Number", Value(thyme));
    groups.update();
    EXPECT_EQ(groups.value(u"Item Name").toText(), QStringLiteral("Thyme"));

    // Deleting through the join removes the group row, not the item it looks up.
    groups.deleteRecord();
    EXPECT_EQ(db.openRecordset(QStringLiteral("Groups"), RecordsetType::Table).recordCount(), 0);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Items"), RecordsetType::Table).recordCount(), 2);
    EXPECT_EQ(errorNumberOf([&] { groups.value(u"Item Name"); }), dberr::RecordDeleted);
}

TEST_F(DbTest, BookmarksSurviveRequeryAndClonesMoveAlone)
{
    createSampleTables();
    for (const char* name : {"Basil", "Dill", "Mint", "Sage"})
        addItem(QString::fromUtf8(name));
    Recordset items = db.openRecordset(QStringLiteral("SELECT * FROM Items ORDER BY [Item Name]"));
    items.moveLast();
    const QByteArray sage = items.bookmark();
    db.execute(QStringLiteral("INSERT INTO Items ([Item Name]) VALUES ('Anise')"));
    items.requery();
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Anise"));
    items.setBookmark(sage);
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Sage"));
    EXPECT_EQ(items.absolutePosition(), 4);

    Recordset other = items.clone();
    other.moveFirst();
    other.moveNext();
    EXPECT_EQ(other.value(u"Item Name").toText(), QStringLiteral("Basil"));
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Sage"));
    other.setBookmark(sage);
    EXPECT_EQ(other.absolutePosition(), 4);
    items.move(-2);
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Dill"));
    items.move(-5);
    EXPECT_TRUE(items.bof());
    EXPECT_EQ(errorNumberOf([&] { items.setBookmark(QByteArray("nonsense")); }), dberr::InvalidBookmark);
}

TEST_F(DbTest, SnapshotsKeepTheirRowsAndDynasetsTheirMembers)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    Recordset snapshot = db.openRecordset(QStringLiteral("SELECT * FROM Items"), RecordsetType::Snapshot);
    Recordset dynaset = db.openRecordset(QStringLiteral("SELECT * FROM Items"));
    db.execute(QStringLiteral("UPDATE Items SET Cost = 7"));
    db.execute(QStringLiteral("INSERT INTO Items ([Item Name]) VALUES ('Mint')"));

    EXPECT_EQ(snapshot.value(u"Cost").toDouble(), 2);
    EXPECT_EQ(snapshot.recordCount(), 1);
    EXPECT_FALSE(snapshot.updatable());
    EXPECT_EQ(errorNumberOf([&] { snapshot.edit(); }), dberr::ReadOnly);
    EXPECT_EQ(dynaset.value(u"Cost").toDouble(), 7);
    EXPECT_EQ(dynaset.recordCount(), 1);

    snapshot.findFirst(QStringLiteral("[Item Name] = 'basil'"));
    EXPECT_FALSE(snapshot.noMatch());
    snapshot.findFirst(QStringLiteral("[Item Name] = 'Mint'"));
    EXPECT_TRUE(snapshot.noMatch());
}

// Snapshots of one query share what the connection worked out for it and the statement that reads it:
// each keeps the rows of its own parameters, a failed open leaves nothing behind for the next, and a
// change of the table's fields is seen by the next snapshot.
TEST_F(DbTest, SnapshotsOfOneQueryKeepTheirOwnRows)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    addItem(QStringLiteral("Mint"), 3);
    const QString sql = QStringLiteral("SELECT * FROM Items WHERE Cost >= ? ORDER BY Cost");
    Recordset both = db.openRecordset(sql, RecordsetType::Snapshot, {Value(1.0)});
    EXPECT_EQ(errorNumberOf([&] { db.openRecordset(sql, RecordsetType::Snapshot, {}); }),
              dberr::TooFewParameters);
    Recordset mint = db.openRecordset(sql, RecordsetType::Snapshot, {Value(3.0)});
    both.moveLast();
    const QByteArray mintInBoth = both.bookmark();
    both.requery();
    EXPECT_EQ(both.recordCount(), 2);
    both.setBookmark(mintInBoth);
    EXPECT_EQ(both.value(u"Item Name").toText(), QStringLiteral("Mint"));
    EXPECT_EQ(mint.recordCount(), 1);
    EXPECT_EQ(mint.value(u"Item Name").toText(), QStringLiteral("Mint"));

    db.addField(QStringLiteral("Items"), field(QStringLiteral("Shelf"), FieldType::Text, 10));
    db.execute(QStringLiteral("UPDATE Items SET Shelf = 'Dry'"));
    Recordset shelved = db.openRecordset(sql, RecordsetType::Snapshot, {Value(1.0)});
    EXPECT_EQ(shelved.value(u"Shelf").toText(), QStringLiteral("Dry"));
    EXPECT_EQ(shelved.fieldCount(), both.fieldCount() + 1);
}

TEST_F(DbTest, AggregatesOpenReadOnly)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    addItem(QStringLiteral("Mint"), 3);
    Recordset total = db.openRecordset(QStringLiteral("SELECT Sum(Cost) AS Total FROM Items"));
    EXPECT_FALSE(total.updatable());
    EXPECT_EQ(total.value(u"Total").toDouble(), 5);
}

// A field is found by its name in any case, brackets or none, and by its table's name before it; a name
// two columns share answers the first of them, however it is spelled.
TEST_F(DbTest, FieldsAreNamedInAnyCaseAndASharedNameAnswersTheFirstColumn)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    Recordset row = db.openRecordset(
        QStringLiteral("SELECT [Item Name], Cost, 7 AS [ITEM NAME], 9 AS [item name] FROM Items"),
        RecordsetType::Snapshot);
    for (const char16_t* name : {u"Item Name", u"ITEM NAME", u"item name", u"iTeM nAmE", u"[Item Name]",
                                 u"[ITEM NAME]", u"Items.Item Name"})
        EXPECT_EQ(row.value(QStringView(name)).toText(), u"Basil") << QString::fromUtf16(name).toStdString();
    for (const char16_t* name : {u"Cost", u"COST", u"Items.Cost", u"items.COST", u"[Cost]"})
        EXPECT_EQ(row.value(QStringView(name)).toDouble(), 2) << QString::fromUtf16(name).toStdString();
    EXPECT_THROW(row.value(u"Price"), DbError);
    EXPECT_TRUE(row.hasField(u"Item Name"));
    EXPECT_TRUE(row.hasField(u"items.cost"));
    EXPECT_FALSE(row.hasField(u"Price"));
}

// A name read from the same place each time finds the field its text names there now: text written
// over in one buffer (of the same length, or shorter) finds each field in turn, then a name no field has.
TEST_F(DbTest, ANameWrittenOverInPlaceFindsTheFieldItNamesNow)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    Recordset row = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    std::array<char16_t, 32> buffer{};
    auto named = [&](std::u16string_view name) {
        std::copy(name.begin(), name.end(), buffer.begin());
        return QStringView(buffer.data(), qsizetype(name.size()));
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(row.value(named(u"Item Name")).toText(), u"Basil");
        EXPECT_EQ(row.value(named(u"Cost")).toDouble(), 2);
        EXPECT_EQ(row.fieldPosition(named(u"Rank")), 3);
        EXPECT_EQ(row.fieldPosition(named(u"Cost")), 2);
        EXPECT_EQ(row.value(named(u"Location")).toText(), u"Not Set");
        EXPECT_EQ(row.value(named(u"Item NAME")).toText(), u"Basil");
        EXPECT_EQ(errorNumberOf([&] { row.fieldPosition(named(u"Ranks")); }), dberr::ItemNotFound);
    }
}

// A name with letters beyond ASCII is found in any case too, an ASCII capital before them included.
TEST_F(DbTest, FieldsWithLettersBeyondAsciiAreNamedInAnyCase)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    Recordset row = db.openRecordset(QStringLiteral("SELECT Cost AS [Größe Été], [Item Name] FROM Items"),
                                     RecordsetType::Snapshot);
    for (const char16_t* name : {u"Größe Été", u"GRÖßE ÉTÉ", u"größe été", u"[gRÖßE éTÉ]"})
        EXPECT_EQ(row.value(QStringView(name)).toDouble(), 2) << QString::fromUtf16(name).toStdString();
    EXPECT_FALSE(row.hasField(u"Grosse Ete"));
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::db;

TEST_F(DbTest, DistinctRowKeepsOneRowPerRowOfTheSelectedTables)
{
    createSampleTables();
    const qint32 basil = addItem(QStringLiteral("Basil"));
    addItem(QStringLiteral("Mint"));
    for (const char* group : {"Herbs", "Garnish"})
        db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (%1, '%2')")
                       .arg(basil)
                       .arg(QString::fromLatin1(group)));
    db.execute(QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (%1, 'Herbs')")
                   .arg(basil));

    const QString onGroups =
        QStringLiteral("SELECT DISTINCTROW Items.[Item Name], Items.Cost FROM Items INNER JOIN Groups "
                       "ON Items.[Record Number] = Groups.[Item Record Number]");
    EXPECT_EQ(db.openRecordset(onGroups, RecordsetType::Snapshot).recordCount(), 1);
    Recordset dynaset = db.openRecordset(onGroups);
    EXPECT_EQ(dynaset.recordCount(), 1);
    ASSERT_TRUE(dynaset.updatable());
    dynaset.edit();
    dynaset.setValue(u"Cost", Value(2.0));
    dynaset.update();

    // Rows of every table named: all of them, even when they look alike.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT DISTINCTROW Groups.[Group Name] FROM Groups"),
                               RecordsetType::Snapshot)
                  .recordCount(),
              3);
    EXPECT_EQ(
        db.openRecordset(
              QStringLiteral("SELECT DISTINCTROW Items.[Item Name], Groups.[Group Name] FROM Items INNER "
                             "JOIN Groups ON Items.[Record Number] = Groups.[Item Record Number]"))
            .recordCount(),
        3);
    // A statement reading the join makes the same distinction.
    db.createTable(
        {QStringLiteral("Picked"), {field(QStringLiteral("Item Name"), FieldType::Text, 30)}, {}, {}});
    EXPECT_EQ(
        db.execute(
            QStringLiteral("INSERT INTO Picked ([Item Name]) ") + onGroups.section(u',', 0, 0) +
            QStringLiteral(
                " FROM Items INNER JOIN Groups ON Items.[Record Number] = Groups.[Item Record Number]")),
        1);
}

} // namespace

namespace {

using namespace vesk;
using namespace vesk::db;

// Four herbs, two of them in groups, for the cases below.
class HerbsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        createSampleTables();
        basil = addItem(QStringLiteral("Basil"), 2);
        addItem(QStringLiteral("Dill"), 3);
        mint = addItem(QStringLiteral("Mint"), 4);
        addItem(QStringLiteral("Sage"), 5);
        for (const auto& [item, group] :
             {std::pair{basil, "Herbs"}, std::pair{mint, "Herbs"}, std::pair{mint, "Tea"}})
            db.execute(
                QStringLiteral("INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (%1, '%2')")
                    .arg(item)
                    .arg(QString::fromLatin1(group)),
                OnRowError::Fail);
    }

    qint32 basil = 0;
    qint32 mint = 0;
};

// A snapshot's bookmark names its row, also after a requery that added or removed rows before it:
// it finds that row again, or raises 3159 when the row is gone or the rows have no identity.
TEST_F(HerbsTest, SnapshotBookmarksNameTheirRowAcrossRequery)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* criteria; // the row to bookmark
        const char* change;   // run between the bookmark and the requery
        const char* found;    // the first field of the row the bookmark finds after it; null for 3159
    };
    const Case cases[] = {
        {"a table's row after a row before it came",
         "SELECT [Item Name], Cost FROM Items ORDER BY [Item Name]", "[Item Name] = 'Mint'",
         "INSERT INTO Items ([Item Name]) VALUES ('Anise')", "Mint"},
        {"a table's row after a row before it went", "SELECT [Item Name], * FROM Items ORDER BY [Item Name]",
         "[Item Name] = 'Sage'", "DELETE FROM Items WHERE [Item Name] = 'Basil'", "Sage"},
        {"a row that went", "SELECT [Item Name] FROM Items ORDER BY [Item Name]", "[Item Name] = 'Dill'",
         "DELETE FROM Items WHERE [Item Name] = 'Dill'", nullptr},
        {"a row whose order changed", "SELECT [Item Name], Cost FROM Items ORDER BY Cost",
         "[Item Name] = 'Dill'", "UPDATE Items SET Cost = 10 - Cost", "Dill"},
        {"a row of a join",
         "SELECT [Group Name], [Item Name] FROM Groups INNER JOIN Items ON "
         "Groups.[Item Record Number] = Items.[Record Number] ORDER BY [Group Name], [Item Name]",
         "[Group Name] = 'Tea'",
         "INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (1, 'Spice')", "Tea"},
        {"a row of a join whose other table's row went",
         "SELECT [Group Name], [Item Name] FROM Groups LEFT JOIN Items ON Groups.[Item Record Number] = "
         "Items.[Record Number] ORDER BY [Group Name], [Item Name]",
         "[Group Name] = 'Tea'", "DELETE FROM Items WHERE [Item Name] = 'Mint'", nullptr},
        {"a row of a total", "SELECT [Group Name], Count(*) AS Items FROM Groups GROUP BY [Group Name]",
         "[Group Name] = 'Tea'",
         "INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (1, 'Spice')", nullptr},
        {"a distinct row", "SELECT DISTINCT [Group Name] FROM Groups ORDER BY [Group Name]",
         "[Group Name] = 'Tea'",
         "INSERT INTO Groups ([Item Record Number], [Group Name]) VALUES (1, 'Spice')", nullptr},
        {"an unchanged total", "SELECT [Group Name], Count(*) AS Items FROM Groups GROUP BY [Group Name]",
         "[Group Name] = 'Tea'", "UPDATE Items SET Cost = 1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction undone(db);
        Recordset rows = db.openRecordset(QString::fromUtf8(c.sql), RecordsetType::Snapshot);
        rows.findFirst(QString::fromUtf8(c.criteria));
        ASSERT_FALSE(rows.noMatch());
        const QByteArray bookmark = rows.bookmark();
        const QString bookmarked = rows.value(0).toText();
        // Within one run a bookmark is its row, whatever the rows are.
        Recordset other = rows.clone();
        other.setBookmark(bookmark);
        EXPECT_EQ(other.value(0).toText(), bookmarked);
        rows.moveFirst();
        rows.setBookmark(bookmark);
        EXPECT_EQ(rows.value(0).toText(), bookmarked);

        db.execute(QString::fromUtf8(c.change), OnRowError::Fail);
        rows.requery();
        if (c.found) {
            rows.setBookmark(bookmark);
            EXPECT_EQ(rows.value(0).toText(), QString::fromUtf8(c.found));
        } else {
            EXPECT_EQ(errorNumberOf([&] { rows.setBookmark(bookmark); }), dberr::InvalidBookmark);
        }
        // The clone still reads the rows of the earlier run, and its bookmarks keep naming them.
        EXPECT_EQ(other.value(0).toText(), bookmarked);
    }
}

// A criterion's text may hold any character a user can paste: a NUL or another control character is a
// character of the text, which Like finds only where a stored text holds it and "=" compares as the text
// order does, in dynasets and snapshots alike; none of them makes the statement fail.
TEST_F(HerbsTest, ControlCharactersInACriterionAreCharactersOfTheText)
{
    const QString withNul = QStringLiteral("Ro") + QChar(0) + QStringLiteral("se");
    addItem(withNul, 6);
    struct Case {
        QString criteria;
        const char* found; // the name found; null for none
    };
    const Case cases[] = {
        {QStringLiteral("[Item Name] Like \"Ba") + QChar(0) + QStringLiteral("*\""), nullptr},
        {QStringLiteral("[Item Name] Like \"") + QChar(0) + QStringLiteral("*\""), nullptr},
        // "=" compares as the text order does, where a NUL counts for nothing.
        {QStringLiteral("[Item Name] = \"Basil") + QChar(0) + QStringLiteral("\""), "Basil"},
        {QStringLiteral("[Item Name] = \"") + withNul + QStringLiteral("\""), "Ro?se"},
        {QStringLiteral("[Item Name] Like \"Ro") + QChar(0) + QStringLiteral("*\""), "Ro?se"},
        {QStringLiteral("[Item Name] Like 'Mi\t*'"), nullptr},
        {QStringLiteral("[Item Name] Like 'Mi\x01*'"), nullptr},
        {QStringLiteral("[Item Name] Like 'Mi\r\n*'"), nullptr},
        {QStringLiteral("[Item Name] Like 'Mi\x1f\x7f*'"), nullptr},
        {QStringLiteral("[Item Name] Like 'Mi*'"), "Mint"},
    };
    for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Recordset rows =
            db.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items ORDER BY [Item Name]"), type);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.criteria.toStdString());
            rows.moveFirst();
            ASSERT_EQ(errorNumberOf([&] { rows.findFirst(c.criteria); }), 0);
            EXPECT_EQ(rows.noMatch(), !c.found);
            if (c.found) {
                EXPECT_EQ(rows.value(0).toText().replace(QChar(0), u'?'), QString::fromLatin1(c.found));
            }
        }
    }
    // A statement with such a text runs too.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE Items SET Cost = 7 WHERE [Item Name] = '") + withNul + u'\''),
              1);
}

// Parameters stand wherever the text has "?" (select list, ON, WHERE, ORDER BY): a dynaset reads and
// rereads its rows with them, as a snapshot of the same text does.
TEST_F(HerbsTest, DynasetParametersStandWhereverTheyAreWritten)
{
    db.execute(
        QStringLiteral("INSERT INTO Stats ([Item Record Number], [On Hand]) VALUES (%1, 4)").arg(basil));
    db.execute(
        QStringLiteral("INSERT INTO Stats ([Item Record Number], [On Hand]) VALUES (%1, 1)").arg(mint));
    struct Case {
        const char* name;
        const char* sql;
        std::vector<Value> parameters;
        const char* criteria; // a find on the query's rows
        const char* edited;   // a field of the first row to write
    };
    const Case cases[] = {
        {"in the select list",
         "SELECT [Item Name], Cost * ? AS Scaled, ? AS Tag FROM Items ORDER BY [Item Name]",
         {qint32(3), QStringLiteral("x")},
         "Scaled > 10",
         "Item Name"},
        {"in ON",
         "SELECT Items.[Item Name], Stats.[On Hand] FROM Items LEFT JOIN Stats ON Items.[Record Number] "
         "= Stats.[Item Record Number] AND Stats.[On Hand] > ? ORDER BY Items.[Item Name]",
         {2.0},
         "[On Hand] Is Not Null",
         "Item Name"},
        {"in WHERE",
         "SELECT [Item Name], Cost FROM Items WHERE Cost > ? ORDER BY [Item Name]",
         {2.5},
         "Cost > 3",
         "Cost"},
        {"everywhere",
         "SELECT Items.[Item Name], Cost + ? AS Dearer, Stats.[On Hand] FROM Items LEFT JOIN Stats "
         "ON Items.[Record Number] = Stats.[Item Record Number] AND Stats.[On Hand] < ? WHERE "
         "Items.Cost < ? ORDER BY Abs(Items.Cost - ?), Items.[Item Name]",
         {1.0, 3.0, 5.0, 3.0},
         "Dearer > 4",
         "Item Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction undone(db);
        const QString sql = QString::fromUtf8(c.sql);
        Recordset dynaset = db.openRecordset(sql, RecordsetType::Dynaset, c.parameters);
        ASSERT_TRUE(dynaset.updatable());
        auto expectLikeSnapshot = [&] {
            Recordset snapshot = db.openRecordset(sql, RecordsetType::Snapshot, c.parameters);
            ASSERT_EQ(dynaset.recordCount(), snapshot.recordCount());
            ASSERT_EQ(dynaset.fieldCount(), snapshot.fieldCount());
            for (dynaset.moveFirst(); !dynaset.eof(); dynaset.moveNext(), snapshot.moveNext())
                for (int i = 0; i < dynaset.fieldCount(); ++i)
                    EXPECT_EQ(dynaset.value(i), snapshot.value(i)) << dynaset.fieldInfo(i).name.toStdString();
            dynaset.findFirst(QString::fromUtf8(c.criteria));
            snapshot.findFirst(QString::fromUtf8(c.criteria));
            EXPECT_EQ(dynaset.noMatch(), snapshot.noMatch());
            if (!dynaset.noMatch()) {
                EXPECT_EQ(dynaset.absolutePosition(), snapshot.absolutePosition());
            }
        };
        expectLikeSnapshot();

        // Rows written through the dynaset are read back with the same parameters.
        dynaset.moveFirst();
        dynaset.edit();
        const QString field = QString::fromUtf8(c.edited);
        dynaset.setValue(field, field == u"Cost" ? Value(3.5) : Value(dynaset.value(field).toText() + u'x'));
        dynaset.update();
        expectLikeSnapshot();

        // A row added through the dynaset shows its computed columns and partners with them too.
        const qint64 rows = dynaset.recordCount();
        dynaset.addNew();
        dynaset.setValue(u"Item Name", Value(QStringLiteral("Zest")));
        dynaset.update();
        db.execute(QStringLiteral("UPDATE Items SET Cost = 4.5 WHERE [Item Name] = 'Zest'"),
                   OnRowError::Fail);
        dynaset.setBookmark(dynaset.lastModified());
        EXPECT_EQ(dynaset.recordCount(), rows + 1);
        Recordset snapshot = db.openRecordset(sql, RecordsetType::Snapshot, c.parameters);
        snapshot.findFirst(QStringLiteral("[Item Name] = 'Zest'"));
        ASSERT_FALSE(snapshot.noMatch());
        for (int i = 0; i < dynaset.fieldCount(); ++i)
            EXPECT_EQ(dynaset.value(i), snapshot.value(i)) << dynaset.fieldInfo(i).name.toStdString();
    }
}

// A dynaset that cannot be written for a reason of its query opens read-only; an error in the query
// is raised as it is for a snapshot, never turned into a read-only recordset.
TEST_F(HerbsTest, DynasetsOpenReadOnlyForAReasonAndRaiseErrors)
{
    db.setQuerySql(
        QStringLiteral("Group Counts"),
        QStringLiteral("SELECT [Group Name], Count(*) AS Members FROM Groups GROUP BY [Group Name]"));
    struct Case {
        const char* name;
        const char* sql;
        std::vector<Value> parameters;
        int error; // 0: opens read-only
    };
    const Case cases[] = {
        {"a total", "SELECT Sum(Cost) AS Total FROM Items", {}, 0},
        {"distinct rows", "SELECT DISTINCT [Group Name] FROM Groups", {}, 0},
        {"the top rows", "SELECT TOP 2 * FROM Items ORDER BY Cost", {}, 0},
        {"a union", "SELECT [Item Name] FROM Items UNION SELECT [Group Name] FROM Groups", {}, 0},
        {"a query that totals", "SELECT * FROM [Group Counts]", {}, 0},
        {"a misspelt field", "SELECT [Item Nam] FROM Items", {}, dberr::TooFewParameters},
        {"a misspelt field in ON",
         "SELECT * FROM Items INNER JOIN Groups ON Items.[Record Number] = Groups.[Item Number]",
         {},
         dberr::TooFewParameters},
        {"a misspelt field in WHERE", "SELECT * FROM Items WHERE Costs > 1", {}, dberr::TooFewParameters},
        {"a missing table", "SELECT * FROM Itemz", {}, dberr::ObjectNotFound},
        {"too few parameters",
         "SELECT [Item Name], ? AS Tag FROM Items WHERE Cost > ?",
         {1.0},
         dberr::TooFewParameters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromUtf8(c.sql);
        const int snapshotError =
            errorNumberOf([&] { db.openRecordset(sql, RecordsetType::Snapshot, c.parameters); });
        EXPECT_EQ(snapshotError, c.error);
        Recordset opened;
        EXPECT_EQ(
            errorNumberOf([&] { opened = db.openRecordset(sql, RecordsetType::Dynaset, c.parameters); }),
            c.error);
        if (c.error == 0) {
            EXPECT_FALSE(opened.updatable());
            EXPECT_EQ(errorNumberOf([&] { opened.edit(); }), dberr::ReadOnly);
        }
    }
}

// A dynaset's values are current when visited, also right after its own writes: a written row reads
// back as stored, and other rows that show the same base row show the change.
TEST_F(HerbsTest, DynasetRowsReadAsStoredAfterTheirOwnWrites)
{
    Recordset groups = db.openRecordset(QStringLiteral(
        "SELECT [Group Name], [Item Name], Cost, Active FROM Groups INNER JOIN Items ON "
        "Groups.[Item Record Number] = Items.[Record Number] ORDER BY [Group Name], [Item Name]"));
    groups.moveNext();
    ASSERT_EQ(groups.value(u"Item Name").toText(), QStringLiteral("Mint"));
    groups.edit();
    groups.setValue(u"Cost", Value(9.0));
    groups.setValue(u"Active", Value::null()); // a Yes/No field stores No for Null
    groups.update();
    EXPECT_EQ(groups.value(u"Cost").toDouble(), 9);
    EXPECT_EQ(groups.value(u"Active"), Value(false));
    groups.moveNext();
    EXPECT_EQ(groups.value(u"Group Name").toText(), QStringLiteral("Tea"));
    EXPECT_EQ(groups.value(u"Cost").toDouble(), 9); // the same item

    // Rows of one table: a statement's change to a row ahead shows when the walk gets there.
    Recordset items = db.openRecordset(QStringLiteral("SELECT * FROM Items ORDER BY [Item Name]"));
    QStringList seen;
    for (; !items.eof(); items.moveNext()) {
        items.edit();
        items.setValue(u"Rank", Value(qint16(seen.size())));
        items.update();
        seen << items.value(u"Item Name").toText() + u' ' + items.value(u"Rank").toText() + u' ' +
                    items.value(u"Cost").toText();
        if (seen.size() == 1)
            db.execute(QStringLiteral("UPDATE Items SET Cost = 7 WHERE [Item Name] = 'Sage'"));
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("Basil 0 2"), QStringLiteral("Dill 1 3"),
                                 QStringLiteral("Mint 2 9"), QStringLiteral("Sage 3 7")}));
}

// Finds in each direction, with writes between them; a loop of finds over many rows visits every row
// that meets the criterion once, in order.
TEST_F(HerbsTest, FindLoopsVisitEachMatchInOrder)
{
    for (int i = 0; i < 300; ++i)
        addItem(QStringLiteral("Herb %1").arg(i, 3, 10, QChar(u'0')), i % 100 == 7 ? 50 : 1);
    struct Case {
        const char* name;
        RecordsetType type;
        const char* criteria;
        bool backwards;
        std::function<void(Recordset& rows)> onFound; // after each row found
        const char* found;
    };
    const auto raiseCost = [](Recordset& rows) {
        rows.edit();
        rows.setValue(u"Cost", Value(rows.value(u"Cost").toDouble() + 100));
        rows.update();
    };
    const auto raiseSage = [&](Recordset&) {
        db.execute(QStringLiteral("UPDATE Items SET Cost = 60 WHERE [Item Name] = 'Sage'"));
    };
    const Case cases[] = {
        {"snapshot forwards",
         RecordsetType::Snapshot,
         "Cost > 4",
         false,
         {},
         "Herb 007, Herb 107, Herb 207, Sage"},
        {"snapshot backwards",
         RecordsetType::Snapshot,
         "Cost > 4",
         true,
         {},
         "Sage, Herb 207, Herb 107, Herb 007"},
        {"snapshot keeps its values", RecordsetType::Snapshot, "Cost >= 50", false, raiseSage,
         "Herb 007, Herb 107, Herb 207"},
        {"dynaset forwards, writing each row found", RecordsetType::Dynaset, "Cost > 4", false, raiseCost,
         "Herb 007, Herb 107, Herb 207, Sage"},
        {"dynaset backwards, writing each row found", RecordsetType::Dynaset, "Cost > 4", true, raiseCost,
         "Sage, Herb 207, Herb 107, Herb 007"},
        {"dynaset sees values written ahead", RecordsetType::Dynaset, "Cost >= 50", false, raiseSage,
         "Herb 007, Herb 107, Herb 207, Sage"},
        {"dynaset by an output name", RecordsetType::Dynaset, "Dear = True", false, raiseCost,
         "Herb 007, Herb 107, Herb 207, Sage"},
        {"no match", RecordsetType::Dynaset, "Cost > 1000", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction undone(db);
        Recordset rows = db.openRecordset(
            QStringLiteral("SELECT [Item Name], Cost, Cost > 4 AS Dear FROM Items ORDER BY [Item Name]"),
            c.type);
        const QString criteria = QString::fromUtf8(c.criteria);
        QStringList found;
        c.backwards ? rows.findLast(criteria) : rows.findFirst(criteria);
        while (!rows.noMatch()) {
            found << rows.value(u"Item Name").toText();
            if (c.onFound)
                c.onFound(rows);
            c.backwards ? rows.findPrevious(criteria) : rows.findNext(criteria);
        }
        EXPECT_EQ(found.join(QStringLiteral(", ")), QString::fromUtf8(c.found));
        // The last failed find leaves the position where it was.
        if (!found.isEmpty()) {
            EXPECT_EQ(rows.value(u"Item Name").toText(), found.last());
        }
    }
}

// A snapshot keeps its rows packed; what it gives back is what the table holds, value for value and
// type for type, and computed columns read by the kind of their values.
TEST_F(DbTest, SnapshotValuesAreThoseOfTheTable)
{
    db.createTable(
        {QStringLiteral("Kinds"),
         {field(QStringLiteral("Yes"), FieldType::Boolean),
          field(QStringLiteral("Small"), FieldType::Integer), field(QStringLiteral("Whole"), FieldType::Long),
          field(QStringLiteral("Single"), FieldType::Single),
          field(QStringLiteral("Real"), FieldType::Double),
          field(QStringLiteral("Money"), FieldType::Currency), field(QStringLiteral("When"), FieldType::Date),
          field(QStringLiteral("Name"), FieldType::Text, 80),
          field(QStringLiteral("Notes"), FieldType::Memo)},
         {},
         {}});
    const std::vector<std::vector<Value>> rows = {
        {true, qint16(-32768), qint32(2147483647), 1.5f, -2.0, Currency::fromRaw(-123456789),
         *DateTime::fromParts(2013, 1, 5, 23, 59), QStringLiteral("Crème brûlée"), QString(2000, u'x')},
        {false, qint16(0), qint32(-2147483647), -0.25f, 0.1, Currency::fromRaw(0), DateTime::emptyDate(),
         QStringLiteral(""), QStringLiteral("a text of more than thirty characters, to be sure")},
        {Value::null(), Value::null(), Value::null(), Value::null(), 1e300,
         Currency::fromRaw(922337203685477), DateTime::sentinel(), Value::null(), Value::null()},
        {true, qint16(30), qint32(31), 31.0f, -0.0, Currency::fromRaw(310000), Value::null(),
         QStringLiteral("0"), QStringLiteral("12")},
    };
    Recordset table = db.openRecordset(QStringLiteral("Kinds"), RecordsetType::Table);
    for (const auto& row : rows) {
        table.addNew();
        for (std::size_t i = 0; i < row.size(); ++i)
            table.setValue(int(i), row[i]);
        table.update();
    }
    // A date column holding a text that is no stored date comes back as it is stored.
    db.execute(QStringLiteral("INSERT INTO Kinds ([When], Name) VALUES ('someday', 'odd')"),
               OnRowError::Fail);

    Recordset snapshot = db.openRecordset(QStringLiteral("SELECT * FROM Kinds"), RecordsetType::Snapshot);
    table.moveFirst();
    ASSERT_EQ(snapshot.recordCount(), table.recordCount());
    for (int row = 0; !table.eof(); ++row, table.moveNext(), snapshot.moveNext()) {
        for (int i = 0; i < table.fieldCount(); ++i) {
            SCOPED_TRACE("row " + std::to_string(row) + ", " + table.fieldInfo(i).name.toStdString());
            EXPECT_EQ(snapshot.value(i), table.value(i));
            EXPECT_EQ(snapshot.value(i).type(), table.value(i).type());
        }
    }

    Recordset computed = db.openRecordset(
        QStringLiteral(
            "SELECT 2147483648 AS Big, -7 AS Small, 2.5 AS Half, 4.0 AS Whole, 'x' AS Letter, Null AS "
            "Nothing"),
        RecordsetType::Snapshot);
    EXPECT_EQ(computed.value(u"Big"), Value(2147483648.0));
    EXPECT_EQ(computed.value(u"Small"), Value(qint32(-7)));
    EXPECT_EQ(computed.value(u"Half"), Value(2.5));
    EXPECT_EQ(computed.value(u"Whole"), Value(4.0));
    EXPECT_EQ(computed.value(u"Letter"), Value("x"));
    EXPECT_TRUE(computed.value(u"Nothing").isNull());
}

// A field's default is worked out once per recordset while the table stays as it is; a changed
// definition brings its new default to the next new row of a recordset already open.
TEST_F(DbTest, NewRowsTakeTheDefaultsTheTableHasNow)
{
    createSampleTables();
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    for (int i = 0; i < 2; ++i) {
        items.addNew();
        EXPECT_EQ(items.value(u"Location").toText(), QStringLiteral("Not Set"));
        EXPECT_EQ(items.value(u"Active"), Value(false));
        items.setValue(u"Item Name", Value(QStringLiteral("Item %1").arg(i)));
        items.update();
    }
    FieldDef location = *db.field(QStringLiteral("Items"), QStringLiteral("Location"));
    location.defaultValue = QStringLiteral("\"Shelf\"");
    db.alterField(QStringLiteral("Items"), QStringLiteral("Location"), location);
    FieldDef counted = *db.field(QStringLiteral("Items"), QStringLiteral("Count Date"));
    counted.defaultValue = QStringLiteral("#1/5/2013#");
    db.alterField(QStringLiteral("Items"), QStringLiteral("Count Date"), counted);
    items.addNew();
    EXPECT_EQ(items.value(u"Location").toText(), QStringLiteral("Shelf"));
    EXPECT_EQ(items.value(u"Count Date"), Value(*DateTime::fromParts(2013, 1, 5)));
    EXPECT_EQ(items.value(u"Record Number").toLong(), 3);
    items.cancelUpdate();
}

// The rows a snapshot finds in are copied aside at its first find; a rollback of the transaction that
// copied them does not keep later finds from working.
TEST_F(HerbsTest, SnapshotFindsOutliveARollback)
{
    Recordset items =
        db.openRecordset(QStringLiteral("SELECT * FROM Items ORDER BY [Item Name]"), RecordsetType::Snapshot);
    {
        Transaction undone(db);
        items.findFirst(QStringLiteral("Cost > 3"));
        EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Mint"));
    }
    items.findNext(QStringLiteral("Cost > 3"));
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Sage"));
    items.findPrevious(QStringLiteral("Cost < 3"));
    EXPECT_EQ(items.value(u"Item Name").toText(), QStringLiteral("Basil"));
}

// A rollback that took a change of the schema back leaves no trace of it: the table is read with the
// columns it has again, whichever way it was changed; one that undid rows alone shows the rows as they
// are again.
TEST_F(ActivityTest, ARollbackTakesTheSchemaBackWithItsRows)
{
    sqlite3* handle = db.connection()->handle();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a field added by the layer",
         [&] {
             db.addField(QStringLiteral("Activity"), field(QStringLiteral("Note"), FieldType::Text, 10));
         }},
        {"a column added by a statement of its own",
         [&] {
             ASSERT_EQ(
                 sqlite3_exec(handle, "ALTER TABLE Activity ADD COLUMN Note TEXT", nullptr, nullptr, nullptr),
                 SQLITE_OK);
         }},
        {"rows alone", [&] { db.execute(QStringLiteral("UPDATE Activity SET Type = 'ZZ'")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recordset before =
            db.openRecordset(QStringLiteral("SELECT * FROM Activity"), RecordsetType::Snapshot);
        db.beginTrans();
        c.change();
        Recordset during =
            db.openRecordset(QStringLiteral("SELECT * FROM Activity"), RecordsetType::Snapshot);
        table.seek(u"=", {qint32(7), day(9), qint32(20)});
        type();
        db.rollback();
        Recordset after = db.openRecordset(QStringLiteral("SELECT * FROM Activity"), RecordsetType::Snapshot);
        EXPECT_EQ(after.fieldCount(), before.fieldCount());
        Recordset reopened = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        EXPECT_EQ(reopened.fieldCount(), before.fieldCount());
        EXPECT_EQ(type(), QStringLiteral("SS"));
    }
}

} // namespace

namespace {

// A table whose name begins like a statement ("Selections", "Parameters") opens as that table.
TEST_F(DbTest, ATableNamedLikeAStatementOpensAsTheTable)
{
    using namespace vesk;
    using namespace vesk::db;
    for (const char* name : {"Selections", "Parameters"}) {
        SCOPED_TRACE(name);
        db.createTable(
            {QString::fromLatin1(name), {field(QStringLiteral("Group"), FieldType::Text, 20)}, {}, {}});
        db.execute(QStringLiteral("INSERT INTO [%1] ([Group]) VALUES ('A')").arg(QString::fromLatin1(name)));
        for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
            Recordset rows = db.openRecordset(QString::fromLatin1(name), type);
            ASSERT_FALSE(rows.eof());
            EXPECT_EQ(rows.value(u"Group").toText(), u"A");
        }
    }
}

} // namespace
