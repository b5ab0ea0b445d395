/*
 * Holds the grids' design data as fixed lists and hands it out by tab or by value list. The column
 * lists are built on first use and kept until the program ends, so the references returned stay
 * valid. A column of the List kind names its value list by a ValueList constant, and
 * valueListEntries builds that list's entries anew at each call, so a caller may change its copy.
 * The point-of-sale modules come from posModuleNames, not from a list kept here.
 */
#include "supporting/core/LookupGridLayouts.h"

#include <algorithm>

namespace vesk::supporting {

namespace {

using enum SupportingTab;

// One layout serves the report, stock and product class tabs, so a change here shows on all three
// grids.
const std::vector<LookupColumn>& classColumns()
{
    static const std::vector<LookupColumn> columns = {
        {"Name", "Name", 8, 1200},
        {"Description", "Description", 25, 3765},
        {"Key Ratio", "Category", 24, 1155, CellKind::List, ValueList::ClassCategories},
    };
    return columns;
}

// Each pair is the stored value first, then the shown text; the entries keep the order they are
// written in.
std::vector<ValueEntry> entries(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::vector<ValueEntry> list;
    for (const auto& [value, shown] : pairs)
        list.push_back({QString::fromUtf8(value), QString::fromUtf8(shown)});
    return list;
}

} // namespace

// A column's place in its list is its number in the grid, and the window relies on some of these
// numbers: it takes column 2 of the locations and the links as the report class, and column 1 of
// the time periods as the type. Inserting or moving a column before those means changing the
// window's constants too.
const std::vector<LookupColumn>& lookupGridColumns(SupportingTab tab)
{
    // A location's report class is typed by its name or as the pick list shows it, by its description
    // (as long as a class's description may be); the cell stores the name.
    static const std::vector<LookupColumn> locations = {
        {"Name", "Location", 8, 1200},
        {"Description", "Description", 25, 3465},
        {"Report Class", "Report Class", 25, 1455},
    };
    static const std::vector<LookupColumn> unitNames = {
        {"Unit Name", "Unit Name", 8, 1800},
        {"Abbreviation", "Abbreviation", 4, 1800},
    };
    // The alignment is the last member, so a right-aligned text column has to spell out
    // CellKind::Text and ValueList::None to reach it.
    static const std::vector<LookupColumn> measures = {
        {"Measure Name", "Unit Name", 8, 1395},
        {"Abbrev.", "Unit Abbr", 4, 795},
        {"Measure Type", "Measure Type", 24, 1995, CellKind::List, ValueList::MeasureTypes},
        {"Conversion Factor", "LCD Conversion", 24, 1905, CellKind::Text, ValueList::None, true},
    };
    static const std::vector<LookupColumn> periodTypes = {
        {"Time Period Name", "Name", 10, 1905},
        {"Length Quantity", "Length", 5, 1605, CellKind::Text, ValueList::None, true},
        {"Measure Type", "Period", 24, 2595, CellKind::List, ValueList::PeriodUnits},
    };
    // Type is locked against typing but not fixed: the window fills it from the finder's pick
    // while the cell is in that column.
    static const std::vector<LookupColumn> timePeriods = {
        {"Name", "Name", 10, 1005},
        {"Type", "Type", 10, 705, CellKind::Locked},
        {"Beginning Date", "Beginning Date", 10, 1005, CellKind::Date, ValueList::None, true},
        {"Ending Date", "Ending Date", 10, 1005, CellKind::Date, ValueList::None, true},
        {"Comment", "Comment", 20, 900},
        {"Crnt", "Current Period Flag", 1, 495, CellKind::Locked},
        {"Prior", "Prior Period Flag", 1, 495, CellKind::Locked},
        {"YTD", "YTD Period Flag", 1, 495, CellKind::Locked},
    };
    static const std::vector<LookupColumn> accounts = {
        {"Account Number", "Account Number", 14, 1695},
        {"Description", "Description", 25, 3000},
        {"Type", "Type", 6, 1395, CellKind::List, ValueList::AccountTypes},
    };
    // The window finds the module column by its field name, Module, to refill its list at each
    // visit of the tab; under another name the refill would be skipped. The locked report class is
    // filled from the finder's pick.
    static const std::vector<LookupColumn> posLinks = {
        {"Link", "Register Type", 4, 600},
        {"POS Module", "Module", 45, 1800, CellKind::List, ValueList::PosModules},
        {"Report Class", "Report Class", 8, 1200, CellKind::Locked},
        {"Input Path", "Input Path 32", 1000, 4995, CellKind::Button},
    };
    static const std::vector<LookupColumn> preferenceRanks = {
        {"Rank Name", "Preference Rank", 4, 1200},
        {"Rank Description", "Description", 25, 4905},
    };
    static const std::vector<LookupColumn> none;

    switch (tab) {
    case ReportClasses:
    case StockClasses:
    case ProductClasses:
        return classColumns();
    case Locations:
        return locations;
    case UnitNames:
        return unitNames;
    case Measures:
        return measures;
    case PeriodTypes:
        return periodTypes;
    case TimePeriods:
        return timePeriods;
    case VendorCustomer:
        return none;
    case LedgerAccount:
        return accounts;
    case POSLinks:
        return posLinks;
    case PreferenceRanks:
        return preferenceRanks;
    }
    // Reached only with a number outside the enum, as tabAt(12) would give; it gets no columns.
    return none;
}

std::vector<ValueEntry> valueListEntries(ValueList list)
{
    switch (list) {
    case ValueList::None:
        return {};
    case ValueList::ClassCategories:
        // The last category is stored as N/A but shown as NA, so a stored value can't be compared
        // with the shown text.
        return entries({{"Food", "Food"}, {"Beverage", "Beverage"}, {"N/A", "NA"}});
    case ValueList::MeasureTypes:
        return entries(
            {{"W", "Weight in Ounces"}, {"V", "Volume in Fluid Ounces"}, {"U", "Portion in Units"}});
    // A code has its meaning only within its own list: W is a week here and a weight among the
    // measure types.
    case ValueList::PeriodUnits:
        return entries({{"D", "Days"}, {"W", "Weeks"}, {"M", "Months"}, {"Q", "Quarters"}, {"Y", "Years"}});
    case ValueList::AccountTypes:
        return entries({{"D", "Debit"}, {"C", "Credit"}});
    // The names are copied before sorting, so posModuleNames keeps the program's own order.
    case ValueList::PosModules: {
        std::vector<ValueEntry> modules;
        for (const QString& name : posModuleNames())
            modules.push_back({name, name});
        // Case is ignored so that capitals don't pull a name forward: Right Touch comes before RIS
        // 2170HP, which a case-sensitive comparison would turn round.
        std::sort(modules.begin(), modules.end(), [](const ValueEntry& a, const ValueEntry& b) {
            return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
        });
        return modules;
    }
    }
    return {};
}

} // namespace vesk::supporting
