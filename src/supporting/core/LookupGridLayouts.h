#pragma once

#include <vector>

#include <QString>

#include "supporting/core/SupportingTables.h"

// What the eleven grids of the supporting tables show: their columns and value lists. These are the
// window's design data; the window turns them into its grids' column layouts.
namespace vesk::supporting {

enum class CellKind {
    Text,   // typed into
    List,   // chosen from the column's value list
    Locked, // shown, never typed into
    Date,   // a date, shown in the general date format
    Button  // typed into, with a button at its right edge
};

enum class ValueList { None, ClassCategories, MeasureTypes, PeriodUnits, AccountTypes, PosModules };

struct LookupColumn {
    const char* caption;
    const char* field;
    int length; // the most characters the cell takes
    int widthTwips;
    CellKind kind = CellKind::Text;
    ValueList list = ValueList::None;
    bool rightAligned = false; // numbers and dates; everything else stands to the left
};

// The columns of a tab's grid, in order; none for the vendor tab, which is a form.
const std::vector<LookupColumn>& lookupGridColumns(SupportingTab tab);

// A value list's entries: the stored value and the text a cell shows for it. The point-of-sale
// modules are stored and shown as named, sorted by their text.
struct ValueEntry {
    QString value;
    QString shown;
};
std::vector<ValueEntry> valueListEntries(ValueList list);

} // namespace vesk::supporting
