/*
 * Builds the list of display units an item type offers and turns a position in that list into a
 * quantity factor. Entries and factors are tied only by position, so the entry list, the choice
 * counts and the use-unit test have to agree for each item type. The unit name is read back out of
 * the entry's text and then made plural for captions.
 */
#include "itemstats/core/StatsDisplayUnits.h"

#include "items/core/DisplayUnits.h"
#include "items/core/ItemLookups.h"
#include "platform/runtime/WordLists.h"

namespace vesk::itemstats {

namespace {

const QString noQuantityUnits = QStringLiteral("(No Qty Units)");

QString useEntry(const StatsUnitItem& item)
{
    if (item.measureLetter == u"W")
        return QStringLiteral("Weight Use: ") + item.weightUseUnit;
    if (item.measureLetter == u"V")
        return QStringLiteral("Volume Use: ") + item.volumeUseUnit;
    if (item.measureLetter == u"U")
        return QStringLiteral("Unit Use: ") + item.unitUseUnit;
    return {};
}

// Counts the use entry even for an item without a measure, whose list is one shorter: type 0 gives
// 3 though only Purchase and Count may be listed. A type outside 0 to 5 gives 0, so no choice is
// valid for it.
int choiceCount(int itemType)
{
    switch (itemType) {
    case 0:
        return 3;
    case 1:
        return 4;
    case 2:
    case 5:
        return 1;
    case 3:
    case 4:
        return 2;
    default:
        return 0;
    }
}

} // namespace

QStringList statsDisplayUnitEntries(const StatsUnitItem& item)
{
    QStringList entries;
    switch (item.itemType) {
    case 0:
        entries << QStringLiteral("Purchase: ") + item.purchaseUnit
                << QStringLiteral("Count: ") + item.stockUnit;
        break;
    case 1:
        entries << QStringLiteral("Purchase: ") + item.purchaseUnit
                << QStringLiteral("Count: ") + item.stockUnit << QStringLiteral("Sale: ") + item.stockUnit;
        break;
    case 2:
        return {QStringLiteral("Sale: ") + item.salesUnit};
    case 3:
    case 4:
        entries << QStringLiteral("Batch: ") + item.stockUnit;
        break;
    case 5:
        return {QStringLiteral("Sale: ") + noQuantityUnits};
    default:
        return {};
    }
    // Types 2 and 5 have returned by now, so a use entry can only end the lists of the stock and
    // batch types.
    const QString use = useEntry(item);
    if (!use.isEmpty())
        entries << use;
    return entries;
}

QString displayUnitName(const QString& entry)
{
    // In "Count: Case" the separator is at 5, so the name starts at 7. Only the first one splits,
    // so a unit name may contain ": " itself.
    const qsizetype colon = entry.indexOf(QStringLiteral(": "));
    return (colon >= 0 ? entry.mid(colon + 2) : entry.mid(1)).trimmed();
}

QString displayUnitsWord(const QString& unitName)
{
    return unitName == noQuantityUnits ? unitName : pluralOf(unitName);
}

bool isUseUnitChoice(int itemType, int choice)
{
    // The use unit is the last position, such as 3 for type 1. The type test keeps out types 2 and
    // 5, whose single choice 0 is also their last.
    return choice == choiceCount(itemType) - 1 &&
           (itemType == 0 || itemType == 1 || itemType == 3 || itemType == 4);
}

std::optional<double> statsDisplayUnitFactor(int itemType, int choice, double stockPerPurchase,
                                             std::optional<double> useUnitsPerStock)
{
    if (choice < 0 || choice >= choiceCount(itemType))
        return std::nullopt;
    if (isUseUnitChoice(itemType, choice) && !useUnitsPerStock)
        return std::nullopt;
    // The item main window's table of factors, whose "previous factor" no offered choice reaches.
    return items::displayUnitFactor(itemType, choice, stockPerPurchase, useUnitsPerStock, 1);
}

std::optional<double> useUnitsPerStockUnit(db::Database& company, const QString& useUnit, double lcdPerStock)
{
    const std::optional<double> conversion = items::useUnitConversion(company, useUnit);
    if (!conversion || *conversion == 0)
        return std::nullopt;
    // With 480 LCD units per stock unit and a conversion of 16, the result is 30 use units.
    return lcdPerStock / *conversion;
}

} // namespace vesk::itemstats
