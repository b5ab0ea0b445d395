// The column format catalogue and the sort-and-range method lists of the activity report setups,
// entry by entry: the texts are what the report engine is handed, so a changed letter is a fault.

#include "reports/core/ColumnFormatCatalogue.h"

#include <map>

#include <gtest/gtest.h>

#include "reports/core/EngineRowFormats.h"
#include "reports/core/SortMethods.h"

namespace {

using namespace vesk::reports;

// One expected catalogue entry. The last three fields are keys into rowLists, exceptionLists and
// unitGroups below, so formats with equal lists share one spelling of them. The tests look the
// keys up with at(), which throws for a key the map does not hold, so a mistyped key fails the
// test instead of comparing against an empty list.
struct FormatCase {
    // The zero-based place the lookup functions are asked for, which is not the number at the
    // start of the text: position 57 is "221.1 Total Cost Comparison".
    int position;
    const char* text;
    char kind;
    const char* rows;
    const char* exceptions;
    // One key picks three lists together: the units, the cost methods and the pricing methods.
    const char* units;
};

// Positions run from 0 to 61 without a gap. The tests read the position field and not the row's
// place in the array, and the number of rows is checked against columnFormatCount, so a format
// added to the catalogue needs a row here too. The abbreviations in the texts are compared letter
// for letter.
const FormatCase formats[] = {
    {0, "1.1 Unit Cost, Quantity and Total Cost", 'S', "R1", "E1", "U1"},
    {1, "1.2 Stock On Hand (Periodic Method)", 'S', "R1", "E1", "U1"},
    {2, "1.3 Stock On Hand (Perpetual Method)", 'S', "R1", "E1", "U1"},
    {3, "1.4 Build To Par (Periodic Method)", 'H', "R1", "E1", "U1"},
    {4, "1.5 Build To Par (Perpetual Method)", 'H', "R1", "E1", "U1"},
    {5, "2.1 Unit Cost, Quantity, Ttl Cost & % of Grd Ttl", 'S', "R1", "E2", "U1"},
    {6, "2.2 Unit Cost, Qty, Value, % of Class & % of GrTt", 'S', "R1", "E2", "U1"},
    {7, "3.1 Unit Cost Change", 'S', "R2", "E3", "U1"},
    {8, "3.2 Total Cost Change", 'S', "R2", "E3", "U1"},
    {9, "4.1 Average Unit Cost", 'S', "R1", "E4", "U1"},
    {10, "5.1 Unit Price, Quantity And Revenue", 'P', "R1", "E5", "U2"},
    {11, "6.1 Price, Quantity, Revenue and % of Grand Total", 'P', "R1", "E6", "U2"},
    {12, "6.2 Price, Qty, Revenue, % of Class & % of GrdTtl", 'P', "R1", "E6", "U2"},
    {13, "7.1 Price Change", 'P', "R2", "E3", "U2"},
    {14, "7.2 Total Revenue Change", 'P', "R2", "E3", "U2"},
    {15, "8.1 Average Unit Price", 'P', "R3", "E7", "U2"},
    {16, "9.1 Cost, Prc, UnitGrPrf, Qty, TtPrf & % of PrfTt", 'P', "R1", "E8", "U2"},
    {17, "9.2 Cost, Prc, UnitGrPrf, Qty, TtPrf, %Cl & %GrTt", 'P', "R1", "E8", "U2"},
    {18, "10.1 Profit Change", 'P', "R2", "E3", "U2"},
    {19, "10.2 Total Profit Change", 'P', "R2", "E3", "U2"},
    {20, "11.1 Average Unit Profit", 'P', "R3", "E9", "U2"},
    {21, "12.1 Value/Value Ratio", 'S', "R1", "E10", "U3"},
    {22, "12.2 Quantity/Quantity Ratio", 'S', "R1", "E10", "U3"},
    {23, "13.1 Value/Value Ratio Change", 'S', "R2", "E3", "U3"},
    {24, "13.2 Quantity/Quantity Ratio Change", 'S', "R2", "E3", "U3"},
    {25, "14.1 Days Supply Left of Stk On Hand (Periodic)", 'H', "R4", "E11", "U1"},
    {26, "14.2 Days Supply Left of Stk On Hand (Perpetual)", 'H', "R4", "E11", "U1"},
    {27, "15.1 Quantity Change", 'S', "R2", "E3", "U3"},
    {28, "15.2 Quantity On Hand Change (Periodic Method)", 'H', "R2", "E3", "U3"},
    {29, "15.3 Quantity On Hand Change (Perpetual Method)", 'H', "R2", "E3", "U3"},
    {30, "16.1 Unit Cost Change from Prior Record", 'S', "R2", "E3", "U3"},
    {31, "16.2 Unit Price Change from Prior Record", 'P', "R2", "E3", "U3"},
    {32, "16.3 Unit Profit Change from Prior Record", 'P', "R2", "E3", "U2"},
    {33, "16.4 Quantity Change from Prior Record", 'S', "R2", "E3", "U3"},
    {34, "16.5 Value Change from Prior Record", 'S', "R2", "E3", "U3"},
    {35, "17.1 Normal Listing", 'A', "R3", "E12", "U4"},
    {36, "17.2 Sales Listing", 'P', "R3", "E12", "U2"},
    {37, "17.3 Periodic Stock On Hand Log Listing", 'S', "R5", "E12", "U5"},
    {38, "17.4 Perpetual Stock On Hand Log Listing", 'S', "R5", "E12", "U5"},
    {39, "18.1 Activity Status Change Listing", 'H', "R2", "E13", "U6"},
    {40, "19.1 Key Ratio Report", 'H', "R6", "E14", "U6"},
    {41, "20.1 Unit Cost Comparison to Average", 'S', "R7", "E15", "U3"},
    {42, "20.2 Unit Price Comparison to Average", 'P', "R7", "E15", "U2"},
    {43, "20.3 Unit Profit Comparison to Average", 'P', "R7", "E15", "U2"},
    {44, "20.4 Quantity Comparison to Average", 'S', "R7", "E15", "U3"},
    {45, "20.5 Value Comparison to Average", 'S', "R7", "E15", "U3"},
    {46, "21.1 Quantity, Debit and Credit", 'S', "R1", "E16", "U3"},
    {47, "21.2 On Hand (Periodic) Quantity, Debit & Credit", 'H', "R1", "E16", "U1"},
    {48, "21.3 On Hand (Perpetual) Quantity, Debit & Credit", 'H', "R1", "E16", "U1"},
    {49, "22.1 Cost Change Impact", 'S', "R2", "E17", "U1"},
    {50, "23.1 Lowest Last Cost", 'S', "R8", "E13", "U1"},
    {51, "24.1 Cost Change By Vendor", 'S', "R2", "E3", "U1"},
    {52, "25.1 Revenue, Cost and Profit", 'P', "R9", "E18", "U2"},
    {53, "26.1 Calculated Usage Comparison to Actual", 'H', "R9", "E19", "U1"},
    {54, "27.1 Single Period Usage Analysis", 'H', "R9", "E20", "U1"},
    {55, "28.1 Sales By Customer", 'H', "R5", "E13", "U2"},
    {56, "29.1 Orders By Vendor", 'H', "R5", "E13", "U1"},
    {57, "221.1 Total Cost Comparison", 'S', "R9", "E21", "U3"},
    {58, "221.2 Total Revenue Comparison", 'P', "R9", "E21", "U2"},
    {59, "221.3 Total Gross Profit Comparison", 'P', "R9", "E21", "U2"},
    {60, "221.4 Total Quantity Comparison", 'S', "R9", "E21", "U3"},
    {61, "221.5 Total Value Comparison", 'S', "R9", "E21", "U3"},
};

// Keeps the entries in the order given. The order matters because lists are compared whole and an
// entry's index is the position that selects it in GetColumnFormatEntry.
QStringList texts(std::initializer_list<const char*> entries)
{
    QStringList list;
    for (const char* entry : entries)
        list << QString::fromLatin1(entry);
    return list;
}

// The same choice can sit at different positions and be spelled differently: "First Instances
// Only" is position 3 of R1, while "First Instance Only" is position 2 of R3 and position 0 of R4.
// Both spellings are expected as they stand, so they must not be made uniform here alone.
const std::map<std::string, QStringList> rowLists = {
    {"R1", texts({"Summary Totals", "Log Records", "Summary Averages", "First Instances Only",
                  "Last Instances Only"})},
    {"R2", texts({"Change"})},
    {"R3", texts({"Summary Totals", "Log Records", "First Instance Only", "Last Instance Only"})},
    {"R4", texts({"First Instance Only", "Last Instance Only"})},
    {"R5", texts({"Log Records"})},
    {"R6", texts({"Range Summary", "Period Summaries", "Log Records"})},
    {"R7", texts({"Comparison to Average"})},
    {"R8", texts({"Last Instance Only"})},
    {"R9", texts({"Summary Totals"})},
};

// Each list starts with "None", so position 0 means no exception. The rank-by choices are expected
// to be the same list without that first entry: E3 gives "Change" and "Change %", and E13, which
// holds nothing but "None", gives an empty list.
const std::map<std::string, QStringList> exceptionLists = {
    {"E1", texts({"None", "Unit Cost", "Quantity", "Total Cost"})},
    {"E2", texts({"None", "Unit Cost", "Quantity", "Total Cost", "% of Grand Total"})},
    {"E3", texts({"None", "Change", "Change %"})},
    {"E4", texts({"None", "Quantity", "Total Cost", "Average Unit Cost"})},
    {"E5", texts({"None", "Unit Price", "Quantity", "Total Revenue"})},
    {"E6", texts({"None", "Unit Price", "Quantity", "Total Revenue", "% of Revenue Grand Total"})},
    {"E7", texts({"None", "Quantity", "Total Revenue", "Average Unit Revenue"})},
    {"E8", texts({"None", "Unit Gross Profit", "Total Gross Profit"})},
    {"E9", texts({"None", "Quantity", "Total Profit", "Average Unit Profit"})},
    {"E10", texts({"None", "Numerator", "Denominator", "Percentage"})},
    {"E11", texts({"None", "Average Daily Use", "Quantity On Hand", "Days Left"})},
    {"E12", texts({"None", "Quantity", "Value", "Last Cost", "Last Price", "PdQOH", "PdVOH"})},
    {"E13", texts({"None"})},
    {"E14", texts({"None", "Key Ratio", "Ratio Change", "Ratio Change %"})},
    {"E15", texts({"None", "Difference", "Difference %"})},
    {"E16", texts({"None", "Quantity", "Debit", "Credit"})},
    {"E17", texts({"None", "Impact %", "Change", "Change %", "% of Grand Total"})},
    {"E18", texts({"None", "Total Revenue", "% of Revenue Grand Total", "Total Cost",
                   "Cost % of Total Revenue", "Total Profit", "% of Profit Grand Total"})},
    {"E19", texts({"None", "Difference", "Difference %", "Value"})},
    {"E20", texts({"None", "Value"})},
    {"E21", texts({"None", "Difference", "Difference %", "Difference Ratio"})},
};

// The three lists one unit key stands for. Keeping them in one struct lets a test fetch them with
// a single lookup and compare each with its own catalogue function.
struct UnitGroupLists {
    QStringList units;
    QStringList costs;
    QStringList prices;
};
// Shared by U1, U3 and U4. This list and the price list must stay above unitGroups: objects at
// namespace scope in one source file are initialized in the order they are defined, and unitGroups
// copies both lists while it is being built.
const QStringList ingredientCosts =
    texts({"Current Cost", "Current Periodic WA", "Current Perpetual WA", "Historic Cost",
           "Historic Periodic WA", "Historic Perpetual WA", "Historic Average"});
// Shared by U2, U3 and U4. The groups without prices use a list holding "N/A" instead.
const QStringList prices = texts({"Current Price", "Historic Price", "Historic Average Price"});
// "N/A" is a real entry and not an empty list. In U6 position 0 therefore answers "N/A" for unit,
// cost and price alike, and the first position past the list is 1, not 0.
const std::map<std::string, UnitGroupLists> unitGroups = {
    {"U1", {texts({"Purchase", "Stock", "Production", "Use", "LCD"}), ingredientCosts, texts({"N/A"})}},
    {"U2", {texts({"Sales"}), texts({"Current Sales Cost", "Historic Sales Cost"}), prices}},
    {"U3", {texts({"Purchase", "Stock", "Production", "Use", "LCD", "Sales"}), ingredientCosts, prices}},
    {"U4", {texts({"Pur/Sales", "Stk/Prod"}), ingredientCosts, prices}},
    {"U5", {texts({"Purchase", "Stock"}), texts({"Historic Cost"}), texts({"N/A"})}},
    {"U6", {texts({"N/A"}), texts({"N/A"}), texts({"N/A"})}},
};

// Compares the complete lists of each format with the tables above, then makes one lookup at
// position 0 of every list to reach the format's text and kind.
TEST(ColumnFormatCatalogue, EveryFormatHasItsTextKindAndLists)
{
    // The loop below walks the expected rows, so by itself it would not notice a catalogue entry
    // that has no row. The count closes that gap, and ASSERT ends the test at once when the two
    // sides differ in length.
    ASSERT_EQ(std::size(formats), std::size_t(columnFormatCount));
    for (const FormatCase& expected : formats) {
        // Adds the format's text to the failure messages of this pass. Without it a failed list
        // comparison would not tell which of the 62 formats it belongs to.
        SCOPED_TRACE(expected.text);
        const UnitGroupLists& units = unitGroups.at(expected.units);
        EXPECT_EQ(rowFormatsOf(expected.position), rowLists.at(expected.rows));
        EXPECT_EQ(exceptionTypesOf(expected.position), exceptionLists.at(expected.exceptions));
        EXPECT_EQ(unitsOf(expected.position), units.units);
        EXPECT_EQ(costMethodsOf(expected.position), units.costs);
        EXPECT_EQ(pricingMethodsOf(expected.position), units.prices);
        // mid(1) drops the leading "None", since ranking needs a figure to rank by. For format 0
        // that leaves "Unit Cost", "Quantity" and "Total Cost".
        EXPECT_EQ(rankByOf(expected.position), exceptionLists.at(expected.exceptions).mid(1));

        // Position 0 exists in each of the five lists, so this lookup is valid for all formats.
        // Its row, exception, unit, cost and price texts are not checked here because the full
        // lists have been compared already.
        const ColumnFormatEntry first = GetColumnFormatEntry(expected.position, 0, 0, 0, 0, 0);
        EXPECT_EQ(first.format, QString::fromLatin1(expected.text));
        EXPECT_EQ(first.kind, QChar(expected.kind));
        // The comparative formats are the tail of the catalogue, from position 55, "28.1 Sales By
        // Customer", to the end. A format inserted before that place would shift the boundary.
        EXPECT_EQ(isComparativeFormat(expected.position), expected.position >= 55);
    }
}

// A combo is filled by asking position after position until the answer is "End".
TEST(ColumnFormatCatalogue, OnePlacePastEveryListIsEnd)
{
    // Uses the sizes of the expected lists as positions, so a catalogue list that is longer than
    // expected answers with a text instead of "End".
    for (const FormatCase& expected : formats) {
        SCOPED_TRACE(expected.text);
        const UnitGroupLists& units = unitGroups.at(expected.units);
        // The size of a list is the first position beyond it. Format 0 is asked for row 5,
        // exception 4, unit 5, cost 7 and price 1. All five overruns go into one call, which also
        // shows that one "End" does not keep the others from being answered.
        const ColumnFormatEntry past =
            GetColumnFormatEntry(expected.position, int(rowLists.at(expected.rows).size()),
                                 int(exceptionLists.at(expected.exceptions).size()), int(units.units.size()),
                                 int(units.costs.size()), int(units.prices.size()));
        // The format text is left out of this check, because the format position itself is a valid
        // one.
        for (const QString& text :
             {past.rowFormat, past.exceptionType, past.unit, past.costMethod, past.pricingMethod})
            EXPECT_EQ(text, u"End");
    }
}

// Spells out both the positions and the answers instead of deriving them from the shared tables,
// and mixes positions inside and outside the lists in one call. In the first case row 5 is past
// the end, yet the exception, unit, cost and price are still answered normally.
TEST(ColumnFormatCatalogue, LookupsTheSetupWindowMakes)
{
    struct Case {
        const char* name;
        // In the order GetColumnFormatEntry takes them. All six are plain integers, so a swapped
        // pair would still compile and simply look up other entries.
        int format, row, exception, unit, cost, pricing;
        const char* rowText;
        const char* exceptionText;
        const char* unitText;
        const char* costText;
        const char* pricingText;
        char kind;
    } cases[] = {
        {"row 5 of format 0 is past R1", 0, 5, 0, 0, 0, 0, "End", "None", "Purchase", "Current Cost", "N/A",
         'S'},
        {"exception 1 of format 39 is past E13", 39, 0, 1, 0, 0, 0, "Change", "End", "N/A", "N/A", "N/A",
         'H'},
        {"key ratio report", 40, 1, 3, 0, 0, 0, "Period Summaries", "Ratio Change %", "N/A", "N/A", "N/A",
         'H'},
        {"normal listing", 35, 2, 6, 1, 6, 2, "First Instance Only", "PdVOH", "Stk/Prod", "Historic Average",
         "Historic Average Price", 'A'},
        {"sales units", 10, 0, 3, 0, 1, 1, "Summary Totals", "Total Revenue", "Sales", "Historic Sales Cost",
         "Historic Price", 'P'},
        {"never offered", 61, 0, 3, 5, 0, 0, "Summary Totals", "Difference Ratio", "Sales", "Current Cost",
         "Current Price", 'S'},
    };
    // The upper ends of the lists are covered as well: the normal listing asks for the last row
    // but one, and for the last exception, unit, cost and price, as with exception 6 of E12,
    // "PdVOH".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnFormatEntry entry =
            GetColumnFormatEntry(c.format, c.row, c.exception, c.unit, c.cost, c.pricing);
        EXPECT_EQ(entry.rowFormat, QString::fromLatin1(c.rowText));
        EXPECT_EQ(entry.exceptionType, QString::fromLatin1(c.exceptionText));
        EXPECT_EQ(entry.unit, QString::fromLatin1(c.unitText));
        EXPECT_EQ(entry.costMethod, QString::fromLatin1(c.costText));
        EXPECT_EQ(entry.pricingMethod, QString::fromLatin1(c.pricingText));
        EXPECT_EQ(entry.kind, QChar(c.kind));
    }
}

