/*
 * Builds a throwaway company for a posting test, runs the real posting over it and reads back what
 * it left in the tables. The constructor copies and opens the two databases and fills the session,
 * so the other methods can assume both are open. A test normally adds items first, because list
 * lines and activity rows carry the item numbers addItem returns, then adds lists and hands the
 * resulting ListRef to the posting and field methods. The readers query the database at each call,
 * so they show its state at that moment. OpenContext serves tests that call the record-level
 * procedures without a whole posting run.
 */
#include "PostingFixture.h"

#include <QDir>
#include <QFile>

#include "posting/core/PostingRun.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"
#include "support/NewCompanyFiles.h"

using namespace vesk;

namespace {

// Reads the row the recordset stands on and does not move it, so activityOf and allActivity can
// both call it inside their own loops.
ActivityRow rowOf(const db::Recordset& table)
{
    ActivityRow row;
    row.item = table.value(u"Item Record Number").toLong();
    row.time = table.value(u"Posting Date & Time").toDate();
    row.transaction = table.value(u"Transaction Number").toLong();
    row.type = table.value(u"Type").toText();
    row.quantity = table.value(u"Quantity").toDouble();
    row.value = table.value(u"Value").toCurrency();
    row.costOrPrice1 = table.value(u"Cost Or Price 1").toDouble();
    row.costOrPrice2 = table.value(u"Cost Or Price 2").toDouble();
    row.periodicQty = table.value(u"Periodic Qty On Hand").toDouble();
    row.periodicVal = table.value(u"Periodic Val On Hand").toCurrency();
    row.perpetualQty = table.value(u"Perpetual Qty On Hnd").toDouble();
    row.perpetualVal = table.value(u"Perpetual Val On Hnd").toCurrency();
    return row;
}

} // namespace

// The parts must form a real date and time, because the result of fromParts is dereferenced
// without a check.
DateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return *DateTime::fromParts(year, month, day, hour, minute, second);
}

Currency money(double amount)
{
    return Currency::fromDouble(amount);
}

// The extended amount is worked out here once: 3 at 2.5 gives 7.5. A test that changes quantity or
// unitCost on the returned line must set extendedAmt too, since addList writes it as it stands.
ListLine lineOf(qint32 item, double quantity, double unitCost, const char* unitType)
{
    ListLine line;
    line.item = item;
    line.quantity = quantity;
    line.unitCost = unitCost;
    line.unitType = QString::fromLatin1(unitType);
    // As a list window keeps it.
    line.extendedAmt = money(quantity * unitCost);
    return line;
}

// Both Cost Or Price fields stay 0, so a test that needs them sets them on the returned row.
ActivityRow historyRow(qint32 item, const DateTime& time, qint32 transaction, const char* type,
                       double quantity, double value, double periodicQty, double periodicVal,
                       double perpetualQty, double perpetualVal)
{
    ActivityRow row;
    row.item = item;
    row.time = time;
    row.transaction = transaction;
    row.type = QString::fromLatin1(type);
    row.quantity = quantity;
    row.value = money(value);
    row.periodicQty = periodicQty;
    row.periodicVal = money(periodicVal);
    row.perpetualQty = perpetualQty;
    row.perpetualVal = money(perpetualVal);
    return row;
}

// The member initialisers have already put the session in scope when this body runs; its paths and
// database are filled in afterwards. m_dir is declared before the session and the databases, so it
// is destroyed after them and the folder goes last.
PostingTest::PostingTest()
{
    const QDir folder(m_dir.path());
    // Each test works on copies, so whatever it changes leaves the shared new company files as
    // they were. The copies must be in place before the opens below.
    QFile::copy(newCompanyFiles().company, folder.filePath(QStringLiteral("vesk.mdb")));
    QFile::copy(newCompanyFiles().system, folder.filePath(QStringLiteral("vesksys.mdb")));
    company = db::Database::open(folder.filePath(QStringLiteral("vesk.mdb")));
    systemDb = db::Database::open(folder.filePath(QStringLiteral("vesksys.mdb")));
    m_session.strAppPath = m_dir.path();
    m_session.strSystemDbFile = folder.filePath(QStringLiteral("vesksys.mdb"));
    m_session.strCompanyDbFile = folder.filePath(QStringLiteral("vesk.mdb"));
    // The session shares the database the fixture opened, so code that reaches the company through
    // the session and code given `company` work on the same one.
    m_session.dbCompany = company;
}

