#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// SilverWare's sales summaries INVENTEX_yyyymmdd_hhmmss.TXT dated from `Setting 1` to `Setting 2` by
// their names: records of eleven fields, of which the item code, quantity and value are read; matched
// rows take the item's selling price.
NotFoundText ReadSilverWareSummaries(const ReaderInput& input, RowSink& sink);

// The day a summary's name stands for, "MM/DD/YYYY"; none when its name holds no day.
std::optional<QString> silverWareFileDate(const QString& name);

} // namespace vesk::posimport
