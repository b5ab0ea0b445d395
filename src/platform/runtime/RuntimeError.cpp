/*
 * Pairs an error number with its text and throws both as one exception.
 */
#include "platform/runtime/RuntimeError.h"

namespace vesk {

// m_what reads the member, as the parameter is already moved from; this needs m_description
// declared before m_what. raise(6) gives "6: Overflow".
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QString(QString::number(number) + QStringLiteral(": ") + m_description).toStdString())
{
}

namespace errors {

QString description(int number)
{
    switch (number) {
    case InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case DivisionByZero:
        return QStringLiteral("Division by zero");
    case TypeMismatch:
        return QStringLiteral("Type mismatch");
    case InvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    // An unlisted number gets this general text; raise still throws it under its own number.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

void raise(int number)
{
    throw RuntimeError(number, description(number));
}

} // namespace errors
} // namespace vesk
