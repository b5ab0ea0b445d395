/*
 * Maps each field type to a fixed display name that need not match the enumerator's spelling:
 * Boolean gives "Yes/No" and Date gives "Date/Time".
 */
#include "platform/db/TableDef.h"

namespace vesk::db {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return QStringLiteral("Yes/No");
    case FieldType::Byte:
        return QStringLiteral("Byte");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Long:
        return QStringLiteral("Long");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::Single:
        return QStringLiteral("Single");
    case FieldType::Double:
        return QStringLiteral("Double");
    case FieldType::Date:
        return QStringLiteral("Date/Time");
    case FieldType::Text:
        return QStringLiteral("Text");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Binary:
        return QStringLiteral("Binary");
    }
    // Each enumerator returns above, so only a value cast from outside the enumeration gets here,
    // and it yields a null QString.
    return QString();
}

} // namespace vesk::db
