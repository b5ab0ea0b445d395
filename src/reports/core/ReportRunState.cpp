#include "reports/core/ReportRunState.h"

#include "platform/runtime/RuntimeError.h"

namespace vesk::reports {

namespace {

void closeQuietly(db::Recordset& recordset)
{
    try {
        if (recordset.isOpen())
            recordset.close();
    } catch (const RuntimeError&) {
        // A recordset that cannot close is released all the same.
    }
    recordset = db::Recordset();
}

} // namespace

void CloseReportRecordsets(ReportRunState& run)
{
    closeQuietly(run.rsReportSetup);
    closeQuietly(run.rsKeyRatioReport);
    closeQuietly(run.rsReportRows);
    closeQuietly(run.rsReportLines);
}

} // namespace vesk::reports
