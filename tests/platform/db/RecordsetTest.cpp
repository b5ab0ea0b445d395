#include "DbFixture.h"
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
        // Item 7 on 1/5 at 23:59 holds three records under one key: SA, US and OH, written in that order.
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
        table = db.openRecordset(QStringLiteral("Activity"), RecordsetType::Table);
        table.setIndex(QStringLiteral("Item"));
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

TEST_F(DbTest, AnEmptyRecordsetIsAtBothEnds)
{
    createSampleTables();
    for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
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

TEST_F(DbTest, AggregatesOpenReadOnly)
{
    createSampleTables();
    addItem(QStringLiteral("Basil"), 2);
    addItem(QStringLiteral("Mint"), 3);
    Recordset total = db.openRecordset(QStringLiteral("SELECT Sum(Cost) AS Total FROM Items"));
    EXPECT_FALSE(total.updatable());
    EXPECT_EQ(total.value(u"Total").toDouble(), 5);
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
