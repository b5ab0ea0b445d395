#include "FinderTest.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

using namespace vesk;

namespace {
QString textOf(const Value& value)
{
    return value.isNull() ? QStringLiteral("(null)") : value.toText();
}
} // namespace

QStringList FinderTest::layoutOf(const ui::DataGrid& grid)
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

QString FinderTest::current(ui::DataControl& data, const char* field)
{
    db::Recordset& rows = data.recordset();
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return QStringLiteral("(none)");
    return textOf(rows.value(QString::fromLatin1(field)));
}

QStringList FinderTest::column(ui::DataControl& data, const char* field)
{
    db::Recordset rows = data.recordset().clone();
    QStringList values;
    if (rows.recordCount() == 0)
        return values;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        values << textOf(rows.value(QString::fromLatin1(field)));
    return values;
}
