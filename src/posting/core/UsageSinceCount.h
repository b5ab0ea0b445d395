#pragma once

#include <QString>

#include "platform/runtime/Currency.h"
#include "posting/core/PostingContext.h"

// The usage a count records: what the item's stock took in since its previous count (that count,
// receipts and productions raising it, transfers lowering it) less what the count finds. One rule for
// the usage a count is posted with, the usage a later change works out again, and the production the
// key-ratio totals leave out of it.
namespace vesk::posting {

// A quantity and its value, moving together: a usage, an adjustment, or a change of either.
struct Figures {
    double quantity = 0;
    Currency value;

    bool isNothing() const { return quantity == 0 && value == Currency(); }
};

inline Figures operator+(const Figures& a, const Figures& b)
{
    return {a.quantity + b.quantity, a.value + b.value};
}

inline Figures operator-(const Figures& a, const Figures& b)
{
    return {a.quantity - b.quantity, a.value - b.value};
}

inline Figures figuresOf(const ActivityRecord& record)
{
    return {record.quantity, record.value};
}

// The usage factor of an activity type: how a record of it moves the usage of the next count.
int UsageFactor(const QString& strType);

// Whether a type is a count, which ends every walk through an item's history.
bool IsCountType(const QString& strType);

// Currency times a factor of -1, 0 or 1, exactly.
Currency Times(qint16 factor, Currency amount);

// What an item's records before a key add to the usage of a count at the key.
struct UsageSince {
    Figures usage;        // before the count's own quantity is taken off
    Figures production;   // the productions ("PR") among the records
    bool moved = false;   // whether any of them moved the stock: else a first count is the opening stock
    bool counted = false; // whether the records start at a previous count
    Value from;           // the posting time of the first of them (the previous count's); Null for none
};

// Sums the item's records back from its last one before the key of `udtKey` (key-ratio totals passed
// over) to its previous count, that count included, or to its first record when it has none; with
// `from`, never below the key of `from` (the key itself in). The run's `Activity File` table is moved.
UsageSince UsageBefore(PostingContext& context, const ActivityRecord& udtKey,
                       const ActivityRecord* from = nullptr);

// Whether the item has a count on file before the record's key or at it: a seek on the item's counts.
bool CountOnFileUpTo(PostingContext& context, const ActivityRecord& udtActivity);
// Whether the item has a count on file after the record's key: a seek on the item's counts.
bool CountOnFileAfter(PostingContext& context, const ActivityRecord& udtActivity);

} // namespace vesk::posting
