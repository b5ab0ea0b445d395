#pragma once

#include <functional>

#include "reports/core/ActivityReportRun.h"

// The report procedure the setup window's Run calls: RunActivityReport, or in a test a procedure that
// records what Run hands it.
namespace vesk::reports {

using ActivityReportRunner = std::function<ActivityReportResult(db::Database&, const ActivityReportRequest&,
                                                                const ReportFormats&, Progress&)>;

// Installs a runner for its lifetime, and the one before it again afterwards.
class ActivityReportRunnerScope {
public:
    explicit ActivityReportRunnerScope(ActivityReportRunner runner);
    ~ActivityReportRunnerScope();
    ActivityReportRunnerScope(const ActivityReportRunnerScope&) = delete;
    ActivityReportRunnerScope& operator=(const ActivityReportRunnerScope&) = delete;

private:
    ActivityReportRunner m_previous;
};

ActivityReportResult runActivityReport(db::Database& company, const ActivityReportRequest& request,
                                       const ReportFormats& formats, Progress& progress);

} // namespace vesk::reports
