#pragma once

#include <optional>
#include <vector>

#include "purchasing/PurchasingOptions.h"

// How one item's order is spread over the lines of the list that hold the item.
namespace vesk::purchasing {

// One of an item's lines, in list order.
struct ItemLine {
    // What the line held before the order, in its own unit; none where it was empty.
    std::optional<double> held;
    // The line's units in one purchase unit (OrderLines.h).
    double perPurchase = 1;
    // Whether an order is written in the line's unit: the purchase or the stock unit.
    bool takesOrders = false;
    // Whether `perPurchase` comes from conversions the item holds (or the line is in the purchase unit);
    // false where a conversion it needs is missing (and counts 1) or the unit counts as it stands.
    bool converted = true;
};

struct ItemOrderRule {
    // Whether the list's earlier quantities are added to the order (else the order replaces them).
    bool addEarlier = false;
    Rounding rounding = Rounding::Precise;
    // The item's standard order in purchase units: the pack rounded to.
    double standardOrder = 0;
};

// What each of the item's lines holds afterwards, in its own unit; none where a line is left as it is.
// `lacking` is what the item lacks in purchase units, by the methods chosen; none when no method was
// chosen, and then nothing is ordered and each line is rounded as it stands.
std::vector<std::optional<double>> OrderItemLines(const std::vector<ItemLine>& lines,
                                                  std::optional<double> lacking, const ItemOrderRule& rule);

// A quantity rounded as the options say: to the next whole number away from zero, or up to whole packs
// (`pack`, in the quantity's unit), where 0 and a negative quantity stay and an exact multiple stays.
double RoundedQuantity(double quantity, Rounding rounding, double pack);

} // namespace vesk::purchasing
