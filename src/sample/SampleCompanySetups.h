#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// What the sample company holds beyond its items, recipes and history, so that a manager's first
// questions have answers on the first day: key ratios whose totals its history collects, and report
// setups that run over that history as they are.
namespace vesk::sample {

// The names of the activity report setups, in the order they are made.
inline constexpr const char* usageByItemLastWeek = "Usage by Item - Last Week";
inline constexpr const char* usageByStockClass = "Usage by Stock Class - 13 Weeks";
inline constexpr const char* receiptsByVendor = "Receipts by Vendor - 13 Weeks";
inline constexpr const char* costOfSalesAndProfit = "Cost of Sales and Profit by Report Class";
inline constexpr const char* costPercentByWeek = "Food and Beverage Cost % by Week";

// The purchasing setup (a list process of the list processing window) that makes a buy list of what the
// meat purveyor's items lack of their minimum par, and the recipe printout (a File Listings setup) of
// every recipe with its costs and suggested prices.
inline constexpr const char* orderToPar = "Order to Par - Prime Cut Meat";
inline constexpr const char* recipesWithSuggestedPrices = "Recipes with Suggested Prices";

// The key ratio setup wizard's ratios: the actual and ideal cost percentages of food and of each
// beverage class. Made before the history is posted, since posting collects the totals of the key
// ratios that exist when a list is posted.
void addSampleKeyRatios(db::Database& company);

// The activity report setups above, each with its sets and its dates in the history. The history's
// last week is the week of its last count.
void addSampleReportSetups(db::Database& company);

// The purchasing setup and the recipe printout above.
void addSamplePurchasingAndRecipeSetups(db::Database& company);

// Builds the sample company as the first run installs it at `path`: its content, its key ratios, its
// history posted, its report, purchasing and recipe printout setups. A failure leaves no file behind.
void buildSampleCompanyForFirstRun(const QString& path);

} // namespace vesk::sample
