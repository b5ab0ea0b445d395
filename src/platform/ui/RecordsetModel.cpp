/*
 * Presents a recordset to a Qt table view, reading rows through a clone (m_reader) and editing
 * through m_recordset. Rows of a positional recordset come from a cache of blocks; a table-type
 * recordset is walked whole and kept in m_tableRows. Reading a row first compares the database's
 * change count with m_readVersion, drops what is stale and starts a timer that brings the row
 * count up to date afterwards. writeCell() opens an edit, which saveRow() or cancelRow() ends.
 * m_columns and m_columnFields run in parallel and must change together.
 */
#include "platform/ui/RecordsetModel.h"

#include <algorithm>

#include <QBrush>
#include <QFont>

#include "platform/db/DbError.h"
#include "platform/runtime/Format.h"

namespace vesk::ui {

namespace {

// Rows read in one go when the view draws a row not in the cache. The dynaset reads 64 rows a
// statement when moving forward, so a block costs one query; 32 blocks hold a few screens either way.
constexpr qint64 BlockRows = 64;
constexpr int CachedBlocks = 32;

// The record selector of the new row ("*") and of the row being edited (a pencil).
const QString NewRowMark = QStringLiteral("*");
const QString EditRowMark = QString(QChar(0x270E));
const QString DeletedText = QStringLiteral("#Deleted");

Qt::Alignment qtAlignment(ColumnAlignment alignment)
{
    switch (alignment) {
    case ColumnAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QByteArray GridRow::bookmark() const
{
    return m_model.bookmark(m_row);
}

// Reads the stored record, so a style is chosen by what is saved and not by an edit still pending
// in the row.
Value GridRow::value(QStringView field) const
{
    return m_model.savedValue(m_row, field);
}

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Each block is inserted at QCache's default cost of 1, so up to 32 blocks of 64 rows, 2048
    // rows, are kept; beyond that the least recently used go.
    m_blocks.setMaxCost(CachedBlocks);
    m_syncTimer.setSingleShot(true);
    // With no delay the timer fires once control is back in the event loop. Row counts thus do not
    // change under a view in the middle of reading cells, and several starts end in one sync.
    m_syncTimer.setInterval(0);
    connect(&m_syncTimer, &QTimer::timeout, this, &RecordsetModel::syncRowCount);
}

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::setRecordset(const db::Recordset& recordset)
{
    m_recordset = recordset;
    m_database = recordset.isOpen() ? recordset.database() : db::Database();
    reload();
}

bool RecordsetModel::isBound() const
{
    return m_recordset.isOpen();
}

void RecordsetModel::reload()
{
    beginResetModel();
    m_reader = isBound() ? m_recordset.clone() : db::Recordset();
    m_hiddenPlaces.clear();
    m_blocks.clear();
    m_tableRows.clear();
    m_tableRowOfBookmark.clear();
    m_tableWalked = false;
    // Taken before the rows are counted: counting a table calls dropStaleRows(), which would
    // otherwise see a new version and start the timer.
    m_readVersion = isBound() ? m_database.changeCount() : -1;
    m_rowCount = isBound() ? int(sourceRowCount()) : 0;
    // Field positions belong to the recordset they were looked up in, so each column is resolved
    // again.
    for (int column = 0; column < int(m_columns.size()); ++column)
        resolveField(column);
    endResetModel();
}

// Chooses between the two ways of finding a row: by place number through the blocks, or, for a
// table, by bookmark after a full walk.
bool RecordsetModel::positional() const
{
    return m_reader.type() != db::RecordsetType::Table;
}

qint64 RecordsetModel::sourceRowCount() const
{
    if (!isBound())
        return 0;
    if (positional())
        return m_reader.recordCount() - qint64(m_hiddenPlaces.size());
    // For a table the count has a side effect other methods rely on: afterwards m_tableRows and
    // m_tableRowOfBookmark are up to date.
    dropStaleRows();
    if (!m_tableWalked)
        walkTable();
    return qint64(m_tableRows.size());
}

// Hidden places are few (the records deleted through this grid since it last read its rows).
qint64 RecordsetModel::placeOfRow(int row) const
{
    // Steps over each hidden place at or before the one reached, which needs m_hiddenPlaces
    // ascending. With places 2 and 5 hidden, row 1 is place 1, row 2 is place 3 and row 4 is place
    // 6.
    qint64 place = row;
    for (qint64 hidden : m_hiddenPlaces) {
        if (hidden > place)
            break;
        ++place;
    }
    return place;
}

int RecordsetModel::rowOfPlace(qint64 place) const
{
    // The inverse of placeOfRow(): with places 2 and 5 hidden, place 6 has two hidden before it
    // and is row 4, while place 5 itself has no row and gives -1.
    const auto after = std::lower_bound(m_hiddenPlaces.begin(), m_hiddenPlaces.end(), place);
    if (after != m_hiddenPlaces.end() && *after == place)
        return -1;
    return int(place - (after - m_hiddenPlaces.begin()));
}

void RecordsetModel::dropStaleRows() const
{
    const qint64 version = m_database.changeCount();
    if (version == m_readVersion)
        return;
    m_readVersion = version;
    m_blocks.clear();
    // The old table rows stay in memory until walkTable() replaces them; this flag alone tells
    // that they are out of date.
    m_tableWalked = false;
    // A write may have added records (or, for a table, added or removed them anywhere).
    m_syncTimer.start();
}

void RecordsetModel::readCurrent(const db::Recordset& reader, CachedRow& row) const
{
    const int fields = reader.fieldCount();
    row.values.clear();
    row.values.reserve(fields);
    try {
        row.bookmark = reader.bookmark();
        for (int field = 0; field < fields; ++field)
            row.values.push_back(reader.value(field));
    } catch (const db::DbError& error) {
        if (error.number() != db::dberr::RecordDeleted)
            throw;
        row.deleted = true;
        // Fields read before the error are thrown away too, so a deleted row has one Null for each
        // field and can be indexed like any other.
        row.values.assign(fields, Value::null());
    }
}

RecordsetModel::Block& RecordsetModel::readBlock(qint64 block) const
{
    if (Block* cached = m_blocks.object(block))
        return *cached;
    auto read = std::make_unique<Block>();
    const qint64 first = block * BlockRows;
    // The last block may be short: of 150 records, block 2 holds places 128 to 149, which is 22
    // rows.
    const qint64 last = std::min(first + BlockRows, m_reader.recordCount());
    read->rows.resize(std::max<qint64>(0, last - first));
    db::Recordset reader = m_reader;
    for (qint64 place = first; place < last; ++place) {
        if (place == first)
            reader.setAbsolutePosition(place);
        else
            reader.moveNext();
        readCurrent(reader, read->rows[place - first]);
    }
    // The cache owns the block from the insert on. Inserting may push out an older block, so a
    // reference or row pointer from an earlier call must not be used after this one.
    Block& result = *read;
    m_blocks.insert(block, read.release());
    return result;
}

void RecordsetModel::walkTable() const
{
    m_tableRows.clear();
    m_tableRowOfBookmark.clear();
    db::Recordset reader = m_reader;
    for (reader.moveFirst(); !reader.eof(); reader.moveNext()) {
        CachedRow row;
        readCurrent(reader, row);
        m_tableRowOfBookmark.insert(row.bookmark, int(m_tableRows.size()));
        m_tableRows.push_back(std::move(row));
    }
    // Set last, so that a walk begun for stale rows and broken off by an error is done again at
    // the next read.
    m_tableWalked = true;
}

// Gives null for the add-new row, a row out of range, or one that has gone since the rows were
// counted. The pointer holds only until the next read, which may drop or replace the cached rows.
RecordsetModel::CachedRow* RecordsetModel::cachedRow(int row) const
{
    if (!isBound() || row < 0 || row >= m_rowCount)
        return nullptr;
    dropStaleRows();
    if (!positional()) {
        if (!m_tableWalked)
            walkTable();
        return row < int(m_tableRows.size()) ? &m_tableRows[row] : nullptr;
    }
    const qint64 place = placeOfRow(row);
    if (place >= m_reader.recordCount())
        return nullptr;
    // Blocks are numbered by place, not by row, so hiding a deleted place leaves them valid. Place
    // 70 is offset 6 of block 1.
    Block& block = readBlock(place / BlockRows);
    const qint64 offset = place % BlockRows;
    return offset < qint64(block.rows.size()) ? &block.rows[offset] : nullptr;
}

// Looks the name up once so that drawing a cell needs only the position. The column's entry in
// m_columnFields must already exist.
void RecordsetModel::resolveField(int column)
{
    std::optional<ColumnField>& field = m_columnFields[column];
    field.reset();
    const QString& name = m_columns[column].dataField;
    if (!isBound() || name.isEmpty())
        return;
    try {
        const int position = m_recordset.fieldPosition(name);
        field = ColumnField{position, m_recordset.fieldInfo(position)};
    } catch (const db::DbError&) {
        // A data field the recordset lacks leaves the column empty, as an unbound one.
    }
}

const GridColumn& RecordsetModel::column(int position) const
{
    return m_columns.at(position);
}

void RecordsetModel::insertLayoutColumn(int position, const GridColumn& column)
{
    insertLayoutColumns(position, {column});
}

void RecordsetModel::insertLayoutColumns(int position, const std::vector<GridColumn>& columns)
{
    if (columns.empty())
        return;
    const int count = int(columns.size());
    // Qt wants the last index inclusive: three columns inserted at 2 are announced as 2 to 4.
    beginInsertColumns({}, position, position + count - 1);
    m_columns.insert(m_columns.begin() + position, columns.begin(), columns.end());
    // Both vectors grow before endInsertColumns(), since the view may ask for the new columns as
    // soon as it is told of them.
    m_columnFields.insert(m_columnFields.begin() + position, columns.size(), std::nullopt);
    for (int column = position; column < position + count; ++column)
        resolveField(column);
    endInsertColumns();
}

void RecordsetModel::removeLayoutColumn(int position)
{
    beginRemoveColumns({}, position, position);
    m_columns.erase(m_columns.begin() + position);
    m_columnFields.erase(m_columnFields.begin() + position);
    endRemoveColumns();
}

void RecordsetModel::setLayoutColumn(int position, const GridColumn& column)
{
    m_columns.at(position) = column;
    resolveField(position);
    Q_EMIT headerDataChanged(Qt::Horizontal, position, position);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, position), index(rowCount() - 1, position));
}

void RecordsetModel::clearLayout()
{
    // An empty layout would announce a removal from 0 to -1, which is not a valid range.
    if (m_columns.empty())
        return;
    beginRemoveColumns({}, 0, int(m_columns.size()) - 1);
    m_columns.clear();
    m_columnFields.clear();
    endRemoveColumns();
}

void RecordsetModel::noteColumnWidth(int position, int widthTwips)
{
    // No signal is sent; the width is only recorded in the layout.
    m_columns.at(position).widthTwips = widthTwips;
    m_columns.at(position).sizedByUser = true;
}

std::optional<db::FieldInfo> RecordsetModel::columnField(int column) const
{
    if (column < 0 || column >= int(m_columnFields.size()) || !m_columnFields[column])
        return std::nullopt;
    return m_columnFields[column]->info;
}

void RecordsetModel::setAddNewRow(bool shown)
{
    if (shown == m_addNewRowWanted)
        return;
    // Without an updatable recordset rowCount() leaves the extra row out anyway, so the wish is
    // noted and no row change is announced.
    if (!isBound() || !m_recordset.updatable()) {
        m_addNewRowWanted = shown;
        return;
    }
    if (shown) {
        // The add-new row stands right after the records, at index m_rowCount. The flag changes
        // between begin and end because rowCount() is worked out from it.
        beginInsertRows({}, m_rowCount, m_rowCount);
        m_addNewRowWanted = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, m_rowCount, m_rowCount);
        m_addNewRowWanted = false;
        endRemoveRows();
    }
}