// Separates two limits: a setup window offers positions 0 to 59, while the catalogue itself goes
// on to 61. Positions 60 and 61 must stay readable although they are not offered, and 62 and -1
// belong to nothing.
TEST(ColumnFormatCatalogue, OnlyTheFirstSixtyAreOfferedAndNothingLiesBeyond)
{
    EXPECT_EQ(offeredColumnFormatCount, 60);
    EXPECT_EQ(QString::fromLatin1(columnFormat(60)->text), u"221.4 Total Quantity Comparison");
    // 62 is the number of formats and so the first position past the end. The functions built on
    // the catalogue answer for it in their own way: an empty list from rowFormatsOf, and "End" as
    // the format text of an entry.
    EXPECT_EQ(columnFormat(62), nullptr);
    EXPECT_EQ(columnFormat(-1), nullptr);
    EXPECT_TRUE(rowFormatsOf(62).isEmpty());
    EXPECT_EQ(GetColumnFormatEntry(62, 0, 0, 0, 0, 0).format, u"End");
    // These are the offered formats whose exception list is E13. With "None" taken away nothing
    // remains to rank by.
    for (int format : {39, 50, 55, 56})
        EXPECT_TRUE(rankByOf(format).isEmpty()) << format;
}

// One expected sort method with the range type that belongs to it. Several methods may share a
// range type, so the range type alone does not identify the method.
struct MethodCase {
    int position;
    const char* method;
    const char* rangeType;
};

