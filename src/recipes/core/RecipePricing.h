#pragma once

#include <QString>

// The figures of the recipe window's Pricing tab: the item's actual cost, price and cost percent, and
// for the target, minimum and maximum cost percents the cost and the price each implies, with their
// differences from the actual figures.
namespace vesk::recipes {

struct PricingInput {
    int itemType = 0;      // New File Type
    QString saleUnit;      // the item's Sales Unit as shown
    double actualCost = 0; // the recipe's whole cost on the last-cost basis (Pur Unit Cost)
    double price = 0;      // Selling Price
    double target = 0;     // the three cost percents, as numbers such as 33
    double minimum = 0;
    double maximum = 0;
};

// One row of planned figures; every text is ready to show.
struct PricingRow {
    QString percentDifference; // the planned percent less the actual one
    QString cost;              // the cost the percent allows at the actual price
    QString costDifference;    // that cost less the actual cost
    QString price;             // the price that gives the percent at the actual cost, "--" for 0 %
    QString priceDifference;   // that price less the actual price, "--" for 0 %
};

enum class PricingWarning {
    Unchanged, // the actual cost equals the minimum or maximum cost: the warning stays as it was
    Low,       // "LOW COST WARNING" in yellow
    High,      // "HIGH COST WARNING" in red
    Cleared    // the warning texts are emptied (their colour stays)
};

struct PricingFigures {
    QString unitCaption; // "Sale Unit:" (for-sale stock and menu items) or "Batch Unit:"
    bool priceShown = false;
    QString priceCaption; // "Price per " + the sale unit + ":"
    QString costHeading;  // the sale unit + " Cost"
    QString priceHeading; // the sale unit + " Price"
    QString actualPercent;
    QString actualCost;
    QString actualPrice;
    PricingRow target;
    PricingRow minimum;
    PricingRow maximum;
    PricingWarning warning = PricingWarning::Unchanged;
};

// Works out the tab in the company's money format; only a menu item (type 2) is warned about.
PricingFigures CalculatePricing(const PricingInput& input, const QString& moneyFormat);

} // namespace vesk::recipes
