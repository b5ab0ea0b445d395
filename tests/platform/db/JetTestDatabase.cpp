/*
 * Runs SQL for the tests on a private in-memory SQLite connection and turns results into text that
 * a test can compare. Jet SQL goes through translateStatement first and then, like plain SQLite
 * queries, through run(), which prepares, steps and formats. run() reports errors through a
 * string, so rows() and execJet() can fail the test on one while errorOf() hands it back.
 */
#include "JetTestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/JetSql.h"

JetTestDatabase::JetTestDatabase()
{
    sqlite3_open(":memory:", &m_connection);
    // SQLite keeps functions per connection, so each new database needs them registered before any
    // translated SQL calls them.
    vesk::db::jet::registerFunctions(m_connection);
}

JetTestDatabase::~JetTestDatabase()
{
    // sqlite3_close refuses while a prepared statement is open, so every method here that prepares
    // one must finalize it.
    sqlite3_close(m_connection);
}

void JetTestDatabase::exec(const QString& sqliteSql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_connection, sqliteSql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is streamed first and freed afterwards. The failure
        // is not fatal: the test goes on.
        ADD_FAILURE() << message << "\n  in: " << sqliteSql.toStdString();
        sqlite3_free(message);
    }
}

int JetTestDatabase::execJet(const QString& jetSql)
{
    QString error;
    run(vesk::db::jet::translateStatement(jetSql), &error);
    if (!error.isEmpty())
        ADD_FAILURE() << error.toStdString() << "\n  in: " << jetSql.toStdString();
    return sqlite3_changes(m_connection);
}

QList<QStringList> JetTestDatabase::rows(const QString& jetSql)
{
    QString error;
    const QList<QStringList> result = run(vesk::db::jet::translateStatement(jetSql), &error);
    if (!error.isEmpty())
        ADD_FAILURE() << error.toStdString() << "\n  in: " << jetSql.toStdString();
    return result;
}

QList<QStringList> JetTestDatabase::sqliteRows(const QString& sqliteSql)
{
    QString error;
    const QList<QStringList> result = run(sqliteSql, &error);
    if (!error.isEmpty())
        ADD_FAILURE() << error.toStdString();
    return result;
}

QString JetTestDatabase::value(const QString& jetExpression)
{
    const QList<QStringList> result = rows(QStringLiteral("SELECT ") + jetExpression);
    // Anything but one row of one cell gives the marker, including a failed query, which rows()
    // has already reported.
    return result.size() == 1 && result.front().size() == 1 ? result.front().front()
                                                            : QStringLiteral("<no value>");
}

QString JetTestDatabase::errorOf(const QString& jetSql)
{
    QString error;
    run(vesk::db::jet::translateStatement(jetSql), &error);
    return error;
}

QString JetTestDatabase::prepareError(const QString& sqliteSql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = sqliteSql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_connection, sql.constData(), int(sql.size()), &statement, nullptr);
    sqlite3_finalize(statement);
    // Finalizing a null statement does nothing, so after a failed prepare the connection still
    // holds that error's message.
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_connection));
}

int JetTestDatabase::columnCount(const QString& sqliteSql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = sqliteSql.toUtf8();
    sqlite3_prepare_v2(m_connection, sql.constData(), int(sql.size()), &statement, nullptr);
    const int count = statement ? sqlite3_column_count(statement) : 0;
    sqlite3_finalize(statement);
    return count;
}

// Writes to error only on failure, so callers pass an empty string and test it afterwards. Only
// the first statement of the text is compiled.
QList<QStringList> JetTestDatabase::run(const QString& sqliteSql, QString* error)
{
    QList<QStringList> result;
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = sqliteSql.toUtf8();
    if (sqlite3_prepare_v2(m_connection, sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(m_connection)) + QStringLiteral("\n  SQLite: ") + sqliteSql;
        return result;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_NULL:
                row << QStringLiteral("<null>");
                break;
            case SQLITE_INTEGER:
                row << QString::number(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3, and a REAL 10.0
                // shows as 10, like an integer.
                row << QString::number(sqlite3_column_double(statement, i), 'g', 15);
                break;
            default:
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            }
        }
        result << row;
    }
    // The loop ends on the first code that is not a row. Any code but SQLITE_DONE is an error, and
    // the rows read before it are still returned.
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(m_connection)) + QStringLiteral("\n  SQLite: ") + sqliteSql;
    sqlite3_finalize(statement);
    return result;
}
