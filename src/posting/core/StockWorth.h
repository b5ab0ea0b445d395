#pragma once

#include <optional>
#include <utility>

#include <QString>

#include "platform/runtime/Value.h"
#include "posting/core/CarryForward.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

// Posting's look-up of an item's cost: what one unit of the item `context.udtPostActivity` names (on
// which `context.rsItems` stands) costs or sells for by a cost code, as of a record's key (its posting
// time, and the transaction number the look-up goes after), per purchase unit unless another unit type
// is asked for. It is the item's cost as it stands, the look-up sales use: a back-dated list inherits it.
struct CostLookup {
    CostLookup(PostingContext& context, Value postingDate, qint32 transactionNumber)
        : context(context), postingDate(std::move(postingDate)), transactionNumber(transactionNumber)
    {
    }

    PostingContext& context;
    Value postingDate;
    qint32 transactionNumber;
    // The item's average costs to answer by instead of those it holds: a repost's, without the record
    // it rewrites (`AveragesWithoutRecordOnFile`).
    std::optional<AverageCosts> averages;

    double operator()(qint16 costCode, QString unit = QStringLiteral("P")) const;

    // What one unit of the item's stock is worth: its cost by the company's cost method
    // (`context.intCompanyCostMethod`). Stock wasted or transferred at no cost leaves at it, the
    // receiving side of a group transfer at no cost takes in what the sending side left at, and a
    // sale's stock leaves at it.
    double stockWorth(const QString& unit = QStringLiteral("P")) const;
};

// The average costs of the item `record` names as they would stand if its record on file with the
// record's key and type had never been posted, for a repost to value the line as the same line posted
// fresh: the item holds the averages its last record gives, which the record on file is part of unless
// a count lies after it (the count's balances start afresh). None when there is no such record, or
// when the averages the item holds do not depend on it.
std::optional<AverageCosts> AveragesWithoutRecordOnFile(PostingContext& context,
                                                        const ActivityRecord& record);

// Reads the company's cost method, as a cost code, into `context.intCompanyCostMethod`.
void ReadCompanyCostMethod(PostingContext& context);

} // namespace vesk::posting
