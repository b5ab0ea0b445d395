#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "supporting/core/SupportingTables.h"

// The finder of the Item Supporting Files Window serves one finder table at a time, chosen by the
// current tab and, on three tabs, the current column of the tab's grid. This is its catalogue: where
// each finder table remembers its sort, its captions, the key it positions on, the hand-overs it
// accepts, and for each sort the pick list's SQL, caption and columns.
namespace vesk::supporting {

enum class FinderTable {
    ReportClassesTab,    // on the Report Classes tab
    ReportClassesColumn, // choosing the report class of a location or a point-of-sale link
    StockClasses,
    ProductClasses,
    Locations,
    UnitNames,
    Measures,
    PeriodTypes,
    TimePeriods,
    VendorCustomer,
    LedgerAccount,
    POSLinks,
    PreferenceRanks
};

// Which callers' hand-overs a finder table takes: those of the Item Main Window only (the tables only
// it looks up), or those of any item window.
enum class HandOverCallers { ItemMainOnly, Any };

// One column of a pick list: heading / bound field / width in hundreds of twips.
struct FinderColumn {
    const char* heading;
    const char* field;
    int width;                 // hundreds of twips; 0 hides the column
    bool defaultWidth = false; // keeps the grid's default width (width is then unused)
    bool rightAligned = false;
};

struct FinderSort {
    QString sql;
    QString finderCaption;
    std::vector<FinderColumn> columns;
};

struct FinderTableEntry {
    FinderTable table;
    SupportingTab home;      // the tab whose table (and data control) the finder lists and positions
    const char* entrySource; // the Entry Settings row that remembers the sort ("35.grdReportClasses")
    const char* sortCaption;
    const char* keyField;
    HandOverCallers callers;
    QStringList sortChoices;
    // By sort index. A finder table with a single sort uses it whatever the index.
    std::vector<FinderSort> sorts;
    // The field find-as-you-type searches, by sort index; one field is searched whatever the index.
    QStringList searchFields;
};

const FinderTableEntry& finderTable(FinderTable table);

// The finder table of a tab and the current column of its grid (0-based; -1 when it has none); nothing
// on the Locations tab beyond its Report Class column.
std::optional<FinderTable> finderTableFor(SupportingTab tab, int gridColumn);

// The sort of a finder table for a sort index; nothing for no selection or an index beyond its sorts.
const FinderSort* finderSort(FinderTable table, int sortIndex);

// The bracketed field find-as-you-type searches under a sort index, empty where it does not search.
QString searchFieldOf(FinderTable table, int sortIndex);

// Whether a hand-over from the window named in `tag` is one the finder table takes.
bool acceptsHandOver(FinderTable table, const QString& tag);

// "[key field] Like ", to be followed by a quoted starts-with text.
QString keyPrefixOf(FinderTable table);

} // namespace vesk::supporting
