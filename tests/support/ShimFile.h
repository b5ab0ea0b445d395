#pragma once

// The file layer under a test's SQLite: a registered layer ("VFS") that opens each file on the default
// layer below it and lays its own methods over the real file. Every method passes the call through;
// a layer replaces the methods it watches (KillSwitch, SmallDisk). No memory mapping, so every page
// goes through the reads and writes. Link SQLite (PkgConfig::SQLITE3).

#include <cstring>

#include <sqlite3.h>

namespace sqlitefiles {

// The file as SQLite holds it, followed by the real file of the layer below.
struct ShimFile {
    sqlite3_file base;
    bool mainDatabase;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

inline sqlite3_file* realFile(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real();
}

// Methods that pass every call to the real file.
inline sqlite3_io_methods passThroughMethods()
{
    return {
        3,
        [](sqlite3_file* f) {
            sqlite3_file* r = realFile(f);
            const int rc = r->pMethods->xClose(r);
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return realFile(f)->pMethods->xRead(realFile(f), data, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
            return realFile(f)->pMethods->xWrite(realFile(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return realFile(f)->pMethods->xTruncate(realFile(f), size);
        },
        [](sqlite3_file* f, int flags) { return realFile(f)->pMethods->xSync(realFile(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return realFile(f)->pMethods->xFileSize(realFile(f), size);
        },
        [](sqlite3_file* f, int lock) { return realFile(f)->pMethods->xLock(realFile(f), lock); },
        [](sqlite3_file* f, int lock) { return realFile(f)->pMethods->xUnlock(realFile(f), lock); },
        [](sqlite3_file* f, int* out) { return realFile(f)->pMethods->xCheckReservedLock(realFile(f), out); },
        [](sqlite3_file* f, int op, void* arg) {
            return realFile(f)->pMethods->xFileControl(realFile(f), op, arg);
        },
        [](sqlite3_file* f) { return realFile(f)->pMethods->xSectorSize(realFile(f)); },
        [](sqlite3_file* f) { return realFile(f)->pMethods->xDeviceCharacteristics(realFile(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return realFile(f)->pMethods->xShmMap(realFile(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return realFile(f)->pMethods->xShmLock(realFile(f), offset, n, flags);
        },
        [](sqlite3_file* f) { realFile(f)->pMethods->xShmBarrier(realFile(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return realFile(f)->pMethods->xShmUnmap(realFile(f), deleteFlag);
        },
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
}

// Opens the real file on `parent` and lays `methods` over it.
inline int openShimFile(sqlite3_vfs* parent, const sqlite3_io_methods& methods, sqlite3_filename name,
                        sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    std::memset(shim, 0, sizeof(ShimFile));
    const int rc = parent->xOpen(parent, name, shim->real(), flags, outFlags);
    if (shim->real()->pMethods) {
        shim->base.pMethods = &methods;
        shim->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    }
    return rc;
}

// Makes `vfs` the default layer: a copy of the current default (returned) with its own name and opener.
inline sqlite3_vfs* registerShimLayer(sqlite3_vfs& vfs, const char* name,
                                      int (*open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*))
{
    sqlite3_vfs* parent = sqlite3_vfs_find(nullptr);
    vfs = *parent;
    vfs.zName = name;
    vfs.szOsFile = int(sizeof(ShimFile)) + parent->szOsFile;
    vfs.xOpen = open;
    vfs.pNext = nullptr;
    sqlite3_vfs_register(&vfs, 1);
    return parent;
}

// Gives the default back to the layer below.
inline void unregisterShimLayer(sqlite3_vfs& vfs, sqlite3_vfs* parent)
{
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(parent, 1);
}

} // namespace sqlitefiles
