#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk {

// Turns a date, or a text that reads as a date, into the program's date text "m/d/yyyy" (any time of
// day dropped), stores that text back into `varDate` and returns it. Anything else (empty, Null, a
// text that is no date) leaves `varDate` alone and gives today's date as "m/d/yyyy". Never fails.
QString NormalizeDateText(Value& varDate);

// The date text "m/d/yyyy" of a date, without its time.
QString shortDateText(const DateTime& date);

} // namespace vesk
