#include "lists/core/ListLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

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
        ++totals.lineCount;
        const Value number = lines.value(u"Actual Line Number");
        if (number.isNull() || number.toLong() != totals.lineCount) {
            lines.edit();
            lines.setValue(u"Actual Line Number", Value(totals.lineCount));
            lines.update();
        }
        totals.quantity += lines.value(u"Quantity").orIfNull(Value(0.0)).toDouble();
        totals.value = totals.value + lines.value(u"Extended Amt").orIfNull(Value(Currency())).toCurrency();
    }
    transaction.commit();
    return totals;
}

qint32 MarkedLineCount(db::Database& company, const QString& listType, qint32 serialNumber)
{
    db::Recordset count = company.openRecordset(
        QStringLiteral(
            "SELECT Count([Mark Status]) AS [CountOfMarkStatus] From [List Bodies] WHERE Type = ? AND "
            "[Serial Number] = ? AND [Mark Status] = 'Y'"),
        db::RecordsetType::Snapshot, {Value(listType), Value(serialNumber)});
    return count.value(u"CountOfMarkStatus").orIfNull(Value(qint32(0))).toLong();
}

} // namespace vesk::lists