// The list for general sort 0. The word after the slash goes with the range type: "Location, Stock
// Class, Item Name / Item" ranges over "Items by Location", while the same sort ending in "/
// Location" ranges over "Locations".
const MethodCase alphabetical[] = {
    {0, "Item Name / Item", "Items by Item Name"},
    {1, "Item Number / Item", "Items by Record Number"},
    {2, "Ledger Account / Ledger Account", "Ledger Accounts"},
    {3, "Location, Bin Number, Item Name / Item", "Items by Location"},
    {4, "Location, Item Name / Item", "Items by Location"},
    {5, "Location, Stock Class, Item Name / Item", "Items by Location"},
    {6, "Location, Stock Class, Item Name / Location", "Locations"},
    {7, "POS Record, Item Name / Item", "Items by POS Record Number"},
    {8, "Product Class, Item Name / Item", "Items by Product Class"},
    {9, "Product Class, Item Name / Product Class", "Product Classes"},
    {10, "Report Class, Item Name / Item", "Items by Report Class"},
    {11, "Report Class, Item Name / Report Class", "Report Classes"},
    {12, "Stock Class, Item Name / Item", "Items by Stock Class"},
    {13, "Stock Class, Item Name / Stock Class", "Stock Classes"},
    {14, "UPC Bar Code, Item Name / Item", "Items by UPC Bar Code"},
    {15, "Vendor, Item Name / Item", "Items by Vendor"},
    {16, "Vendor, Stock Class, Item Name / Item", "Items by Vendor"},
    {17, "Vendor, Vendor's Item ID / Item", "Items by Vendor"},
    {18, "Vendor, Vendor's Item ID / Vendor", "Name & Addresses"},
};

