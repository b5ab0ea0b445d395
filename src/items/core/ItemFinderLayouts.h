#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// The item main window's finder as it serves the window's lookup fields: which rows it lists for a
// field and sort, how its grid is laid out, where it stands and which sort it remembers. Data only;
// the window applies them to its finder.
namespace vesk::items {

// What the finder of a lookup field is positioned on: the code (or name) the item or the group
// settings hold for the field.
enum class LookupPosition {
    StockClass,   // txtStockClass
    ProductClass, // txtProductClass
    ReportClass,  // txtReportClass
    Location,     // txtLocation
    Vendor,       // txtVendor
    Preference,   // txtPreference
    LinkLocation, // the group settings' location code
    LinkVendor,   // the group settings' vendor ID
    FieldItself   // the period, unit and measure fields hold their names themselves
};

// One column of the finder's grid.
struct FinderColumn {
    QString caption;
    QString dataField;
    // Hundreds of twips; 0 hides the column; none keeps the grid's default width.
    std::optional<int> width;
    QString alignment = QStringLiteral("L");
};

struct LookupFinderLayout {
    QString settingsSource; // the entry-settings row that remembers the field's sort
    QString sortCaption;    // lblPickListSort
    QString editCaption;    // cmdPickListEdit
    QString positionField;  // "[Name]": the field the position criterion compares
    LookupPosition position = LookupPosition::FieldItself;
    // The finder notes the item it was laid out for (the fields' leave handling compares it).
    bool notesLookupItem = false;
    // The rows in the chosen sort; empty when the sort is none of the field's, and the finder then
    // keeps the rows and columns it showed.
    QString recordSource;
    std::vector<FinderColumn> columns;
    QString finderCaption; // lblPickListFind
};

// The finder of a lookup field of the item main window (its control name: "txtClassesStock",
// "txtLink(0)", "txtConverUseUnit1" ...) in sort `sort`; nothing for a context that is no lookup field.
// `reportClassLiteral` is the item's report class as a quoted literal (the item's location finder
// lists the locations of that report class and of 'Not Set').
std::optional<LookupFinderLayout> itemMainLookupLayout(const QString& context, int sort,
                                                       const QString& reportClassLiteral);

// The sorts a lookup field's focus offers in the sort choice, in list order; empty for a context that
// is no lookup field. The item name field's sorts are the item sorts of the finders.
QStringList lookupSortEntries(const QString& context);

// The column the find box searches ("[Description]"), by the field the finder serves and its sort;
// nothing where the finder has no search column (the find box then does nothing).
std::optional<QString> finderSearchColumn(const QString& context, int sort);

// The supporting table behind a lookup field: the tab of the supporting-files window that edits it,
// and the code it is opened on. Nothing for a field without a table (the item name field).
struct SupportingTable {
    int tab;
    LookupPosition lookup;
};
std::optional<SupportingTable> supportingTableOf(const QString& context);

// The measure type ("W", "V", "U") of a measure field of the Conversions and Pricing tabs; nothing for
// any other context.
std::optional<QString> measureTypeOfField(const QString& context);
// The three unit fields, which share one finder and one remembered sort.
bool isUnitNameField(const QString& context);

} // namespace vesk::items
