/*
 * Finds the text of a standard sort method, and the range selection that goes with it, from a
 * general sort number and a position in that sort's list. methodsOf picks one of three constant
 * tables; sortMethodCount and GetSortMethodEntry both go through it, so the count and the accepted
 * positions cannot drift apart. An unknown general sort leads to an empty list, hence to count 0
 * and no entry. Setups store positions, so reordering a table changes what saved setups mean.
 */
#include "reports/core/SortMethods.h"

#include <span>

#include "reports/core/ActivitySetupRecord.h"

namespace vesk::reports {

namespace {

// The end of the method text tells what the user selects, and rangeType has to agree with it:
// "Product Class, Item Name / Item" goes with "Items by Product Class", the same sort ending in "/
// Product Class" with "Product Classes".
struct MethodText {
    const char* method;
    const char* rangeType;
};

// Shared texts, because methods that sort differently may select from the same source: positions
// 3, 4 and 5 of the alphabetical list all give "Items by Location".
constexpr const char* byName = "Items by Item Name";
constexpr const char* byNumber = "Items by Record Number";
constexpr const char* ledgerAccounts = "Ledger Accounts";
constexpr const char* byLocation = "Items by Location";
constexpr const char* locations = "Locations";
constexpr const char* byPos = "Items by POS Record Number";
constexpr const char* byProductClass = "Items by Product Class";
constexpr const char* productClasses = "Product Classes";
constexpr const char* byReportClass = "Items by Report Class";
constexpr const char* reportClasses = "Report Classes";
constexpr const char* byStockClass = "Items by Stock Class";
constexpr const char* stockClasses = "Stock Classes";
constexpr const char* byUpc = "Items by UPC Bar Code";
constexpr const char* byVendor = "Items by Vendor";
constexpr const char* vendors = "Name & Addresses";

// Entry n belongs to sortRows[n] in SortClauses.cpp. An entry inserted in the middle of just one
// of the two tables would pair later captions with another method's join and order.
constexpr MethodText alphabetical[] = {
    {"Item Name / Item", byName},
    {"Item Number / Item", byNumber},
    {"Ledger Account / Ledger Account", ledgerAccounts},
    {"Location, Bin Number, Item Name / Item", byLocation},
    {"Location, Item Name / Item", byLocation},
    {"Location, Stock Class, Item Name / Item", byLocation},
    {"Location, Stock Class, Item Name / Location", locations},
    {"POS Record, Item Name / Item", byPos},
    {"Product Class, Item Name / Item", byProductClass},
    {"Product Class, Item Name / Product Class", productClasses},
    {"Report Class, Item Name / Item", byReportClass},
    {"Report Class, Item Name / Report Class", reportClasses},
    {"Stock Class, Item Name / Item", byStockClass},
    {"Stock Class, Item Name / Stock Class", stockClasses},
    {"UPC Bar Code, Item Name / Item", byUpc},
    {"Vendor, Item Name / Item", byVendor},
    {"Vendor, Stock Class, Item Name / Item", byVendor},
    {"Vendor, Vendor's Item ID / Item", byVendor},
    {"Vendor, Vendor's Item ID / Vendor", vendors},
};

// Without ledger accounts, bin numbers and combined sorts the positions differ from the
// alphabetical list: 3 is locations by location here, location with bin number there. A position
// means something only together with its general sort.
constexpr MethodText byNumericRank[] = {
    {"Item Names by Item", byName},
    {"Item Numbers by Item", byNumber},
    {"Locations by Item", byLocation},
    {"Locations by Location", locations},
    {"POS Links by Item", byPos},
    {"Product Classes by Item", byProductClass},
    {"Product Classes by Class", productClasses},
    {"Report Classes by Item", byReportClass},
    {"Report Class by Class", reportClasses},
    {"Stock Class by Item", byStockClass},
    {"Stock Classes by Class", stockClasses},
    {"UPC Bar Code by Item", byUpc},
    {"Vendors by Item", byVendor},
    {"Vendors by Company", vendors},
};

// Item name and item number appear twice, first with the date ahead of them and then behind them,
// which moves the rest down: ledger accounts stand at 4 here and at 2 in the alphabetical list.
constexpr MethodText byActivityDate[] = {
    {"Activity Date, Item Name / Item", byName},
    {"Activity Date, Item Number / Item", byNumber},
    {"Item Name, Date / Item", byName},
    {"Item Number, Date / Item", byNumber},
    {"Ledger Account, Date / Account", ledgerAccounts},
    {"Location, Bin Number, Date / Item", byLocation},
    {"Location, Item Name, Date / Item", byLocation},
    {"Location, Stock Class, Item Name, Date / Item", byLocation},
    {"Location, Stock Class, Item Name, Date / Location", locations},
    {"POS Record, Date / Item", byPos},
    {"Product Class, Item Name, Date / Item", byProductClass},
    {"Product Class, Item Name, Date / Product Class", productClasses},
    {"Report Class, Item Name, Date / Item", byReportClass},
    {"Report Class, Item Name, Date / Report Class", reportClasses},
    {"Stock Class, Item Name, Date / Item", byStockClass},
    {"Stock Class, Item Name, Date / Stock Class", stockClasses},
    {"UPC Bar Code, Date / Item", byUpc},
    {"Vendor, Item Name, Date / Item", byVendor},
    {"Vendor, Stock Class, Item Name, Date / Item", byVendor},
    {"Vendor, Vendor's Item ID, Date / Item", byVendor},
    {"Vendor, Vendor's Item ID, Date / Vendor", vendors},
};

// The span refers to one of the constant arrays above, which last as long as the program, so it
// stays valid after the return.
std::span<const MethodText> methodsOf(qint32 generalSort)
{
    switch (generalSort) {
    case int(GeneralSort::Alphabetical):
        return alphabetical;
    case int(GeneralSort::ByNumericRank):
        return byNumericRank;
    case int(GeneralSort::ByActivityDate):
        return byActivityDate;
    default:
        return {};
    }
}

} // namespace

int sortMethodCount(qint32 generalSort)
{
    return int(methodsOf(generalSort).size());
}

std::optional<SortMethod> GetSortMethodEntry(qint32 generalSort, int position)
{
    const std::span<const MethodText> methods = methodsOf(generalSort);
    // Positions count from 0: for general sort 1 the last is 13, and 14 gives nothing. With an
    // empty list even 0 ends here.
    if (position < 0 || std::size_t(position) >= methods.size())
        return std::nullopt;
    const MethodText& entry = methods[std::size_t(position)];
    return SortMethod{QString::fromLatin1(entry.method), QString::fromLatin1(entry.rangeType)};
}

} // namespace vesk::reports