// The list for general sort 1. It is shorter than the other two, so a position means something
// different here: position 3 is "Locations by Location", where the alphabetical list has the
// location, bin number and item name sort.
const MethodCase byRank[] = {
    {0, "Item Names by Item", "Items by Item Name"},
    {1, "Item Numbers by Item", "Items by Record Number"},
    {2, "Locations by Item", "Items by Location"},
    {3, "Locations by Location", "Locations"},
    {4, "POS Links by Item", "Items by POS Record Number"},
    {5, "Product Classes by Item", "Items by Product Class"},
    {6, "Product Classes by Class", "Product Classes"},
    {7, "Report Classes by Item", "Items by Report Class"},
    {8, "Report Class by Class", "Report Classes"},
    {9, "Stock Class by Item", "Items by Stock Class"},
    {10, "Stock Classes by Class", "Stock Classes"},
    {11, "UPC Bar Code by Item", "Items by UPC Bar Code"},
    {12, "Vendors by Item", "Items by Vendor"},
    {13, "Vendors by Company", "Name & Addresses"},
};

// The list for general sort 8. The first two methods put the activity date ahead of the item, and
// the others put the date after their other sort keys.
const MethodCase byDate[] = {
    {0, "Activity Date, Item Name / Item", "Items by Item Name"},
    {1, "Activity Date, Item Number / Item", "Items by Record Number"},
    {2, "Item Name, Date / Item", "Items by Item Name"},
    {3, "Item Number, Date / Item", "Items by Record Number"},
    {4, "Ledger Account, Date / Account", "Ledger Accounts"},
    {5, "Location, Bin Number, Date / Item", "Items by Location"},
    {6, "Location, Item Name, Date / Item", "Items by Location"},
    {7, "Location, Stock Class, Item Name, Date / Item", "Items by Location"},
    {8, "Location, Stock Class, Item Name, Date / Location", "Locations"},
    {9, "POS Record, Date / Item", "Items by POS Record Number"},
    {10, "Product Class, Item Name, Date / Item", "Items by Product Class"},
    {11, "Product Class, Item Name, Date / Product Class", "Product Classes"},
    {12, "Report Class, Item Name, Date / Item", "Items by Report Class"},
    {13, "Report Class, Item Name, Date / Report Class", "Report Classes"},
    {14, "Stock Class, Item Name, Date / Item", "Items by Stock Class"},
    {15, "Stock Class, Item Name, Date / Stock Class", "Stock Classes"},
    {16, "UPC Bar Code, Date / Item", "Items by UPC Bar Code"},
    {17, "Vendor, Item Name, Date / Item", "Items by Vendor"},
    {18, "Vendor, Stock Class, Item Name, Date / Item", "Items by Vendor"},
    {19, "Vendor, Vendor's Item ID, Date / Item", "Items by Vendor"},
    {20, "Vendor, Vendor's Item ID, Date / Vendor", "Name & Addresses"},
};

