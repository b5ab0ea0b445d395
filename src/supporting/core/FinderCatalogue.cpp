/*
 * Holds a fixed catalogue of pick-list descriptions and answers questions about it. A caller turns
 * the current tab and grid column into a table key with finderTableFor, then uses that key to get
 * the entry, the sort and search field under an index, the hand-over test and the start of a key
 * criterion. The entries are built on first use and handed out by const reference or pointer, so
 * no state about the current tab or sort is kept here. Sort choices, sorts and search fields are
 * matched by position.
 */
#include "supporting/core/FinderCatalogue.h"

#include <array>

namespace vesk::supporting {

namespace {

using enum SupportingTab;

// The width is in hundreds of twips, so 10 stands for 1000 twips.
FinderColumn sized(const char* heading, const char* field, int width)
{
    return {heading, field, width};
}

// The 0 does not hide this column: the flag set after it says that the width is unused.
FinderColumn byDefault(const char* heading, const char* field)
{
    return {heading, field, 0, true};
}

// Width 0 with defaultWidth left false is what marks a column as hidden.
FinderColumn hidden(const char* heading, const char* field)
{
    return {heading, field, 0};
}

// The hidden columns that close most layouts; nothing in the window shows or reads them.
std::vector<FinderColumn> withMarkAndLine(std::vector<FinderColumn> columns)
{
    columns.push_back(hidden("Mark Status", "Mark Status"));
    columns.push_back(hidden("Line", "Line"));
    return columns;
}

// Adds the four period columns as hidden ones and then the two closing ones. The time period sorts
// each pass four visible columns, so each ends up with ten.
std::vector<FinderColumn> withPeriodDetails(std::vector<FinderColumn> columns)
{
    for (const auto& [heading, field] : {std::pair{"Comment", "Comment"},
                                         {"Current", "Current Period Flag"},
                                         {"Prior", "Prior Period Flag"},
                                         {"YTD", "YTD Period Flag"}})
        columns.push_back(hidden(heading, field));
    return withMarkAndLine(std::move(columns));
}

// The Report, Stock and Product Classes on their own tabs: the short name stays hidden.
std::vector<FinderSort> classTabSorts(const QString& table, const char* classHeading,
                                      const char* firstCaption)
{
    // The order of the two sorts must match ClassSortChoices and ClassSearchFields: index 0 sorts
    // by description, index 1 by category and then description. The table name is bracketed
    // because names such as Report Classes contain a blank. Only the first caption varies from
    // table to table.
    return {
        {QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] ORDER BY [Description]"),
         QString::fromUtf8(firstCaption),
         withMarkAndLine({byDefault(classHeading, "Description"), sized("Type", "Category", 10),
                          hidden("Short Name", "Name")})},
        {QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] ORDER BY [Category], [Description]"),
         QStringLiteral("Class Category &Finder"),
         withMarkAndLine({sized("Type", "Category", 6), byDefault(classHeading, "Description"),
                          hidden("Short Name", "Name")})},
    };
}

// Shared by the four class entries; position n here names sort n of the entry, so a reordering has
// to be made in the sorts and in ClassSearchFields too.
const QStringList ClassSortChoices = {QStringLiteral("Description"), QStringLiteral("Category, Description")};
// The brackets are part of the value, and searchFieldOf hands it on as it stands.
const QStringList ClassSearchFields = {QStringLiteral("[Description]"), QStringLiteral("[Category]")};

