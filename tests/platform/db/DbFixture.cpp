/*
 * Gives each test a new database in a temporary folder and, on request, fills it with four sample
 * tables. SetUp creates the empty file; a test that needs tables then calls createSampleTables,
 * and addItem works after that. The definitions are built in memory with field and handed over
 * whole to createTable. Activity, Stats and Groups hold an item's number as a plain Long, and the
 * number addItem returns is the value that links their rows to the item.
 */
#include "DbFixture.h"

using namespace vesk;
using namespace vesk::db;

void DbTest::SetUp()
{
    // ASSERT_TRUE leaves SetUp at once on failure, so no database is created in a folder that does
    // not exist.
    ASSERT_TRUE(m_dir.isValid());
    db = Database::create(path(QStringLiteral("test.mdb")));
}

// The other settings keep FieldDef's own defaults; a caller changes them on the returned copy
// before putting it into a table.
FieldDef DbTest::field(const QString& name, FieldType type, int size)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

void DbTest::createSampleTables()
{
    TableDef items;
    items.name = QStringLiteral("Items");
    FieldDef number = field(QStringLiteral("Record Number"), FieldType::Long);
    number.autoIncrement = true;
    FieldDef name = field(QStringLiteral("Item Name"), FieldType::Text, 30);
    name.required = true;
    name.allowZeroLength = false;
    FieldDef units = field(QStringLiteral("Use Measure WVU Type"), FieldType::Text, 1);
    // A rule is written without the field name: the value under test belongs to the left of the
    // operator.
    units.validationRule = QStringLiteral("In ('W','V','U')");
    units.validationText = QStringLiteral("The measure must be W, V or U.");
    FieldDef rank = field(QStringLiteral("Rank"), FieldType::Integer);
    rank.validationRule = QStringLiteral(">= 0");
    FieldDef location = field(QStringLiteral("Location"), FieldType::Text, 20);
    // The default is an expression and not plain text, hence the quotes inside the string.
    location.defaultValue = QStringLiteral("\"Not Set\"");
    items.fields = {number,
                    name,
                    field(QStringLiteral("Cost"), FieldType::Currency),
                    rank,
                    units,
                    field(QStringLiteral("Active"), FieldType::Boolean),
                    field(QStringLiteral("Count Date"), FieldType::Date),
                    location};
    // The two flags are unique, then primary.
    items.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Record Number")}, true, true},
                     {QStringLiteral("Item Name"), {QStringLiteral("Item Name")}, true, false}};
    db.createTable(items);

    TableDef activity;
    activity.name = QStringLiteral("Activity");
    activity.fields = {field(QStringLiteral("Item Record Number"), FieldType::Long),
                       field(QStringLiteral("Posting Date"), FieldType::Date),
                       field(QStringLiteral("Transaction Number"), FieldType::Long),
                       field(QStringLiteral("Type"), FieldType::Text, 2),
                       field(QStringLiteral("Quantity"), FieldType::Double)};
    activity.indexes = {{QStringLiteral("Item"),
                         {QStringLiteral("Item Record Number"), QStringLiteral("Posting Date"),
                          QStringLiteral("Transaction Number")},
                         false,
                         false}};
    db.createTable(activity);

    TableDef stats;
    stats.name = QStringLiteral("Stats");
    stats.fields = {field(QStringLiteral("Item Record Number"), FieldType::Long),
                    field(QStringLiteral("On Hand"), FieldType::Double)};
    stats.indexes = {{QStringLiteral("Item"), {QStringLiteral("Item Record Number")}, true, false}};
    db.createTable(stats);

    TableDef groups;
    groups.name = QStringLiteral("Groups");
    groups.fields = {field(QStringLiteral("Item Record Number"), FieldType::Long),
                     field(QStringLiteral("Group Name"), FieldType::Text, 20)};
    groups.indexes = {{QStringLiteral("Item"), {QStringLiteral("Item Record Number")}, false, false}};
    db.createTable(groups);
}

// Needs createSampleTables first, and a name that is not empty, has at most 30 characters and is
// not in the table yet, since Item Name is required and uniquely indexed.
qint32 DbTest::addItem(const QString& name, double cost)
{
    Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
    items.addNew();
    // addNew has already drawn the auto number, so it is read from the new record before update
    // stores it.
    const qint32 number = items.value(u"Record Number").toLong();
    items.setValue(u"Item Name", Value(name));
    items.setValue(u"Cost", Value(cost));
    items.update();
    return number;
}
