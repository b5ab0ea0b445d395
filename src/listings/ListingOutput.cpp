#include "listings/ListingOutput.h"

#include <functional>

#include "listings/core/ItemFileListing.h"
#include "listings/core/RecipeListing.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/WindowProgress.h"
#include "shell/ReportRenderer.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::listings {

namespace {

// Asks for the export file first when the output is a file; runs the report; shows it unless the run
// refused, and prints it for the printer. A file chosen for a report that is not shown is not kept
// for another.
bool showTextReport(const ListingRunRequest& request, const std::function<ProcessOutcome(Progress&)>& run)
{
    // Begun before the export file is chosen: refused while another job works, it leaves no file chosen
    // for the next report.
    const shell::CompanyJob job(QStringLiteral("printing a listing of"));
    ui::ReportControl& viewer = shell::frmReportViewer::instance().reportControl();
    if (request.output == ListingOutput::File) {
        shell::ChooseExportFile();
        if (viewer.exportFile().isEmpty())
            return false;
    }
    ProcessOutcome outcome = ProcessOutcome::Failed;
    try {
        ui::WindowProgress progress;
        outcome = run(progress);
    } catch (...) {
        viewer.setExportFile({});
        throw;
    }
    if (outcome == ProcessOutcome::Failed) {
        viewer.setExportFile({});
        return false;
    }
    shell::ShowReportText(request.callerCaption, request.title);
    if (request.output == ListingOutput::Printer)
        viewer.printDocument(true);
    return true;
}

} // namespace

bool ShowItemFileListing(const ListingRunRequest& request)
{
    return showTextReport(request, [&](Progress& progress) {
        shell::Session& session = shell::session();
        return PrintItemFileListing(session.dbCompany, session.formats,
                                    {.setupNumber = request.setupNumber, .currentItem = request.current},
                                    progress)
            .outcome;
    });
}

bool ShowRecipeListing(const ListingRunRequest& request)
{
    return showTextReport(request, [&](Progress& progress) {
        shell::Session& session = shell::session();
        return PrintRecipeListing(session.dbCompany, session.formats,
                                  {.setupNumber = request.setupNumber, .currentRecipe = request.current},
                                  progress)
            .outcome;
    });
}

} // namespace vesk::listings
