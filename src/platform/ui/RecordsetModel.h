#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "platform/ui/GridColumn.h"

namespace vesk::ui {

// How a grid draws a row. An invalid colour leaves the grid's own. (Initializers as in GridColumn.)
struct RowStyle {
    QColor foreground{};
    QColor background{};
    bool bold = false;
};

class RecordsetModel;

// A row as the window's row style chooser sees it: the values saved in the database and the bookmark.
class GridRow {
public:
    GridRow(const RecordsetModel& model, int row) : m_model(model), m_row(row) {}

    int row() const { return m_row; }
    QByteArray bookmark() const;
    // 3265 when the recordset has no such field.
    Value value(QStringView field) const;

private:
    const RecordsetModel& m_model;
    int m_row;
};

// The name of the style to draw a row with; an empty or unknown name draws it plainly. Asked only for
// rows being drawn, once per row until the rows are read again.
using RowStyleChooser = std::function<QString(const GridRow& row)>;

// The rows of a recordset for a grid. The window's recordset stays the one whose current row is the
// grid's: the model reads through a clone of it, so drawing never moves the window's record or drops
// its pending edit.
//
// Rows are read only when drawn: dynasets and snapshots a block at a time by absolute position, kept
// in a small cache; table recordsets (small lookup tables, without absolute positions) are walked
// whole when first drawn. Anything written on the database connection makes the cache stale.
//
// The columns are the grid's column layout, which the model keeps because the header and the cells
// read it through the model; the grid applies widths and visibility to the view.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // data() with BookmarkRole answers the row's bookmark (a QByteArray; empty for the new row).
    enum Role { BookmarkRole = Qt::UserRole + 1 };

    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    // Binding. The recordset is shared with the caller (copies are one cursor). reload() reads the rows
    // again after the caller requeried it.
    void setRecordset(const db::Recordset& recordset);
    const db::Recordset& recordset() const { return m_recordset; }
    bool isBound() const;
    void reload();

    // The column layout.
    const GridColumn& column(int position) const;
    void insertLayoutColumn(int position, const GridColumn& column);
    // Several columns at once from `position` on: the view is told of them once.
    void insertLayoutColumns(int position, const std::vector<GridColumn>& columns);
    void removeLayoutColumn(int position);
    void setLayoutColumn(int position, const GridColumn& column);
    void clearLayout();
    // The width the user dragged the column to; the view has it already.
    void noteColumnWidth(int position, int widthTwips);
    // The recordset field a column shows; nothing for an unbound column or a field the recordset lacks.
    std::optional<db::FieldInfo> columnField(int column) const;

    // Rows: one per record, then the new row when adding is allowed.
    int recordRowCount() const { return m_rowCount; }
    void setAddNewRow(bool shown);
    bool isAddNewRow(int row) const;
    // The row of the recordset's current record (the new row while it adds one); -1 without one.
    int recordsetRow() const;
    // Makes `row` the recordset's current record; on the new row the recordset stays where it is
    // until a value is typed there.
    void moveRecordsetTo(int row);
    int rowOfBookmark(const QByteArray& bookmark) const;
    QByteArray bookmark(int row) const;
    // The value a cell shows: the pending edit's in the row being edited, else the saved one.
    Value value(int row, int column) const;
    Value savedValue(int row, QStringView field) const;
    // A record that another cursor deleted shows "#Deleted" until the rows are read again.
    bool isDeleted(int row) const;
    // A value as a cell of the column shows it: by the column's number format or the display text of
    // its value list, Null as nothing.
    static QString cellText(const Value& value, const GridColumn& column);

    // Editing writes through the recordset, whose current record must be the row's.
    void setAllowUpdate(bool allowed);
    bool hasPendingEdit() const;
    int pendingRow() const;
    // Starts the edit (or the new record) on the first value, moving the recordset to the row's record
    // first when no edit is pending; conversion errors of the database raise.
    void writeCell(int row, int column, const Value& value);
    // Saves the pending edit and answers the saved record's row. A failure raises and keeps the edit.
    int saveRow();
    void cancelRow();
    void deleteRow(int row);
    // Shows records that other cursors of the recordset added since the rows were counted.
    void syncRowCount();

    void setRowStyle(const QString& name, const RowStyle& style);
    void removeRowStyle(const QString& name);
    void setRowStyleChooser(RowStyleChooser chooser);
    // Asks the chooser again for every row, after what it decides by has changed.
    void refreshRowStyles();
    // Redraws one row (values, style and record selector).
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class GridRow;

    struct CachedRow {
        std::vector<Value> values;
        QByteArray bookmark;
        bool deleted = false;
        std::optional<QString> style;
    };
    struct Block {
        std::vector<CachedRow> rows;
    };
    struct ColumnField {
        int position = -1;
        db::FieldInfo info;
    };

    bool positional() const;
    qint64 sourceRowCount() const;
    qint64 placeOfRow(int row) const;
    int rowOfPlace(qint64 place) const;
    // The saved values of a record row; null when the row is beyond the rows read.
    CachedRow* cachedRow(int row) const;
    void dropStaleRows() const;
    Block& readBlock(qint64 block) const;
    void walkTable() const;
    void readCurrent(const db::Recordset& reader, CachedRow& row) const;
    void resolveField(int column);
    QVariant styleData(int row, int role) const;

    db::Recordset m_recordset;
    db::Recordset m_reader;
    db::Database m_database;
    std::vector<GridColumn> m_columns;
    std::vector<std::optional<ColumnField>> m_columnFields;
    int m_rowCount = 0;
    bool m_addNewRowWanted = false;
    bool m_allowUpdate = true;
    // Dynaset records this model deleted: the recordset keeps their places, the grid shows no row.
    std::vector<qint64> m_hiddenPlaces;

    mutable QCache<qint64, Block> m_blocks;
    mutable std::vector<CachedRow> m_tableRows;
    mutable QHash<QByteArray, int> m_tableRowOfBookmark;
    mutable bool m_tableWalked = false;
    mutable qint64 m_readVersion = -1;
    // Row counts that changed under the view are told after the current paint, not inside data().
    mutable QTimer m_syncTimer;

    QHash<QString, RowStyle> m_styles;
    RowStyleChooser m_styleChooser;
};

} // namespace vesk::ui
