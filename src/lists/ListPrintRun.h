#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

namespace vesk::lists {

// What printing lists does as a job on the company, the company's name following it ("printing lists
// of"); a window that asks for an export file first begins this job before it asks.
QString printingLists();

// Runs a "Print Lists" setup under the progress window with the company's formats and page length,
// then shows the report in the preview under the setup's name. False when the run was refused and
// there is no report to show.
bool PrintListsToViewer(db::Database& company, qint32 setupNumber, const QString& currentCombo,
                        const QString& callerCaption);

} // namespace vesk::lists
