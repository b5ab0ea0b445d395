/*
 * Converts between raw record bytes and the program's numbers and texts. The number readers all go
 * through one template that copies the bytes into a zeroed buffer, and MkC writes a currency
 * amount back in the same byte order. The two text converters share one table: reading indexes it
 * by byte, writing searches it by character. Nothing is kept between calls.
 */
#include "platform/binfmt/BinaryFields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vesk::binfmt {

namespace {

// Missing bytes count as zero high-order bytes, with no sign extension: the bytes 34 12 read as
// 0x1234, while a lone FF read as qint16 gives 255 and not -1.
template <typename T> T readLittleEndian(QByteArrayView bytes)
{
    std::array<unsigned char, sizeof(T)> raw{};
    const auto n = std::min<qsizetype>(bytes.size(), qsizetype(sizeof(T)));
    std::memcpy(raw.data(), bytes.data(), size_t(n));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(raw.begin(), raw.end());
    T value;
    // Copying, rather than casting the pointer, avoids alignment and aliasing trouble.
    std::memcpy(&value, raw.data(), sizeof(T));
    return value;
}

// The upper half of code page 437 (bytes 128 to 255).
constexpr std::array<char16_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

} // namespace

qint16 CVI(QByteArrayView bytes)
{
    return readLittleEndian<qint16>(bytes);
}
qint32 CVL(QByteArrayView bytes)
{
    return readLittleEndian<qint32>(bytes);
}
float CvS(QByteArrayView bytes)
{
    return readLittleEndian<float>(bytes);
}
double CVD(QByteArrayView bytes)
{
    return readLittleEndian<double>(bytes);
}
Currency CVC(QByteArrayView bytes)
{
    return Currency::fromRaw(readLittleEndian<qint64>(bytes));
}

QByteArray MkC(Currency amount)
{
    QByteArray bytes(8, '\0');
    // Unsigned, so a negative amount keeps its two's complement pattern and the shifts bring in
    // zeros. Taking the lowest byte first gives the same result on any host.
    auto raw = quint64(amount.raw());
    for (int i = 0; i < 8; ++i, raw >>= 8)
        bytes[i] = char(raw & 0xFF);
    return bytes;
}

quint8 byteAt(QByteArrayView bytes, qsizetype index)
{
    // Reading past the end gives 0; the index must not be negative.
    return index < bytes.size() ? quint8(bytes[index]) : 0;
}

QByteArray QPTrim(QByteArrayView bytes)
{
    auto blank = [](char c) { return c == ' '; };
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // If all bytes are spaces, begin reaches end here, the second loop does not run and the result
    // is empty. Zero bytes are not blanks and stay.
    while (begin < end && blank(bytes[begin]))
        ++begin;
    while (end > begin && blank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin).toByteArray();
}

QString fromCp437(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // A plain char may be signed, which would make the table index negative. Byte 128 takes
        // entry 0, U+00C7.
        const auto b = quint8(c);
        *out++ = b < 128 ? QChar(b) : QChar(UpperHalf[b - 128]);
    }
    return text;
}

QByteArray toCp437(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto* found = std::find(UpperHalf.begin(), UpperHalf.end(), c.unicode());
        // The position in the table gives the byte back: U+00C7 is at 0 and becomes 128. A
        // character stored as a surrogate pair becomes two question marks.
        bytes.append(found == UpperHalf.end() ? '?' : char(128 + (found - UpperHalf.begin())));
    }
    return bytes;
}

} // namespace vesk::binfmt
