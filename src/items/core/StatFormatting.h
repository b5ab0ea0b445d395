#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::items {

// A statistic of an item as the statistics window shows it: the value times `dblFactor` (the display
// unit's factor for quantities, 1 for the rest) in the pattern `strFormat` ("##,##0.0", "$#,##0.00").
// A Null statistic shows as 0; a text that is no number raises Type mismatch.
QString FormatStatValue(const Value& varValue, double dblFactor, const QString& strFormat);

} // namespace vesk::items
