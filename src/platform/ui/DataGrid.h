#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "platform/runtime/Value.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/RecordsetModel.h"

class QLineEdit;

namespace vesk {
class RuntimeError;
}

namespace vesk::ui {

class GridDelegate;

// Whether the grid shows its own message after the window's Error handler; the numbers are the ones
// the handlers set.
enum class ErrorResponse { Continue = 0, Display = 1 };

// What the grid's Error event carries. Errors of the database come as the grid's data access error
// 6160 with the description "Data access error, " followed by the database's message; errorText is
// the database's message alone and databaseError its number. Other errors carry their own number
// and text in both.
struct GridError {
    int dataError = 0;
    int databaseError = 0;
    QString description;
    QString errorText;
    ErrorResponse response = ErrorResponse::Display;
};

// The grid's number for an error of the database while it saves or deletes a row.
inline constexpr int DataAccessError = 6160;

// A grid bound to a recordset, as the program's windows use their bound grids. The grid's current row
// is the recordset's current record: the user's moves move the recordset, and the window tells the
// grid when its own code moved, requeried or reopened it (followRecordset, refresh, setRecordset).
//
// Editing a cell edits the recordset's current record; leaving the row, Enter, or saveRow() saves it,
// Escape (outside a cell) drops the pending edit. Before the grid leaves or saves a record it asks
// the window's record validator (see Form::validateRecord) and raises BeforeUpdate; either can keep
// the row. A save the database refuses raises Error and, unless the handler answers Continue, shows
// the database's message; the row stays in edit with the user's values.
//
// Key events reach the window through the framework's helpers installed on the grid (onKeyDown,
// onKeyPress, onKeyUp), also for keys typed into a cell being edited.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binding. A grid without columns when first bound gets one per field (retrieveFields).
    void setRecordset(const db::Recordset& recordset);
    const db::Recordset& recordset() const;
    // Shows the rows again after the window requeried the recordset (or after other cursors wrote).
    void refresh();
    // Makes the recordset's current record the grid's current row, after the window's code moved it.
    void followRecordset();
    RecordsetModel& recordsetModel() const { return *m_model; }

    // The column layout, by position from 0. A position outside the layout raises 6148.
    void clearFields();
    void retrieveFields();
    // `position` from 0 to columnCount(); the columns from there move one place right.
    void addColumn(int position, const GridColumn& column);
    void removeColumn(int position);
    int columnCount() const;
    const GridColumn& column(int position) const;
    void setColumn(int position, const GridColumn& column);
    // The first column showing `field` (case ignored), -1 when none does.
    int columnOfField(QStringView field) const;
    void setColumnCaption(int position, const QString& caption);
    void setColumnWidthTwips(int position, int widthTwips);
    void setColumnVisible(int position, bool visible);
    void setColumnLocked(int position, bool locked);
    // The width the shown columns take side by side when each shows its heading and the rows on
    // screen whole, as the grid would widen them given the room: a column the user sized keeps its
    // width and a wrapping column its set width. Without the grid's frame, row headings or scroll bar.
    int wholeColumnsWidth() const;
    // A grid whose width its window fixes (a finder beside the window's panels) shows every column
    // whole and scrolls sideways where they are wider than the grid, rather than sharing its width out.
    void setColumnsShownWhole(bool whole);
    void setRowHeightTwips(int heightTwips);
    int rowHeightTwips() const { return m_rowHeightTwips; }

    // Row styles by name, and the window's chooser of a row's style (FetchRowStyle); a null chooser
    // draws every row plainly.
    void setRowStyle(const QString& name, const RowStyle& style);
    void removeRowStyle(const QString& name);
    void setFetchRowStyle(RowStyleChooser chooser);
    // Draws the rows again after what the chooser decides by changed (marks set by the window).
    void refreshRowStyles();

    // What the user may do; by default: update yes, add and delete no.
    void setAllowUpdate(bool allowed);
    void setAllowAddNew(bool allowed);
    void setAllowDelete(bool allowed);
    bool allowUpdate() const { return m_allowUpdate; }
    bool allowAddNew() const { return m_allowAddNew; }
    bool allowDelete() const { return m_allowDelete; }

    // Enter moves to the next cell on the right (a cell being typed is kept first) instead of saving
    // the row, which is saved when it is left; in the row's last cell it stays. (Tab, in every grid,
    // walks on to the row's next cell that takes typing, and from the last passes the focus on.)
    void setEnterMovesToNextCell(bool moves);
    // A character typed into a cell takes the place of the one after the cursor instead of pushing it
    // on.
    void setTypingOverwrites(bool overwrites);

