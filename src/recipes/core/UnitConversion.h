#pragma once

#include <QString>

namespace vesk::db {
class Recordset;
}

namespace vesk::recipes {

// The value of `intItemPositioned` that says the items cursor already stands on the item.
inline constexpr qint16 ItemPositioned = -1;

// Converts a quantity between two of an item's unit types, letters of "PIUSB" (purchase, stock, use,
// sales, batch), by the conversions stored on its `Items` row. On return `dblFactor` holds the
// to-units in one from-unit and `dblQuantity` the quantity times that factor, both rounded to 6
// decimals; every step of the chain is rounded too, so a long chain loses precision as it always has.
//
// Nothing is converted (factor 1, quantity untouched) when the letters are equal, when the from-unit is
// "S" or "B", from "I" to "S", or when the item is not found. A request from "P" to "S" is made as one
// from "P" to "I", and `strToUnitType` is rewritten to "I" for the caller.
//
// Unless `intItemPositioned` is ItemPositioned, `rsItems` (a table recordset over `Items`) is set to
// its "Record Number" index and moved to the item. A conversion field that is 0 or Null counts as
// 1 (as the item window stores a missing conversion), so no factor is ever 0, infinite or undefined;
// an overflow anywhere in the chain gives factor 1. A letter outside the chain, asked beside one in
// it, raises Subscript out of range (9).
void GetUnitConversionFactor(qint32 lngItemNumber, qint16 intItemPositioned, db::Recordset& rsItems,
                             const QString& strFromUnitType, QString& strToUnitType, double& dblQuantity,
                             double& dblFactor);

} // namespace vesk::recipes
