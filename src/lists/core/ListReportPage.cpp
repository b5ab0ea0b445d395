#include "lists/core/ListReportPage.h"

#include "lists/core/ListReportFields.h"

namespace vesk::lists {

ListReportPage::ListReportPage(db::Database& company, int pageLength)
    : m_company(company), m_pageLength(pageLength)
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
