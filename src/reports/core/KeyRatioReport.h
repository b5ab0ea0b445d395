#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "reports/core/ActivityReportRun.h"

namespace vesk {
class Progress;
}
namespace vesk::db {
class Database;
}

// The key ratio report: the KR records posting writes into `Activity File`, one per key ratio and posted
// list, shown as each key ratio's numerator amount, denominator amount and their ratio.
namespace vesk::reports {

struct KeyRatioReportRequest {
    qint32 setupNumber = 0; // the `Activity Report Setups` row (its name heads the pages, its limits
                            // are the exception ranges)
    // The report's range in whole days; an empty end means an open range on that side.
    std::optional<DateTime> firstDay;
    std::optional<DateTime> lastDay;
    // False: only key ratios of the report classes in the setup's set "ActivityRC n".
    bool allReportClasses = true;
    QString rowFormat;     // "Range Summary", "Period Summaries" or "Log Records"
    QString exceptionType; // "Key Ratio", "Ratio Change", "Ratio Change %"; anything else tests nothing
};

// Writes the report into `Report Text`, ready for ShowReportText when the result has a report:
// "Range Summary" one line per key ratio over the range; "Period Summaries" one line per key ratio and
// user time period that begins in the range, grouped by key ratio and period type with the change from
// period to period and the group's totals; "Log Records" one line per KR record, grouped by key ratio
// with its totals. A setup limited to report classes with none chosen, and a range without KR records,
// end with a message and leave `Report Text` as it was.
ActivityReportResult RunKeyRatioReport(db::Database& company, const KeyRatioReportRequest& request,
                                       const ReportFormats& formats, Progress& progress,
                                       const DateTime& reportDate = DateTime::today());

} // namespace vesk::reports
