#pragma once

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"
#include "recipes/core/ActivityRecord.h"

namespace vesk::posting {

struct PostingContext;

// Adds an activity to the statistics of the record's item (`blnRemove` false) or takes it out (true),
// by its type, date, quantity and value. Statistics are not kept yet: no record changes them.
void UpdateItemStats(PostingContext& context, const recipes::ActivityRecord& udtActivity, bool blnRemove,
                     qint16 intOption, const QString& strType, const Value& varPostingDate,
                     double dblQuantity, Currency curValue);

} // namespace vesk::posting
