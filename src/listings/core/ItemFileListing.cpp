/*
 * Lists items of a company's item file as 90-column report lines, driven by a stored setup row.
 * The entry point checks the setup and the item file, opens a transaction and makes a run object
 * that owns the report; option N1 then sends either one item or a filtered set through it. Rows
 * come from the listing queries, have to pass the report class filter and the item filters, and
 * are written as whole entries. A run is started before its entries and finished before the
 * commit.
 */
#include "listings/core/ItemFileListing.h"

#include <optional>

#include <QHash>

#include "listings/core/ItemListingEntry.h"
#include "listings/core/ListingQueries.h"
#include "listings/core/ListingRun.h"
#include "listings/core/ListingSetup.h"
#include "listings/core/TextReport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

// The columns of itemLine add up to this width (21 + 7 + 1 + 8 + 4 times 9 + 8 + 1 + 8 = 90), so
// the two change together.
constexpr qsizetype listingWidth = 90;
const QString fileListingError = QStringLiteral("Item File Listing Error");
const QString listingError = QStringLiteral("Item Listing Error");

// Gives four lines, the number ListingRun::start sets as the line count; a line added here has to
// be counted there.
QStringList firstHeading(const DateTime& today)
{
    return {vb::Space(listingWidth), QStringLiteral("Item Listing Page 1  Date: ") + pageDate(today),
            itemListingColumnHeader(), vb::String(listingWidth, u'-')};
}

TextReport::Heading breakHeading(const DateTime& today)
{
    // The date text is captured by value, because the report calls this function for later pages,
    // after breakHeading has returned.
    return [date = pageDate(today)](qint64 page) {
        return QStringList{QString(),
                           QStringLiteral("Item File Listing Page ") + QString::number(page) +
                               QStringLiteral(" Date: ") + date,
                           itemListingColumnHeader(), vb::String(listingWidth, u'-')};
    };
}

bool hasItems(db::Database& company)
{
    return !company
                .openRecordset(QStringLiteral("SELECT TOP 1 [Record Number] FROM Items"),
                               db::RecordsetType::Snapshot)
                .eof();
}

// The group role of each item that has one: the status of the first of its `Item Groups` rows.
QHash<qint32, QString> groupRoles(db::Database& company)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT [Item Record Number], [Status] FROM [Item Groups]"),
                              db::RecordsetType::Snapshot);
    QHash<qint32, QString> roles;
    for (; !rows.eof(); rows.moveNext()) {
        const Value item = rows.value(u"Item Record Number");
        // The first row wins: an item with rows "S" and then "M" keeps "S". The query has no ORDER
        // BY, so the database decides which row comes first.
        if (!item.isNull() && !roles.contains(item.toLong()))
            roles.insert(item.toLong(), fieldText(rows, u"Status"));
    }
    return roles;
}

// The status and group filters of a run over items, unless "All Items" turns them off.
class ItemFilters {
public:
    ItemFilters(db::Database& company, const db::Recordset& setup)
        : m_all(isOn(setup, u"N4")), m_status(optionOf(setup, u"N3")), m_unjoined(isOn(setup, u"N5")),
          m_proxies(isOn(setup, u"N6")), m_members(isOn(setup, u"N7"))
    {
        // With N4 on, passes returns before it looks at the roles, so the table need not be read.
        if (!m_all)
            m_roles = groupRoles(company);
    }

    bool passes(const db::Recordset& item) const
    {
        if (m_all)
            return true;
        const int status = int(vb::Val(fieldText(item, u"Activity Status")));
        // With N3 at 2 (active), status 2 is dropped and status 1 stays; with N3 at 3 it is the
        // reverse. Any other status, such as the 0 that Val makes of an empty text, passes both
        // ways.
        if ((m_status == ActiveItems && status == 2) || (m_status == InactiveItems && status == 1))
            return false;
        const auto role = m_roles.constFind(item.value(u"Record Number").toLong());
        if (role == m_roles.cend())
            return m_unjoined;
        if (*role == u"M")
            return m_proxies;
        if (*role == u"S")
            return m_members;
        // No option governs a role other than "M" or "S", so such an item is listed.
        return true;
    }

private:
    bool m_all;
    int m_status;
    bool m_unjoined;
    bool m_proxies;
    bool m_members;
    QHash<qint32, QString> m_roles;
};

// The lines of one run: [Report Text] is emptied when the run is made, the first page heading written
// when the listing starts.
class ListingRun {
public:
    // Making a run already empties the stored report, so it has to happen inside the transaction.
    // The formats are kept by reference and must outlive the run. Any N9 other than ShortFormat
    // gives the detail format.
    ListingRun(db::Database& company, const shell::NumberFormats& formats, const db::Recordset& setup,
               const DateTime& today)
        : m_formats(formats), m_today(today),
          m_report(company, listingWidth, breakHeading(today), TextReport::Storing::ByHundreds),
          m_format(optionOf(setup, u"N9") == ShortFormat ? ListingFormat::Short : ListingFormat::Detail)
    {
        m_report.setPageLength(formats.intLinesPerPage12Cpi);
    }

    void start()
    {
        m_report.writeLines(firstHeading(m_today));
        m_report.setLineCount(4);
    }

