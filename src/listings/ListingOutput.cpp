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

QString printingAListing()
{
    return QStringLiteral("printing a listing of");
}

namespace {

// Asks for the export file first when the output is a file; runs the report; shows it unless the run
// refused, and prints it for the printer. A file chosen for a report that is not shown is not kept
// for another.
bool showTextReport(const ListingRunRequest& request, const std::function<ProcessOutcome(Progress&)>& run)
{
    // Begun before the export file is chosen: refused while another job works, it asks for no file.
    const shell::CompanyJob job(printingAListing());
    const shell::ReportRunExport exported(request.output == ListingOutput::File);
    if (!exported.ready())
        return false;
    ProcessOutcome outcome = ProcessOutcome::Failed;
    {
        ui::WindowProgress progress;
        outcome = run(progress);
    }
    if (outcome == ProcessOutcome::Failed)
        return false;
    shell::ShowReportText(request.callerCaption, request.title);
    if (request.output == ListingOutput::Printer)
        shell::frmReportViewer::instance().reportControl().printDocument(true);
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
