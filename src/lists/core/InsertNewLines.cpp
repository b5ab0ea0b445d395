/*
 * Writes list lines for the items that a stored selection set names and the filters let through,
 * in a chosen sort order, with page feeds, blanks and headings between sections. InsertNewLines
 * checks the sets first, then opens a transaction and walks either one query over the whole range
 * or one query per chosen key. It hands the rows to a LineBuilder, which decides on the item, asks
 * ListLineOrder for a line number, writes the line and counts it. The counts travel back in the
 * result, and InsertNewLinesSummary turns them into the message.
 */
#include "lists/core/InsertNewLines.h"

#include <QSet>

#include "items/core/ReportClasses.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/LineControls.h"
#include "lists/core/ListLineBuilder.h"
#include "lists/core/ListLineOrder.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/WordLists.h"

namespace vesk::lists {

namespace {

// Ends without a comma because the FROM text of a sort order follows it directly, and that text
// brings its own comma when it adds a section column.
const QString itemColumns = QStringLiteral("SELECT DISTINCTROW [Record Number], [Item Name], Items.[Report "
                                           "Class], [Activity Status], [New File Type], "
                                           "[Member Type]");

// A text key compares as the database compares text: case ignored, the blanks around it dropped.
QString keyOf(const Value& value)
{
    // Null becomes the empty key, so an item without a report class matches only a blank row of
    // the set. Both sides of a comparison must pass through here: " Abc " and "ABC" both give
    // "abc".
    return value.isNull() ? QString() : value.toText().trimmed().toCaseFolded();
}

// The name of a query column as a sort names it ("[Company Name]" reads the column Company Name).
QString columnName(QString name)
{
    // The stored names come with and without brackets, while a recordset is read by the bare name.
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// Val reads the leading number of the text, so "2" gives 2 and text that starts with no number
// gives 0; a null status also counts as 0.
int activityOf(const Value& value)
{
    return value.isNull() ? 0 : int(vb::Val(value.toText()));
}

// Reads a whole set into memory as folded keys, so rows that differ only in case or outer blanks
// become one. An empty result means that the set has no rows, which InsertNewLines refuses.
QSet<QString> setKeys(db::Database& company, const QString& setName)
{
    QSet<QString> keys;
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(setName)});
    for (; !rows.eof(); rows.moveNext())
        keys.insert(keyOf(rows.value(0)));
    return keys;
}

// Collects the first column of the query as item numbers. Rows with a null there name no item and
// are left out.
QSet<qint32> itemNumbers(db::Database& company, const QString& sql, const std::vector<Value>& parameters)
{
    QSet<qint32> items;
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        if (!rows.value(0).isNull())
            items.insert(rows.value(0).toLong());
    return items;
}

// The line builder of one run: it decides whether an item may stand on the list, numbers and writes
// each line, and counts.
class LineBuilder {
public:
    LineBuilder(db::Database& company, const ListKey& list, QString listReportClass,
                const InsertNewLinesOptions& options, const InsertPlace& place)
        : m_company(company), m_order(company, list), m_listReportClass(std::move(listReportClass)),
          m_options(options), m_settings(readNewLineSettings(company, list.type)),
          m_anchor(place.abovePosition)
    {
        // The items on any list when the run begins; lines the run adds do not count.
        if (m_options.onlyItemsOnNoList)
            m_itemsOnLists = itemNumbers(
                company, QStringLiteral("SELECT DISTINCTROW [Item Record Number] FROM [List Bodies]"), {});
        // Read once here and then kept up by addItem, so an item that the range yields twice
        // counts as already on the list the second time.
        m_itemsOnList = itemNumbers(
            company,
            QStringLiteral(
                "SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"),
            {Value(list.type), Value(list.serial)});
    }

    const InsertCounts& counts() const { return m_counts; }

