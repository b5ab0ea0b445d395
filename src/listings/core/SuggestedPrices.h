#pragma once

#include <QString>
#include <QStringList>

namespace vesk::shell {
struct NumberFormats;
}

namespace vesk::listings {

// The names of the cost methods of a recipe printing setup (0 last cost, 1 periodic, 2 perpetual
// weighted average); another method has none.
QString costMethodName(int costMethod);

struct SuggestedPricesInput {
    QString salesUnit;
    int costMethod = 0;
    double cost = 0;   // the menu item's cost on the method
    double price = 0;  // its selling price
    double target = 0; // its cost percents, 30 for 30 %
    double minimum = 0;
    double maximum = 0;
};

// The suggested prices block of a menu item in the recipe printout: for its maximum, target and
// minimum cost percents the cost its price allows and the price its cost calls for, each beside the
// actual figure. Eleven lines, ten when the cost method has no name.
QStringList suggestedPrices(const SuggestedPricesInput& input, const shell::NumberFormats& formats);

} // namespace vesk::listings
