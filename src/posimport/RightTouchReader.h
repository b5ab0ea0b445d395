#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// Right Touch's polling files named by `Setting 1`: records of ten fields, of which the item code, price,
// quantity and value are read, every row dated `Setting 2`; rows keep the file's price.
NotFoundText ReadRightTouchPolling(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
