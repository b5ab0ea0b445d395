#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// The pages of the text reports. Every line goes into `Report Text`, in the order written; pages exist
// only as a count of lines: each page but the last holds exactly the run's page length (heading, body
// and filler lines), so every heading follows the previous one after that many lines. A block longer
// than a page overfills its page.
namespace vesk::reports {

struct ReportRunState;

inline constexpr int reportLineWidth = 90;

// Empties `Report Text`, opens it for appending and starts the page count: page 0, no line used, the
// given page length. The first heading comes next.
void BeginReportText(ReportRunState& run, db::Database& company, qint32 linesPerPage);

// Appends one line cut to 90 characters (a shorter one is stored as it is). The caller counted it.
void WriteReportLine(ReportRunState& run, const QString& strText);

// Announces a block of `intLines` lines that needs `intLinesNeeded` free lines on the page to begin
// there: when fewer are left, the page is filled with filler lines (" ") and a new page's heading is
// written; otherwise the block's lines are counted on this page.
void CheckPageBreak(ReportRunState& run, qint32 intLines, qint32 intLinesNeeded, const QString& strRowFormat);

// The next page's heading: a line of 90 blanks, the title (the setup's name, the date "m/d/yy", the page
// number), the column titles of the setup's column format and row format, and a rule of 90 hyphens; the
// page then counts the heading's lines and `intLines`.
void PrintPageHeading(ReportRunState& run, qint32 intLines, const QString& strRowFormat);

} // namespace vesk::reports
