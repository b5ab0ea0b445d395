#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>

#include "platform/db/JetSql.h"
#include "platform/db/PackedRows.h"
#include "platform/db/PositionalCursor.h"

namespace vesk::db {

// A column's type: the field's own where it reads one (its declared type), else the type the
// translation gives its expression; none where neither tells.
std::optional<FieldType> queryColumnType(const std::vector<jet::ColumnType>& columns, const QString& name,
                                         const QString& declared);

// The type of a column that declares none, by a value of it that is not Null: Long or Double for a
// number of that kind, else `otherwise`.
FieldType untypedColumnType(const Value& value, FieldType otherwise);

// The columns of a snapshot's statement as its first run described them, which every run of the same
// statement gives alike: their fields, their types and the names to find them by.
struct SnapshotColumns {
    std::vector<FieldInfo> fields;
    std::vector<std::optional<FieldType>> types;
    std::shared_ptr<const RecordsetImpl::FieldNames> names;
};

// The rows of a query as they were when it ran; read-only. The rows are kept packed and their values
// made when read.
//
// A bookmark names its row also after requery(): where the query reads base tables row by row (no
// aggregate, DISTINCT, TOP or union) each row carries the row numbers of its base rows as a hidden
// identity, and a bookmark from before finds the row with the same identity, or raises 3159 when it
// is gone. Rows without an identity answer a bookmark from before a requery with 3159.
class SnapshotCursor : public PositionalCursor {
public:
    SnapshotCursor(std::shared_ptr<Connection> connection, QString name, QString jetSql,
                   std::vector<Value> parameters, RecordsetType type);

    bool updatable() const override { return false; }
    QByteArray bookmark() override;
    void setBookmark(const QByteArray& bookmark) override;
    void requery() override;
    std::shared_ptr<RecordsetImpl> clone() override;

protected:
    qint64 rowCount() const override;
    std::optional<qint64> findPlace(qint64 from, bool forwards, const QString& criteria) override;
    const std::vector<Value>& currentRow(bool fresh) override;
    Value currentValue(int position) override;
    std::vector<Value> newRowValues() override;
    void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeDelete() override;

private:
    struct Rows;
    void run();
    void makeFindTable();
    const std::vector<const unsigned char*>& located();
    std::vector<qint64> identityAt(qint64 place);

    QString m_jetSql;
    QString m_sql;
    std::shared_ptr<const SnapshotColumns> m_described; // while the catalogue stays at m_describedAt
    qint64 m_describedAt = -1;
    std::vector<jet::ColumnType> m_columns; // the types the translation gives the select's columns
    QString m_identitySql; // the query with the row numbers of its tables after its fields; empty without
    int m_identityWidth = 0;
    std::vector<Value> m_parameters;
    std::vector<std::optional<FieldType>> m_types; // per field; none: by the kind of the value
    std::shared_ptr<Rows> m_rows;
    // The current row's values as located in the rows, and as Values for the edit buffer.
    const Rows* m_locatedRows = nullptr;
    qint64 m_locatedPlace = -1;
    std::vector<const unsigned char*> m_located;
    std::vector<Value> m_row;
};

} // namespace vesk::db
