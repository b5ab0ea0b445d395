/*
 * Stamps vendor notes with a date and judges the reference date's text.
 */
#include "supporting/core/VendorRecord.h"

#include "platform/runtime/Conversions.h"

namespace vesk::supporting {

QString stampNotes(const DateTime& today, const QString& notes)
{
    // Zeros pad the parts to a fixed width: 5 March 2026 gives 03-05-2026.
    return QStringLiteral("%1-%2-%3: ")
               .arg(today.month(), 2, 10, QLatin1Char('0'))
               .arg(today.day(), 2, 10, QLatin1Char('0'))
               .arg(today.year(), 4, 10, QLatin1Char('0')) +
           notes;
}

bool isAcceptableReferenceDate(const QString& text)
{
    // Text of spaces alone counts as empty.
    return text.trimmed().isEmpty() || vb::parseDate(text).has_value();
}

} // namespace vesk::supporting
