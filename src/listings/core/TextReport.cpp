#include "listings/core/TextReport.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace vesk::listings {

QString leftIn(const QString& text, qsizetype width)
{
    return text.size() >= width ? text : text + vb::Space(width - text.size());
}

QString rightIn(const QString& text, qsizetype width)
{
    return text.size() >= width ? text : vb::Space(width - text.size()) + text;
}

QString cutDown(const QString& text, qsizetype width)
{
    return leftIn(vb::Left(text, width), width);
}

QString pageDate(const DateTime& date)
{
    return vb::Format(Value(date), u"mm-dd-yyyy");
}

TextReport::TextReport(db::Database company, qsizetype width, Heading breakHeading)
    : m_company(company), m_width(width), m_breakHeading(std::move(breakHeading))
{
    m_company.execute(QStringLiteral("DELETE FROM [Report Text]"));
}

void TextReport::writeLine(const QString& line)
{
    // Each line is a new row, numbered after the last: ShowReportText reads them back in that order.
    m_company.execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES (?)"),
                      {Value(vb::Left(line, m_width))}, db::OnRowError::Fail);
    ++m_linesWritten;
}

void TextReport::writeLines(const QStringList& lines)
{
    for (const QString& line : lines)
        writeLine(line);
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
