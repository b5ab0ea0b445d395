#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"
#include "purchasing/ItemOrder.h"

namespace vesk::purchasing {

// A quantity of each item, by item number.
using ItemQuantities = std::unordered_map<qint32, double>;

// The item lines of the list an order is made on, read in list order before the methods run, grouped
// by item, and the quantities the order then leaves on them.
//
// A line's units in one purchase unit: 1 in the purchase unit, `Stk To Pur Conv` in the stock unit
// (empty or 0 counting 1, as the item file stores a missing conversion), and in any other unit as
// posting counts the line: a stock item's sales unit as its stock unit, a use unit by the item's
// conversions to it, a batch and a menu item's or batch's sales unit as they stand.
//
// The lines are read once, each with the few columns of its item the order needs, in one forward
// pass; the orders that change a line are written by its row through one statement, prepared once.
class OrderLines {
public:
    // `list`: the list's type and serial (`listParameters`).
    OrderLines(db::Database& company, const std::vector<Value>& list);

    bool empty() const { return m_lines.empty(); }

    // Writes each item's order on its lines (ItemOrder.h), from what each item lacks in purchase units
    // by the methods chosen (an item not named lacks 0); with no method chosen, each line is rounded as
    // it stands. A line is written only where its quantity changes.
    void order(const std::optional<ItemQuantities>& lacking, bool addEarlier, Rounding rounding);

private:
    struct Item {
        qint32 number = 0;
        std::vector<std::size_t> lines;
        double standardOrder = 0;
    };

    void write(const Item& item, std::optional<double> lacking, const ItemOrderRule& rule);

    db::Database m_company;
    // Each line's row in `List Bodies`, and the line as the order reads it.
    std::vector<Value> m_rows;
    std::vector<ItemLine> m_lines;
    std::vector<Item> m_items;
};

} // namespace vesk::purchasing
