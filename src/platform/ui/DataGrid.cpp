#include "platform/ui/DataGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/FigureEntry.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

namespace {

// The grid's error for a column position outside its layout.
constexpr int InvalidColumnIndex = 6148;

// The text a cell editor starts with: the raw value, unformatted, so that what is typed back converts.
QString editText(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

QString dataAccessDescription(const RuntimeError& error)
{
    return QStringLiteral("Data access error, ") + error.description();
}

// The button of a button column's cell: a square at its right end.
QRect cellButtonRect(const QRect& cell)
{
    const int side = std::min(cell.height(), cell.width());
    return {cell.right() - side + 1, cell.top(), side, cell.height()};
}

} // namespace

// Edits a cell in a line edit and hands what was typed to the grid, which runs the column events and
// writes the recordset. Keys typed into the editor first go through the grid's key handlers.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        const GridColumn& column = m_grid->column(index.column());
        m_grid->cellOpens(index);
        if (!column.valueItems.empty()) {
            auto* list = new QComboBox(parent);
            m_grid->m_openEditor = list;
            for (const ValueItem& item : column.valueItems)
                list->addItem(item.displayValue, item.value);
            return list;
        }
        QLineEdit* editor = m_grid->newCellEditor(parent);
        m_grid->m_openEditor = editor;
        editor->setFrame(false);
        editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        const std::optional<db::FieldInfo> field = m_grid->recordsetModel().columnField(index.column());
        if (column.maxLength > 0)
            editor->setMaxLength(column.maxLength);
        else if (field && field->type == db::FieldType::Text && field->size > 0)
            editor->setMaxLength(field->size);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = editText(index.data(Qt::EditRole).value<Value>());
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const ValueItem* item = findValueItem(m_grid->column(index.column()), text);
            list->setCurrentIndex(item ? list->findData(item->value) : -1);
            return;
        }
        auto* lineEdit = qobject_cast<QLineEdit*>(editor);
        lineEdit->setText(text);
        // What the user types replaces the cell: the editor opens with the text selected.
        lineEdit->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // Nothing chosen (a stored value the list lacks) keeps the value the cell has.
            m_grid->commitCell(index, list->currentIndex() >= 0
                                          ? list->currentData().toString()
                                          : editText(index.data(Qt::EditRole).value<Value>()));
            return;
        }
        m_grid->commitCell(index, qobject_cast<QLineEdit*>(editor)->text());
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (m_grid->m_openEditor == editor) {
            m_grid->cellCloses();
            m_grid->m_openEditor = nullptr;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const GridColumn& column = m_grid->column(index.column());
        // A list cell shows its drop-down button where the cursor stands.
        const bool listButton = !column.valueItems.empty() && index == m_grid->currentIndex();
        if (!column.button && !listButton)
            return;
        QStyleOptionButton button;
        button.rect = cellButtonRect(option.rect);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QStyle* style = m_grid->style();
        style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, m_grid);
        QStyleOption arrow;
        arrow.rect = button.rect.adjusted(3, 3, -3, -3);
        arrow.state = QStyle::State_Enabled;
        arrow.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, m_grid);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->column(index.column()).wrapText)
            option->features |= QStyleOptionViewItem::WrapText;
        else
            option->features &= ~QStyleOptionViewItem::WrapText;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        // The keyboard taken for a while leaves the cell open as it is; Qt's own rule closes it as the focus
        // goes to another control, the cell's text going into its row.
        if (editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
            m_grid->cellKeepsOpen(*editor, *event))
            return false;
        if (!editor || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return QStyledItemDelegate::eventFilter(object, event);
        const QScopedValueRollback keyInCell(m_grid->m_keyInCell, true);
        auto* key = static_cast<QKeyEvent*>(event);
        // A key handled here is accepted, or Qt would offer it to the grid (the editor's parent's
        // parent) and through the grid's key handlers a second time.
        key->accept();
        if (!m_grid->passEditorKey(editor, key))
            return true;
        // Enter keeps the cell and saves the row at once (or moves on to the next cell, where the grid
        // is set so); Qt would commit the cell only, and later.
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Q_EMIT commitData(editor);
            // Storing the cell may lay the grid out anew (a recosted recipe), which lets go of its
            // editor: only an editor the grid still holds is closed.
            if (m_grid->state() == QAbstractItemView::EditingState)
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // A text the field cannot take keeps the cell open, and the row where it is.
            if (m_grid->m_openEditor == editor)
                return true;
            if (m_grid->m_enterMovesToNextCell)
                m_grid->moveToNextCell();
            else
                m_grid->userSavesRow();
            return true;
        }
        // Tab and Escape.
        if (QStyledItemDelegate::eventFilter(object, event))
            return true;
        // In overwrite typing a character takes the place of the one after the cursor.
        if (auto* lineEdit = qobject_cast<QLineEdit*>(editor);
            lineEdit && m_grid->m_typingOverwrites && event->type() == QEvent::KeyPress &&
            !key->text().isEmpty() && key->text().front().isPrint() && !lineEdit->hasSelectedText() &&
            lineEdit->cursorPosition() < lineEdit->text().size())
            lineEdit->setSelection(lineEdit->cursorPosition(), 1);
        // The editor gets the key straight, and a key it has no use for (Up, Page Down) goes to the
        // grid's own handling here.
        static_cast<QObject*>(editor)->event(key);
        if (!key->isAccepted())
            m_grid->editorIgnoredKey(key);
        key->accept();
        return true;
    }