// The entries must stand in the order of the FinderTable enumerators, because finderTable uses the
// enumerator's value as the index; a new enumerator needs its entry at the same position and a
// larger array size. The two report class entries name the same home tab and the same entrySource,
// so they share one remembered sort, and differ in which columns they show. The three time period
// sorts carry the same Class filter, which a further sort would have to repeat to list the same
// rows.
std::array<FinderTableEntry, 13> buildCatalogue()
{
    using enum FinderTable;
    // Inside this function the FinderTable names hide the SupportingTab names of the same
    // spelling. That is why most home tabs are written with SupportingTab:: in front, while
    // ReportClasses, which FinderTable does not have, can stand alone.
    const auto all = HandOverCallers::Any;
    const auto mainOnly = HandOverCallers::ItemMainOnly;
    return {{
        {ReportClassesTab, ReportClasses, "35.grdReportClasses", "Report Class S&ort", "Name", mainOnly,
         ClassSortChoices,
         classTabSorts(QStringLiteral("Report Classes"), "Report Class", "Report Class &Finder"),
         ClassSearchFields},
        {ReportClassesColumn,
         ReportClasses,
         "35.grdReportClasses",
         "Report Class S&ort",
         "Name",
         mainOnly,
         ClassSortChoices,
         {{"SELECT * FROM [Report Classes] ORDER BY [Description]", "Report Class &Finder",
           withMarkAndLine({byDefault("Report Class", "Description"), sized("Type", "Category", 10),
                            sized("Short Name", "Name", 8)})},
          {"SELECT * FROM [Report Classes] ORDER BY [Category], [Description]", "Class Category &Finder",
           withMarkAndLine({sized("Type", "Category", 10), sized("Report Class", "Description", 15),
                            sized("Short Name", "Name", 10)})}},
         ClassSearchFields},
        {StockClasses, SupportingTab::StockClasses, "35.grdStockClasses", "Stock Class S&ort", "Name",
         mainOnly, ClassSortChoices,
         classTabSorts(QStringLiteral("Stock Classes"), "Stock Class", "Stock Class &Finder"),
         ClassSearchFields},
        {ProductClasses, SupportingTab::ProductClasses, "35.grdProductClasses", "Product Class S&ort", "Name",
         all, ClassSortChoices,
         classTabSorts(QStringLiteral("Product Classes"), "Product Class", "Product Class &Finder"),
         ClassSearchFields},
        {Locations,
         SupportingTab::Locations,
         "35.grdLocations",
         "Location S&ort",
         "Location",
         mainOnly,
         {QStringLiteral("Description"), QStringLiteral("Report Class, Description")},
         {{"SELECT * FROM [Locations] ORDER BY [Description]", "Location &Finder",
           withMarkAndLine({sized("Location", "Description", 20), sized("Report Class", "Report Class", 20),
                            hidden("Short Name", "Location")})},
          {"SELECT * FROM [Locations] ORDER BY [Report Class], [Description]", "Report Class &Finder",
           withMarkAndLine({sized("Report Class", "Report Class", 20), sized("Location", "Description", 20),
                            hidden("Short Name", "Location")})}},
         {QStringLiteral("[Description]"), QStringLiteral("[Report Class]")}},
        {UnitNames,
         SupportingTab::UnitNames,
         "35.grdUnitNames",
         "Unit Names",
         "Unit Name",
         all,
         {QStringLiteral("Unit Name")},
         {{"SELECT * FROM [Unit Names] ORDER BY [Unit Name]", "Unit Name &Finder",
           withMarkAndLine({sized("Unit Name", "Unit Name", 10)})}},
         {QStringLiteral("[Unit Name]")}},
        {Measures,
         SupportingTab::Measures,
         "35.grdUseUnits",
         "Measure Units",
         "Unit Name",
         all,
         {QStringLiteral("Measure Name")},
         {{"SELECT * FROM [Use Units] ORDER BY [Unit Name]", "Measure Name &Finder",
           withMarkAndLine({sized("Measure Name", "Unit Name", 10)})}},
         {QStringLiteral("[Unit Name]")}},
        {PeriodTypes,
         SupportingTab::PeriodTypes,
         "35.grdPeriodTypes",
         "Period S&ort",
         "Name",
         mainOnly,
         {QStringLiteral("Period Name")},
         {{"SELECT * FROM [Time Period Types] ORDER BY [Name]", "Period Name &Finder",
           withMarkAndLine({byDefault("Period Type Name", "Name"),
                            {"Length", "Length", 10, false, true},
                            byDefault("Lenght Period", "Period")})}},
         {QStringLiteral("[Name]")}},
        {TimePeriods,
         SupportingTab::TimePeriods,
         "35.grdTimePeriods",
         "Period Name S&ort",
         "Name",
         mainOnly,
         {QStringLiteral("Period Name"), QStringLiteral("Start Date"), QStringLiteral("End Date")},
         {{"SELECT * FROM [Time Periods] WHERE [Class] = 'U' ORDER BY [Name]", "Period Name &Finder",
           withPeriodDetails({sized("Period Name", "Name", 12), sized("Type", "Type", 10),
                              sized("Start Date", "Beginning Date", 10),
                              sized("End Date", "Ending Date", 10)})},
          {"SELECT * FROM [Time Periods] WHERE [Class] = 'U' ORDER BY [Beginning Date], [Name]",
           "Start Date &Finder",
           withPeriodDetails({sized("Start Date", "Beginning Date", 10), sized("Period Name", "Name", 12),
                              sized("Type", "Type", 10), sized("End Date", "Ending Date", 10)})},
          {"SELECT * FROM [Time Periods] WHERE [Class] = 'U' ORDER BY [Ending Date], [Name]",
           "End Date &Finder",
           withPeriodDetails({sized("End Date", "Ending Date", 10), sized("Period Name", "Name", 12),
                              sized("Type", "Type", 10), sized("Start Date", "Beginning Date", 10)})}},
         {QStringLiteral("[Name]"), QStringLiteral("[Beginning Date]"), QStringLiteral("[Ending Date]")}},
        {VendorCustomer,
         SupportingTab::VendorCustomer,
         "35.VendorVendor",
         "Vendor Company S&ort",
         "ID",
         mainOnly,
         {QStringLiteral("Company"), QStringLiteral("Vendor ID"), QStringLiteral("Name, Company")},
         {{"SELECT * FROM [Name & Addresses] ORDER BY [Company Name]", "Company &Finder",
           withMarkAndLine({sized("Company", "Company Name", 20), sized("ID", "ID", 10),
                            sized("Last Name", "Last Name", 15), sized("First Name", "First Name", 15)})},
          {"SELECT * FROM [Name & Addresses] ORDER BY [ID]", "Company ID &Finder",
           withMarkAndLine({sized("ID", "ID", 10), sized("Company", "Company Name", 20),
                            sized("Last Name", "Last Name", 15), sized("First Name", "First Name", 15)})},
          {"SELECT * FROM [Name & Addresses] ORDER BY [Last Name], [First Name], [Company Name]",
           "Last Name &Finder",
           withMarkAndLine({sized("Last Name", "Last Name", 15), sized("First Name", "First Name", 15),
                            sized("Company", "Company Name", 20), sized("ID", "ID", 10)})}},
         {QStringLiteral("[Company Name]"), QStringLiteral("[ID]"), QStringLiteral("[Last Name]")}},
        {LedgerAccount,
         SupportingTab::LedgerAccount,
         "35.grdAccounts",
         "Account Number S&ort",
         "Account Number",
         all,
         {QStringLiteral("Account Number"), QStringLiteral("Account Description")},
         {{"SELECT * FROM [Chart of Accounts] ORDER BY [Account Number]", "Account Number &Finder",
           withMarkAndLine({sized("Account Number", "Account Number", 20),
                            sized("Description", "Description", 30), hidden("Type", "Type")})},
          {"SELECT * FROM [Chart of Accounts] ORDER BY [Description], [Account Number]",
           "Account Description &Finder",
           withMarkAndLine(
               {sized("Description", "Description", 30), sized("Account Number", "Account Number", 20)})}},
         {QStringLiteral("[Account Number]"), QStringLiteral("[Description]")}},
        {POSLinks,
         SupportingTab::POSLinks,
         "35.grdPOSTypes",
         "POS Type S&ort",
         "Register Type",
         all,
         {QStringLiteral("POS Type"), QStringLiteral("POS Module")},
         {{"SELECT * FROM [POS Register Types] ORDER BY [Register Type]", "POS Type &Finder",
           withMarkAndLine({sized("POS Type", "Register Type", 6), sized("Module Name", "Module", 40),
                            hidden("Input Path", "Input Path")})},
          {"SELECT * FROM [POS Register Types] ORDER BY [Module]", "POS Module &Finder",
           withMarkAndLine({sized("Module Name", "Module", 40), sized("POS Type", "Register Type", 6),
                            hidden("Input Path", "Input Path")})}},
         // Whatever the sort, typing searches the link's type.
         {QStringLiteral("[Register Type]")}},
        {PreferenceRanks,
         SupportingTab::PreferenceRanks,
         "35.grdPrefRanks",
         "Preference Rank S&ort",
         "Preference Rank",
         mainOnly,
         {QStringLiteral("Rank Code"), QStringLiteral("Rank Description")},
         {{"SELECT * FROM [Preference Ranks] ORDER BY [Preference Rank]",
           "Rank Code &Finder",
           {sized("Rank Code", "Preference Rank", 7), sized("Description", "Description", 30)}},
          {"SELECT * FROM [Preference Ranks] ORDER BY [Description]", "Rank Description &Finder",
           withMarkAndLine(
               {sized("Description", "Description", 30), sized("Rank Code", "Preference Rank", 7)})}},
         {QStringLiteral("[Preference Rank]"), QStringLiteral("[Description]")}},
    }};
}

