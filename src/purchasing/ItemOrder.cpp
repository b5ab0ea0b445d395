#include "purchasing/ItemOrder.h"

#include <algorithm>
#include <cmath>

namespace vesk::purchasing {

namespace {

using Quantities = std::vector<std::optional<double>>;

// The line the order is written on: the first in the purchase or the stock unit. An item held in
// neither is ordered on its first line, the figure in purchase units written there as it stands (the
// line's unit taken for the purchase unit, its packs too). Answers the line and the lines as ordered.
std::pair<std::size_t, std::vector<ItemLine>> withOrderLine(std::vector<ItemLine> lines)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [](const ItemLine& line) { return line.takesOrders; });
    if (found != lines.end())
        return {std::size_t(found - lines.begin()), std::move(lines)};
    lines.front().perPurchase = 1;
    return {0, std::move(lines)};
}

double heldOf(const ItemLine& line)
{
    return line.held.value_or(0);
}

// Takes `surplus` purchase units off the lines other than the order line, in list order, each down to
// 0 at most; answers what is left of it. The lines it takes from are marked as the order's.
double takeSurplus(const std::vector<ItemLine>& lines, std::size_t orderLine, double surplus,
                   Quantities& after, std::vector<bool>& ordered)
{
    for (std::size_t line = 0; line < lines.size() && surplus > 0; ++line) {
        const double held = heldOf(lines[line]) / lines[line].perPurchase;
        if (line == orderLine || held <= 0)
            continue;
        ordered[line] = true;
        if (surplus >= held) {
            after[line] = 0.0;
            surplus -= held;
        } else {
            after[line] = heldOf(lines[line]) - surplus * lines[line].perPurchase;
            surplus = 0;
        }
    }
    return surplus;
}

// Rounds the lines marked as the order's, each in packs of its own unit.
void roundOrder(const std::vector<ItemLine>& lines, const std::vector<bool>& ordered,
                const ItemOrderRule& rule, Quantities& after)
{
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (ordered[line] && after[line])
            after[line] =
                RoundedQuantity(*after[line], rule.rounding, rule.standardOrder * lines[line].perPurchase);
}

// With no method chosen nothing is ordered: every line is rounded as it stands.
Quantities asTheyStand(const std::vector<ItemLine>& lines, const ItemOrderRule& rule)
{
    Quantities after;
    for (const ItemLine& line : lines)
        after.push_back(line.held);
    roundOrder(lines, std::vector<bool>(lines.size(), true), rule, after);
    return after;
}

} // namespace

// An item is ordered once a list, however many lines hold it: its lines together order, in purchase
// units, what one line holding all of them would. That is what the item lacks, and, where the list's
// earlier quantities are added, what its lines held as well; an item with more than it needs orders
// nothing (its lines go, unless lines that need nothing are kept: then they show the surplus). The
// order is written on the item's first line in its purchase or stock unit, so that it reads in a unit
// the vendor sells; the item's other lines order nothing: replaced, they hold 0; added, each keeps what
// it held, except that a surplus greater than what the order's line held comes off them, in list
// order. Only the lines the order changed are rounded; a line that keeps what it held stays as it was.
Quantities OrderItemLines(const std::vector<ItemLine>& itemLines, std::optional<double> lacking,
                          const ItemOrderRule& rule)
{
    if (!lacking)
        return asTheyStand(itemLines, rule);
    const auto [orderLine, lines] = withOrderLine(itemLines);
    const ItemLine& order = lines[orderLine];
    Quantities after;
    for (const ItemLine& line : lines)
        after.push_back(rule.addEarlier ? heldOf(line) : 0.0);
    std::vector<bool> ordered(lines.size(), false);
    ordered[orderLine] = true;
    const double onOrderLine = *lacking + (rule.addEarlier ? heldOf(order) / order.perPurchase : 0);
    if (onOrderLine >= 0 || !rule.addEarlier) {
        after[orderLine] = *lacking * order.perPurchase + (rule.addEarlier ? heldOf(order) : 0);
    } else {
        const double left = takeSurplus(lines, orderLine, -onOrderLine, after, ordered);
        after[orderLine] = left > 0 ? -left * order.perPurchase : 0.0;
    }
    roundOrder(lines, ordered, rule, after);
    return after;
}

double RoundedQuantity(double quantity, Rounding rounding, double pack)
{
    if (rounding == Rounding::Whole)
        return std::trunc(quantity) == quantity ? quantity : std::trunc(quantity) + (quantity > 0 ? 1 : -1);
    // The margin keeps a quantity that is a multiple but for the last bits of its binary fraction from
    // gaining a pack.
    if (rounding == Rounding::StandardOrder && pack > 0 && quantity > 0)
        return -std::floor(-(quantity / pack) + 0.000000001) * pack;
    return quantity;
}

} // namespace vesk::purchasing
