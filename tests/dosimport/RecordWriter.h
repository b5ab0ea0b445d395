#pragma once

#include <initializer_list>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/runtime/Currency.h"

// Writes the predecessor's records byte for byte, field by field at their offsets, as its exporter does:
// little-endian numbers, code page 437 texts padded with blanks, packed dates and times.
class RecordWriter {
public:
    explicit RecordWriter(int length, char fill = ' ') : m_bytes(length, fill) {}

    RecordWriter& bytes(int offset, const QByteArray& bytes);
    RecordWriter& text(int offset, int width, const QString& text);
    RecordWriter& byte(int offset, quint8 value);
    RecordWriter& int16(int offset, qint16 value);
    RecordWriter& int32(int offset, qint32 value);
    RecordWriter& single(int offset, float value);
    RecordWriter& real(int offset, double value);
    RecordWriter& currency(int offset, vesk::Currency value);
    RecordWriter& currency(int offset, double value)
    {
        return currency(offset, vesk::Currency::fromDouble(value));
    }
    // Packed date: day, month, year (16-bit); packed time: hundredths, seconds, minutes, hours.
    RecordWriter& date(int offset, int day, int month, int year);
    RecordWriter& time(int offset, int hours, int minutes, int seconds, int hundredths = 0);

    const QByteArray& record() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes a record file: the records one after another, then `tail` (a piece shorter than a record).
void writeRecordFile(const QString& path, const std::vector<QByteArray>& records,
                     const QByteArray& tail = {});

// Bytes of the values given, one byte each.
QByteArray bytesOf(std::initializer_list<int> values);

// The packed forms alone.
QByteArray packedDate(int day, int month, int year);
QByteArray packedTime(int hours, int minutes, int seconds, int hundredths = 0);