qint32 PostingTest::addItem(const Fields& fields, double stockPerCase)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.addNew();
    items.setValue(u"Item Name", Value(QStringLiteral("Item")));
    items.setValue(u"Stk To Pur Conv", Value(stockPerCase));
    // Comes after the defaults so that a caller's field wins: passing Item Name or Stk To Pur Conv
    // in `fields` replaces the value set above.
    for (const auto& [name, value] : fields)
        items.setValue(name, value);
    items.update();
    // Record Number is not set above; it is read back from the stored row, and the bookmark makes
    // sure that row is the one just added.
    items.setBookmark(items.lastModified());
    return items.value(u"Record Number").toLong();
}

// A column name cannot be a bound parameter, so it is quoted into the statement, while the value
// and the key are bound.
void PostingTest::setItemField(qint32 item, const QString& field, const Value& value)
{
    company.execute(
        QStringLiteral("UPDATE Items SET %1 = ? WHERE [Record Number] = ?").arg(db::quoteIdentifier(field)),
        {value, Value(item)}, db::OnRowError::Fail);
}

Value PostingTest::itemField(qint32 item, const QString& field)
{
    db::Recordset items =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    return items.value(field);
}

void PostingTest::setListTypeField(const QString& code, const QString& field, const Value& value)
{
    company.execute(
        QStringLiteral("UPDATE [List Types] SET %1 = ? WHERE [Code] = ?").arg(db::quoteIdentifier(field)),
        {value, Value(code)}, db::OnRowError::Fail);
}

Value PostingTest::listTypeField(const QString& code, const QString& field)
{
    db::Recordset types = company.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ?"),
                                                db::RecordsetType::Snapshot, {Value(code)});
    return types.value(field);
}

// The cost method is kept with the active company's row in the system database, so this goes
// through systemDb and not `company`.
void PostingTest::setCompanyCostMethod(qint16 method)
{
    systemDb.execute(QStringLiteral("UPDATE [User's Companies] SET [Cost Method] = ? WHERE [Active] = -1"),
                     {Value(method)}, db::OnRowError::Fail);
}

