#pragma once

#include <QString>

// The unit a list line's quantity counts in when it is posted.
namespace vesk::items {

// A stock item (item types 0 and 1) is sold by its stock unit, as its selling price is per stock
// unit, so its sales unit ("S") counts as its stock unit ("I"); every other line counts in its own
// unit. Menu items and batches keep their sales units: their recipes deplete the ingredients.
bool IsStockItem(qint16 itemType);
QString CountedUnitType(qint16 itemType, const QString& unitType);

} // namespace vesk::items
