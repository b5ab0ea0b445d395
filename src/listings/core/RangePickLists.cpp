/*
 * Holds a fixed table that describes, for each file type, how its records can be listed and
 * picked, and answers lookups in it. makeLayouts builds the table once, with classSorts and
 * periodColumns filling in entries whose sorts share columns. rangePickListLayouts keeps it for
 * the rest of the program, and the other lookups go through that one copy: a file type name finds
 * a layout, and an index finds a sort within it. The index is the position in the list that
 * rangeSortCaptions answers, so the order of the sorts matters to callers.
 */
#include "listings/core/RangePickLists.h"

namespace vesk::listings {

namespace {

using Column = RangePickListColumn;
using Sort = RangePickListSort;
// Both lie outside the positive widths: -1 and 0 are signals, and a column given 0 is hidden, not
// merely narrow.
constexpr int Default = Column::DefaultWidth;
constexpr int Hidden = Column::Hidden;

// A class table (product, report or stock classes) by description or by category, as its two statements
// give them.
std::vector<Sort> classSorts(const char* byDescription, const char* byCategory, const char* classCaption,
                             const char* finderCaption)
{
    // Both sorts carry the same three columns and differ in which one leads. Name is hidden yet
    // has to be there, as it is the key field of the three class layouts.
    return {
        {"Description",
         byDescription,
         "Description",
         {{classCaption, "Description", Default}, {"Type", "Category", 10}, {"Short Name", "Name", Hidden}},
         finderCaption},
        {"Category",
         byCategory,
         "Category",
         {{"Type", "Category", 10}, {classCaption, "Description", Default}, {"Short Name", "Name", Hidden}},
         "Class Category &Finder"}};
}

// A time period's columns: those of the sort, then four that are there but not shown.
std::vector<Column> periodColumns(std::vector<Column> shown)
{
    // Added behind the shown ones, so the sort's own field stays in the first column.
    for (const Column& hidden :
         {Column{"Comment", "Comment", Hidden}, Column{"Current", "Current Period Flag", Hidden},
          Column{"Prior", "Prior Period Flag", Hidden}, Column{"YTD", "YTD Period Flag", Hidden}})
        shown.push_back(hidden);
    return shown;
}

// The three Time Periods sorts use these same four columns in different orders, which keeps a
// column's caption and width alike in each.
const Column periodName{"Period Name", "Name", 12};
const Column periodType{"Type", "Type", 10};
const Column periodStart{"Start Date", "Beginning Date", 10};
const Column periodEnd{"End Date", "Ending Date", 10};

// Shared in the same way by the three Vendor/Customer sorts; ID is in each of them because it is
// that layout's key field.
const Column vendorCompany{"Company", "Company Name", 20};
const Column vendorId{"ID", "ID", 10};
const Column vendorLast{"Last Name", "Last Name", 15};
const Column vendorFirst{"First Name", "First Name", 15};

// In each sort the field named as sortField is also the first field of ORDER BY and the field of
// the first column. Change the three together: a range on one field over rows ordered by another
// would not be one unbroken stretch of the list.
std::vector<RangePickListLayout> makeLayouts()
{
    // The entries are filled by position, and neighbouring members are often plain C strings, so
    // two swapped ones still compile. Caption and field can differ: in Locations the column
    // captioned "Location" shows Description, while the key field Location is in the hidden "Short
    // Name" column.
    return {
        {"Ledger Accounts",
         "Chart of Accounts",
         "Account Number",
         {{"Account Number",
           "SELECT * FROM [Chart of Accounts] ORDER BY [Account Number]",
           "Account Number",
           {{"Account Number", "Account Number", 20},
            {"Description", "Description", 30},
            {"Type", "Type", Hidden}},
           "Account Number &Finder"},
          {"Account Description",
           "SELECT * FROM [Chart of Accounts] ORDER BY [Description], [Account Number]",
           "Description",
           {{"Description", "Description", 30}, {"Account Number", "Account Number", 20}},
           "Account Description &Finder"}}},
        {"Locations",
         "Locations",
         "Location",
         {{"Description",
           "SELECT * FROM [Locations] ORDER BY [Description]",
           "Description",
           {{"Location", "Description", 20},
            {"Report Class", "Report Class", 20},
            {"Short Name", "Location", Hidden}},
           "Location &Finder"},
          {"Report Class",
           "SELECT * FROM [Locations] ORDER BY [Report Class], [Description]",
           "Report Class",
           {{"Report Class", "Report Class", 20},
            {"Location", "Description", 20},
            {"Short Name", "Location", Hidden}},
           "Report Class &Finder"}}},
        {"Measures",
         "Use Units",
         "Unit Name",
         {{"Measure Name",
           "SELECT * FROM [Use Units] ORDER BY [Unit Name]",
           "Unit Name",
           {{"Measure Name", "Unit Name", 10}},
           "Measure Name &Finder"}}},
        {"Period Types",
         "Time Period Types",
         "Name",
         {{"Period Name",
           "SELECT * FROM [Time Period Types] ORDER BY [Name]",
           "Name",
           {{"Period Type Name", "Name", Default},
            {"Length", "Length", 10, true},
            {"Lenght Period", "Period", Default}},
           "Period Name &Finder"}}},
        {"POS Types",
         "POS Register Types",
         "Register Type",
         {{"POS Type",
           "SELECT * FROM [POS Register Types] ORDER BY [Register Type]",
           "Register Type",
           {{"POS Type", "Register Type", 6},
            {"Module Name", "Module", 40},
            {"Input Path", "Input Path", Hidden}},
           "POS Type &Finder"},
          {"POS Module",
           "SELECT * FROM [POS Register Types] ORDER BY [Module]",
           "Module",
           {{"Module Name", "Module", 40},
            {"POS Type", "Register Type", 6},
            {"Input Path", "Input Path", Hidden}},
           "POS Module &Finder"}}},
        {"Preference Ranks",
         "Preference Ranks",
         "Preference Rank",
         {{"Rank Code",
           "SELECT * FROM [Preference Ranks] ORDER BY [Preference Rank]",
           "Preference Rank",
           {{"Rank Code", "Preference Rank", 7}, {"Description", "Description", 30}},
           "Rank Code &Finder"},
          {"Rank Description",
           "SELECT * FROM [Preference Ranks] ORDER BY [Description]",
           "Description",
           {{"Description", "Description", 30}, {"Rank Code", "Preference Rank", 7}},
           "Rank Description &Finder"}}},
        {"Product Classes", "Product Classes", "Name",
         classSorts("SELECT * FROM [Product Classes] ORDER BY [Description]",
                    "SELECT * FROM [Product Classes] ORDER BY [Category], [Description]", "Product Class",
                    "Product Class &Finder")},
        {"Report Classes", "Report Classes", "Name",
         classSorts("SELECT * FROM [Report Classes] ORDER BY [Description]",
                    "SELECT * FROM [Report Classes] ORDER BY [Category], [Description]", "Report Class",
                    "Report Class &Finder")},
        {"Stock Classes", "Stock Classes", "Name",
         classSorts("SELECT * FROM [Stock Classes] ORDER BY [Description]",
                    "SELECT * FROM [Stock Classes] ORDER BY [Category], [Description]", "Stock Class",
                    "Stock Class &Finder")},
        {"Time Periods",
         "Time Periods",
         "Name",
         {{"Period Name", "SELECT * FROM [Time Periods] ORDER BY [Name]", "Name",
           periodColumns({periodName, periodType, periodStart, periodEnd}), "Period Name &Finder"},
          {"Start Date", "SELECT * FROM [Time Periods] ORDER BY [Beginning Date], [Name]", "Beginning Date",
           periodColumns({periodStart, periodName, periodType, periodEnd}), "Start Date &Finder"},
          {"End Date", "SELECT * FROM [Time Periods] ORDER BY [Ending Date], [Name]", "Ending Date",
           periodColumns({periodEnd, periodName, periodType, periodStart}), "End Date &Finder"}}},
        {"Unit Names",
         "Unit Names",
         "Unit Name",
         {{"Unit Name",
           "SELECT * FROM [Unit Names] ORDER BY [Unit Name]",
           "Unit Name",
           {{"Unit Name", "Unit Name", 10}},
           "Unit Name &Finder"}}},
        {"Vendor/Customer",
         "Name & Addresses",
         "ID",
         {{"Company",
           "SELECT * FROM [Name & Addresses] ORDER BY [Company Name]",
           "Company Name",
           {vendorCompany, vendorId, vendorLast, vendorFirst},
           "Company &Finder"},
          {"Vendor ID",
           "SELECT * FROM [Name & Addresses] ORDER BY [ID]",
           "ID",
           {vendorId, vendorCompany, vendorLast, vendorFirst},
           "Company ID &Finder"},
          {"Name",
           "SELECT * FROM [Name & Addresses] ORDER BY [Last Name], [First Name], [Company Name]",
           "Last Name",
           {vendorLast, vendorFirst, vendorCompany, vendorId},
           "Last Name &Finder"}}},
    };
}

} // namespace

const std::vector<RangePickListLayout>& rangePickListLayouts()
{
    // Built on the first call and never changed afterwards, so the pointers the lookups hand out
    // stay valid. The C strings in it are literals and need no owner.
    static const std::vector<RangePickListLayout> layouts = makeLayouts();
    return layouts;
}

const RangePickListLayout* rangePickListLayout(const QString& fileType)
{
    // The comparison counts letter case: "Time Periods" is found, "time periods" is not.
    for (const RangePickListLayout& layout : rangePickListLayouts())
        if (fileType == QLatin1String(layout.fileType))
            return &layout;
    return nullptr;
}

const RangePickListSort* rangePickListSort(const QString& fileType, int index)
{
    const RangePickListLayout* layout = rangePickListLayout(fileType);
    if (!layout)
        return nullptr;
    // Tested before the index is looked at: "Measures" answers its one sort even for -1 or 5.
    if (layout->sorts.size() == 1)
        return &layout->sorts.front();
    // For "Ledger Accounts", 1 gives the description sort and 2 gives nullptr. The test for a
    // negative index has to precede the cast, which would turn -1 into a huge position.
    return index >= 0 && index < int(layout->sorts.size()) ? &layout->sorts[std::size_t(index)] : nullptr;
}

QStringList rangeSortCaptions(const QString& fileType)
{
    QStringList captions;
    if (const RangePickListLayout* layout = rangePickListLayout(fileType))
        for (const RangePickListSort& sort : layout->sorts)
            captions << QString::fromLatin1(sort.caption);
    return captions;
}

} // namespace vesk::listings
