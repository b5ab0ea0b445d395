// The list processing window's pick list: what it shows for each field or command it serves (the sort
// combo's Click), what choosing a row does, the find box, and showing and hiding it.

#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/ItemPickList.h"
#include "finders/ListPickList.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "finders/PickListSortCombo.h"
#include "finders/SelectionWindow.h"
#include "lists/core/ListWindowSettings.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// Contexts in which the rows are lists: choosing one moves datListHeaders to the row's combo
// number instead of filling in a field.
const QStringList listContexts{QStringLiteral("Form_Activate"), QStringLiteral("VSIndex"),
                               QStringLiteral("txtListTitle"), QStringLiteral("txtListID")};
// Adding and inserting share one item pick list and one stored sort (36.cmdLineAdd). They part
// only in grdPickList_DblClick, where the context decides between Append and Insert.
const QStringList itemContexts{QStringLiteral("cmdLineAdd"), QStringLiteral("cmdLineInsert")};
const QString lineFinderContext = QStringLiteral("cmdLineFind");
const QString processContext = QStringLiteral("txtProcessName");

// A pick-list column: caption, width in hundreds of twips (0 hides it; asIs keeps the grid's default)
// and field.
constexpr int asIs = -1;
struct Column {
    const char* caption;
    int width;
    const char* field;
};
// One sort of a pick list. In the header field tables sql is a whole SELECT; in processSetups it
// is only the ORDER BY field, to be put after processSetupsSql. Columns go into the grid in the
// order given here, from position 1.
struct Layout {
    const char* sql;
    std::vector<Column> columns;
    const char* finderCaption;
};

// What a header field's pick list shows, by sort.
struct HeaderFieldPickList {
    const char* sortCaption;
    const char* editCaption;
    // The header's code the pick list stands on ("[Name] Like " the report class code ...).
    const char* codeField;
    // Indexed by the sort combo's list index, so the order here must stay that of the combo's
    // entries.
    std::vector<Layout> layouts;
};

// The zero-width column hides the code from the user, but the row still carries [Name], which
// chooseHeaderRow stores when a class is chosen.
const HeaderFieldPickList reportClasses{
    "Report Class S&ort",
    "&Edit Report Classes",
    "Name",
    {{"SELECT * FROM [Report Classes] ORDER BY [Description]",
      {{"Report Class", asIs, "Description"}, {"Type", 10, "Category"}, {"Short Name", 0, "Name"}},
      "Report Class &Finder"},
     {"SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
      {{"Type", 6, "Category"}, {"Report Class", asIs, "Description"}, {"Short Name", 0, "Name"}},
      "Class Category &Finder"}}};

// Serves both the transfer source and the transfer target; the context decides which pair of boxes
// the chosen location fills.
const HeaderFieldPickList locations{
    "Location S&ort",
    "&Edit Locations",
    "Location",
    {{"SELECT * FROM [LocationsQuery] ORDER BY [Description], [RC Description]",
      {{"Location", 20, "Description"},
       {"Report Class", 20, "RC Description"},
       {"Short Name", 0, "Location"}},
      "Location &Finder"},
     {"SELECT * FROM [LocationsQuery] ORDER BY [RC Description], [Description]",
      {{"Report Class", 20, "RC Description"},
       {"Location", 20, "Description"},
       {"Short Name", 0, "Location"}},
      "Report Class &Finder"}}};

// The last and first names are shown in every sort, the ID sort included.
const HeaderFieldPickList names{
    "Name S&ort",
    "&Edit Names",
    "ID",
    {{"SELECT * FROM [Name & Addresses] ORDER BY [Company Name]",
      {{"Company", 20, "Company Name"},
       {"ID", 10, "ID"},
       {"Last Name", 15, "Last Name"},
       {"First Name", 15, "First Name"}},
      "Company &Finder"},
     {"SELECT * FROM [Name & Addresses] ORDER BY [ID]",
      {{"ID", 10, "ID"},
       {"Company", 20, "Company Name"},
       {"Last Name", 15, "Last Name"},
       {"First Name", 15, "First Name"}},
      "Company ID &Finder"},
     {"SELECT * FROM [Name & Addresses] ORDER BY [Last Name], [First Name], [Company Name]",
      {{"Last Name", 15, "Last Name"},
       {"First Name", 15, "First Name"},
       {"Company", 20, "Company Name"},
       {"ID", 10, "ID"}},
      "Last Name &Finder"}}};

