#pragma once

#include <array>
#include <optional>

#include <QString>

#include "items/core/StockEstimate.h"
#include "platform/runtime/Value.h"

// The Order page of the statistics window: the stock estimated on hand now, as the last count and each kind
// of movement after it, the last receipt and the last order, and the par levels.
namespace vesk::itemstats {

using items::Moved;
using items::MovedSinceCount;
using items::movedSinceLastCount;
using items::Movement;
using items::MovementKinds;
using items::Stock;

// The rows of the summary, top to bottom, and the estimate below them.
enum OrderRow {
    OnHand,
    Transferred,
    RawWaste,
    Sold,
    Used,
    Received,
    OrderRowCount,
    Estimate = OrderRowCount
};

// The item's figures (quantities in the stored unit).
struct OrderFigures {
    Value lastCountDate{};
    Value onHandQuantity{}; // Stock On Hand Qty
    Value onHandDollars{};  // Stock On Hand Val
    // What moved after the last count (movedSinceLastCount), kind by kind: the rows below the count.
    MovedSinceCount movedSinceCount{};
    // The stock estimated on hand now (items::estimatedStock): the row below them.
    Stock estimate{};
    Value lastReceiptDate{};
    Value lastReceiptQuantity{};
    Value lastReceiptValue{};
    Value lastOrderDate{};
    Value lastOrderQuantity{};
    Value lastOrderValue{};
    // The par levels and the standard order, as their bound boxes read (edits not stored yet included).
    double minParLevel = 0;
    double maxParLevel = 0;
    double standardOrder = 0;
};

struct OrderFormats {
    QString quantity; // the company's quantity format ("##,##0.0")
    QString money;    // the company's money format ("$#,##0.00")
};

// The texts of the page.
struct OrderPageTexts {
    QString pageCaption;     // "All Quantities in Cases"
    QString quantityHeading; // "Case Qty"
    QString onHandCaption;   // "On Hand 3/1/26:"
    std::array<QString, OrderRowCount + 1> quantities{};
    std::array<QString, OrderRowCount + 1> dollars{};
    QString receivedCaption; // "Rec'd on 3/3/2026:"
    QString receivedQuantity;
    QString receivedDollars;
    QString placedCaption; // "Placed on (No Record):"
    QString placedQuantity;
    QString placedDollars;
    QString minPar;
    QString maxPar;
    QString standardOrder;
    QString buildToMinPar;
    QString buildToMaxPar;
};

// The text every figure of a unit without a factor shows.
inline const QString notSetText = QStringLiteral("Not Set");

// The page in the display unit `unitName` of factor `factor` (shown = stored x factor). The rows are the
// count and what moved after it, kind by kind (the count, less the transfers, raw waste, sales and usage,
// plus the receipts); below them the estimate, which is the stock posting keeps, not a sum of the rows'
// rounded numbers: the rows add up to it but for their rounding, or for a count brought in without the
// history posting carries forward. The quantities to build start from the number the estimate shows.
// Dollars are rounded to four decimals. A display unit without a factor shows every quantity, the par
// levels, the standard order and the quantities to build as "Not Set"; the dollars stay.
OrderPageTexts orderPageTexts(const OrderFigures& figures, std::optional<double> factor,
                              const QString& unitName, const OrderFormats& formats);

// The number a figure's text shows, its digit-group separators not counting ("1,500.0" is 1500).
double shownNumber(const QString& text);

} // namespace vesk::itemstats