    // The window's veto on leaving or saving its record, usually [this](RecordAction action) { return
    // validateRecord(action); }.
    void setRecordValidator(std::function<bool(RecordAction)> validator);

    // The current cell. -1 without one. currentRow() counts the grid's rows from 0 (the new row last).
    int currentRow() const;
    int currentColumn() const;
    // The current row's place among the rows on screen (0 the top one), -1 when it is off screen; and
    // how many rows the screen shows, a partly shown row included.
    int displayedRow() const;
    int displayedRowCount() const;
    // Moves as the program's code does. Leaving the row asks and saves as the user's moves do; a
    // refusal raises 3426 "This action was cancelled by an associated object." and a save the database
    // refuses raises 6160 "Data access error, " + its message, with the row kept in edit. No Error
    // event is raised for them: the calling code handles them.
    void setCurrentCell(int row, int column);
    void setCurrentRow(int row);
    void setCurrentColumn(int column);
    // Saves a pending edit, raising as setCurrentCell does.
    void saveRow();
    // The row is left by something outside the grid that the user chose (the data control's navigator,
    // another tab): what is typed in the cell goes into the row, then it is asked and saved as the
    // user's moves in the grid are, a refusal of the database reported through Error. False keeps the
    // row, in edit with the user's values.
    bool leaveRow(RecordAction action);
    // The road out of the row that leaveRow takes, only where something is being typed or pending:
    // true with nothing to store, else as leaveRow.
    bool leaveEditedRow(RecordAction action);
    // What is being typed into the current cell goes into the row, as leaving the cell does; the row
    // stays in edit. Lets a key handler read the typed value before it decides.
    void commitEditedCell();
    // Drops a pending edit (Escape).
    void cancelRow();
    bool hasPendingEdit() const;
    // Whether a cell is open for typing: Escape then gives back that cell alone, and outside a cell
    // it drops the row's pending edit.
    bool hasOpenCell() const { return m_openEditor != nullptr; }
    // The workspace brings the grid's window back (activates it, not by the user's click into another of its
    // controls) while the user's place in it is a cell of this grid: open, or closed as the window stored its
    // row on being left, the grid then having the focus in the cell's place. Between the two calls the
    // window's own steps run (its Activate: the rows read again, the focus put in a box of its choice). Once
    // the window is back, the user is in that cell: where it was closed meanwhile, it opens again on the same
    // record with its value as stored and the caret after it, so that the keys typed next go on from what was
    // typed (DataGridOpenCell.cpp).
    void windowComesBack();
    void windowIsBack();
    // The user's click into the grid landed on `clicked`: where it is the cell the user was typing in as the
    // window was left, that cell opens again as typed, the caret after it.
    void cellClickedBack(const QModelIndex& clicked);
    // The window was left for another (after its Deactivate): a cell left with it keeps what its row shows.
    void windowLeft();
    // Whether the current row is the new row at the bottom (adding a record, or ready to).
    bool isOnAddNewRow() const;
    // The rows selected whole by their record selectors.
    int selectedRowCount() const;

    // The current row's value in a column: the proposed one while BeforeColUpdate runs for it, the
    // pending edit's, or the saved one. Setting it edits the current row as typing there does, with
    // no events; inside BeforeColUpdate it replaces the proposed value.
    Value columnValue(int column) const;
    QString columnText(int column) const;
    // What the current row's cell in `column` shows: the text typed into it while it stands open (one
    // the window or the field refused and kept there included), else columnText.
    QString cellTextShown(int column) const;
    void setColumnValue(int column, const Value& value);
    // Inside BeforeColUpdate, with `cancel` set: the window refused the typed text and told the user;
    // the cell stays open with it, to be put right or given back with Esc, as a text the field cannot
    // take does. The same text is not handed to BeforeColUpdate again while the cell stays open.
    void keepTypedText();

    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    // The current cell moved; the row and column it left (-1 when there was none).
    void RowColChange(int lastRow, int lastCol);
    // A click on a cell or on a record selector, after the grid acted on it.
    void Click();
    void DblClick();
    // A mouse button went down on the grid, before anything else the press does (a button cell's
    // ButtonClick comes after it): the button (1 left, 2 right, 4 middle), the shift state (1 Shift,
    // 2 Ctrl, 4 Alt, added up) and where, in twips from the rows' top left corner.
    void MouseDown(int button, int shift, int x, int y);
    void HeadClick(int column);
    // The button of a button column's current cell was clicked.
    void ButtonClick(int column);
    // A cell's new value is about to go into the row; `cancel` keeps the old one. columnValue(column)
    // answers the new value and setColumnValue changes it.
    void BeforeColUpdate(int column, const vesk::Value& oldValue, bool& cancel);
    void AfterColUpdate(int column);
    void BeforeUpdate(bool& cancel);
    void AfterUpdate();
    // A record added through the new row was saved (after AfterUpdate).
    void AfterInsert();
    void BeforeDelete(bool& cancel);
    void AfterDelete();
    void Error(vesk::ui::GridError& error);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class GridDelegate;

