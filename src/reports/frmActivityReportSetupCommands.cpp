// The Activity Reports Setup Window's commands: the selection sets, Delete, New, Settings, and Run with
// its checks, the report engine and the preview, printer or file.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "finders/FinderPanel.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "reports/ActivityReportRunner.h"
#include "reports/core/ActivityReportRun.h"
#include "reports/core/ActivitySelection.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/KeyRatioReport.h"
#include "reports/core/ReportRunChecks.h"
#include "reports/core/SetupDeletion.h"
#include "reports/core/SortMethods.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/ReportRenderer.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::reports {

namespace {

enum Output { Screen, Printer, File };
const QString rangeEdit = QStringLiteral("RangeEdit");
const QString ranReport = QStringLiteral("Ran Report");

// The engine's stored queries go after every run that reached it; one that is not there is no error.
void deleteEngineQueries(db::Database& company, bool allReportClasses)
{
    for (const char16_t* query : {activityCoreQuery, reportClassFilterQuery}) {
        if (query == reportClassFilterQuery && allReportClasses)
            continue;
        try {
            if (company.queryExists(QString::fromUtf16(query)))
                company.deleteQuery(QString::fromUtf16(query));
        } catch (const RuntimeError&) {
        }
    }
}

} // namespace

void frmActivityReportSetup::Form_Activate()
{
    if (isMaximized())
        showNormal();
    const QString marker = tag();
    const qint32 asked = marker.toInt();
    if (asked > 0 || marker.isEmpty()) {
        // The user starts in the name field as the window opens or shows another setup asked for; back on
        // its own setup after another window, the keys stay where the user left them.
        const bool keysToName = !isReturning() || asked != m_number;
        runHandler([this, asked, keysToName] {
            OpenSetupList(asked);
            setTag({});
            LoadActivityReportSetup();
            if (keysToName)
                txtSetupName->setFocus();
            showSetupPickList();
        });
    } else {
        setTag({});
        runHandler([this] { showSelectionCounts(); });
    }
    if (shell::session().strNavigatorStep == u"170") {
        shell::session().strNavigatorStep.clear();
        runHandler([this] { runNavigatorStep(); });
    }
}

void frmActivityReportSetup::runNavigatorStep()
{
    // The step runs the stock use report only when a setup of that name is there; otherwise the window
    // just shows the setup it stands on.
    const db::Recordset found = shell::session().dbCompany.openRecordset(
        QStringLiteral(
            "SELECT [Number] FROM [Activity Report Setups] WHERE [Type] = 'Activity' AND [Setup] LIKE "
            "'Use by Stock*' ORDER BY [Setup], [Number]"),
        db::RecordsetType::Snapshot);
    if (found.eof())
        return;
    m_number = qint32(found.value(0).toLong());
    LoadActivityReportSetup();
    cmdStartProcess_Click();
}

void frmActivityReportSetup::cmdRangeSelect_Click()
{
    const std::optional<SortMethod> method =
        GetSortMethodEntry(qint32(m_row.number(u"N1")), cboSelectBy->listIndex());
    setTag(rangeEdit);
    finders::openSelectionWindow(itemSetName(), method ? method->rangeType : QString());
}

void frmActivityReportSetup::cmdMainReportClassRange_Click()
{
    setTag(rangeEdit);
    finders::openSelectionWindow(activitySetName(ActivitySet::ReportClasses, m_number),
                                 QStringLiteral("Report Classes"));
}

void frmActivityReportSetup::cmdActivitySelect_Click()
{
    if (formatKind() == u'H') {
        ui::msgBox(
            QStringLiteral("Activity type selection is not necessary and not available for the current "
                           "column format."),
            ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    const ReportSides sides = sidesOfFormat(cboLines(0)->listIndex());
    if (sides == ReportSides::None)
        return;
    const ActivitySet set = sides == ReportSides::Normal ? ActivitySet::TypesNormal
                            : optSetup(22)->value()      ? ActivitySet::TypesLeft
                                                         : ActivitySet::TypesRight;
    setTag(rangeEdit);
    // The format's kind is the class of activity types offered.
    finders::openSelectionWindow(activitySetName(set, m_number), QStringLiteral("Activity Types by Type"),
                                 QString(formatKind()));
}

void frmActivityReportSetup::cmdDeleteProcess_Click()
{
    ui::beep();
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete activity report setup #%1?").arg(m_number),
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) != ui::Answer::Yes)
        return;
    m_row.close();
    DeleteActivityReportSetup(shell::session().dbCompany, m_number);
    // The window shows the first setup left (a new one when none is), all of it.
    OpenSetupList(0);
    LoadActivityReportSetup();
    cboPickListSort_Click();
    txtSetupName->setFocus();
}

