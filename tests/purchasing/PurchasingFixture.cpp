/*
 * Gives each purchasing test its own company database and the helpers that fill and read it. The
 * first test to need one builds a template database; the constructor copies it into the test's
 * temporary folder and opens the copy as `company`, the connection the helpers share. Helpers that
 * add items, lists and options return the key of the new row, which later calls take, so an item
 * has to exist before a list line or activity record names it. Reads go back to the tables, so
 * they show what the process under test has stored.
 */
#include "PurchasingFixture.h"

#include <QDir>
#include <QFile>

#include "platform/db/Recordset.h"
#include "purchasing/PurchasingOptions.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

using namespace vesk;

namespace {

// Built once per test program; each test copies it.
const QString& templateCompany()
{
    // Declared before `path` because the initializer of `path` uses it. Both are set up on the
    // first call and last until the program ends, when the folder and the template in it are
    // removed.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("vesk.mdb"));
        // The database is closed as soon as it is built, so this connection no longer holds the
        // file when tests copy it.
        shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete).close();
        return file;
    }();
    return path;
}

// Returns one placeholder assignment per field, joined by commas, and appends the values to
// `values` in the same order. Placeholders are matched by position, so a caller adds the value for
// its WHERE clause after this call.
QString setList(const Fields& fields, std::vector<Value>& values)
{
    QStringList assignments;
    for (const auto& [field, value] : fields) {
        assignments << db::quoteIdentifier(field) + QStringLiteral(" = ?");
        values.push_back(value);
    }
    return assignments.join(QStringLiteral(", "));
}

} // namespace

// Takes `fields` by value, so the caller's set stays as it was and can serve several cases. A
// field named in both sets appears twice; nothing is merged.
Fields with(Fields fields, const Fields& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Starts from nine characters of code 0 and sets code 1 at index position - 1: methods({2, 8})
// sets indexes 1 and 7 and leaves the ninth character 0. The string holds real zero characters, so
// its length is nine even when no method is chosen.
QString methods(std::initializer_list<int> positions)
{
    QString flags(9, QChar(0));
    for (int position : positions)
        flags[position - 1] = QChar(1);
    return flags;
}

// The file is copied before it is opened, so changes stay within one test. `m_dir` is declared
// before `company`, so the database object is destroyed first and the folder is removed after it.
PurchasingTest::PurchasingTest()
{
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("vesk.mdb"));
    QFile::copy(templateCompany(), file);
    company = db::Database::open(file);
}

qint32 PurchasingTest::addItem(const QString& name, const Fields& fields)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.addNew();
    items.setValue(u"Item Name", Value(name));
    for (const auto& [field, value] : fields)
        items.setValue(field, value);
    items.update();
    // Moves to the row just saved, so that the number read next is the new item's.
    items.setBookmark(items.lastModified());
    return items.value(u"Record Number").toLong();
}

Value PurchasingTest::itemField(qint32 item, const QString& field)
{
    return company
        .openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                       db::RecordsetType::Snapshot, {Value(item)})
        .value(field);
}

void PurchasingTest::setItemFields(qint32 item, const Fields& fields)
{
    std::vector<Value> values;
    const QString assignments = setList(fields, values);
    // The record number goes in last because its placeholder follows those of the assignments.
    values.emplace_back(item);
    company.execute(QStringLiteral("UPDATE Items SET %1 WHERE [Record Number] = ?").arg(assignments), values,
                    db::OnRowError::Fail);
}

// Writes one header row and then one body row per line, tied together by type and serial number.
// The caller picks a serial not yet used for that type.
QString PurchasingTest::addList(const QString& type, qint32 serial, const std::vector<TestLine>& lines,
                                qint16 postedStatus)
{
    // Pads the serial with zeros to eight digits: type BU and serial 1 give BU00000001.
    const QString combo = type + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    db::Recordset headers = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    headers.addNew();
    headers.setValue(u"Type", Value(type));
    headers.setValue(u"Serial Number", Value(serial));
    headers.setValue(u"Combo Number", Value(combo));
    headers.setValue(u"Title", Value(QStringLiteral("Test list")));
    headers.setValue(u"Date", Value(*DateTime::fromParts(2024, 3, 4)));
    headers.setValue(u"Report Class", Value(QStringLiteral("Not Set")));
    headers.setValue(u"Posted Status", Value(postedStatus));
    // Any status above 0 gets the posted message; 0 and below get the unposted one.
    headers.setValue(u"Posting Message",
                     Value(postedStatus > 0 ? QStringLiteral("Posted") : QStringLiteral("Unposted")));
    headers.update();
    db::Recordset bodies = company.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table);
    int position = 0;
    for (const TestLine& line : lines) {
        // Counted up before use, so the first line is numbered 10000 and the second 20000.
        ++position;
        bodies.addNew();
        bodies.setValue(u"Type", Value(type));
        bodies.setValue(u"Serial Number", Value(serial));
        bodies.setValue(u"Line Number", Value(position * 10000.0));
        bodies.setValue(u"Item Record Number", Value(line.item));
        // A text line has item 0 and no item row to take a name from, so its name is not set.
        if (line.item > 0)
            bodies.setValue(u"Item Name", itemField(line.item, QStringLiteral("Item Name")));
        bodies.setValue(u"Quantity", Value(line.quantity));
        bodies.setValue(u"Unit Type", Value(line.unitType));
        bodies.setValue(u"Unit Cost", Value(1.0));
        bodies.setValue(u"Extended Amt", Value(Currency::fromDouble(line.extendedAmt)));
        // Lines start out marked Y, so an N found after a run was written by the process.
        bodies.setValue(u"Logical Field", Value(QStringLiteral("Y")));
        bodies.setValue(u"Repost Status", Value(QStringLiteral("N")));
        bodies.update();
    }
    return combo;
}

