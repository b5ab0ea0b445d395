#pragma once

#include <QString>

#include "reports/core/SortClauses.h"

namespace vesk::db {
class Database;
}

// The selection of an activity report: one query whose rows are the report's records, already joined
// with their items (`ItemsAR`) and sorted by the setup's sort method. A stored query "Activity Core"
// picks the records of the chosen activity types and dates (or one row per item for the summary and
// first/last row formats), "RCFilter" the chosen report classes; the caller deletes both after the run.
namespace vesk::reports {

struct ReportRunState;

struct SelectionRequest {
    qint32 setupNumber = 0;
    QString dateClause;      // "AND [Posting Date & Time] >= #m/d/yyyy# ...", #1/1/100# for an open start
    QString rightDateClause; // a comparative format's right side
    bool allItems = true;    // false: the setup's item set chooses
    bool allReportClasses = true; // false: its report class set chooses
    QString rowFormat;            // as the setup window shows it
    QString costMethod;
};

enum class SelectionOutcome {
    Rows,             // the report's rows are open, at least one
    NoQuery,          // the sort method has no query ("not yet available")
    NoRows,           // nothing to report
    RowFormatRefused, // a row format the engine cannot report, or cannot report in the setup's column
                      // format: nothing was selected or changed
};

struct ActivitySelection {
    SelectionOutcome outcome = SelectionOutcome::NoRows;
    SortClauses clauses;
    QString reportQuery;
};

// Reads the setup from `run.rsReportSetup` (its current row) and opens the report's rows into
// `run.rsReportRows`. The setup's own selection sets are only read: the stock on hand log listings take
// every available, standard type that is no balance forward without touching the setup's activity
// types. Database errors pass to the caller.
ActivitySelection SelectActivityRecords(db::Database& company, ReportRunState& run,
                                        const SelectionRequest& request);

inline constexpr const char16_t* activityCoreQuery = u"Activity Core";
inline constexpr const char16_t* reportClassFilterQuery = u"RCFilter";

} // namespace vesk::reports
