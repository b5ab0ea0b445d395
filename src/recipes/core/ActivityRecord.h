#pragma once

#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace vesk::recipes {

// One `Activity File` row in memory, field for field, as posting builds it and as the item cost
// lookup reports the activity it found. Posting, which writes these rows, builds on the costing
// procedures here, so the record is defined where both can reach it.
struct ActivityRecord {
    qint32 itemRecordNumber = 0;
    Value postingDateTime;
    qint32 transactionNumber = 0;
    QString type; // two letters; "__" when a lookup found no record
    double quantity = 0;
    Currency value;
    double costOrPrice1 = 0;
    double costOrPrice2 = 0;
    double periodicQtyOnHand = 0;
    Currency periodicValOnHand;
    double perpetualQtyOnHnd = 0;
    Currency perpetualValOnHnd;
    QString specialData;
};

// The type of a record that a lookup did not find.
inline constexpr QStringView NoActivityType = u"__";

} // namespace vesk::recipes
