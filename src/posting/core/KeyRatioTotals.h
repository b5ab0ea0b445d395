#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "platform/runtime/Currency.h"
#include "recipes/core/ActivityRecord.h"

namespace vesk::posting {

struct PostingContext;

// What a key ratio takes, read when it is loaded for a list: its report class and, for its numerator
// (side 0) and denominator (side 1), the stock classes, product classes and activity types chosen in
// its `Selections` sets ("~MARKALL" takes every one; "~USECOST" among the types counts sales at cost).
struct KeyRatioChoices {
    QString reportClass;
    std::array<QStringList, 2> stockClasses;
    std::array<QStringList, 2> productClasses;
    std::array<QStringList, 2> activityTypes;
};

// The totals of one key ratio over the list being posted, written as its KR record after the lines.
struct KeyRatioTotal {
    qint32 number = 0;
    double numeratorQty = 0;
    double denominatorQty = 0;
    Currency numeratorValue;
    Currency denominatorValue;
    KeyRatioChoices choices;
};

// Empties the accumulators and loads, in `Number` order, the key ratios that a list writing
// `strActivityTypes` (the list's activity type followed by its secondary types, "SSDESP") can feed: on
// each side a stock or product class set that holds "~MARKALL" or a class on file, and a numerator type
// set that holds "~MARKALL" or one of the list's types, or else, when it holds any valid type at all, a
// denominator type set that does. A numerator type set without a valid type excludes the key ratio.
void LoadKeyRatioAccumulators(PostingContext& context, const QString& strActivityTypes);

// Adds one activity of the run's current item to each loaded key ratio of the item's report class, on
// each side whose class set holds the item's stock class (or else its product class) and whose type set
// holds the type. A side counting sales at cost on a list carrying prices takes the quantity at the
// item's last cost (a financial item: the value at its share) instead of the value. Called only while
// key ratios are loaded; the `Activity File` table keeps its place.
void AccumulateKeyRatios(PostingContext& context, const QString& strType, double dblQuantity,
                         Currency curValue);

// Stores the loaded totals as the list's KR records under its posting time, one per key ratio with a
// total other than 0; in a repost the totals, which are then differences, go onto the list's KR record
// on file. Called only while key ratios are loaded.
void WriteKeyRatioRecords(PostingContext& context);

// Deletes the KR records of the posting time in the run's `udtPostActivity`: the list's own, as no
// other list shares its posting time.
void DeleteKeyRatioRecords(PostingContext& context);

// Brings the KR records of a count's list up to a change of one of the count's SA or US records, which
// a later posting or unposting of an earlier list moved: the key ratios a count list feeds take the
// change (of the run's current item) under the count's posting time, onto the KR record there or as a
// new one. The `Activity File` table is left elsewhere.
void AdjustCountKeyRatioRecords(PostingContext& context, const recipes::ActivityRecord& udtCountRecord,
                                double dblQuantity, Currency curValue);

} // namespace vesk::posting
