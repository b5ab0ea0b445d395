#pragma once

#include <vector>

#include <QString>

#include "platform/runtime/Value.h"

// The queries that choose and order the items of an item listing and the recipes of a recipe
// printout, by the setup's sort and select order (0 to 16). Each gives one row per item with the
// item's fields and what a listing prints beside them: [Listing Short Type] and [Listing Type] (the
// item type's short and full name), [Listing RC], [Listing Loc] and [Listing PC] (the descriptions of
// its report class, location and product class). An item without a class, location or type is kept,
// with those columns Null.
namespace vesk::listings {

// What the set of an order holds: item numbers, or codes of a class table (locations, period types,
// product, report or stock classes, vendors).
enum class OrderFrame { Items, Classes };

struct ListingQuery {
    QString sql;
    std::vector<Value> parameters;
};

// Which items a query takes.
enum class ItemKinds {
    Every,   // every item (the item listing)
    Recipes, // the recipe items, types 2 to 4 (orders 7, 8, 11, 12, 14 and 16: 2 and 3 only)
};

// Orders outside 0 to 16 have none.
bool isListingOrder(int order);
OrderFrame orderFrame(int order);

// Every item of the kinds, in the order's sequence for a whole file.
ListingQuery everyItemQuery(int order, ItemKinds kinds);
// The items of the set, in the order's sequence for a selection. An item order gives one row per
// row of the set, a number that names no item included (its item fields Null); a class order gives
// every item, of any type, whose code is one of the set's codes found in the class table, each once.
ListingQuery selectedItemsQuery(int order, const QString& set);
// One item.
ListingQuery oneItemQuery(qint32 recordNumber);

} // namespace vesk::listings
