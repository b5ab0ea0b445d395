#include "posting/core/StockWorth.h"

#include "posting/core/PostingKinds.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/UnitConversion.h"

namespace vesk::posting {

double CostLookup::operator()(qint16 costCode, QString unit) const
{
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

void ReadCompanyCostMethod(PostingContext& context)
{
    CompanySettings company;
    ReadCompanyPostingSettings(context.strSystemDbFile, company);
    context.intCompanyCostMethod = company.costMethod;
}

} // namespace vesk::posting
