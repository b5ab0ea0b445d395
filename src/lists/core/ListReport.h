#pragma once

#include <QString>
#include <QStringList>

#include "lists/core/ListReportDetails.h"
#include "lists/core/ListReportFields.h"
#include "lists/core/ListReportPage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// The list report: worklists written as fixed-width lines into [Report Text] in one of three formats.
namespace vesk::lists {

// The formats, as the print setup stores them (N2).
enum class ListReportFormat { Entry = 0, Posting = 1, Summary = 2 };

// The options of a print setup row (`General Setups`) that shape the report.
struct ListReportOptions {
    ListReportFormat format = ListReportFormat::Entry;
    // Blank lines after each item (N6).
    int blankLines = 0;
    ListReportDetailOptions details;
    // Unit cost and extension on the item lines, and the totals (N12).
    bool costs = false;
};
ListReportOptions readListReportOptions(const db::Recordset& setup);

// One run of the report over as many lists as it prints; the page fills on across them.
class ListReport {
public:
    ListReport(db::Database& company, const ListReportOptions& options, const ListReportFormats& formats);

    // Writes the list with the combo number whole. Nothing is written, and false answered, for the
    // marker of all lists, a list not on file, and a list whose report class is not among
    // `reportClasses` (all classes when it is null).
    bool PrintOneList(const QString& comboNumber, const QStringList* reportClasses);

private:
    void writeSummary(const db::Recordset& header, const QString& typeName);
    void writePageHeader(const db::Recordset& header, const QString& typeName, const ListHeadingWords& words);
    QString itemText(const db::Recordset& line) const;
    QStringList totalsText(const db::Recordset& header) const;

    db::Database& m_company;
    ListReportOptions m_options;
    ListReportFormats m_formats;
    ListReportPage m_page;
    ListReportDetails m_details;
    int m_pageNumber = 0;
};

} // namespace vesk::lists
