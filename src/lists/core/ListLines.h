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

// Stores in a list header its Total Lines, Total Quantity and Total Value from the list's lines: their
// count and their quantities and values added up exactly in Line Number order (an empty one counts 0).
// Every process that writes a list's lines calls it, in the transaction that writes them, so that a
// printout or the list window never reads totals the lines no longer have. A header not on file is left
// alone (the totals of no lines are answered).
ListLineTotals StoreListTotals(db::Database& company, qint32 listCounter);

// How many lines of a list are marked ("Y").
qint32 MarkedLineCount(db::Database& company, const QString& listType, qint32 serialNumber);

} // namespace vesk::lists
