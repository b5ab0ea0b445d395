#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// An in-memory SQLite database with the Jet functions registered, for the Jet SQL tests. Setup runs
// SQLite SQL as written; the statements under test go through the translation.
class JetTestDatabase {
public:
    JetTestDatabase();
    ~JetTestDatabase();
    JetTestDatabase(const JetTestDatabase&) = delete;
    JetTestDatabase& operator=(const JetTestDatabase&) = delete;

    // Runs SQLite SQL (several statements allowed); fails the test on an error.
    void exec(const QString& sqliteSql);
    // Translates Jet SQL and runs it; answers the rows it changed.
    int execJet(const QString& jetSql);
    // Translates a Jet SELECT and answers its rows, each cell as text: "<null>" for Null, REAL with up
    // to 15 significant digits.
    QList<QStringList> rows(const QString& jetSql);
    // The rows of a SQLite SELECT, shown as rows() shows them.
    QList<QStringList> sqliteRows(const QString& sqliteSql);
    // The value of a Jet expression, as rows() shows a cell.
    QString value(const QString& jetExpression);
    // The SQLite error of running Jet SQL, empty when it runs.
    QString errorOf(const QString& jetSql);
    // SQLite's error for preparing SQLite SQL, empty when it prepares.
    QString prepareError(const QString& sqliteSql);
    // The number of columns a SQLite SELECT gives, 0 when it does not prepare.
    int columnCount(const QString& sqliteSql);

    sqlite3* connection() const { return m_connection; }

private:
    QList<QStringList> run(const QString& sqliteSql, QString* error);

    sqlite3* m_connection = nullptr;
};
