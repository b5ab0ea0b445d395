/*
 * Seeds the sample company's tables for the group selection tests, opens the window on a chosen
 * set, and reads back what ended up in the database. The constructor opens the company first,
 * since the other database helpers work through company(). A test writes its choices and lists,
 * calls open(), and then compares the window's controls with the tables, which are read directly
 * and not through the window.
 */
#include "GroupSelectFixture.h"

#include <QLabel>

#include "finders/OpenGroupSelectWindow.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/harness/WindowDriver.h"

using namespace vesk;

GroupSelectTest::GroupSelectTest()
{
    openSampleCompany();
}

finders::frmGroupSelect& GroupSelectTest::open(const QString& group, const QString& source,
                                               const QString& filter)
{
    // Without a filter the program's own opener does the work. That call takes only a group and a
    // source, so with a filter the window's carrier labels are filled here, before Show, so that
    // they are in place when the window activates.
    if (filter.isEmpty()) {
        finders::OpenGroupSelectWindow(Value(group), Value(source));
    } else {
        finders::frmGroupSelect& window = finders::frmGroupSelect::instance();
        window.holdHourglassUntilActivated();
        window.carrierLabel(QStringLiteral("lblGroup"))->setText(group);
        window.carrierLabel(QStringLiteral("lblSourceObject"))->setText(source);
        window.carrierLabel(QStringLiteral("lblSQLFilter"))->setText(filter);
        window.Show();
    }
    // Showing the window raises events; they are handled here so that the caller finds the window
    // already filled.
    ui::testing::letEventsRun();
    return finders::frmGroupSelect::instance();
}

bool GroupSelectTest::isOpen() const
{
    return finders::frmGroupSelect::isLoaded();
}

QStringList GroupSelectTest::selections(const QString& group)
{
    QStringList found;
    db::Recordset set =
        company().openRecordset(QStringLiteral("SELECT * FROM [Selections] WHERE [Group] = ?"),
                                db::RecordsetType::Snapshot, {Value(group)});
    for (; !set.eof(); set.moveNext())
        found << set.value(u"Selection").toText();
    return found;
}

void GroupSelectTest::addSelections(const QString& group, const QStringList& selections)
{
    for (const QString& selection : selections)
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(group), Value(selection)}, db::OnRowError::Fail);
}

QStringList GroupSelectTest::column(const QString& jetSql, const QString& field)
{
    QStringList values;
    db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        // With no field name the first column is read, so a computed column needs no name. A null
        // becomes an empty string and not a skipped row, which keeps two columns of the same query
        // aligned by index.
        const Value value = field.isEmpty() ? rows.value(0) : rows.value(field);
        values << (value.isNull() ? QString() : value.toText());
    }
    return values;
}

void GroupSelectTest::addList(const QString& type, qint32 serial, const QString& title, const QString& date)
{
    // The serial is padded with zeros to eight digits: RE and 12 give RE00000012.
    const QString combo = type + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    // The title must suit an ID made of its first three characters, and the date must be one that
    // parseDate accepts, because its result is dereferenced directly.
    company().execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], "
                       "[ID], [Date], [Report Class]) VALUES (?, ?, ?, ?, ?, ?, 'Food')"),
        {Value(type), Value(serial), Value(combo), Value(title), Value(title.left(3)),
         Value(*vb::parseDate(date))});
    // The body carries no combo number; type and serial number alone tie it to its header.
    company().execute(QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                                     "[Item Name]) VALUES (?, ?, 1, 'Yellow Onions')"),
                      {Value(type), Value(serial)}, db::OnRowError::Fail);
}

QStringList GroupSelectTest::lists()
{
    return column(QStringLiteral("SELECT [Combo Number] FROM [List Headers] ORDER BY [Combo Number]"));
}

QStringList GroupSelectTest::bodies()
{
    // The serial is not padded here, so the list that lists() reports as OH00000012 appears as
    // OH12.
    return column(QStringLiteral(
        "SELECT [Type] & [Serial Number] AS List FROM [List Bodies] ORDER BY [Type], [Serial Number]"));
}