    struct ProposedValue {
        int column = -1;
        Value value;
    };
    struct EditorKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    void checkColumn(int position) const;
    void applyColumnView(int position);
    void applyLayoutToView();
    // Columns take at least their set width and their heading's, and where the grid has room also
    // the width of what the rows on screen show (docs/ui-framework.md, Grids).
    void fitColumns();
    void fitColumnsLater();
    // What the shown column at `position` needs (the rules above).
    ColumnNeed columnNeed(int position) const;
    // The widest cell of the column at `position` among the rows on screen (with the grid's line), and
    // the width of its heading, measured when first asked after the rows on screen or the column
    // changed, then kept: a typed value widens the first by its own row, so that no keystroke measures
    // the screen again.
    int shownWidth(int position) const;
    int headingWidth(int position) const;
    // How many rows the grid's height shows (a partly shown one counted), whether or not there are as
    // many; and the first and last row on screen, as many from the top one.
    int rowsTheScreenHolds() const;
    std::pair<int, int> rowsOnScreen() const;
    int cellWidth(const QModelIndex& index, const QStyleOptionViewItem& option) const;
    void watchShownWidths();
    void forgetShownWidths();
    void forgetShownWidth(int position);
    void widenShownWidths(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    int firstVisibleColumn() const;
    RecordAction actionFor(int targetRow) const;
    // The veto, BeforeUpdate and the save of a pending edit. False when the validator or BeforeUpdate
    // kept the row; the database's refusal raises.
    bool leaveRecord(RecordAction action);
    bool writePendingRow();
    // The same for the moves of the window's code: a kept row raises 3426, a refusal of the database
    // 6160 with the database's message.
    void codeLeavesRecord(RecordAction action);
    // The same for the user's moves: a refusal of the database goes to Error instead.
    bool userLeavesRecord(RecordAction action);
    void userSavesRow();
    void userDeletesRow();
    void commitCell(const QModelIndex& index, const QString& text);
    Value valueOfText(const QString& text, int column) const;
    // The message for a typed text that the column's field cannot take (no number for a number field, no
    // date for a date field), naming the column; nothing for a value it takes.
    std::optional<QString> typedValueRefusal(int column, const Value& value) const;
    // Raises Error; unless the window answers Continue, shows the error's text, or `shownText` (under a
    // title of its own) where given.
    void reportError(const RuntimeError& error, const QString& shownText = QString());
    // Runs the grid's key handlers for a key typed into the cell editor; false when the editor must not
    // get the key (discarded, or replaced by a key delivered here).
    bool passEditorKey(QWidget* editor, QKeyEvent* event);
    // A key the cell editor had no use for, handled as the grid's own.
    void editorIgnoredKey(QKeyEvent* event);
    // False in the row's last cell.
    bool moveToNextCell();
    // The current row's nearest cell right (or left) of the current one that takes typing: shown, not
    // locked, its row updatable. Invalid where there is none.
    QModelIndex editableCellBeside(bool forward) const;
    // The row's nearest cell after (before) `column` that takes typing; invalid where there is none.
    QModelIndex editableCellFrom(int row, int column, bool forward) const;
    // Tab beyond the row's last cell that takes typing (Shift+Tab before its first): the next
    // (previous) row's first (last) such cell becomes current, the row being left by its rules (a new
    // row is stored, and the new row below it takes the cursor). Answers the cell aimed at, which a
    // refused move leaves (an invalid one where the row being added was kept); nothing where there is
    // no row to go to, so that the focus goes on out of the grid.
    std::optional<QModelIndex> tabToNeighbourRow(bool forward);
    // False when the editor stays open on a typed text its field cannot take.
    bool closeOpenEditor(bool commit);

    // The open cell over the roads out of the window and back (DataGridOpenCell.cpp).
    struct Cell {
        int row = -1;
        int column = -1;
        // The record's bookmark; empty on the new row until the record is stored.
        QByteArray bookmark;
        // Left with its window: the text the user typed, and the value its row shows once the window is left.
        std::optional<QString> typed;
        std::optional<QString> shownAfterLeave;
    };
    // The window the grid stands in (its Form, else its top level window), and whether the keyboard is there.
    QWidget& ownWindow() const;
    bool keyboardInOwnWindow() const;
    // The focus comes into the open cell or leaves it: true where the cell stays open as it is, the keyboard
    // taken for a while (TypedPlace.h).
    bool cellKeepsOpen(const QWidget& editor, const QEvent& focusEvent);
    QLineEdit* newCellEditor(QWidget* parent);
    // The editor of `index` opens, or goes (closed, or let go as the rows are read again).
    void cellOpens(const QModelIndex& index);
    void cellCloses();
    // The text typed in the open cell, as the cell is left.
    void noteTyping();
    // The row of the cell's record now; -1 where it is gone.
    int rowOfCell(const Cell& cell) const;
    QString cellText(int row, int column) const;
    // The row of the cell left open was stored: the record it became.
    void cellRowStored(int pendingRow, int savedRow);
    // Opens the cell closed meanwhile again, where the grid has the focus on the same record.
    void openCellClosedMeanwhile();
    // GotFocus and LostFocus, as the focus moves between the controls of the program's window.
    void followFocus(QWidget* old, QWidget* now);
    // A click on a record selector: its row becomes current (asked as the user's moves are) and is
    // selected whole.
    void selectRecordRow(int row);
    bool isButtonHit(const QModelIndex& index, const QPoint& position) const;

    RecordsetModel* m_model;
    GridDelegate* m_delegate;
    QPointer<QWidget> m_openEditor;
    std::function<bool(RecordAction)> m_recordValidator;
    bool m_allowUpdate = true;
    bool m_allowAddNew = false;
    bool m_allowDelete = false;
    bool m_enterMovesToNextCell = false;
    bool m_typingOverwrites = false;
    int m_rowHeightTwips = 0;
    // The row a move was already approved for (leaveRecord ran), so currentChanged does not ask again.
    int m_approvedRow = -1;
    // The view is being set to where the recordset already is: nothing to ask, nothing to move.
    bool m_following = false;
    // A deleted record's row is leaving the view: the cursor's moves meanwhile are not the window's.
    bool m_removingRow = false;
    bool m_applyingLayout = false;
    bool m_fitPending = false;
    bool m_columnsShownWhole = false;
    // shownWidth and headingWidth by position, -1 where not measured since the last change.
    struct MeasuredColumn {
        int shown = -1;
        int heading = -1;
    };
    MeasuredColumn& measured(int position) const;
    // Whether the widths kept were measured over the rows on screen now.
    bool measuredRowsOnScreen() const;
    mutable std::vector<MeasuredColumn> m_measured;
    // rowsTheScreenHolds() and the top row on screen when they were measured.
    mutable int m_measuredRows = 0;
    mutable int m_measuredTop = 0;
    std::optional<ProposedValue> m_proposed;
    bool m_keyFromGrid = false;
    bool m_forwardingEditorKey = false;
    bool m_deliveringToEditor = false;
    std::optional<EditorKey> m_editorKey;
    // The cell being typed in, and the one closed while its window was away or coming back, to be opened
    // again as the user comes back; whether the user's own key in the cell is being handled (it closes the
    // cell as the user means); whether the window is coming back to a cell of the grid (windowComesBack).
    Cell m_openCell;
    std::optional<Cell> m_cellLeftOpen;
    bool m_keyInCell = false;
    // Whether the open cell is where the window's focus is, also while the keyboard is in another window.
    bool m_cellHasFocus = false;
    bool m_windowComingBack = false;
    // The user's click came into the grid while a cell closed with the window was kept: the press tells
    // whether it lands on that cell.
    bool m_clickedBackIn = false;
    // Whether the focus is in the grid, as GotFocus and LostFocus last told.
    bool m_focusInside = false;
    // The cell whose typed text its field could not take, and the text: the editor stays open on it.
    QPersistentModelIndex m_refusedCell;
    QString m_refusedText;
    bool m_keepEditor = false;
    // Set by keepTypedText while BeforeColUpdate runs; the refusal was the window's.
    bool m_keepTypedText = false;
    bool m_refusedByWindow = false;
};

} // namespace vesk::ui
