#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// SLSASSOC.TMP: records of 20 bytes. Note line files: lines of 250 bytes.
inline constexpr int SalesAssocRecordLength = 20;
inline constexpr int NoteLineLength = 250;

// Reads SLSASSOC.TMP (`path`) into `Sales Associations`, under the predecessor's numbers.
// A file cut short is told by a line in `skipped`.
void ReadSalesAssocRecords(const QString& path, db::Database& company, Progress& progress,
                           QStringList& skipped);

// Reads a note index file of `folder` and its note line file (the same name ending in "NOT"):
// ITEMNOTE.TXT and PRODNOTE.TXT (records of 8 bytes) give the `Item Notes` and `Product Notes` of the
// staged items (`Items_New`); any other name is the key ratio file (records of 1411 bytes), whose key
// ratios the structure-driven reader stages in `Key Ratios_Old` first and whose notes go to their
// `Notes`. Each index record (a key in its first four bytes, a line count in its last four) owns the
// next that many lines, joined without their trailing blanks; a note of blanks only, or of a key
// without its row, is dropped, its lines consumed all the same. A file cut short is told by a line in
// `skipped`.
void ReadNoteRecords(const QString& folder, const QString& fileName, db::Database& system,
                     db::Database& company, Progress& progress, QStringList& skipped);

// The predecessor's markers in a note: a single "~" is a blank, a run of k "~" is k line breaks (CR LF).
QString ConvertNoteMarkers(const QString& note);

} // namespace vesk::dosimport
