/*
 * Turns unit "S" into "I" for item types below 2, passing other units through.
 */
#include "items/core/CountedUnits.h"

namespace vesk::items {

bool IsStockItem(qint16 itemType)
{
    return itemType < 2;
}

QString CountedUnitType(qint16 itemType, const QString& unitType)
{
    return IsStockItem(itemType) && unitType == u"S" ? QStringLiteral("I") : unitType;
}

} // namespace vesk::items
