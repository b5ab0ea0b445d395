#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

// The pages of the list report as its lines go into [Report Text].
namespace vesk::lists {

// Writes the report's lines and counts those on the current page, across the lists of a run. Every
// line written counts, the page headers' included, so that a list that starts on a page another list
// has partly filled counts on from there and its blocks break where the page really ends.
// A page is never shorter than 57 lines, the shortest the company settings give.
class ListReportPage {
public:
    ListReportPage(db::Database& company, int pageLength);

    // Appends a line. One wider than the report runs on to further rows (runOnRows), each counted.
    void write(const QString& line);
    // The rows that the lines take besides one each: what a block holding them needs besides its lines.
    static int rowsBeyond(const QStringList& lines);
    // Counts lines that hold a place on the page without being written.
    void reserve(int lines) { m_linesOnPage += lines; }
    // Keeps `needed` lines together: when they do not fit with one spare line below them, fills the
    // rest of the page with blank lines and answers true (a new page begins). A page counted fuller
    // than its length begins a new page at once.
    bool fit(int needed);

    qint64 linesOnPage() const { return m_linesOnPage; }
    int pageLength() const { return m_pageLength; }

private:
    db::Database& m_company;
    int m_pageLength;
    qint64 m_linesOnPage = 0;
};

} // namespace vesk::lists