    // Writes a text line and counts it in linesAdded like an item line. On an empty list with both
    // options on, the page feed and the blank are dropped and the heading becomes the first line.
    void addText(LineKind kind, const QString& heading = {})
    {
        // A blank or page-feed line never starts a list.
        if ((kind == LineKind::Blank || kind == LineKind::Page) && m_order.lineCount() < 1)
            return;
        write(textLine(kind, heading));
    }

    // Expects the current row of a query built on itemColumns, since it reads those columns by
    // name.
    void addItem(const db::Recordset& item)
    {
        const qint32 recordNumber = item.value(u"Record Number").toLong();
        const int activity = activityOf(item.value(u"Activity Status"));
        const OfferedItem offered{.item = {.recordNumber = recordNumber,
                                           .newFileType = item.value(u"New File Type").isNull()
                                                              ? 0
                                                              : item.value(u"New File Type").toInteger()},
                                  .activityStatus = activity,
                                  .memberType = item.value(u"Member Type")};
        // The refusal comes before the counters, so an item passed over leaves no trace in the
        // counts. The set of items on any list is empty unless the option asked for it.
        if (!takesItem(
                m_order.list().type,
                {.activityChoice = m_options.activity, .onlyItemsOnNoList = m_options.onlyItemsOnNoList},
                offered, m_itemsOnLists))
            return;
        // From here on the item will be written; these tests only count. One item can raise
        // several counters: an inactive item already on the list adds 1 to alreadyOnList, 1 to
        // inactive and 1 to linesAdded.
        if (m_itemsOnList.contains(recordNumber))
            ++m_counts.alreadyOnList;
        const Value reportClass = item.value(u"Report Class");
        if (items::isOfOtherReportClass(m_listReportClass,
                                        reportClass.isNull() ? QString() : reportClass.toText()))
            ++m_counts.otherReportClass;
        if (activity == 2)
            ++m_counts.inactive;

        // When no details come back for the item, a line holding just its record number is still
        // built.
        ItemForLine source =
            readItemForLine(m_company, recordNumber).value_or(ItemForLine{.recordNumber = recordNumber});
        NewListLine line = itemLine(source, m_settings, LineWriter::LineBuilder);
        const Value name = item.value(u"Item Name");
        // The name comes from the query row, not from the details read above, and a null or empty
        // one is replaced so that the line stays recognizable.
        line.itemName =
            name.isNull() || name.toText().isEmpty() ? QStringLiteral("(item name missing)") : name.toText();
        write(line);
        m_itemsOnList.insert(recordNumber);
    }

private:
    // The number is fetched first, the line is written under it, and only then is the order told.
    // Keep this sequence, because the next number is worked out from what the order knows.
    void write(const NewListLine& line)
    {
        if (!m_anchor || m_order.lineCount() == 0) {
            const qint32 number = m_order.numberForAppend();
            writeListLine(m_company, m_order.list(), number, line);
            m_order.appended(number);
        } else {
            // With lines A, B and anchor 1, X goes above B and the anchor becomes 2; Y then goes
            // above position 2, which is B again, giving A, X, Y, B.
            const qint32 number = m_order.numberAbove(*m_anchor);
            writeListLine(m_company, m_order.list(), number, line);
            m_order.insertedAt(*m_anchor, number);
            // The insertion point moved one line down; the next line goes above it, below this one.
            ++*m_anchor;
        }
        ++m_counts.linesAdded;
    }

    db::Database& m_company;
    // Must be told of each line written, or its count and numbers no longer match the list.
    ListLineOrder m_order;
    QString m_listReportClass;
    InsertNewLinesOptions m_options;
    NewLineSettings m_settings;
    // Position of the line to insert above, 0 being the first; empty means append.
    std::optional<qint32> m_anchor;
    // Filled only under onlyItemsOnNoList.
    QSet<qint32> m_itemsOnLists;
    // Items on the target list, including those this run has added.
    QSet<qint32> m_itemsOnList;
    InsertCounts m_counts;
};

} // namespace

