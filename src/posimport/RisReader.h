#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// RIS 2170HP end-of-day files EOD<mmdd>.RIS for the days matching `Setting 1` of the year `Setting 2`:
// a stream of fields of which only the item records, begun by a field "PLU", are read; matched rows take
// the item's selling price.
NotFoundText ReadRisEndOfDay(const ReaderInput& input, RowSink& sink);

} // namespace vesk::posimport
