/*
 * Builds reports on the one document of the preview window's report control, so the functions here
 * share its state and the order of their calls matters. SetReportStyles starts the document,
 * tables or text lines are then added, and ending the document completes the report;
 * ShowReportText runs that whole sequence itself from the [Report Text] table. The export file is
 * state of the same control: ChooseExportFile sets it before a run, and ReportRunExport clears it
 * before and after one.
 */
#include "shell/ReportRenderer.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/ReportExport.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::shell {

namespace {

const QString normalStyle = QStringLiteral("Normal");
const QString narrowStyle = QStringLiteral("55 Wide");
const QString wideStyle = QStringLiteral("90 Wide");

ui::ReportDocument& viewerDocument()
{
    return frmReportViewer::instance().reportControl().document();
}

} // namespace

// The three colours are outputs whose incoming values are not read. With red in the low byte, the
// heading shade is 191 + 194 * 256 + 255 * 65536 = 16761535.
void SetReportStyles(qint32& lngShadeColor1, qint32& lngShadeColor2, qint32& lngWhite)
{
    ui::ReportDocument& document = viewerDocument();
    const NumberFormats& formats = session().formats;
    document.defineStyle(normalStyle, {QStringLiteral("Tahoma"), 10, false, 2, 2, 0});
    document.defineStyle(narrowStyle,
                         {QStringLiteral("Courier New"), 10, false, 0, 0, formats.intLinesPerPage10Cpi});
    document.defineStyle(wideStyle,
                         {QStringLiteral("Courier New"), 8, false, 0, 0, formats.intLinesPerPage12Cpi});
    document.startDocument();
    document.applyStyle(normalStyle);
    lngShadeColor1 = ui::rgbColor(191, 194, 255);
    lngShadeColor2 = ui::rgbColor(225, 232, 255);
    lngWhite = ui::rgbColor(255, 255, 255);
}

void PrintReportHeader(const QString& strTitle, const QString& strSubtitle)
{
    ui::ReportDocument& document = viewerDocument();
    document.startTable();
    document.setTableBorders(false);
    document.setTableColumns(2);
    document.setTableRows(2);
    // The two widths add up to 6.5, the same total as the no-records table in ShowReportText.
    document.setColumnWidth(1, 3.5);
    document.setColumnWidth(2, 3);
    document.setCellText(1, 1, strTitle);
    document.setCellFontSize(1, 1, 14);
    document.setCellBold(1, 1, true);
    document.setCellText(1, 2, shortDateText(DateTime::today()));
    document.setCellAlignment(1, 2, ui::Alignment::Centre);
    document.setCellText(2, 1, strSubtitle);
    document.setCellText(2, 2, session().strCompanyName);
    document.setCellAlignment(2, 2, ui::Alignment::Centre);
    document.endTable();
    // The bars part the footer into left, centre and right; the blank between them leaves the
    // centre empty.
    document.setFooter(strTitle + QStringLiteral("| |Page %d"));
}

void ShadeTableRow(qint16 intRow, qint32 lngColumns, qint32 lngOddRowColor, qint32 lngEvenRowColor)
{
    ui::ReportDocument& document = viewerDocument();
    // Row 3 leaves a remainder of 1 and takes the odd colour, row 4 the even one.
    const QColor color = ui::colorFromValue(intRow % 2 != 0 ? lngOddRowColor : lngEvenRowColor);
    for (qint32 column = 1; column <= lngColumns; ++column)
        document.setCellBackColor(intRow, column, color);
}

void ShowReportText(const QString&, const QString& strReportTitle)
{
    qint32 lngShadeColor1 = 0;
    qint32 lngShadeColor2 = 0;
    qint32 lngWhite = 0;
    SetReportStyles(lngShadeColor1, lngShadeColor2, lngWhite);
    ui::ReportDocument& document = viewerDocument();

    // The table opened as a table, without an index, walks its rows in the order they were written;
    // a query without ORDER BY promises no order at all.
    db::Recordset rsReport =
        session().dbCompany.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);

    // "List Processing" is cut to "List P" and prints narrow; "List of Items" gives "List o" and
    // prints wide, as does any title shorter than six characters.
    const QString strStart = strReportTitle.left(6);
    const bool narrow = strStart == u"Recipe" || strStart == u"List P" || strStart == u"Key Ra";
    document.applyStyle(narrow ? narrowStyle : wideStyle);

    qint64 lngLines = 0;
    // An empty recordset stands at both ends at once.
    for (; !rsReport.bof() && !rsReport.eof(); rsReport.moveNext()) {
        // A Null line becomes an empty paragraph and still counts, so a report of blank lines does
        // not get the no-records table.
        document.addParagraph(rsReport.value(u"Line").orIfNull(QString()).toText());
        ++lngLines;
    }
    if (lngLines == 0)
        document.addTable(QStringLiteral("<6.5in"), {}, QStringLiteral("(No records in the selected range.)"),
                          {}, ui::colorFromValue(lngShadeColor1));
    document.endDocument();
    frmReportViewer::instance().Show();
    rsReport.close();
}

void ChooseExportFile()
{
    ui::ReportControl& control = frmReportViewer::instance().reportControl();
    // A choice holds for the next report only: a cancelled dialog or a refused name leaves none.
    control.setExportFile({});
    ui::FileRequest request;
    request.filter = QStringLiteral("HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|");
    const std::optional<QString> strFileName = ui::chooseFileToSave(request);
    if (!strFileName)
        return;
    const std::optional<ui::ExportFormat> format = ui::exportFormatOfFile(*strFileName);
    if (!format) {
        ui::msgBox(QStringLiteral("No HTML or RTF file was selected for output.  Name a valid output file or "
                                  "choose another output type."),
                   ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Invalide Output File"));
        return;
    }
    // Name and format are set together, once both are known to be usable; the early returns above
    // leave the name empty, which is how ReportRunExport recognises a refusal.
    control.setExportFile(*strFileName);
    control.setExportFormat(*format);
}

ReportRunExport::ReportRunExport(bool toFile) : m_viewer(&frmReportViewer::instance().reportControl())
{
    // Cleared for a run without a file too, or a name left from an earlier choice would be written
    // with this report.
    m_viewer->setExportFile({});
    if (toFile) {
        ChooseExportFile();
        // ChooseExportFile returns nothing, so its outcome is read back from the control. The
        // pointer is tested again because it turns null if the control is destroyed while the
        // dialog is open.
        m_ready = m_viewer && !m_viewer->exportFile().isEmpty();
    }
}

// The object must live until the run's document has ended; destroyed sooner, it would clear the
// name before the file is written.
ReportRunExport::~ReportRunExport()
{
    // The viewer may have been closed while the run let events run.
    if (m_viewer)
        m_viewer->setExportFile({});
}

} // namespace vesk::shell
