#pragma once

#include "lists/core/ListLines.h"

namespace vesk::db {
class Database;
}

// A list's lines while the list is rebuilt completely: where they are set aside, and how each item's
// lines come back into the rebuilt list so that the list posts what it did before.
namespace vesk::lists {

// Where a rebuild sets a list's lines aside: the type TM and the list's serial number made negative, so
// that set-aside lines never meet lines of an earlier program's interrupted rebuild (type TM, serial
// as it is).
ListKey setAsideLines(const ListKey& list);

// The last step of a rebuild: brings each item's set-aside lines back into the item's first rebuilt
// line, puts back the set-aside item lines whose item has none, and removes the set-aside lines.
//
// An item's lines come back as they were counted, in their order: a line keeps its unit, quantity, unit
// cost, value and description, and takes the rebuilt line's name, marks and place. Lines are added
// together only where posting counts the sum as it counts the lines one by one: in the same unit, at the
// same unit cost, with quantities on one side of zero; never on a list of settings (AG, AL), on a bottle
// count (its unit cost holds opened bottles) or for an item that a count weighs (each line in a weight
// takes off its own container). A line that cannot be added stays a line of its own directly after the
// item's rebuilt line. A line that holds nothing (no quantity, no value and, on a bottle count, no
// opened bottles) adds nothing and goes; an item none of whose lines holds anything keeps the rebuilt
// line as the rebuild made it, in the unit and at the cost the list's type gives. Where lines stay
// apart the list is numbered again, 10000 apart.
void RestoreReorganizedLines(db::Database& company, const ListKey& list);

} // namespace vesk::lists
