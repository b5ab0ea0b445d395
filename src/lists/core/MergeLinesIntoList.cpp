/*
 * Pulls items out of the database with one or more sorted queries and feeds them to a
 * ListLineBuilder as lines of a target list. MergeLinesIntoList resolves the sort and the target
 * header first, then works inside one transaction: it loads the report class keys, builds the SQL
 * for the chosen source and hands each recordset to a Merge. Merge decides which items pass and
 * where headings, blanks and page feeds go, while the builder makes the lines and keeps the
 * counts. A source holding the mark-all entry runs one query over everything; otherwise one query
 * runs per chosen key or list, all through the same Merge.
 */
#include "lists/core/MergeLinesIntoList.h"

#include <QSet>

#include "lists/core/ItemRangeSelection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

// The item columns a line is made of; the sort's FROM clause follows with its section column.
const QString itemColumns = QStringLiteral(
    "SELECT DISTINCTROW Items.[Record Number], Items.[Item Name], Items.[Report Class], Items.[Activity "
    "Status], Items.[New File Type], Items.[Member Type], Items.[Pur Unit Cost], Items.[Discount Percent], "
    "Items.[Surcharge Percent], Items.[Stk To Pur Conv], Items.[Selling Price], Items.[Stock Unit], "
    "Items.[Purchase Unit], Items.[Sales Unit]");
// The queries that use this join also test a List Bodies column in their WHERE clause, so an item
// that stands on no list line drops out even though the join is a LEFT JOIN.
const QString listBodiesJoin =
    QStringLiteral(" LEFT JOIN [List Bodies] ON Items.[Record Number] = [List Bodies].[Item Record Number] ");
const QString notProxy = QStringLiteral("[Member Type] <> 'Proxy'");

// A set's key as the database compares text: case ignored, the blanks around it dropped.
QString keyOf(const Value& value)
{
    // " Grocery " and "grocery" both give the key "grocery"; Null and empty text both give an
    // empty key.
    return value.isNull() || value.isEmpty() ? QString() : value.toText().trimmed().toCaseFolded();
}

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

double numberOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
}

// The name of a query column as a sort names it ("[Company Name]" reads the column Company Name).
QString columnName(QString name)
{
    // Recordset columns are looked up by their bare name, so a bracketed sort field has to lose
    // its outer pair; a name without brackets passes through unchanged.
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The Selection values of a set, in the order of the query that lists it.
QStringList setRows(db::Database& company, const QString& sql, const std::vector<Value>& parameters)
{
    QStringList rows;
    db::Recordset set = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !set.eof(); set.moveNext())
        rows << textOf(set.value(u"Selection"));
    return rows;
}

QStringList plainSetRows(db::Database& company, const QString& setName)
{
    // The set name is bound as the Group value; a set without rows gives an empty list, which
    // callers treat as nothing chosen.
    return setRows(
        company,
        QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ? ORDER BY [Selection]"),
        {Value(setName)});
}

bool holdsMarkAll(const QStringList& rows)
{
    // Compared by key, so the marker is recognised whatever its case or surrounding blanks.
    const QString markAll = keyOf(Value(MarkAllSelection));
    for (const QString& row : rows)
        if (keyOf(Value(row)) == markAll)
            return true;
    return false;
}

OfferedItem offeredItem(const db::Recordset& row)
{
    // Costs, prices and the file type become plain numbers here, with a missing value as 0. The
    // percentages, the conversion, the report class and the member type stay as Values, so that a
    // Null still reaches the builder as a Null. Activity Status goes through Val, which takes the
    // leading number of its text and gives 0 when there is none.
    return OfferedItem{.item = {.recordNumber = row.value(u"Record Number").toLong(),
                                .itemName = textOf(row.value(u"Item Name")),
                                .purUnitCost = numberOf(row.value(u"Pur Unit Cost")),
                                .discountPercent = row.value(u"Discount Percent"),
                                .surchargePercent = row.value(u"Surcharge Percent"),
                                .stkToPurConv = row.value(u"Stk To Pur Conv"),
                                .sellingPrice = numberOf(row.value(u"Selling Price")),
                                .newFileType = int(numberOf(row.value(u"New File Type"))),
                                .stockUnit = textOf(row.value(u"Stock Unit")),
                                .purchaseUnit = textOf(row.value(u"Purchase Unit")),
                                .salesUnit = textOf(row.value(u"Sales Unit"))},
                       .reportClass = row.value(u"Report Class"),
                       .activityStatus = int(vb::Val(textOf(row.value(u"Activity Status")))),
                       .memberType = row.value(u"Member Type")};
}

