#pragma once

#include <QString>

#include "platform/runtime/RuntimeError.h"

namespace vesk::db {
class Database;
}

namespace vesk::posting {

// An amount of a list's posting beyond what the currency holds ("Overflow"), raised with the line of the
// list it came from (its `Line Number`) and why, so that the caller can name the line in its own words:
// "Line 10000 of the list cannot be posted: its quantity, 9E+14 of 'Burger' (item 151), comes to an
// amount beyond what Vesk can hold".
class PostingOverflow : public RuntimeError {
public:
    PostingOverflow(qint32 lineNumber, const QString& reason)
        : RuntimeError(errors::Overflow,
                       QStringLiteral("Line %1 of the list cannot be posted: ").arg(lineNumber) + reason),
          m_lineNumber(lineNumber), m_reason(reason)
    {
    }

    qint32 lineNumber() const { return m_lineNumber; }
    // "its quantity, 9E+14 of 'Burger' (item 151), comes to an amount beyond what Vesk can hold".
    const QString& reason() const { return m_reason; }

private:
    qint32 m_lineNumber;
    QString m_reason;
};

// An item as an overflow's words name it: "'Burger' (item 151)", or "item 151" when it is not on file.
QString overflowItemWords(db::Database& company, qint32 item);

} // namespace vesk::posting
