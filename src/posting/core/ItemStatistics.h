#pragma once

#include <optional>

#include <QHash>
#include <QString>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "posting/core/FlaggedPeriods.h"
#include "recipes/core/ActivityRecord.h"

namespace vesk::db {
class Recordset;
}

// An item's statistics: its `Item Stats` row (history of orders, receipts, sales and production, and the
// period totals of eleven categories) and the statistics kept in its `Items` row (the last count, and
// the current-period totals of receipts, transfers, raw waste, usage and depletions).
namespace vesk::posting {

struct PostingContext;

// What a run reads once for the statistics of its records: the flagged periods (rolled forward
// before the first record is written, they stay as they are while the list is posted), and the
// highest `Stat Record Number` (while the lines are posted, only the run adds rows).
struct ItemStatisticsCache {
    struct OfType {
        std::optional<StatisticsPeriod> current;
        std::optional<StatisticsPeriod> prior;
    };
    QHash<QString, OfType> byPeriodType; // by the item's `Period Type`, a Null one as the empty text
    std::optional<std::optional<StatisticsPeriod>> yearToDate;
    std::optional<qint32> highestStatRecordNumber;
};

// Adds an activity to the statistics of the record's item (`blnRemove` false) or takes it out (true),
// by its type, posting date and time, quantity and value. Adding sets the history fields of its type
// (an OH count's stock on hand; the last order; the last receipt, purchase cost history and purchase
// cost range; the first, last, high and low sale price or production cost) and adds to the totals of
// its category in each flagged period (current and prior of the item's `Period Type`, and the year to
// date) whose days hold the posting date; removing only takes the amounts out of those totals. A
// receipt or production that brings no quantity in (an exchange of a case for a case, a batch made
// and unmade on one log, a return), and a receipt at no cost, is no price paid or made at: it leaves
// the purchase and production costs and the first purchase date as they were, and is still the last
// receipt. A receipt's purchase cost is that of what it bought at a price: of a line that takes lines
// together, what `PostingContext::lineBought` says, not a value net of credits. A type
// with neither a history rule nor a category (QU, RQ, DC, AG, AL ...), or one dated outside every
// period, stores nothing. A missing `Item Stats` row is made for an addition that changes something,
// numbered after the highest, and never for a removal. Leaves the run's `Items` table on the item; an
// item that is not on file raises No current record. `intOption` is not used.
void UpdateItemStats(PostingContext& context, const recipes::ActivityRecord& udtActivity, bool blnRemove,
                     qint16 intOption, const QString& strType, const Value& varPostingDate,
                     double dblQuantity, Currency curValue);

// Fills the `Item Stats` row being added (after addNew, before update) with the initial value of each
// field's type: No, 0, the empty date 1/1/0100 and the empty text; other types keep theirs. The caller
// sets `Stat Record Number` and `Item Record Number` afterwards.
void InitItemStats(db::Recordset& rsItemStats);

// The highest `Stat Record Number` on file, 0 for an empty table: new rows are numbered on from it, by
// posting and by the period rollover alike. Leaves the table on its "PrimaryKey" index.
qint32 HighestStatRecordNumber(db::Recordset& rsItemStats);

// Begins the `Item Stats` row of an item that has none: every field at its initial value
// (InitItemStats), then its number and the item's. The caller stores it.
void BeginItemStatsRow(db::Recordset& rsItemStats, qint32 lngStatRecordNumber, qint32 lngItemRecordNumber);

} // namespace vesk::posting
