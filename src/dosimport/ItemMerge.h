#pragma once

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// Fits every staged item (`Items_New`) to the company and appends them all to `Items` with new record
// numbers, the predecessor's number in `Line`; then empties `Items_New`. Run after the supporting tables
// are merged, so that the codes and measures the import brought in are found:
//   - a report, stock or product class or a location the company lacks becomes "Not Set", a period type
//     "Weekly", a vendor "Generic", a preference rank "N/S" (found codes keep their padding);
//   - a blank register type, or one the company lacks, becomes none (Null);
//   - empty purchase, stock and sales units become "Not Set"; the legacy type "1" to "4" becomes the item
//     type 4, 0, 2 or 5 (any other 0);
//   - the use unit is looked up by its name: an unknown one makes the item a weight item used by the
//     ounce with LCD costs 0; a known one sets the measure, its description is parsed and the
//     ingredient LCD costs are worked out from the item's costs and that measure;
//   - batch and menu items (legacy "1" and "3") take the totals of their recipe;
//   - the bottle weights become the container weights.
void AppendDOSItems(db::Database& company, Progress& progress);

} // namespace vesk::dosimport
