#pragma once

// A program killed in the middle of writing its databases, as SQLite sees it: while a KillSwitch lives,
// every step that changes a database file on the disk (opening or deleting a file, a write, a
// truncation, a sync) is counted, and the process is killed (SIGKILL, as a crash or a power cut of the
// program alone would stop it) just before the step numbered `killAt`. With `killAt` 0 the steps are
// only counted, to learn how many a piece of work takes. Link SQLite (PkgConfig::SQLITE3).

#include <csignal>
#include <cstring>

#include <sqlite3.h>
#include <unistd.h>

namespace sqlitefiles {

class KillSwitch {
public:
    explicit KillSwitch(long killAt = 0)
    {
        state().killAt = killAt;
        state().steps = 0;
        state().parent = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = state().vfs;
        vfs = *state().parent;
        vfs.zName = "vesk-test-kill-switch";
        vfs.szOsFile = int(sizeof(ShimFile)) + state().parent->szOsFile;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        vfs.pNext = nullptr;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~KillSwitch()
    {
        sqlite3_vfs_unregister(&state().vfs);
        sqlite3_vfs_register(state().parent, 1);
        state().killAt = 0;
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
    }

    struct ShimFile {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        if (flags & SQLITE_OPEN_CREATE)
            step();
        auto* shim = reinterpret_cast<ShimFile*>(file);
        std::memset(shim, 0, sizeof(ShimFile));
        const int rc = state().parent->xOpen(state().parent, name, shim->real(), flags, outFlags);
        if (shim->real()->pMethods)
            shim->base.pMethods = &methods();
        return rc;
    }

    static int remove(sqlite3_vfs*, const char* name, int syncDir)
    {
        step();
        return state().parent->xDelete(state().parent, name, syncDir);
    }

    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = {
            3,
            [](sqlite3_file* f) {
                sqlite3_file* r = real(f);
                const int rc = r->pMethods->xClose(r);
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return real(f)->pMethods->xRead(real(f), data, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                step();
                return real(f)->pMethods->xWrite(real(f), data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                step();
                return real(f)->pMethods->xTruncate(real(f), size);
            },
            [](sqlite3_file* f, int flags) {
                step();
                return real(f)->pMethods->xSync(real(f), flags);
            },
            [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
            [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
            [](sqlite3_file* f, int op, void* arg) {
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
            // No memory mapping: every page goes through the writes above.
            [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return io;
    }
};

} // namespace sqlitefiles
