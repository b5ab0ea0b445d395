#pragma once

#include <QString>

#include "platform/runtime/Value.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

// Posting's look-up of an item's cost: what one unit of the item `context.udtPostActivity` names (on
// which `context.rsItems` stands) costs or sells for by a cost code, as of a record's key (its posting
// time, and the transaction number the look-up goes after), per purchase unit unless another unit type
// is asked for. It is the item's cost as it stands, the look-up sales use: a back-dated list inherits it.
struct CostLookup {
    PostingContext& context;
    Value postingDate;
    qint32 transactionNumber;

    double operator()(qint16 costCode, QString unit = QStringLiteral("P")) const;

    // What one unit of the item's stock is worth: its cost by the company's cost method
    // (`context.intCompanyCostMethod`). Stock wasted or transferred at no cost leaves at it, the
    // receiving side of a group transfer at no cost takes in what the sending side left at, and a
    // sale's stock leaves at it.
    double stockWorth(const QString& unit = QStringLiteral("P")) const;
};

// Reads the company's cost method, as a cost code, into `context.intCompanyCostMethod`.
void ReadCompanyCostMethod(PostingContext& context);

} // namespace vesk::posting
