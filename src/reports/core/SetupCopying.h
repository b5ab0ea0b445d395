#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// Making new activity report setups: an empty one, a copy of a setup of this company, or an import of
// a setup of another company's database, each with its selection sets.
namespace vesk::reports {

// A new setup named "Activity Report Setup #n" with `Type` "Activity" and `Notes` "Created m/d/yyyy",
// every other field at the table's default, and its two mark-all sets; answers its number. Setup
// numbers only grow: a deleted setup's number never comes back. One transaction: a failure raises
// the database's error and leaves nothing behind.
qint32 CreateEmptySetup(db::Database& company);

// Starts the alphabetical sort's first item set ("ActivitySel n 0 0") and the report class set
// ("ActivityRC n") of setup n, each with the one row "~MARKALL".
void AddMarkAllSelections(db::Database& company, qint32 setupNumber);

enum class SetupCopyKind {
    Normal, // from the company's own setups
    Import, // from another company's database, read only
};

struct SetupCopy {
    qint32 newNumber = 0; // 0 when the copy failed
    QString setupName;
};

// Copies setup `sourceNumber` with every field the two tables share (but `Number`) into a new setup of
// `company`, its `Notes` headed "Copied from setup #n on m/d/yyyy" and a line break, and its five
// selection sets under the new number (a set without rows is skipped; "~MARKALL" rows go along).
// An import reads `importDataPath` followed by "vesk.mdb". All of it in one transaction: a failure
// beeps, tells the user why (a missing setup or a missing company file in the import settings' words,
// a source row of another kind than "Activity" in words naming it, any other error with its text), leaves
// no part of the copy and answers number 0.
SetupCopy CopyActivityReportSetup(db::Database& company, qint32 sourceNumber, SetupCopyKind kind,
                                  const QString& importDataPath = {});

inline constexpr const char16_t* setupCopyErrorTitle = u"Activity Report Setup Copy Error";

} // namespace vesk::reports
