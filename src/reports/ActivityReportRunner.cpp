/*
 * Runs a report request through the installed runner, or through RunActivityReport while that
 * runner is empty. Scopes swap the one shared runner, so nested scopes must end in reverse order
 * to put the right one back.
 */
#include "reports/ActivityReportRunner.h"

#include <utility>

namespace vesk::reports {

namespace {

ActivityReportRunner& installed()
{
    static ActivityReportRunner runner;
    return runner;
}

} // namespace

ActivityReportRunnerScope::ActivityReportRunnerScope(ActivityReportRunner runner)
    : m_previous(std::exchange(installed(), std::move(runner)))
{
}

ActivityReportRunnerScope::~ActivityReportRunnerScope()
{
    installed() = std::move(m_previous);
}

ActivityReportResult runActivityReport(db::Database& company, const ActivityReportRequest& request,
                                       const ReportFormats& formats, Progress& progress)
{
    if (installed())
        return installed()(company, request, formats, progress);
    return RunActivityReport(company, request, formats, progress);
}

} // namespace vesk::reports
