#include "platform/db/PackedRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sqlite3.h>

namespace vesk::db {

namespace {

// The low three bits of a tag say what follows; the high five hold a number or a length up to 30,
// else 31 and a variable-length number after the tag.
enum Tag : unsigned char {
    NullTag = 0,
    IntegerTag = 1,   // a signed number, zigzag-coded
    RealTag = 2,      // eight bytes of a double
    WholeRealTag = 3, // a double without fraction, coded as IntegerTag is
    TextTag = 4,      // a length, then UTF-8 bytes
    DateTag = 5,      // a stored date's seconds since 12/30/1899, coded as IntegerTag is
};
constexpr unsigned Inline = 31;

quint64 zigzag(qint64 n)
{
    return (quint64(n) << 1) ^ quint64(n >> 63);
}

qint64 unzigzag(quint64 n)
{
    return qint64(n >> 1) ^ -qint64(n & 1);
}

// A tag with a number inside it or after it, into `out`; answers the bytes written (at most 11).
int putNumber(unsigned char* out, Tag tag, quint64 number)
{
    if (number < Inline) {
        out[0] = tag | (number << 3);
        return 1;
    }
    out[0] = tag | (Inline << 3);
    int at = 1;
    while (number >= 0x80) {
        out[at++] = (number & 0x7f) | 0x80;
        number >>= 7;
    }
    out[at++] = number;
    return at;
}

// The number of a tag at `value`; `next` is left on the byte after it.
quint64 getNumber(const unsigned char* value, const unsigned char*& next)
{
    const unsigned inlined = value[0] >> 3;
    next = value + 1;
    if (inlined < Inline)
        return inlined;
    quint64 number = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *next++;
        number |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return number;
    }
}

const unsigned char* skip(const unsigned char* value)
{
    const unsigned char* next = nullptr;
    switch (value[0] & 7) {
    case NullTag:
        return value + 1;
    case RealTag:
        return value + 1 + sizeof(double);
    case TextTag: {
        const quint64 bytes = getNumber(value, next);
        return next + bytes;
    }
    default:
        getNumber(value, next);
        return next;
    }
}

} // namespace

// Large enough that a block holds thousands of rows, small enough that the last one, partly filled,
// costs little. The first block of a snapshot is small and each next one twice the last up to that
// size: most snapshots hold a row or a few, and a whole block for each cost more in the allocator
// (memory taken from the system and given back at every snapshot) than reading the row did.
constexpr quint32 BlockSize = 256 * 1024;
constexpr quint32 FirstBlockSize = 1024;

void PackedRows::append(sqlite3_stmt* statement, const std::vector<std::optional<FieldType>>& types)
{
    // Each value is packed into the row first: its tag and number take at most 11 bytes, a text its
    // length more.
    std::size_t used = 0;
    auto room = [&](std::size_t bytes) {
        if (m_row.size() < used + bytes)
            m_row.resize(std::max(m_row.size() * 2, used + bytes));
        return m_row.data() + used;
    };
    for (int column = 0; column < m_columns; ++column) {
        unsigned char* out = room(16);
        // The value itself is asked once for the column; reading it costs less than asking the
        // statement for each of its kind, number and bytes.
        sqlite3_value* value = sqlite3_column_value(statement, column);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            out[0] = NullTag;
            used += 1;
            break;
        case SQLITE_INTEGER:
            used += putNumber(out, IntegerTag, zigzag(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_value_double(value);
            // Whole numbers (counts, amounts without cents) take a byte or three instead of nine.
            if (real == std::trunc(real) && std::fabs(real) < 9007199254740992.0 &&
                !(real == 0 && std::signbit(real))) {
                used += putNumber(out, WholeRealTag, zigzag(qint64(real)));
            } else {
                out[0] = RealTag;
                std::memcpy(out + 1, &real, sizeof real);
                used += 1 + sizeof real;
            }
            break;
        }
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int bytes = sqlite3_value_bytes(value);
            if (types[column] == FieldType::Date) {
                if (const auto date = storage::storedDate(text, bytes)) {
                    used += putNumber(out, DateTag, zigzag(date->secondsSinceZero()));
                    break;
                }
            }
            used += putNumber(out, TextTag, quint64(bytes));
            if (bytes > 0)
                std::memcpy(room(std::size_t(bytes)), text, std::size_t(bytes));
            used += std::size_t(bytes);
            break;
        }
        }
    }

    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < used) {
        Block block;
        const quint32 length =
            m_blocks.empty() ? FirstBlockSize : std::min(BlockSize, 2 * m_blocks.back().capacity);
        block.capacity = quint32(std::max<std::size_t>(length, used));
        block.bytes = std::make_unique_for_overwrite<unsigned char[]>(block.capacity);
        block.firstRow = size();
        m_blocks.push_back(std::move(block));
    }
    Block& block = m_blocks.back();
    std::memcpy(block.bytes.get() + block.used, m_row.data(), used);
    m_offsets.push_back(block.used);
    block.used += quint32(used);
}

void PackedRows::clear()
{
    if (m_blocks.size() > 1)
        m_blocks.resize(1);
    if (!m_blocks.empty())
        m_blocks.front().used = 0;
    m_offsets.clear();
}

void PackedRows::locate(qint64 row, std::vector<const unsigned char*>& values) const
{
    // The block whose first row is the last at or before `row`.
    const auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                        [](qint64 row, const Block& block) { return row < block.firstRow; }) -
                       1;
    values.resize(m_columns);
    const unsigned char* value = block->bytes.get() + m_offsets[row];
    for (int column = 0; column < m_columns; ++column) {
        values[column] = value;
        value = skip(value);
    }
}

int PackedRows::kind(const unsigned char* value)
{
    switch (value[0] & 7) {
    case NullTag:
        return SQLITE_NULL;
    case IntegerTag:
        return SQLITE_INTEGER;
    case RealTag:
    case WholeRealTag:
        return SQLITE_FLOAT;
    default:
        return SQLITE_TEXT;
    }
}

std::optional<qint64> PackedRows::integer(const unsigned char* value)
{
    if ((value[0] & 7) != IntegerTag)
        return std::nullopt;
    const unsigned char* next = nullptr;
    return unzigzag(getNumber(value, next));
}

Value PackedRows::read(const unsigned char* value, std::optional<FieldType> type)
{
    storage::StoredValue stored;
    const unsigned char* next = nullptr;
    QByteArray dateText;
    switch (value[0] & 7) {
    case NullTag:
        return Value::null();
    case IntegerTag:
        stored.kind = SQLITE_INTEGER;
        stored.integer = unzigzag(getNumber(value, next));
        break;
    case RealTag:
        stored.kind = SQLITE_FLOAT;
        std::memcpy(&stored.real, value + 1, sizeof stored.real);
        break;
    case WholeRealTag:
        stored.kind = SQLITE_FLOAT;
        stored.real = double(unzigzag(getNumber(value, next)));
        break;
    case TextTag:
        stored.kind = SQLITE_TEXT;
        stored.bytes = int(getNumber(value, next));
        stored.text = reinterpret_cast<const char*>(next);
        break;
    case DateTag: {
        const auto date = DateTime::fromSecondsSinceZero(unzigzag(getNumber(value, next)));
        if (type == FieldType::Date)
            return Value(*date);
        // Read otherwise than it was kept: as the text it was stored as.
        dateText = date->toIso().toUtf8();
        stored.kind = SQLITE_TEXT;
        stored.text = dateText.constData();
        stored.bytes = int(dateText.size());
        break;
    }
    }
    return storage::read(stored, type);
}

} // namespace vesk::db