// Ends in ORDER BY, so it is valid only once a sort field is added. The left join keeps setups
// whose process type is not found; their [Name] is then null. Both tables have a Number, which is
// why that sort names its table.
const char* const processSetupsSql = "SELECT DISTINCTROW [General Setups].*, [List Process Types].[Name] "
                                     "FROM [General Setups] LEFT JOIN [List "
                                     "Process Types] ON [General Setups].[Process] = [List Process "
                                     "Types].Number WHERE [General Setups].Type = "
                                     "'Process' ORDER BY ";
// The second entry has two uses: it is the number sort of the pick list, and pickProcessSetups
// takes its order for the tab's own setups. Reordering the entries would change both.
const std::vector<Layout> processSetups{
    {"Setup",
     {{"Process Name", 50, "Setup"}, {"Number", 10, "Number"}, {"Process Type", 50, "Name"}},
     "Process Name &Finder"},
    {"[General Setups].Number",
     {{"Number", 10, "Number"}, {"Name", 50, "Setup"}, {"Process Type", 50, "Name"}},
     "Process Number &Finder"}};

// The line finder's columns (caption, width, alignment, field) and finder caption, by sort.
struct LineColumn {
    const char* caption;
    int width;
    const char* alignment;
    const char* field;
};
// These two swap places with the sort, so that the column sorted by comes first; the columns of
// lineRest follow them unchanged.
constexpr LineColumn lineItemName{"Item Name", 20, "L", "Item Name"};
constexpr LineColumn lineItemNumber{"Item #", 8, "R", "Item Record Number"};
constexpr LineColumn lineRest[] = {{"Line #", 6, "R", "Actual Line Number"},
                                   {"Item Type", 18, "L", "Item Type"},
                                   {"Member Type", 18, "L", "Member Type"},
                                   {"Report Class", 18, "L", "Report Class"},
                                   {"Location", 18, "L", "Location"}};

// The field the find box searches, by what the pick list serves and its sort.
const std::vector<std::pair<QStringList, std::vector<const char*>>>& searchFields()
{
    // The inner lists are indexed by sort and must keep the order of the sort combo: for
    // txtListTitle, sort 2 gives [Date]. Being static, the table is built on the first call and
    // the returned reference stays valid.
    static const std::vector<std::pair<QStringList, std::vector<const char*>>> fields{
        {{QStringLiteral("txtListTitle"), QStringLiteral("Form_Activate"), QStringLiteral("VSIndex")},
         {"[Combo Number]", "[ID]", "[Date]", "[RC Description]", "[Title]"}},
        {{QStringLiteral("txtListReportClass")}, {"[Description]", "[Category]"}},
        // The bar code sort searches the bar code, as every item sort searches the first field of its order.
        {itemContexts,
         {"[Item Name]", "[Record Number]", "[Report Class]", "[Stock Class]", "[Product Class]",
          "[Location]", "[Vendor ID]", "[Period Type]", "[Vendor Item Part No]", "[UPC Bar Code]",
          "[POS Record Number]"}},
        {{lineFinderContext}, {"[Item Name]", "[Item Record Number]"}},
        {{processContext}, {"[Setup]", "[Number]"}},
    };
    return fields;
}

// The palette is a copy and has to be set back to take effect. Both text roles are changed because
// the function is used for push buttons and for the sort combo alike.
void setCaptionColour(QWidget& control, const QColor& colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    control.setPalette(palette);
}

} // namespace

// Rebuilds the pick list from two inputs, the sort chosen and the session's context, so the
// context must be set before the combo is filled or clicked. A context not named here leaves the
// pick list as it stands.
void frmListMain::cboPickListSort_Click()
{
    const int intSort = finder->cboPickListSort().listIndex();
    const QString context = shell::session().strPickListContext;
    if (listContexts.contains(context))
        pickLists(intSort);
    else if (context == u"txtListReportClass" || context == u"txtTransferSource" ||
             context == u"txtTransferTarget" || context == u"txtCustomer")
        pickHeaderFieldTable(context, intSort);
    else if (itemContexts.contains(context))
        pickItems(intSort);
    else if (context == lineFinderContext) {
        // The line finder does not go through finishPickList: its rows are not moved to a current
        // value and its sort is not stored.
        finder->lblPickListSort().setText(QStringLiteral("Item S&ort"));
        finder->cmdPickListEdit().setText(QString());
        cmdCancelAdd->hide();
        SetLineFinderPickList();
        ShowPickList();
    } else if (context == processContext) {
        pickProcessSetups(intSort);
    }
}

