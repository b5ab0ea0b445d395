#include "platform/runtime/Value.h"

#include <cmath>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk {

namespace {

double textToNumber(const QString& text)
{
    if (auto number = vb::parseNumber(text))
        return *number;
    errors::raise(errors::TypeMismatch);
}

} // namespace

Value Value::null()
{
    // A default Value is Empty, so the Null tag has to be put in its place.
    Value value;
    value.m_data = NullTag{};
    return value;
}

bool Value::isNumber() const
{
    switch (type()) {
    case ValueType::Boolean:
    case ValueType::Integer:
    case ValueType::Long:
    case ValueType::Single:
    case ValueType::Double:
    case ValueType::Currency:
        return true;
    default:
        return false;
    }
}

bool Value::toBool() const
{
    switch (type()) {
    case ValueType::Boolean:
        return std::get<bool>(m_data);
    case ValueType::Text: {
        const QString& text = std::get<QString>(m_data);
        const QString trimmed = text.trimmed();
        if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        return textToNumber(text) != 0;
    }
    case ValueType::Currency:
        return std::get<Currency>(m_data).raw() != 0;
    default:
        return toDouble() != 0;
    }
}

qint16 Value::toInteger() const
{
    switch (type()) {
    case ValueType::Integer:
        return std::get<qint16>(m_data);
    case ValueType::Currency: {
        // Exact: round half to even on the ten-thousandths.
        const qint64 raw = std::get<Currency>(m_data).raw();
        // Division cuts toward zero and the remainder keeps the sign of `raw`, hence the two
        // mirrored branches. With a scale of 10000, 2.5 is raw 25000: whole 2, rest 5000, an exact
        // half with an even whole, so it stays 2. 3.5 has the odd whole 3 and becomes 4; -3.5
        // becomes -4. An odd negative whole leaves -1, so the test is against 0, not 1.
        qint64 whole = raw / Currency::Scale;
        const qint64 rest = raw % Currency::Scale;
        if (rest * 2 > Currency::Scale || (rest * 2 == Currency::Scale && whole % 2 != 0))
            ++whole;
        else if (rest * 2 < -Currency::Scale || (rest * 2 == -Currency::Scale && whole % 2 != 0))
            --whole;
        // The range is tested after rounding, since rounding can leave it: 32767.5 becomes 32768
        // and raises. The cast below would otherwise wrap silently.
        if (whole < -32768 || whole > 32767)
            errors::raise(errors::Overflow);
        return static_cast<qint16>(whole);
    }
    default:
        return vb::CInt(toDouble());
    }
}

qint32 Value::toLong() const
{
    switch (type()) {
    case ValueType::Integer:
        return std::get<qint16>(m_data);
    case ValueType::Long:
        return std::get<qint32>(m_data);
    default:
        return vb::CLng(toDouble());
    }
}

float Value::toSingle() const
{
    if (type() == ValueType::Single)
        return std::get<float>(m_data);
    const double number = toDouble();
    // Only finite numbers can overflow here; an infinity or a NaN passes on into the float.
    if (std::isfinite(number) && std::fabs(number) > 3.402823466e38)
        errors::raise(errors::Overflow);
    return static_cast<float>(number);
}

double Value::toDouble() const
{
    switch (type()) {
    case ValueType::Empty:
        return 0;
    case ValueType::Null:
        errors::raise(errors::InvalidUseOfNull);
    case ValueType::Boolean:
        return std::get<bool>(m_data) ? -1 : 0;
    case ValueType::Integer:
        return std::get<qint16>(m_data);
    case ValueType::Long:
        return std::get<qint32>(m_data);
    case ValueType::Single:
        return std::get<float>(m_data);
    case ValueType::Double:
        return std::get<double>(m_data);
    case ValueType::Currency:
        return std::get<Currency>(m_data).toDouble();
    case ValueType::Date:
        return std::get<DateTime>(m_data).toSerial();
    case ValueType::Text:
        return textToNumber(std::get<QString>(m_data));
    }
    return 0;
}

// Integer and Long are scaled as whole numbers, without a detour through double. They are widened
// to 64 bits before the multiplication, as a large Long in ten-thousandths does not fit in 32.
Currency Value::toCurrency() const
{
    switch (type()) {
    case ValueType::Currency:
        return std::get<Currency>(m_data);
    case ValueType::Integer:
        return Currency::fromRaw(qint64(std::get<qint16>(m_data)) * Currency::Scale);
    case ValueType::Long:
        return Currency::fromRaw(qint64(std::get<qint32>(m_data)) * Currency::Scale);
    default:
        return Currency::fromDouble(toDouble());
    }
}

// A text is tried as a date first and as a serial number second. A number that gives no date
// raises Overflow; a text that is neither raises Type mismatch. Empty counts as serial 0.
DateTime Value::toDate() const
{
    switch (type()) {
    case ValueType::Date:
        return std::get<DateTime>(m_data);
    case ValueType::Null:
        errors::raise(errors::InvalidUseOfNull);
    case ValueType::Text: {
        const QString& text = std::get<QString>(m_data);
        if (auto date = vb::parseDate(text))
            return *date;
        if (auto number = vb::parseNumber(text)) {
            if (auto date = DateTime::fromSerial(*number))
                return *date;
            errors::raise(errors::Overflow);
        }
        errors::raise(errors::TypeMismatch);
    }
    default: {
        if (auto date = DateTime::fromSerial(toDouble()))
            return *date;
        errors::raise(errors::Overflow);
    }
    }
}

QString Value::toText() const
{
    switch (type()) {
    case ValueType::Empty:
        return QString();
    case ValueType::Null:
        errors::raise(errors::InvalidUseOfNull);
    case ValueType::Boolean:
        return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case ValueType::Integer:
        return QString::number(std::get<qint16>(m_data));
    case ValueType::Long:
        return QString::number(std::get<qint32>(m_data));
    case ValueType::Single:
        return vb::singleText(std::get<float>(m_data));
    case ValueType::Double:
        return vb::numberText(std::get<double>(m_data));
    case ValueType::Currency:
        return vb::currencyText(std::get<Currency>(m_data));
    case ValueType::Date:
        return vb::dateText(std::get<DateTime>(m_data));
    case ValueType::Text:
        return std::get<QString>(m_data);
    }
    return QString();
}

// Empty is not Null, so an Empty value is returned as it is.
Value Value::orIfNull(const Value& replacement) const
{
    return isNull() ? replacement : *this;
}

QString valueTypeName(ValueType type)
{
    // Indexed by the enum's number without a check: a new ValueType needs its name here at the
    // same place.
    static const char* const names[] = {"Empty",  "Null",   "Boolean",  "Integer", "Long",
                                        "Single", "Double", "Currency", "Date",    "String"};
    return QString::fromLatin1(names[static_cast<int>(type)]);
}

} // namespace vesk
