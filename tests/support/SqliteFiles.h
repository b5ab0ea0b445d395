#pragma once

// Database files as SQLite itself and other programs see them: their bytes, a query on a plain
// connection, and a file another SQLite program made. Link SQLite (PkgConfig::SQLITE3).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace sqlitefiles {

inline QByteArray fileBytes(const QString& file)
{
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
    return read.readAll();
}

// Runs SQL on a plain SQLite connection, without the program's collation and functions; answers the
// first column of the last row.
inline QString plainSqliteAnswer(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    QString answer;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    while (sqlite3_step(statement) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    return answer;
}

// Runs SQL statements on a plain SQLite connection.
inline void runPlainSqlite(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
}

// A file of another SQLite program: a rollback journal, a view, its own user_version, and accented
// text under a NOCASE index, which SQLite's own NOCASE orders after the ASCII letters (the program's
// collation beside their base letters).
inline void writeOtherProgramsDatabase(const QString& file)
{
    runPlainSqlite(file, "CREATE TABLE dishes (name TEXT COLLATE NOCASE);"
                         "CREATE INDEX dishes_name ON dishes (name);"
                         "INSERT INTO dishes VALUES ('Éclair'), ('Fig tart'), ('apple pie'), ('Œufs');"
                         "CREATE VIEW sweet AS SELECT name FROM dishes;"
                         "PRAGMA user_version = 7;");
}

} // namespace sqlitefiles
