#pragma once

#include <QByteArrayView>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"

namespace vesk::dosimport {

// The packed forms of the predecessor's dates and times (four bytes each):
//   date: day, month, year (signed 16-bit, low byte first);
//   time: hundredths, seconds, minutes, hours.
// Blank fields (four spaces, or four zero bytes) are no date (12/31/9999) and midnight. Each part keeps its
// last digits (two, two and four), a year below 100 is 100, a date that does not exist is 12/31/2099,
// hours above 23 are 23 and minutes and seconds above 59 are 59.
DateTime decodePackedDate(QByteArrayView packed);
// Whether a packed date or time field is blank (four spaces, or four zero bytes): no date, midnight.
bool isBlankPackedField(QByteArrayView packed);
// The parts of a packed date that does not exist (day, month and year as decodePackedDate reads them,
// "31/2/2003" for 31 February 2003), which decodePackedDate gives as 12/31/2099; empty for a date that
// exists and for a blank field.
QString impossiblePackedDate(QByteArrayView packed);
DateTime decodePackedTime(QByteArrayView packed); // the time of day, on the date of day 0
DateTime decodePackedDateTime(QByteArrayView date, QByteArrayView time);

// By format: 0 the date of the first four bytes, 1 the time of day of the first four, 2 the date of the
// first four at the time of the last four; any other format gives the bytes back as text.
Value DecodeDOSDateTime(int format, QByteArrayView packed);

} // namespace vesk::dosimport