// Shows the lists, reading the headers again unless blnSkipPickListRebuild says they can stay. The
// steps are ordered: settle the flag, save the header if it will be reread, rebuild, then find the
// row to stand on.
void frmListMain::pickLists(int intSort)
{
    EnsureListWindowSetting(QStringLiteral("cboPickListSortTitle"));
    // Another sort needs the headers in another order, so a request to skip the rebuild is
    // dropped.
    if (intSort != rememberedPickListSort())
        blnSkipPickListRebuild = false;
    // Comes after the sort check on purpose and overrides it: returning through VSIndex with
    // headers already loaded keeps them, even if the sort differs.
    if (shell::session().strPickListContext == u"VSIndex" && !datListHeaders->recordSource().isEmpty())
        blnSkipPickListRebuild = true;
    finder->lblPickListSort().setText(QStringLiteral("List S&ort"));
    finder->cmdPickListEdit().setText(QString());
    cmdCancelAdd->hide();
    // A list deleted meanwhile (by a process run from another window) leaves no list to come back to,
    // and the headers must be read again.
    try {
        // Only a probe: the value is thrown away, and what matters is whether reading the current
        // header raises an error.
        if (onHeader())
            headerValue(u"Type");
    } catch (const RuntimeError&) {
        datListHeaders->recordset().close();
        blnSkipPickListRebuild = false;
    }
    // The headers are read again: what the user typed into the header is kept first.
    if (!blnSkipPickListRebuild)
        saveHeaderPassingErrors();
    {
        // Opened on no list in particular, the window shows the first list as the user's retrieval.
        const QScopedValueRollback opening(m_userRetrievesList, blnListFirstLoad && tag().isEmpty());
        // The enclosing block ends the override of m_userRetrievesList as soon as the lists are
        // read, so it is back to its former value before a handed-over list is taken below.
        finders::SetListPickList(*finder, {.window = finders::FinderWindow::ListProcessing,
                                           .sortIndex = intSort,
                                           .listHeaders = datListHeaders,
                                           .skipHeaderReload = &blnSkipPickListRebuild,
                                           .windowLoading = &blnListFirstLoad});
    }
    // Left empty when the header cannot be read, which makes finishPickList leave the pick list on
    // its present row.
    QString strFind;
    if (!tag().isEmpty()) {
        // A tag means another window left a list to go to; it takes precedence over the header the
        // rebuild landed on.
        strFind = takeHandedOverList();
    } else {
        try {
            strFind =
                QStringLiteral("[Combo Number] = ") + finders::QuoteSQLText(headerValue(u"Combo Number"));
        } catch (const RuntimeError&) {
        }
    }
    finishPickList(strFind, intSort, QStringLiteral("36.cboPickListSortTitle"));
    // With no list on file there is nothing to show, so the window for making one is opened. This
    // waits until the pick list is finished and its sort stored.
    if (datListHeaders->recordset().isOpen() && datListHeaders->recordset().recordCount() == 0)
        OpenRelatedWindow(QStringLiteral("New List Options"));
}

// Moves the headers to the list whose combo number is in lblSelectCombo and returns the criteria,
// so that pickLists can put the pick list on the same row. Callers check that the tag is set; it
// is used up here, so a list is taken once.
QString frmListMain::takeHandedOverList()
{
    // The list selection and new list windows hand over the list the user chose; the other tags
    // bring the window back to the list it showed.
    const QScopedValueRollback handedOver(m_userRetrievesList,
                                          tag() == u"frmListSelect" || tag() == u"New List Options");
    // Cleared only after the line above has read it, since the tag decides whether the move counts
    // as the user's retrieval.
    setTag(QString());
    // Raised for the rest of the method, so that whatever the move sets off can tell it from an
    // ordinary one; both flags return to their former values on leaving, also when an error is
    // raised.
    const QScopedValueRollback finding(blnFindingHandedOverList, true);
    const QString strFind =
        QStringLiteral("[Combo Number] = ") + finders::QuoteSQLText(Value(lblSelectCombo->text()));
    if (datListHeaders->recordset().isOpen()) {
        datListHeaders->findFirst(strFind);
        // A list no longer on file leaves the headers where the rebuild put them: that list is shown.
        if (datListHeaders->recordset().noMatch())
            datListHeaders->repositioned();
    }
    return strFind;
}

