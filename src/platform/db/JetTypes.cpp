/*
 * Derives the type of an expression from the types of its operands, without seeing values, and
 * maps between field types and expression types. Operators and branches that meet share one
 * ranking of numeric types. Null and Unknown pass through these rules differently: Null mostly
 * decides an operator's result but yields to the other type between branches, while Unknown leaves
 * the answer open wherever the operand types matter.
 */
#include "platform/db/JetTypes.h"

#include <limits>

namespace vesk::db::jet {

namespace {

bool isFloating(SqlType type)
{
    return type == SqlType::Single || type == SqlType::Double;
}

// Two numbers together: Double as soon as one floats, Currency when money meets money or a whole
// number, else a whole number.
SqlType numericResult(SqlType a, SqlType b)
{
    // Floating is tested before money, so Currency with Double gives Double. Small types widen:
    // Integer with Integer gives Long, and Single with Single gives Double.
    if (isFloating(a) || isFloating(b))
        return SqlType::Double;
    if (a == SqlType::Currency || b == SqlType::Currency)
        return SqlType::Currency;
    return SqlType::Long;
}

} // namespace

SqlType sqlTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return SqlType::Boolean;
    case FieldType::Byte:
    case FieldType::Integer:
        return SqlType::Integer;
    case FieldType::Long:
        return SqlType::Long;
    case FieldType::Currency:
        return SqlType::Currency;
    case FieldType::Single:
        return SqlType::Single;
    case FieldType::Double:
        return SqlType::Double;
    case FieldType::Date:
        return SqlType::Date;
    case FieldType::Text:
    case FieldType::Memo:
        return SqlType::Text;
    case FieldType::Binary:
        return SqlType::Binary;
    }
    return SqlType::Unknown;
}

SqlType sqlTypeOf(const std::optional<FieldType>& type)
{
    return type ? sqlTypeOf(*type) : SqlType::Unknown;
}

// Not an exact inverse of sqlTypeOf: Byte comes back as Integer and Text as Memo, since each pair
// shares one expression type.
std::optional<FieldType> fieldTypeOf(SqlType type)
{
    switch (type) {
    case SqlType::Unknown:
    case SqlType::Null:
        return std::nullopt;
    case SqlType::Boolean:
        return FieldType::Boolean;
    case SqlType::Integer:
        return FieldType::Integer;
    case SqlType::Long:
        return FieldType::Long;
    case SqlType::Currency:
        return FieldType::Currency;
    case SqlType::Single:
        return FieldType::Single;
    case SqlType::Double:
        return FieldType::Double;
    case SqlType::Date:
        return FieldType::Date;
    case SqlType::Text:
        return FieldType::Memo;
    case SqlType::Binary:
        return FieldType::Binary;
    }
    return std::nullopt;
}

bool isNumeric(SqlType type)
{
    // Date is left out although it adds to numbers; arithmeticType tests for dates itself.
    switch (type) {
    case SqlType::Boolean:
    case SqlType::Integer:
    case SqlType::Long:
    case SqlType::Currency:
    case SqlType::Single:
    case SqlType::Double:
        return true;
    default:
        return false;
    }
}

bool isKnown(SqlType type)
{
    return type != SqlType::Unknown && type != SqlType::Null;
}

SqlType numberLiteralType(const QString& text)
{
    bool whole = false;
    // The conversion fails on a fraction or exponent, so "1.0" is Double though its value is
    // whole. "2147483648" converts but is one past the 32-bit range, and is Double too.
    const qlonglong value = text.toLongLong(&whole);
    if (whole && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return SqlType::Long;
    return SqlType::Double;
}

SqlType arithmeticType(Op op, SqlType left, SqlType right)
{
    // Comes before the Null test, so joining a text with Null is still typed Text.
    if (op == Op::Concat)
        return SqlType::Text;
    // Null wins over Unknown as well, for every operator but Concat.
    if (left == SqlType::Null || right == SqlType::Null)
        return SqlType::Null;
    const bool numbers = isNumeric(left) && isNumeric(right);
    switch (op) {
    case Op::Add:
        if (left == SqlType::Text && right == SqlType::Text)
            return SqlType::Text;
        // A date may stand on either side of a plus, but two dates added fall through to Unknown.
        if ((left == SqlType::Date && isNumeric(right)) || (isNumeric(left) && right == SqlType::Date))
            return SqlType::Date;
        return numbers ? numericResult(left, right) : SqlType::Unknown;
    case Op::Subtract:
        if (left == SqlType::Date && right == SqlType::Date)
            return SqlType::Double;
        // Only the left side may be the date here: a number minus a date gives Unknown.
        if (left == SqlType::Date && isNumeric(right))
            return SqlType::Date;
        return numbers ? numericResult(left, right) : SqlType::Unknown;
    case Op::Multiply:
        return numbers ? numericResult(left, right) : SqlType::Unknown;
    case Op::Divide:
    case Op::Power:
        // Holds whatever the operands are, Null aside: Currency divided by Long is Double, and so
        // is a division with an Unknown operand.
        return SqlType::Double;
    case Op::IntDivide:
    case Op::Mod:
        return SqlType::Long;
    default:
        return SqlType::Unknown;
    }
}

SqlType unify(SqlType a, SqlType b)
{
    // Equal types return before numericResult could widen them, so two Integer branches stay
    // Integer, while Boolean with Integer becomes Long.
    if (a == b)
        return a;
    if (a == SqlType::Null)
        return b;
    if (b == SqlType::Null)
        return a;
    if (isNumeric(a) && isNumeric(b))
        return numericResult(a, b);
    // No common type, as for Text with Date, or for Unknown with anything but Null or itself.
    return SqlType::Unknown;
}

} // namespace vesk::db::jet
