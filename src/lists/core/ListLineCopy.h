#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// Copying the lines of one list into a list just made from it: which lines go, which items may stand
// on a list of the new type, and how a sales log's lines turn into another type's and back.
namespace vesk::lists {

// Which kinds of line a copy takes, as a copy setup keeps them (N6 to N10). Both or neither of a pair
// put no condition on that field.
struct LineKinds {
    bool allLines = true;       // every line, whatever the four below say
    bool yesLines = false;      // Logical Field "Y"
    bool noLines = false;       // Logical Field not "Y"
    bool markedLines = false;   // Mark Status "Y"
    bool unmarkedLines = false; // Mark Status not "Y"
};

// The conditions the line kinds add to the lines' query (" AND [Mark Status] = 'Y' AND [Logical Field]
// = 'Y'"); empty for every line.
QString lineKindsCondition(const LineKinds& kinds);

// Whether an item line may not stand on a list of the type: by the type, the items of some item types
// (New File Type) and group members of one role (Member Type) are left out. A type without a rule, and
// an item the line no longer finds (Null), leave nothing out.
bool CheckLineExcludedForType(const QString& listType, const Value& newFileType, const Value& memberType);

// The list the lines go into, as just written.
struct LineCopyTarget {
    qint32 listCounter = 0;
    QString type;
    qint32 serialNumber = 0;
};

// Copies the lines of the source list (its type and serial number) of the chosen kinds into the target
// list, in line order and under their own line numbers (the caller stores the target's totals). A copy into
// another type leaves out the items that type may not take; a copy into a sales log (SS) prices its lines at
// the items' selling prices in sale units, a copy out of one costs them in stock units. Lines without an item
// (text, page and heading lines) go as they are. Runs inside the caller's transaction; an error stops it.
void CopyListLines(db::Database& company, const QString& sourceType, qint32 sourceSerialNumber,
                   const LineCopyTarget& target, const LineKinds& kinds);

} // namespace vesk::lists