// Takes a list left in the tag when no sort click is under way. Without a tag it does nothing.
void frmListMain::takePendingList()
{
    if (tag().isEmpty())
        return;
    // The headers are already read, so moving them is enough; the returned criteria are not needed
    // because the pick list is not being rebuilt here.
    if (datListHeaders->recordset().isOpen()) {
        takeHandedOverList();
        return;
    }
    // The lists were never read (the window opened on its process setups): they are read as the
    // window reads them when it becomes active on a list tab, which takes the list.
    shell::session().strPickListContext = QStringLiteral("Form_Activate");
    // The context is set first because cboPickListSort_Click reads it to reach pickLists, where
    // the tag, still set, is turned into the move.
    finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                   QStringLiteral("Form_Activate"));
}

// Serves the report class, transfer source, transfer target and customer fields from the tables
// above. Only the record source, captions and columns depend on the table; the rest is the same
// for each.
void frmListMain::pickHeaderFieldTable(const QString& context, int intSort)
{
    lngPickListHeaderCounter = currentListCounter();
    const QString source = QStringLiteral("36.") + context;
    finders::EnsureEntrySetting(source);
    // Locations is the fallback, not a test of its own: a context added to the Click handler
    // without a case here would get the locations.
    const HeaderFieldPickList& table = context == u"txtListReportClass" ? reportClasses
                                       : context == u"txtCustomer"      ? names
                                                                        : locations;
    finder->lblPickListSort().setText(QString::fromUtf8(table.sortCaption));
    finder->cmdPickListEdit().setText(QString::fromUtf8(table.editCaption));
    // Only the report class hides this button; the other three fields leave it as it was.
    if (context == u"txtListReportClass")
        cmdCancelAdd->hide();
    // Boxes 3, 4 and 5 hold the codes behind the texts shown in boxes 0, 1 and 2, the pairs that
    // chooseHeaderRow fills.
    const QString code = context == u"txtListReportClass"  ? txtReportClass->text()
                         : context == u"txtTransferSource" ? txtList(3)->text()
                         : context == u"txtTransferTarget" ? txtList(4)->text()
                                                           : txtList(5)->text();
    // The row is looked up by its code and not by the text shown, so the same criteria work in
    // every sort of the table.
    const QString strFind = db::quoteIdentifier(QString::fromUtf8(table.codeField)) +
                            QStringLiteral(" Like ") + finders::QuoteSQLLike(code);
    // The size is cast to int so that a list index of -1, no sort chosen, compares as negative.
    // Out of range, the rows and columns stay as they were, but the pick list is still shown.
    if (intSort >= 0 && intSort < int(table.layouts.size())) {
        const Layout& layout = table.layouts[std::size_t(intSort)];
        finder->datPickList().setRecordSource(QString::fromUtf8(layout.sql));
        finder->datPickList().refresh();
        int position = 1;
        // An asIs width is passed as an empty string, not as a number, so that it stays distinct
        // from 0, which hides the column.
        for (const Column& column : layout.columns)
            AddPickListColumn(position++, Value(QString::fromUtf8(column.caption)),
                              column.width == asIs ? Value(QString()) : Value(qint32(column.width)),
                              Value(QStringLiteral("L")), Value(QString::fromUtf8(column.field)));
        finder->lblPickListFind().setText(QString::fromUtf8(layout.finderCaption));
    }
    finishPickList(strFind, intSort, source);
}

// Shows the items for adding or inserting a line and stands on the item of the current line, so
// that a similar item is close at hand.
void frmListMain::pickItems(int intSort)
{
    const QString source = QStringLiteral("36.cmdLineAdd");
    finders::EnsureEntrySetting(source);
    // Must come before SetItemPickList, which is given the flag's value: a changed sort has to
    // read the items again.
    if (intSort != rememberedPickListSort())
        blnSkipPickListRebuild = false;
    finder->lblPickListSort().setText(QStringLiteral("Item S&ort"));
    finder->cmdPickListEdit().setText(QStringLiteral("&Edit Items"));
    finders::SetItemPickList(*finder, {.window = finders::FinderWindow::ListProcessing,
                                       .skipDataControl = blnSkipPickListRebuild,
                                       .listType = txtListType->text()});
    // Used when the list has no current line to take an item from.
    QString strFind = QStringLiteral("[Record Number] = 1");
    const db::Recordset& lines = datLists->recordset();
    // The line count alone is not enough: the recordset may be closed or stand before the first or
    // after the last line, where there is no value to read. On a line with item 57 the criteria
    // become [Record Number] = 57.
    if (lngLineCount > 0 && lines.isOpen() && !lines.bof() && !lines.eof())
        strFind = QStringLiteral("[Record Number] = ") + lines.value(u"Item Record Number").toText();
    finishPickList(strFind, intSort, source);
}

