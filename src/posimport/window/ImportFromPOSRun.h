#pragma once

#include <QtGlobal>

namespace vesk::db {
class Database;
}

namespace vesk::posimport {

// Runs a saved "Import from POS Files into Lists" setup with the progress window; the troubleshooting
// listings it asks for are shown in the report viewer as they are made.
void RunImportFromPOS(db::Database& company, qint32 setupNumber);

} // namespace vesk::posimport
