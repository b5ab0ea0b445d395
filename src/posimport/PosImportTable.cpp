#include "posimport/PosImportTable.h"

#include <algorithm>
#include <tuple>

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

// Dates first, in date order; texts that are no date after them, in text order.
int compareDates(const QString& aText, const std::optional<DateTime>& a, const QString& bText,
                 const std::optional<DateTime>& b)
{
    if (a && b)
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    if (a.has_value() != b.has_value())
        return a ? -1 : 1;
    return compareText(aText, bText);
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
                                 MatchingFlags& flags, SaleFiles& files, ImportedRows& rows)
    : m_company(company), m_posType(posType), m_items(items), m_flags(flags), m_files(files), m_rows(rows)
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
    m_rows.append(m_posType,
                  {.date = row.date,
                   .posNumber = row.posNumber,
                   .recordType = row.recordType,
                   .recordNumber = row.recordNumber,
                   .quantity = row.quantity,
                   .price = matched.price,
                   .value = row.value,
                   .place = m_files.placeOf(row.place)},
                  matched.itemRecordNumber);
}

void ImportRowWriter::passOver(const QString& file, qsizetype line)
{
    m_passedOver.add(vb::Trim(m_posType), file, line);
}

void ImportRowWriter::passOverUnreadSale(const QString& file, const QuotedLines& quote)
{
    m_passedOver.addUnread(vb::Trim(m_posType), file, quote);
}

void ImportRowWriter::readOverLines(const QString& file, const QuotedLines& field)
{
    m_passedOver.addReadOverLines(vb::Trim(m_posType), file, field);
}

void ImportRowWriter::readWithoutLineEnd(const QString& file, qsizetype line)
{
    m_passedOver.addUnendedLastLine(vb::Trim(m_posType), file, line);
}

void ImportRowWriter::tellTextNotes(const QString& file, const TextFileNotes& notes)
{
    m_passedOver.addTextNotes(vb::Trim(m_posType), file, notes);
}

void SubstituteBadDates(db::Database& company, ImportedRows& rows, const QString& substitute)
{
    company.execute(QStringLiteral("UPDATE [POS Import Data] SET [Date] = ? WHERE IsDate([Date]) = False"),
                    {Value(substitute)}, db::OnRowError::Fail);
    rows.substituteDates([](const QString& date) { return !vb::IsDate(Value(date)); }, substitute);
}

namespace {

// The rank of each of `count` things in the order `compare` (a three-way comparison of their numbers)
// gives them, things that compare equal ranking alike.
template <class Compare> std::vector<quint32> ranksBy(std::size_t count, const Compare& compare)
{
    std::vector<quint32> numbers(count);
    for (quint32 number = 0; number < count; ++number)
        numbers[number] = number;
    std::sort(numbers.begin(), numbers.end(), [&](quint32 a, quint32 b) { return compare(a, b) < 0; });
    std::vector<quint32> ranks(count);
    quint32 rank = 0;
    for (std::size_t at = 0; at < count; ++at) {
        if (at > 0 && compare(numbers[at - 1], numbers[at]) != 0)
            ++rank;
        ranks[numbers[at]] = rank;
    }
    return ranks;
}

// The rank of each of a field's texts, without regard to case.
std::vector<quint32> textRanks(const HeldTexts& texts)
{
    return ranksBy(texts.size(),
                   [&](quint32 a, quint32 b) { return compareText(texts.text(a), texts.text(b)); });
}

// The rows of a run in list order, held as stored, each made whole with its link's report class and
// its item's fields when it is asked for.
class SortedImportRows final : public SalesRows {
public:
    SortedImportRows(db::Database& company, ImportedRows stored);