// Takes the array by reference so that the compiler deduces its length N. The expected count and
// the first position past the end both follow from the table, and a row added to it needs no
// second change.
template <std::size_t N> void expectMethods(int generalSort, const MethodCase (&expected)[N])
{
    SCOPED_TRACE(generalSort);
    EXPECT_EQ(sortMethodCount(generalSort), int(N));
    for (const MethodCase& entry : expected) {
        const std::optional<SortMethod> method = GetSortMethodEntry(generalSort, entry.position);
        // The result is dereferenced below, so an empty one must stop here. ASSERT leaves this
        // helper and not the calling test, which goes on to check the next general sort.
        ASSERT_TRUE(method) << entry.position;
        EXPECT_EQ(method->method, QString::fromLatin1(entry.method));
        EXPECT_EQ(method->rangeType, QString::fromLatin1(entry.rangeType));
    }
    // Both ends are closed: N is the first position after the last method, and a negative position
    // also yields no method.
    EXPECT_FALSE(GetSortMethodEntry(generalSort, int(N)));
    EXPECT_FALSE(GetSortMethodEntry(generalSort, -1));
}

TEST(SortMethods, EachGeneralSortHasItsList)
{
    expectMethods(0, alphabetical);
    expectMethods(1, byRank);
    expectMethods(8, byDate);
    // A general sort without a list counts zero methods and has none even at position 0. The known
    // general sorts are 0, 1 and 8, so the numbers between cannot be assumed to have lists.
    EXPECT_EQ(sortMethodCount(2), 0);
    EXPECT_FALSE(GetSortMethodEntry(2, 0));
}