// Fills the pick list with the process setups and, unless told to skip it, refreshes the tab's own
// setups too. The two are sorted independently: the pick list follows the combo, the tab stays in
// number order.
void frmListMain::pickProcessSetups(int intSort)
{
    const QString source = QStringLiteral("36.txtProcessName");
    finders::EnsureEntrySetting(source);
    // Alt+O belongs to "Set &Options" on the same page.
    finder->lblPickListSort().setText(QStringLiteral("Process N&ame Sort"));
    // The Edit button shows its caption here whichever pick list blanked it before (a click does nothing).
    finder->cmdPickListEdit().setText(QStringLiteral("&Edit"));
    cmdCancelAdd->hide();
    const QString strFind = QStringLiteral("[Setup] Like ") + finders::QuoteSQLLike(txtProcessName->text());
    if (intSort >= 0 && intSort < int(processSetups.size())) {
        const Layout& layout = processSetups[std::size_t(intSort)];
        // The layout supplies the missing end of the statement: sort 0 completes it as ORDER BY
        // Setup.
        finder->datPickList().setRecordSource(QString::fromUtf8(processSetupsSql) +
                                              QString::fromUtf8(layout.sql));
        finder->datPickList().refresh();
        int position = 1;
        for (const Column& column : layout.columns)
            AddPickListColumn(position++, Value(QString::fromUtf8(column.caption)),
                              Value(qint32(column.width)), Value(QStringLiteral("L")),
                              Value(QString::fromUtf8(column.field)));
        finder->lblPickListFind().setText(QString::fromUtf8(layout.finderCaption));
    }
    // The tab's own setups follow in number order, unless the name field is being served.
    if (!blnSkipPickListRebuild)
        refreshProcessSetups(QString::fromUtf8(processSetupsSql) + QString::fromUtf8(processSetups[1].sql));
    // The flag holds for one pass only; left set, it would also keep the next pass from refreshing
    // the tab's setups.
    blnSkipPickListRebuild = false;
    finishPickList(strFind, intSort, source);
}

// Last step of the pick lists that remember their sort: show the list, move it to the row matching
// strFind, then store the sort under settingSource. An empty strFind means no move.
void frmListMain::finishPickList(const QString& strFind, int intSort, const QString& settingSource)
{
    ShowPickList();
    // From here every failure is passed over: a pick list that cannot be moved stays where it is, and a
    // sort that cannot be stored is not remembered.
    try {
        // Pending events may run handlers that change the rows, so the recordset is tested only
        // after them.
        ui::letPendingEventsRun();
        ui::DataControl& rows = finder->datPickList();
        if (rows.recordset().isOpen() && !strFind.isEmpty()) {
            rows.recordset().findFirst(strFind);
            // Called whether or not the find matched, so that what follows the data control is
            // brought up to date either way.
            rows.repositioned();
        }
    } catch (const RuntimeError&) {
    }
    // A separate try, so that a failed move does not keep the sort from being stored. The setting
    // is ensured before it is written.
    try {
        finders::EnsureEntrySetting(settingSource);
        storePickListSort(intSort);
    } catch (const RuntimeError&) {
    }
}

void frmListMain::AddPickListColumn(int intPosition, const Value& varCaption, const Value& varWidth,
                                    const Value& varAlign, const Value& varDataField)
{
    finders::AddPickListColumn(*finder, qint16(intPosition), varCaption, varWidth, varAlign, varDataField);
}

