#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// TECCOMM's files of the TEC FDS-300, F01L<location>.FIX for the locations matching `Setting 1`: each
// record an item's five prices (in hundredths) and the quantities sold at them, five rows dated
// `Setting 2` and numbered by the location; rows keep the file's price.
NotFoundText ReadTeccommFixFiles(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
