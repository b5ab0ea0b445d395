/*
 * Fills an item finder's pick list: the chosen sort selects a query, a column layout and a search
 * caption, and the window decides which tables and which item rule go into the query. The
 * session's item recordset, the item control of the calling window and the list's own data control
 * are then brought to that query in this order. A first load opens at the first item and lets
 * errors through, while a later call tries to stay on the current item and passes runtime errors
 * over step by step. The session recordset is reopened only when the query text has changed.
 */
#include "finders/ItemPickList.h"

#include <array>
#include <string_view>
#include <vector>

#include <QLabel>

#include "finders/FinderPanel.h"
#include "finders/PickListColumns.h"
#include "finders/PickListSorts.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

// None of these queries has a WHERE or ORDER BY of its own, so the caller can append an item rule
// and then a sort order as plain text. The left joins keep an item that has no matching type or
// statistics row; its joined fields are then Null. A window not named here gets an empty string.
QString baseQuery(FinderWindow window)
{
    if (window == FinderWindow::ItemMain || window == FinderWindow::ItemRecipe)
        return QStringLiteral(
            "SELECT Items.*, [Item Stats].*, [Item Types].* FROM (Items LEFT JOIN [Item Stats] ON "
            "Items.[Record Number] = [Item Stats].[Item Record Number]) LEFT JOIN [Item Types] ON "
            "Items.[New File Type] = [Item Types].Number");
    if (window == FinderWindow::ItemStatistics)
        return QStringLiteral(
            "SELECT DISTINCTROW ItemStatsQuery.*, [Item Types].Type FROM ItemStatsQuery "
            "LEFT JOIN [Item Types] ON ItemStatsQuery.[New File Type] = [Item Types].Number");
    if (window == FinderWindow::ItemExtras)
        return QStringLiteral("SELECT DISTINCTROW ItemExtQuery.*, [Item Types].Type FROM ItemExtQuery "
                              "LEFT JOIN [Item Types] ON ItemExtQuery.[New File Type] = [Item Types].Number");
    if (window == FinderWindow::ListProcessing)
        return QStringLiteral(
            "SELECT * FROM Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number");
    return {};
}

// The items a list type admits. An item whose Member Type is Null is never admitted where a rule
// applies: the comparisons with Null are never true.
QString itemRule(const QString& listType)
{
    // Each rule below ends with an exclusion of this kind, so these pieces begin with " AND" and
    // must follow a WHERE. Proxy items are left out by every rule; the receiving list types differ
    // in the second member type they refuse.
    const QString noProxyReceivingOnly =
        QStringLiteral(" AND [Member Type] <> 'Proxy' AND [Member Type] <> 'Receiving-Only'");
    // The parentheses keep the OR terms together when the member type conditions are added with
    // AND; without them the exclusions would apply to type 4 alone. Types 0, 1, 3 and 4 pass, type
    // 2 and those from 5 upwards do not.
    const QString stockAndBatches =
        QStringLiteral(" WHERE ([New File Type] < 2 OR [New File Type] = 3 OR [New File Type] = 4)");
    static const QStringList anyButFinancial{QStringLiteral("AG"), QStringLiteral("AL"), QStringLiteral("RQ"),
                                             QStringLiteral("CS"), QStringLiteral("WS")};
    static const QStringList counted{QStringLiteral("BC"), QStringLiteral("BU"), QStringLiteral("DB"),
                                     QStringLiteral("OH"), QStringLiteral("TS")};
    static const QStringList received{QStringLiteral("PO"), QStringLiteral("QU"), QStringLiteral("RE")};
    // List types are matched by exact case. Type 2 passes here, unlike in the two groups that
    // follow: for "AG" an item of type 2 is listed, for "OH" it is not.
    if (anyButFinancial.contains(listType))
        return QStringLiteral(" WHERE [New File Type] < 5") + noProxyReceivingOnly;
    if (counted.contains(listType))
        return stockAndBatches + noProxyReceivingOnly;
    // A Receiving-Only item of type 1 is therefore listed for "PO" but not for "OH", and a
    // Non-Receiving one the other way round.
    if (received.contains(listType))
        return stockAndBatches +
               QStringLiteral(" AND [Member Type] <> 'Proxy' AND [Member Type] <> 'Non-Receiving'");
    if (listType == u"PR")
        return QStringLiteral(" WHERE ([New File Type] = 3 OR [New File Type] = 4)") + noProxyReceivingOnly;
    if (listType == u"SS")
        return QStringLiteral(" WHERE ([New File Type] = 1 OR [New File Type] = 2 OR [New File Type] = 5)") +
               noProxyReceivingOnly;
    if (listType == u"MP")
        return QStringLiteral(" WHERE [New File Type] = 2") + noProxyReceivingOnly;
    // Any other list type sets no condition, so every item is listed, even one whose Member Type
    // is Null.
    return {};
}

