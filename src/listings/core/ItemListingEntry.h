#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Recordset;
}
namespace vesk::shell {
struct NumberFormats;
}

// One item's entry in the item file listing: the item's line, and in the detail format the line or
// lines of its type and an empty line.
namespace vesk::listings {

enum class ListingFormat { Short, Detail };

// The 90-column heading of the item's line.
QString itemListingColumnHeader();

// The lines an entry takes on the page: the whole entry is kept on one page.
int itemEntryLines(int itemType, ListingFormat format);

// The entry of the item on which `item` stands (a row of the listing queries). A batch whose yield is
// 0 shows "--" for its cost per use unit.
QStringList itemListingEntry(const db::Recordset& item, ListingFormat format,
                             const shell::NumberFormats& formats);

} // namespace vesk::listings
