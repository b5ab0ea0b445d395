#pragma once

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}
namespace vesk::shell {
struct NumberFormats;
}

// The item file listing: the items of the item file as 90-column text lines in [Report Text], one
// line per item (short format) or an entry of two to four lines (detail format), under page headings.
namespace vesk::listings {

// The fields of an item listing setup (a `General Setups` row of type "ItemList", or the item window's
// "Item List Immediate" row).
enum ItemListingOption {
    // N1: which items.
    ListCurrentItem = 0,
    ListSelectedItems = 1,
    // N3: activity status.
    ActiveItems = 2,
    InactiveItems = 3,
    ActiveAndInactiveItems = 4,
    // N9: format.
    ShortFormat = 5,
    DetailFormat = 6,
};

struct ItemListingRequest {
    qint32 setupNumber = 0;
    // The caller's current item's record number as text; empty when it has none.
    QString currentItem{};
    // The date the page headings show.
    DateTime today = DateTime::today();
};

struct ItemListingResult {
    // Failed: the run was refused with a message and there is nothing to show. Stopped: the user
    // stopped it; the entries written until then are in [Report Text], as are a finished run's.
    ProcessOutcome outcome = ProcessOutcome::Done;
    qint64 itemsListed = 0;
};

// Runs the setup: the current item, the items of its item set in the order of N2 ("~MARKALL": every
// item), filtered by its report class set, and unless N4 ("All Items") by the activity status (N3) and
// the group roles (N5 items in no group, N6 group proxies, N7 group members). A run over items tells
// how many it listed, or that it was stopped; a refused run says why. Setup option fields that are
// Null count as 0.
ItemListingResult PrintItemFileListing(db::Database& company, const shell::NumberFormats& formats,
                                       const ItemListingRequest& request, Progress& progress);

} // namespace vesk::listings
