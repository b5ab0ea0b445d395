/*
 * Builds the list of display units for an item and scales its purchase-unit figures to the chosen
 * one. The position of an entry in displayUnitList is the choice number that displayUnitFactor
 * switches on, so the two switches must keep the same order for each item type. The use entry
 * comes last in the list, and its factor needs the result of useUnitsPerStock.
 */
#include "items/core/DisplayUnits.h"

namespace vesk::items {

namespace {

// A known letter gives a label even when its unit has no name, so the entry still appears; another
// letter gives an empty text, which displayUnitList leaves out.
QString useEntry(const QString& measureLetter, const DisplayUnitNames& names)
{
    if (measureLetter == u"W")
        return QStringLiteral("Weight Use: ") + names.weightUseUnit;
    if (measureLetter == u"V")
        return QStringLiteral("Volume Use: ") + names.volumeUseUnit;
    if (measureLetter == u"U")
        return QStringLiteral("Unit Use: ") + names.unitUseUnit;
    return {};
}

} // namespace

DisplayUnitList displayUnitList(int itemType, const QString& measureLetter, const DisplayUnitNames& names,
                                int rememberedChoice)
{
    DisplayUnitList list;
    const QString use = useEntry(measureLetter, names);
    int choice = 0;
    switch (itemType) {
    case 0:
        list.entries << QStringLiteral("Purchase: ") + names.purchaseUnit
                     << QStringLiteral("Count: ") + names.stockUnit;
        // Choice 3 exists only in the longer list of type 1, so here it falls back to the purchase
        // unit.
        choice = rememberedChoice > 2 ? 0 : rememberedChoice;
        break;
    case 1:
        list.entries << QStringLiteral("Purchase: ") + names.purchaseUnit
                     << QStringLiteral("Count: ") + names.stockUnit
                     << QStringLiteral("Sale: ") + names.stockUnit;
        choice = rememberedChoice;
        break;
    case 2:
        list.entries << QStringLiteral("N/A to Menu Item");
        break;
    case 3:
    case 4:
        list.entries << QStringLiteral("Batch: ") + names.stockUnit;
        break;
    case 5:
        list.entries << QStringLiteral("N/A to Financial Item");
        break;
    default:
        break;
    }
    if ((itemType == 0 || itemType == 1 || itemType == 3 || itemType == 4) && !use.isEmpty())
        list.entries << use;
    // The list may be shorter than the remembered choice expects: type 0 without a use entry has
    // two entries, so a remembered 2 becomes 0, as does a negative choice.
    list.choice = choice >= 0 && choice < list.entries.size() ? choice : 0;
    return list;
}

double useUnitsPerStock(double lcdPerStock, std::optional<double> lcdConversion)
{
    // Guards the division; a 0 returned here makes the use factor 0, which displayUnitFactor turns
    // into 1.
    if (!lcdConversion || *lcdConversion == 0)
        return 0;
    return lcdPerStock / *lcdConversion;
}

double displayUnitFactor(int itemType, int choice, double stockPerPurchase,
                         std::optional<double> useUnitsPerStock, double previousFactor)
{
    const double k = stockPerPurchase;
    double factor = previousFactor;
    auto useFactor = [&] {
        // With 12 stock units per purchase unit and 16 use units per stock unit the factor is 192.
        if (useUnitsPerStock)
            factor = k * *useUnitsPerStock;
    };
    switch (itemType) {
    case 0:
        if (choice == 0)
            factor = 1;
        else if (choice == 1)
            factor = k;
        else if (choice == 2)
            useFactor();
        break;
    case 1:
        if (choice == 0)
            factor = 1;
        else if (choice == 1 || choice == 2)
            factor = k;
        else if (choice == 3)
            useFactor();
        break;
    case 2:
    case 5:
        if (choice == 0)
            factor = 1;
        break;
    case 3:
    case 4:
        if (choice == 0)
            factor = k;
        else if (choice == 1)
            useFactor();
        break;
    default:
        break;
    }
    return factor == 0 ? 1 : factor;
}

StockQuantities stockQuantities(const StockFigures& figures, double factor)
{
    StockQuantities shown;
    shown.standardOrder = figures.standardOrder * factor;
    shown.minParLevel = figures.minParLevel * factor;
    shown.counted = figures.stockOnHand * factor;
    shown.estimated = figures.estimated * factor;
    shown.lastUse = figures.lastUse * factor;
    return shown;
}

} // namespace vesk::items
