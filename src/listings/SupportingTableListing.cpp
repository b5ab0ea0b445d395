/*
 * Builds the listing of one supporting table as a report document and sends it to the screen, the
 * printer or a file. The file type picks a layout, the sort picks the order, heading and row
 * pattern within it, and the range becomes the query's condition. Each record adds its rows to one
 * open table and is shaded as a block. The company job is held from the first check until the
 * output is done, and the document is ended before ReportFinalOutput shows or prints it.
 */
#include "listings/SupportingTableListing.h"

#include "listings/ListingOutput.h"
#include "listings/core/SupportingListingLayouts.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/core/Services.h"
#include "shell/ReportRenderer.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::listings {

namespace {

const QString timePeriods = QStringLiteral("Time Periods");

void tellDateError()
{
    ui::beep();
    ui::msgBox(
        QStringLiteral("Error- the range start and end must be valid dates in this setup.  Enter new dates "
                       "and try again."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Time Period Listing Setup Error"));
}

// One body row of empty cells appended to the table being built, then filled: a cell's text is taken
// as it stands, whatever characters it holds.
void addBodyRow(ui::ReportDocument& document, const SupportingListingSort& sort, int columns,
                const QStringList& cells, qint32 headingShade)
{
    // The bars divide the cells, so a table of four columns needs three of them for an empty row.
    document.addTable(sort.format, sort.heading, QString(columns - 1, u'|'),
                      ui::colorFromValue(headingShade));
    const int row = document.tableRows();
    // Columns count from 1 and the list from 0. A short list leaves the remaining cells empty, and
    // a long one is cut at the last column.
    for (int column = 1; column <= columns && column <= int(cells.size()); ++column)
        document.setCellText(row, column, cells[column - 1]);
}

} // namespace

bool PrintSupportingTableListing(const SupportingListingRequest& request)
{
    // A listing is a job on the company like every other: refused while another job works, it draws
    // nothing into the viewer that job may be waiting on, and asks for no file.
    const shell::CompanyJob job(printingAListing());
    const SupportingListingLayout* layout = supportingListingLayout(request.fileType);
    // The sort is checked against the layout here because it is used as an index further down. For
    // an unknown file type or sort the query and the table are left out.
    const bool known = layout && request.sort >= 0 && request.sort < int(layout->sorts.size());
    RangeCondition range;
    if (known) {
        // A layout keeps its date sorts at the end: with firstDateSort 2, sorts 2 and up take
        // dates, and a negative value means that none do.
        const bool dates = layout->firstDateSort >= 0 && request.sort >= layout->firstDateSort;
        range =
            listingRangeCondition(layout->sorts[std::size_t(request.sort)].rangeField, dates, request.range);
        // Decided before the export file is asked for and before the viewer's document is touched,
        // so wrong dates leave both alone.
        if (range.dateError) {
            tellDateError();
            return false;
        }
    }
    const shell::ReportRunExport exported(request.output == int(TableListingOutput::File));
    ui::ReportControl& viewer = shell::frmReportViewer::instance().reportControl();

    qint32 headingShade = 0;
    qint32 evenShade = 0;
    qint32 white = 0;
    shell::SetReportStyles(headingShade, evenShade, white);
    ui::ReportDocument& document = viewer.document();
    if (known) {
        const SupportingListingSort& sort = layout->sorts[std::size_t(request.sort)];
        // This form of arg fills the three places in one pass, so a percent sign and digit inside
        // the condition are not filled in again.
        db::Recordset records = shell::session().dbCompany.openRecordset(
            QStringLiteral("Select * From %1 %2 %3").arg(layout->table, range.where, sort.orderBy),
            db::RecordsetType::Snapshot, range.parameters);
        shell::PrintReportHeader(layout->title, QStringLiteral("Range: ") + range.title);
        document.applyStyle(QStringLiteral("Normal"));
        document.startTable();
        document.setTableBorders(false);
        const int rowsPerRecord = int(sort.rows.size());
        qint64 count = 0;
        for (; !records.eof(); records.moveNext()) {
            ++count;
            for (const QStringList& cells : sort.rows)
                addBodyRow(document, sort, layout->columns, listingBodyRow(cells, records), headingShade);
            // The shade changes with the record, not the row, so the rows of one record stay
            // together to the eye: odd records are white, even ones shaded.
            const QColor shade = ui::colorFromValue(count % 2 != 0 ? white : evenShade);
            const int last = document.tableRows();
            // The record's rows are the last ones in the table: with two rows a record and six in
            // the table, rows 5 and 6.
            for (int row = last - rowsPerRecord + 1; row <= last; ++row)
                for (int column = 1; column <= layout->columns; ++column)
                    document.setCellBackColor(row, column, shade);
        }
        if (count == 0)
            addBodyRow(document, sort, layout->columns,
                       {QStringLiteral("(No records in the selected range.)")}, headingShade);
        document.endTable();
    }
    document.endDocument();
    switch (request.output) {
    case 0:
    case int(TableListingOutput::Screen):
    case int(TableListingOutput::File):
        ReportFinalOutput(false);
        return true;
    case int(TableListingOutput::Printer):
        ReportFinalOutput(true);
        return true;
    default:
        return false;
    }
}

void ReportFinalOutput(bool blnSendtoPrinter)
{
    shell::frmReportViewer& viewer = shell::frmReportViewer::instance();
    viewer.Show();
    viewer.raise();
    // Emptied after the viewer is shown, so that the file does not carry over to a later report.
    viewer.reportControl().setExportFile({});
    if (blnSendtoPrinter)
        viewer.reportControl().printDocument(true);
}

} // namespace vesk::listings
