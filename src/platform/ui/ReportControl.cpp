/*
 * Shows a report document page by page in a Qt print preview and sends the same document to a
 * printer or a file. When the document ends, its listener makes the preview repaint, which renders
 * the document into a printer reserved for the preview; the page label and buttons are refreshed
 * next, and a waiting export is written last. Paging and zooming act on the preview alone.
 * Printing renders the document afresh to a second printer, so choices made in the print dialog
 * leave the preview untouched.
 */
#include "platform/ui/ReportControl.h"

#include <algorithm>
#include <utility>

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "platform/ui/ReportExport.h"
#include "platform/ui/ReportLayout.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

namespace {

// The zoom of thumbnails: small enough for a dozen pages at a glance, large enough to tell them apart.
constexpr qreal thumbnailZoom = 0.2;

// The tool bar owns the action. The tool tip drops the mnemonic mark, so "&Print" shows as
// "Print".
QAction* addToolBarAction(QToolBar* toolBar, const QString& name, const QString& text,
                          QStyle::StandardPixmap icon)
{
    QAction* action = toolBar->addAction(toolBar->style()->standardIcon(icon), text);
    action->setObjectName(name);
    action->setToolTip(QString(text).remove(u'&'));
    return action;
}

} // namespace

// The preview widget keeps a plain pointer to its printer, so m_previewPrinter must stay declared
// before m_preview in the class: members are built in declaration order.
ReportControl::ReportControl(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_toolBar(new QToolBar(this)),
      m_preview(new QPrintPreviewWidget(m_previewPrinter.get(), this))
{
    preparePagedDevice(*m_previewPrinter, m_document.pageSetup());
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_preview->setObjectName(QStringLiteral("preview"));

    m_firstPage = addToolBarAction(m_toolBar, QStringLiteral("firstPage"), QStringLiteral("First Page"),
                                   QStyle::SP_MediaSkipBackward);
    m_previousPage = addToolBarAction(m_toolBar, QStringLiteral("previousPage"),
                                      QStringLiteral("Previous Page"), QStyle::SP_ArrowBack);
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    m_toolBar->addWidget(m_pageLabel);
    m_nextPage = addToolBarAction(m_toolBar, QStringLiteral("nextPage"), QStringLiteral("Next Page"),
                                  QStyle::SP_ArrowForward);
    m_lastPage = addToolBarAction(m_toolBar, QStringLiteral("lastPage"), QStringLiteral("Last Page"),
                                  QStyle::SP_MediaSkipForward);
    m_toolBar->addSeparator();

    auto* zoomButton = new QToolButton(m_toolBar);
    zoomButton->setObjectName(QStringLiteral("zoom"));
    zoomButton->setText(QStringLiteral("&Zoom"));
    zoomButton->setPopupMode(QToolButton::InstantPopup);
    auto* zoomMenu = new QMenu(zoomButton);
    zoomMenu->setObjectName(QStringLiteral("zoomMenu"));
    auto* zoomChoices = new QActionGroup(zoomMenu);
    const std::pair<Zoom, QString> zooms[] = {{Zoom::WholePage, QStringLiteral("Whole &Page")},
                                              {Zoom::PageWidth, QStringLiteral("Page &Width")},
                                              {Zoom::TwoPages, QStringLiteral("&Two Pages")},
                                              {Zoom::Thumbnail, QStringLiteral("Thumb&nail")}};
    for (const auto& [zoom, text] : zooms) {
        QAction* action = zoomMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(zoom == m_zoom);
        // An action group is exclusive by default, so checking one zoom unchecks the one before.
        zoomChoices->addAction(action);
        // The init capture copies the value, because a structured binding cannot be captured by
        // its plain name before C++20.
        connect(action, &QAction::triggered, this, [this, zoom = zoom] { setZoom(zoom); });
    }
    // setMenu does not take ownership; the menu is freed through the parent given when it was
    // created.
    zoomButton->setMenu(zoomMenu);
    m_toolBar->addWidget(zoomButton);
    m_toolBar->addSeparator();

    QAction* print = addToolBarAction(m_toolBar, QStringLiteral("print"), QStringLiteral("&Print"),
                                      QStyle::SP_DialogOkButton);
    QAction* exportFile = addToolBarAction(m_toolBar, QStringLiteral("export"), QStringLiteral("&Export"),
                                           QStyle::SP_DialogSaveButton);
    // These two show their text beside the icon. The cast holds because a tool bar makes a
    // QToolButton for a plain action.
    for (QAction* action : {print, exportFile})
        qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))
            ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);

    // Runs at each repaint of the preview. The page setup is applied again first, since it may
    // differ from the one in force when the control was built.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        preparePagedDevice(*printer, m_document.pageSetup());
        renderReport(m_document, *printer);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportControl::updateNavigation);
    connect(m_firstPage, &QAction::triggered, this, [this] { showPage(1); });
    connect(m_previousPage, &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
    connect(m_nextPage, &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
    connect(m_lastPage, &QAction::triggered, this, [this] { showPage(pageCount()); });
    connect(print, &QAction::triggered, this, [this] { runGuarded(this, [this] { printDocument(true); }); });
    connect(exportFile, &QAction::triggered, this, &ReportControl::exportRequested);

    // Set only now because the listener reaches the preview, the label and the page actions, which
    // must exist by then.
    m_document.setEndListener([this] { documentEnded(); });
    // The check mark in the menu does not touch the preview, so the initial zoom is applied here.
    setZoom(m_zoom);
    updateNavigation();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ReportControl::~ReportControl() = default;

bool ReportControl::printDocument(bool askFirst)
{
    // Applied before the dialog, so that it opens with the document's page setup.
    preparePagedDevice(*m_printer, m_document.pageSetup());
    if (askFirst && !askToPrint(*m_printer))
        return false;
    // The dialog may have brought the printer's own margins back; the layout places everything itself.
    m_printer->setFullPage(true);
    m_printer->setPageMargins(QMarginsF(), QPageLayout::Point);

    const int count = m_document.pageCount();
    QProgressDialog progress(QString(), QStringLiteral("Cancel"), 0, count, this);
    progress.setWindowTitle(QStringLiteral("Printing..."));
    progress.setWindowModality(Qt::WindowModal);
    // For page 3 of 10 the bar stands at 2, the pages already done. On a modal progress dialog
    // setValue processes events, so a click on Cancel is noticed before wasCanceled is read;
    // returning false hands the cancellation to the renderer.
    const ProcessOutcome outcome = renderReport(m_document, *m_printer, [&progress](int page, int pages) {
        progress.setLabelText(QStringLiteral("Now printing Page %1 of %2").arg(page).arg(pages));
        progress.setValue(page - 1);
        return !progress.wasCanceled();
    });
    // Reaching the maximum resets and hides the box, after a cancelled run as well.
    progress.setValue(count);
    return outcome == ProcessOutcome::Done;
}

int ReportControl::pageCount() const
{
    return m_preview->pageCount();
}

int ReportControl::currentPage() const
{
    return m_preview->currentPage();
}

void ReportControl::showPage(int pageNumber)
{
    // The buttons may ask for a page outside the range: of 5 pages, 0 becomes 1 and 6 becomes 5.
    // The inner max keeps the upper bound at 1 for an empty preview, as std::clamp is undefined
    // when the upper bound is below the lower.
    m_preview->setCurrentPage(std::clamp(pageNumber, 1, std::max(pageCount(), 1)));
    updateNavigation();
}

void ReportControl::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    switch (zoom) {
    case Zoom::WholePage:
        m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_preview->fitInView();
        break;
    case Zoom::PageWidth:
        m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        m_preview->fitToWidth();
        break;
    case Zoom::TwoPages:
        m_preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
        m_preview->fitInView();
        break;
    case Zoom::Thumbnail:
        m_preview->setViewMode(QPrintPreviewWidget::AllPagesView);
        // Custom zoom keeps the fixed factor instead of fitting the pages to the window. It
        // follows the view mode so that the factor set last is the one that stays.
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(thumbnailZoom);
        break;
    }
}

// The export comes last because it can raise; by then the preview and the buttons already show the
// new report.
void ReportControl::documentEnded()
{
    m_preview->updatePreview();
    updateNavigation();
    writePendingExport();
}

void ReportControl::writePendingExport()
{
    if (m_exportFile.isEmpty())
        return;
    // Cleared before writing: a file that cannot be written must not be tried again by the next report.
    const QString path = std::exchange(m_exportFile, QString());
    // Only the name is used up; the format stays set for the next export.
    writeReportFile(m_document, path, m_exportFormat);
}

// On page 1 of 5 only the forward buttons are enabled, on page 5 only the backward ones. Without
// pages the count is 0, which disables the forward pair.
void ReportControl::updateNavigation()
{
    const int count = pageCount();
    const int current = currentPage();
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(current).arg(count));
    m_firstPage->setEnabled(current > 1);
    m_previousPage->setEnabled(current > 1);
    m_nextPage->setEnabled(current < count);
    m_lastPage->setEnabled(current < count);
}

} // namespace vesk::ui
