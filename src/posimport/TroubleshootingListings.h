#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/Progress.h"
#include "posimport/PosImportTable.h"

namespace vesk::db {
class Database;
}

// The two listings that show why sales did not land on the expected items: the items' point-of-sale
// links, and the rows an import has just read with the item each was matched to. Each replaces what
// `Report Text` held with its pages of 90-character lines, for the report viewer, in one transaction
// committed before its closing message: one that fails leaves `Report Text` as it was. The user can
// stop it between records, which keeps the records listed so far, and is told how many were listed.
namespace vesk::posimport {

struct ListingFormat {
    // The company's money format, for prices and values.
    QString moneyFormat;
    // Lines on a page (the company's lines per page at 12 characters per inch).
    int linesPerPage = 0;
};

enum class ListingEnd {
    // Nothing to list: `Report Text` is left as it was and there is nothing to show.
    NothingListed,
    Listed,
    // Stopped by the user: the records listed so far are in `Report Text`, ready to show.
    Stopped,
};

// Every item with a point-of-sale record type or record number, by link, register, record type and
// number. No such item: says so and lists nothing.
ListingEnd PrintItemPOSLinkListing(db::Database& company, const ListingFormat& format, Progress& progress);

// The imported rows in the order given (the order the lists are made in), each with its item or
// "(no linked item)".
ListingEnd PrintPOSImportRecordListing(db::Database& company, const SalesRows& rows,
                                       const ListingFormat& format, Progress& progress);

} // namespace vesk::posimport
