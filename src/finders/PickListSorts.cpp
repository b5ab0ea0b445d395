/*
 * Supplies the captions of a finder's sort combo, in the order of the ItemSort and ListSort enums,
 * so that a list index and an enum value mean the same sort.
 */
#include "finders/PickListSorts.h"

namespace vesk::finders {

// Position carries the meaning: index 5, "Location/Bin #/Name", is ItemSort::LocationBinName.
QStringList itemSortEntries()
{
    return {QStringLiteral("Name/Record #"),      QStringLiteral("Record #/Name"),
            QStringLiteral("Report Class/Name"),  QStringLiteral("Stock Class/Name"),
            QStringLiteral("Product Class/Name"), QStringLiteral("Location/Bin #/Name"),
            QStringLiteral("Vendor/Part #/Name"), QStringLiteral("Period/Name"),
            QStringLiteral("Part #/Name"),        QStringLiteral("UPC Bar Code/Name"),
            QStringLiteral("POS Record Number")};
}

QStringList listSortEntries()
{
    return {QStringLiteral("Serial #"), QStringLiteral("List ID"), QStringLiteral("Date/ Serial #"),
            QStringLiteral("Report Class/ Ser. #"), QStringLiteral("Title/ Serial #")};
}

} // namespace vesk::finders