bool RecordsetModel::isAddNewRow(int row) const
{
    return row == m_rowCount && rowCount() > m_rowCount;
}

int RecordsetModel::recordsetRow() const
{
    if (!isBound())
        return -1;
    // A record being added has no row of its own yet; it is edited in the add-new row, or has no
    // row if that one is not shown.
    if (m_recordset.editMode() == db::EditMode::AddNew)
        return rowCount() > m_rowCount ? m_rowCount : -1;
    if (m_recordset.bof() || m_recordset.eof())
        return -1;
    int row = -1;
    if (positional()) {
        row = rowOfPlace(m_recordset.absolutePosition());
    } else {
        // Called for its side effect: it walks the table again if needed, so the bookmark is
        // looked up in current rows.
        sourceRowCount();
        row = m_tableRowOfBookmark.value(m_recordset.bookmark(), -1);
    }
    // The recordset may stand on a record added since the last sync, which the view does not know
    // yet.
    return row < m_rowCount ? row : -1;
}

void RecordsetModel::moveRecordsetTo(int row)
{
    if (isAddNewRow(row) || row < 0 || row >= m_rowCount)
        return;
    if (positional()) {
        m_recordset.setAbsolutePosition(placeOfRow(row));
        return;
    }
    sourceRowCount();
    if (row < int(m_tableRows.size()))
        m_recordset.setBookmark(m_tableRows[row].bookmark);
}

