#pragma once

#include "platform/runtime/Value.h"

namespace vesk::finders {

// Opens the group selection window on the set `varGroup` and the source `varSourceObject` (both taken
// as text), with `varSQLFilter` the activity class ("S", "A", "P") that "Activity Types by Type"
// offers, and returns at once; the caller reads the chosen rows from `Selections` later. The caller
// has passed "Group Selection Window" to the window gate first. The hourglass shown here is taken down
// by the window's activation.
void OpenGroupSelectWindow(const Value& varGroup, const Value& varSourceObject,
                           const Value& varSQLFilter = Value(QString()));

} // namespace vesk::finders
