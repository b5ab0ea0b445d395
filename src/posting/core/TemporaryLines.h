#pragma once

#include "platform/db/Recordset.h"
#include "posting/core/PreparedLines.h"

namespace vesk::posting {

struct ListKey;

// What the preparation of one list makes its temporary lines with, handed as one to a step that makes
// them (the roll-up of group members): the numbers the lines take, the items' conversions, the
// `List Bodies` table they are written to, and the last price and the lines of each line they take
// together, which the run that posts them is handed. The preparation owns them; the steps share them.
struct TemporaryLines {
    TemporaryLineNumbers& numbers;
    StockConversions& conversions;
    db::Recordset& bodies;
    LastPrices& lastPrices;
    TakenLinesByLine& takenLines; // the consolidated lines' first, then the master lines' of moved stock

    // Writes the lines taken together as a temporary line of the list and keeps their last price
    // under its number, and what its lines were when given (`taken`; of a group's count, which is no
    // sum of lines, its members' lines alone).
    void add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks,
             const TakenLines* taken);
};

} // namespace vesk::posting