int RecordsetModel::rowOfBookmark(const QByteArray& bookmark) const
{
    if (!isBound() || bookmark.isEmpty())
        return -1;
    if (positional()) {
        // The search moves the reading side, not m_recordset, whose current record the user is on.
        db::Recordset reader = m_reader;
        try {
            reader.setBookmark(bookmark);
        } catch (const db::DbError&) {
            return -1;
        }
        const int row = rowOfPlace(reader.absolutePosition());
        return row < m_rowCount ? row : -1;
    }
    sourceRowCount();
    return m_tableRowOfBookmark.value(bookmark, -1);
}

QByteArray RecordsetModel::bookmark(int row) const
{
    const CachedRow* cached = cachedRow(row);
    return cached ? cached->bookmark : QByteArray();
}

Value RecordsetModel::value(int row, int column) const
{
    if (column < 0 || column >= int(m_columnFields.size()) || !m_columnFields[column])
        return Value::null();
    const int field = m_columnFields[column]->position;
    // The row in edit shows the recordset's unsaved values; the cache has just the stored ones.
    if (hasPendingEdit() && row == pendingRow())
        return m_recordset.value(field);
    const CachedRow* cached = cachedRow(row);
    return cached ? cached->values[field] : Value::null();
}

Value RecordsetModel::savedValue(int row, QStringView field) const
{
    const int position = m_reader.fieldPosition(field);
    const CachedRow* cached = cachedRow(row);
    return cached ? cached->values[position] : Value::null();
}

