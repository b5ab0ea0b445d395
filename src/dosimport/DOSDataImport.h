#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// The predecessor's data folder, ending in a separator: an empty text is "vesk/data/" on the root of
// `currentFolder`'s drive, a relative one is taken from that root.
QString SettleDOSDataFolder(const QString& folder, const QString& currentFolder);

// Imports the files the predecessor's exporter left in `folder` into `company`, named `companyName`
// in the messages. Checks that the folder holds the predecessor's item.dat, asks the user to confirm,
// and asks again when the folder's data was imported before; then, in one transaction, reads the files,
// merges the supporting tables and the items, relinks every converted row to the new item and list
// numbers and logs the import in `File Log`. Only after it is committed, and only when no record
// was left out or changed, are the exported files deleted. What was left out or changed (a file cut
// short, a file that cannot be read or shrank while it was read, a record refused, a row whose item or
// list was not imported, an activity record converted at 12/31/2099 because its posting date does not
// exist) is counted, one line each, in the closing message, which is then no success message, and
// listed in DOSIMPORT.LOG beside the exported files; the message says
// the files are kept for checking it, as importing them again would duplicate what came in. A failure
// part-way leaves the company as it was and is raised to the caller. The exporter itself is not run: its
// files must already be in the folder. True when the data was imported.
bool ImportDOSData(const QString& folder, const QString& currentFolder, db::Database& system,
                   db::Database& company, const QString& companyName, Progress& progress);

} // namespace vesk::dosimport
