#include "shell/frmReportViewer.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/ReportRenderer.h"

namespace vesk::shell {

namespace {

// The report control's offset from the window's left and top edges; the margins on the right and at
// the bottom equal the left one, whatever the window's size.
constexpr int controlLeftTwips = 120;
constexpr int controlTopTwips = 120;

} // namespace

frmReportViewer::frmReportViewer(QWidget* parent)
    : Form(parent), lblNote(new QLabel(this)), VSPrinter1(new ui::ReportControl(this))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Vesk Report Viewer"));
    VSPrinter1->setObjectName(QStringLiteral("VSPrinter1"));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    QFont bold = lblNote->font();
    bold.setBold(true);
    lblNote->setFont(bold);
    lblNote->hide();

    const int left = ui::twipsToPixels(controlLeftTwips);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(left, ui::twipsToPixels(controlTopTwips), left, left);
    layout->addWidget(lblNote);
    layout->addWidget(VSPrinter1);

    ui::on(this, VSPrinter1, &ui::ReportControl::exportRequested,
           &frmReportViewer::VSPrinter1_ExportRequested);
}

void frmReportViewer::Form_Load()
{
    QWidget* mainWindow = window();
    if (mainWindow == this || !subWindow())
        return;
    const int mainHeight = ui::pixelsToTwips(mainWindow->frameGeometry().height());
    // The frame takes whole pixels; the width follows the height the frame really got.
    const int height = ui::pixelsToTwips(ui::twipsToPixels(int(std::lround(mainHeight * 0.75))));
    // The report control's tool bar shows every command, Export the last of them, rather than folding
    // the last ones behind its extension arrow: the window is at least as wide as the bar with the
    // control's margins and the frame beside it.
    const int frameWidth = subWindow()->sizeHint().width() - sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    const int barWidth = VSPrinter1->findChild<QToolBar*>()->sizeHint().width();
    const int leastWidth = ui::pixelsToTwips(barWidth + margins.left() + margins.right() + frameWidth);
    resizeTwips(std::max(int(std::lround(height * 0.8)), leastWidth), height);
}

void frmReportViewer::showNote(const QString& text)
{
    lblNote->setText(text);
    lblNote->setVisible(!text.isEmpty());
}

QString frmReportViewer::note() const
{
    return lblNote->isHidden() ? QString() : lblNote->text();
}

void frmReportViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        Form::keyPressEvent(event);
        return;
    }
    // The frame's close is the close box's: the window's closing steps run as they run for it.
    runHandler([this] {
        if (subWindow())
            subWindow()->close();
        else
            close();
    });
}

void frmReportViewer::VSPrinter1_ExportRequested()
{
    ChooseExportFile();
    try {
        VSPrinter1->writePendingExport();
    } catch (const RuntimeError& error) {
        ui::msgBox(error.description(), ui::Buttons::OK, ui::Icon::Critical, windowTitle());
    }
}

} // namespace vesk::shell
