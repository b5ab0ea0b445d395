#include "posimport/PosImportTable.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"

namespace vesk::posimport {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

int compareText(const QString& a, const QString& b)
{
    return QString::compare(a.toCaseFolded(), b.toCaseFolded());
}

// Dates first, in date order; texts that are no date after them, in text order.
int compareDates(const SalesRow& a, const SalesRow& b)
{
    if (a.dateValue && b.dateValue)
        return *a.dateValue < *b.dateValue ? -1 : (*b.dateValue < *a.dateValue ? 1 : 0);
    if (a.dateValue.has_value() != b.dateValue.has_value())
        return a.dateValue ? -1 : 1;
    return compareText(a.date, b.date);
}

bool isLinked(const SalesRow& row)
{
    return row.itemRecordNumber > 0;
}

bool salesOrder(const SalesRow& a, const SalesRow& b)
{
    if (const int c = compareText(a.posType, b.posType))
        return c < 0;
    if (const int c = compareText(a.posNumber, b.posNumber))
        return c < 0;
    if (const int c = compareDates(a, b))
        return c < 0;
    if (isLinked(a) != isLinked(b))
        return isLinked(a);
    if (const int c = compareText(a.recordType, b.recordType))
        return c < 0;
    return compareText(a.recordNumber, b.recordNumber) < 0;
}

} // namespace

void EmptyPosImportData(db::Database& company)
{
    company.execute(QStringLiteral("DELETE * FROM [POS Import Data]"));
}

qint64 CountPosImportRows(db::Database& company)
{
    db::Recordset count = company.openRecordset(QStringLiteral("SELECT Count(*) FROM [POS Import Data]"),
                                                db::RecordsetType::Snapshot);
    return count.value(0).toLong();
}

ImportRowWriter::ImportRowWriter(db::Database& company, const QString& posType, const LinkedItems& items,
                                 MatchingFlags& flags)
    : m_company(company), m_posType(posType), m_items(items), m_flags(flags)
{
}

void ImportRowWriter::setMatchingFlags(const MatchingFlags& flags)
{
    m_flags = flags;
}

void ImportRowWriter::append(const PosImportRow& read)
{
    PosImportRow row = read;
    row.posNumber = vb::Trim(row.posNumber);
    row.recordType = vb::Trim(row.recordType);
    row.recordNumber = vb::Trim(row.recordNumber);
    const MatchedRow matched = MatchImportRow(m_items, row, m_flags);
    m_company.execute(QStringLiteral("INSERT INTO [POS Import Data] ([Date], [POS Type], [POS Number], "
                                     "[Record Type], [Record Number], Quantity, Price, [Value], "
                                     "[Item Record Number]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {Value(row.date), Value(vb::Trim(m_posType)), Value(row.posNumber),
                       Value(row.recordType), Value(row.recordNumber), row.quantity, matched.price, row.value,
                       Value(matched.itemRecordNumber)},
                      db::OnRowError::Fail);
    ++m_rowsWritten;
}

std::vector<SalesRow> ReadSortedImportRows(db::Database& company)
{
    db::Recordset rows = company.openRecordset(
        QStringLiteral(
            "SELECT [POS Import Data].[POS Type], [POS Import Data].[POS Number], [POS Import Data].Date, "
            "[POS Import Data].[Record Type], [POS Import Data].[Record Number], [POS Import Data].Quantity, "
            "[POS Import Data].Price, [POS Import Data].Value, [POS Import Data].[Item Record Number], "
            "[Report Classes].Description, Items.[Item Name], Items.[New File Type], Items.[Member Type], "
            "Items.[Sales Unit] FROM (([POS Import Data] LEFT JOIN [POS Register Types] ON "
            "[POS Import Data].[POS Type] = [POS Register Types].[Register Type]) LEFT JOIN [Report Classes] "
            "ON [POS Register Types].[Report Class] = [Report Classes].Name) LEFT JOIN Items ON "
            "[POS Import Data].[Item Record Number] = Items.[Record Number]"),
        db::RecordsetType::Snapshot);
    std::vector<SalesRow> sales;
    for (; !rows.eof(); rows.moveNext()) {
        SalesRow row{.posType = textOf(rows.value(0)),
                     .posNumber = textOf(rows.value(1)),
                     .date = textOf(rows.value(2)),
                     .dateValue = std::nullopt,
                     .recordType = textOf(rows.value(3)),
                     .recordNumber = textOf(rows.value(4)),
                     .quantity = rows.value(5),
                     .price = rows.value(6),
                     .value = rows.value(7),
                     .itemRecordNumber = rows.value(8).orIfNull(Value(qint32(0))).toLong(),
                     .reportClassDescription = textOf(rows.value(9)),
                     .itemName = textOf(rows.value(10)),
                     .newFileType = rows.value(11).orIfNull(Value(qint32(0))).toLong(),
                     .memberType = textOf(rows.value(12)),
                     .salesUnit = textOf(rows.value(13))};
        if (const std::optional<DateTime> date = vb::parseDate(row.date))
            row.dateValue = date->datePart();
        sales.push_back(std::move(row));
    }
    std::stable_sort(sales.begin(), sales.end(), salesOrder);
    return sales;
}

bool sameSalesList(const SalesRow& a, const SalesRow& b, bool ignoreDates)
{
    return compareText(a.posType, b.posType) == 0 && compareText(a.posNumber, b.posNumber) == 0 &&
           (ignoreDates || compareDates(a, b) == 0);
}

} // namespace vesk::posimport
