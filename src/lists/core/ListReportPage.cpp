/*
 * Writes report lines as rows of [Report Text] while keeping count of the rows on the current
 * page. Callers ask fit for room before a block and then write it, adding rowsBeyond for lines
 * that run on.
 */
#include "lists/core/ListReportPage.h"

#include <algorithm>

#include "lists/core/ListReportFields.h"
#include "platform/runtime/RunOnLine.h"

namespace vesk::lists {

namespace {

// The company settings give no shorter page; a page header and the tallest block always fit on it.
constexpr int shortestPage = 57;

} // namespace

ListReportPage::ListReportPage(db::Database& company, int pageLength)
    : m_company(company), m_pageLength(std::max(pageLength, shortestPage))
{
}

void ListReportPage::write(const QString& line)
{
    for (const QString& row : runOnRows(line, listReportWidth)) {
        m_company.execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES (?)"), {Value(row)},
                          db::OnRowError::Fail);
        ++m_linesOnPage;
    }
}

int ListReportPage::rowsBeyond(const QStringList& lines)
{
    qsizetype rows = 0;
    for (const QString& line : lines)
        rows += runOnRows(line, listReportWidth).size();
    return int(rows - lines.size());
}

bool ListReportPage::fit(int needed)
{
    // Lines reserved or run on can push the count past the end, where no padding is left to write.
    if (m_linesOnPage > m_pageLength) {
        m_linesOnPage = 0;
        return true;
    }
    // With 50 of 57 lines used, 57 - 50 - 1 = 6: a block of 6 stays, one of 7 starts a new page
    // after 7 blank lines.
    if (m_pageLength - m_linesOnPage - 1 >= needed)
        return false;
    while (m_linesOnPage < m_pageLength)
        write(QStringLiteral(" "));
    m_linesOnPage = 0;
    return true;
}

} // namespace vesk::lists