    // Stores the lines written so far.
    void finish() { m_report.finish(); }

    void writeEntry(const db::Recordset& item)
    {
        // The count comes from the same type and format as the entry itself: a stock item in
        // detail takes 3, for its item line, stock line and empty line. A Null type counts as 0, a
        // stock type.
        const int lines =
            itemEntryLines(int(item.value(u"New File Type").orIfNull(Value(0)).toDouble()), m_format);
        m_report.writeBlock(itemListingEntry(item, m_format, m_formats), lines, lines);
    }

private:
    const shell::NumberFormats& m_formats;
    DateTime m_today;
    TextReport m_report;
    ListingFormat m_format;
};

ItemListingResult ended(const ListingEnd& end)
{
    tellEnd(end);
    return {end.outcome, end.listed};
}

bool isItem(const db::Recordset& row)
{
    return !row.value(u"Record Number").isNull();
}

// Neither the report classes nor the item filters apply here. The heading is written before the
// row is tested, so a number that names no item leaves a heading without an entry.
void listCurrentItem(db::Database& company, ListingRun& run, qint32 item)
{
    const ListingQuery query = oneItemQuery(item);
    db::Recordset current = company.openRecordset(query.sql, db::RecordsetType::Snapshot, query.parameters);
    run.start();
    if (!current.eof())
        run.writeEntry(current);
}

ListingEnd listItems(db::Database& company, const db::Recordset& setup, const ItemListingRequest& request,
                     ListingRun& run, Progress& progress)
{
    const int order = optionOf(setup, u"N2");
    const QString itemSet = itemListItemSet(request.setupNumber, order);
    const QStringList items = selectionSet(company, itemSet);
    const QStringList classes = selectionSet(company, itemListReportClassSet(request.setupNumber));
    // Both sets are checked before the heading is written, so a refusal adds no lines.
    if (items.isEmpty())
        return refusal(QStringLiteral("Can't list items- no items are selected!"), listingError);
    if (classes.isEmpty())
        return refusal(QStringLiteral("Can't list items- no report classes are selected!"), listingError);
    const bool everyItem = holdsMarkAll(items);
    const ReportClassFilter reportClasses(classes);
    const ItemFilters filters(company, setup);
    run.start();
    const CountWords words{QStringLiteral("item"), QStringLiteral("items"),
                           QStringLiteral(" will be listed."), QStringLiteral(" printed.")};
    // An order the setup cannot hold lists nothing.
    if (!isListingOrder(order))
        return completed(0, words);
    // Both query builders index their table by the order, so they must stay behind the
    // isListingOrder test above.
    const ListingQuery query =
        everyItem ? everyItemQuery(order, ItemKinds::Every) : selectedItemsQuery(order, itemSet);
    db::Recordset rows = company.openRecordset(query.sql, db::RecordsetType::Snapshot, query.parameters);
    return walkListing(rows, progress, everyItem, words, [&](const db::Recordset& row) {
        // A chosen number that no longer names an item lists nothing.
        if (!isItem(row) || !reportClasses.passes(fieldText(row, u"Report Class")) || !filters.passes(row))
            return false;
        progress.setLines(QStringLiteral("Printing:  ") + fieldText(row, u"Item Name"), QString());
        run.writeEntry(row);
        return true;
    });
}

} // namespace

ItemListingResult PrintItemFileListing(db::Database& company, const shell::NumberFormats& formats,
                                       const ItemListingRequest& request, Progress& progress)
{
    const std::optional<db::Recordset> setup = openSetupRow(company, request.setupNumber);
    // A missing setup row and one whose Options Set is Null or false are refused alike. This check
    // and the next come before the transaction, so the previous report stays in place.
    if (!setup || !setup->value(u"Options Set").orIfNull(Value(false)).toBool())
        return ended(
            refusal(QStringLiteral("Can't list items- there are no listing options set!"), fileListingError));
    if (!hasItems(company))
        return ended(
            refusal(QStringLiteral("Can't list items- there are no items on file!"), fileListingError));

    // The lines are written in one transaction, committed before the run tells how it ended: a run
    // that fails leaves the report as it was.
    db::Transaction writing(company);
    ListingEnd end;
    {
        // Held in an optional so that the run can be made under the hourglass and still outlive
        // it.
        std::optional<ListingRun> run;
        {
            const ui::Hourglass wait;
            run.emplace(company, formats, *setup, request.today);
        }
        switch (optionOf(*setup, u"N1")) {
        case ListCurrentItem:
            if (const qint32 item = qint32(vb::Val(request.currentItem)); item != 0) {
                const ui::Hourglass wait;
                listCurrentItem(company, *run, item);
            } else {
                // This refusal still goes on to the commit, so the report stays emptied.
                end = refusal(QStringLiteral("Can't list items- there is no current item!"), listingError);
            }
            break;
        case ListSelectedItems:
            end = listItems(company, *setup, request, *run, progress);
            break;
        default:
            // Any other choice lists nothing.
            break;
        }
        // Lines the report has not stored yet must be written before the commit below.
        run->finish();
    }
    writing.commit();
    return ended(end);
}

} // namespace vesk::listings
