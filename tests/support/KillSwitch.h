#pragma once

// A program killed in the middle of writing its databases, as SQLite sees it: while a KillSwitch lives,
// every step that changes a database file on the disk (opening or deleting a file, a write, a
// truncation, a sync) is counted, and the process is killed (SIGKILL, as a crash or a power cut of the
// program alone would stop it) just before the step numbered `killAt`. With `killAt` 0 the steps are
// only counted, to learn how many a piece of work takes; `beforeStep` (where given) is called with each
// step's number just before it, to learn what a kill there would leave. Link SQLite (PkgConfig::SQLITE3).

#include <csignal>
#include <functional>
#include <utility>

#include <sqlite3.h>
#include <unistd.h>

#include "support/ShimFile.h"

namespace sqlitefiles {

class KillSwitch {
public:
    explicit KillSwitch(long killAt = 0, std::function<void(long step)> beforeStep = {})
    {
        state().killAt = killAt;
        state().steps = 0;
        state().beforeStep = std::move(beforeStep);
        state().parent = registerShimLayer(state().vfs, "vesk-test-kill-switch", open);
        state().vfs.xDelete = remove;
    }
    ~KillSwitch()
    {
        unregisterShimLayer(state().vfs, state().parent);
        state().killAt = 0;
        state().beforeStep = nullptr;
    }
    KillSwitch(const KillSwitch&) = delete;
    KillSwitch& operator=(const KillSwitch&) = delete;

    // The steps counted so far.
    static long steps() { return state().steps; }

private:
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* parent = nullptr;
        long killAt = 0;
        long steps = 0;
        std::function<void(long step)> beforeStep;
    };
    static State& state()
    {
        static State s;
        return s;
    }

    static void step()
    {
        if (++state().steps == state().killAt)
            ::kill(::getpid(), SIGKILL);
        if (state().beforeStep)
            state().beforeStep(state().steps);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        if (flags & SQLITE_OPEN_CREATE)
            step();
        return openShimFile(state().parent, methods(), name, file, flags, outFlags);
    }

    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        step();
        return state().parent->xDelete(state().parent, name, syncDir);
    }

    // Writes, truncations and syncs are steps.
    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = passThroughMethods();
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                step();
                return realFile(f)->pMethods->xWrite(realFile(f), data, amount, offset);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                step();
                return realFile(f)->pMethods->xTruncate(realFile(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) {
                step();
                return realFile(f)->pMethods->xSync(realFile(f), flags);
            };
            return m;
        }();
        return io;
    }
};

} // namespace sqlitefiles
