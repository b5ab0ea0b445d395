#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// The conversion functions the program's code and SQL use, under their own names so that code reads
// like the rules it follows. They raise RuntimeError: Overflow, Type mismatch, Invalid use of Null.
namespace vesk::vb {

// The leading number of a text. Blanks, tabs and line feeds are skipped wherever they stand
// ("12 6" is 126); reading stops at the first character that cannot continue a number; no number is 0.
double Val(QStringView text);

// A number as text with a leading blank when it is not negative (" 5", "-5", " .5").
QString Str(double number);
QString Str(const Value& value);

// A number as text: up to 15 significant digits, scientific
// notation below 1E-04 and from 1E+15 on ("0.5", "1E-05", "1.04166666666667").
QString numberText(double number);
QString singleText(float number);
QString currencyText(Currency amount);

// Rounding to whole numbers: half to even, Overflow outside 16 or 32 bits.
qint16 CInt(double number);
qint32 CLng(double number);
qint16 CInt(const Value& value);
qint32 CLng(const Value& value);
double CDbl(const Value& value);

// Int takes the next lower whole number, Fix drops the fraction: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double number);
double Fix(double number);
// The same for a value: Null stays Null, the numeric type is kept.
Value Int(const Value& value);
Value Fix(const Value& value);

// A text as a number, as typed by a user: blanks around it, a "$", thousands separators, a sign or
// parentheses for a negative amount, an exponent. Nothing when the text is no number.
std::optional<double> parseNumber(QStringView text);
bool IsNumeric(const Value& value);

// A text as a date and time, month first: "1/5/2013", "01-05-13", "2013-01-05 14:30:00",
// "Jan 5, 2013", "5-Jan-2013", "2:30 PM" (a time alone falls on 12/30/1899), "1/5" (this year).
// Two-digit years fall in 1930 to 2029. Nothing when the text is no date.
std::optional<DateTime> parseDate(QStringView text);
bool IsDate(const Value& value);

// The date text "m/d/yyyy", with " h:mm:ss AM" when the value has a time of day; a time alone on
// 12/30/1899 shows only the time.
QString dateText(const DateTime& date);

} // namespace vesk::vb
