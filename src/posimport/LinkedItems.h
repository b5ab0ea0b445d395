#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "platform/runtime/Value.h"
#include "posimport/PosImportRow.h"

namespace vesk::db {
class Database;
}

namespace vesk::posimport {

// An item linked to a point-of-sale link, with the codes it is found by.
struct LinkedItem {
    QString registerNumber{}; // `POS Register Number`, empty for Null
    QString recordType{};     // `POS Record Type`
    QString recordNumber{};   // `POS Record Number`
    qint32 itemNumber = 0;    // the item's `Record Number`
    Value sellingPrice{};
};

// The items of a link: those whose `POS Register Type` is the link's type and whose `POS Record Number`
// is filled, read once per link, and the search of a row's item among them. Codes are compared as
// text without regard to case; an empty item code equals an empty row code. The codes are compared
// in the program, never put into a criterion, so no character of a code can break the search.
class LinkedItems {
public:
    static LinkedItems load(db::Database& company, const QString& registerType);

    bool isEmpty() const { return m_items.empty(); }
    // The first item, in the items' order, whose record number is the row's and, as the flags ask,
    // whose record type and register number are the row's; none when no item is.
    const LinkedItem* find(const PosImportRow& row, const MatchingFlags& flags) const;

private:
    std::vector<LinkedItem> m_items;
    // Positions in m_items by the case-folded record number, in the items' order.
    QHash<QString, std::vector<std::size_t>> m_byRecordNumber;
};

// Links the row to its item: the item's number (0 when there is none) and, unless the reader keeps
// the file's price, the item's selling price in place of the row's.
struct MatchedRow {
    qint32 itemRecordNumber = 0;
    Value price{};
};
MatchedRow MatchImportRow(const LinkedItems& items, const PosImportRow& row, const MatchingFlags& flags);

} // namespace vesk::posimport
