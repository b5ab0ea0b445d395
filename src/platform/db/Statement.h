#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>
#include <vector>

#include <QString>

#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vesk::db {

class Connection;

// A prepared SQLite statement: prepared on construction, finalized on destruction. Errors raise
// DbError through the connection's mapping.
class Statement {
public:
    Statement(Connection& connection, const QString& sqliteSql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int position, const Value& value); // 1-based
    void bindInteger(int position, qint64 value);
    void bindAll(const std::vector<Value>& values);
    int parameterCount() const;

    // Advances to the next row; false when there is none.
    bool step();
    // Runs to the end, for statements without rows.
    void run();
    void reset();
    // Runs to the end with the values bound and resets, also when running fails: a cached statement is
    // left ready for its next use.
    void runAndReset();
    // Binds the values, then runs and resets as runAndReset().
    void execute(const std::vector<Value>& values);

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const;
    QString columnTable(int column) const;
    QString columnOrigin(int column) const;
    Value column(int column, std::optional<FieldType> type = std::nullopt) const;
    qint64 columnInteger(int column) const;
    bool columnIsNull(int column) const;

    const QString& sql() const { return m_sql; }
    sqlite3_stmt* handle() const { return m_statement; }

private:
    Connection& m_connection;
    sqlite3_stmt* m_statement = nullptr;
    QString m_sql;
};

} // namespace vesk::db
