#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"
#include "purchasing/ItemOrder.h"

namespace vesk::purchasing {

// The item lines of the list an order is made on, read in list order before the methods run, grouped
// by item, and the quantities the order then leaves on them.
//
// A line's units in one purchase unit: 1 in the purchase unit, `Stk To Pur Conv` in the stock unit
// (empty or 0 counting 1, as the item file stores a missing conversion), and in any other unit as
// posting counts the line: a stock item's sales unit as its stock unit, a use unit by the item's
// conversions to it, a batch and a menu item's or batch's sales unit as they stand.
//
// The lines are read once, each with the few columns of its item the order needs, in one forward
// pass; what the methods left is read in one more; the orders that change a line are written by its
// row through one statement, prepared once.
class OrderLines {
public:
    // `list`: the list's type and serial (`listParameters`).
    OrderLines(db::Database& company, const std::vector<Value>& list);

    bool empty() const { return m_lines.empty(); }

    // Writes each item's order on its lines (ItemOrder.h). `ordered`: whether a method ran, so that each
    // line holds what its item lacks, in purchase units; else each line is rounded as it stands.
    void order(bool ordered, bool addEarlier, Rounding rounding);

private:
    struct Item {
        std::vector<std::size_t> lines;
        double standardOrder = 0;
        // What the methods left on the item's lines: what it lacks, in purchase units.
        std::optional<double> lacking;
    };

    void readLacking();
    void write(const Item& item, bool ordered, const ItemOrderRule& rule);

    db::Database m_company;
    std::vector<Value> m_list;
    // Each line's row in `List Bodies`, and the line as the order reads it.
    std::vector<Value> m_rows;
    std::vector<ItemLine> m_lines;
    std::vector<Item> m_items;
    std::unordered_map<qint32, std::size_t> m_itemAt;
};

} // namespace vesk::purchasing
