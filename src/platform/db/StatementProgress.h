#pragma once

#include "platform/runtime/Progress.h"

struct sqlite3;

namespace vesk::db {

class Database;

// While it lives, the statements of one database report to `progress` every few thousand steps of
// the engine (Progress::step), so that a single long statement (an index built over a long history,
// a file's indexes rebuilt in a new text order) lets the window that shows it handle its events. It
// never stops a statement. Whoever shows the progress opens and closes it; this only keeps it alive.
class StatementProgress {
public:
    StatementProgress(Database& database, Progress& progress);
    // The layer's own use, on a connection that no Database holds yet.
    StatementProgress(sqlite3* handle, Progress& progress);
    ~StatementProgress();
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    // Engine steps between two reports: a report that is not due costs a clock reading.
    static constexpr int stepsPerReport = 20000;

private:
    sqlite3* m_handle;
};

} // namespace vesk::db
