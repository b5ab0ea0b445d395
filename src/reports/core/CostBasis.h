#pragma once

#include <QString>

#include "reports/core/EngineRowFormats.h"

namespace vesk::db {
class Recordset;
}

// The unit cost and total cost of a report row by the setup's cost method, and its unit price and total
// revenue by the pricing method, per report unit (the unit factor f from GetUnitFactor). "Summary
// Totals" rows hold an item's sums; every other row one record (or an item's averages, first or last).
namespace vesk::reports {

struct CostBasis {
    double unitCost = 0;
    double totalCost = 0;
};
// What a row's unit cost prices: the record's own quantity and total (most formats), or the stock on
// hand the record leaves (the stock on hand formats and logs, which list each record's balance).
enum class CostedFigures { Record, StockOnHand };
// 0 and 0 where the method's condition fails (a factor that is not positive, no quantity) or the text
// is no cost method. Under "Historic Average" a row that totals its records' values (a summed or
// averaged row, a usage's row) keeps its total where its quantity is nothing, with no unit cost.
CostBasis GetCostBasis(const db::Recordset& row, const QString& strRowFormat, const QString& strCostMethod,
                       double unitFactor, CostedFigures figures);

// The column a grouped selection adds for the historic methods that cost a grouped row by its records'
// values: ", Sum(...) AS HstCostVal" ("Summary Totals" under "Historic Average" and "Historic Cost") or
// ", Avg(...) AS HstCostVal" ("Summary Averages" under "Historic Average"): a count's stock adjustment
// valued as its own record row costs it, every other record at its value; empty for every other row
// format and method.
QString HistoricValueColumn(EngineRowFormat rowFormat, const QString& costMethod);

struct PriceBasis {
    double unitPrice = 0;
    double totalRevenue = 0;
};
// The current price, kept per sales unit, is taken per unit of the row's quantity first: a stock item's
// bottle at 5.00 is 120.00 a case of 24.
PriceBasis GetPriceBasis(const db::Recordset& row, const QString& strRowFormat,
                         const QString& strPricingMethod, double unitFactor);

} // namespace vesk::reports