private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_model(new RecordsetModel(this)), m_delegate(new GridDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    // A click on the current cell or typing edits it; a double click stays the window's DblClick.
    setEditTriggers(SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView* columns = horizontalHeader();
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(1);
    // A click on a caption is the window's HeadClick (single cell selection selects no column).
    connect(columns, &QHeaderView::sectionClicked, this, [this](int column) { Q_EMIT HeadClick(column); });
    connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_applyingLayout && size > 0 && column < columnCount())
            m_model->noteColumnWidth(column, pixelsToTwips(size));
    });
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        selectRecordRow(row);
        Q_EMIT Click();
    });

    // New or changed rows may hold more than the columns show.
    watchShownWidths();
    // A reset forgets the header's sizes and the current cell; the layout and the recordset give them back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyLayoutToView();
        followRecordset();
    });
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::followFocus);
}

DataGrid::~DataGrid() = default;

void DataGrid::setRecordset(const db::Recordset& recordset)
{
    m_model->setRecordset(recordset);
    if (columnCount() == 0 && recordset.isOpen())
        retrieveFields();
    followRecordset();
}

const db::Recordset& DataGrid::recordset() const
{
    return m_model->recordset();
}

void DataGrid::refresh()
{
    m_model->reload();
}

void DataGrid::followRecordset()
{
    int row = -1;
    try {
        row = m_model->recordsetRow();
    } catch (const RuntimeError&) {
        // A closed recordset has no row to follow.
    }
    if (row < 0 || columnCount() == 0)
        return;
    const int column = currentColumn() >= 0 ? currentColumn() : firstVisibleColumn();
    if (row != currentRow() || column != currentColumn()) {
        // The code moved the record under the cell being typed in: the typing has no record left.
        if (row != currentRow())
            closeOpenEditor(false);
        QScopedValueRollback following(m_following, true);
        setCurrentIndex(m_model->index(row, column));
    }
    scrollTo(currentIndex());
}

void DataGrid::checkColumn(int position) const
{
    if (position < 0 || position >= columnCount())
        throw RuntimeError(InvalidColumnIndex, QStringLiteral("Invalid column index"));
}

void DataGrid::clearFields()
{
    m_model->clearLayout();
}

void DataGrid::retrieveFields()
{
    clearFields();
    const db::Recordset& bound = m_model->recordset();
    if (!bound.isOpen())
        return;
    // One column per field, told to the view at once: a header told of each in turn measures every
    // heading again for each.
    std::vector<GridColumn> columns(std::size_t(bound.fieldCount()));
    for (int field = 0; field < bound.fieldCount(); ++field) {
        columns[field].caption = bound.fieldInfo(field).name;
        columns[field].dataField = columns[field].caption;
    }
    m_model->insertLayoutColumns(0, columns);
    for (int position = 0; position < columnCount(); ++position)
        applyColumnView(position);
}

