#pragma once

#include <QString>

#include "platform/runtime/Progress.h"
#include "posimport/AccessTable.h"
#include "posimport/PassedOverLines.h"
#include "posimport/PosImportOptions.h"
#include "posimport/PosImportRow.h"
#include "posimport/PosImportTable.h"

namespace vesk::db {
class Database;
}

namespace vesk::posimport {

// What one run carries from link to link.
struct LinkReadingRun {
    db::Database& company;
    const PosImportOptions& options;
    Progress& progress;
    const AccessTableOpener& openAccessTable;
    // The reader's flags stay in force for the next link until its reader states its own.
    MatchingFlags flags{};
    // At least one row was read and matched in this run.
    bool anyRowImported = false;
    // The rows stored so far, and the files they were read from.
    ImportedRows imported{};
    SaleFiles files{};
    // The lines of the links read that their format passed over as no sales lines.
    PassedOverLines passedOver{};
};

enum class AfterLink { NextLink, EndRun };

// Reads one link: its linked items (none: the link is skipped with a question), its folder (`Input
// Path 32`; one that cannot be used is skipped with a question), then its reader, whose rows are stored
// in one transaction. A reader that finds nothing, a module without a reader and an error while
// reading skip the link, the last two keeping nothing of it. EndRun when the user chose Cancel.
AfterLink ReadPosLink(LinkReadingRun& run, const PosLink& link, const QString& inputPath);

} // namespace vesk::posimport