// Lists the lines of the current list only. With another sort than 0 or 1, or with no header to
// take the list from, the pick list keeps what it had.
void frmListMain::SetLineFinderPickList()
{
    const int sort = finder->cboPickListSort().listIndex();
    if ((sort != 0 && sort != 1) || !onHeader())
        return;
    ui::DataControl& rows = finder->datPickList();
    // Type and serial number together pick out the list. The type is quoted as text, while the
    // serial number goes in bare as a number: 12 gives [Serial Number] = 12.
    rows.setRecordSource(QStringLiteral("SELECT * FROM [ListBodiesQuery] WHERE [Type] = ") +
                         finders::QuoteSQLText(headerValue(u"Type")) +
                         QStringLiteral(" AND [Serial Number] = ") + headerValue(u"Serial Number").toText() +
                         (sort == 0 ? QStringLiteral(" ORDER BY [Item Name], [Item Record Number]")
                                    : QStringLiteral(" ORDER BY [Item Record Number], [Item Name]")));
    rows.refresh();
    // A side effect other code relies on: pickItems reads this count to decide whether there is a
    // current line to start from.
    lngLineCount = qint32(rows.recordset().recordCount());
    std::vector<LineColumn> columns{sort == 0 ? lineItemName : lineItemNumber,
                                    sort == 0 ? lineItemNumber : lineItemName};
    columns.insert(columns.end(), std::begin(lineRest), std::end(lineRest));
    int position = 1;
    for (const LineColumn& column : columns)
        AddPickListColumn(position++, Value(QString::fromUtf8(column.caption)), Value(qint32(column.width)),
                          Value(QString::fromUtf8(column.alignment)), Value(QString::fromUtf8(column.field)));
    finder->lblPickListFind().setText(sort == 0 ? QStringLiteral("Line Item Name &Finder")
                                                : QStringLiteral("Line Item Number &Finder"));
    ui::letPendingEventsRun();
}

// The single way a row is chosen: the Insert button and the find box call it too. What it does
// depends on the context in force now, while the row is whichever one the pick list stands on.
void frmListMain::grdPickList_DblClick()
{
    const QString context = shell::session().strPickListContext;
    db::Recordset& row = finder->datPickList().recordset();
    const bool onRow = row.isOpen() && !row.bof() && !row.eof();
    if (listContexts.contains(context) || context == u"cmdPage" || context == u"cmdBlank") {
        // A row that names no list (the pick list serving something else) moves nothing.
        try {
            // The move counts as the user's retrieval just for this find; the flag is restored
            // even when the row has no combo number and the error is passed over.
            const QScopedValueRollback retrieving(m_userRetrievesList, true);
            if (onRow && datListHeaders->recordset().isOpen())
                datListHeaders->findFirst(QStringLiteral("[Combo Number] = ") +
                                          finders::QuoteSQLText(row.value(u"Combo Number")));
        } catch (const RuntimeError&) {
        }
    } else if (!onRow) {
        // The branches below all act on the current row, so without one nothing is done. The next
        // branch is empty because chooseHeaderRow does its work inside the condition.
        return;
    } else if (chooseHeaderRow(context, row)) {
    } else if (context == u"cmdLineAdd") {
        AddListLine(QStringLiteral("Append"));
    } else if (context == u"cmdLineInsert") {
        AddListLine(QStringLiteral("Insert"));
    } else if (context == lineFinderContext) {
        // Finding the line moves the window's own lines to it; nothing is added or changed.
        datLists->findFirst(QStringLiteral("[Line Number] = ") + row.value(u"Line Number").toText());
    } else if (context == processContext) {
        datProcess->findFirst(QStringLiteral("[Number] = ") + row.value(u"Number").toText());
    } else {
        return;
    }
    // A choice brings the pick list back from its wide state; the early returns above leave the
    // width alone.
    m_pickListWide = false;
}

// Fills a header field's code box and text box from the row. False means that the context is not
// one of the four fields, or there is no row, and the caller goes on to its other cases.
bool frmListMain::chooseHeaderRow(const QString& context, const db::Recordset& row)
{
    const auto take = [this, &row](ui::TextBox* shown, ui::TextBox* code, QStringView shownField,
                                   QStringView key) {
        code->setText(row.value(key).toText());
        // A null description or company name shows as an empty box rather than stopping the
        // choice.
        shown->setText(row.value(shownField).orIfNull(Value(QString())).toText());
        // The box's text is the choice: it no longer waits to be taken as the pick list is left, and a row
        // clicked once afterwards only selects.
        m_headerBoxes->chosen(*shown);
    };
    if (!row.isOpen() || row.bof() || row.eof())
        return false;
    if (context == u"txtListReportClass")
        take(txtListReportClass, txtReportClass, u"Description", u"Name");
    else if (context == u"txtTransferSource")
        take(txtList(0), txtList(3), u"Description", u"Location");
    else if (context == u"txtTransferTarget")
        take(txtList(1), txtList(4), u"Description", u"Location");
    else if (context == u"txtCustomer")
        take(txtList(2), txtList(5), u"Company Name", u"ID");
    else
        return false;
    return true;
}

