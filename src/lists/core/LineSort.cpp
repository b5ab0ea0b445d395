/*
 * Sorts a range of list lines by moving contents between rows that keep their place, then can set
 * off the groups of the sorted lines with page feeds and headings. An entry of the key table
 * supplies the SQL both passes are built from. The first pass copies from a sorted snapshot into
 * the rows in place order; the second reads the range again in place order and inserts a section
 * where the group value changes. Both passes run in one transaction, and the second must follow
 * the first because it looks at the contents already moved.
 */
#include "lists/core/LineSort.h"

#include <QStringList>

#include "lists/core/ListLineOrder.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

// How a key's rows are selected: the lines alone, the lines with columns of their items, or with the
// columns of a table their items point to.
enum class Rows { Lines, WithItems, WithTable };

// One sort order: the parts that rowsOf and orderByOf build its SQL from, and the column that
// splits the sorted lines into sections.
struct SortKey {
    Rows rows;
    // Selected beside the ListBodiesQuery columns; unused for Rows::Lines, which selects
    // everything from the query alone.
    const char* columns;
    const char* table; // the joined table and its condition
    // Columns are separated by a comma and one blank, because orderByOf splits the text there to
    // add DESC to each; a column name must not contain that pair itself.
    const char* orderBy;
    // The plain field name under which the result holds the group value, without the table name
    // used in the SQL. Empty means that the key makes no sections, whatever the options ask.
    const char* groupColumn;
};

// SortListLines uses the key number as the index, so the order of the entries is part of their
// meaning: 0 sorts by location, 3 by item record number, 10 by bar code. Inserting or moving an
// entry changes what the existing key numbers sort by.
const SortKey sortKeys[] = {
    {Rows::WithTable, "Locations.Description", "Locations ON Items.Location = Locations.Location ",
     "Locations.Description, ListBodiesQuery.[Item Name]", "Description"},
    {Rows::WithTable, "[Stock Classes].Description",
     "[Stock Classes] ON Items.[Stock Class] = [Stock Classes].[Name] ",
     "[Stock Classes].Description, ListBodiesQuery.[Item Name]", "Description"},
    {Rows::WithTable, "[Product Classes].Description",
     "[Product Classes] ON Items.[Product Class] = [Product Classes].[Name] ",
     "[Product Classes].Description, ListBodiesQuery.[Item Name]", "Description"},
    {Rows::Lines, "", "", "[Item Record Number]", ""},
    {Rows::Lines, "", "", "[Item Name]", ""},
    {Rows::WithTable, "Locations.Description, Items.[Bin Number]",
     "Locations ON Items.Location = Locations.Location ",
     "Locations.Description, Items.[Bin Number], ListBodiesQuery.[Item Name]", "Description"},
    {Rows::WithTable, "[Name & Addresses].[Company Name]",
     "[Name & Addresses] ON Items.[Vendor ID] = [Name & Addresses].[ID] ",
     "[Name & Addresses].[Company Name], ListBodiesQuery.[Item Name]", "Company Name"},
    {Rows::WithTable, "[Name & Addresses].[Company Name], [Vendor Item Part No]",
     "[Name & Addresses] ON Items.[Vendor ID] = [Name & Addresses].[ID] ",
     "[Name & Addresses].[Company Name], [Vendor Item Part No], ListBodiesQuery.[Item Name]", "Company Name"},
    {Rows::WithItems, "Items.[Period Type]", "", "Items.[Period Type], ListBodiesQuery.[Item Name]",
     "Period Type"},
    {Rows::WithItems, "[POS Register Type]", "",
     "Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], Items.[POS Record "
     "Number], "
     "ListBodiesQuery.[Item Name]",
     "POS Register Type"},
    {Rows::WithItems, "[UPC Bar Code]", "", "Items.[UPC Bar Code], ListBodiesQuery.[Item Name]", ""},
};

// The joins are LEFT JOINs so that lines without an item, or whose item has no matching row, stay
// in the result. If they dropped out, fewer sorted rows than places would come back, and the last
// places would keep contents already copied elsewhere.
QString rowsOf(const SortKey& key)
{
    const QString columns = QString::fromUtf8(key.columns);
    switch (key.rows) {
    case Rows::Lines:
        return QStringLiteral("SELECT * FROM ListBodiesQuery");
    case Rows::WithItems:
        return QStringLiteral("SELECT DISTINCTROW ListBodiesQuery.*, ") + columns +
               QStringLiteral(
                   " FROM ListBodiesQuery LEFT JOIN Items ON ListBodiesQuery.[Item Record Number] = "
                   "Items.[Record Number] ");
    case Rows::WithTable:
        return QStringLiteral("SELECT DISTINCTROW ListBodiesQuery.*, ") + columns +
               QStringLiteral(
                   " FROM (ListBodiesQuery LEFT JOIN Items ON ListBodiesQuery.[Item Record Number] = "
                   "Items.[Record Number]) LEFT JOIN ") +
               QString::fromUtf8(key.table);
    }
    return {};
}

// Starts with a blank so that it can follow any text from rowsOf. The four parameters are type,
// serial number, first and last line, in the order of the range vector in SortListLines.
const QString rangeCriteria = QStringLiteral(" WHERE [Type] = ? AND ListBodiesQuery.[Serial Number] = ? AND "
                                             "[Actual Line Number] >= ? AND [Actual Line "
                                             "Number] <= ?");

// The columns whose contents move with the sort; the others stay with the line's place.
const char* const movedColumns[] = {"Item Name",     "Unit Type",          "Unit Cost",
                                    "Unit Name",     "Extended Amt",       "Logical Field",
                                    "Repost Status", "Item Record Number", "Quantity"};

