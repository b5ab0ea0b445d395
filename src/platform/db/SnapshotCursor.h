#pragma once

#include "platform/db/JetSql.h"
#include "platform/db/PositionalCursor.h"

namespace vesk::db {

// The rows of a query as they were when it ran; read-only.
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
    std::vector<qint64> matchingPlaces(const QString& criteria) override;
    const std::vector<Value>& currentRow(bool fresh) override;
    std::vector<Value> newRowValues() override;
    void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeDelete() override;

private:
    struct Rows;
    void run();
    std::optional<FieldType> columnType(const QString& name, const QString& declared) const;

    QString m_sql;
    std::vector<jet::ColumnType> m_columns; // the types the translation gives the select's columns
    std::vector<Value> m_parameters;
    std::shared_ptr<Rows> m_rows;
};

} // namespace vesk::db
