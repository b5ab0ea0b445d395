#include "purchasing/ItemOrder.h"

#include <algorithm>
#include <cmath>

namespace vesk::purchasing {

namespace {

using Quantities = std::vector<std::optional<double>>;

// The line the order is written on: the first in the purchase or the stock unit. An item held in
// neither is ordered on its first line in that line's unit, by the item's conversions (Flour at 100 lb a
// case, 8 cases short on a line in pounds: 800 lb). Where the item lacks a conversion that unit needs,
// the figure in purchase units is written there as it stands (the line's unit taken for the purchase
// unit, its packs too): a count in a unit nothing converts says nothing better. Answers the line and
// the lines as ordered.
std::pair<std::size_t, std::vector<ItemLine>> withOrderLine(std::vector<ItemLine> lines)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [](const ItemLine& line) { return line.takesOrders; });
    if (found != lines.end())
        return {std::size_t(found - lines.begin()), std::move(lines)};
    if (!lines.front().converted)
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

// An order written in the use or sales unit is rounded as the purchase units it stands for, to whole
// cases or packs, and then written in the line's unit: Flour at 100 lb a case, 8.5 cases short on a line
// in pounds, orders 900 lb rounded to whole units (9 cases), not 850 lb that no vendor sells. The figure
// is taken to nine decimals first where it was counted through a conversion, which leaves its last bits
// on it. A figure the rounding keeps stays as it was written in the line's unit.
double roundedInPurchaseUnits(double quantity, double purchaseUnits, const ItemLine& line,
                              const ItemOrderRule& rule)
{
    const double counted = line.perPurchase == 1 ? purchaseUnits : std::round(purchaseUnits * 1e9) / 1e9;
    const double rounded = RoundedQuantity(counted, rule.rounding, rule.standardOrder);
    return rounded == counted ? quantity : rounded * line.perPurchase;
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
// the vendor sells (an item held in neither on its first line, in that line's unit); the item's other lines
// order nothing: replaced, they hold 0; added, each keeps what it held, except that a surplus greater than
// what the order's line held comes off them, in list order. Only the lines the order changed are rounded; a
// line that keeps what it held stays as it was.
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
    // The order's line in a unit the vendor sells is rounded in it, with the lines a surplus came off.
    ordered[orderLine] = order.takesOrders;
    // What the order's line orders in purchase units.
    double onOrderLine = *lacking + (rule.addEarlier ? heldOf(order) / order.perPurchase : 0);
    if (onOrderLine >= 0 || !rule.addEarlier) {
        after[orderLine] = *lacking * order.perPurchase + (rule.addEarlier ? heldOf(order) : 0);
    } else {
        const double left = takeSurplus(lines, orderLine, -onOrderLine, after, ordered);
        onOrderLine = left > 0 ? -left : 0.0;
        after[orderLine] = onOrderLine * order.perPurchase;
    }
    roundOrder(lines, ordered, rule, after);
    if (!order.takesOrders)
        after[orderLine] = roundedInPurchaseUnits(*after[orderLine], onOrderLine, order, rule);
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
