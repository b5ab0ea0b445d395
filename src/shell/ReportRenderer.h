#pragma once

#include <QPointer>
#include <QString>

namespace vesk::ui {
class ReportControl;
}

// The procedures that put reports into the preview window (frmReportViewer), shared by every report
// of the program.
//
// Text road: a report writes its fixed-width lines into the company's [Report Text] table and calls
// ShowReportText. Table road: the file listings call SetReportStyles, PrintReportHeader, build their
// tables on the viewer's document and shade the rows with ShadeTableRow. File output: a caller calls
// ChooseExportFile before it builds the report; the next document that ends is written to that file.
// A run that may end before its document does holds a ReportRunExport instead.
//
// None of them traps errors: a failure of the database or of the document reaches the caller.
namespace vesk::shell {

// Defines the styles "Normal" (Tahoma 10, 2pt before and after each paragraph), "55 Wide" (Courier
// New 10) and "90 Wide" (Courier New 8) on the viewer's document, with the company's lines per page
// for the two fixed-width ones; starts a new document in "Normal"; returns the heading shade, the
// light row shade and white as 32-bit colour values (red in the low byte).
void SetReportStyles(qint32& lngShadeColor1, qint32& lngShadeColor2, qint32& lngWhite);

// The page header of a table report (title and today's date, subtitle and company name) and the page
// footer: the title at the left, "Page n" at the right.
void PrintReportHeader(const QString& strTitle, const QString& strSubtitle);

// The back colour of cells 1 to lngColumns of row intRow (from 1) of the table being built: the odd
// colour for odd rows, the even colour for even ones.
void ShadeTableRow(qint16 intRow, qint32 lngColumns, qint32 lngOddRowColor, qint32 lngEvenRowColor);

// Renders [Report Text] in the order its lines were written, one paragraph each, in "55 Wide" when
// the title begins "Recipe", "List P" or "Key Ra" (case matters) and "90 Wide" otherwise; ends the
// document and shows the viewer in front. No lines: the "(No records in the selected range.)" table.
// strCallerCaption is not used.
void ShowReportText(const QString& strCallerCaption, const QString& strReportTitle);

// Asks for the HTML or RTF file the next report is written to. The file's extension decides the
// format; any other name gets the "Invalide Output File" message. A cancelled dialog or a refused name
// leaves no export pending.
void ChooseExportFile();

// The export file of one run of a report in the viewer. A run whose output is a file asks for it
// first (ChooseExportFile); any other run writes no file, so that one left pending by an earlier run
// is not written with this report. However the run ends (its document written, a cancel, a refusal,
// an error), it leaves no file name pending for the next report in the viewer.
class ReportRunExport {
public:
    explicit ReportRunExport(bool toFile);
    ~ReportRunExport();
    ReportRunExport(const ReportRunExport&) = delete;
    ReportRunExport& operator=(const ReportRunExport&) = delete;

    // False for a file run whose file was not chosen (a cancelled dialog or a refused name): nothing
    // is to be made.
    bool ready() const { return m_ready; }

private:
    QPointer<ui::ReportControl> m_viewer;
    bool m_ready = true;
};

} // namespace vesk::shell