// What the merge needs to know of the target: the key its lines are written under, its report
// class for the builder, and a posted status that closes it to new lines once it is above 0.
struct TargetHeader {
    ListKey list;
    QString reportClass;
    int postedStatus = 0;
};

std::optional<TargetHeader> targetHeader(db::Database& company, qint32 listCounter)
{
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Type], [Serial Number], [Report Class], [Posted Status] FROM [List Headers] "
                       "WHERE [List Counter] = ?"),
        db::RecordsetType::Snapshot, {Value(listCounter)});
    // No header means no target; the caller then returns before it opens a transaction.
    if (header.eof())
        return std::nullopt;
    return TargetHeader{.list = {.type = textOf(header.value(u"Type")),
                                 .serial = qint32(numberOf(header.value(u"Serial Number")))},
                        .reportClass = textOf(header.value(u"Report Class")),
                        .postedStatus = int(numberOf(header.value(u"Posted Status")))};
}

// One merge: the report class filter, the sections and the requests to the line builder.
class Merge {
public:
    // Members are initialised in the order they are declared, not the order written here.
    // m_filtered reads reportClasses and so must stay declared before m_reportClasses, which moves
    // the set away. A set without the marker is a filter even when it is empty, and then no item
    // passes.
    Merge(const MergeRequest& request, const ItemSortSql& sort, QSet<QString> reportClasses,
          ListLineBuilder& builder)
        : m_request(request), m_sectionColumn(columnName(sort.descriptionField)),
          m_sections(!m_sectionColumn.isEmpty() && (request.headingLines || request.pageFeedLines)),
          m_filtered(!reportClasses.contains(keyOf(Value(MarkAllSelection)))),
          m_reportClasses(std::move(reportClasses)), m_builder(builder)
    {
    }

    // Every item of the query in one sort: items outside the report classes take no part in the
    // sections, and the first section gets no page feed.
    void allItems(db::Recordset& items)
    {
        for (; !items.eof(); items.moveNext()) {
            // The test comes before startsSection, so a refused item leaves m_previous alone and
            // cannot open a section or hide the start of the next one.
            if (m_filtered && !passes(items))
                continue;
            if (m_sections && startsSection(items)) {
                // With a report class filter a page feed needs both options; without one the page
                // feed option is enough. A filtered merge with page feeds alone therefore gets
                // neither page nor heading lines.
                const bool pageFeed =
                    m_filtered ? m_request.headingLines && m_request.pageFeedLines : m_request.pageFeedLines;
                if (pageFeed && !m_first)
                    m_builder.AppendListLine(LineKind::Page);
                // The blank only separates sections that are not already split by a page feed;
                // with both options on, the heading follows the page line directly.
                if (m_request.headingLines && !m_request.pageFeedLines)
                    m_builder.AppendListLine(LineKind::Blank);
                heading(items);
            }
            // Set after the first accepted item, whether or not it opened a section, so a page
            // line can never be the first line this merge appends.
            m_first = false;
            m_builder.appendItem(offeredItem(items));
        }
    }

    // The items of one source row: every item takes part in the sections, every section gets its page
    // feed, blank and heading as asked.
    void rowItems(db::Recordset& items)
    {
        // Called once per source row on the same Merge, so m_previous carries over: when one row
        // ends with "Acme" items and the next begins with them, no second section starts.
        for (; !items.eof(); items.moveNext()) {
            if (m_sections && startsSection(items)) {
                if (m_request.pageFeedLines)
                    m_builder.AppendListLine(LineKind::Page);
                // Unlike allItems, the blank is written even after a page feed.
                if (m_request.headingLines)
                    m_builder.AppendListLine(LineKind::Blank);
                heading(items);
            }
            // The filter is applied after the section lines, so a heading appears even for a
            // section whose items are all refused.
            if (!m_filtered || passes(items))
                m_builder.appendItem(offeredItem(items));
        }
    }

private:
    bool passes(const db::Recordset& item) const
    {
        // An empty class is refused before the lookup, so an empty entry in the set cannot let it
        // through.
        const QString reportClass = keyOf(item.value(u"Report Class"));
        return !reportClass.isEmpty() && m_reportClasses.contains(reportClass);
    }

