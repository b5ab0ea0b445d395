#pragma once

#include <vector>

#include "platform/runtime/Progress.h"
#include "posimport/AccessTable.h"
#include "posimport/PosImportTable.h"

namespace vesk::db {
class Database;
}

// The "Import from POS Files into Lists" process: for every chosen point-of-sale link, the link's
// export files are read by the reader of its module into `POS Import Data`, each row linked to an
// item; the rows then become sales lists, posted as they are made when asked.
namespace vesk::posimport {

// The two troubleshooting listings the options may ask for, printed by whoever can print.
class PosImportListings {
public:
    virtual ~PosImportListings() = default;
    // The items' point-of-sale links, before anything is read.
    virtual void PrintItemLinkListing() = 0;
    // The imported rows in the order the lists are made from them.
    virtual void PrintImportRecordListing(const SalesRows& rows) = 0;
};

struct ImportPosSalesRequest {
    // The setup's `General Setups` row.
    qint32 intSetupNumber = 0;
    // None prints no listing.
    PosImportListings* listings = nullptr;
    AccessTableOpener openAccessTable = openMdbTable;
};

struct ImportPosSalesResult {
    ProcessOutcome outcome = ProcessOutcome::Done;
    qint32 listsCreated = 0;
    // A run refused for the override date or its time names the setup row's field that holds it ("M1"
    // the date, which is also the substitute for bad dates, "M2" the time), so that the window showing
    // the options puts the user in that box; empty for any other end.
    QString refusedField{};
};

// Runs the import of the setup, telling the user what happened in messages. Each link's rows are
// read in one transaction, as are each link's lists with their postings: a link that fails leaves
// nothing of itself. Stopped when the user stopped it before a list; Failed when a message or an
// answer ended it before its end. The progress display is closed at the end.
ImportPosSalesResult ImportPOSSales(db::Database& company, const ImportPosSalesRequest& request,
                                    Progress& progress);

} // namespace vesk::posimport
