#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

// Replacing the session's company database by another company's.
namespace vesk::companies {

// Opens the company database in `folder` (absolute, ending with the separator) as the session's, with
// its upgrade and shared recordsets. Answers 0, or the number of the error that stopped it; then the
// company database that was open before is open again, as it was. The previous database is closed
// only once the new one is open, unless both are the same file, which is reopened.
// `progress`, when given, shows the first opening of a file of an earlier layout.
qint16 openCompanyInPlace(const QString& folder, QString* errorText = nullptr, Progress* progress = nullptr);

// Tells the user that another window of the program could not be closed, so that the company's database
// was neither switched nor replaced: a window left open would go on working on the files that took its
// place, and what it holds would be lost as the user mends it.
void tellAnotherWindowStayedOpen();

} // namespace vesk::companies