// What one sort order needs: the clause added to the query, the caption of the search label and
// the columns from left to right. The clause starts with a space because it is joined directly to
// the text before it.
struct ItemSortLayout {
    const char* orderBy;
    const char* finderCaption;
    std::vector<PickListColumn> columns;
};

// The position in this array is the list index of the sort box, so both must keep the same order.
// A new sort needs its entry at the matching index: the array would accept too few entries and
// leave the last ones with null texts and no columns. In each layout the first column shows the
// first field of the sort order.
const std::array<ItemSortLayout, ItemSortCount>& itemSortLayouts()
{
    // Captions and their fields; "Number" is the one right-aligned column.
    static const std::array<ItemSortLayout, ItemSortCount> layouts{{
        {" ORDER BY [Item Name], [Record Number]",
         "Item Name &Finder",
         {{"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 15},
          {"Report Class", "Report Class", 15},
          {"Location", "Location", 15},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Record Number]",
         "Item Number &Finder",
         {{"Number", "Record Number", 8},
          {"Item Name", "Item Name", 20},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 15},
          {"Report Class", "Report Class", 15},
          {"Location", "Location", 15},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Report Class], [Item Name]",
         "Report Class &Finder",
         {{"Report Class", "Report Class", 12},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 15},
          {"Location", "Location", 15},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Stock Class], [Item Name], [Record Number]",
         "Stock Class &Finder",
         {{"Stock Class", "Stock Class", 10},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Product Class], [Item Name], [Record Number]",
         "Product Class &Finder",
         {{"Product Class", "Product Class", 15},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Location], [Bin Number], [Item Name], [Record Number]",
         "Location &Finder",
         {{"Location", "Location", 10},
          {"Bin Number", "Bin Number", 10},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Vendor ID], [Vendor Item Part No], [Item Name], [Record Number]",
         "Vendor &Finder",
         {{"Vendor", "Vendor ID", 10},
          {"Part No", "Vendor Item Part No", 13},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Type", "Type", 17},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Period Type], [Item Name], [Record Number]",
         "Period &Finder",
         {{"Period", "Period Type", 10},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [Vendor Item Part No], [Item Name], [Record Number]",
         "Part Number &Finder",
         {{"Part Number", "Vendor Item Part No", 15},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [UPC Bar Code], [Item Name], [Record Number]",
         "UPC Bar Code &Finder",
         {{"UPC Bar Code", "UPC Bar Code", 15},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Vendor", "Vendor ID", 10},
          {"Report Class", "Report Class", 12},
          {"Location", "Location", 10},
          {"Member Type", "Member Type", 15}}},
        {" ORDER BY [POS Register Type], [POS Register Number], [POS Record Type], [POS Record Number], "
         "[Item Name], [Record Number]",
         "POS Rec # &Finder",
         {{"Link", "POS Register Type", 8},
          {"POS #", "POS Register Number", 12},
          {"Rec Type", "POS Record Type", 12},
          {"Rec #", "POS Record Number", 12},
          {"Item Name", "Item Name", 20},
          {"Number", "Record Number", 8},
          {"Item Type", "Type", 17},
          {"Member Type", "Member Type", 15},
          {"Report Class", "Report Class", 12}}},
    }};
    return layouts;
}

// The finder of an empty item file must show something to stand on.
void ensureAnItemExists(db::Database& company)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    if (items.recordCount() > 0)
        return;
    // Only the notes are filled in here. The record is stored before the caller opens its query,
    // so a query opened afterwards can include it.
    items.addNew();
    items.setValue(u"Item Notes", Value(QStringLiteral("Created ") + shortDateText(DateTime::today())));
    items.update();
}

// Runs a step of a call that keeps the current item: such a call passes every error over and goes on.
template <class Step> void tolerant(bool passOver, Step step)
{
    // With passOver false an error leaves through the caller and ends the whole load. Otherwise a
    // RuntimeError ends only the rest of this step, and the next step still runs; exceptions of
    // other types are not caught.
    if (!passOver) {
        step();
        return;
    }
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

// An item window must supply toolBarItem, which is used without a null check. The rule for the
// list type must be added before the sort order, since WHERE precedes ORDER BY in SQL.
void SetItemPickList(FinderPanel& finder, const ItemPickListRequest& request)
{
    QString query = baseQuery(request.window);
    if (request.window == FinderWindow::ListProcessing)
        query += itemRule(request.listType);
    const bool itemWindow = isItemWindow(request.window);
    const bool firstLoad = request.firstLoad;

    // The criterion that finds the current item again after a rebind, for example "[Record Number]
    // = 123". It stays empty on a first load and outside the item windows, and the list is then
    // not repositioned.
    QString position;
    if (!firstLoad && itemWindow)
        position = QStringLiteral("[Record Number] = ") + request.currentItem;

    // With no sort chosen, or an index beyond the layouts, the call ends here, before any
    // recordset, control or column has been touched.
    const int sort = finder.cboPickListSort().listIndex();
    if (sort < 0 || sort >= ItemSortCount)
        return;
    const ItemSortLayout& layout = itemSortLayouts()[std::size_t(sort)];
    query += QString::fromUtf8(layout.orderBy);

    shell::Session& s = shell::session();
    const bool passOver = !firstLoad;
    if (firstLoad) {
        if (itemWindow) {
            ensureAnItemExists(s.dbCompany);
            // The recordset's name is compared as the query it was opened with, so a different
            // window query, rule or sort leads to a reopening and the same text keeps the
            // recordset in use.
            const bool reopen = s.rsItemList.name() != query;
            if (reopen)
                s.rsItemList = s.dbCompany.openRecordset(query, db::RecordsetType::Dynaset);
            ui::DataControl& current = *request.toolBarItem;
            if (request.window == FinderWindow::ItemMain || request.window == FinderWindow::ItemRecipe) {
                // These two windows bind their control to the query itself rather than to the
                // session's recordset, which has still been brought to the same query above.
                bindToCompany(current, query);
            } else {
                // The statistics and extras windows work on the shared recordset itself; a kept one
                // is read again so that an item deleted since is gone.
                if (!reopen)
                    s.rsItemList.requery();
                // A refresh of the data control reads the same query again.
                current.setRecordSource(query);
                current.setRecordset(s.rsItemList);
            }
            current.recordset().moveFirst();
            current.repositioned();
        }
    } else {
        // A pending edit or new record is stored before the recordsets are replaced below. If
        // storing fails, the error is passed over and the call goes on.
        if (itemWindow)
            tolerant(true, [&] {
                db::Recordset& item = request.toolBarItem->recordset();
                if (item.editMode() != db::EditMode::None)
                    item.update();
            });
        bool rebindCurrent = false;
        tolerant(true, [&] {
            if (s.rsItemList.name() == query)
                return;
            // The flag is set only after the opening has succeeded: if it throws, the item control
            // keeps its present binding. An unchanged query returns earlier, so choosing the same
            // sort again does not rebind the item either.
            s.rsItemList = s.dbCompany.openRecordset(query, db::RecordsetType::Dynaset);
            rebindCurrent = !request.skipDataControl;
        });
        if (rebindCurrent) {
            if (itemWindow) {
                tolerant(true, [&] {
                    // The item's entries not yet stored go through its save rules first; kept by them,
                    // the item stays bound as it was, with the entries.
                    if (!request.toolBarItem->leaveRecord())
                        return;
                    bindToCompany(*request.toolBarItem, query);
                    letFinderEventsRun();
                    locate(*request.toolBarItem, position);
                });
            } else {
                letFinderEventsRun();
            }
        }
    }

    // The list's control is bound on every call, even when the query is unchanged. The current
    // item is looked up only after the binding, because the search needs the new rows.
    tolerant(passOver, [&] {
        letFinderEventsRun();
        bindToCompany(finder.datPickList(), query);
        if (itemWindow) {
            letFinderEventsRun();
            if (!position.isEmpty())
                locate(finder.datPickList(), position);
        }
    });

    qint16 number = 1;
    for (const PickListColumn& column : layout.columns) {
        tolerant(passOver, [&] {
            // The caption is compared, not the field, and as a whole: "Number" is aligned right,
            // while "POS #" and "Rec #" stay left. The string_view makes this a comparison of the
            // characters rather than of two pointers.
            addLayoutColumn(finder, number, column, std::string_view(column.caption) == "Number" ? "R" : "L");
        });
        // Counted outside the step, so a column that fails does not shift the later ones: if
        // column 2 cannot be added, the next is still placed as 3.
        ++number;
    }
    tolerant(passOver, [&] { finder.lblPickListFind().setText(QString::fromUtf8(layout.finderCaption)); });
}

} // namespace vesk::finders