    std::size_t size() const override { return m_order.size(); }
    SalesRow operator[](std::size_t at) const override;

private:
    ImportedRows m_rows;
    // The rows' positions in m_rows, in list order.
    std::vector<quint32> m_order;
    // The date each date text stands for, by the text's number.
    std::vector<std::optional<DateTime>> m_dateValues;
    // The report class description of each POS type, by the type's number.
    std::vector<QString> m_reportClasses;
    QHash<qint32, ItemOfRow> m_items;
};

SortedImportRows::SortedImportRows(db::Database& company, ImportedRows stored)
    : m_rows(std::move(stored)), m_items(itemsOfRows(company))
{
    const QHash<QString, QString> reportClasses = reportClassesOfLinks(company);
    for (quint32 type = 0; type < m_rows.posTypes().size(); ++type)
        m_reportClasses.push_back(reportClasses.value(m_rows.posTypes().text(type).toCaseFolded()));
    const HeldTexts& dates = m_rows.dates();
    for (quint32 date = 0; date < dates.size(); ++date) {
        const std::optional<DateTime> parsed = vb::parseDate(dates.text(date));
        m_dateValues.push_back(parsed ? std::optional<DateTime>(parsed->datePart()) : std::nullopt);
    }
    // The order compares each field's rank, worked out once for each of its few texts: the dates in date
    // order, the texts that are no date after them.
    const std::vector<quint32> posTypes = textRanks(m_rows.posTypes());
    const std::vector<quint32> posNumbers = textRanks(m_rows.posNumbers());
    const std::vector<quint32> recordTypes = textRanks(m_rows.recordTypes());
    const std::vector<quint32> recordNumbers = textRanks(m_rows.recordNumbers());
    const std::vector<quint32> dateRanks = ranksBy(dates.size(), [&](quint32 a, quint32 b) {
        return compareDates(dates.text(a), m_dateValues[a], dates.text(b), m_dateValues[b]);
    });
    const auto key = [&](const HeldRow& row) {
        return std::tuple(posTypes[row.posType], posNumbers[row.posNumber], dateRanks[row.date],
                          row.itemRecordNumber <= 0, recordTypes[row.recordType],
                          recordNumbers[row.recordNumber]);
    };
    m_order.resize(m_rows.size());
    for (quint32 at = 0; at < m_order.size(); ++at)
        m_order[at] = at;
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](quint32 a, quint32 b) { return key(m_rows[a]) < key(m_rows[b]); });
}

SalesRow SortedImportRows::operator[](std::size_t at) const
{
    const HeldRow& held = m_rows[m_order[at]];
    SalesRow row{.posType = m_rows.posTypes().text(held.posType),
                 .posNumber = m_rows.posNumbers().text(held.posNumber),
                 .date = m_rows.dates().text(held.date),
                 .dateValue = m_dateValues[held.date],
                 .recordType = m_rows.recordTypes().text(held.recordType),
                 .recordNumber = m_rows.recordNumbers().text(held.recordNumber),
                 .quantity = m_rows.quantity(held),
                 .price = m_rows.price(held),
                 .value = m_rows.value(held),
                 .itemRecordNumber = held.itemRecordNumber,
                 .reportClassDescription = m_reportClasses[held.posType]};
    row.place = held.place;
    if (const auto item = m_items.constFind(held.itemRecordNumber); item != m_items.constEnd()) {
        row.itemName = item->itemName;
        row.newFileType = item->newFileType;
        row.memberType = item->memberType;
        row.salesUnit = item->salesUnit;
    }
    return row;
}

} // namespace

std::unique_ptr<SalesRows> SortedSalesRows(db::Database& company, ImportedRows stored)
{
    return std::make_unique<SortedImportRows>(company, std::move(stored));
}

bool sameSalesList(const SalesRow& a, const SalesRow& b, bool ignoreDates)
{
    return compareText(a.posType, b.posType) == 0 && compareText(a.posNumber, b.posNumber) == 0 &&
           (ignoreDates || compareDates(a.date, a.dateValue, b.date, b.dateValue) == 0);
}

} // namespace vesk::posimport
