/*
 * Holds the column formats as one constant table and answers lookups by position. A table row does
 * not carry its lists but their numbers, counted from 1, which small helpers turn into views of
 * shared constant arrays. The list functions copy such a view into a QStringList, while the single
 * lookup picks one text from each list. Nothing here changes at run time, so calls can come in any
 * order.
 */
#include "reports/core/ColumnFormatCatalogue.h"

#include <span>

namespace vesk::reports {

namespace {

using Texts = std::span<const char* const>;
using enum FormatKind;
using enum RowList;
using enum UnitGroup;

// The index of a row is the position a setup stores in `N13`, so moving, inserting or removing a
// row changes what stored setups mean and shifts the positions fixed elsewhere (37, 38,
// `keyRatioFormat`, `firstComparativeFormat`). The array has a fixed size: with a row too few, the
// last one would be zeroed, with no text and list numbers of 0. Example: position 8 is "3.2 Total
// Cost Change", whose R2 allows the row format "Change", whose 3 picks the exception list `e3`,
// and whose U1 gives five units and no pricing method.
constexpr ColumnFormat catalogue[columnFormatCount] = {
    {"1.1 Unit Cost, Quantity and Total Cost", Standard, R1, 1, U1},
    {"1.2 Stock On Hand (Periodic Method)", Standard, R1, 1, U1},
    {"1.3 Stock On Hand (Perpetual Method)", Standard, R1, 1, U1},
    {"1.4 Build To Par (Periodic Method)", History, R1, 1, U1},
    {"1.5 Build To Par (Perpetual Method)", History, R1, 1, U1},
    {"2.1 Unit Cost, Quantity, Ttl Cost & % of Grd Ttl", Standard, R1, 2, U1},
    {"2.2 Unit Cost, Qty, Value, % of Class & % of GrTt", Standard, R1, 2, U1},
    {"3.1 Unit Cost Change", Standard, R2, 3, U1},
    {"3.2 Total Cost Change", Standard, R2, 3, U1},
    {"4.1 Average Unit Cost", Standard, R1, 4, U1},
    {"5.1 Unit Price, Quantity And Revenue", Pricing, R1, 5, U2},
    {"6.1 Price, Quantity, Revenue and % of Grand Total", Pricing, R1, 6, U2},
    {"6.2 Price, Qty, Revenue, % of Class & % of GrdTtl", Pricing, R1, 6, U2},
    {"7.1 Price Change", Pricing, R2, 3, U2},
    {"7.2 Total Revenue Change", Pricing, R2, 3, U2},
    {"8.1 Average Unit Price", Pricing, R3, 7, U2},
    {"9.1 Cost, Prc, UnitGrPrf, Qty, TtPrf & % of PrfTt", Pricing, R1, 8, U2},
    {"9.2 Cost, Prc, UnitGrPrf, Qty, TtPrf, %Cl & %GrTt", Pricing, R1, 8, U2},
    {"10.1 Profit Change", Pricing, R2, 3, U2},
    {"10.2 Total Profit Change", Pricing, R2, 3, U2},
    {"11.1 Average Unit Profit", Pricing, R3, 9, U2},
    {"12.1 Value/Value Ratio", Standard, R1, 10, U3},
    {"12.2 Quantity/Quantity Ratio", Standard, R1, 10, U3},
    {"13.1 Value/Value Ratio Change", Standard, R2, 3, U3},
    {"13.2 Quantity/Quantity Ratio Change", Standard, R2, 3, U3},
    {"14.1 Days Supply Left of Stk On Hand (Periodic)", History, R4, 11, U1},
    {"14.2 Days Supply Left of Stk On Hand (Perpetual)", History, R4, 11, U1},
    {"15.1 Quantity Change", Standard, R2, 3, U3},
    {"15.2 Quantity On Hand Change (Periodic Method)", History, R2, 3, U3},
    {"15.3 Quantity On Hand Change (Perpetual Method)", History, R2, 3, U3},
    {"16.1 Unit Cost Change from Prior Record", Standard, R2, 3, U3},
    {"16.2 Unit Price Change from Prior Record", Pricing, R2, 3, U3},
    {"16.3 Unit Profit Change from Prior Record", Pricing, R2, 3, U2},
    {"16.4 Quantity Change from Prior Record", Standard, R2, 3, U3},
    {"16.5 Value Change from Prior Record", Standard, R2, 3, U3},
    {"17.1 Normal Listing", AllTypes, R3, 12, U4},
    {"17.2 Sales Listing", Pricing, R3, 12, U2},
    {"17.3 Periodic Stock On Hand Log Listing", Standard, R5, 12, U5},
    {"17.4 Perpetual Stock On Hand Log Listing", Standard, R5, 12, U5},
    {"18.1 Activity Status Change Listing", History, R2, 13, U6},
    {"19.1 Key Ratio Report", History, R6, 14, U6},
    {"20.1 Unit Cost Comparison to Average", Standard, R7, 15, U3},
    {"20.2 Unit Price Comparison to Average", Pricing, R7, 15, U2},
    {"20.3 Unit Profit Comparison to Average", Pricing, R7, 15, U2},
    {"20.4 Quantity Comparison to Average", Standard, R7, 15, U3},
    {"20.5 Value Comparison to Average", Standard, R7, 15, U3},
    {"21.1 Quantity, Debit and Credit", Standard, R1, 16, U3},
    {"21.2 On Hand (Periodic) Quantity, Debit & Credit", History, R1, 16, U1},
    {"21.3 On Hand (Perpetual) Quantity, Debit & Credit", History, R1, 16, U1},
    {"22.1 Cost Change Impact", Standard, R2, 17, U1},
    {"23.1 Lowest Last Cost", Standard, R8, 13, U1},
    {"24.1 Cost Change By Vendor", Standard, R2, 3, U1},
    {"25.1 Revenue, Cost and Profit", Pricing, R9, 18, U2},
    {"26.1 Calculated Usage Comparison to Actual", History, R9, 19, U1},
    {"27.1 Single Period Usage Analysis", History, R9, 20, U1},
    {"28.1 Sales By Customer", History, R5, 13, U2},
    {"29.1 Orders By Vendor", History, R5, 13, U1},
    {"221.1 Total Cost Comparison", Standard, R9, 21, U3},
    {"221.2 Total Revenue Comparison", Pricing, R9, 21, U2},
    {"221.3 Total Gross Profit Comparison", Pricing, R9, 21, U2},
    {"221.4 Total Quantity Comparison", Standard, R9, 21, U3},
    {"221.5 Total Value Comparison", Standard, R9, 21, U3},
};

// Row formats. "First Instances Only" (R1) and "First Instance Only" (R3, R4, R8) are different texts.
constexpr const char* r1[] = {"Summary Totals", "Log Records", "Summary Averages", "First Instances Only",
                              "Last Instances Only"};
constexpr const char* r2[] = {"Change"};
constexpr const char* r3[] = {"Summary Totals", "Log Records", "First Instance Only", "Last Instance Only"};
// The same text sits at different positions in different lists: "Last Instance Only" is 1 here, 3
// in `r3` and 0 in `r8`. A stored row format therefore has a meaning only together with its
// format.
constexpr const char* r4[] = {"First Instance Only", "Last Instance Only"};
constexpr const char* r5[] = {"Log Records"};
constexpr const char* r6[] = {"Range Summary", "Period Summaries", "Log Records"};
constexpr const char* r7[] = {"Comparison to Average"};
constexpr const char* r8[] = {"Last Instance Only"};
constexpr const char* r9[] = {"Summary Totals"};
// Must stay in the order of the `RowList` enumerators, since `rowsOf` indexes it by their value
// less 1.
constexpr Texts rowLists[] = {r1, r2, r3, r4, r5, r6, r7, r8, r9};

// Every exception list starts with "None", which `rankByOf` relies on when it drops the first
// entry.
constexpr const char* e1[] = {"None", "Unit Cost", "Quantity", "Total Cost"};
constexpr const char* e2[] = {"None", "Unit Cost", "Quantity", "Total Cost", "% of Grand Total"};
constexpr const char* e3[] = {"None", "Change", "Change %"};
constexpr const char* e4[] = {"None", "Quantity", "Total Cost", "Average Unit Cost"};
constexpr const char* e5[] = {"None", "Unit Price", "Quantity", "Total Revenue"};
constexpr const char* e6[] = {"None", "Unit Price", "Quantity", "Total Revenue", "% of Revenue Grand Total"};
constexpr const char* e7[] = {"None", "Quantity", "Total Revenue", "Average Unit Revenue"};
constexpr const char* e8[] = {"None", "Unit Gross Profit", "Total Gross Profit"};
constexpr const char* e9[] = {"None", "Quantity", "Total Profit", "Average Unit Profit"};
constexpr const char* e10[] = {"None", "Numerator", "Denominator", "Percentage"};
constexpr const char* e11[] = {"None", "Average Daily Use", "Quantity On Hand", "Days Left"};
constexpr const char* e12[] = {"None", "Quantity", "Value", "Last Cost", "Last Price", "PdQOH", "PdVOH"};
// A format with this list has nothing to rank by: without "None" the list is empty.
constexpr const char* e13[] = {"None"};
constexpr const char* e14[] = {"None", "Key Ratio", "Ratio Change", "Ratio Change %"};
constexpr const char* e15[] = {"None", "Difference", "Difference %"};
constexpr const char* e16[] = {"None", "Quantity", "Debit", "Credit"};
constexpr const char* e17[] = {"None", "Impact %", "Change", "Change %", "% of Grand Total"};
constexpr const char* e18[] = {"None",
                               "Total Revenue",
                               "% of Revenue Grand Total",
                               "Total Cost",
                               "Cost % of Total Revenue",
                               "Total Profit",
                               "% of Profit Grand Total"};
constexpr const char* e19[] = {"None", "Difference", "Difference %", "Value"};
constexpr const char* e20[] = {"None", "Value"};
constexpr const char* e21[] = {"None", "Difference", "Difference %", "Difference Ratio"};
// The number in a catalogue row, less 1, is the index here, so it has to stay within 1 to 21 and a
// new list belongs at the end.
constexpr Texts exceptionLists[] = {e1,  e2,  e3,  e4,  e5,  e6,  e7,  e8,  e9,  e10, e11,
                                    e12, e13, e14, e15, e16, e17, e18, e19, e20, e21};

constexpr const char* fiveUnits[] = {"Purchase", "Stock", "Production", "Use", "LCD"};
constexpr const char* sixUnits[] = {"Purchase", "Stock", "Production", "Use", "LCD", "Sales"};
// Sales is position 0 here but position 5 in `sixUnits`, so a unit position cannot be carried from
// one format to another.
constexpr const char* salesUnit[] = {"Sales"};
constexpr const char* pairedUnits[] = {"Pur/Sales", "Stk/Prod"};
constexpr const char* countUnits[] = {"Purchase", "Stock"};
// Stands in where a choice does not apply, so position 0 still finds a text there and not "End".
constexpr const char* notApplicable[] = {"N/A"};
// `GetCostBasis` chooses its calculation by comparing these texts, and a spelling it does not know
// yields no cost. Keep both in step, and likewise `salesCostMethods`.
constexpr const char* costMethods[] = {"Current Cost",    "Current Periodic WA",  "Current Perpetual WA",
                                       "Historic Cost",   "Historic Periodic WA", "Historic Perpetual WA",
                                       "Historic Average"};
constexpr const char* salesCostMethods[] = {"Current Sales Cost", "Historic Sales Cost"};
constexpr const char* historicCost[] = {"Historic Cost"};
// `GetPriceBasis` compares these texts in the same way; an unknown one leaves the price at 0.
constexpr const char* pricingMethods[] = {"Current Price", "Historic Price", "Historic Average Price"};

// The three lists change together, so a format names one group and not three separate lists. The
// members are views of the constant arrays above and own nothing.
struct UnitLists {
    Texts units;
    Texts costs;
    Texts prices;
};
// Indexed by the `UnitGroup` value less 1, so the order must follow the enumerators.
constexpr UnitLists unitGroups[] = {
    {fiveUnits, costMethods, notApplicable},       // U1
    {salesUnit, salesCostMethods, pricingMethods}, // U2
    {sixUnits, costMethods, pricingMethods},       // U3
    {pairedUnits, costMethods, pricingMethods},    // U4
    {countUnits, historicCost, notApplicable},     // U5
    {notApplicable, notApplicable, notApplicable}, // U6
};

// Copies the texts from index `from` on; a start at or past the end gives an empty list. The texts
// are read as Latin-1, so a character outside it would come out garbled.
QStringList toList(Texts texts, std::size_t from = 0)
{
    QStringList list;
    for (std::size_t position = from; position < texts.size(); ++position)
        list << QString::fromLatin1(texts[position]);
    return list;
}

QString entryAt(Texts texts, int position)
{
    // The sign is tested before the cast to an unsigned type. A negative position gets "End" just
    // like one that is too high: in `r2`, 0 gives "Change" while -1 and 1 both give "End".
    if (position < 0 || std::size_t(position) >= texts.size())
        return QString::fromUtf16(listEnd);
    return QString::fromLatin1(texts[std::size_t(position)]);
}

Texts rowsOf(const ColumnFormat& format)
{
    return rowLists[int(format.rows) - 1];
}
Texts exceptionsOf(const ColumnFormat& format)
{
    return exceptionLists[format.exceptions - 1];
}
const UnitLists& unitListsOf(const ColumnFormat& format)
{
    return unitGroups[int(format.units) - 1];
}

// Keeps the range check in one place: `pick` runs only on a row that exists, so the pickers need
// no check of their own.
template <typename Pick> QStringList listOf(int position, Pick pick)
{
    const ColumnFormat* format = columnFormat(position);
    return format ? toList(pick(*format)) : QStringList{};
}

} // namespace

// The pointer leads into the constant table: it stays valid for the whole run and must not be
// deleted.
const ColumnFormat* columnFormat(int position)
{
    if (position < 0 || position >= columnFormatCount)
        return nullptr;
    return &catalogue[position];
}

// The upper bound keeps this in line with `columnFormat`: position 62, which has no row, is not
// comparative.
bool isComparativeFormat(int position)
{
    return position >= firstComparativeFormat && position < columnFormatCount;
}

bool isStockOnHandLogFormat(int position)
{
    // These are indexes into the catalogue, not the numbers printed in the texts: row 37 is "17.3"
    // and row 38 is "17.4".
    return position == 37 || position == 38;
}

QStringList rowFormatsOf(int format)
{
    return listOf(format, rowsOf);
}
QStringList exceptionTypesOf(int format)
{
    return listOf(format, exceptionsOf);
}
QStringList unitsOf(int format)
{
    return listOf(format, [](const ColumnFormat& f) { return unitListsOf(f).units; });
}
QStringList costMethodsOf(int format)
{
    return listOf(format, [](const ColumnFormat& f) { return unitListsOf(f).costs; });
}
QStringList pricingMethodsOf(int format)
{
    return listOf(format, [](const ColumnFormat& f) { return unitListsOf(f).prices; });
}
QStringList rankByOf(int format)
{
    const ColumnFormat* entry = columnFormat(format);
    // Starts at 1 to leave out "None", which `listOf` cannot do. For format 7 the result is
    // "Change", "Change %", so a choice of 0 here is exception type 1.
    return entry ? toList(exceptionsOf(*entry), 1) : QStringList{};
}

ColumnFormatEntry GetColumnFormatEntry(int format, int rowFormat, int exceptionType, int unit, int costMethod,
                                       int pricingMethod)
{
    const ColumnFormat* entry = columnFormat(format);
    // Without a format there are no lists to look in, so all six texts become "End" and the kind
    // is a null character, which matches none of the kind letters.
    if (!entry) {
        const QString end = QString::fromUtf16(listEnd);
        return {end, end, end, end, end, end, QChar()};
    }
    const UnitLists& units = unitListsOf(*entry);
    // Each position is checked against its own list, so one that is out of range turns only its
    // own text into "End". Example: format 37 with row format 0, exception type 2, unit 1, cost
    // method 0 and pricing method 0 gives "Log Records", "Value", "Stock", "Historic Cost", "N/A"
    // and the kind "S".
    return {QString::fromLatin1(entry->text),
            entryAt(rowsOf(*entry), rowFormat),
            entryAt(exceptionsOf(*entry), exceptionType),
            entryAt(units.units, unit),
            entryAt(units.costs, costMethod),
            entryAt(units.prices, pricingMethod),
            QChar(char(entry->kind))};
}

} // namespace vesk::reports