void frmActivityReportSetup::cmdNewProcess_Click()
{
    const QString formName = QStringLiteral("frmNewActReportOpts");
    if (!shell::isFormRegistered(formName)) {
        shell::ShowNotAvailableMessage(QStringLiteral("New Activity Report Setup Options"));
        return;
    }
    ui::Form& options = shell::loadForm(formName);
    options.setTag(QString::number(m_number));
    options.Show();
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

void frmActivityReportSetup::cmdSettings_Click()
{
    setTag(QString::number(m_number));
    shell::OpenProgramOptionsWindow();
}

void frmActivityReportSetup::cmdStartProcess_Click()
{
    settleBaseDate();
    db::Database& company = shell::session().dbCompany;
    const int format = cboLines(0)->listIndex();
    // The run counts each period named as of this setup's own base date, as its labels then show it.
    resolveDateLabels();
    RangeBounds bounds;
    for (int box = 0; box < 4; ++box)
        bounds[std::size_t(box)] = {optSetup(26 + 2 * box)->value(), lblSetup(11 + box)->text()};
    const DateRangeCheck range =
        CheckReportDateRanges(format, bounds, [this](int box) { optSetup(26 + 2 * box)->setValue(true); });
    if (range.cancel)
        return;
    if (CheckReportSelections(company, {.setupNumber = m_number,
                                        .itemSetName = itemSetName(),
                                        .kind = formatKind(),
                                        .formatPosition = format,
                                        .anyItemType = chkSetup(2)->isChecked() || chkSetup(3)->isChecked() ||
                                                       chkSetup(4)->isChecked() || chkSetup(5)->isChecked()}))
        return;
    if (chkSetup(6)->isChecked()) {
        VSIndexMain->setCurrentIndex(4);
        ui::beep();
        if (ui::msgBox(QStringLiteral("The report date range is:  ") +
                           rangeConfirmationText(range, sidesOfFormat(format)) +
                           QStringLiteral(".  Click 'OK' to run the report or 'Cancel' to change the dates."),
                       ui::Buttons::OKCancel, ui::Icon::Information,
                       QStringLiteral("Report Date Range Check")) != ui::Answer::OK)
            return;
    }
    // Begun before the export file is chosen: refused while another job works, it leaves no file chosen
    // for the next report.
    const shell::CompanyJob job(QStringLiteral("printing a report of"));
    const int output = cboOutputType->listIndex();
    // Only a file run writes a file: an export chosen for an earlier report is never written again, and
    // one chosen for this run is not kept for another, however the run ends.
    const shell::ReportRunExport exported(output == File);
    if (!exported.ready())
        return;

    const shell::NumberFormats& formats = shell::session().formats;
    const ReportFormats reportFormats{.quantityFormat = formats.strQuantityFormat,
                                      .moneyFormat = formats.strMoneyFormat,
                                      .percentFormat = formats.strPercentFormat,
                                      .linesPerPage = formats.intLinesPerPage12Cpi};
    if (format == keyRatioFormat) {
        // Key ratios are reported from their own totals, over whole days of the report's range.
        const auto day = [](const QString& bound) {
            return bound.isEmpty() ? std::optional<DateTime>() : vb::parseDate(bound);
        };
        ActivityReportResult result;
        {
            ui::WindowProgress progress;
            result = RunKeyRatioReport(company,
                                       {.setupNumber = m_number,
                                        .firstDay = day(range.left.start),
                                        .lastDay = day(range.left.end),
                                        .allReportClasses = chkSetup(1)->isChecked(),
                                        .rowFormat = cboLines(1)->currentText(),
                                        .exceptionType = cboLines(4)->currentText()},
                                       reportFormats, progress);
        }
        showReport(result, output);
        return;
    }

    ActivityReportRequest request;
    request.setupNumber = m_number;
    request.dateClause = range.left.clause;
    request.rightDateClause = range.right.clause;
    request.allItems = chkSetup(0)->isChecked();
    request.allReportClasses = chkSetup(1)->isChecked();
    request.rowFormat = cboLines(1)->currentText();
    request.costMethod = cboLines(5)->currentText();
    request.exceptionType = cboLines(4)->currentText();
    request.pricingMethod = cboLines(6)->currentText();
    ActivityReportResult result;
    {
        ui::WindowProgress progress;
        result = runActivityReport(company, request, reportFormats, progress);
    }
    deleteEngineQueries(company, request.allReportClasses);
    showReport(result, output);
}

void frmActivityReportSetup::showReport(const ActivityReportResult& result, int output)
{
    ui::ReportControl& viewer = shell::frmReportViewer::instance().reportControl();
    if (!result.hasReport()) {
        viewer.setExportFile({});
        return;
    }
    setTag(ranReport);
    shell::ShowReportText(windowTitle(), txtSetupName->text());
    setTag(ranReport);
    if (output == Printer)
        viewer.printDocument(true);
}

} // namespace vesk::reports
