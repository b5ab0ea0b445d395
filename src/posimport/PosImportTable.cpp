#include "posimport/PosImportTable.h"

#include <algorithm>

#include <QHash>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "posimport/FieldText.h"
#include "posimport/ImportTextFile.h"

namespace vesk::posimport {

namespace {

int compareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// What the order of the rows compares.
struct OrderKey {
    const QString& posType;
    const QString& posNumber;
    const QString& date;
    const std::optional<DateTime>& dateValue;
    bool linked;
    const QString& recordType;
    const QString& recordNumber;
};

OrderKey keyOf(const SalesRow& row)
{
    return {row.posType,    row.posNumber,   row.date, row.dateValue, row.itemRecordNumber > 0,
            row.recordType, row.recordNumber};
}

// Dates first, in date order; texts that are no date after them, in text order.
int compareDates(const OrderKey& a, const OrderKey& b)
{
    if (a.dateValue && b.dateValue)
        return *a.dateValue < *b.dateValue ? -1 : (*b.dateValue < *a.dateValue ? 1 : 0);
    if (a.dateValue.has_value() != b.dateValue.has_value())
        return a.dateValue ? -1 : 1;
    return compareText(a.date, b.date);
}

bool salesOrder(const OrderKey& a, const OrderKey& b)
{
    if (const int c = compareText(a.posType, b.posType))
        return c < 0;
    if (const int c = compareText(a.posNumber, b.posNumber))
        return c < 0;
    if (const int c = compareDates(a, b))
        return c < 0;
    if (a.linked != b.linked)
        return a.linked;
    if (const int c = compareText(a.recordType, b.recordType))
        return c < 0;
    return compareText(a.recordNumber, b.recordNumber) < 0;
}

struct ItemOfRow {
    QString itemName;
    int newFileType = 0;
    QString memberType;
    QString salesUnit;
};

// The report class description of each link, by its type.
QHash<QString, QString> reportClassesOfLinks(db::Database& company)
{
    QHash<QString, QString> descriptions;
    db::Recordset links = company.openRecordset(
        QStringLiteral("SELECT [POS Register Types].[Register Type], [Report Classes].Description FROM [POS "
                       "Register Types] LEFT JOIN [Report Classes] ON [POS Register Types].[Report Class] = "
                       "[Report Classes].Name"),
        db::RecordsetType::Snapshot);
    for (; !links.eof(); links.moveNext())
        descriptions.insert(fieldText(links.value(0)).toCaseFolded(), fieldText(links.value(1)));
    return descriptions;
}

// The fields the lines take from the items the rows were matched to.
QHash<qint32, ItemOfRow> itemsOfRows(db::Database& company)
{
    QHash<qint32, ItemOfRow> items;
    db::Recordset linked = company.openRecordset(
        QStringLiteral(
            "SELECT [Record Number], [Item Name], [New File Type], [Member Type], [Sales Unit] FROM "
            "Items WHERE [Record Number] IN (SELECT DISTINCT [Item Record Number] FROM [POS Import "
            "Data])"),
        db::RecordsetType::Snapshot);
    for (; !linked.eof(); linked.moveNext())
        items.insert(linked.value(0).toLong(),
                     {.itemName = fieldText(linked.value(1)),
                      .newFileType = linked.value(2).orIfNull(Value(qint32(0))).toLong(),
                      .memberType = fieldText(linked.value(3)),
                      .salesUnit = fieldText(linked.value(4))});
    return items;
}

} // namespace

void EmptyPosImportData(db::Database& company)
{
    company.execute(QStringLiteral("DELETE * FROM [POS Import Data]"));
}

ImportRowWriter::ImportRowWriter(db::Database& company, const QString& posType, const LinkedItems& items,
                                 MatchingFlags& flags, SaleFiles& files)
    : m_company(company), m_posType(posType), m_items(items), m_flags(flags), m_files(files)
{
}

void ImportRowWriter::setMatchingFlags(const MatchingFlags& flags)
{
    m_flags = flags;
}

void ImportRowWriter::refuseLongCode(const PosImportRow& row, const db::DbError& error) const
{
    // The engine's words, then the file and the code that does not fit its column.
    const QString posType = vb::Trim(m_posType);
    const std::pair<const char*, const QString&> codes[] = {{"Date", row.date},
                                                            {"POS Type", posType},
                                                            {"POS Number", row.posNumber},
                                                            {"Record Type", row.recordType},
                                                            {"Record Number", row.recordNumber}};
    for (const auto& [name, text] : codes) {
        const QString field = QString::fromLatin1(name);
        const int size =
            m_company.field(QStringLiteral("POS Import Data"), field).value_or(db::FieldDef{}).size;
        if (size > 0 && text.size() > size)
            throw db::DbError(error.number(),
                              error.description() + QStringLiteral(" A sale of the file '") + row.place.file +
                                  QStringLiteral("' has the ") + field + QStringLiteral(" '") + text +
                                  QStringLiteral("', longer than the %1 characters of its column.").arg(size),
                              error.statement());
    }
    throw error;
}

void ImportRowWriter::append(const PosImportRow& read)
{
    PosImportRow row = read;
    // The blank characters around a code (blanks, tabs, no-break spaces and the like) are no part of it, as
    // around any field a reader reads: a code read with them would be another code, and no item's.
    const auto dropBlanks = [](QString& code) {
        const QStringView kept = withoutBlanks(code);
        if (kept.size() != code.size())
            code = kept.toString();
    };
    dropBlanks(row.posNumber);
    dropBlanks(row.recordType);
    dropBlanks(row.recordNumber);
    const MatchedRow matched = MatchImportRow(m_items, row, m_flags);
    try {
        m_company.execute(QStringLiteral("INSERT INTO [POS Import Data] ([Date], [POS Type], [POS Number], "
                                         "[Record Type], [Record Number], Quantity, Price, [Value], "
                                         "[Item Record Number]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {Value(row.date), Value(vb::Trim(m_posType)), Value(row.posNumber),
                           Value(row.recordType), Value(row.recordNumber), row.quantity, matched.price,
                           row.value, Value(matched.itemRecordNumber)},
                          db::OnRowError::Fail);
    } catch (const db::DbError& error) {
        if (error.number() != db::dberr::FieldTooSmall)
            throw;
        refuseLongCode(row, error);
    }
    m_rows.push_back({.posType = m_posType,
                      .row = {.date = std::move(row.date),
                              .posNumber = std::move(row.posNumber),
                              .recordType = std::move(row.recordType),
                              .recordNumber = std::move(row.recordNumber),
                              .quantity = std::move(row.quantity),
                              .price = matched.price,
                              .value = std::move(row.value),
                              .place = m_files.placeOf(row.place)},
                      .itemRecordNumber = matched.itemRecordNumber});
}

void ImportRowWriter::passOver(const QString& file, qsizetype line)
{
    m_passedOver.add(vb::Trim(m_posType), file, line);
}

void ImportRowWriter::readWithoutLineEnd(const QString& file, qsizetype line)
{
    m_passedOver.addUnendedLastLine(vb::Trim(m_posType), file, line);
}

void ImportRowWriter::tellTextNotes(const QString& file, const TextFileNotes& notes)
{
    m_passedOver.addTextNotes(vb::Trim(m_posType), file, notes);
}

void SubstituteBadDates(db::Database& company, StoredImportRows& rows, const QString& substitute)
{
    company.execute(QStringLiteral("UPDATE [POS Import Data] SET [Date] = ? WHERE IsDate([Date]) = False"),
                    {Value(substitute)}, db::OnRowError::Fail);
    QHash<QString, bool> isDate;
    for (StoredImportRow& stored : rows) {
        auto known = isDate.constFind(stored.row.date);
        if (known == isDate.constEnd())
            known = isDate.insert(stored.row.date, vb::IsDate(Value(stored.row.date)));
        if (!*known)
            stored.row.date = substitute;
    }
}

std::vector<SalesRow> SortedSalesRows(db::Database& company, StoredImportRows stored)
{
    const QHash<QString, QString> reportClasses = reportClassesOfLinks(company);
    const QHash<qint32, ItemOfRow> items = itemsOfRows(company);
    // A run's rows share a few dates: each text is read as a date once.
    QHash<QString, std::optional<DateTime>> dates;
    auto dateOf = [&](const QString& text) {
        auto date = dates.constFind(text);
        if (date == dates.constEnd()) {
            const std::optional<DateTime> parsed = vb::parseDate(text);
            date = dates.insert(text, parsed ? std::optional<DateTime>(parsed->datePart()) : std::nullopt);
        }
        return *date;
    };
    // The rows are ordered by their places and made in that order, each once: a run holds hundreds of
    // thousands of them.
    std::vector<std::optional<DateTime>> dateValues;
    dateValues.reserve(stored.size());
    for (const StoredImportRow& row : stored)
        dateValues.push_back(dateOf(row.row.date));
    auto keyAt = [&](std::size_t at) {
        const StoredImportRow& row = stored[at];
        return OrderKey{row.posType,         row.row.posNumber,        row.row.date,
                        dateValues[at],      row.itemRecordNumber > 0, row.row.recordType,
                        row.row.recordNumber};
    };
    std::vector<std::size_t> order(stored.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at] = at;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return salesOrder(keyAt(a), keyAt(b)); });

    std::vector<SalesRow> sorted;
    sorted.reserve(stored.size());
    for (const std::size_t at : order) {
        StoredImportRow& from = stored[at];
        SaleRecord<RowPlace>& read = from.row;
        SalesRow row{.posType = std::move(from.posType),
                     .posNumber = std::move(read.posNumber),
                     .date = std::move(read.date),
                     .dateValue = dateValues[at],
                     .recordType = std::move(read.recordType),
                     .recordNumber = std::move(read.recordNumber),
                     .quantity = std::move(read.quantity),
                     .price = std::move(read.price),
                     .value = std::move(read.value),
                     .itemRecordNumber = from.itemRecordNumber};
        row.place = read.place;
        row.reportClassDescription = reportClasses.value(row.posType.toCaseFolded());
        if (const auto item = items.constFind(row.itemRecordNumber); item != items.constEnd()) {
            row.itemName = item->itemName;
            row.newFileType = item->newFileType;
            row.memberType = item->memberType;
            row.salesUnit = item->salesUnit;
        }
        sorted.push_back(std::move(row));
    }
    return sorted;
}

bool sameSalesList(const SalesRow& a, const SalesRow& b, bool ignoreDates)
{
    return compareText(a.posType, b.posType) == 0 && compareText(a.posNumber, b.posNumber) == 0 &&
           (ignoreDates || compareDates(keyOf(a), keyOf(b)) == 0);
}

} // namespace vesk::posimport
