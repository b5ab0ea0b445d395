#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/RuntimeError.h"

namespace vesk::db {
class Database;
}

namespace vesk::posting {

// An amount of a list's posting beyond what the currency holds ("Overflow"), raised with the line of the
// list it came from (its `Line Number`), the list's own lines that line stands for, and why, so that the
// caller can name the lines in its own words: "Line 10000 of the list cannot be posted: its quantity,
// 9E+14 of 'Burger' (item 151), comes to an amount beyond what Vesk can hold". A line posting makes
// for itself (an item's lines taken together, a group master's line) is named by the lines it stands
// for: "Lines 10000 and 20000 of the list, which posting takes together, cannot be posted: ...".
class PostingOverflow : public RuntimeError {
public:
    PostingOverflow(qint32 lineNumber, std::vector<qint32> listLines, const QString& reason);

    qint32 lineNumber() const { return m_lineNumber; }
    // The list's own lines the line stands for, in line order: the line itself when it is one of them.
    const std::vector<qint32>& listLines() const { return m_listLines; }
    // "its quantity, 9E+14 of 'Burger' (item 151), comes to an amount beyond what Vesk can hold".
    const QString& reason() const { return m_reason; }

private:
    qint32 m_lineNumber;
    std::vector<qint32> m_listLines;
    QString m_reason;
};

// The list's own lines that line `lineNumber` of the list `type`, `serialNumber` stands for while it is
// posted: the line itself when it is one of them; for a line posting made, the lines of its item that
// it takes together (flagged `Duplicated`), or else the lines of the members of the group whose master
// it is.
std::vector<qint32> listLinesOf(db::Database& company, const QString& type, qint32 serialNumber,
                                qint32 lineNumber);

// An item as posting names it in its messages (an overflow, a completion): "'Burger' (item 151)", or
// "item 151" when it is not on file.
QString overflowItemWords(db::Database& company, qint32 item);

} // namespace vesk::posting
