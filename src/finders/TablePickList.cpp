/*
 * Sets up a finder over report classes, key ratios or list types from fixed layouts, each pairing
 * a query with its columns and caption. SetTablePickList reads the sort from the combo, completes
 * the find criterion, binds the grid, lets waiting events run, then moves the finder and stores
 * the sort. The order matters because those events may move the entry settings shared through the
 * session, so the row is bookmarked beforehand and returned to before it is written.
 */
#include "finders/TablePickList.h"

#include <vector>

#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/PickListColumns.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

constexpr int CatalogueRowHeightTwips = 250;
// The list types' explanations wrap into taller rows.
constexpr int ListTypeRowHeightTwips = 450;

// One sort of one catalogue. The query must deliver every field its columns name.
struct TableSortLayout {
    const char* sql;
    const char* finderCaption;
    std::vector<PickListColumn> columns;
};

// The array index is the sort: 0 goes by description, 1 by category and then description, with the
// columns swapped to match.
const TableSortLayout ReportClassSorts[] = {
    {"SELECT * FROM [Report Classes] ORDER BY [Description]",
     "Report Class &Finder",
     {{"Report Class", "Description", 0}, {"Type", "Category", 10}}},
    {"SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
     "Class Category &Finder",
     {{"Type", "Category", 6}, {"Report Class", "Description", 0}}},
};

// Index 0 sorts by name and 1 by number. The left join keeps a ratio whose report class has no
// row; its class description is then Null.
const TableSortLayout KeyRatioSorts[] = {
    {"SELECT DISTINCTROW [Key Ratios].*, [Report Classes].Description FROM [Key Ratios] LEFT JOIN [Report "
     "Classes] ON [Key Ratios].[Report Class] = [Report Classes].Name ORDER BY [Key Ratios].Name;",
     "Key Ratio Name &Finder",
     {{"Name", "Name", 25}, {"Number", "Number", 10}, {"Report Class Class", "Description", 15}}},
    {"SELECT DISTINCTROW [Key Ratios].*, [Report Classes].Description FROM [Key Ratios] LEFT JOIN [Report "
     "Classes] ON [Key Ratios].[Report Class] = [Report Classes].Name ORDER BY [Key Ratios].Number;",
     "Key Ratio Number &Finder",
     {{"Number", "Number", 10}, {"Name", "Name", 25}, {"Report Class Class", "Description", 15}}},
};

const TableSortLayout ListTypesLayout = {
    "SELECT DISTINCTROW [Description], [Explanation], [Code] FROM [List Types] ORDER BY [Description]",
    "List Type &Finder",
    {{"List Type", "Description", 18}, {"Code", "Code", 5}, {"Description", "Explanation", 55}}};

// Only for these windows is the finder moved to the criterion; the others just get it back through
// strFindCriteria.
bool isCatalogueWindow(FinderWindow window)
{
    return window == FinderWindow::KeyRatioSetup || window == FinderWindow::NewKeyRatioSetups ||
           window == FinderWindow::NewListOptions;
}

// Columns are numbered from 1 in layout order.
void bind(FinderPanel& finder, const TableSortLayout& layout, bool columnOption)
{
    bindToCompany(finder.datPickList(), QString::fromUtf8(layout.sql));
    qint16 number = 1;
    for (const PickListColumn& column : layout.columns)
        addLayoutColumn(finder, number++, column, "L", columnOption);
}

} // namespace

void SetTablePickList(FinderPanel& finder, FinderWindow window, const QString& strTableName,
                      const QString& strSettingSource, QString& strFindCriteria)
{
    // Read once, before any event can run, so the sort stored at the end is the one this call
    // built even if a handler changes the combo meanwhile.
    const int sort = finder.cboPickListSort().listIndex();
    EnsureEntrySetting(strSettingSource);
    shell::Session& s = shell::session();
    // The window's handlers run before the sort is stored and may move the shared settings cursor.
    const QByteArray settingRow = s.rsEntrySettings.bookmark();
    ui::DataGrid& grid = finder.grdPickList();
    grid.setRowHeightTwips(CatalogueRowHeightTwips);

    const char* finderCaption = nullptr;
    if (strTableName == u"Report Classes" || strTableName == u"Key Ratios") {
        const bool reportClasses = strTableName == u"Report Classes";
        finder.lblPickListSort().setText(reportClasses ? QStringLiteral("Report Class S&ort")
                                                       : QStringLiteral("Key Ratio Name S&ort"));
        // The find text becomes a whole criterion in place: a key ratio's "12" turns into
        // "[Number] = 12". This happens for an unknown sort too, so the caller must pass fresh
        // find text on each call.
        strFindCriteria =
            (reportClasses ? QStringLiteral("[Description] Like ") : QStringLiteral("[Number] = ")) +
            strFindCriteria;
        // A combo with nothing selected gives -1, which must not reach the array index.
        if (sort == 0 || sort == 1) {
            const TableSortLayout& layout = (reportClasses ? ReportClassSorts : KeyRatioSorts)[sort];
            bind(finder, layout, false);
            finderCaption = layout.finderCaption;
        }
    } else if (strTableName == u"List Types") {
        // Replaces the height of 250 set above for all tables with 450.
        grid.setRowHeightTwips(ListTypeRowHeightTwips);
        finder.lblPickListSort().setText(QStringLiteral("List Types S&ort"));
        finder.cmdPickListEdit().setText(QString());
        strFindCriteria = QStringLiteral("[Description] Like ") + strFindCriteria;
        bind(finder, ListTypesLayout, true);
        finderCaption = ListTypesLayout.finderCaption;
    } else {
        // Leaves before the criterion is touched and before the sort is stored.
        return;
    }
    // Still null when a report class or key ratio sort was neither 0 nor 1; the old caption then
    // stays with the old rows.
    if (finderCaption)
        finder.lblPickListFind().setText(QString::fromUtf8(finderCaption));

    // From here nothing stops the finder: a criterion that finds nothing or does not parse (a key
    // ratio with no number) leaves it where it is, and the sort is remembered all the same.
    letFinderEventsRun();
    if (isCatalogueWindow(window)) {
        try {
            locate(finder.datPickList(), strFindCriteria);
        } catch (const RuntimeError&) {
        }
    }
    // A failure to store costs the remembered sort and nothing else. Returning to the bookmark
    // comes first, or the sort could land in another finder's settings row.
    try {
        s.rsEntrySettings.setBookmark(settingRow);
        s.rsEntrySettings.edit();
        s.rsEntrySettings.setValue(u"Pick List Sort", Value(qint16(sort)));
        s.rsEntrySettings.update();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::finders
