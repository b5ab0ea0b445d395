#pragma once

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLabel;

namespace vesk::ui {
class ReportControl;
}

namespace vesk::shell {

// The one preview window of every printed output ("Vesk Report Viewer"). It is loaded on first use
// and stays loaded; each report replaces the document of its report control VSPrinter1, which
// shows, prints and exports it.
class frmReportViewer : public ui::Form, public ui::DefaultInstance<frmReportViewer> {
    Q_OBJECT

public:
    explicit frmReportViewer(QWidget* parent = nullptr);

    ui::ReportControl& reportControl() { return *VSPrinter1; }
    // A line above the report that tells the user what waits for the viewer to close ("Close this viewer
    // to see ..."), where the viewer covers the progress window that says so; the viewer shows it until it
    // is closed.
    void showNote(const QString& text);
    QString note() const;

protected:
    // Three quarters of the main window's height, and 0.8 of its own height wide, or as wide as its tool
    // bar needs to show every command.
    void Form_Load() override;
    // Escape closes the viewer, as its close box does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void VSPrinter1_ExportRequested();

    QLabel* lblNote;
    ui::ReportControl* VSPrinter1;
};

} // namespace vesk::shell