    // A new heading value starts a section; a missing value, on either side, starts none. The item's
    // value becomes the previous one, a missing one included.
    bool startsSection(const db::Recordset& item)
    {
        // For the values "Acme", Null, "Bolt", "Crane" the Null is stored as the previous value,
        // so "Bolt" starts no section and "Crane" does. The comparison is exact: unlike keyOf, it
        // treats a difference in case as a new value.
        const Value value = item.value(m_sectionColumn);
        const bool starts = !value.isNull() && !m_previous.isNull() && value.toText() != m_previous.toText();
        m_previous = value;
        return starts;
    }

    void heading(const db::Recordset& item)
    {
        // Callers reach this for page feeds alone too, hence the test. The heading text is cut to
        // 25 characters.
        if (m_request.headingLines)
            m_builder.AppendListLine(LineKind::HeadLine, textOf(item.value(m_sectionColumn)).left(25));
    }

    // Held by reference, as is the builder: both must outlive the Merge.
    const MergeRequest& m_request;
    QString m_sectionColumn;
    bool m_sections;
    bool m_filtered;
    QSet<QString> m_reportClasses;
    ListLineBuilder& m_builder;
    // Starts as empty text rather than Null, because a Null previous value would keep the first
    // item from opening its section.
    Value m_previous{QString()};
    bool m_first = true;
};

QString countsCaption(const LineCounts& counts)
{
    // Items refused by Merge's own report class filter never reach the builder, so none of these
    // four counts includes them.
    return QStringLiteral("Nw/Rrg: %1 Dup: %2 RC: %3 Inact: %4")
        .arg(counts.added)
        .arg(counts.alreadyListed)
        .arg(counts.otherReportClass)
        .arg(counts.inactive);
}

// A list's type and serial from its combo number ("OH00000042", or "TM00000042" for set-aside lines).
ListKey sourceList(const QString& comboNumber)
{
    // The type is the first two characters and Val drops the leading zeros of the rest:
    // "OH00000042" gives type "OH" and serial 42.
    return {.type = comboNumber.left(2), .serial = qint32(vb::Val(comboNumber.mid(2)))};
}

} // namespace

void ReadItemSourceSettings(const ListBuildingOptions& options, MergeRequest& request)
{
    request.setupSuffix = processSetSuffix(options.processSetup);
    // The suffix and the report class set both derive from the same process setup number, so they
    // have to be refreshed together when the setup changes.
    request.reportClassSet = reportClassSetName(options.processSetup);
    request.sortOrder = options.sortOrder;
    switch (options.itemSource) {
    case SourceSelectedItems:
        request.source = ItemSourceKind::SelectedItems;
        request.sourceDetail = options.itemCriterion;
        break;
    case SourceSelectedLists:
        request.source = ItemSourceKind::SelectedLists;
        request.sourceDetail = options.listOrder;
        break;
    case SourceCurrentList:
        request.source = ItemSourceKind::CurrentList;
        request.sourceDetail = options.listOrder;
        break;
    default:
        break;
    }
    request.headingLines = options.headingLines;
    request.pageFeedLines = options.pageFeedLines;
    // The choice is an offset from ActiveItems: that value itself gives 0 and the one after it 1,
    // while 2 is used when all items are wanted, whatever the activity says.
    request.filters = {.activityChoice = options.allItems ? 2 : options.activity - ActiveItems,
                       .onlyItemsOnNoList = options.onlyItemsOnNoList,
                       .membership = options.membership};
}

