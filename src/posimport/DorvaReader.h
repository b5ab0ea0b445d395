#pragma once

#include "posimport/PosReaders.h"

namespace vesk::posimport {

// Dorva's daily files 1YY-M-D.CSV from `Setting 1` to `Setting 2`: records of item code, a field not
// used, quantity and value; matched rows take the item's selling price.
NotFoundText ReadDorvaCustomFiles(const ReaderInput& input, RowSink& sink);

// The day a Dorva file's name stands for, "m/d/20yy"; none when it stands for no day.
std::optional<QString> dorvaFileDate(const QString& name);

} // namespace vesk::posimport
