#pragma once

#include <QString>

#include "platform/runtime/DateTime.h"

// The rules of the vendor and customer form that need no window.
namespace vesk::supporting {

// The notes with a date stamp in front, the newest first: "12-10-2026: " and the notes as they were.
QString stampNotes(const DateTime& today, const QString& notes);

// Whether the reference date's text may stay: empty, or a date.
bool isAcceptableReferenceDate(const QString& text);

} // namespace vesk::supporting
