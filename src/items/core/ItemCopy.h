#pragma once

#include <optional>

#include <QString>

namespace vesk::db {
class Database;
}

namespace vesk::items {

// What a copy takes other than its source's values. An empty text keeps the source's value; the
// member type of a copy is "Unjoined" unless one is given.
struct CopyOverrides {
    QString location{};
    QString reportClass{};
    QString vendorId{};
    std::optional<double> yieldPercent{};
    QString memberType{};
};

struct CopiedItem {
    QString itemName; // the source's name, which the copy keeps
    qint32 newNumber = 0;
};

// Makes a new item from item `sourceNumber`: every field of the source but its stock, the current
// period's totals and the last count date (the table's defaults), with `overrides`, and notes that say
// where the copy came from ("Copied from # 12 on 3/7/24  " and the source's notes); its first ledger
// extension row; and, for a menu item or a batch, its recipe lines. The copy is one transaction: it is
// made whole or not at all. Nothing when no item has that number; an error of the database reaches the
// caller with nothing made.
std::optional<CopiedItem> CopyItem(db::Database& company, qint32 sourceNumber,
                                   const CopyOverrides& overrides = {});

// Adds an item with nothing but its notes, "Created " and today's date, every other field at the
// table's default; answers its number.
qint32 createEmptyItem(db::Database& company);

} // namespace vesk::items
