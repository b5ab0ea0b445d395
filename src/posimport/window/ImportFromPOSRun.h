#pragma once

#include <QtGlobal>

#include "posimport/ImportPOSSales.h"

namespace vesk {
class Progress;
}

namespace vesk::db {
class Database;
}

namespace vesk::posimport {

// Runs a saved "Import from POS Files into Lists" setup with the progress window; the troubleshooting
// listings it asks for are shown in the report viewer as they are made. The import keeps its company to
// its end (CompanyJob.h). Answers how the run ended (ImportPOSSales).
ImportPosSalesResult RunImportFromPOS(db::Database& company, qint32 setupNumber);
// The same, the import's progress shown through `progress` (the listings have progress windows of their
// own).
ImportPosSalesResult RunImportFromPOS(db::Database& company, qint32 setupNumber, Progress& progress);

} // namespace vesk::posimport
