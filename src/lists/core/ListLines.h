#pragma once

#include <QString>

#include "platform/runtime/Currency.h"

namespace vesk::db {
class Database;
}

// The lines (`List Bodies` rows) of one list as the list processing window shows them.
namespace vesk::lists {

// A list as its lines name it: its type code and serial number.
struct ListKey {
    QString type{};
    qint32 serial = 0;
};

struct ListLineTotals {
    qint32 lineCount = 0;
    double quantity = 0;
    Currency value;
};

// Numbers the lines of a list 1, 2, 3 ... in Line Number order into their Actual Line Number and adds
// up their quantities and values exactly (an empty one counts 0). A line already numbered right is
// not written again.
ListLineTotals RenumberListLines(db::Database& company, const QString& listType, qint32 serialNumber);

// How many lines of a list are marked ("Y").
qint32 MarkedLineCount(db::Database& company, const QString& listType, qint32 serialNumber);

} // namespace vesk::lists
