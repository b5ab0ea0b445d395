#include "posting/core/RecipeDepletion.h"

#include "posting/core/PostingContext.h"

namespace vesk::posting {

void DepletionQueue::add(qint32 item, qint32 transactionNumber, double quantity)
{
    const auto [place, added] = m_byItem.try_emplace(item, m_records.size());
    if (added)
        m_records.push_back({item, transactionNumber, quantity});
    else
        m_records[place->second].quantity += quantity;
}

void DepletionQueue::clear()
{
    m_records.clear();
    m_byItem.clear();
}

bool HasRecipeLines(PostingContext& context, const recipes::ActivityRecord& udtActivity)
{
    UseIndex(context.rsRecipes, QStringLiteral("Ingredient"));
    context.rsRecipes.seek(u">=", {Value(udtActivity.itemRecordNumber), Value(qint32(0))});
    return !context.rsRecipes.noMatch() &&
           context.rsRecipes.value(u"List Number").orIfNull(Value(qint32(0))).toLong() ==
               udtActivity.itemRecordNumber;
}

void ExplodeRecipe(PostingContext& /*context*/, const recipes::ActivityRecord& /*udtActivity*/,
                   double /*dblQuantity*/, int /*intMeasurePosition*/)
{
}

void PostDepletions(PostingContext& /*context*/) {}

} // namespace vesk::posting
