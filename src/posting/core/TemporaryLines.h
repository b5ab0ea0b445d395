#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "posting/core/PreparedLines.h"

namespace vesk::posting {

struct ListKey;

// What the preparation of one list makes its temporary lines with, handed as one to each step that
// makes them (the consolidation of an item's lines, the roll-up of group members): the numbers the
// lines take, the items' conversions, the `List Bodies` table they are written to, and the last price
// of the lines each of them takes together, which the run that posts them is handed.
class TemporaryLines {
public:
    TemporaryLines(db::Database& dbCompany, double firstLineNumber);

    TemporaryLineNumbers numbers;
    StockConversions conversions;

    // Writes the lines taken together as a temporary line of the list and keeps their last price
    // under its number.
    void add(const ListKey& key, const LinesTakenTogether& lines, CarriedMarks marks);

    LastPrices& lastPrices() { return m_lastPrices; }

private:
    db::Recordset m_bodies;
    LastPrices m_lastPrices;
};

} // namespace vesk::posting
