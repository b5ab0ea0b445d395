#pragma once

// A disk that fills up or fails, as SQLite sees it: while a SmallDisk lives, every database file opened
// is kept on a disk with a given number of bytes free, so that a write growing the files beyond it
// fails as on a full disk (SQLite's own SQLITE_FULL), and reads of database files may fail as on a
// broken disk. With LogIndex::TakesRoom the index of a write-ahead log (the "-shm" file) takes room too:
// growing it on a full disk fails as the system's file layer reports it, an I/O error with the system's
// "no space left on device". Files other than databases (copies made by the file system) are not affected.
// Link SQLite (PkgConfig::SQLITE3).

#include <cerrno>

#include <sqlite3.h>

#include "support/ShimFile.h"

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
        state().parent = registerShimLayer(state().vfs, "vesk-test-small-disk", open);
    }
    ~SmallDisk()
    {
        unregisterShimLayer(state().vfs, state().parent);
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

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        return openShimFile(state().parent, methods(), name, file, flags, outFlags);
    }

    // Reads of a main database may fail; writes and the log index's growth take room.
    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = passThroughMethods();
            m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                if (state().readsFail && reinterpret_cast<ShimFile*>(f)->mainDatabase)
                    return SQLITE_IOERR_READ;
                sqlite3_file* r = realFile(f);
                return r->pMethods->xRead(r, data, amount, offset);
            };
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                sqlite3_file* r = realFile(f);
                sqlite3_int64 size = 0;
                r->pMethods->xFileSize(r, &size);
                const sqlite3_int64 growth = offset + amount - size;
                if (growth > 0) {
                    if (growth > state().freeBytes)
                        return SQLITE_FULL;
                    state().freeBytes -= growth;
                }
                return r->pMethods->xWrite(r, data, amount, offset);
            };
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                sqlite3_file* r = realFile(f);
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
            };
            return m;
        }();
        return io;
    }
};

} // namespace sqlitefiles
