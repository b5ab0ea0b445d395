#include "finders/ListPickList.h"

#include <array>

#include <QLabel>

#include "finders/FinderWindow.h"
#include "finders/PickListColumns.h"
#include "finders/PickListSorts.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "shell/Session.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

namespace {

const QString ListProcessingWindow = QStringLiteral("List Processing Window");
const QString NewListOptions = QStringLiteral("New List Options");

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

struct ListColumn {
    const char* dataField;
    const char* caption;
    int width; // hundreds of twips
};

struct ListSortLayout {
    const char* orderBy;
    const char* finderCaption;
    std::array<ListColumn, 7> columns;
};

constexpr ListColumn SerialNumber{"Combo Number", "Serial Number", 14};
constexpr ListColumn ListId{"ID", "List ID", 13};
constexpr ListColumn ReportClass{"RC Description", "Report Class", 18};
constexpr ListColumn PostingStatus{"Posting Message", "Posting Status", 15};
constexpr ListColumn TypeDescription{"Description", "Type Description", 22};
constexpr ListColumn Title{"Title", "List Title", 15};
constexpr ListColumn Date{"Date", "Date", 8};

const std::array<ListSortLayout, ListSortCount> ListSortLayouts{{
    // The serial number order alone shows the type and the title wider.
    {"ORDER BY [Combo Number]",
     "List Serial # &Finder",
     {SerialNumber, ListColumn{"Description", "Type Description", 16}, ListColumn{"Title", "List Title", 21},
      ListId, ListColumn{"Date", "Date", 10}, ReportClass, PostingStatus}},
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
    if (!lists.isOpen() || lists.bof() || lists.eof())
        return {};
    const Value type = lists.value(u"Type");
    const Value serial = lists.value(u"Serial Number");
    if (type.isNull() || serial.isNull())
        return {};
    return QStringLiteral("[Type] = '") + type.toText() + QStringLiteral("' AND [Serial Number] = ") +
           serial.toText();
}

void locate(ui::DataControl& data, const QString& criteria)
{
    data.recordset().findFirst(criteria);
    data.repositioned();
}

} // namespace

void SetListPickList(const QString& varWindowCaption, int varSortIndex, bool& varSkipHeaderReload,
                     bool& varWindowLoading)
{
    const qint16 formIndex = shell::FindOpenWindow(Value(varWindowCaption));
    ui::Form& window = finderWindowAt(formIndex);
    const bool listWindow = varWindowCaption == ListProcessingWindow;

    QString comeBackTo;
    if (listWindow && !varWindowLoading)
        comeBackTo =
            currentListCriterion(finderControl<ui::DataControl>(window, QStringLiteral("datListHeaders")));
    else if (varWindowCaption == NewListOptions)
        comeBackTo = QStringLiteral("[List Counter] = ") +
                     finderControl<QLabel>(window, QStringLiteral("lblModelID")).text();

    shell::Session& s = shell::session();
    if (varSortIndex >= 0 && varSortIndex < ListSortCount) {
        const ListSortLayout& layout = ListSortLayouts[std::size_t(varSortIndex)];
        const QString sql = QString::fromUtf8(ListPickListBase) + QString::fromUtf8(layout.orderBy);
        if (listWindow) {
            if (varSkipHeaderReload) {
                varSkipHeaderReload = false;
            } else {
                if (s.rsListHeaders.name() != sql)
                    s.rsListHeaders = s.dbCompany.openRecordset(sql, db::RecordsetType::Dynaset);
                // No lists leave the window with an empty list cursor, which the window handles; a
                // placeholder header would stay in the lists for good.
                auto& headers = finderControl<ui::DataControl>(window, QStringLiteral("datListHeaders"));
                headers.setDatabase(s.dbCompany);
                headers.setRecordSource(sql);
                headers.refresh();
                letFinderEventsRun();
                if (varWindowLoading)
                    varWindowLoading = false;
                else if (!comeBackTo.isEmpty())
                    locate(headers, comeBackTo);
            }
        }
        finderControl<ui::DataGrid>(window, QStringLiteral("grdPickList"))
            .setRowHeightTwips(ListRowHeightTwips);
        auto& finder = finderControl<ui::DataControl>(window, QStringLiteral("datPickList"));
        finder.setDatabase(s.dbCompany);
        finder.setRecordSource(sql);
        finder.refresh();
        qint16 number = 1;
        for (const ListColumn& column : layout.columns)
            AddPickListColumn(formIndex, number++, Value(QString::fromUtf8(column.caption)),
                              Value(qint32(column.width)), Value("L"),
                              Value(QString::fromUtf8(column.dataField)));
        finderControl<QLabel>(window, QStringLiteral("lblPickListFind"))
            .setText(QString::fromUtf8(layout.finderCaption));
    }

    if (varWindowCaption == NewListOptions) {
        letFinderEventsRun();
        auto& finder = finderControl<ui::DataControl>(window, QStringLiteral("datPickList"));
        if (finder.recordset().isOpen())
            locate(finder, comeBackTo);
    }
}

} // namespace vesk::finders