bool RecordsetModel::isDeleted(int row) const
{
    const CachedRow* cached = cachedRow(row);
    return cached && cached->deleted;
}

void RecordsetModel::setAllowUpdate(bool allowed)
{
    m_allowUpdate = allowed;
}

bool RecordsetModel::hasPendingEdit() const
{
    return isBound() && m_recordset.editMode() != db::EditMode::None;
}

int RecordsetModel::pendingRow() const
{
    return hasPendingEdit() ? recordsetRow() : -1;
}

// Writes into the open edit, or opens one first. An open edit is not moved to another row, so the
// caller must save or cancel it before writing to a different one.
void RecordsetModel::writeCell(int row, int column, const Value& value)
{
    if (!hasPendingEdit() && !isAddNewRow(row) && recordsetRow() != row)
        moveRecordsetTo(row);
    const std::optional<db::FieldInfo> field = columnField(column);
    if (!field)
        return;
    // The first cell written in the add-new row starts the record; later cells find AddNew already
    // on and go into the same record.
    if (isAddNewRow(row)) {
        if (m_recordset.editMode() != db::EditMode::AddNew)
            m_recordset.addNew();
    } else if (m_recordset.editMode() == db::EditMode::None) {
        m_recordset.edit();
    }
    m_recordset.setValue(m_columnFields[column]->position, value);
    refreshRow(row);
}

