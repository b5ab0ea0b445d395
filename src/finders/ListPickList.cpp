/*
 * Turns a sort index into a filled finder: the clause of the chosen sort is appended to one fixed
 * join, and the resulting text drives the session's header recordset, the header data control and
 * the finder's data control alike. The list the headers stand on is read before any rebinding and
 * searched for again afterwards, since a new order moves it. New List Options leaves the headers
 * alone and instead moves the finder itself to the model list as the last step.
 */
#include "finders/ListPickList.h"

#include <array>

#include <QLabel>

#include "finders/FinderPanel.h"
#include "finders/PickListColumns.h"
#include "finders/PickListSorts.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

// Every list header is listed, whether or not its type, report class, customer or locations exist.
const char* const ListPickListBase =
    "SELECT DISTINCTROW [List Headers].*, [List Types].Description, [Report Classes].Description AS [RC "
    "Description], Locations.Description As [Transfer Source], Locations_1.Description As [Transfer Target], "
    "[Name & Addresses].[Company Name] FROM ((([Report Classes] RIGHT JOIN ([List Headers] LEFT JOIN [List "
    "Types] ON [List Headers].Type = [List Types].Code) ON [Report Classes].Name = [List Headers].[Report "
    "Class]) LEFT JOIN [Name & Addresses] ON [List Headers].[Customer ID] = [Name & Addresses].ID) LEFT JOIN "
    "Locations ON [List Headers].[Transfer Source ID] = Locations.Location) LEFT JOIN Locations AS "
    "Locations_1 "
    "ON [List Headers].[Transfer Target ID] = Locations_1.Location ";

constexpr int ListRowHeightTwips = 255;

// One sort's clause, caption and columns are kept in one row, so the three change together. The
// field of each column must be a name the base query returns.
struct ListSortLayout {
    const char* orderBy;
    const char* finderCaption;
    std::array<PickListColumn, 7> columns;
};

// Heading, query field and width of the columns the sorts share. "Description" is the list type's,
// while the report class's comes back under the alias "RC Description" to keep the two apart.
constexpr PickListColumn SerialNumber{"Serial Number", "Combo Number", 14};
constexpr PickListColumn ListId{"List ID", "ID", 13};
constexpr PickListColumn ReportClass{"Report Class", "RC Description", 18};
constexpr PickListColumn PostingStatus{"Posting Status", "Posting Message", 15};
constexpr PickListColumn TypeDescription{"Type Description", "Description", 22};
constexpr PickListColumn Title{"List Title", "Title", 15};
constexpr PickListColumn Date{"Date", "Date", 8};

// The position is the sort index: index 2 orders by date, then by combo number among lists of the
// same date. Each row puts the column it sorts on first.
const std::array<ListSortLayout, ListSortCount> ListSortLayouts{{
    // The serial number order alone shows the type and the title wider.
    {"ORDER BY [Combo Number]",
     "List Serial # &Finder",
     {SerialNumber, PickListColumn{"Type Description", "Description", 16},
      PickListColumn{"List Title", "Title", 21}, ListId, PickListColumn{"Date", "Date", 10}, ReportClass,
      PostingStatus}},
    {"ORDER BY [List Headers].[ID]",
     "List Serial # &Finder",
     {ListId, SerialNumber, TypeDescription, Title, Date, ReportClass, PostingStatus}},
    {"ORDER BY [Date], [Combo Number]",
     "List Date &Finder",
     {Date, SerialNumber, TypeDescription, Title, ListId, ReportClass, PostingStatus}},
    {"ORDER BY [List Headers].[Report Class], [Combo Number]",
     "List Date &Finder",
     {ReportClass, SerialNumber, Date, TypeDescription, Title, ListId, PostingStatus}},
    {"ORDER BY [Title], [Combo Number]",
     "List Title &Finder",
     {Title, SerialNumber, Date, TypeDescription, ReportClass, ListId, PostingStatus}},
}};

// The list the header data control stands on, to come back to after the re-sort. Nothing when it
// stands on no list (there are none) or on a header without its key.
QString currentListCriterion(ui::DataControl& headers)
{
    db::Recordset& lists = headers.recordset();
    // With no current record there are no values to read, so this test has to precede the reads
    // below.
    if (!lists.isOpen() || lists.bof() || lists.eof())
        return {};
    const Value type = lists.value(u"Type");
    const Value serial = lists.value(u"Serial Number");
    if (type.isNull() || serial.isNull())
        return {};
    // Type and serial number identify the list together; type A with serial 12 gives [Type] = 'A'
    // AND [Serial Number] = 12.
    return QStringLiteral("[Type] = '") + type.toText() + QStringLiteral("' AND [Serial Number] = ") +
           serial.toText();
}

} // namespace

// The list processing window must pass listHeaders; either flag pointer may be null, which counts
// as not set.
void SetListPickList(FinderPanel& finder, const ListPickListRequest& request)
{
    const bool listWindow = request.window == FinderWindow::ListProcessing;
    const bool newListOptions = request.window == FinderWindow::NewListOptions;
    bool* const windowLoading = request.windowLoading;
    bool* const skipHeaderReload = request.skipHeaderReload;

    // Taken before the rebinding below, which would lose the position. It stays empty while the
    // window loads.
    QString comeBackTo;
    if (listWindow && !(windowLoading && *windowLoading))
        comeBackTo = currentListCriterion(*request.listHeaders);
    else if (newListOptions)
        comeBackTo = QStringLiteral("[List Counter] = ") + request.modelList;

    shell::Session& s = shell::session();
    if (request.sortIndex >= 0 && request.sortIndex < ListSortCount) {
        const ListSortLayout& layout = ListSortLayouts[std::size_t(request.sortIndex)];
        const QString sql = QString::fromUtf8(ListPickListBase) + QString::fromUtf8(layout.orderBy);
        if (listWindow) {
            // The skip is used up by this call and passes over the whole header branch, so
            // windowLoading keeps its value; the finder below is still rebuilt.
            if (skipHeaderReload && *skipHeaderReload) {
                *skipHeaderReload = false;
            } else {
                // The recordset's name is compared with the query text, so choosing the same sort
                // again keeps the open cursor.
                if (s.rsListHeaders.name() != sql)
                    s.rsListHeaders = s.dbCompany.openRecordset(sql, db::RecordsetType::Dynaset);
                // No lists leave the window with an empty list cursor, which the window handles; a
                // placeholder header would stay in the lists for good.
                ui::DataControl& headers = *request.listHeaders;
                bindToCompany(headers, sql);
                // Pending events run before the loading flag is cleared and before the search, so
                // what they trigger still finds the window loading.
                letFinderEventsRun();
                if (windowLoading && *windowLoading)
                    *windowLoading = false;
                else if (!comeBackTo.isEmpty())
                    locate(headers, comeBackTo);
            }
        }
        finder.grdPickList().setRowHeightTwips(ListRowHeightTwips);
        bindToCompany(finder.datPickList(), sql);
        // Columns are numbered from 1, so Posting Status is number 7 in sort 0.
        qint16 number = 1;
        for (const PickListColumn& column : layout.columns)
            addLayoutColumn(finder, number++, column);
        finder.lblPickListFind().setText(QString::fromUtf8(layout.finderCaption));
    }

    // Outside the index check: even when the index builds nothing, a finder already open moves to
    // the model list.
    if (newListOptions) {
        letFinderEventsRun();
        if (finder.datPickList().recordset().isOpen())
            locate(finder.datPickList(), comeBackTo);
    }
}

} // namespace vesk::finders
