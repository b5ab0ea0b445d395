/*
 * Reads a column's alignment letter and looks up stored values in its value list.
 */
#include "platform/ui/GridColumn.h"

namespace vesk::ui {

ColumnAlignment columnAlignment(QStringView code)
{
    // Spaces and case are ignored, so " r " is Right.
    const QStringView letter = code.trimmed();
    if (letter.compare(u"R", Qt::CaseInsensitive) == 0)
        return ColumnAlignment::Right;
    if (letter.compare(u"C", Qt::CaseInsensitive) == 0)
        return ColumnAlignment::Centre;
    return ColumnAlignment::Left;
}

const ValueItem* findValueItem(const GridColumn& column, const QString& value)
{
    for (const ValueItem& item : column.valueItems)
        if (item.value.compare(value, Qt::CaseInsensitive) == 0)
            return &item;
    // The pointer returned aims into the column's own list.
    return nullptr;
}

} // namespace vesk::ui
