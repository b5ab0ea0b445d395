#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// FreePOS SALES.MAS: records of 16 lines (line 2 the sale date, line 10 the quantity, line 12 the item
// code); the records from `Setting 1` to `Setting 2` summed per code (its first 10 characters), each
// sum dated by the latest sale taken. Matched rows keep their empty price.
NotFoundText ReadFreePOSSales(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
