/*
 * Turns the sort method number of an alphabetical activity report into the SQL fragments its query
 * is put together from. BuildSortClauses checks both numbers, then uses n2 directly as an index
 * into sortRows, whose rows share the join and ORDER BY constants above them. The position is
 * therefore the key and has to agree with the alphabetical list in SortMethods.cpp, where 9, for
 * example, is likewise the product class sort selected by class. No state is kept between calls.
 */
#include "reports/core/SortClauses.h"

namespace vesk::reports {

namespace {

// The joins of the range selection: "/ Item" sorts select items by record number, the others codes.
constexpr const char* joinA =
    "(Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity Core].[Item Record "
    "Number]) "
    "INNER JOIN ItemsAR ON Val([Activity Core].[Item Record Number]) = ItemsAR.[Record Number]";
// The same two joins as joinA with one more pair of parentheses around the whole. Rows with joinA
// also carry a blank as select suffix, rows with joinB none.
constexpr const char* joinB =
    "((Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity "
    "Core].[Item Record Number]) INNER JOIN ItemsAR ON Val([Activity Core].[Item Record "
    "Number]) = ItemsAR.[Record Number])";
constexpr const char* joinB2 =
    "((Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity "
    "Core].[Item Record Number]) INNER JOIN [ItemsAR] ON Val([Activity Core].[Item Record "
    "Number]) = ItemsAR.[Record Number])";
// The selected text is compared with the location column itself, without Val, because this set
// holds locations and not record numbers. One selected location brings in the activity of each
// item that carries it.
constexpr const char* joinC =
    "(Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item "
    "Record Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Location])";
// joinD1 to joinD4 are built like joinC but without outer parentheses, and differ from each other
// just in the ItemsAR column that is matched.
constexpr const char* joinD1 =
    "Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item "
    "Record Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Product "
    "Class]";
constexpr const char* joinD2 =
    "Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item "
    "Record Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Report "
    "Class]";
constexpr const char* joinD3 =
    "Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item "
    "Record Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Stock "
    "Class]";
constexpr const char* joinD4 =
    "Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item "
    "Record Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Vendor ID]";

// The orders end with the posting date and time, so one item's activity stays together and runs in
// time order. The leading blank lets the text follow a join directly.
constexpr const char* byItemName =
    " ORDER BY [Item Name], [Record Number], [Activity Core].[Posting Date & Time]";
constexpr const char* byItemNumber =
    " ORDER BY [Record Number], [Item Name], [Activity Core].[Posting Date & Time]";
constexpr const char* byProductClass =
    " ORDER BY PC, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]";
constexpr const char* byReportClass =
    " ORDER BY RC, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]";
constexpr const char* byStockClass =
    " ORDER BY SC, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]";
constexpr const char* byVendorItemId =
    " ORDER BY [Company Name], [Vendor Item Part No], [Item Name], [Record "
    "Number], [Activity Core].[Posting Date & Time]";

// The fields stand in the order of the SortClauses members, less the closing parenthesis. A row
// with group fields starts its ORDER BY with the same columns in the same order: a class begins
// where a value changes, so another order would repeat headings for one value.
struct SortRow {
    const char* selectSuffix;
    const char* groupField1;
    const char* groupField2;
    const char* groupCaption;
    const char* fromClause;
    const char* orderByClause;
};

// Method 2 (ledger accounts) has no row: nothing is assigned.
constexpr SortRow sortRows[19] = {
    {" ", "", "", "", joinA, byItemName},
    {" ", "", "", "", joinA, byItemNumber},
    {"", "", "", "", "", ""},
    {"", "Loc", "Bin Number", "Location, Bin Number: ", joinB2,
     " ORDER BY Loc, [Bin Number], [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "Loc", "", "Location: ", joinB,
     " ORDER BY Loc, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "Loc", "SC", "Location, Stock Class: ", joinB,
     " ORDER BY Loc, SC, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "Loc", "SC", "Location, Stock Class: ", joinC,
     " ORDER BY ItemsAR.[Loc], [ItemsAR].[SC], ItemsAR.[Item Name], ItemsAR.[Record Number], [Activity "
     "Core].[Posting Date & Time]"},
    {" ", "POS Record Number", "", "POS Link Record #: ", joinA,
     " ORDER BY [POS Record Number], [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "PC", "", "Product Class: ", joinB, byProductClass},
    {"", "PC", "", "Product Class: ", joinD1, byProductClass},
    {"", "RC", "", "Report Class: ", joinB, byReportClass},
    {"", "RC", "", "Report Class: ", joinD2, byReportClass},
    {"", "SC", "", "Stock Class: ", joinB, byStockClass},
    {"", "SC", "", "Stock Class: ", joinD3, byStockClass},
    {" ", "UPC Bar Code", "", "Bar Code: ", joinA,
     " ORDER BY [UPC Bar Code], [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "Company Name", "", "Vendor Name: ", joinB,
     " ORDER BY [Company Name], [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "[Company Name]", "SC", "Vendor, Stock Class: ", joinB,
     " ORDER BY [Company Name], SC, [Item Name], [Record Number], [Activity Core].[Posting Date & Time]"},
    {"", "[Company Name]", "[Vendor Item Part No]", "Vendor, Vendor's Item ID: ", joinB, byVendorItemId},
    {"", "[Company Name]", "[Vendor Item Part No]", "Vendor, Vendor's Item ID: ", joinD4, byVendorItemId},
};

// The empty row keeps the later methods at their index. The number is turned away before the
// lookup, so not even the closing parenthesis is returned for it.
constexpr qint32 ledgerAccountMethod = 2;

} // namespace

SortClauses BuildSortClauses(qint32 n1, qint32 n2)
{
    // Must come before the lookup, which has no bounds check of its own. With n1 = 0, n2 = 18 is
    // the last number accepted and 19 gives empty texts; with n1 = 8 the texts are empty whatever
    // n2 is.
    if (n1 != 0 || n2 < 0 || n2 >= qint32(std::size(sortRows)) || n2 == ledgerAccountMethod)
        return {};
    const SortRow& row = sortRows[n2];
    // For n2 = 9 this gives group field "PC", the caption "Product Class: ", joinD1 and
    // byProductClass. The closing parenthesis is the same for each row.
    return {QString::fromLatin1(row.selectSuffix),
            QString::fromLatin1(row.groupField1),
            QString::fromLatin1(row.groupField2),
            QString::fromLatin1(row.groupCaption),
            QString::fromLatin1(row.fromClause),
            QString::fromLatin1(row.orderByClause),
            QStringLiteral(")")};
}

} // namespace vesk::reports
