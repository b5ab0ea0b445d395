/*
 * Builds fixed-length records in memory and writes them to files for the tests. The typed setters
 * turn a value into bytes and pass through bytes(), which puts them at their offset and returns
 * the writer, so calls can be chained and a later one overwrites an earlier one.
 */
#include "dosimport/RecordWriter.h"

#include <cstring>

#include <QFile>

#include "platform/binfmt/BinaryFields.h"

namespace {

template <typename T> QByteArray littleEndian(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    std::memcpy(bytes.data(), &value, sizeof(T)); // the machines this builds on are little-endian
    return bytes;
}

} // namespace

RecordWriter& RecordWriter::bytes(int offset, const QByteArray& bytes)
{
    // As many bytes are taken out as are put in, so the record keeps its length and later offsets
    // hold, provided that the field lies inside the record.
    m_bytes.replace(offset, bytes.size(), bytes);
    return *this;
}

RecordWriter& RecordWriter::text(int offset, int width, const QString& text)
{
    // Conversion comes first, so the width counts bytes. The last argument cuts a text that is too
    // long, which keeps it out of the next field.
    return bytes(offset, vesk::binfmt::toCp437(text).leftJustified(width, ' ', true));
}

RecordWriter& RecordWriter::byte(int offset, quint8 value)
{
    return bytes(offset, QByteArray(1, char(value)));
}
RecordWriter& RecordWriter::int16(int offset, qint16 value)
{
    return bytes(offset, littleEndian(value));
}
RecordWriter& RecordWriter::int32(int offset, qint32 value)
{
    return bytes(offset, littleEndian(value));
}
RecordWriter& RecordWriter::single(int offset, float value)
{
    return bytes(offset, littleEndian(value));
}
RecordWriter& RecordWriter::real(int offset, double value)
{
    return bytes(offset, littleEndian(value));
}
RecordWriter& RecordWriter::currency(int offset, vesk::Currency value)
{
    // The raw integer is stored, so 1.5 is written as 15000.
    return bytes(offset, littleEndian(value.raw()));
}
RecordWriter& RecordWriter::date(int offset, int day, int month, int year)
{
    return bytes(offset, packedDate(day, month, year));
}
RecordWriter& RecordWriter::time(int offset, int hours, int minutes, int seconds, int hundredths)
{
    return bytes(offset, packedTime(hours, minutes, seconds, hundredths));
}

QByteArray packedDate(int day, int month, int year)
{
    // For 15 June 2000 the bytes are 0F 06 D0 07 in hex. Values are not checked, so tests can
    // write day 0 or month 112.
    return QByteArray(1, char(day)) + QByteArray(1, char(month)) + littleEndian(qint16(year));
}

QByteArray packedTime(int hours, int minutes, int seconds, int hundredths)
{
    // The smallest unit comes first: 13:15:30.99 is 63 1E 0F 0D in hex.
    return QByteArray(1, char(hundredths)) + QByteArray(1, char(seconds)) + QByteArray(1, char(minutes)) +
           QByteArray(1, char(hours));
}

void writeRecordFile(const QString& path, const std::vector<QByteArray>& records, const QByteArray& tail)
{
    QFile file(path);
    // Truncating lets a test write the same file again for its next case.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const QByteArray& record : records)
        file.write(record);
    // The file is closed when the function returns, so a reader started afterwards finds all of
    // it.
    file.write(tail);
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    // A value above 127 keeps its bit pattern, so 255 becomes the byte FF.
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}
