#pragma once

#include <functional>
#include <optional>

#include <QString>

namespace vesk::db {
class Database;
}

// The pages of the text reports. Every line goes into `Report Text`, in the order written; pages exist
// only as a count of lines: each page but the last holds exactly the run's page length (heading, body
// and filler lines), so every heading follows the previous one after that many lines. A line wider than
// the page's 90 characters runs on to further rows (runOnRows) and counts each of them. A block longer
// than a page overfills its page.
namespace vesk::reports {

struct ReportRunState;

inline constexpr int reportLineWidth = 90;

// Empties `Report Text`, opens it for appending and starts the page count: page 0, no line used, no
// block held, the given page length. The first heading comes next.
void BeginReportText(ReportRunState& run, db::Database& company, qint32 linesPerPage);

// Writes one line. A line written inside an announced block (below) is held with the block (and shown
// to the run's `noticeHeldLine` where it holds its lines to its end); any other (the caller counted it)
// is stored at once, in as many rows as it runs on to.
void WriteReportLine(ReportRunState& run, const QString& strText);

// Announces a block of `intLines` lines that needs `intLinesNeeded` free lines on the page to begin
// there; the lines written after it are the block's. The block is held until the next one is announced
// (every block of a run that holds its lines to its end, `holdToEnd`, until PlaceReportLines), so that
// its lines are measured before its page is chosen: the rows that a line runs on to count as lines of
// the block, needed and announced. When fewer lines are left on the page than it needs, the page is
// filled with filler lines (" ") and a new page's heading is written; otherwise the block's lines are
// counted on this page. Its lines are stored then. A run that holds its lines to its end keeps in
// memory only the block being written: the blocks before it wait in a temporary file, so the lines it
// holds take no more memory in a long report than in a short one.
void CheckPageBreak(ReportRunState& run, qint32 intLines, qint32 intLinesNeeded, const QString& strRowFormat);

// Makes the temporary file in which a run that holds its lines to its end keeps the blocks before the
// one it writes, in the system's folder for temporary files; called once the run's text is begun, before
// anything is selected. Answers nothing when the file is made, else what to tell the user: the folder
// the report needs to write in and why it cannot. A block that cannot be written there later, the
// disk full, ends the run with error 61, "Disk full".
std::optional<QString> OpenHeldBlockFile(ReportRunState& run);

// What a stopped report tells and ends its text with: "3 items printed.", "1 item printed.".
QString itemsPrintedText(qint64 count);

// Places the held blocks on their pages, in the order announced, and stores their lines; a run calls it
// before it reads its lines back or writes lines of its own after them, and at its end. `complete`,
// where given, makes each line what it is to print before the line is measured (the percentage
// columns of the profit formats).
void PlaceReportLines(ReportRunState& run, const std::function<void(QString&)>& complete = {});

// The next page's heading, stored at once: a line of 90 blanks, the title (the setup's name, the date
// "m/d/yy", the page number), the column titles of the setup's column format and row format, and a rule
// of 90 hyphens; the page then counts the heading's lines and `intLines`.
void PrintPageHeading(ReportRunState& run, qint32 intLines, const QString& strRowFormat);

} // namespace vesk::reports