void DataGrid::addColumn(int position, const GridColumn& column)
{
    if (position < 0 || position > columnCount())
        throw RuntimeError(InvalidColumnIndex, QStringLiteral("Invalid column index"));
    m_model->insertLayoutColumn(position, column);
    applyColumnView(position);
}

void DataGrid::removeColumn(int position)
{
    checkColumn(position);
    m_model->removeLayoutColumn(position);
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

const GridColumn& DataGrid::column(int position) const
{
    checkColumn(position);
    return m_model->column(position);
}

void DataGrid::setColumn(int position, const GridColumn& column)
{
    checkColumn(position);
    m_model->setLayoutColumn(position, column);
    applyColumnView(position);
}

int DataGrid::columnOfField(QStringView field) const
{
    for (int position = 0; position < columnCount(); ++position)
        if (QStringView(m_model->column(position).dataField).compare(field, Qt::CaseInsensitive) == 0)
            return position;
    return -1;
}

void DataGrid::setColumnCaption(int position, const QString& caption)
{
    GridColumn changed = column(position);
    changed.caption = caption;
    setColumn(position, changed);
}

void DataGrid::setColumnWidthTwips(int position, int widthTwips)
{
    GridColumn changed = column(position);
    changed.widthTwips = widthTwips;
    setColumn(position, changed);
}

void DataGrid::setColumnVisible(int position, bool visible)
{
    GridColumn changed = column(position);
    changed.visible = visible;
    setColumn(position, changed);
}

void DataGrid::setColumnLocked(int position, bool locked)
{
    GridColumn changed = column(position);
    changed.locked = locked;
    setColumn(position, changed);
}

// Twips become pixels here and nowhere else in the grid.
void DataGrid::applyColumnView(int position)
{
    const GridColumn& layout = m_model->column(position);
    const int pixels = twipsToPixels(layout.widthTwips);
    QScopedValueRollback applying(m_applyingLayout, true);
    QHeaderView* columns = horizontalHeader();
    if (!layout.visible || pixels <= 0) {
        setColumnHidden(position, true);
    } else {
        setColumnHidden(position, false);
        // Never narrower than its heading: the widths the windows set were measured for a smaller font.
        columns->resizeSection(position, std::max(pixels, columns->sectionSizeHint(position)));
    }
    columns->setSectionResizeMode(position,
                                  layout.allowSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    forgetShownWidth(position);
    fitColumnsLater();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // A fit on its way comes once the layout is complete.
    if (!m_fitPending)
        fitColumns();
}

void DataGrid::applyLayoutToView()
{
    for (int position = 0; position < columnCount(); ++position)
        applyColumnView(position);
    if (m_rowHeightTwips > 0)
        setRowHeightTwips(m_rowHeightTwips);
}

void DataGrid::setRowHeightTwips(int heightTwips)
{
    m_rowHeightTwips = heightTwips;
    const int pixels = std::max(1, twipsToPixels(heightTwips));
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(std::min(pixels, rows->minimumSectionSize()));
    rows->setDefaultSectionSize(pixels);
    forgetShownWidths();
}

int DataGrid::firstVisibleColumn() const
{
    for (int position = 0; position < columnCount(); ++position)
        if (!isColumnHidden(position))
            return position;
    return columnCount() > 0 ? 0 : -1;
}

void DataGrid::setRowStyle(const QString& name, const RowStyle& style)
{
    m_model->setRowStyle(name, style);
}

void DataGrid::removeRowStyle(const QString& name)
{
    m_model->removeRowStyle(name);
}

void DataGrid::setFetchRowStyle(RowStyleChooser chooser)
{
    m_model->setRowStyleChooser(std::move(chooser));
}

void DataGrid::refreshRowStyles()
{
    m_model->refreshRowStyles();
}

void DataGrid::setAllowUpdate(bool allowed)
{
    m_allowUpdate = allowed;
    m_model->setAllowUpdate(allowed);
}

void DataGrid::setAllowAddNew(bool allowed)
{
    m_allowAddNew = allowed;
    m_model->setAddNewRow(allowed);
}

void DataGrid::setAllowDelete(bool allowed)
{
    m_allowDelete = allowed;
}

void DataGrid::setEnterMovesToNextCell(bool moves)
{
    m_enterMovesToNextCell = moves;
}

void DataGrid::setTypingOverwrites(bool overwrites)
{
    m_typingOverwrites = overwrites;
}

bool DataGrid::moveToNextCell()
{
    const int row = currentRow();
    if (row < 0)
        return false;
    for (int next = currentColumn() + 1; next < columnCount(); ++next) {
        if (!isColumnHidden(next)) {
            // The same row: nothing is left or saved.
            setCurrentIndex(m_model->index(row, next));
            return true;
        }
    }
    return false;
}

void DataGrid::setRecordValidator(std::function<bool(RecordAction)> validator)
{
    m_recordValidator = std::move(validator);
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int DataGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

int DataGrid::displayedRow() const
{
    const int top = rowAt(0);
    const int row = currentRow();
    if (top < 0 || row < top || row >= top + displayedRowCount())
        return -1;
    return row - top;
}

int DataGrid::displayedRowCount() const
{
    const int top = rowAt(0);
    if (top < 0)
        return 0;
    int bottom = rowAt(viewport()->height() - 1);
    if (bottom < 0)
        bottom = m_model->rowCount() - 1;
    return bottom - top + 1;
}

RecordAction DataGrid::actionFor(int targetRow) const
{
    return m_model->isAddNewRow(targetRow) ? RecordAction::AddNew : RecordAction::Bookmark;
}

bool DataGrid::closeOpenEditor(bool commit)
{
    QWidget* editor = m_openEditor;
    if (!editor)
        return true;
    if (commit)
        commitData(editor);
    closeEditor(editor, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
    return m_openEditor != editor;
}

void DataGrid::editorIgnoredKey(QKeyEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    QScopedValueRollback fromGrid(m_keyFromGrid, true);
    QTableView::keyPressEvent(event);
}

bool DataGrid::leaveRecord(RecordAction action)
{
    // What is typed in the cell belongs to the row being left; a text its field cannot take keeps the
    // row.
    if (!closeOpenEditor(true))
        return false;
    if (m_recordValidator && !m_recordValidator(action))
        return false;
    return !hasPendingEdit() || writePendingRow();
}

bool DataGrid::writePendingRow()
{
    bool cancel = false;
    Q_EMIT BeforeUpdate(cancel);
    if (cancel)
        return false;
    const int pending = m_model->pendingRow();
    const bool adding = m_model->isAddNewRow(pending);
    cellRowStored(pending, m_model->saveRow());
    Q_EMIT AfterUpdate();
    if (adding)
        Q_EMIT AfterInsert();
    return true;
}

void DataGrid::codeLeavesRecord(RecordAction action)
{
    bool left = false;
    try {
        left = leaveRecord(action);
    } catch (const db::DbError& error) {
        throw RuntimeError(DataAccessError, dataAccessDescription(error));
    }
    if (!left)
        throw db::DbError::of(db::dberr::ActionCancelled);
}

bool DataGrid::userLeavesRecord(RecordAction action)
{
    try {
        return leaveRecord(action);
    } catch (const RuntimeError& error) {
        reportError(error);
        return false;
    }
}

void DataGrid::userSavesRow()
{
    if (hasPendingEdit())
        userLeavesRecord(RecordAction::Update);
}

void DataGrid::userDeletesRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (m_model->isAddNewRow(row)) {
        if (hasPendingEdit())
            cancelRow();
        return;
    }
    bool cancel = false;
    Q_EMIT BeforeDelete(cancel);
    if (cancel || (m_recordValidator && !m_recordValidator(RecordAction::Delete)))
        return;
    const int column = currentColumn();
    try {
        if (hasPendingEdit())
            m_model->cancelRow();
        if (m_model->recordsetRow() != row)
            m_model->moveRecordsetTo(row);
        // The view moves its current cell off the removed row by itself; the recordset follows below,
        // and the window hears of the new current row only then (the recordset still stands on the
        // deleted record meanwhile).
        QScopedValueRollback following(m_following, true);
        QScopedValueRollback removing(m_removingRow, true);
        m_model->deleteRow(row);
    } catch (const RuntimeError& error) {
        reportError(error);
        return;
    }
    Q_EMIT AfterDelete();
    // The next record takes the deleted one's place; after the last, the one before it.
    const int next = std::min(row, m_model->recordRowCount() - 1);
    if (next >= 0) {
        try {
            m_model->moveRecordsetTo(next);
        } catch (const RuntimeError& error) {
            reportError(error);
        }
    }
    const QModelIndex target = next >= 0 ? m_model->index(next, column) : currentIndex();
    if (!target.isValid())
        return;
    if (target != currentIndex()) {
        QScopedValueRollback following(m_following, true);
        setCurrentIndex(target);
    } else {
        Q_EMIT RowColChange(row, column);
    }
}

void DataGrid::setCurrentCell(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    checkColumn(column);
    if (row != currentRow()) {
        codeLeavesRecord(actionFor(row));
        m_approvedRow = row;
    }
    setCurrentIndex(m_model->index(row, column));
    m_approvedRow = -1;
    scrollTo(currentIndex());
}

void DataGrid::setCurrentRow(int row)
{
    setCurrentCell(row, currentColumn() >= 0 ? currentColumn() : firstVisibleColumn());
}

void DataGrid::setCurrentColumn(int column)
{
    checkColumn(column);
    if (currentRow() >= 0)
        setCurrentIndex(m_model->index(currentRow(), column));
}

void DataGrid::saveRow()
{
    if (hasPendingEdit())
        codeLeavesRecord(RecordAction::Update);
}

bool DataGrid::leaveRow(RecordAction action)
{
    return userLeavesRecord(action);
}

bool DataGrid::leaveEditedRow(RecordAction action)
{
    return (!m_openEditor && !hasPendingEdit()) || leaveRow(action);
}

void DataGrid::commitEditedCell()
{
    closeOpenEditor(true);
}

void DataGrid::cancelRow()
{
    if (hasPendingEdit())
        m_model->cancelRow();
}

bool DataGrid::hasPendingEdit() const
{
    return m_model->hasPendingEdit();
}

bool DataGrid::isOnAddNewRow() const
{
    return m_model->isAddNewRow(currentRow());
}

int DataGrid::selectedRowCount() const
{
    return int(selectionModel()->selectedRows().size());
}

void DataGrid::selectRecordRow(int row)
{
    if (row < 0 || row >= m_model->rowCount() || columnCount() == 0)
        return;
    const int column = currentColumn() >= 0 ? currentColumn() : firstVisibleColumn();
    setCurrentIndex(m_model->index(row, column));
    // A refused move left the cursor where it was: nothing to select.
    if (currentRow() != row)
        return;
    selectionModel()->select(QItemSelection(m_model->index(row, 0), m_model->index(row, columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

Value DataGrid::columnValue(int column) const
{
    checkColumn(column);
    if (m_proposed && m_proposed->column == column)
        return m_proposed->value;
    return m_model->value(currentRow(), column);
}

QString DataGrid::columnText(int column) const
{
    return RecordsetModel::cellText(columnValue(column), m_model->column(column));
}

QString DataGrid::cellTextShown(int column) const
{
    if (auto* typed = qobject_cast<QLineEdit*>(m_openEditor.data()); typed && currentColumn() == column)
        return typed->text();
    return columnText(column);
}

void DataGrid::setColumnValue(int column, const Value& value)
{
    checkColumn(column);
    if (m_proposed && m_proposed->column == column) {
        m_proposed->value = value;
        return;
    }
    const int row = currentRow();
    if (row < 0)
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    m_model->writeCell(row, column, value);
}

Value DataGrid::valueOfText(const QString& text, int column) const
{
    if (!text.isEmpty())
        return Value(text);
    // An emptied text cell holds a zero-length string (which the field's rules may refuse), any
    // other cell Null.
    const std::optional<db::FieldInfo> field = m_model->columnField(column);
    if (field && (field->type == db::FieldType::Text || field->type == db::FieldType::Memo))
        return Value(QString());
    return Value::null();
}

void DataGrid::commitCell(const QModelIndex& index, const QString& text)
{
    const int row = index.row();
    const int column = index.column();
    Value oldValue;
    try {
        oldValue = m_model->value(row, column);
    } catch (const RuntimeError& error) {
        reportError(error);
        return;
    }
    if (text == editText(oldValue))
        return;
    // A text the window refused stays open without being offered to it again.
    if (m_refusedByWindow && m_refusedCell == index && m_refusedText == text) {
        m_keepEditor = true;
        return;
    }
    m_proposed = ProposedValue{column, valueOfText(text, column)};
    bool cancel = false;
    m_keepTypedText = false;
    Q_EMIT BeforeColUpdate(column, oldValue, cancel);
    const Value newValue = m_proposed->value;
    m_proposed.reset();
    if (cancel) {
        if (std::exchange(m_keepTypedText, false)) {
            m_refusedCell = index;
            m_refusedText = text;
            m_refusedByWindow = true;
            m_keepEditor = true;
        }
        return;
    }
    if (const std::optional<QString> refusal = typedValueRefusal(column, newValue)) {
        // The window hears it as the database's refusal; shown by the grid it names the column. It is
        // told once for what was typed, however many ways out of the cell the user then tries.
        if (m_refusedCell != index || m_refusedText != text)
            reportError(db::DbError::of(db::dberr::ConversionError), *refusal);
        m_refusedCell = index;
        m_refusedText = text;
        m_refusedByWindow = false;
        m_keepEditor = true;
        return;
    }
    try {
        m_model->writeCell(row, column, newValue);
    } catch (const RuntimeError& error) {
        reportError(error);
        return;
    }
    Q_EMIT AfterColUpdate(column);
}

void DataGrid::keepTypedText()
{
    m_keepTypedText = true;
}

std::optional<QString> DataGrid::typedValueRefusal(int column, const Value& value) const
{
    const std::optional<db::FieldInfo> field = m_model->columnField(column);
    if (!value.isText() || !field)
        return std::nullopt;
    const bool date = field->type == db::FieldType::Date;
    if (!date && (field->type == db::FieldType::Text || field->type == db::FieldType::Memo ||
                  field->type == db::FieldType::Binary || field->type == db::FieldType::Boolean))
        return std::nullopt;
    const QString caption = m_model->column(column).caption;
    if (date) {
        // A date is read as storing it would read it: the forms a date is written in are many.
        try {
            value.toDate();
            return std::nullopt;
        } catch (const RuntimeError&) {
        }
        return QStringLiteral(
                   "The %1 '%2' is not a date.  Type a date such as 3/4/2024, or press Esc to keep "
                   "what the cell held.")
            .arg(caption, shownText(value.toText()));
    }
    // A number is typed plainly. Storing reads more ("1,5" as 15, a comma taken for a thousands mark;
    // "$1,500" as 1500; "1e3" as 1000), and a whole-number field would round 12.5 to 12: either would
    // store another figure than the one typed.
    const bool whole = field->type == db::FieldType::Byte || field->type == db::FieldType::Integer ||
                       field->type == db::FieldType::Long;
    if (const std::optional<double> number = figureNumber(FigureKind::SignedNumber, value.toText());
        number && (!whole || *number == std::trunc(*number)))
        return std::nullopt;
    const FigureKind kind = whole ? FigureKind::WholeNumber : FigureKind::Number;
    return QStringLiteral("The %1 '%2' is not %3.  Type %3, or press Esc to keep what the cell held.")
        .arg(caption, shownText(value.toText()), figureName(kind));
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Storing the cell may have laid the grid out anew (a recosted recipe), which let go of the editor
    // already: only an editor the grid still holds is closed.
    if (editor != m_openEditor)
        return;
    // A typed text the field cannot take keeps its cell open with it, to be put right or dropped with
    // Esc; the focus goes where the user took it.
    if (m_keepEditor && hint != QAbstractItemDelegate::RevertModelCache) {
        m_keepEditor = false;
        return;
    }
    m_keepEditor = false;
    m_refusedCell = QPersistentModelIndex();
    m_refusedText.clear();
    m_refusedByWindow = false;
    // A cell closed while a message box or another program has the keyboard (a refused entry told
    // before the cell gives back what it held) was the control its window gives the focus back to
    // when it is active again: the grid takes that place, else the focus would come back to whatever
    // control comes first in the main window, in another window.
    if (QWidget* pending = window()->focusWidget();
        pending && (pending == editor || editor->isAncestorOf(pending)) && !pending->hasFocus() &&
        isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus)
        setFocus();
    // Tab (Shift+Tab) walks on to the row's next (previous) cell that takes typing and opens it, past
    // locked and hidden columns; from the row's last (first) such cell it goes on to the next
    // (previous) row's, and from the grid's last row the focus goes on out of the grid.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        const bool forward = hint == QAbstractItemDelegate::EditNextItem;
        const QModelIndex beside = editableCellBeside(forward);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (beside.isValid())
            setCurrentIndex(beside);
        const std::optional<QModelIndex> next = beside.isValid() ? beside : tabToNeighbourRow(forward);
        if (!next)
            QTableView::focusNextPrevChild(forward);
        else if (currentIndex() == *next)
            edit(*next);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

QModelIndex DataGrid::editableCellBeside(bool forward) const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? editableCellFrom(current.row(), current.column(), forward) : QModelIndex();
}

QModelIndex DataGrid::editableCellFrom(int row, int column, bool forward) const
{
    const int step = forward ? 1 : -1;
    for (column += step; column >= 0 && column < columnCount(); column += step) {
        const QModelIndex cell = m_model->index(row, column);
        if (!isColumnHidden(column) && (m_model->flags(cell) & Qt::ItemIsEditable))
            return cell;
    }
    return {};
}

std::optional<QModelIndex> DataGrid::tabToNeighbourRow(bool forward)
{
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    if (forward && m_model->isAddNewRow(row)) {
        // A new row nothing was typed into has no row after it.
        if (!hasPendingEdit())
            return std::nullopt;
        // Stored, the row stands where it was typed and the new row below it; a row its checks keep
        // stays, with the cursor where they put it.
        if (!userLeavesRecord(RecordAction::Update))
            return QModelIndex();
    }
    const int target = forward ? row + 1 : row - 1;
    if (target < 0 || target >= m_model->rowCount())
        return std::nullopt;
    const QModelIndex cell = editableCellFrom(target, forward ? -1 : columnCount(), forward);
    if (!cell.isValid())
        return std::nullopt;
    // Leaving the row is asked as any move of the user's is.
    setCurrentIndex(cell);
    return cell;
}

bool DataGrid::focusNextPrevChild(bool next)
{
    // Tab on the grid itself (no cell open) walks the cells that take typing as well, the row's and
    // then the next row's, so that what is typed next goes into the grid; from the last row the focus
    // goes on.
    if (hasFocus() && state() != EditingState) {
        if (const QModelIndex cell = editableCellBeside(next); cell.isValid()) {
            setCurrentIndex(cell);
            return true;
        }
        if (tabToNeighbourRow(next))
            return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::reportError(const RuntimeError& error, const QString& shownText)
{
    GridError reported;
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) {
        reported.dataError = DataAccessError;
        reported.databaseError = dbError->number();
        reported.errorText = dbError->description();
        reported.description = dataAccessDescription(*dbError);
    } else {
        reported.dataError = error.number();
        reported.errorText = error.description();
        reported.description = error.description();
    }
    Q_EMIT Error(reported);
    if (reported.response != ErrorResponse::Display)
        return;
    if (shownText.isEmpty())
        msgBox(reported.errorText, Buttons::OK, Icon::Exclamation);
    else
        msgBox(shownText, Buttons::OK, Icon::Exclamation, QStringLiteral("Entry Not Stored"));
}

bool DataGrid::passEditorKey(QWidget* editor, QKeyEvent* event)
{
    // A key that opened the editor was seen by the handlers on the grid already. Tab has no handlers
    // (it moves the focus, KeyHandling.h) and, sent on to the grid, would carry the focus out of it,
    // leaving the row being typed behind: in the cell it moves to the next cell, as the grid sets it.
    if (m_keyFromGrid || m_deliveringToEditor || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab)
        return true;
    m_editorKey.reset();
    {
        QScopedValueRollback forwarding(m_forwardingEditorKey, true);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        QCoreApplication::sendEvent(this, &copy);
    }
    if (!m_editorKey)
        return false;
    if (m_editorKey->key == event->key() && m_editorKey->modifiers == event->modifiers() &&
        m_editorKey->text == event->text())
        return true;
    QKeyEvent replacement(event->type(), m_editorKey->key, m_editorKey->modifiers, m_editorKey->text);
    QScopedValueRollback delivering(m_deliveringToEditor, true);
    QCoreApplication::sendEvent(editor, &replacement);
    return false;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_forwardingEditorKey) {
        m_editorKey = EditorKey{event->key(), event->modifiers(), event->text()};
        return;
    }
    if (state() != EditingState) {
        switch (event->key()) {
        case Qt::Key_Escape:
            if (hasPendingEdit()) {
                cancelRow();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_enterMovesToNextCell) {
                moveToNextCell();
                return;
            }
            if (hasPendingEdit()) {
                userSavesRow();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (m_allowDelete) {
                userDeletesRow();
                return;
            }
            break;
        default:
            break;
        }
    }
    QScopedValueRollback fromGrid(m_keyFromGrid, true);
    QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event)
{
    if (m_forwardingEditorKey) {
        m_editorKey = EditorKey{event->key(), event->modifiers(), event->text()};
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void DataGrid::keyboardSearch(const QString&)
{
    // No type-ahead: it would read every row of the recordset looking for a match.
}

bool DataGrid::isButtonHit(const QModelIndex& index, const QPoint& position) const
{
    return m_model->column(index.column()).button && cellButtonRect(visualRect(index)).contains(position);
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const int button = event->button() == Qt::LeftButton     ? 1
                       : event->button() == Qt::RightButton  ? 2
                       : event->button() == Qt::MiddleButton ? 4
                                                             : 0;
    Q_EMIT MouseDown(button, vbShiftState(event->modifiers()), pixelsToTwips(position.x()),
                     pixelsToTwips(position.y()));
    const QModelIndex target = indexAt(position);
    const QModelIndex current = currentIndex();
    if (target.isValid() && current.isValid() && target.row() != current.row()) {
        if (!userLeavesRecord(actionFor(target.row()))) {
            event->accept();
            return;
        }
        m_approvedRow = target.row();
    }
    if (target.isValid() && event->button() == Qt::LeftButton && isButtonHit(target, position)) {
        setCurrentIndex(target);
        m_approvedRow = -1;
        event->accept();
        Q_EMIT ButtonClick(target.column());
        return;
    }
    QTableView::mousePressEvent(event);
    m_approvedRow = -1;
    cellClickedBack(indexAt(position));
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT Click();
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    if (m_following || !target.isValid() || !current.isValid() || target.row() == current.row())
        return target;
    // A refused move stays on the row, in the cell where the window's handlers put the cursor.
    if (!userLeavesRecord(actionFor(target.row())))
        return currentIndex();
    m_approvedRow = target.row();
    return target;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    if (!m_following && current.row() != previous.row()) {
        // Moves that did not come through the mouse or the keys (a click on a record selector, code)
        // are asked here, and put back when refused.
        if (current.row() != m_approvedRow && previous.isValid() &&
            !userLeavesRecord(actionFor(current.row()))) {
            m_approvedRow = -1;
            QScopedValueRollback following(m_following, true);
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
            return;
        }
        try {
            m_model->moveRecordsetTo(current.row());
        } catch (const RuntimeError& error) {
            reportError(error);
        }
    }
    m_approvedRow = -1;
    if (m_removingRow)
        return;
    Q_EMIT RowColChange(previous.isValid() ? previous.row() : -1,
                        previous.isValid() ? previous.column() : -1);
}

} // namespace vesk::ui