ListRef PostingTest::addList(const QString& type, const DateTime& date, const std::vector<ListLine>& lines,
                             qint32 serial)
{
    ListRef list;
    list.type = type;
    // One counter numbers lists of every type. A serial given by the caller is used as it is and
    // does not advance the counter, so a later automatic number can equal it.
    list.serial = serial != 0 ? serial : ++m_nextSerial;
    // The serial is padded with zeros to eight digits: type "AB" with serial 12 gives
    // "AB00000012".
    list.combo = type + QStringLiteral("%1").arg(list.serial, 8, 10, QLatin1Char('0'));

    db::Recordset headers = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    headers.addNew();
    headers.setValue(u"Type", Value(type));
    headers.setValue(u"Serial Number", Value(list.serial));
    headers.setValue(u"Combo Number", Value(list.combo));
    headers.setValue(u"Date", Value(date));
    // The header starts out unposted, with an empty posting date; a test that needs another state
    // changes it with setHeaderField before posting.
    headers.setValue(u"Posted Status", Value(qint16(0)));
    headers.setValue(u"Posting Message", Value(QStringLiteral("Unposted")));
    headers.setValue(u"Posting Date & Time", Value(DateTime::emptyDate()));
    headers.update();
    // The List Counter is read back from the stored header, as postAllowingFailure and the header
    // methods identify the list by it.
    headers.setBookmark(headers.lastModified());
    list.counter = headers.value(u"List Counter").toLong();

    db::Recordset bodies = company.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table);
    qint32 position = 0;
    for (const ListLine& line : lines) {
        ++position;
        bodies.addNew();
        bodies.setValue(u"Type", Value(type));
        bodies.setValue(u"Serial Number", Value(list.serial));
        // The position advances for lines with a number of their own too: line numbers 0, 15000
        // and 0 are stored as 10000, 15000 and 30000.
        bodies.setValue(u"Line Number", Value(line.lineNumber != 0 ? line.lineNumber : position * 10000.0));
        bodies.setValue(u"Item Record Number", Value(line.item));
        bodies.setValue(u"Quantity", Value(line.quantity));
        bodies.setValue(u"Unit Type", Value(line.unitType));
        bodies.setValue(u"Unit Cost", Value(line.unitCost));
        bodies.setValue(u"Extended Amt", Value(line.extendedAmt));
        bodies.setValue(u"Logical Field", Value(line.logical));
        bodies.setValue(u"Mark Status", Value(QStringLiteral("N")));
        bodies.setValue(u"Repost Status", line.repostStatus);
        bodies.setValue(u"Actual Line Number",
                        line.actualLineNumber.isNull() ? Value(position) : line.actualLineNumber);
        bodies.update();
    }
    return list;
}

// Lines are found by type, serial and line number, not by the list counter. The line number is the
// stored one, so the second line of a plain list is 20000, not 2.
void PostingTest::setLineField(const ListRef& list, double lineNumber, const QString& field,
                               const Value& value)
{
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET %1 = ? WHERE [Type] = ? AND [Serial Number] = ? AND "
                       "[Line Number] = ?")
            .arg(db::quoteIdentifier(field)),
        {value, Value(list.type), Value(list.serial), Value(lineNumber)}, db::OnRowError::Fail);
}

Value PostingTest::lineField(const ListRef& list, double lineNumber, const QString& field)
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Line Number] = ?"),
        db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial), Value(lineNumber)});
    return lines.value(field);
}

// Finds the header by its counter, so it still works after a test has changed the type, serial or
// combo number through setHeaderField.
Value PostingTest::headerField(const ListRef& list, const QString& field)
{
    db::Recordset headers =
        company.openRecordset(QStringLiteral("SELECT * FROM [List Headers] WHERE [List Counter] = ?"),
                              db::RecordsetType::Snapshot, {Value(list.counter)});
    return headers.value(field);
}

void PostingTest::setHeaderField(const ListRef& list, const QString& field, const Value& value)
{
    company.execute(QStringLiteral("UPDATE [List Headers] SET %1 = ? WHERE [List Counter] = ?")
                        .arg(db::quoteIdentifier(field)),
                    {value, Value(list.counter)}, db::OnRowError::Fail);
}

// Count(*) gives one row even when nothing matches, so a list without lines answers 0.
int PostingTest::lineCount(const ListRef& list)
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT Count(*) AS [Lines] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"),
        db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial)});
    return lines.value(u"Lines").toLong();
}

posting::ListPostingResult PostingTest::post(const ListRef& list, const DateTime& proposed)
{
    SilentProgress progress;
    const posting::ListPostingResult result = postAllowingFailure(list, proposed, progress);
    // A failed expectation does not stop the test: the failure text is reported and the caller
    // still gets the result.
    EXPECT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    return result;
}

// Makes no check of the outcome and takes the caller's progress object, so a test can follow the
// run or act during it. The counter and combo number come from the ListRef, not from the header as
// it now stands.
posting::ListPostingResult PostingTest::postAllowingFailure(const ListRef& list, const DateTime& proposed,
                                                            Progress& progress)
{
    posting::ListPostingRequest request;
    request.mode = posting::PostingMode::Post;
    request.varPostingDate = Value(proposed);
    request.lngListCounter = list.counter;
    request.strComboNumber = list.combo;
    return posting::postList(company, request, progress);
}

