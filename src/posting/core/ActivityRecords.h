#pragma once

#include <vector>

#include "platform/runtime/Value.h"
#include "posting/core/PostingContext.h"
#include "recipes/core/CostArithmetic.h"

// The record-level operations on `Activity File` that every posting path goes through. They work on
// the run's `Activity File` table and leave it positioned as each says; the callers rely on that.
//
// Rows of one key (item, posting time, line number) stay in the order they were added, forwards and
// backwards: a count's SA and US records come before its OH record. Rows with the line number 0 are
// key-ratio totals that borrow the key ratio's number as their item; every walk over an item's
// records passes over them.
namespace vesk::posting {

// How UpdateActivityRecord treats the quantity, value and balances on file.
enum class RecordUpdate : qint16 {
    Add = 0,     // adds the record's figures to those on file (key-ratio totals)
    Replace = -1 // replaces them
};

// The "Item" index key of a record: item, posting time, line number.
std::vector<Value> ItemKeyOf(const ActivityRecord& udtActivity);

// Whether a row with the record's key and `Type` is on file. When it is, the row is copied into
// `udtActivityOnFile` and the table stays on it.
bool FindActivityRecord(PostingContext& context, const ActivityRecord& udtActivity);

// Copies the table's current row into the record; a Null `Special Data` reads as an empty text.
void ReadActivityRecord(PostingContext& context, ActivityRecord& udtActivity);

// Moves the table to the item's latest record before the record's key that is not a key-ratio total;
// false when the item has none (the table's position then means nothing).
bool SeekPriorRecord(PostingContext& context, const ActivityRecord& udtActivity);

// Sets the record's four balances to those of the item's latest record before the record's key that
// is not a key-ratio total (zero when there is none), and marks `udtActivityOnFile` absent (item -1).
// Rows with the record's own key are never prior: a count's own SA and US records do not count.
void GetPriorBalances(PostingContext& context, ActivityRecord& udtActivity);

// Appends the record, leaves the table on the new row, and books it into the item's statistics and
// the loaded key ratios (a KR or KB record into neither).
void AddActivityRecord(PostingContext& context, const ActivityRecord& udtActivity);

// Appends the record's thirteen fields as a row and leaves the table on it, and nothing more: for
// moving a row within its key, which books nothing anew.
void AppendActivityRow(PostingContext& context, const ActivityRecord& udtActivity);

// Rewrites the row that FindActivityRecord finds for the record (nothing when there is none): its
// costs from the record, its quantity, value and balances replaced or added to; the table stays on
// the row. Unless the record is KR or KB, the statistics lose the row as it was and gain it as it is,
// and the loaded key ratios take the difference.
void UpdateActivityRecord(PostingContext& context, const ActivityRecord& udtActivity, RecordUpdate intMode);

// A value of a key field as the walks compare it: Null reads as 0.
qint32 LongOf(const Value& field);

// The history keeps its quantities and quantity balances to 6 places, as a line's quantity is: a
// difference or sum of such figures (a count less the book, a balance less a depletion) is rounded
// again, so that a count that equals the book adjusts by 0, not by a binary remainder such as
// -2.2e-16 that a unit cost would be divided by.
inline double RoundQuantity(double quantity)
{
    return recipes::RoundToDecimals(quantity, 6);
}

} // namespace vesk::posting
