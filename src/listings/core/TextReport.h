#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"

// The fixed-width text reports that the item listing and the recipe printout write into the
// company's [Report Text] table for ShowReportText: the lines, each running on to further rows where it
// is wider than the report (runOnRows), and the pages, kept by a line count so that a block of lines
// never straddles two pages.
namespace vesk::listings {

// A value set in a field of `width` characters, blank-padded: left- or right-aligned. A text longer
// than its field is kept whole (an amount must never lose digits); cutDown cuts it to the field.
QString leftIn(const QString& text, qsizetype width);
QString rightIn(const QString& text, qsizetype width);
QString cutDown(const QString& text, qsizetype width);

// Today's date as the page headings show it, "mm-dd-yyyy".
QString pageDate(const DateTime& date);

class TextReport {
public:
    // The lines of a page heading after a break, for the page number given.
    using Heading = std::function<QStringList(qint64 pageNumber)>;

    // How the lines reach [Report Text]: each when it is written, or a hundred by one statement (a
    // report of thousands of lines spends less on its statements), the rest when the report ends.
    enum class Storing { EachLine, ByHundreds };

    // Empties [Report Text]; every line written afterwards is stored in rows of `width` characters.
    TextReport(db::Database company, qsizetype width, Heading breakHeading,
               Storing storing = Storing::EachLine);
    // A report ends where it is dropped: the lines not yet stored are stored then, unless an error is
    // on its way out past it (its run is failing and rolls back; nothing more is written for it). A
    // database error there cannot leave a destructor and is told to the user in a message; a run that
    // must hear of it (to roll back) ends the report with finish() first, inside that work.
    ~TextReport();
    TextReport(const TextReport&) = delete;
    TextReport& operator=(const TextReport&) = delete;

    void writeLine(const QString& line);
    void writeLines(const QStringList& lines);
    // Stores the lines not yet stored; a database error goes to the caller. Writing may go on after.
    void finish();

    // Before a block that counts `linesToAdd` lines and needs `linesNeeded` free lines on the page:
    // when fewer are free, fills the page with lines of one blank, starts the next page with the break
    // heading and counts the heading and the block on it. Answers whether the page was broken. The
    // block's lines are counted as announced: a block whose lines may run on is written by writeBlock.
    bool checkPageBreak(qint64 linesToAdd, qint64 linesNeeded);
    // A block's lines, measured first: checkPageBreak with the rows its lines run on to besides one each
    // added to the lines it counts and needs, then the lines.
    bool writeBlock(const QStringList& lines, qint64 linesToAdd, qint64 linesNeeded);

    qint64 pageNumber() const { return m_pageNumber; }
    void setPageNumber(qint64 page) { m_pageNumber = page; }
    qint64 lineCount() const { return m_lineCount; }
    void setLineCount(qint64 count) { m_lineCount = count; }
    qint64 pageLength() const { return m_pageLength; }
    void setPageLength(qint64 length) { m_pageLength = length; }
    // Lines written in all.
    qint64 linesWritten() const { return m_linesWritten; }

private:
    void storeRow(const QString& row);

    db::Database m_company;
    qsizetype m_width;
    Heading m_breakHeading;
    std::size_t m_linesPerStatement;
    int m_errorsUnderway;         // errors on their way out when the report was made
    std::vector<Value> m_pending; // written, not yet stored
    QString m_fullStatement;
    qint64 m_pageNumber = 1;
    qint64 m_lineCount = 0;
    qint64 m_pageLength = 0;
    qint64 m_linesWritten = 0;
};

} // namespace vesk::listings
