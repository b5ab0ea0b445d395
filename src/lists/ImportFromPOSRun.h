#pragma once

#include <QtGlobal>

namespace vesk::db {
class Database;
}

namespace vesk::lists {

// Runs a saved "Import from POS Files into Lists" setup with the progress window; the troubleshooting
// listings it asks for are told to be unavailable in this version, and the import goes on.
void RunImportFromPOS(db::Database& company, qint32 setupNumber);

} // namespace vesk::lists
