/*
 * Installs an SQLite progress handler for the lifetime of an object and removes it in the
 * destructor; without a handle neither happens.
 */
#include "platform/db/StatementProgress.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace vesk::db {

namespace {

int report(void* progress)
{
    static_cast<Progress*>(progress)->step();
    // Any other result would make SQLite interrupt the running statement.
    return 0;
}

} // namespace

StatementProgress::StatementProgress(Database& database, Progress& progress)
    : StatementProgress(database.connection() ? database.connection()->handle() : nullptr, progress)
{
}

StatementProgress::StatementProgress(sqlite3* handle, Progress& progress) : m_handle(handle)
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, stepsPerReport, report, &progress);
}

StatementProgress::~StatementProgress()
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

} // namespace vesk::db
