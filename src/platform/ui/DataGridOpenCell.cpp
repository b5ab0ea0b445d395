// The grid's open cell is a typed box like any other, over every road out of its window and back: a typed
// cell is left only by the user's own move (TypedPlace.h).
//
// The keyboard taken for a while (the menu bar, another program, a message box or dialog, the main window
// minimized, a drop-down list) leaves the cell open with its text, caret and selection: what the user types
// as the keys come back goes on from what was typed. Should the keyboard then land in another place of the
// program's windows (a click into another window while the menu bar held it), the cell is left as it would
// have been then. Another window of the program leaves the window as it leaves a box: the cell's text goes
// into its row and the cell closes (a window that stores its row as it is left, the list window, stores it
// then); a window coming back may read its rows again or put the focus in a box of its choice (its
// Activate), which closes the cell too. Once the window is back, not by the user's click into another of its
// controls, the user is in that cell again (Workspace: windowComesBack, windowIsBack): a cell closed
// meanwhile opens on the same record with the text the user typed ("1." as typed, not the 1 its row holds),
// the caret after it, so that the keys typed next go on from what was typed; where the row's value changed
// meanwhile, the cell opens on that value. The user's own keys in the cell (Tab, Enter, Escape) and a click
// on another cell or control of the window end the cell as always.
//
// GotFocus and LostFocus follow the focus between the places of the program's windows (keyboardInWindows),
// never the menu bar, another program, a message box, a dialog or a drop-down list taking the keyboard for a
// while, nor a window's frame (frameMovesFocus).

#include <utility>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopeGuard>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TypedPlace.h"

namespace vesk::ui {

namespace {

// The cell's editor: the keyboard taken for a while finds it as the user left it.
class CellEditor : public QLineEdit {
public:
    explicit CellEditor(QWidget* parent)
        : QLineEdit(parent), m_place(new TypedPlace(*this, [this] { return text(); }))
    {
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        m_place->keyboardComesBack();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        m_place->keyboardLeaves();
        QLineEdit::focusOutEvent(event);
    }

private:
    TypedPlace* m_place;
};

} // namespace

QLineEdit* DataGrid::newCellEditor(QWidget* parent)
{
    return new CellEditor(parent);
}

QWidget& DataGrid::ownWindow() const
{
    if (Form* form = formOf(const_cast<DataGrid*>(this)))
        return *form;
    return *window();
}

bool DataGrid::keyboardInOwnWindow() const
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget& home = ownWindow();
    return focus && focus->window() == window() && (focus == &home || home.isAncestorOf(focus));
}

bool DataGrid::cellKeepsOpen(const QWidget& editor, const QEvent& focusEvent)
{
    if (focusEvent.type() == QEvent::FocusIn) {
        m_cellHasFocus = true;
        return false;
    }
    if (!userLeaves(editor))
        return true;
    noteTyping();
    // Another control of the window: the user goes on there. Another window of the program: the window is
    // left, and the cell's text goes into its row as a box's goes into its record.
    if (keyboardInOwnWindow())
        m_cellHasFocus = false;
    return false;
}

void DataGrid::cellOpens(const QModelIndex& index)
{
    m_openCell = Cell{};
    m_openCell.row = index.row();
    m_openCell.column = index.column();
    m_openCell.bookmark = m_model->isAddNewRow(index.row()) ? QByteArray() : m_model->bookmark(index.row());
    m_cellLeftOpen.reset();
}

void DataGrid::cellCloses()
{
    // Closed by no key of the user's: the window coming back to the cell, or the cell the window's focus is
    // in while the keyboard is elsewhere.
    const bool userWasInTheCell = std::exchange(m_cellHasFocus, false);
    if (m_keyInCell)
        return;
    if (m_windowComingBack || (userWasInTheCell && !keyboardInOwnWindow()))
        m_cellLeftOpen = m_openCell;
}

void DataGrid::windowLeft()
{
    // What the window's leave (the row stored, its figures worked out) made of the text typed.
    if (!m_cellLeftOpen || !m_cellLeftOpen->typed)
        return;
    const int row = rowOfCell(*m_cellLeftOpen);
    m_cellLeftOpen->shownAfterLeave =
        row < 0 ? std::nullopt : std::optional(cellText(row, m_cellLeftOpen->column));
}