MergeResult MergeLinesIntoList(db::Database& company, const MergeRequest& request, Progress& progress)
{
    const QString started = QStringLiteral("Merging/Reorganizing:  ") + request.comboNumber;
    progress.setLines(started, QString());
    const std::optional<ItemSortSql> sort = GetItemSortSQL(request.sortOrder);
    const std::optional<TargetHeader> target = targetHeader(company, request.listCounter);
    // An unknown sort order or a missing target ends here with zero counts, and the display keeps
    // only the starting line.
    if (!sort || !target)
        return {};
    if (target->postedStatus > 0) {
        progress.setLines(started, QStringLiteral("Warning- posted list - no lines added."));
        return {.postedRefused = true};
    }

    // Opened after the early returns, so those have nothing to undo; every line the merge adds is
    // committed together at the end.
    db::Transaction transaction(company);
    QSet<QString> reportClasses;
    for (const QString& row : plainSetRows(company, request.reportClassSet))
        reportClasses.insert(keyOf(Value(row)));
    ListLineBuilder builder(company, target->list, target->reportClass, request.filters);
    // Takes over the report class set, so reportClasses must not be used after this line.
    Merge merge(request, *sort, std::move(reportClasses), builder);
    const QString orderBy = QStringLiteral(" ORDER BY ") + sort->orderBy;

    switch (request.source) {
    case ItemSourceKind::SelectedItems: {
        const std::optional<ItemRangeSelection> range =
            GetItemRangeSelection(request.sourceDetail, request.setupSuffix);
        // A criterion without a range adds nothing, yet still runs on to the commit and shows zero
        // counts.
        if (!range)
            break;
        // The whole range whatever the criterion: the set itself is asked for its marker.
        if (holdsMarkAll(plainSetRows(company, range->setName))) {
            db::Recordset items = company.openRecordset(itemColumns + u' ' + sort->from +
                                                            QStringLiteral(" WHERE ") + notProxy + orderBy,
                                                        db::RecordsetType::Snapshot);
            merge.allItems(items);
            break;
        }
        // The field name cannot be a bound parameter, so it is quoted into the text; the key is
        // bound, which lets one statement serve every key.
        const QString sql = itemColumns + range->itemFieldList + u' ' + sort->from +
                            QStringLiteral(" WHERE Items.") + db::quoteIdentifier(range->fieldName) +
                            QStringLiteral(" = ? AND ") + notProxy + orderBy;
        // The range's own query decides the order of the keys, and so the order of the groups on
        // the list. Within a key the items follow the chosen sort.
        db::Recordset set = company.openRecordset(range->setQuery, db::RecordsetType::Snapshot);
        QStringList keys;
        for (; !set.eof(); set.moveNext())
            keys << textOf(set.value(u"Selection"));
        for (const QString& key : keys) {
            // Record numbers are kept as text; a key that is no number names no item.
            const Value value = range->keysAreText ? Value(key) : Value(vb::Val(key));
            db::Recordset items = company.openRecordset(sql, db::RecordsetType::Snapshot, {value});
            merge.rowItems(items);
        }
        break;
    }
    case ItemSourceKind::SelectedLists:
    case ItemSourceKind::CurrentList: {
        // The current list is a single entry, its own combo number. For selected lists the set
        // name is put together from parts: Str writes a blank before a number that is not
        // negative, so suffix " 12" and list order 3 give "ListPurchOpts 12 3".
        const QStringList lists =
            request.source == ItemSourceKind::CurrentList
                ? QStringList{request.comboNumber}
                : plainSetRows(company, QStringLiteral("ListPurchOpts") + request.setupSuffix +
                                            vb::Str(double(request.sourceDetail)));
        const QString from = u' ' + sort->from + listBodiesJoin;
        if (holdsMarkAll(lists)) {
            // Every list: the items that stand on any list line.
            db::Recordset items = company.openRecordset(
                itemColumns + from +
                    QStringLiteral(" WHERE [List Bodies].[Item Record Number] IS NOT NULL AND ") + notProxy +
                    orderBy,
                db::RecordsetType::Snapshot);
            merge.allItems(items);
            break;
        }
        const QString sql =
            itemColumns + from +
            QStringLiteral(" WHERE [List Bodies].[Type] = ? AND [List Bodies].[Serial Number] = ? AND ") +
            notProxy + orderBy;
        for (const QString& combo : lists) {
            // Explicit source lines take the place of the key read from the combo number, which
            // then serves only for display. They apply to the current list alone; selected lists
            // are always read from their own numbers.
            const ListKey list = request.source == ItemSourceKind::CurrentList && request.sourceLines
                                     ? *request.sourceLines
                                     : sourceList(combo);
            db::Recordset items = company.openRecordset(sql, db::RecordsetType::Snapshot,
                                                        {Value(list.type), Value(list.serial)});
            merge.rowItems(items);
        }
        break;
    }
    }
    transaction.commit();
    progress.setLines(started, countsCaption(builder.counts()));
    return {.counts = builder.counts()};
}

} // namespace vesk::lists
