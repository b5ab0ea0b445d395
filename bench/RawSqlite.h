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

// One `Activity File` row, every field but `Special Data` (left empty).
struct ActivityValues {
    int item = 0;
    QString time; // as stored: "yyyy-mm-dd hh:mm:ss"
    int transaction = 0;
    const char* type = "";
    double quantity = 0, value = 0, costOrPrice1 = 0, costOrPrice2 = 0;
    double periodicQty = 0, periodicVal = 0, perpetualQty = 0, perpetualVal = 0;
};

inline sqlite3_stmt* prepareActivityInsert(sqlite3* handle)
{
    return prepare(
        handle,
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
        "[Type], [Quantity], [Value], [Cost Or Price 1], [Cost Or Price 2], [Periodic Qty On Hand], "
        "[Periodic Val On Hand], [Perpetual Qty On Hnd], [Perpetual Val On Hnd], [Special Data]) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
}

inline void insertActivity(sqlite3_stmt* insert, const ActivityValues& row)
{
    sqlite3_bind_int(insert, 1, row.item);
    bindText(insert, 2, row.time);
    sqlite3_bind_int(insert, 3, row.transaction);
    sqlite3_bind_text(insert, 4, row.type, 2, SQLITE_STATIC);
    const double figures[] = {row.quantity,    row.value,       row.costOrPrice1, row.costOrPrice2,
                              row.periodicQty, row.periodicVal, row.perpetualQty, row.perpetualVal};
    for (int i = 0; i < 8; ++i)
        sqlite3_bind_double(insert, 5 + i, figures[i]);
    stepDone(insert);
}

} // namespace bench
