#include "support/GridInspection.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

using namespace vesk;

QStringList gridLayoutOf(const ui::DataGrid& grid)
{
    QStringList columns;
    for (int position = 0; position < grid.columnCount(); ++position) {
        const ui::GridColumn& column = grid.column(position);
        const char* alignment = column.alignment == ui::ColumnAlignment::Right    ? "R"
                                : column.alignment == ui::ColumnAlignment::Centre ? "C"
                                                                                  : "L";
        columns << column.caption + u'/' + column.dataField + u'/' + QString::number(column.widthTwips) +
                       u'/' + QString::fromLatin1(alignment) +
                       (column.visible ? QString() : QStringLiteral("/hidden"));
    }
    return columns;
}

QString currentField(ui::DataControl& data, const char* field)
{
    db::Recordset& rows = data.recordset();
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return QStringLiteral("(none)");
    const Value value = rows.value(QString::fromLatin1(field));
    return value.isNull() ? QStringLiteral("(null)") : value.toText();
}