int RecordsetModel::saveRow()
{
    const bool adding = m_recordset.editMode() == db::EditMode::AddNew;
    // Asked before update(): once the edit has ended, pendingRow() gives -1 and the row to redraw
    // would be lost.
    const int row = pendingRow();
    m_recordset.update();
    if (adding) {
        // The new record must have its row now, not when the timer fires, for the lookup below to
        // find it. m_rowCount then points at the add-new row, which is redrawn so that its mark
        // comes back.
        syncRowCount();
        refreshRow(m_rowCount);
    } else {
        refreshRow(row);
    }
    return rowOfBookmark(m_recordset.lastModified());
}

void RecordsetModel::cancelRow()
{
    // As in saveRow(), the row has to be asked for while the edit is still open.
    const int row = pendingRow();
    m_recordset.cancelUpdate();
    refreshRow(row);
}

// Deletes the recordset's current record, whatever the row says, so the caller must have moved the
// recordset to this row first.
void RecordsetModel::deleteRow(int row)
{
    const qint64 place = placeOfRow(row);
    m_recordset.deleteRecord();
    // Announced only after the deletion, so that an error thrown by it leaves the view's rows as
    // they were.
    beginRemoveRows({}, row, row);
    // The deleted place is still subtracted from recordCount() and skipped by placeOfRow(), so it
    // is remembered here, in ascending order.
    if (positional())
        m_hiddenPlaces.insert(std::upper_bound(m_hiddenPlaces.begin(), m_hiddenPlaces.end(), place), place);
    else
        m_tableWalked = false;
    --m_rowCount;
    endRemoveRows();
}

void RecordsetModel::syncRowCount()
{
    m_syncTimer.stop();
    if (!isBound())
        return;
    if (!positional()) {
        // A table shows its rows in index order, so rows may have come, gone or moved anywhere.
        dropStaleRows();
        // dropStaleRows() may have just started the timer again for the very work done here.
        m_syncTimer.stop();
        if (m_tableWalked && int(m_tableRows.size()) == m_rowCount)
            return;
        walkTable();
        // The same number of rows can still mean other rows or another order, so all cells are
        // redrawn; no reset is needed.
        if (int(m_tableRows.size()) == m_rowCount) {
            if (rowCount() > 0 && columnCount() > 0)
                Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
            return;
        }
        // With a different count there is no telling which rows came or went, so the view starts
        // afresh.
        beginResetModel();
        m_rowCount = int(m_tableRows.size());
        endResetModel();
        return;
    }
    const int count = int(sourceRowCount());
    // Records added to a positional recordset are taken to come at the end: going from 150 to 153
    // announces rows 150 to 152, ahead of the add-new row.
    if (count > m_rowCount) {
        beginInsertRows({}, m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        // Which of the rows vanished is not known, so a removal cannot be announced by position.
        beginResetModel();
        m_rowCount = count;
        endResetModel();
    }
}

void RecordsetModel::setRowStyle(const QString& name, const RowStyle& style)
{
    m_styles.insert(name, style);
    refreshRowStyles();
}

void RecordsetModel::removeRowStyle(const QString& name)
{
    m_styles.remove(name);
    refreshRowStyles();
}

void RecordsetModel::setRowStyleChooser(RowStyleChooser chooser)
{
    m_styleChooser = std::move(chooser);
    refreshRowStyles();
}

void RecordsetModel::refreshRowStyles()
{
    // Only the chosen style names are forgotten; the rows' values stay cached, and the chooser is
    // asked again as each row is next drawn.
    for (const qint64 block : m_blocks.keys())
        for (CachedRow& row : m_blocks.object(block)->rows)
            row.style.reset();
    for (CachedRow& row : m_tableRows)
        row.style.reset();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole});
}

