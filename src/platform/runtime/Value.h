#pragma once

#include <variant>

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

namespace vesk {

enum class ValueType { Empty, Null, Boolean, Integer, Long, Single, Double, Currency, Date, Text };

// A value as the program's fields and variables hold it: typed, with Null and Empty as values of their
// own. The conversions follow these rules: a Boolean True is -1 as a number, Null raises
// "Invalid use of Null", a text that is no number raises "Type mismatch", integers round half to even
// and raise "Overflow" outside their range.
class Value {
public:
    Value() = default; // Empty
    static Value null();

    Value(bool value) : m_data(value) {}
    Value(qint16 value) : m_data(value) {}
    Value(qint32 value) : m_data(value) {}
    Value(float value) : m_data(value) {}
    Value(double value) : m_data(value) {}
    Value(Currency value) : m_data(value) {}
    Value(DateTime value) : m_data(value) {}
    Value(const QString& value) : m_data(value) {}
    Value(QString&& value) : m_data(std::move(value)) {}
    Value(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(const char16_t* text) : m_data(QString::fromUtf16(text)) {}

    ValueType type() const { return static_cast<ValueType>(m_data.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    bool isEmpty() const { return type() == ValueType::Empty; }
    // Boolean, Integer, Long, Single, Double or Currency.
    bool isNumber() const;
    bool isText() const { return type() == ValueType::Text; }
    bool isDate() const { return type() == ValueType::Date; }

    // The conversions (CBool, CInt, CLng, CSng, CDbl, CCur, CDate, CStr).
    bool toBool() const;
    qint16 toInteger() const;
    qint32 toLong() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    DateTime toDate() const;
    QString toText() const;

    // Nz: the value, or the replacement when it is Null.
    Value orIfNull(const Value& replacement) const;

    // Same type and same content; Null equals Null. For tests and containers, not Jet comparison.
    bool operator==(const Value& other) const = default;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct EmptyTag {
        bool operator==(const EmptyTag&) const = default;
    };
    using Data =
        std::variant<EmptyTag, NullTag, bool, qint16, qint32, float, double, Currency, DateTime, QString>;
    Data m_data;
};

QString valueTypeName(ValueType type);

} // namespace vesk
