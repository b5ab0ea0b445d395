#include "dosimport/PackedDates.h"

#include <algorithm>

#include "platform/binfmt/BinaryFields.h"

namespace vesk::dosimport {

// Four blanks, or four zero bytes (a field never written). A mix is a value: 00:32:00 has a blank
// (32) for its minutes and zeros for the rest.
bool isBlankPackedField(QByteArrayView packed)
{
    // A shorter field is taken as it is, and an empty one counts as blank.
    const QByteArrayView field = packed.first(std::min<qsizetype>(4, packed.size()));
    return binfmt::QPTrim(field).isEmpty() ||
           std::all_of(field.begin(), field.end(), [](char c) { return c == 0; });
}

namespace {

DateTime noDate()
{
    return *DateTime::fromParts(9999, 12, 31);
}
// Differs from noDate, so an impossible date can still be told from a blank one.
DateTime invalidDate()
{
    return *DateTime::fromParts(2099, 12, 31);
}

} // namespace

namespace {

struct DateParts {
    int day;
    int month;
    int year;
};

DateParts partsOf(QByteArrayView packed)
{
    // The year is raised to 100 before it is cut to four digits: -5 gives 100, and 12003 gives
    // 2003.
    return {.day = binfmt::byteAt(packed, 0) % 100,
            .month = binfmt::byteAt(packed, 1) % 100,
            .year = std::max<int>(100, binfmt::CVI(packed.sliced(std::min<qsizetype>(2, packed.size())))) %
                    10000};
}

} // namespace

DateTime decodePackedDate(QByteArrayView packed)
{
    if (isBlankPackedField(packed))
        return noDate();
    const DateParts parts = partsOf(packed);
    return DateTime::fromParts(parts.year, parts.month, parts.day).value_or(invalidDate());
}

QString impossiblePackedDate(QByteArrayView packed)
{
    if (isBlankPackedField(packed))
        return {};
    const DateParts parts = partsOf(packed);
    if (DateTime::fromParts(parts.year, parts.month, parts.day))
        return {};
    return QStringLiteral("%1/%2/%3").arg(parts.day).arg(parts.month).arg(parts.year);
}

DateTime decodePackedTime(QByteArrayView packed)
{
    if (isBlankPackedField(packed))
        return DateTime();
    // Cut to two digits first, then capped: an hour byte of 124 becomes 24, then 23. The total
    // thus stays below 86400. Byte 0, the hundredths, has no place in the result.
    const int hours = std::min(23, binfmt::byteAt(packed, 3) % 100);
    const int minutes = std::min(59, binfmt::byteAt(packed, 2) % 100);
    const int seconds = std::min(59, binfmt::byteAt(packed, 1) % 100);
    return *DateTime::fromSecondsSinceZero(hours * 3600 + minutes * 60 + seconds);
}

DateTime decodePackedDateTime(QByteArrayView date, QByteArrayView time)
{
    const DateTime day = decodePackedDate(date);
    // The time adds less than a day, so even the blank date, 12/31/9999, stays within that day and
    // the result exists.
    return *DateTime::fromSecondsSinceZero(day.secondsSinceZero() + decodePackedTime(time).secondOfDay());
}

Value DecodeDOSDateTime(int format, QByteArrayView packed)
{
    switch (format) {
    case 0:
        return decodePackedDate(packed);
    case 1:
        return decodePackedTime(packed);
    case 2:
        // With only four bytes the time part is empty, which decodes as midnight.
        return decodePackedDateTime(packed.first(std::min<qsizetype>(4, packed.size())),
                                    packed.sliced(std::min<qsizetype>(4, packed.size())));
    default:
        return binfmt::fromCp437(packed);
    }
}

} // namespace vesk::dosimport
