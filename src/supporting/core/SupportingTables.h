#pragma once

#include <array>
#include <vector>

#include <QString>

#include "platform/ui/core/HelpTopic.h"

// The lookup tables of the Item Supporting Files Window, one per tab of its tab strip, in tab order.
namespace vesk::supporting {

enum class SupportingTab {
    ReportClasses,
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
inline constexpr int SupportingTabCount = 12;

inline int tabIndex(SupportingTab tab)
{
    return static_cast<int>(tab);
}
inline SupportingTab tabAt(int index)
{
    return static_cast<SupportingTab>(index);
}

struct SupportingTable {
    SupportingTab tab;
    const char* caption;      // the tab's caption, "&" before its access key
    const char* recordSource; // a table name or the SQL text of the table's data control
    const char* grid;         // the grid's name; the vendor tab has none but its entry rows use "Vendor"
    const char* data;         // the data control's name
    const char* keyField;     // the field the finder and the hand-over search
    ui::HelpTopic helpNumber; // the window's help context while the tab is current
};

const SupportingTable& supportingTable(SupportingTab tab);
const std::array<SupportingTable, SupportingTabCount>& supportingTables();

// The tab captions as the tab strip stores them: joined by "|", in tab order.
QString joinedTabCaptions();

// The fixed row a table is returned to when the window loses the focus or closes, in the order the
// tables are returned (the measures twice: to 'Not Set', and last to 'Ounce').
struct RequiredRow {
    SupportingTab tab;
    const char* criterion;
};
const std::vector<RequiredRow>& requiredRowsInOrder();

// The modules the point-of-sale import reads a link's export files with, in the order the program lists
// them; a link stores the name in [Module].
const std::vector<QString>& posModuleNames();

} // namespace vesk::supporting
