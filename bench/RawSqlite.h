#pragma once

// Raw SQLite beside the database layer: the benchmarks' other side of each ratio.

#include <cstdlib>

#include <sqlite3.h>

#include <QString>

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

} // namespace bench
