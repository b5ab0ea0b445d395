#pragma once

// A file cut short while SQLite reads it (a backup overwritten in place, a removable or network medium
// that fails): while a CutFile lives, the reads of each opening of the database file named `fileName` are
// counted (a read by a system call or a page of a memory map alike), and at the read numbered `cutAt` of
// its opening numbered `opening` (1 for the first) the file is cut to `keptBytes`, or, with
// Change::WrittenOver, written over from there to its end with bytes that are no database. Unlike the other
// layers, a memory map is passed through to the real file where SQLite asks for one, so that reading a
// mapped page the file no longer has is what it is there. Link SQLite (PkgConfig::SQLITE3).

#include <algorithm>
#include <set>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/ShimFile.h"

namespace sqlitefiles {

class CutFile {
public:
    enum class Change { Cut, WrittenOver };

    CutFile(const QString& fileName, int opening, long cutAt, qint64 keptBytes, Change change = Change::Cut)
    {
        state() = State{};
        state().change = change;
        state().fileName = QFile::encodeName(fileName);
        state().opening = opening;
        state().cutAt = cutAt;
        state().keptBytes = keptBytes;
        state().parent = registerShimLayer(state().vfs, "vesk-test-cut-file", open);
    }
    ~CutFile() { unregisterShimLayer(state().vfs, state().parent); }
    CutFile(const CutFile&) = delete;
    CutFile& operator=(const CutFile&) = delete;

    // Whether the file was cut.
    static bool cut() { return state().cut; }

private:
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* parent = nullptr;
        QByteArray fileName;
        QByteArray path;
        int opening = 1;
        long cutAt = 0;
        qint64 keptBytes = 0;
        Change change = Change::Cut;
        int openings = 0;
        long reads = 0;
        bool cut = false;
        std::set<sqlite3_file*> watched;
    };
    static State& state()
    {
        static State s;
        return s;
    }

    static void read(sqlite3_file* file)
    {
        if (state().cut || !state().watched.count(file))
            return;
        if (++state().reads != state().cutAt)
            return;
        if (state().change == Change::Cut) {
            state().cut = ::truncate(state().path.constData(), state().keptBytes) == 0;
            return;
        }
        const int out = ::open(state().path.constData(), O_WRONLY);
        const off_t end = out < 0 ? 0 : ::lseek(out, 0, SEEK_END);
        const QByteArray noDatabase(4096, '\xa5');
        bool written = out >= 0;
        for (off_t at = state().keptBytes; written && at < end; at += noDatabase.size())
            written = ::pwrite(out, noDatabase.constData(),
                               size_t(std::min<off_t>(noDatabase.size(), end - at)), at) > 0;
        if (out >= 0)
            ::close(out);
        state().cut = written;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = openShimFile(state().parent, methods(), name, file, flags, outFlags);
        const QByteArray path = name ? QByteArray(name) : QByteArray();
        if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && path.endsWith("/" + state().fileName) &&
            ++state().openings == state().opening) {
            state().path = path;
            state().reads = 0;
            state().watched.insert(file);
        }
        return rc;
    }

    static const sqlite3_io_methods& methods()
    {
        static const sqlite3_io_methods io = [] {
            sqlite3_io_methods m = passThroughMethods();
            m.xClose = [](sqlite3_file* f) {
                state().watched.erase(f);
                sqlite3_file* r = realFile(f);
                const int rc = r->pMethods->xClose(r);
                f->pMethods = nullptr;
                return rc;
            };
            m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                read(f);
                return realFile(f)->pMethods->xRead(realFile(f), data, amount, offset);
            };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                read(f);
                return realFile(f)->pMethods->xFetch(realFile(f), offset, amount, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return realFile(f)->pMethods->xUnfetch(realFile(f), offset, page);
            };
            return m;
        }();
        return io;
    }
};

} // namespace sqlitefiles
