#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

// Among the item lines of the list that share an item name (letter case aside, two lines of one item
// included), marks the line whose item costs least per lowest-common-denominator unit (`Ing LCD Cost`)
// "Y" in its Y/N column and the others "N"; on a tie the first line in line order wins. Lines of a
// name that occurs once keep their mark. One transaction.
void MarkLowestCostItems(db::Database& company, const QString& strTargetCombo, Progress& progress);

} // namespace vesk::purchasing