// Ties the texts a user picks from to the values the engine reports on. An empty optional stands
// for a text the engine does not report.
TEST(EngineRowFormats, EveryOfferedRowFormatIsReportedOrRefused)
{
    struct Case {
        const char* shown;
        std::optional<EngineRowFormat> reported;
        // True for the row formats that show single records: the log records and the first or last
        // instances. Totals, averages and changes are not dated.
        bool dated;
    } cases[] = {
        {"Summary Totals", EngineRowFormat::SummaryTotals, false},
        {"Log Records", EngineRowFormat::LogRecords, true},
        {"Summary Averages", EngineRowFormat::SummaryAverages, false},
        {"First Instances Only", EngineRowFormat::FirstInstances, true},
        {"Last Instances Only", EngineRowFormat::LastInstances, true},
        {"Change", EngineRowFormat::Change, false},
        {"First Instance Only", EngineRowFormat::FirstInstances, true},
        {"Last Instance Only", EngineRowFormat::LastInstances, true},
        {"Comparison to Average", std::nullopt, false},
        {"summary totals", std::nullopt, false},
    };
    // The singular and plural instance texts lead to the same engine value. The lower-case
    // "summary totals" leads to none, so the match depends on case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(engineRowFormat(QString::fromLatin1(c.shown)), c.reported);
        EXPECT_EQ(isDatedRowFormat(QString::fromLatin1(c.shown)), c.dated);
    }
    // Every row format of a column format the window offers but the key ratio report's is one of them.
    for (int format = 0; format < offeredColumnFormatCount; ++format) {
        // Starts from the catalogue and not from the cases above, so a new row text in an offered
        // format fails here until it is given an engine value or joins the exceptions below.
        for (const QString& row : rowFormatsOf(format)) {
            // The key ratio report is let through because "Range Summary" and "Period Summaries"
            // are not among the texts tested above. The last operand asks whether the optional
            // holds a value, not what the value is, so an enumerator equal to zero would count as
            // reported too.
            const bool reported =
                format == keyRatioFormat || row == u"Comparison to Average" || engineRowFormat(row);
            EXPECT_TRUE(reported) << format << " " << row.toStdString();
        }
    }
    // The refused row format is quoted inside the message, and the two spaces between the
    // sentences are part of the expected text.
    EXPECT_EQ(
        rowFormatRefusalText(QStringLiteral("Comparison to Average")),
        u"Reports of activity as \"Comparison to Average\" are not available.  Choose another row format or "
        "column format and try again.");
}

} // namespace
