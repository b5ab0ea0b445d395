// The grid's column widths: what each column needs, measured over the rows on screen only, and the
// widths fitted to the grid's room.
//
// A column's content and heading are measured once after a change of what the screen shows (the grid
// made higher or lower, or shown, scrolled to other rows, its rows read again, inserted or removed on
// screen, the column changed, another font or row height) and kept until the next: a keystroke, which
// changes one row, measures that row's cells alone. A scroll measures the rows then on screen once the
// scrolling has been handled, however many steps it took, and keeps the headings' widths.
// So the cost of a keystroke, of fitting the columns and of asking wholeColumnsWidth does not grow with
// the number of rows, and no row off screen is ever read to be measured.

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTimer>

#include "platform/ui/ColumnFit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Twips.h"

namespace vesk::ui {

void DataGrid::watchShownWidths()
{
    // While the columns or the rows are being replaced, the fit waits for them: the sizes the view
    // passes through meanwhile are not measured.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::fitColumnsLater);
    connect(m_model, &QAbstractItemModel::columnsAboutToBeInserted, this, &DataGrid::fitColumnsLater);
    connect(m_model, &QAbstractItemModel::columnsAboutToBeRemoved, this, &DataGrid::fitColumnsLater);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::forgetShownWidths);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &DataGrid::forgetShownWidths);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    for (int position = first; position <= last; ++position)
                        forgetShownWidth(position);
            });
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &DataGrid::forgetShownWidths);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &DataGrid::forgetShownWidths);
    connect(m_model, &QAbstractItemModel::columnsMoved, this, &DataGrid::forgetShownWidths);
    // Rows come or go on screen (rows below the screen change nothing there).
    const auto rowsCameOrWent = [this](const QModelIndex&, int first, int) {
        if (first <= rowsOnScreen().second)
            forgetShownWidths();
        fitColumnsLater();
    };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsCameOrWent);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsCameOrWent);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                widenShownWidths(topLeft, bottomRight);
                fitColumnsLater();
            });
    // Scrolled, the grid shows other rows, which the fit measures (measured() sees the new top row).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::fitColumnsLater);
}

void DataGrid::forgetShownWidths()
{
    m_measured.clear();
}

void DataGrid::forgetShownWidth(int position)
{
    if (position >= 0 && position < int(m_measured.size()))
        m_measured[std::size_t(position)] = {};
}

DataGrid::MeasuredColumn& DataGrid::measured(int position) const
{
    // A grid made higher or lower shows other rows; one made wider or narrower the same. A grid
    // scrolled shows other rows under the same headings.
    if (int(m_measured.size()) != columnCount() || m_measuredRows != rowsTheScreenHolds()) {
        m_measured.assign(std::size_t(columnCount()), {});
        m_measuredRows = rowsTheScreenHolds();
        m_measuredTop = rowsOnScreen().first;
    } else if (m_measuredTop != rowsOnScreen().first) {
        for (MeasuredColumn& column : m_measured)
            column.shown = -1;
        m_measuredTop = rowsOnScreen().first;
    }
    return m_measured[std::size_t(position)];
}

bool DataGrid::measuredRowsOnScreen() const
{
    return int(m_measured.size()) == columnCount() && m_measuredRows == rowsTheScreenHolds() &&
           m_measuredTop == rowsOnScreen().first;
}

int DataGrid::rowsTheScreenHolds() const
{
    // Counted as if no scroll bar took the bottom: the fitted widths show or hide it, and that must not
    // make the rows measured again.
    const QScrollBar* across = horizontalScrollBar();
    const int height = viewport()->height() + (across->isVisible() ? across->height() : 0);
    return height / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
}

std::pair<int, int> DataGrid::rowsOnScreen() const
{
    const int top = std::max(0, rowAt(0));
    return {top, std::min(m_model->rowCount(), top + rowsTheScreenHolds()) - 1};
}

int DataGrid::cellWidth(const QModelIndex& index, const QStyleOptionViewItem& option) const
{
    // The grid's line is the cell's too.
    return itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
}

int DataGrid::shownWidth(int position) const
{
    int& width = measured(position).shown;
    if (width >= 0)
        return width;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    width = 0;
    const auto [top, bottom] = rowsOnScreen();
    for (int row = top; row <= bottom; ++row)
        if (!isRowHidden(row))
            width = std::max(width, cellWidth(m_model->index(row, position), option));
    return width;
}

int DataGrid::headingWidth(int position) const
{
    int& width = measured(position).heading;
    if (width < 0)
        width = horizontalHeader()->sectionSizeHint(position);
    return width;
}

void DataGrid::widenShownWidths(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!measuredRowsOnScreen()) {
        forgetShownWidths();
        return;
    }
    const auto [top, bottom] = rowsOnScreen();
    const int first = std::max(top, topLeft.row());
    const int last = std::min(bottom, bottomRight.row());
    if (first > last)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int position = std::max(0, topLeft.column());
         position <= std::min(bottomRight.column(), columnCount() - 1); ++position) {
        int& width = m_measured[std::size_t(position)].shown;
        if (width < 0)
            continue;
        for (int row = first; row <= last; ++row)
            if (!isRowHidden(row))
                width = std::max(width, cellWidth(m_model->index(row, position), option));
    }
}

void DataGrid::fitColumnsLater()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, &DataGrid::fitColumns);
}

ColumnNeed DataGrid::columnNeed(int position) const
{
    const GridColumn& layout = m_model->column(position);
    const int heading = headingWidth(position);
    ColumnNeed need;
    // A width the user chose stays; a wrapping column shows its text on more lines instead.
    need.least = layout.sizedByUser ? twipsToPixels(layout.widthTwips)
                                    : std::max(twipsToPixels(layout.widthTwips), heading);
    need.wanted = need.least;
    if (!layout.sizedByUser && !layout.wrapText) {
        const int shown = shownWidth(position);
        need.wanted = std::max(need.least, shown);
        need.whole = std::max(heading, shown);
    }
    return need;
}

int DataGrid::wholeColumnsWidth() const
{
    int width = 0;
    for (int position = 0; position < columnCount(); ++position)
        if (!isColumnHidden(position))
            width += columnNeed(position).wanted;
    return width;
}

void DataGrid::setColumnsShownWhole(bool whole)
{
    m_columnsShownWhole = whole;
    fitColumnsLater();
}

void DataGrid::fitColumns()
{
    m_fitPending = false;
    // A grid not shown has nothing on screen to measure.
    if (!isVisible())
        return;
    QHeaderView* columns = horizontalHeader();
    std::vector<int> positions;
    std::vector<ColumnNeed> needs;
    for (int position = 0; position < columnCount(); ++position) {
        if (isColumnHidden(position))
            continue;
        positions.push_back(position);
        needs.push_back(columnNeed(position));
    }
    const std::vector<int> widths = m_columnsShownWhole ? fitColumnWidthsScrolling(needs, viewport()->width())
                                                        : fitColumnWidths(needs, viewport()->width());
    QScopedValueRollback applying(m_applyingLayout, true);
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (columns->sectionSize(positions[i]) != widths[i])
            columns->resizeSection(positions[i], widths[i]);
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    forgetShownWidths();
    fitColumnsLater();
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        forgetShownWidths();
}

} // namespace vesk::ui