// Nothing is calculated here: the balances are stored as given, so a history of several rows must
// carry running balances that agree with each other.
void PostingTest::addActivity(const ActivityRow& row)
{
    db::Recordset table = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    table.addNew();
    table.setValue(u"Item Record Number", Value(row.item));
    table.setValue(u"Posting Date & Time", Value(row.time));
    table.setValue(u"Transaction Number", Value(row.transaction));
    table.setValue(u"Type", Value(row.type));
    table.setValue(u"Quantity", Value(row.quantity));
    table.setValue(u"Value", Value(row.value));
    table.setValue(u"Cost Or Price 1", Value(row.costOrPrice1));
    table.setValue(u"Cost Or Price 2", Value(row.costOrPrice2));
    table.setValue(u"Periodic Qty On Hand", Value(row.periodicQty));
    table.setValue(u"Periodic Val On Hand", Value(row.periodicVal));
    table.setValue(u"Perpetual Qty On Hnd", Value(row.perpetualQty));
    table.setValue(u"Perpetual Val On Hnd", Value(row.perpetualVal));
    table.update();
}

std::vector<ActivityRow> PostingTest::activityOf(qint32 item)
{
    std::vector<ActivityRow> rows;
    db::Recordset table = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    table.setIndex(QStringLiteral("Item"));
    table.seek(u">=", {Value(item)});
    // The seek lands on the first row whose item is equal or higher, so the item is checked on
    // each row: with rows for items 3, 3 and 5, asking for 4 lands on 5 and returns nothing.
    // noMatch and eof are tested before the row is read.
    for (; !table.noMatch() && !table.eof() && table.value(u"Item Record Number").toLong() == item;
         table.moveNext())
        rows.push_back(rowOf(table));
    return rows;
}

std::vector<ActivityRow> PostingTest::allActivity()
{
    std::vector<ActivityRow> rows;
    db::Recordset table = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    table.setIndex(QStringLiteral("Item"));
    for (table.moveFirst(); !table.eof(); table.moveNext())
        rows.push_back(rowOf(table));
    return rows;
}

// Finding none or several is reported as a test failure, yet the test goes on with an empty row or
// the first one found.
ActivityRow PostingTest::onlyRow(qint32 item, const QString& type)
{
    std::vector<ActivityRow> found;
    for (const ActivityRow& row : activityOf(item))
        if (row.type == type)
            found.push_back(row);
    EXPECT_EQ(found.size(), 1u) << "rows of type " << type.toStdString() << " of item " << item;
    return found.empty() ? ActivityRow() : found.front();
}

// The context is built with `progress`, which is declared before it and so is constructed earlier
// and destroyed later.
OpenContext::OpenContext(db::Database database) : context(std::move(database), progress)
{
    posting::OpenRunTables(context);
    posting::OpenPostingTables(context);
}

// Closes in the reverse order of opening, while the context is still alive.
OpenContext::~OpenContext()
{
    posting::ClosePostingTables(context);
    posting::CloseRunTables(context);
}

// GoogleTest finds this by argument-dependent lookup and uses it to show rows in failure messages,
// so it must stay in the namespace of ActivityRow. The two Cost Or Price fields are not printed:
// rows that differ only there look alike.
void PrintTo(const ActivityRow& row, std::ostream* out)
{
    *out << row.type.toStdString() << " item " << row.item << " " << row.time.toIso().toStdString() << " #"
         << row.transaction << " qty " << row.quantity << " value " << row.value.toDouble() << " periodic "
         << row.periodicQty << "/" << row.periodicVal.toDouble() << " perpetual " << row.perpetualQty << "/"
         << row.perpetualVal.toDouble();
}