int DataGrid::rowOfCell(const Cell& cell) const
{
    if (cell.bookmark.isEmpty())
        return isOnAddNewRow() && hasPendingEdit() ? currentRow() : -1;
    return m_model->rowOfBookmark(cell.bookmark);
}

void DataGrid::noteTyping()
{
    // Read before the cell's text goes into its row, which shows the editor the figure it stores.
    if (const auto* typed = qobject_cast<const QLineEdit*>(m_openEditor.data()))
        m_openCell.typed = typed->text();
}

QString DataGrid::cellText(int row, int column) const
{
    return m_model->index(row, column).data(Qt::DisplayRole).toString();
}

void DataGrid::cellRowStored(int pendingRow, int savedRow)
{
    if (m_cellLeftOpen && m_cellLeftOpen->bookmark.isEmpty() && m_cellLeftOpen->row == pendingRow) {
        m_cellLeftOpen->row = savedRow;
        m_cellLeftOpen->bookmark = m_model->bookmark(savedRow);
    }
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The user's click or key into the grid chooses the cell: a click on the cell the user was typing in, as
    // the window comes back, opens it again as typed (cellClickedBack).
    m_clickedBackIn = false;
    if (focusMovedByUser(this)) {
        if (event->reason() == Qt::MouseFocusReason && m_cellLeftOpen)
            m_clickedBackIn = true;
        else
            m_cellLeftOpen.reset();
    }
}

void DataGrid::cellClickedBack(const QModelIndex& clicked)
{
    if (!std::exchange(m_clickedBackIn, false) || !m_cellLeftOpen)
        return;
    if (clicked.isValid() && clicked.row() == rowOfCell(*m_cellLeftOpen) &&
        clicked.column() == m_cellLeftOpen->column)
        openCellClosedMeanwhile();
    m_cellLeftOpen.reset();
}

void DataGrid::windowComesBack()
{
    m_windowComingBack = true;
}

void DataGrid::windowIsBack()
{
    m_windowComingBack = false;
    if (!m_cellLeftOpen)
        return;
    const auto forget = qScopeGuard([this] { m_cellLeftOpen.reset(); });
    // The window's own steps put the focus in another of its controls: the user is back in the grid.
    if (!hasFocus()) {
        if (!keyboardInOwnWindow() || !isVisible() || !isEnabled())
            return;
        setFocus(Qt::OtherFocusReason);
        if (!hasFocus())
            return;
    }
    openCellClosedMeanwhile();
}

void DataGrid::openCellClosedMeanwhile()
{
    const std::optional<Cell> cell = std::exchange(m_cellLeftOpen, std::nullopt);
    if (!cell || m_openEditor || !hasFocus() || state() == EditingState)
        return;
    // The cell's record, where the window's steps left the cursor elsewhere (its rows read again).
    const int row = rowOfCell(*cell);
    if (row < 0 || cell->column >= columnCount() || isColumnHidden(cell->column))
        return;
    const QModelIndex index = m_model->index(row, cell->column);
    if (currentIndex() != index) {
        setCurrentIndex(index);
        if (currentIndex() != index)
            return;
    }
    scrollTo(index);
    edit(index);
    auto* typed = qobject_cast<QLineEdit*>(m_openEditor.data());
    if (!typed)
        return;
    // The text as the user typed it, where its row still shows what the cell's leave made of it.
    if (cell->typed && cell->shownAfterLeave && cellText(row, cell->column) == *cell->shownAfterLeave)
        typed->setText(*cell->typed);
    typed->end(false);
}

void DataGrid::followFocus(QWidget* old, QWidget* now)
{
    // The window's frame moving the focus while it changes the window's size leaves the grid as it was.
    if (frameMovesFocus(old, now))
        return;
    if (!keyboardInWindows(now, *window()))
        return;
    const bool inside = now == this || isAncestorOf(now);
    // The cell kept open while the keyboard was away is left as the keyboard lands in another place of the
    // program's windows.
    if (!inside && m_openEditor && m_cellHasFocus && !m_openEditor->hasFocus()) {
        noteTyping();
        closeOpenEditor(true);
    }
    // The user goes on in another control of the window: the cell closed while the window was away stays so.
    if (!inside && m_cellLeftOpen && !m_windowComingBack && ownWindow().isAncestorOf(now) &&
        focusMovedByUser(now))
        m_cellLeftOpen.reset();
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    if (inside)
        Q_EMIT GotFocus();
    else
        Q_EMIT LostFocus();
}

} // namespace vesk::ui
