/*
 * Turns the column descriptions of a supporting table into the layout of a data grid. Each
 * description passes through gridColumnOf, which also fills in its value list, and the grid then
 * gets its input behaviour, shading and scroll bars, two of which depend on the tab.
 */
#include "supporting/LookupGrids.h"

#include <QHeaderView>
#include <QPalette>

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Twips.h"
#include "supporting/core/LookupGridLayouts.h"

namespace vesk::supporting {

namespace {

constexpr int RecordSelectorTwips = 195;
const QColor ShadedRow(225, 232, 255);

} // namespace

ui::GridColumn gridColumnOf(const LookupColumn& column)
{
    ui::GridColumn layout{.caption = QString::fromUtf8(column.caption),
                          .dataField = QString::fromUtf8(column.field),
                          .alignment =
                              column.rightAligned ? ui::ColumnAlignment::Right : ui::ColumnAlignment::Left,
                          .widthTwips = column.widthTwips,
                          .locked = column.kind == CellKind::Locked,
                          .button = column.kind == CellKind::Button,
                          .maxLength = column.length};
    // Date columns alone get a number format here; the other kinds keep the layout's default.
    if (column.kind == CellKind::Date)
        layout.numberFormat = QStringLiteral("General Date");
    for (const ValueEntry& entry : valueListEntries(column.list))
        layout.valueItems.push_back({entry.value, entry.shown});
    return layout;
}

void setUpLookupGrid(ui::DataGrid& grid, SupportingTab tab)
{
    // The old fields go first because the new columns are numbered from 0 in description order.
    grid.clearFields();
    int position = 0;
    for (const LookupColumn& column : lookupGridColumns(tab))
        grid.addColumn(position++, gridColumnOf(column));
    grid.setAllowAddNew(true);
    grid.setEnterMovesToNextCell(true);
    grid.setTypingOverwrites(tab != SupportingTab::ReportClasses);
    grid.setAlternatingRowColors(true);
    // Changing a copy of the grid's own palette keeps its other colours; Qt paints the alternate
    // rows with AlternateBase.
    QPalette shading = grid.palette();
    shading.setColor(QPalette::AlternateBase, ShadedRow);
    grid.setPalette(shading);
    grid.verticalHeader()->setFixedWidth(ui::twipsToPixels(RecordSelectorTwips));
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (tab == SupportingTab::POSLinks)
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace vesk::supporting
