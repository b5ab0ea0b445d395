#pragma once

#include <QString>

#include "posting/core/PostingContext.h"

namespace vesk::posting {

// Turns the list line the `List Bodies` table stands on into the activity record of its item (on
// which the `Items` table stands; `udtPostActivity` holds the record's key): the quantity and cost in
// purchase units, the value by the list type's value source (a batch made, or stock wasted or
// transferred, at no cost at what it is worth), the running balances by the kind, the count adjustments,
// the record written (or in correction mode rewritten in place), then the item's cost (the last price
// paid, `PostingContext::lastPrices` for a temporary line), the carry-forward through the item's later
// records and the recipe's depletion.
//
// The activity type and kind are the list's; a prepared item on a sale, transfer or waste list posts as
// SP, TP or WP for this line only. `lngAlRecipeNumber` is the recipe whose lines a local activity
// settings list is setting.
void PostListLine(PostingContext& context, QString strActivityType, qint16 intKind,
                  qint32& lngAlRecipeNumber);

// The `LCD Conversion` of a measure by its name, 0 when it has no `Use Units` row.
double GetUnitLcdConversion(PostingContext& context, const Value& varUnitName);

} // namespace vesk::posting
