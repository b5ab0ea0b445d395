#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "platform/ui/ReportDocument.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace vesk::ui {

// The report control of the preview window: it holds the document the report procedures build,
// shows its pages, prints it and writes it to a file. The tool bar pages through the document,
// zooms, prints and asks for an export (the window owning the control chooses the file).
//
// Export: with an export file set, the next document that ends is written to it in the export format
// and the file name is cleared, so that a later report never overwrites it unasked.
class ReportControl : public QWidget {
    Q_OBJECT

public:
    enum class Zoom { WholePage, PageWidth, TwoPages, Thumbnail };

    explicit ReportControl(QWidget* parent = nullptr);
    ~ReportControl() override;

    ReportDocument& document() { return m_document; }
    const ReportDocument& document() const { return m_document; }

    const QString& exportFile() const { return m_exportFile; }
    void setExportFile(const QString& path) { m_exportFile = path; }
    ExportFormat exportFormat() const { return m_exportFormat; }
    void setExportFormat(ExportFormat format) { m_exportFormat = format; }
    // Writes the document to the export file, when one is set, and clears the name; raises the
    // runtime error 75 when the file cannot be written (the name is cleared all the same).
    void writePendingExport();

    // Prints the document; with `askFirst` through the print dialog, which the user may decline.
    // True when every page went to the printer. A progress box tells the page and offers Cancel.
    bool printDocument(bool askFirst);
    // The printer printDocument uses, as the user left it in the print dialog.
    QPrinter& printer() { return *m_printer; }

    // The pages shown; they follow the document when it ends.
    int pageCount() const;
    int currentPage() const;
    void showPage(int pageNumber);
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);

Q_SIGNALS:
    // The user asked to write the shown report to a file.
    void exportRequested();

private:
    void documentEnded();
    void updateNavigation();

    ReportDocument m_document;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QString m_exportFile;
    ExportFormat m_exportFormat = ExportFormat::Html;
    Zoom m_zoom = Zoom::WholePage;

    QToolBar* m_toolBar;
    QPrintPreviewWidget* m_preview;
    QAction* m_firstPage;
    QAction* m_previousPage;
    QAction* m_nextPage;
    QAction* m_lastPage;
    QLabel* m_pageLabel;
};

} // namespace vesk::ui
