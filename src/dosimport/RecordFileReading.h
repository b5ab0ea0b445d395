#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// Reads the files the predecessor's exporter left in `folder` into `company` (its staging tables,
// `Items_New` and the tables the readers fill), with the layouts of the structure-driven files from
// `system`. The ".TXT" files of the folder, in the order of their names and whatever the case of the
// names, say which files to read: the list headers and bodies, sales associations, key ratios and the
// structure-driven files; others are passed over. Then, always, the items, the item and product notes
// and the activity, in that order, so that the notes find their items and the activity the posting
// times of the lists. Every input file is only read; a missing one reads as empty.
//
// The caller opens the progress display (with its stop button hidden: no reader can stop part-way) and
// holds the transaction. Answers the lines the user is to read about what was left out.
QStringList ReadDOSRecordFiles(const QString& folder, db::Database& system, db::Database& company,
                               Progress& progress);

} // namespace vesk::dosimport
