#pragma once

// Raw SQLite beside the database layer: the benchmarks' other side of each ratio.

#include <cstdlib>

#include <sqlite3.h>

#include <QString>
#include <QtGlobal>

namespace bench {

// A raw connection to a file the layer made, set up as the layer sets up its own: the file keeps its
// write-ahead log, and each commit is synced (synchronous FULL, which is per connection).
inline sqlite3* openRaw(const QString& file)
{
    sqlite3* handle = nullptr;
    sqlite3_open(file.toUtf8().constData(), &handle);
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_exec(handle, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    return handle;
}

inline sqlite3_stmt* prepare(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    return statement;
}

inline void exec(sqlite3* handle, const char* sql)
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(handle));
}

inline void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Runs a statement that answers no rows and makes it ready for the next values.
inline void stepDone(sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("step: %s", sqlite3_errmsg(sqlite3_db_handle(statement)));
    sqlite3_reset(statement);
}

} // namespace bench
