/*
 * Turns a grid's columns, widths and stored rows into plain strings a test can compare, and plays
 * a user's clicks and keys into its cells. The two width checks work alike: one pass measures the
 * columns as they stand, and a wrapper runs the event loop until that pass finds nothing or ten
 * rounds are spent, then measures once more for the answer. Both public typing functions reduce
 * their request to a list of column positions, which one shared loop walks row by row.
 */
#include "support/GridInspection.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

using namespace vesk;

QStringList gridLayoutOf(const ui::DataGrid& grid)
{
    QStringList columns;
    for (int position = 0; position < grid.columnCount(); ++position) {
        const ui::GridColumn& column = grid.column(position);
        // An alignment that is neither right nor centre is reported as "L".
        const char* alignment = column.alignment == ui::ColumnAlignment::Right    ? "R"
                                : column.alignment == ui::ColumnAlignment::Centre ? "C"
                                                                                  : "L";
        // A hidden left-aligned column captioned Name, on field Item and 1440 twips wide, gives
        // "Name/Item/1440/L/hidden".
        columns << column.caption + u'/' + column.dataField + u'/' + QString::number(column.widthTwips) +
                       u'/' + QString::fromLatin1(alignment) +
                       (column.visible ? QString() : QStringLiteral("/hidden"));
    }
    return columns;
}

QStringList cutColumns(const ui::DataGrid& grid)
{
    QStringList cut;
    const QHeaderView* columns = grid.horizontalHeader();
    for (int position = 0; position < grid.columnCount(); ++position) {
        if (grid.isColumnHidden(position))
            continue;
        // QTableView makes sizeHintForColumn protected, so the cast calls it through
        // QAbstractItemView, where it is public. The call is virtual, so the grid's own
        // measurement still runs.
        const int needed = std::max(columns->sectionSizeHint(position),
                                    static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(position));
        if (columns->sectionSize(position) < needed)
            cut << grid.column(position).caption;
    }
    return cut;
}

QStringList cutColumnsOnceLaidOut(const ui::DataGrid& grid)
{
    // The condition is tested before each round, so a grid that already fits processes no events.
    // The limit of ten keeps a column that stays cut from looping for good.
    for (int pass = 0; pass < 10 && !cutColumns(grid).isEmpty(); ++pass)
        QApplication::processEvents();
    return cutColumns(grid);
}

namespace {

// Measures just the rows between the top and bottom of the viewport, whereas sizeHintForColumn can
// also take in rows below it.
QStringList cutColumnsOnScreen(const ui::DataGrid& grid)
{
    QStringList cut;
    const QHeaderView* columns = grid.horizontalHeader();
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    // initFrom sets the palette, state and font metrics but not the view item's font, which the
    // delegate needs to measure text.
    option.font = grid.font();
    const int top = std::max(0, grid.rowAt(0));
    const int bottom = grid.rowAt(grid.viewport()->height() - 1);
    // rowAt gives -1 where no row lies. At the bottom edge that means the rows end higher up, so
    // the last row of the model is used: three rows in a tall viewport give 2. An empty model
    // gives -1, the row loop is skipped and the heading alone decides.
    const int last = bottom < 0 ? grid.model()->rowCount() - 1 : bottom;
    for (int position = 0; position < grid.columnCount(); ++position) {
        if (grid.isColumnHidden(position))
            continue;
        int needed = columns->sectionSizeHint(position);
        for (int row = top; row <= last; ++row)
            if (!grid.isRowHidden(row)) {
                const QModelIndex index = grid.model()->index(row, position);
                // The delegate's hint leaves out the grid line, which takes a pixel of the
                // section: a hint of 80 needs 81 while the grid is shown.
                needed = std::max(needed, grid.itemDelegateForIndex(index)->sizeHint(option, index).width() +
                                              (grid.showGrid() ? 1 : 0));
            }
        if (columns->sectionSize(position) < needed)
            cut << grid.column(position).caption;
    }
    return cut;
}

} // namespace

QStringList cutColumnsOnScreenOnceLaidOut(const ui::DataGrid& grid)
{
    for (int pass = 0; pass < 10 && !cutColumnsOnScreen(grid).isEmpty(); ++pass)
        QApplication::processEvents();
    return cutColumnsOnScreen(grid);
}

QString currentField(ui::DataControl& data, const char* field)
{
    db::Recordset& rows = data.recordset();
    // Being open is tested first, so bof and eof are asked only of an open recordset.
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return QStringLiteral("(none)");
    const Value value = rows.value(QString::fromLatin1(field));
    return value.isNull() ? QStringLiteral("(null)") : value.toText();
}

namespace {

// Scrolling comes before the click because visualRect is in viewport coordinates, and a click on a
// cell outside the viewport would miss it. Events run after each key so that an opened editor has
// the focus before the next one. Characters are sent by their Latin-1 code, so `text` must stay
// within Latin-1.
void typeIntoCell(ui::DataGrid& grid, int row, int column, const QString& text)
{
    const QModelIndex index = grid.model()->index(row, column);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    QApplication::processEvents();
    // The keys go where the focus is: the grid, or the cell editor the first key opened.
    for (const QChar character : text) {
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

void typeIntoCells(ui::DataGrid& grid, const std::vector<int>& columns, const QString& text, int rows)
{
    // The row count is taken once, before the typing, so rows added by it do not lengthen the
    // loop. Two rows asked of a one-row grid give one.
    const int shownRows = std::min(rows, grid.model()->rowCount());
    for (int row = 0; row < shownRows; ++row)
        for (int column : columns)
            if (!grid.isColumnHidden(column) && grid.columnWidth(column) > 0)
                typeIntoCell(grid, row, column, text);
}

} // namespace

void typeIntoEveryCell(ui::DataGrid& grid, const QString& text, int rows)
{
    std::vector<int> columns(std::size_t(grid.columnCount()));
    std::iota(columns.begin(), columns.end(), 0);
    typeIntoCells(grid, columns, text, rows);
}

void typeIntoColumn(ui::DataGrid& grid, const QString& field, const QString& text, int rows)
{
    const int column = grid.columnOfField(field);
    // A field without a column stops the test here instead of typing nothing unnoticed. A column
    // that exists but is hidden does not throw; its cells are skipped.
    if (column < 0)
        throw std::runtime_error("no column shows " + field.toStdString());
    typeIntoCells(grid, {column}, text, rows);
}

QStringList storedRows(db::Database& database, const ui::DataGrid& grid)
{
    db::Recordset rows = database.openRecordset(grid.recordset().name(), db::RecordsetType::Snapshot);
    QStringList result;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList fields;
        for (int position = 0; position < rows.fieldCount(); ++position) {
            const Value value = rows.value(position);
            // Null is spelt out to keep it apart from empty text: 7, Null and an empty text join
            // as "7|(null)|".
            fields << (value.isNull() ? QStringLiteral("(null)") : value.toText());
        }
        result << fields.join(u'|');
    }
    return result;
}