// DESC applies to a single column in SQL, so each one needs its own. Key 0 descending becomes
// "Locations.Description DESC, ListBodiesQuery.[Item Name] DESC".
QString orderByOf(const SortKey& key, bool descending)
{
    QStringList columns = QString::fromUtf8(key.orderBy).split(QStringLiteral(", "));
    if (descending)
        for (QString& column : columns)
            column += QStringLiteral(" DESC");
    return columns.join(QStringLiteral(", "));
}

} // namespace

std::optional<LineRange> markedBlock(db::Database& company, const ListKey& list)
{
    db::Recordset marked = company.openRecordset(
        QStringLiteral(
            "SELECT [Actual Line Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? "
            "AND [Mark Status] = 'Y' ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial)});
    // Tested before any value is read, since an empty recordset has no current row.
    if (marked.eof())
        return std::nullopt;
    LineRange block;
    block.first = marked.value(0).toLong();
    marked.moveLast();
    block.last = marked.value(0).toLong();
    if (block.first == block.last)
        return std::nullopt;
    return block;
}

void SortListLines(db::Database& company, const ListKey& list, const LineSortOptions& options)
{
    // A key outside the table ends the call before the transaction begins, so the list stays
    // untouched and the caller gets no error.
    if (options.key < 0 || options.key >= int(std::size(sortKeys)))
        return;
    const SortKey& key = sortKeys[options.key];
    const std::vector<Value> range{Value(list.type), Value(list.serial), Value(options.range.first),
                                   Value(options.range.last)};
    const QString rows = rowsOf(key) + rangeCriteria;
    db::Transaction transaction(company);

    db::Recordset sorted =
        company.openRecordset(rows + QStringLiteral(" ORDER BY ") + orderByOf(key, options.descending),
                              db::RecordsetType::Snapshot, range);
    // Covers the whole list, not just the range, and is a dynaset because its rows are written.
    // Its Line Number order must agree with the Actual Line Numbers for the walk below to stay
    // inside the range.
    db::Recordset places = company.openRecordset(
        QStringLiteral(
            "SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Dynaset, {Value(list.type), Value(list.serial)});
    // Finds the first place of the range; when no line has that number, no contents are moved.
    places.findFirst(QStringLiteral("[Actual Line Number] = ") + QString::number(options.range.first));
    if (!places.noMatch()) {
        // Both recordsets advance together, so the n-th sorted row fills the n-th place. The
        // sorted rows run out at the end of the range, which keeps the lines below it from being
        // written.
        for (; !sorted.eof() && !places.eof(); sorted.moveNext(), places.moveNext()) {
            places.edit();
            for (const char* column : movedColumns) {
                const QString name = QString::fromUtf8(column);
                places.setValue(name, sorted.value(name));
            }
            places.update();
        }
    }

    const QString groupColumn = QString::fromUtf8(key.groupColumn);
    if (!groupColumn.isEmpty() && (options.makeHeadings || options.makePageFeeds)) {
        ListLineOrder order(company, list);
        // Read after the move, so the group values are those of the sorted contents in their new
        // places. As a snapshot it does not show the section lines inserted during the loop, and
        // its line numbers stay the old ones.
        db::Recordset lines = company.openRecordset(rows + QStringLiteral(" ORDER BY [Actual Line Number]"),
                                                    db::RecordsetType::Snapshot, range);
        // Corrects the old line numbers of the snapshot for the lines inserted above them so far.
        qint32 linesAdded = 0;
        Value lastGroup;
        for (; !lines.eof(); lines.moveNext()) {
            const qint32 line = lines.value(u"Actual Line Number").toLong();
            // The range's last line starts no section.
            if (line >= options.range.last)
                break;
            const Value group = lines.value(groupColumn);
            // A line without a group value starts no section and leaves lastGroup alone, so the
            // values A, null, A make one section. As lastGroup is null at first, the first value
            // found starts one.
            if (group.isNull() || (!lastGroup.isNull() && group.toText() == lastGroup.toText()))
                continue;
            const qint32 position = line - 1 + linesAdded;
            // The growth is measured because a section has one line (page feed only), two (heading
            // only) or three (both).
            const qint32 before = order.lineCount();
            InsertSectionLines(company, order, position, options.makePageFeeds,
                               options.makeHeadings ? std::optional<QString>(group.toText()) : std::nullopt);
            linesAdded += order.lineCount() - before;
            lastGroup = group;
        }
    }
    // Moved contents and section lines become permanent together; an exception on the way here
    // skips the commit.
    transaction.commit();
}

// The lines are written in rising number order, and each is reported to the line order at once so
// that it keeps matching the table.
void InsertSectionLines(db::Database& company, ListLineOrder& order, qint32 position, bool pageFeed,
                        const std::optional<QString>& heading)
{
    // With nothing to insert it returns before numberAbove, which may renumber the list.
    if (!pageFeed && !heading)
        return;
    // Asked once for the whole group with the gap it needs, so no renumbering can come between its
    // lines.
    const qint64 middle = order.numberAbove(position, heading ? GapForSectionLines : GapForOneLine);
    // The position moves on with each line written: a full section at position 7 takes 7, 8 and 9,
    // and the line that stood at 7 ends up at 10.
    auto write = [&](qint64 number, const NewListLine& line) {
        writeListLine(company, order.list(), number, line);
        order.insertedAt(position++, number);
    };
    if (heading)
        write(middle, textLine(LineKind::Blank));
    if (pageFeed)
        write(middle + 1, textLine(LineKind::Page));
    // A heading is a line's item name: the first 25 characters of the section's value.
    if (heading)
        write(middle + 2, textLine(LineKind::HeadLine, heading->left(25)));
}

} // namespace vesk::lists
