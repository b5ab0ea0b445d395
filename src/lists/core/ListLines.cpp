/*
 * Walks a list's rows in Line Number order to number them or to add them up, and counts the marked
 * ones. RenumberListLines and StoreListTotals share addLine, so both count lines and sum
 * quantities and values the same way; the first writes Actual Line Number into the rows, the
 * second writes the sums into the header. StoreListTotals opens no transaction of its own and
 * relies on its caller's.
 */
#include "lists/core/ListLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

void addLine(ListLineTotals& totals, const Value& quantity, const Value& extended)
{
    ++totals.lineCount;
    totals.quantity += quantity.orIfNull(Value(0.0)).toDouble();
    totals.value = totals.value + extended.orIfNull(Value(Currency())).toCurrency();
}

} // namespace

// Lines numbered 1, 2, 5 after a deletion become 1, 2, 3 with one row written.
ListLineTotals RenumberListLines(db::Database& company, const QString& listType, qint32 serialNumber)
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT [Actual Line Number], Quantity, [Extended Amt] FROM [List Bodies] WHERE [Type] = ? "
            "AND [Serial Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Dynaset, {Value(listType), Value(serialNumber)});
    ListLineTotals totals;
    db::Transaction transaction(company);
    for (; !lines.eof(); lines.moveNext()) {
        // addLine runs first because it raises lineCount, which is then the number this row should
        // carry: 1 for the first.
        addLine(totals, lines.value(u"Quantity"), lines.value(u"Extended Amt"));
        const Value number = lines.value(u"Actual Line Number");
        if (number.isNull() || number.toLong() != totals.lineCount) {
            lines.edit();
            lines.setValue(u"Actual Line Number", Value(totals.lineCount));
            lines.update();
        }
    }
    transaction.commit();
    return totals;
}

ListLineTotals StoreListTotals(db::Database& company, qint32 listCounter)
{
    ListLineTotals totals;
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Type], [Serial Number] FROM [List Headers] WHERE [List Counter] = ?"),
        db::RecordsetType::Snapshot, {Value(listCounter)});
    if (header.eof())
        return totals;
    db::Recordset lines = company.openRecordset(
        QStringLiteral(
            "SELECT Quantity, [Extended Amt] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] "
            "= ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {header.value(0), header.value(1)});
    for (; !lines.eof(); lines.moveNext())
        addLine(totals, lines.value(0), lines.value(1));
    // Runs for a list without lines too, so a header whose lines are gone gets zeros.
    company.execute(
        QStringLiteral("UPDATE [List Headers] SET [Total Lines] = ?, [Total Quantity] = ?, [Total "
                       "Value] = ? WHERE [List Counter] = ?"),
        {Value(totals.lineCount), Value(totals.quantity), Value(totals.value), Value(listCounter)},
        db::OnRowError::Fail);
    return totals;
}

qint32 MarkedLineCount(db::Database& company, const QString& listType, qint32 serialNumber)
{
    db::Recordset count = company.openRecordset(
        QStringLiteral(
            "SELECT Count([Mark Status]) AS [CountOfMarkStatus] From [List Bodies] WHERE Type = ? AND "
            "[Serial Number] = ? AND [Mark Status] = 'Y'"),
        db::RecordsetType::Snapshot, {Value(listType), Value(serialNumber)});
    // A Count without grouping gives one row even when nothing matches, so the value can be read
    // without an eof check.
    return count.value(u"CountOfMarkStatus").orIfNull(Value(qint32(0))).toLong();
}

} // namespace vesk::lists
