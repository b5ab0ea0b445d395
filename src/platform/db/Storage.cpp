/*
 * Converts between the program's values and what SQLite stores, in both directions. On the way in,
 * toFieldValue() fits a value to its field's type and bind() picks its stored form: money as whole
 * units or a double, dates as fixed-width text. On the way out, statement columns and function
 * arguments are first gathered into a StoredValue, which is then read by the field's type, or by
 * its own kind when no type is known. moneyAsStored() runs both directions in memory and must stay
 * in step with them.
 */
#include "platform/db/Storage.h"

#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::db::storage {

// The words also decide SQLite's affinity for the column (INT means integer, CHAR or TEXT text,
// FLOA or DOUB real), so a new one needs care. fieldTypeOf() must recognize each of them to get
// the type back.
QString declaredType(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Byte:
        return QStringLiteral("TINYINT");
    case FieldType::Integer:
        return QStringLiteral("SMALLINT");
    case FieldType::Long:
        return QStringLiteral("INTEGER");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Single:
        return QStringLiteral("FLOAT");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Date:
        // Text affinity: the stored "YYYY-MM-DD HH:MM:SS" compares as text with no attempt at a number.
        return QStringLiteral("DATETEXT");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(field.size > 0 ? field.size : 255);
    case FieldType::Memo:
        return QStringLiteral("LONGTEXT");
    case FieldType::Binary:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

// Accepts a few names that declaredType() does not write, such as REAL and DATETIME. VARCHAR is
// matched by its beginning because its length follows; the others must match whole. An expression
// declares nothing and gives no type.
std::optional<FieldType> fieldTypeOf(QStringView declared)
{
    const QString upper = declared.trimmed().toString().toUpper();
    if (upper.isEmpty())
        return std::nullopt;
    if (upper.startsWith(u"VARCHAR"))
        return FieldType::Text;
    struct Entry {
        const char16_t* name;
        FieldType type;
    };
    static constexpr Entry entries[] = {
        {u"BOOLEAN", FieldType::Boolean},   {u"TINYINT", FieldType::Byte},
        {u"SMALLINT", FieldType::Integer},  {u"INTEGER", FieldType::Long},
        {u"CURRENCY", FieldType::Currency}, {u"FLOAT", FieldType::Single},
        {u"DOUBLE", FieldType::Double},     {u"DATETEXT", FieldType::Date},
        {u"LONGTEXT", FieldType::Memo},     {u"BLOB", FieldType::Binary},
        {u"TEXT", FieldType::Memo},         {u"DATETIME", FieldType::Date},
        {u"REAL", FieldType::Double},
    };
    for (const Entry& entry : entries)
        if (upper == QStringView(entry.name))
            return entry.type;
    return std::nullopt;
}

// In "VARCHAR(50)" the brackets stand at 7 and 10, so the two characters from 8 are read: 50.
// Without brackets, or with something other than a number in them, the size is 0.
int sizeOf(QStringView declared)
{
    const qsizetype open = declared.indexOf(u'(');
    const qsizetype close = declared.indexOf(u')');
    if (open < 0 || close <= open)
        return 0;
    return declared.mid(open + 1, close - open - 1).toInt();
}

// Empty becomes Null, as a field has no Empty. Texts are not measured against the field's size
// here.
Value toFieldValue(const Value& value, FieldType type)
{
    if (value.isNull() || value.isEmpty())
        return Value::null();
    try {
        switch (type) {
        case FieldType::Boolean:
            return Value(value.toBool());
        case FieldType::Byte: {
            // Goes through Integer, then narrows the range: 255 passes and 256 raises Overflow.
            const qint16 number = value.toInteger();
            if (number < 0 || number > 255)
                errors::raise(errors::Overflow);
            return Value(number);
        }
        case FieldType::Integer:
            return Value(value.toInteger());
        case FieldType::Long:
            return Value(value.toLong());
        case FieldType::Currency:
            return Value(value.toCurrency());
        case FieldType::Single:
            return Value(value.toSingle());
        case FieldType::Double:
            return Value(value.toDouble());
        case FieldType::Date:
            return Value(value.toDate());
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::Binary:
            return Value(value.toText());
        }
    } catch (const RuntimeError& error) {
        // Only a type mismatch becomes the database's conversion error; others, such as Overflow,
        // go on as they are.
        if (error.number() == errors::TypeMismatch)
            throw DbError::of(dberr::ConversionError);
        throw;
    }
    return value;
}

namespace {

// A text as UTF-8 for SQLite, which copies it. Most texts bound are short and plain ASCII (the codes,
// names and amounts of a row): those are written on the stack, as they are the same in UTF-8.
void bindText(sqlite3_stmt* statement, int position, QStringView text)
{
    constexpr qsizetype onStack = 256;
    if (text.size() <= onStack) {
        char ascii[onStack];
        qsizetype length = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80)
                break;
            ascii[length++] = char(c.unicode());
        }
        // A shorter length means that the loop met a character outside ASCII; the whole text is
        // then converted below. SQLITE_TRANSIENT makes SQLite copy the bytes, as the buffer ends
        // with this function.
        if (length == text.size()) {
            sqlite3_bind_text(statement, position, ascii, int(length), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A money amount with a fraction as it is stored: the nearest double to its value.
double moneyStoredAsDouble(qint64 raw)
{
    return double(raw) / double(Currency::Scale);
}

} // namespace


// Chooses the stored form by the value's own type, not the field's, so a value for a field should
// pass through toFieldValue() first.
void bind(sqlite3_stmt* statement, int position, const Value& value)
{
    switch (value.type()) {
    case ValueType::Empty:
    case ValueType::Null:
        sqlite3_bind_null(statement, position);
        return;
    case ValueType::Boolean:
        // True is stored as -1, as Visual Basic and Jet count it. typed() takes any number but 0
        // for True.
        sqlite3_bind_int(statement, position, value.toBool() ? -1 : 0);
        return;
    case ValueType::Integer:
    case ValueType::Long:
        sqlite3_bind_int(statement, position, value.toLong());
        return;
    case ValueType::Single:
    case ValueType::Double:
        sqlite3_bind_double(statement, position, value.toDouble());
        return;
    case ValueType::Currency: {
        const qint64 raw = value.toCurrency().raw();
        // The raw amount counts ten-thousandths: 12 is raw 120000 and is stored as the integer 12,
        // while 12.5 is raw 125000, leaves a remainder and is stored as a double.
        if (raw % Currency::Scale == 0)
            sqlite3_bind_int64(statement, position, raw / Currency::Scale);
        else
            sqlite3_bind_double(statement, position, moneyStoredAsDouble(raw));
        return;
    }
    case ValueType::Date: {
        char text[DateTime::IsoLength];
        value.toDate().writeIso(text);
        sqlite3_bind_text(statement, position, text, DateTime::IsoLength, SQLITE_TRANSIENT);
        return;
    }
    case ValueType::Text:
        bindText(statement, position, value.toText());
        return;
    }
}

namespace {

// Reads exactly `count` digits and gives -1 at any other character, so signs and blanks are
// refused. The caller makes sure that the text is long enough.
int digits(const char* text, int at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString textOf(const StoredValue& stored)
{
    return QString::fromUtf8(stored.text, stored.bytes);
}

// Without a type: by the kind of the stored value, and a text in the stored form of a date is a date,
// as the Jet functions take their arguments (an expression whose type shows only when run).
Value byKind(const StoredValue& stored)
{
    if (stored.kind == SQLITE_TEXT)
        if (const std::optional<DateTime> date = storedDate(stored.text, stored.bytes))
            return Value(*date);
    switch (stored.kind) {
    case SQLITE_NULL:
        return Value::null();
    case SQLITE_INTEGER:
        // A larger integer becomes a Double: 3000000000 does not fit a Long.
        if (stored.integer >= INT32_MIN && stored.integer <= INT32_MAX)
            return Value(qint32(stored.integer));
        return Value(double(stored.integer));
    case SQLITE_FLOAT:
        return Value(stored.real);
    default:
        return Value(textOf(stored));
    }
}

// A text that is no number counts as 0. Null has to be dealt with before, as typed() does.
double numberOf(const StoredValue& stored)
{
    switch (stored.kind) {
    case SQLITE_INTEGER:
        return double(stored.integer);
    case SQLITE_FLOAT:
        return stored.real;
    default:
        return vb::parseNumber(textOf(stored)).value_or(0);
    }
}

// A money field's value as stored: a whole amount is stored as its whole units (bind) and read exactly;
// any other as the number it is, scaled and rounded; nothing beyond the type's range.
std::optional<Currency> moneyOf(const StoredValue& stored)
{
    // Up to this limit the multiplication by the scale cannot overflow. An integer beyond it goes
    // on as a double and is left to Currency::holds().
    constexpr qint64 wholeLimit = std::numeric_limits<qint64>::max() / Currency::Scale;
    if (stored.kind == SQLITE_INTEGER && stored.integer >= -wholeLimit && stored.integer <= wholeLimit)
        return Currency::fromRaw(stored.integer * Currency::Scale);
    const double number = numberOf(stored);
    if (!Currency::holds(number))
        return std::nullopt;
    return Currency::fromDouble(number);
}

// Reads by the field's type. SQLite lets a column hold values of other kinds than declared, so
// most cases have a way out for a value that does not fit: usually it is read by its own kind.
// Money out of range raises Overflow instead.
Value typed(const StoredValue& stored, FieldType type)
{
    if (stored.kind == SQLITE_NULL)
        return Value::null();
    switch (type) {
    case FieldType::Boolean:
        return Value(numberOf(stored) != 0);
    case FieldType::Byte:
    case FieldType::Integer: {
        const double number = numberOf(stored);
        // Byte fields share this range, as the program holds both in an Integer. A stored 40000 is
        // outside it and comes back as a Long.
        if (number >= -32768 && number <= 32767)
            return Value(qint16(number));
        return byKind(stored);
    }
    case FieldType::Long: {
        const double number = numberOf(stored);
        // A fraction is not rounded away: 2.5 in a Long field reads as the Double 2.5.
        if (number >= INT32_MIN && number <= INT32_MAX && number == std::trunc(number))
            return Value(qint32(number));
        return byKind(stored);
    }
    case FieldType::Currency: {
        const std::optional<Currency> amount = moneyOf(stored);
        if (!amount)
            errors::raise(errors::Overflow);
        return Value(*amount);
    }
    case FieldType::Single:
        return Value(float(numberOf(stored)));
    case FieldType::Double:
        return Value(numberOf(stored));
    case FieldType::Date:
        // The fixed form is tried first because it needs no QString. Other ISO forms and then
        // dates as a user writes them follow, and a text that is none of these comes back as text
        // rather than being lost.
        if (stored.kind == SQLITE_TEXT) {
            if (auto date = storedDate(stored.text, stored.bytes))
                return Value(*date);
            const QString text = textOf(stored);
            if (auto date = DateTime::fromIso(text))
                return Value(*date);
            if (auto date = vb::parseDate(text))
                return Value(*date);
            return Value(text);
        }
        // A number is taken as a date serial; one that gives no date is read by its kind.
        if (auto date = DateTime::fromSerial(numberOf(stored)))
            return Value(*date);
        return byKind(stored);
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Binary:
        // Numbers found in a text field are given as text, so the integer 5 reads as "5".
        if (stored.kind == SQLITE_INTEGER)
            return Value(QString::number(stored.integer));
        if (stored.kind == SQLITE_FLOAT)
            return Value(vb::numberText(stored.real));
        return Value(textOf(stored));
    }
    return byKind(stored);
}

} // namespace

// Gives the amount as it would come back after being written to a money field and read again,
// which may differ from the amount given. Whole amounts are stored as integers and return
// unchanged.
std::optional<Currency> moneyAsStored(Currency amount)
{
    if (amount.raw() % Currency::Scale == 0)
        return amount;
    // Read back as typed() reads the double bound for it, as SQLite holds that double: a money field's
    // type (CURRENCY) gives it numeric affinity, under which a double without a fraction is kept as the
    // integer it equals. Past 2^53 ten-thousandths most doubles near an amount are whole units, and they
    // then read back as exactly that many units, not as the double scaled and rounded.
    StoredValue held;
    held.kind = SQLITE_FLOAT;
    held.real = moneyStoredAsDouble(amount.raw());
    constexpr double integerLimit = 9223372036854775808.0; // 2^63
    // Below 2^63 the cast to qint64 is defined. Raw 9000000000000000001, that is
    // 900000000000000.0001, becomes the double 900000000000000, is held as that integer and reads
    // back as raw 9000000000000000000: the last ten-thousandth is gone.
    if (held.real == std::trunc(held.real) && std::abs(held.real) < integerLimit) {
        held.kind = SQLITE_INTEGER;
        held.integer = qint64(held.real);
    }
    return moneyOf(held);
}

// Accepts only "YYYY-MM-DD HH:MM:SS" to the character. The length is tested first, which keeps
// every index below inside the text. Whether the parts make a real date is left to
// DateTime::fromParts().
std::optional<DateTime> storedDate(const char* text, int bytes)
{
    if (bytes != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return DateTime::fromParts(year, month, day, hour, minute, second);
}

// The text is not copied: it belongs to the statement and is valid only until the next step, reset
// or finalize, so it must be read or packed before then.
StoredValue stored(sqlite3_stmt* statement, int column)
{
    StoredValue stored;
    // Asked before any value is fetched, since fetching may convert the column and the type is
    // undefined after that.
    stored.kind = sqlite3_column_type(statement, column);
    switch (stored.kind) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        stored.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        stored.real = sqlite3_column_double(statement, column);
        break;
    default:
        // Blobs read as their bytes taken for text, as the program never stores binary data.
        stored.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The length is asked after the text, so that it counts the bytes of the UTF-8 form just
        // fetched.
        stored.bytes = sqlite3_column_bytes(statement, column);
        stored.kind = SQLITE_TEXT;
        break;
    }
    return stored;
}

Value read(const StoredValue& stored, std::optional<FieldType> type)
{
    return type ? typed(stored, *type) : byKind(stored);
}

Value read(sqlite3_stmt* statement, int column, std::optional<FieldType> type)
{
    return read(stored(statement, column), type);
}

// The same for a value that SQLite hands to a function. Its text is turned into a Value before
// returning, so nothing points into SQLite's memory afterwards.
Value read(sqlite3_value* value, std::optional<FieldType> type)
{
    StoredValue stored;
    stored.kind = sqlite3_value_type(value);
    switch (stored.kind) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
        stored.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        stored.real = sqlite3_value_double(value);
        break;
    default:
        stored.text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        stored.bytes = sqlite3_value_bytes(value);
        stored.kind = SQLITE_TEXT;
        break;
    }
    return read(stored, type);
}

} // namespace vesk::db::storage

namespace vesk::db {

// Offers the conversion outside the storage namespace, with the same results and errors.
Value fieldValue(const Value& value, FieldType type)
{
    return storage::toFieldValue(value, type);
}

} // namespace vesk::db
