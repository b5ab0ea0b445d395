#pragma once

#include <QString>

#include "platform/runtime/Currency.h"

namespace vesk::posting {

struct PostingContext;

// The totals of one key ratio over the list being posted, written as its KR record after the lines.
struct KeyRatioTotal {
    qint32 number = 0;
    double numeratorQty = 0;
    double denominatorQty = 0;
    Currency numeratorValue;
    Currency denominatorValue;
};

// Empties the accumulators and loads the key ratios that a list writing `strActivityTypes` (the
// list's activity type followed by its secondary types, "SSDESP") can feed. Key ratios are not
// accumulated yet: nothing is loaded, so no record reaches AccumulateKeyRatios and no KR record is
// written.
void LoadKeyRatioAccumulators(PostingContext& context, const QString& strActivityTypes);

// Adds one activity to the loaded key ratios that take it; called only while key ratios are loaded.
void AccumulateKeyRatios(PostingContext& context, const QString& strType, double dblQuantity,
                         Currency curValue);

// Stores the loaded totals as the list's KR records; called only while key ratios are loaded.
void WriteKeyRatioRecords(PostingContext& context);

} // namespace vesk::posting
