/*
 * Compares class names one-sidedly: an own class of none accepts every item, but an item without a
 * class differs from a named one.
 */
#include "items/core/ReportClasses.h"

namespace vesk::items {

bool isOfOtherReportClass(const QString& ownClass, const QString& itemClass)
{
    const QString own = ownClass.trimmed();
    if (own.isEmpty() || own.compare(u"Not Set", Qt::CaseInsensitive) == 0)
        return false;
    return itemClass.trimmed().compare(own, Qt::CaseInsensitive) != 0;
}

} // namespace vesk::items