// Reads only the first column of each row. A Null becomes the word "Null", which keeps it apart
// from empty text in a comparison.
QStringList PurchasingTest::column(const QString& jetSql)
{
    QStringList values;
    for (db::Recordset rows = company.openRecordset(jetSql, db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext())
        values << (rows.value(0).isNull() ? QStringLiteral("Null") : rows.value(0).toText());
    return values;
}

// Splits the combo number back into its parts: BU00000002 gives type BU and serial 2, so the type
// must be two characters long. The expression is pasted in as it stands, so a column name with
// spaces needs its own brackets.
QStringList PurchasingTest::lineValues(const QString& combo, const QString& expression)
{
    return column(QStringLiteral("SELECT %1 FROM [List Bodies] WHERE [Type] = '%2' AND [Serial Number] = %3 "
                                 "ORDER BY [Line Number]")
                      .arg(expression, combo.left(2), QString::number(combo.mid(2).toInt())));
}

// Add an item's records in date order: the new balance builds on what is already on file, and
// later records are not worked out again when an earlier one is added.
void PurchasingTest::addActivity(qint32 item, const char* type, double quantity, const DateTime& when)
{
    // Records at the same moment count as earlier, and among equals the highest rowid wins, which
    // lets two records share a time.
    db::Recordset before = company.openRecordset(
        QStringLiteral(
            "SELECT TOP 1 [Perpetual Qty On Hnd] FROM [Activity File] WHERE [Item Record Number] = ? "
            "AND [Posting Date & Time] <= ? ORDER BY [Posting Date & Time] DESC, rowid DESC"),
        db::RecordsetType::Snapshot, {Value(item), Value(when)});
    // With no earlier record, or a Null balance on it, the count starts from 0.
    double balance = before.eof() || before.value(0).isNull() ? 0 : before.value(0).toDouble();
    const QString code = QString::fromLatin1(type);
    // An OH of 4 followed by an RE of 3 stores balances of 4 and 7; a US record after them would
    // keep 7.
    if (code == u"OH" || code == u"OF")
        balance = quantity;
    else if (code == u"RE" || code == u"RB" || code == u"PR")
        balance += quantity;
    else if (code == u"TS" || code == u"TB" || code == u"WS" || code == u"SS" || code == u"DE")
        balance -= quantity;
    company.execute(
        QStringLiteral(
            "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
            "[Transaction Number], [Type], Quantity, [Perpetual Qty On Hnd]) VALUES (?, ?, 1, ?, ?, ?)"),
        {Value(item), Value(when), Value(code), Value(quantity), Value(balance)}, db::OnRowError::Fail);
}

// Adds to the set without clearing it, so a test that reuses a set must delete the old rows first.
void PurchasingTest::select(const QString& set, const QStringList& selections)
{
    for (const QString& selection : selections)
        company.execute(QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, ?)"),
                        {Value(set), Value(selection)}, db::OnRowError::Fail);
}

// Line numbers come from one counter for the whole test, so they rise in call order and do not
// restart for another recipe.
void PurchasingTest::addRecipeLine(qint32 recipe, qint32 ingredient, double weight, double volume,
                                   double units)
{
    company.execute(
        QStringLiteral("INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], "
                       "[Weight LCD Quantity], [Volume LCD Quantity], [Unit LCD Quantity]) VALUES "
                       "(?, ?, ?, ?, ?, ?)"),
        {Value(recipe), Value(++m_recipeLine), Value(ingredient), Value(weight), Value(volume), Value(units)},
        db::OnRowError::Fail);
}

qint32 PurchasingTest::addOptions(const Fields& fields)
{
    db::Recordset options =
        company.openRecordset(QStringLiteral("Activity Report Setups"), db::RecordsetType::Table);
    options.addNew();
    options.setValue(u"Type", Value(QStringLiteral("Purchasing")));
    options.setValue(u"M2", Value(QStringLiteral("Not Set")));
    // Zeros stand in for choices not yet made, so the preparation below has something to fill.
    for (int field = 1; field <= 35; ++field)
        options.setValue(QStringLiteral("N%1").arg(field), Value(0.0));
    options.update();
    options.setBookmark(options.lastModified());
    const qint32 number = options.value(u"Number").toLong();
    // The process row, as the list processing window makes it: a copy of the current list dated today.
    company.execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Number] = ?"), {Value(setupNumber)},
                    db::OnRowError::Fail);
    // The setup number is fixed, so the old process row has to go before this insert. That lets a
    // test call addOptions again, with N20 then pointing to the newest options row.
    company.execute(
        QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [Options "
                       "Set], N1, N6, N7, N8, N9, N10, N11, N12, N20) VALUES (?, 'Weekly order', "
                       "'Process', 2, True, 0, True, True, True, True, True, 6, True, ?)"),
        {Value(setupNumber), Value(number)}, db::OnRowError::Fail);
    purchasing::PreparePurchasingOptions(company, number, setupNumber, QStringLiteral("Weekly order"));
    // The test's fields go in after the defaults, so they stand exactly as given, even a value
    // that opening the options would replace.
    setOptions(number, fields);
    return number;
}

void PurchasingTest::setOptions(qint32 number, const Fields& fields)
{
    // An empty set would leave nothing after SET. addOptions passes one whenever a test wants the
    // plain defaults.
    if (fields.empty())
        return;
    std::vector<Value> values;
    const QString assignments = setList(fields, values);
    values.emplace_back(number);
    company.execute(
        QStringLiteral("UPDATE [Activity Report Setups] SET %1 WHERE [Number] = ?").arg(assignments), values,
        db::OnRowError::Fail);
}
