/*
 * Prints lists to the preview: the print process runs first with the session's formats, then the
 * setup's name is looked up to title the report. The text to show is not passed along here, so the
 * preview has to follow the run directly.
 */
#include "lists/ListPrintRun.h"

#include "lists/core/ListPrintProcess.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowProgress.h"
#include "shell/ReportRenderer.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

QString printingLists()
{
    return QStringLiteral("printing lists of");
}

bool PrintListsToViewer(db::Database& company, qint32 setupNumber, const QString& currentCombo,
                        const QString& callerCaption)
{
    // Held until the function returns, so the preview is opened while the job still stands.
    const shell::CompanyJob job(printingLists());
    const shell::NumberFormats& formats = shell::session().formats;
    ListPrintResult result;
    {
        // The progress window lives only in this block and is gone before the preview appears.
        ui::WindowProgress progress;
        result = RunListPrintProcess(company,
                                     {.setupNumber = setupNumber,
                                      .currentCombo = currentCombo,
                                      .formats = {.quantity = formats.strQuantityFormat,
                                                  .money = formats.strMoneyFormat,
                                                  .linesPerPage = formats.intLinesPerPage10Cpi}},
                                     progress);
    }
    // Leaving here keeps the preview from opening for a run that produced no report.
    if (result.cancelled)
        return false;
    const db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT [Setup] FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(setupNumber)});
    // A missing setup row and a null name both give an empty title; the report is shown either
    // way.
    shell::ShowReportText(callerCaption,
                          setup.eof() ? QString() : setup.value(0).orIfNull(Value(QString())).toText());
    return true;
}

} // namespace vesk::lists
