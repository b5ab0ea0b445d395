#pragma once

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

namespace vesk::vb {

// Format: a value shown by a pattern.
//
// Number patterns: "0" a digit always shown, "#" a digit shown only when needed, "," between digit
// placeholders groups thousands, "." the decimal point (always shown when the pattern has one), "%"
// shows the value times 100, "\x" and "..." literal text, any other character as written. Up to four
// sections separated by ";" serve positive, negative, zero and Null values. The value is taken to the
// pattern's last decimal, halves away from zero; a negative value gets a leading minus sign unless a
// negative section is given, and a value that rounds to zero shows no sign.
//
// Date patterns: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn,
// s ss, AM/PM am/pm A/P a/p, w, ww, q, y (day of the year); letters of any case.
//
// Named formats: "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific",
// "Yes/No", "True/False", "On/Off", "General Date", "Long Date", "Medium Date", "Short Date",
// "Long Time", "Medium Time", "Short Time".
//
// A text that reads as a number (or, for a date pattern, as a date) is formatted as one; any other
// text comes back unchanged. Null gives the empty text (or the fourth section).
QString Format(const Value& value, QStringView pattern = {});

} // namespace vesk::vb