const std::array<FinderTableEntry, 13>& catalogue()
{
    // Built on the first call and kept until the program ends, which lets the functions below
    // return references and pointers into it. The first call must come after the namespace-scope
    // lists above are initialised, since building copies them; a static initialiser in another
    // source file must therefore not ask for an entry.
    static const std::array<FinderTableEntry, 13> entries = buildCatalogue();
    return entries;
}

} // namespace

const FinderTableEntry& finderTable(FinderTable table)
{
    // The index is not checked, so the key must be one of the declared enumerators.
    return catalogue()[std::size_t(table)];
}

// The answer's home tab can differ from the tab passed in: a column that holds a value from
// another table leads to the finder of that other table. Callers should therefore take the table
// to list from the entry's home and not from the current tab.
std::optional<FinderTable> finderTableFor(SupportingTab tab, int gridColumn)
{
    using enum FinderTable;
    switch (tab) {
    case ReportClasses:
        return ReportClassesTab;
    case SupportingTab::StockClasses:
        return StockClasses;
    case SupportingTab::ProductClasses:
        return ProductClasses;
    case SupportingTab::Locations:
        // Columns -1, 0 and 1 fall through to the locations themselves, column 2 picks a report
        // class, and column 3 or higher has no finder.
        if (gridColumn == 2)
            return ReportClassesColumn;
        if (gridColumn > 2)
            return std::nullopt;
        return Locations;
    case SupportingTab::UnitNames:
        return UnitNames;
    case SupportingTab::Measures:
        return Measures;
    case SupportingTab::PeriodTypes:
        return PeriodTypes;
    case SupportingTab::TimePeriods:
        // Column 1 holds the period's type, so it is chosen from the period types; other columns,
        // and -1, list the time periods.
        return gridColumn == 1 ? PeriodTypes : TimePeriods;
    case SupportingTab::VendorCustomer:
        return VendorCustomer;
    case SupportingTab::LedgerAccount:
        return LedgerAccount;
    case SupportingTab::POSLinks:
        // Column 2 is the link's report class and shares its finder table with column 2 of the
        // Locations tab.
        return gridColumn == 2 ? ReportClassesColumn : POSLinks;
    case SupportingTab::PreferenceRanks:
        return PreferenceRanks;
    }
    // Reached only by a tab value that has no case above.
    return std::nullopt;
}

