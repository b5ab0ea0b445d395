#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <functional>
#include <optional>

#include "platform/db/JetSql.h"
#include "platform/db/PositionalCursor.h"

namespace vesk::db {

// A dynaset over base tables: the rows are fixed when it opens (the row numbers of each table
// instance of the query, in the query's order), their values are read when visited, so changes
// made anywhere show. Writes go to the base table row of each field; a LEFT JOIN's missing row is
// created on its first write, and a changed join key brings the new partner's columns at once.
class KeysetCursor : public PositionalCursor {
public:
    // Nothing when the query is not one whose rows can be traced to base tables (aggregates,
    // DISTINCT, TOP, unions, a source that is no base table); those open as read-only snapshots.
    // Errors in the query itself (a misspelt name, too few parameters) are raised.
    static std::shared_ptr<KeysetCursor> open(const std::shared_ptr<Connection>& connection,
                                              const QString& name, const QString& jetSql,
                                              const std::vector<Value>& parameters);

    bool updatable() const override { return true; }
    QByteArray bookmark() override;
    void setBookmark(const QByteArray& bookmark) override;
    void requery() override;
    std::shared_ptr<RecordsetImpl> clone() override;

    struct Definition;
    struct Keyset;
    KeysetCursor(std::shared_ptr<Connection> connection, QString name,
                 std::shared_ptr<const Definition> definition, std::shared_ptr<Keyset> keys);

protected:
    qint64 rowCount() const override;
    std::optional<qint64> findPlace(qint64 from, bool forwards, const QString& criteria) override;
    void positionChanged() override;
    const std::vector<Value>& currentRow(bool fresh) override;
    std::vector<Value> newRowValues() override;
    void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeDelete() override;

private:
    struct FindStatement {
        QString criteria;
        int driving = -1;
        bool selectListFirst = false; // judged on the query's rows: the select list's parameters come first
        CachedStatement statement;
    };

    void fetchAround(qint64 place);
    void fetchOne(qint64 place);
    std::shared_ptr<Statement> exactRowStatement() const;
    void bindExactRow(Statement& statement, int bound, qint64 place) const;
    FindStatement& findStatement(const QString& criteria);
    std::shared_ptr<Statement> writeStatement(const QByteArray& columns, const std::function<QString()>& sql);
    void keepBlockAfterEdit(qint64 place, const std::vector<qint64>& written, qint64 before, int updates,
                            bool rekeyed);
    std::vector<qint64> keyAt(qint64 place) const;
    std::optional<std::vector<qint64>> resolveKey(const std::vector<qint64>& fixed) const;
    Value partnerValue(int instance, const QString& column, const std::vector<qint64>& key) const;
    qint64 insertRow(int instance, const std::vector<Value>& buffer, const std::vector<bool>& dirty,
                     const std::vector<qint64>& key);

    std::shared_ptr<const Definition> m_definition;
    std::shared_ptr<Keyset> m_keys;
    qint64 m_chunkStart = 0;
    qint64 m_chunkVersion = -1;
    std::vector<std::vector<Value>> m_chunk;
    std::vector<char> m_chunkStale; // rows of the block this cursor wrote since it was read
    qint64 m_lastPlace = 0;
    bool m_backwards = false;
    FindStatement m_find;
    QHash<QByteArray, CachedStatement> m_writes;
    std::vector<NewRowValues> m_newRows; // by table instance
};

} // namespace vesk::db
