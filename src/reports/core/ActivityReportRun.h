#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/DateTime.h"

namespace vesk {
class Progress;
}
namespace vesk::db {
class Database;
}

// The activity report run: one setup's report written into `Report Text`, ready for ShowReportText.
namespace vesk::reports {

struct ActivityReportRequest {
    qint32 setupNumber = 0;
    // The report's date condition; a comparative format's left side.
    QString dateClause;
    // A comparative format's right side: each side reports its own activity types over its own range.
    QString rightDateClause;
    bool allItems = true;
    bool allReportClasses = true;
    // The texts of the setup window's choices.
    QString rowFormat;
    QString costMethod;
    QString exceptionType;
    QString pricingMethod;
};

// The company's number formats and printed lines per page of the wide reports.
struct ReportFormats {
    QString quantityFormat;
    QString moneyFormat;
    QString percentFormat;
    qint32 linesPerPage = 66;
};

enum class ActivityReportEnd {
    Complete,     // the report is written
    Stopped,      // the user stopped it: what was written stands, marked as interrupted
    NotAvailable, // the sort method has no query in this version
    NoReport,     // no record fits the setup
    Refused,      // a row format the engine cannot report
    Failed,       // an error, told to the user
};

struct ActivityReportResult {
    ActivityReportEnd end = ActivityReportEnd::Failed;
    qint32 itemsPrinted = 0;
    // Whether `Report Text` holds a report to show.
    bool hasReport() const { return end == ActivityReportEnd::Complete || end == ActivityReportEnd::Stopped; }
};

struct ReportRunState;

// Runs `write` into `Report Text` as one transaction whatever the end (a commit of each line would sync
// the file for every line, and the lines are the run's own scratch), places the lines it left held,
// closes the run's recordsets, and tells an unexpected error "... occurred <where>."
ActivityReportResult RunReportWriter(db::Database& company, ReportRunState& run, Progress& progress,
                                     const QString& where,
                                     const std::function<ActivityReportResult()>& write);

// Selects, writes the records with their item, class and grand totals, and fills the percentage columns
// of the profit formats. Every end but a complete one tells the user why (beep and message). The stored
// queries "Activity Core" and "RCFilter" remain for the caller to delete.
ActivityReportResult RunActivityReport(db::Database& company, const ActivityReportRequest& request,
                                       const ReportFormats& formats, Progress& progress,
                                       const DateTime& reportDate = DateTime::today());

} // namespace vesk::reports