// The pointer leads into the catalogue, so the caller must not delete it, and it stays valid for
// as long as the catalogue does. Null has to be expected wherever a table has several sorts.
const FinderSort* finderSort(FinderTable table, int sortIndex)
{
    const FinderTableEntry& entry = finderTable(table);
    // Tested before the range, so a table such as UnitNames gives its one sort even for index -1.
    if (entry.sorts.size() == 1)
        return &entry.sorts.front();
    // TimePeriods has three sorts: 0 to 2 pass, while -1 and 3 give null.
    if (sortIndex < 0 || sortIndex >= int(entry.sorts.size()))
        return nullptr;
    return &entry.sorts[std::size_t(sortIndex)];
}

// An answer here does not prove that the index names a sort. POSLinks has two sorts but one search
// field, so index 5 still gives [Register Type], while finderSort gives null for it.
QString searchFieldOf(FinderTable table, int sortIndex)
{
    const FinderTableEntry& entry = finderTable(table);
    if (entry.searchFields.size() == 1)
        return entry.searchFields.front();
    // Checked against the search fields and not the sorts, so a sort added without its field gives
    // an empty text instead of reading past the list.
    if (sortIndex < 0 || sortIndex >= entry.searchFields.size())
        return {};
    return entry.searchFields[sortIndex];
}

// The tag is compared as a whole and with regard to case. The tag frmItemMain is accepted by all
// the tables; another non-empty tag is accepted by UnitNames, for example, but refused by
// Locations.
bool acceptsHandOver(FinderTable table, const QString& tag)
{
    // An empty tag means that no window is named, so it is refused even where any caller will do.
    if (finderTable(table).callers == HandOverCallers::Any)
        return !tag.isEmpty();
    return tag == u"frmItemMain";
}

// Uses the key field, which need not be the field the list shows or searches. Locations gives
// "[Location] Like ", although its finder shows the description under the Location heading and
// searches [Description] or [Report Class].
QString keyPrefixOf(FinderTable table)
{
    // The brackets are added here because keyField is stored without them, unlike the search
    // fields; a key such as Account Number needs them for its blank. The blank after Like lets the
    // caller append the quoted text directly.
    return u'[' + QString::fromUtf8(finderTable(table).keyField) + QStringLiteral("] Like ");
}

} // namespace vesk::supporting
