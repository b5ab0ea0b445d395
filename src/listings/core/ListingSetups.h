#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// The saved listing setups of the File Listings window: made with their first options and selection
// sets, and deleted with what belongs to them.
namespace vesk::listings {

// The window's tabs, each with its kind of setup.
enum class ListingKind { Items = 0, Recipes = 1, OtherFiles = 2 };

// Adds a setup of the kind with its first options (every item or recipe, of both statuses and all group
// roles, in the short format; a table listing with none) and names it "Item Listing Setup #12",
// "Recipe Listing Setup #12" or "File Listing Setup #12" after its number; an item or recipe setup gets
// its item (recipe) set of the first order and its report class set, each holding "~MARKALL". One
// transaction; answers the new number.
qint32 NewListingSetup(db::Database& company, ListingKind kind);

// Deletes the setup and its own selection sets: its item (recipe) set of every order and its report
// class set, and no set of another setup whose number begins with the same digits. One transaction.
void DeleteListingSetup(db::Database& company, qint32 setupNumber, ListingKind kind);

} // namespace vesk::listings
