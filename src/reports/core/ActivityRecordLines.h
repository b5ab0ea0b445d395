#pragma once

#include <QString>

#include "reports/core/ExceptionRanges.h"
#include "reports/core/SortClauses.h"

// One record of an activity report written as lines: converted to the report unit, priced, tested
// against the exception ranges, its class and item opened where they change, its line in the layout of
// the column format, added to the item, class and grand totals, followed by the spacing lines.
namespace vesk::reports {

struct ReportRunState;

struct RecordLineOptions {
    QString rowFormat;
    QString costMethod;
    QString exceptionType;
    QString pricingMethod;
    ExceptionLimits limits;
};

// Writes the current row of `run.rsReportRows`; answers false when the exception ranges leave the record
// out (it then writes, adds and changes nothing).
bool PrintActivityRecord(ReportRunState& run, const RecordLineOptions& options, const SortClauses& clauses);

// The sign with which a record's type changes the stock on hand in the log listings (37 periodic, 38
// perpetual): +1, -1, or 0 for a type that changes nothing there.
int stockOnHandSign(qint32 columnFormat, const QString& type);

} // namespace vesk::reports
