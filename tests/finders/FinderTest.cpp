#include "FinderTest.h"

#include <QMainWindow>

#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"

using namespace vesk;

namespace {
QString textOf(const Value& value)
{
    return value.isNull() ? QStringLiteral("(null)") : value.toText();
}
} // namespace

FinderTest::FinderTest() : m_mainWindow(std::make_unique<QMainWindow>())
{
    m_mainWindow->setWindowTitle(QStringLiteral("Vesk Main Menu"));
    m_mainWindow->resize(1024, 720);
    m_workspace = new ui::Workspace(m_mainWindow.get());
    m_mainWindow->setCentralWidget(m_workspace);
    m_mainWindow->show();
}

FinderTest::~FinderTest()
{
    m_workspace->unloadAll(ui::UnloadMode::MdiForm);
    ui::testing::letEventsRun();
    m_mainWindow.reset();
}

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
