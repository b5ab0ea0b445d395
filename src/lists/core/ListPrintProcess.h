#pragma once

#include <QString>

#include "lists/core/ListReportFields.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// The "Print Lists" process: worklists written into [Report Text] as the list report, for the caller
// to show (ShowReportText), print or write to a file.
namespace vesk::lists {

struct ListPrintRequest {
    // The print setup row (`General Setups`): N1 0 the current list, 1 the lists of its source set
    // restricted by its report class set; N2 the format; N6 to N13 the line options.
    qint32 setupNumber = 0;
    // The caller's current list; "Combo #" when it has none.
    QString currentCombo{};
    ListReportFormats formats{};
};

struct ListPrintResult {
    // True when the run was refused with a message: there is no report to show.
    bool cancelled = false;
    // The lists printed (a run over selected lists tells it).
    int printed = 0;
    ProcessOutcome outcome = ProcessOutcome::Done;
};

// Runs the setup. The report replaces what [Report Text] held when at least one list is on file; the
// whole run is one transaction on the caller's connection, so an error leaves the previous report. A
// run over selected lists ends, finished or stopped between two lists, with the count under "Process
// Completed", and what it wrote is the report. A setup row that does not exist raises 3021.
ListPrintResult RunListPrintProcess(db::Database& company, const ListPrintRequest& request,
                                    Progress& progress);

// The selection sets of a print setup: the lists to print and the report classes they must have.
QString listPrintSourceSet(qint32 setupNumber);
QString listPrintReportClassSet(qint32 setupNumber);

} // namespace vesk::lists
