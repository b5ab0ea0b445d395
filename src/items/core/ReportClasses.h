#pragma once

#include <QString>

namespace vesk::items {

// Whether an item of the report class `itemClass` (its name, empty for none) is of another class than
// the list or recipe of the class `ownClass` it goes into: a list or recipe has no class when its class
// is "Not Set" (what it gets when no class is chosen) or empty, and no item's class differs from none.
// Classes are names, compared as the company's finders compare names: blanks around them and case aside.
// The notices on an item added to a list or an ingredient added to a recipe, the counts of the list
// processes and the item's location rule (a location of no report class is one for every item) all ask
// this.
bool isOfOtherReportClass(const QString& ownClass, const QString& itemClass);

} // namespace vesk::items