void RecordsetModel::refreshRow(int row)
{
    // Callers may pass the -1 of pendingRow(), which is ignored here.
    if (row < 0 || row >= rowCount())
        return;
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no rows below them.
    if (parent.isValid())
        return 0;
    const bool addNewRow = m_addNewRowWanted && isBound() && m_recordset.updatable();
    return m_rowCount + (addNewRow ? 1 : 0);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString RecordsetModel::cellText(const Value& value, const GridColumn& column)
{
    // A number format wins over the column's value list, and is applied to Null as well.
    if (!column.numberFormat.isEmpty())
        return vb::Format(value, column.numberFormat);
    if (value.isNull() || value.isEmpty())
        return {};
    // A value the list does not have shows as it is stored.
    if (const ValueItem* item = findValueItem(column, value.toText()))
        return item->displayValue;
    return value.toText();
}

QVariant RecordsetModel::styleData(int row, int role) const
{
    if (!m_styleChooser || isAddNewRow(row))
        return {};
    CachedRow* cached = cachedRow(row);
    if (!cached)
        return {};
    // The chooser runs once for a cached row, not for each cell and role. A failed choice is kept
    // as well, as an empty name, and is not retried until the cache or the styles are refreshed.
    if (!cached->style) {
        QString name;
        try {
            name = m_styleChooser(GridRow(*this, row));
        } catch (const RuntimeError&) {
            // A row whose style cannot be chosen is drawn plainly.
        }
        // The chooser may have read rows; find the row again rather than trust the pointer.
        cached = cachedRow(row);
        if (!cached)
            return {};
        cached->style = name;
    }
    // A name no style was set for draws the row plainly.
    const auto style = m_styles.constFind(*cached->style);
    if (style == m_styles.cend())
        return {};
    switch (role) {
    case Qt::ForegroundRole:
        return style->foreground.isValid() ? QVariant(QBrush(style->foreground)) : QVariant();
    case Qt::BackgroundRole:
        return style->background.isValid() ? QVariant(QBrush(style->background)) : QVariant();
    case Qt::FontRole: {
        // Only the weight is set, so the grid's own font fills in the rest.
        QFont font;
        font.setBold(style->bold);
        return font;
    }
    default:
        return {};
    }
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= int(m_columns.size()))
        return {};
    const int row = index.row();
    const GridColumn& column = m_columns[index.column()];
    // Qt cannot carry an exception through its painting: a row the database refuses to give shows empty.
    try {
        switch (role) {
        case Qt::DisplayRole:
            if (isDeleted(row))
                return DeletedText;
            return cellText(value(row, index.column()), column);
        case Qt::EditRole:
            // The editor gets the Value itself, with its type, rather than the formatted text.
            return QVariant::fromValue(value(row, index.column()));
        case BookmarkRole:
            return bookmark(row);
        case Qt::TextAlignmentRole:
            return int(qtAlignment(column.alignment));
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
        case Qt::FontRole:
            return styleData(row, role);
        default:
            return {};
        }
    } catch (const RuntimeError&) {
        return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(m_columns.size()) ? m_columns[section].caption : QString();
    // While an edit is pending the star gives way; if a record is being added, this same row gets
    // the pencil below.
    if (isAddNewRow(section) && !hasPendingEdit())
        return NewRowMark;
    try {
        if (hasPendingEdit() && section == pendingRow())
            return EditRowMark;
    } catch (const RuntimeError&) {
    }
    return QString();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // A locked column, or one without a field, can still be selected but not edited.
    if (column >= int(m_columns.size()) || m_columns[column].locked || !m_columnFields[column])
        return flags;
    if (!m_columnFields[column]->info.updatable || !m_recordset.updatable())
        return flags;
    try {
        // m_allowUpdate governs existing records only; the add-new row can be typed in without it.
        // Deleted rows stay closed to editing.
        if (isAddNewRow(index.row()) || (m_allowUpdate && !isDeleted(index.row())))
            flags |= Qt::ItemIsEditable;
    } catch (const RuntimeError&) {
        // As in data(): Qt asks while drawing and cannot carry the error.
    }
    return flags;
}

} // namespace vesk::ui
