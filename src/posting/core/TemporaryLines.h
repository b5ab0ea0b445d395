#pragma once

#include "platform/db/Recordset.h"
#include "posting/core/PreparedLines.h"

namespace vesk::posting {

struct ListKey;

// What the preparation of one list makes its temporary lines with, handed as one to a step that makes
// them (the roll-up of group members): the numbers the lines take, the items' conversions, the
// `List Bodies` table they are written to, and the last price of the lines each of them takes together,
// which the run that posts them is handed. The preparation owns them; the steps share them.
struct TemporaryLines {
    TemporaryLineNumbers& numbers;
    StockConversions& conversions;
    db::Recordset& bodies;
    LastPrices& lastPrices;

    // Writes the lines taken together as a temporary line of the list and keeps their last price
    // under its number.
    void add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks);
};

} // namespace vesk::posting
