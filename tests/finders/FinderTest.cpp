/*
 * Gives the finder tests text views of grids and data controls, so that expected values can be
 * written as plain strings.
 */
#include "FinderTest.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "support/GridInspection.h"

using namespace vesk;

namespace {
// Keeps null distinguishable from an empty text.
QString textOf(const Value& value)
{
    return value.isNull() ? QStringLiteral("(null)") : value.toText();
}
} // namespace

QStringList FinderTest::layoutOf(const ui::DataGrid& grid)
{
    return gridLayoutOf(grid);
}

QString FinderTest::current(ui::DataControl& data, const char* field)
{
    return currentField(data, field);
}

QStringList FinderTest::column(ui::DataControl& data, const char* field)
{
    // Walks a clone, so the control's own current row doesn't move.
    db::Recordset rows = data.recordset().clone();
    QStringList values;
    // Without rows there is no first one to move to.
    if (rows.recordCount() == 0)
        return values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        values << textOf(rows.value(QString::fromLatin1(field)));
    return values;
}
