#pragma once

// A write in SQLite's rollback-journal mode stopped by a kill, as a restored company's first opening or a
// program of the user's might leave it: a child process switches the file to the rollback journal and
// begins a change too large for its page cache (a new table, `Filler`, of many pages), so that SQLite
// writes changed pages into the file once the journal holds them as they were, and ends before the
// commit. The file is left half changed, its journal "hot" beside it. Link SQLite.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace halfmade {

constexpr int HalfMadeExit = 96;

// The table the change left half made adds.
inline const QString Filler = QStringLiteral("Half Made Filler");

// Leaves a change half made in `file`: afterwards the file differs from what it was and its journal
// holds the pages that undo the change.
inline void leaveHalfMadeChange(const QString& file)
{
    const QByteArray name = QFile::encodeName(file);
    const QByteArray before = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(name.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(1);
        // More pages than the cache holds: the change's pages go into the file.
        const char* change = "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 10; BEGIN; "
                             "CREATE TABLE [Half Made Filler] (Filler BLOB); "
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                             "INSERT INTO [Half Made Filler] SELECT zeroblob(3000) FROM n;";
        if (sqlite3_exec(handle, change, nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(2);
        _exit(HalfMadeExit);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), HalfMadeExit);
    ASSERT_GT(QFileInfo(file + QStringLiteral("-journal")).size(), 0);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    ASSERT_NE(after.readAll(), before) << "the change never reached the file";
}

} // namespace halfmade