// Missing fields read as 0 or False, so a freshly made row gives criterion 0, active items only,
// and no headings or page feeds.
InsertNewLinesOptions readInsertNewLinesOptions(const db::Recordset& lineControls)
{
    using namespace linecontrols;
    return {.criterion = lineControlIndex(lineControls, InsertCriterion),
            .makeHeadings = lineControlSet(lineControls, MakeHeadings),
            .makePageFeeds = lineControlSet(lineControls, MakePageFeeds),
            .activity = lineControlIndex(lineControls, Activity),
            .onlyItemsOnNoList = lineControlSet(lineControls, OnlyOnNoList)};
}

InsertResult InsertNewLines(db::Database& company, const ListKey& list, const QString& listReportClass,
                            const InsertNewLinesOptions& options, const InsertPlace& place)
{
    // The same number picks the key set and the sort, which is why the sections of a sort match
    // the keys of its criterion. A number outside 0 to 10 yields neither and is reported as a
    // missing item range.
    const std::optional<ItemRangeSelection> range = GetItemRangeSelection(options.criterion, QString());
    const std::optional<ItemSortSql> sort = GetItemSortSQL(options.criterion);
    if (!range || !sort)
        return {.outcome = InsertOutcome::NoItemRange};
    // Serves only the emptiness test and the search for the whole-range marker; the keys
    // themselves are read again below, in order.
    const QSet<QString> chosenKeys = setKeys(company, range->setName);
    if (chosenKeys.isEmpty())
        return {.outcome = InsertOutcome::NoItemRange};
    // An empty report class set refuses the run instead of letting every class through; taking all
    // classes needs the marker row.
    const QSet<QString> reportClasses = setKeys(company, ReportClassSetName);
    if (reportClasses.isEmpty())
        return {.outcome = InsertOutcome::NoReportClasses};
    // The marker is folded like the set's keys, to "~markall"; the raw text would not be found
    // among them.
    const QString markAll = keyOf(Value(MarkAllSelection));
    const bool keepToReportClasses = !reportClasses.contains(markAll);
    // Sorts such as Item Name have no section column, so the heading and page-feed options have no
    // effect on them.
    const QString groupColumn = columnName(sort->descriptionField);
    const bool sections = (options.makeHeadings || options.makePageFeeds) && !groupColumn.isEmpty();
    auto passes = [&](const db::Recordset& item) {
        return !keepToReportClasses || reportClasses.contains(keyOf(item.value(u"Report Class")));
    };

    // Opened before the builder, whose constructor already reads the list, so that those reads and
    // all the writes fall in one transaction.
    db::Transaction transaction(company);
    LineBuilder builder(company, list, listReportClass, options, place);
    // With the marker in the set, other chosen keys beside it are ignored.
    if (chosenKeys.contains(markAll)) {
        db::Recordset items = company.openRecordset(
            itemColumns + u' ' + sort->from + QStringLiteral(" WHERE [Member Type] <> 'Proxy' ORDER BY ") +
                sort->orderBy,
            db::RecordsetType::Snapshot);
        bool firstSection = true;
        // The first item compares with an empty value; a missing value on either side is no change.
        Value lastGroup{QString()};
        for (; !items.eof(); items.moveNext()) {
            // Tested before the section logic, so an item of a left-out report class neither opens
            // a section nor changes lastGroup.
            if (!passes(items))
                continue;
            if (sections) {
                const Value group = items.value(groupColumn);
                // Groups A, A, B open sections at the first A and at B. In A, null, B no section
                // opens at B, because it is compared with the null just before it.
                if (!group.isNull() && !lastGroup.isNull() && group.toText() != lastGroup.toText()) {
                    if (options.makePageFeeds && !firstSection)
                        builder.addText(LineKind::Page);
                    if (options.makeHeadings) {
                        // A page feed already separates the sections, so the blank line is written
                        // only without one.
                        if (!options.makePageFeeds)
                            builder.addText(LineKind::Blank);
                        // Only the heading is cut to 25 characters; the comparison uses the full
                        // text, so two long names with the same beginning still make two sections.
                        builder.addText(LineKind::HeadLine, group.toText().left(25));
                    }
                }
                lastGroup = group;
                firstSection = false;
            }
            builder.addItem(items);
        }
    } else {
        // The chosen keys in their order, so that a run inserts the same lines in the same order.
        db::Recordset keys = company.openRecordset(
            QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ? ORDER BY [Selection]"),
            db::RecordsetType::Snapshot, {Value(range->setName)});
        // The field name is quoted because names such as Stock Class contain a blank. The key is a
        // parameter, so the same text serves each pass of the loop.
        const QString sql = itemColumns + sort->from + QStringLiteral(" WHERE Items.") +
                            db::quoteIdentifier(range->fieldName) +
                            QStringLiteral(" = ? AND [Member Type] <> 'Proxy' ORDER BY ") + sort->orderBy;
        // No marker row can turn up here, since a set holding one takes the other branch.
        for (; !keys.eof(); keys.moveNext()) {
            const Value selection = keys.value(0);
            // Record numbers are kept as text; a key that is no number names no item.
            const Value key = range->keysAreText
                                  ? selection
                                  : Value(selection.isNull() ? 0.0 : vb::Val(selection.toText()));
            db::Recordset items = company.openRecordset(sql, db::RecordsetType::Snapshot, {key});
            if (items.eof())
                continue;
            // Every chosen key that has items starts a section, the first one included.
            if (sections) {
                // Asked for at each section, without a first-section flag: on an empty list
                // addText drops it, and on a filled list it separates the new lines from those
                // before them.
                if (options.makePageFeeds)
                    builder.addText(LineKind::Page);
                if (options.makeHeadings) {
                    builder.addText(LineKind::Blank);
                    // Read from the first row before the loop moves on. A missing description
                    // becomes a single blank, so that the heading text is not empty.
                    const Value group = items.value(groupColumn);
                    const QString heading = group.isNull() ? QString() : group.toText().left(25);
                    builder.addText(LineKind::HeadLine, heading.isEmpty() ? QStringLiteral(" ") : heading);
                }
            }
            // Starts on the row that gave the heading, which is still current, so the first item
            // is not lost.
            for (; !items.eof(); items.moveNext())
                if (passes(items))
                    builder.addItem(items);
        }
    }
    // Reached only when every line was written; an exception before this point leaves the
    // transaction uncommitted.
    transaction.commit();
    return {.outcome = InsertOutcome::Done, .counts = builder.counts()};
}

// The added count is always told, the others only above 0. With 3 added and 1 inactive the text is
// "3 new lines have been added.  1 new line is inactive.", where the double blank comes from the
// closing blank and the joining one.
QString InsertNewLinesSummary(const InsertCounts& counts)
{
    // "1 new line has been added. ", "3 new lines have been added. ": each count with its own verb.
    const auto lines = [](qint64 count, const char* one, const char* many) {
        return countOf(count, QStringLiteral("new line"), QStringLiteral("new lines")) + u' ' +
               QString::fromLatin1(count == 1 ? one : many);
    };
    QString summary = lines(counts.linesAdded, "has been added. ", "have been added. ");
    if (counts.alreadyOnList > 0)
        summary +=
            u' ' + lines(counts.alreadyOnList, "was already in the list. ", "were already in the list. ");
    if (counts.otherReportClass > 0)
        summary += u' ' + lines(counts.otherReportClass, "is not in the same report class as the list. ",
                                "are not in the same report class as the list. ");
    if (counts.inactive > 0)
        summary += u' ' + lines(counts.inactive, "is inactive.", "are inactive.");
    return summary;
}

} // namespace vesk::lists
