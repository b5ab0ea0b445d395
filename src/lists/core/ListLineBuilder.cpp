/*
 * Appends lines to the end of one list and counts the outcome. The constructor loads the list's
 * line count, highest line number and items, and from then on these are kept up in memory instead
 * of being read again. Items pass through takesItem before a line is made, section lines do not,
 * and both end in write, which gives out the next number.
 */
#include "lists/core/ListLineBuilder.h"

#include "items/core/ReportClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

// Takes the first column of the query. Rows without an item number, such as text lines, are left
// out, so they cannot match an item.
QSet<qint32> itemNumbers(db::Database& company, const QString& sql, const std::vector<Value>& parameters)
{
    QSet<qint32> items;
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        if (!rows.value(0).isNull())
            items.insert(rows.value(0).toLong());
    return items;
}

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// Everything but "Unjoined" counts as a member, an empty member type included.
bool membershipAllows(int membership, const QString& memberType)
{
    const bool unjoined = memberType == u"Unjoined";
    switch (membership) {
    case 106:
        return unjoined;
    case 107:
        return !unjoined;
    default:
        return true;
    }
}

// Each choice shuts out the opposite status instead of asking for its own, so a status other than
// 1 or 2 passes them all.
bool activityAllows(int activityChoice, int activityStatus)
{
    switch (activityChoice) {
    case 0:
        return activityStatus != 2;
    case 1:
        return activityStatus != 1;
    default:
        return true;
    }
}

} // namespace

// All four conditions must hold. The set of listed items is consulted only when its filter is on;
// otherwise the constructor leaves it empty.
bool takesItem(const QString& listType, const LineFilters& filters, const OfferedItem& offered,
               const QSet<qint32>& itemsOnAnyList)
{
    const QString memberType = textOf(offered.memberType);
    return itemFitsList(listType, memberType, offered.item.newFileType) &&
           activityAllows(filters.activityChoice, offered.activityStatus) &&
           membershipAllows(filters.membership, memberType) &&
           !(filters.onlyItemsOnNoList && itemsOnAnyList.contains(offered.item.recordNumber));
}

ListLineBuilder::ListLineBuilder(db::Database& company, const ListKey& list, QString listReportClass,
                                 const LineFilters& filters)
    : m_company(company), m_list(list), m_listReportClass(std::move(listReportClass)), m_filters(filters),
      m_settings(readNewLineSettings(company, list.type))
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT Count(*), Max([Line Number]) FROM [List Bodies] WHERE [Type] = ? AND "
                       "[Serial Number] = ?"),
        db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial)});
    // The totals query returns a row even for an empty list, with a count of 0 and a null maximum.
    // Numbering then starts from 0, and the first line gets 10000.
    m_lineCount = lines.value(0).toLong();
    m_highestNumber = lines.value(1).isNull() ? 0 : qint64(lines.value(1).toDouble());
    m_itemsOnList = itemNumbers(
        company,
        QStringLiteral(
            "SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"),
        {Value(list.type), Value(list.serial)});
    // The items on any list when the builder starts; the lines it adds do not count.
    if (m_filters.onlyItemsOnNoList)
        m_itemsOnAnyList = itemNumbers(
            company, QStringLiteral("SELECT DISTINCTROW [Item Record Number] FROM [List Bodies]"), {});
}

// The counters describe accepted items only and may overlap: an inactive item already on the list
// raises two of them. None of them keeps the line from being written.
std::optional<qint64> ListLineBuilder::appendItem(const OfferedItem& offered)
{
    const ItemForLine& item = offered.item;
    if (!takesItem(m_list.type, m_filters, offered, m_itemsOnAnyList))
        return std::nullopt;
    if (m_itemsOnList.contains(item.recordNumber))
        ++m_counts.alreadyListed;
    if (items::isOfOtherReportClass(m_listReportClass, textOf(offered.reportClass)))
        ++m_counts.otherReportClass;
    if (offered.activityStatus == 2)
        ++m_counts.inactive;
    const qint64 number = write(itemLine(item, m_settings, LineWriter::LineBuilder));
    // Makes a second offer of the same item count as already listed.
    m_itemsOnList.insert(item.recordNumber);
    return number;
}

void ListLineBuilder::AppendListLine(LineKind kind, const QString& heading)
{
    // Item does nothing here, since an item line needs the data that only appendItem receives.
    switch (kind) {
    case LineKind::Item:
        break;
    case LineKind::Page:
        if (m_lineCount > 0)
            write(textLine(LineKind::Page));
        break;
    case LineKind::HeadLine:
        // At the top of an empty list the heading stands alone, with no separator above it.
        if (m_lineCount > 0)
            write(textLine(LineKind::Blank));
        write(textLine(LineKind::HeadLine, heading));
        break;
    case LineKind::Blank:
        // The heading that follows writes the blank line: the request only makes the list count as
        // started, so that a first heading gets its separator too.
        ++m_lineCount;
        break;
    }
}

qint64 ListLineBuilder::write(const NewListLine& line)
{
    // After the highest line number, whatever gaps or midpoints the list's numbers have.
    const qint64 number = m_highestNumber + 10000;
    // Written before the counters change, so a write that throws leaves the highest number and the
    // counts as they were. With 35000 as the highest number the new line gets 45000.
    writeListLine(m_company, m_list, number, line);
    m_highestNumber = number;
    ++m_lineCount;
    ++m_counts.added;
    return number;
}

} // namespace vesk::lists