// Only items can be edited from here. The other contexts named answer with a beep, and those not
// named do nothing.
void frmListMain::cmdPickListEdit_Click()
{
    const QString context = shell::session().strPickListContext;
    if (itemContexts.contains(context))
        EditPickListItem();
    else if (context == u"txtListTitle" || context == u"txtListID" || context == u"Form_Activate" ||
             context == u"txtListReportClass" || context == lineFinderContext)
        ui::beep();
}

void frmListMain::cmdPickListInsert_Click()
{
    grdPickList_DblClick();
}

void frmListMain::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
}

// Errors are passed over because this runs as the user types: a search that fails leaves the pick
// list where it is.
void frmListMain::FindInPickList(const QString& strField)
{
    try {
        finders::FindInPickList(*finder, strField);
    } catch (const RuntimeError&) {
    }
}

// Marks the pick list as shown, in its narrow state whatever it was before, and blackens the
// captions that HidePickList greys. The sort combo is blackened too, though HidePickList does not
// grey it.
void frmListMain::ShowPickList()
{
    m_pickListWide = false;
    m_pickListShown = true;
    for (QWidget* caption : std::initializer_list<QWidget*>{&finder->cmdPickListEdit(), cmdPickListInsert,
                                                            cmdPickListSize, &finder->cboPickListSort()})
        setCaptionColour(*caption, Qt::black);
}

// Changes the flag and the caption colours only: the buttons are not disabled here, and the wide
// state is left for ShowPickList to reset.
void frmListMain::HidePickList()
{
    m_pickListShown = false;
    for (QWidget* caption :
         std::initializer_list<QWidget*>{&finder->cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        setCaptionColour(*caption, QColor(128, 128, 128));
}

// Gives the field to search, or an empty string when the context is not in the table or the sort
// is beyond its list. For txtProcessName sort 1 gives [Number] and sort -1 gives nothing.
QString frmListMain::pickListSearchField(const QString& context, int intSort) const
{
    for (const auto& [contexts, fields] : searchFields())
        if (contexts.contains(context))
            return intSort >= 0 && intSort < int(fields.size())
                       ? QString::fromUtf8(fields[std::size_t(intSort)])
                       : QString();
    return {};
}

void frmListMain::txtPickListFind_GotFocus()
{
    // Selects up to 25 characters from the start, so that the next key typed replaces them.
    finder->txtPickListFind().setSelection(0, 25);
}

// The arrow keys move through the rows while the focus stays in the find box.
void frmListMain::txtPickListFind_KeyDown(int& keyCode, int)
{
    finders::stepWithArrowKey(finder->datPickList(), keyCode);
}

// Runs before the key reaches the box, so the text is still that of the keys before. Typing "ab",
// the "a" finds the box empty and does nothing here; the "b" chooses the row that releasing "a"
// found.
void frmListMain::txtPickListFind_KeyPress(int& keyAscii)
{
    if (finder->txtPickListFind().text().isEmpty())
        return;
    // Items are left out because choosing one adds a line to the list: doing so at each key would
    // add a line per letter. For them only Return chooses.
    if (!itemContexts.contains(shell::session().strPickListContext)) {
        // The field the pick list serves follows the search, one key behind.
        grdPickList_DblClick();
        return;
    }
    if (keyAscii != ui::vbKeyReturn)
        return;
    // The key is used up here, so that the box does not act on Return as well.
    keyAscii = 0;
    grdPickList_DblClick();
    // The focus goes to the lines so that the user can carry on in the line just added; if the
    // column cannot be set, the focus still moves.
    grdLists->setFocus();
    try {
        grdLists->setCurrentColumn(2);
    } catch (const RuntimeError&) {
    }
}

// The search runs on release because only then does the text include the key just typed.
void frmListMain::txtPickListFind_KeyUp(int& keyCode, int)
{
    // The arrows have already moved the row in KeyDown; searching again for the same text would
    // take the pick list back to the match.
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    const QString field =
        pickListSearchField(shell::session().strPickListContext, finder->cboPickListSort().listIndex());
    if (!field.isEmpty())
        FindInPickList(field);
}

void frmListMain::txtPickListFind_DblClick()
{
    grdPickList_DblClick();
}

} // namespace vesk::lists
