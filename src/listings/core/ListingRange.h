#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/Value.h"

// The range a supporting-table listing covers: which records of the sort field, and the words the
// page header gives it.
namespace vesk::listings {

enum class RangeType {
    AllRecords = 0,
    FileStartToEnd = 1,
    StartAndEnd = 2,
    StartToFileEnd = 3,
    SingleRecord = 4,
};

struct ListingRange {
    int rangeType = 0;
    QString start{};
    QString end{};
};

// The WHERE text (empty for every record, else beginning with a blank) with its values as parameters,
// and the range's title. `dateError` when a date range lacks a date it needs: nothing else is set then.
struct RangeCondition {
    QString where{};
    std::vector<Value> parameters{};
    QString title{};
    bool dateError = false;
};

// `rangeField` as it goes into the WHERE text; `dates` when the range values are dates (the time
// periods by their beginning or ending date), else texts, compared without their outer blanks.
RangeCondition listingRangeCondition(const QString& rangeField, bool dates, const ListingRange& range);

} // namespace vesk::listings
