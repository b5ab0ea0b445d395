#include "listings/core/TextReport.h"

#include <exception>

#include "platform/runtime/Format.h"
#include "platform/runtime/RunOnLine.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"

namespace vesk::listings {

// Each field is one new text, padded (or cut) where it is made: a report has several on every line.
QString leftIn(const QString& text, qsizetype width)
{
    return text.leftJustified(width, u' ');
}

QString rightIn(const QString& text, qsizetype width)
{
    return text.rightJustified(width, u' ');
}

QString cutDown(const QString& text, qsizetype width)
{
    return text.leftJustified(width, u' ', true);
}

QString pageDate(const DateTime& date)
{
    return vb::Format(Value(date), u"mm-dd-yyyy");
}

TextReport::TextReport(db::Database company, qsizetype width, Heading breakHeading, Storing storing)
    : m_company(company), m_width(width), m_breakHeading(std::move(breakHeading)),
      m_linesPerStatement(storing == Storing::ByHundreds ? 100 : 1),
      m_errorsUnderway(std::uncaught_exceptions())
{
    m_company.execute(QStringLiteral("DELETE FROM [Report Text]"));
}

namespace {

// Tells the user that a report dropped without finish() lacks its last lines: a destructor cannot
// throw the error on.
void tellLinesLost(const QString& why, std::size_t lines)
{
    try {
        ui::beep();
        // "the report's last 50 lines were stored: ... without them", "the report's last line was stored:
        // ... without it".
        const bool one = lines == 1;
        ui::msgBox(QStringLiteral("An unexpected '%1' error occurred while the report's last %2 stored: the "
                                  "report ends without %3.")
                       .arg(why,
                            one ? QStringLiteral("line was")
                                : QString::number(lines) + QStringLiteral(" lines were"),
                            one ? QStringLiteral("it") : QStringLiteral("them")),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Untrapped Error"));
    } catch (const std::exception&) {
        // No one to tell (no message service in force).
    }
}

} // namespace

TextReport::~TextReport()
{
    if (m_pending.empty() || std::uncaught_exceptions() > m_errorsUnderway)
        return;
    const std::size_t lines = m_pending.size();
    try {
        finish();
    } catch (const RuntimeError& error) {
        tellLinesLost(error.description(), lines);
    } catch (const std::exception& error) {
        tellLinesLost(QString::fromLocal8Bit(error.what()), lines);
    }
}

namespace {

// The statement that appends `count` lines in their order, one row each.
QString appendingLines(std::size_t count)
{
    QString sql = QStringLiteral("INSERT INTO [Report Text] ([Line]) SELECT ?");
    for (std::size_t line = 1; line < count; ++line)
        sql += QStringLiteral(" UNION ALL SELECT ?");
    return sql;
}

} // namespace

void TextReport::writeLine(const QString& line)
{
    for (const QString& row : runOnRows(line, m_width))
        storeRow(row);
}

void TextReport::storeRow(const QString& row)
{
    m_pending.push_back(Value(row));
    ++m_linesWritten;
    if (m_pending.size() == m_linesPerStatement)
        finish();
}

void TextReport::finish()
{
    if (m_pending.empty())
        return;
    // Each line is a new row, numbered after the last: ShowReportText reads them back in that order.
    if (m_fullStatement.isEmpty())
        m_fullStatement = appendingLines(m_linesPerStatement);
    try {
        m_company.execute(m_pending.size() == m_linesPerStatement ? m_fullStatement
                                                                  : appendingLines(m_pending.size()),
                          m_pending, db::OnRowError::Fail);
    } catch (...) {
        // Lines whose error reached the caller are not stored, nor told, again.
        m_pending.clear();
        throw;
    }
    m_pending.clear();
}

void TextReport::writeLines(const QStringList& lines)
{
    for (const QString& line : lines)
        writeLine(line);
}

bool TextReport::writeBlock(const QStringList& lines, qint64 linesToAdd, qint64 linesNeeded)
{
    QStringList rows;
    for (const QString& line : lines)
        rows += runOnRows(line, m_width);
    const qint64 more = rows.size() - lines.size();
    const bool broken = checkPageBreak(linesToAdd + more, linesNeeded + more);
    for (const QString& row : rows)
        storeRow(row);
    return broken;
}

bool TextReport::checkPageBreak(qint64 linesToAdd, qint64 linesNeeded)
{
    if (m_pageLength - m_lineCount >= linesNeeded) {
        m_lineCount += linesToAdd;
        return false;
    }
    for (; m_lineCount < m_pageLength; ++m_lineCount)
        writeLine(QStringLiteral(" "));
    ++m_pageNumber;
    const QStringList heading = m_breakHeading(m_pageNumber);
    writeLines(heading);
    m_lineCount = heading.size() + linesToAdd;
    return true;
}

} // namespace vesk::listings
