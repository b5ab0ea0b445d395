/*
 * Keeps the facts of the twelve supporting tables and the fixed lists that go with them. One array
 * in tab order answers the lookup of a single table, the walk over all of them and the joined
 * captions, so the three agree on the order. The required rows follow an order of their own, in
 * which the window returns its tables, and the module names feed the value list of the links'
 * grid. Nothing here changes after it is built.
 */
#include "supporting/core/SupportingTables.h"

#include <QStringList>

namespace vesk::supporting {

namespace {

using enum SupportingTab;

// An entry must stand at its tab's number, because the lookup goes by position and never compares
// the tab member: POSLinks is 10, so its entry is the eleventh. A new tab needs its entry at the
// matching place and SupportingTabCount raised; an entry left out at the end would be filled with
// null texts.
const std::array<SupportingTable, SupportingTabCount> Tables = {{
    {ReportClasses, "&Report Classes", "Report Classes", "grdReportClasses", "datReportClasses", "Name",
     20006},
    {StockClasses, "S&tock Classes", "Stock Classes", "grdStockClasses", "datStockClasses", "Name", 20006},
    {ProductClasses, "Produ&ct Classes", "Product Classes", "grdProductClasses", "datProductClasses", "Name",
     20006},
    {Locations, "&Locations", "Locations", "grdLocations", "datLocations", "Location", 20006},
    {UnitNames, "&Unit Names", "Unit Names", "grdUnitNames", "datUnitNames", "Unit Name", 20008},
    {Measures, "Me&asures", "Use Units", "grdUseUnits", "datUseUnits", "Unit Name", 20009},
    {PeriodTypes, "Period T&ypes", "Time Period Types", "grdPeriodTypes", "datPeriodTypes", "Name", 20006},
    {TimePeriods, "Ti&me Periods", "SELECT * FROM [Time Periods] WHERE [Class] = 'U'", "grdTimePeriods",
     "datTimePeriods", "Name", 20011},
    {VendorCustomer, "V&endor/Customer", "Name & Addresses", "", "datToolBar", "ID", 20007},
    {LedgerAccount, "Led&ger Account", "Chart of Accounts", "grdAccounts", "datAccounts", "Account Number",
     20012},
    {POSLinks, "POS L&inks", "POS Register Types", "grdPOSTypes", "datPOSTypes", "Register Type", 80040},
    {PreferenceRanks, "Preference Ran&ks", "Preference Ranks", "grdPrefRanks", "datPrefRanks",
     "Preference Rank", 20010},
}};

} // namespace

// The tab must be one of the enum's, 0 to 11, since the index is not checked here; the window
// clamps its tab number to that range first.
const SupportingTable& supportingTable(SupportingTab tab)
{
    return Tables[std::size_t(tabIndex(tab))];
}

const std::array<SupportingTable, SupportingTabCount>& supportingTables()
{
    return Tables;
}

// A caption must not contain the bar itself: the window splits this text at the bars and takes the
// captions by tab number, so an extra one would shift every caption after it. The text begins
// &Report Classes|S&tock Classes.
QString joinedTabCaptions()
{
    QStringList captions;
    for (const SupportingTable& table : Tables)
        captions << QString::fromUtf8(table.caption);
    return captions.join(u'|');
}

// The window walks this list from the top and stops at the first table that can't be saved or
// moved, leaving the later ones where they are. The Ounce entry has to come after the measures'
// Not Set entry, as the later move decides where the table rests. Each criterion is passed to the
// search as written, so field names stand in brackets, which those with a space need.
const std::vector<RequiredRow>& requiredRowsInOrder()
{
    static const std::vector<RequiredRow> rows = {
        {ReportClasses, "[Name] = 'Not Set'"},
        {StockClasses, "[Name] = 'Not Set'"},
        {ProductClasses, "[Name] = 'Not Set'"},
        {Locations, "[Location] = 'Not Set'"},
        {UnitNames, "[Unit Name] = 'Not Set'"},
        {Measures, "[Unit Name] = 'Not Set'"},
        {PeriodTypes, "[Name] = 'Not Set'"},
        {TimePeriods, "[Name] = 'Not Set'"},
        {Measures, "[Unit Name] = 'Ounce'"},
        {VendorCustomer, "[ID] = 'Generic'"},
        {PreferenceRanks, "[Preference Rank] = 'N/S'"},
        {LedgerAccount, "[Account Number] = 'N/S'"},
        {POSLinks, "[Register Type] = 'UNIV'"},
    };
    return rows;
}

// Links keep these names as text, so a changed spelling here would no longer match the links
// already stored with the old one.
const std::vector<QString>& posModuleNames()
{
    static const std::vector<QString> names = {
        QStringLiteral("Vesk Access (.mdb) Import Format"),
        QStringLiteral("Vesk dBASE (.dbf) Import Format"),
        QStringLiteral("Vesk Text (.txt) Import Format"),
        QStringLiteral("Korvane Universal File"),
        QStringLiteral("Panasonic 7500/PanPoll"),
        QStringLiteral("Aloha"),
        QStringLiteral("POSitouch"),
        QStringLiteral("Sable V. 3.0+"),
        QStringLiteral("008 PRN Custom Import Format"),
        QStringLiteral("Digital Dining"),
        QStringLiteral("SilverWare"),
        QStringLiteral("FreePOS"),
        QStringLiteral("012 Dorva Custom Import Format"),
        QStringLiteral("InfoGenesis PMX Export File Layout 5"),
        QStringLiteral("TecCONNECT V. 2.0+"),
        QStringLiteral("Right Touch"),
        QStringLiteral("RIS 2170HP Polling V. 3.1"),
        QStringLiteral("TECCOMM 3.321 for the TEC FDS-300"),
    };
    return names;
}

} // namespace vesk::supporting
