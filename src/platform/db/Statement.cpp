/*
 * Wraps one prepared SQLite statement: values are bound, step() moves through the rows, the column
 * methods read the current one, and reset() readies it for another use. Failures in preparing and
 * stepping go to the connection, which raises them with the statement's text.
 */
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Storage.h"

namespace vesk::db {

Statement::Statement(Connection& connection, const QString& sqliteSql)
    : m_connection(connection), m_sql(sqliteSql)
{
    const QByteArray utf8 = sqliteSql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        connection.raise(rc, sqliteSql);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::bind(int position, const Value& value)
{
    storage::bind(m_statement, position, value);
}

void Statement::bindInteger(int position, qint64 value)
{
    sqlite3_bind_int64(m_statement, position, value);
}

// Too many values raise the same error as too few. SQLite counts parameters from 1, the vector
// from 0.
void Statement::bindAll(const std::vector<Value>& values)
{
    if (int(values.size()) != parameterCount())
        throw DbError(dberr::TooFewParameters,
                      QStringLiteral("Too few parameters. Expected %1.").arg(parameterCount()), m_sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own code is the extended one; reset to release it before raising.
    sqlite3_reset(m_statement);
    // raise() does not return, so no result follows.
    m_connection.raise(rc, m_sql);
}

void Statement::run()
{
    while (step()) {
    }
}

// sqlite3_reset keeps the bindings; clearing them makes unbound parameters Null at the next use
// and lets go of copied texts.
void Statement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void Statement::runAndReset()
{
    try {
        run();
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void Statement::execute(const std::vector<Value>& values)
{
    bindAll(values);
    runAndReset();
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

// Empty for an expression, since SQLite gives a declared type only for a column read straight from
// a table. The table and origin names below behave the same.
QString Statement::columnDeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_statement, column));
}

QString Statement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_statement, column));
}

QString Statement::columnOrigin(int column) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(m_statement, column));
}

Value Statement::column(int column, std::optional<FieldType> type) const
{
    return storage::read(m_statement, column, type);
}

qint64 Statement::columnInteger(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool Statement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

} // namespace vesk::db
