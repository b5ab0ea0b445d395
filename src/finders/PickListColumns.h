#pragma once

#include <QtGlobal>

#include "platform/runtime/Value.h"

// Laying out a finder's grid (grdPickList) one column at a time, for any window that carries one.
namespace vesk::finders {

// Adds column `varColumnNumber` (from 1; column 1 starts a new layout) to the grdPickList of the open
// window at `varFormIndex` (a position of FindOpenWindow). Each of the texts may be empty to keep
// the grid's default: `varWidth` is in hundreds of twips (a number or a numeric text; 0 hides the
// column), `varAlignment` "L", "R" or "C" (anything else raises 380). `varColumnOption` makes the
// column wrap its text into tall rows (the list-type finder's long explanations). Errors of the
// window collection (9), a missing grid (438) or a column number the layout cannot take (6148)
// reach the caller.
void AddPickListColumnEx(qint16 varFormIndex, qint16 varColumnNumber, const Value& varCaption,
                         const Value& varWidth, const Value& varAlignment, const Value& varDataField,
                         bool varColumnOption);
// The same with the column option off.
void AddPickListColumn(qint16 varFormIndex, qint16 varColumnNumber, const Value& varCaption,
                       const Value& varWidth, const Value& varAlignment, const Value& varDataField);

} // namespace vesk::finders
