#pragma once

// A disk that fills up or fails, as SQLite sees it: while a SmallDisk lives, every database file opened
// is kept on a disk with a given number of bytes free, so that a write growing the files beyond it
// fails as on a full disk (SQLite's own SQLITE_FULL), and reads of database files may fail as on a
// broken disk. With LogIndex::TakesRoom the index of a write-ahead log (the "-shm" file) takes room too:
// growing it on a full disk fails as the system's file layer reports it, an I/O error with the system's
// "no space left on device". Files other than databases (copies made by the file system) are not affected. Link
// SQLite (PkgConfig::SQLITE3).

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

namespace sqlitefiles {

class SmallDisk {
public:
    enum class Reads { Work, Fail };
    enum class LogIndex { Free, TakesRoom };

    explicit SmallDisk(sqlite3_int64 freeBytes, Reads reads = Reads::Work, LogIndex index = LogIndex::Free)
    {
        state().freeBytes = freeBytes;
        state().readsFail = reads == Reads::Fail;
        state().indexTakesRoom = index == LogIndex::TakesRoom;
        state().parent = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = state().vfs;
        vfs = *state().parent;
        vfs.zName = "vesk-test-small-disk";
        vfs.szOsFile = int(sizeof(ShimFile)) + state().parent->szOsFile;
        vfs.xOpen = open;
        vfs.pNext = nullptr;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~SmallDisk()
    {
        sqlite3_vfs_unregister(&state().vfs);
        sqlite3_vfs_register(state().parent, 1);
        // Files still open keep working, on a disk with room again.
        state().freeBytes = sqlite3_int64(1) << 50;
        state().readsFail = false;
        state().indexTakesRoom = false;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    void setFreeBytes(sqlite3_int64 freeBytes) { state().freeBytes = freeBytes; }

private:
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* parent = nullptr;
        sqlite3_int64 freeBytes = 0;
        bool readsFail = false;
        bool indexTakesRoom = false;
    };
    static State& state()
    {
        static State s;
        return s;
    }

    // The file as SQLite holds it, followed by the real file of the disk below.
    struct ShimFile {
        sqlite3_file base;
        bool mainDatabase;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* shim = reinterpret_cast<ShimFile*>(file);
        std::memset(shim, 0, sizeof(ShimFile));
        const int rc = state().parent->xOpen(state().parent, name, shim->real(), flags, outFlags);
        if (shim->real()->pMethods) {
            shim->base.pMethods = &methods();
            shim->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        }
        return rc;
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
                if (state().readsFail && reinterpret_cast<ShimFile*>(f)->mainDatabase)
                    return SQLITE_IOERR_READ;
                sqlite3_file* r = real(f);
                return r->pMethods->xRead(r, data, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                sqlite3_file* r = real(f);
                sqlite3_int64 size = 0;
                r->pMethods->xFileSize(r, &size);
                const sqlite3_int64 growth = offset + amount - size;
                if (growth > 0) {
                    if (growth > state().freeBytes)
                        return SQLITE_FULL;
                    state().freeBytes -= growth;
                }
                return r->pMethods->xWrite(r, data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
            [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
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
                sqlite3_file* r = real(f);
                if (!state().indexTakesRoom || !extend)
                    return r->pMethods->xShmMap(r, page, size, extend, out);
                // A region the index already has takes no more room.
                const int rc = r->pMethods->xShmMap(r, page, size, 0, out);
                if (rc != SQLITE_OK || *out)
                    return rc;
                if (size > state().freeBytes) {
                    errno = ENOSPC;
                    return SQLITE_IOERR_SHMSIZE;
                }
                state().freeBytes -= size;
                return r->pMethods->xShmMap(r, page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
            // No memory mapping: every page goes through the reads and writes above.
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
