#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "platform/runtime/Currency.h"

// Fields of the DOS predecessor's record files: little-endian numbers and single-byte texts of code
// page 437. A field shorter than its type reads as if padded with zero bytes; a longer one is read from
// its first bytes.
namespace vesk::binfmt {

qint16 CVI(QByteArrayView bytes);   // signed 16-bit integer
qint32 CVL(QByteArrayView bytes);   // signed 32-bit integer
float CvS(QByteArrayView bytes);    // IEEE single
double CVD(QByteArrayView bytes);   // IEEE double
Currency CVC(QByteArrayView bytes); // signed 64-bit count of ten-thousandths
QByteArray MkC(Currency amount);    // the eight bytes CVC reads back as `amount`
quint8 byteAt(QByteArrayView bytes, qsizetype index);

// The text without leading and trailing blanks (spaces).
QByteArray QPTrim(QByteArrayView bytes);

// Code page 437 to Unicode, one character per byte, trailing blanks kept. The control codes keep their
// own values (a zero byte stays a zero character).
QString fromCp437(QByteArrayView bytes);
// The reverse for the characters code page 437 has; others become '?'.
QByteArray toCp437(QStringView text);

} // namespace vesk::binfmt
