#pragma once

#include <vector>

#include <QByteArray>

#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "purchasing/ItemOrder.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

// The item lines of the list an order is made on, read in list order before the methods run, grouped
// by item, and the quantities the order then leaves on them.
//
// A line's units in one purchase unit: 1 in the purchase unit, `Stk To Pur Conv` in the stock unit
// (empty or 0 counting 1, as the item file stores a missing conversion), and in any other unit as
// posting counts the line: a stock item's sales unit as its stock unit, a use unit by the item's
// conversions to it, a batch and a menu item's or batch's sales unit as they stand.
class OrderLines {
public:
    // `list`: the list's type and serial (`listParameters`).
    OrderLines(db::Database& company, const std::vector<Value>& list);

    bool empty() const { return m_lines.empty(); }

    // Writes each item's order on its lines (ItemOrder.h). `ordered`: whether a method ran, so that each
    // line holds what its item lacks, in purchase units; else each line is rounded as it stands.
    void order(bool ordered, bool addEarlier, Rounding rounding);

private:
    struct Line {
        QByteArray bookmark;
        ItemLine line;
    };
    struct Item {
        std::vector<std::size_t> lines;
        double standardOrder = 0;
    };

    void write(const Item& item, bool ordered, const ItemOrderRule& rule);

    db::Recordset m_cursor;
    std::vector<Line> m_lines;
    std::vector<Item> m_items;
};

} // namespace vesk::purchasing
