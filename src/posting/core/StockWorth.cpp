/*
 * Prices a unit of an item during posting, and works out its averages for a repost as though the
 * old record were absent. ReadCompanyCostMethod has to fill the context before stockWorth is
 * asked, since that method is the cost code it looks up. Averages from
 * AveragesWithoutRecordOnFile, once set on the look-up, answer the two average codes; other codes
 * go to GetItemUnitCost.
 */
#include "posting/core/StockWorth.h"

#include "posting/core/ActivityRecords.h"
#include "posting/core/PostingKinds.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/UnitConversion.h"

namespace vesk::posting {

double CostLookup::operator()(qint16 costCode, QString unit) const
{
    // LastCost fails this test, so the fallback call below goes straight to GetItemUnitCost and
    // cannot recurse again.
    if (averages &&
        (costCode == recipes::costcode::PerpetualAverage || costCode == recipes::costcode::PeriodicAverage)) {
        double cost =
            costCode == recipes::costcode::PerpetualAverage ? averages->perpetual : averages->periodic;
        // An item without an average cost is worth its last cost, as the item's own fields answer.
        if (cost == 0)
            return (*this)(recipes::costcode::LastCost, unit);
        if (unit != u"P") {
            QString purchase = QStringLiteral("P");
            double quantity = 0;
            double factor = 1;
            recipes::GetUnitConversionFactor(context.udtPostActivity.itemRecordNumber,
                                             recipes::ItemPositioned, context.rsItems, purchase, unit,
                                             quantity, factor);
            // The averages are per purchase unit: 24.00 with a factor of 12 gives 2.00.
            cost = cost / factor;
        }
        return recipes::RoundToDecimals(cost, 6);
    }
    Value date = postingDate;
    qint32 transaction = transactionNumber;
    double cost = 0;
    recipes::GetItemUnitCost(context.udtPostActivity, recipes::ItemPositioned, context.rsItems,
                             context.rsActivity, costCode, unit, date, transaction, cost);
    return cost;
}

double CostLookup::stockWorth(const QString& unit) const
{
    return (*this)(context.intCompanyCostMethod, unit);
}

std::optional<AverageCosts> AveragesWithoutRecordOnFile(PostingContext& context, const ActivityRecord& record)
{
    if (!FindActivityRecord(context, record))
        return std::nullopt;
    const Balances onFile = BalancesOf(context.udtActivityOnFile);
    if (CountOnFileAfter(context, record))
        return std::nullopt;
    // The record's own change is its balances on file less those before it. With quantities of 10
    // before, 15 on file and 40 last, 5 comes off and 35 remains.
    ActivityRecord before = record;
    GetPriorBalances(context, before);
    const std::optional<Balances> last = LastBalancesOf(context, record.itemRecordNumber);
    if (!last)
        return std::nullopt;
    // Every record after it holds its change of the balances, the last one too.
    return AverageCostsOf(*last - (onFile - BalancesOf(before)));
}

void ReadCompanyCostMethod(PostingContext& context)
{
    CompanySettings company;
    ReadCompanyPostingSettings(context.strSystemDbFile, company);
    context.intCompanyCostMethod = company.costMethod;
}

} // namespace vesk::posting
