#include "lists/core/ListReportPage.h"

#include <algorithm>

#include "lists/core/ListReportFields.h"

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
    m_company.execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES (?)"),
                      {Value(line.left(listReportWidth))}, db::OnRowError::Fail);
    ++m_linesOnPage;
}

bool ListReportPage::fit(int needed)
{
    if (m_linesOnPage > m_pageLength) {
        m_linesOnPage = 0;
        return true;
    }
    if (m_pageLength - m_linesOnPage - 1 >= needed)
        return false;
    while (m_linesOnPage < m_pageLength)
        write(QStringLiteral(" "));
    m_linesOnPage = 0;
    return true;
}

} // namespace vesk::lists
