// A restore of a company of `--records` activity records (default 200,000) from its backup, as Files >
// Backup's plain copy makes it (CopyBackupFiles: the backup's check, then its copy over the company
// file), for a backup written by a backup run (no log beside it) and for one kept with a log that holds
// commits (a company copied with its files); beside raw SQLite doing the same work (the backup's
// integrity check, VACUUM INTO beside the target and a rename), read where the backup stands, and the
// ratio. The counters say how much room the restore took in the temporary folder at most (sampled), and
// the size of the restored file beside that of a compaction of it.
// Run: build/bench/restore_bench [--records N]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "RecordsMain.h"
#include "SilentServices.h"
#include "companies/core/CopyBackupFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/SchemaCatalogue.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

qint64 records = 200000;

struct Folders {
    QTemporaryDir dir;
    QString backupFolder = QDir(dir.path()).filePath(QStringLiteral("Backup")) + u'/';
    QString withLogFolder = QDir(dir.path()).filePath(QStringLiteral("With Log")) + u'/';
    QString targetFolder = QDir(dir.path()).filePath(QStringLiteral("Company")) + u'/';
    QString temporary = QDir(dir.path()).filePath(QStringLiteral("Temporary"));

    Folders()
    {
        for (const QString& folder : {backupFolder, withLogFolder, targetFolder, temporary})
            QDir().mkpath(folder);
        const QString made = QDir(dir.path()).filePath(QStringLiteral("made.mdb"));
        shell::buildDatabase(made, shell::SchemaCatalogue::company(), shell::Layout::Complete).close();
        bench::addSales(made, records);
        // A backup run's file: no log beside it.
        QFile::copy(made, backupFolder + QStringLiteral("vesk.bak"));
        // A company copied with its files: the last thousand records' change in its log alone.
        db::Database open = db::Database::open(made);
        open.checkpoint();
        open.execute(QStringLiteral("UPDATE [Activity File] SET Quantity = Quantity + 1 WHERE "
                                    "[Transaction Number] < 1000"));
        QFile::copy(made, withLogFolder + QStringLiteral("vesk.bak"));
        QFile::copy(made + QStringLiteral("-wal"), withLogFolder + QStringLiteral("vesk.bak-wal"));
        open.close();
        shell::removeDatabaseFile(made);
    }
};

Folders& folders()
{
    static Folders instance;
    return instance;
}

// The bytes in the temporary folder, at most, while `work` runs (sampled every millisecond).
template <class Work> qint64 mostTemporaryRoom(const QString& folder, Work work)
{
    std::atomic<bool> done = false;
    std::atomic<qint64> most = 0;
    std::thread sampler([&] {
        while (!done) {
            qint64 bytes = 0;
            for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 files.hasNext();)
                bytes += files.nextFileInfo().size();
            most = std::max<qint64>(most, bytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    work();
    done = true;
    sampler.join();
    return most;
}

void restore(benchmark::State& state, const QString& backupFolder)
{
    bench::SilentServices services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    companies::BackupRun run{
        .function = companies::BackupFunction::Restore,
        .companyName = QStringLiteral("Bench Company"),
        .files = {{companies::BackupFileType::Work, backupFolder, folders().targetFolder}}};
    if (companies::CopyBackupFiles(run) != 1)
        state.SkipWithError(qPrintable(services.lastMessage));
}

// The raw twin: the backup checked and copied beside the target, then renamed over it.
double rawRestoreMilliseconds(const QString& backup)
{
    const QString target = folders().targetFolder + QStringLiteral("raw.mdb");
    const auto start = std::chrono::steady_clock::now();
    sqlite3* handle = bench::openRaw(backup);
    bench::exec(handle, "PRAGMA integrity_check");
    const QByteArray into = "VACUUM INTO '" + (target + QStringLiteral(".copying")).toUtf8() + "'";
    bench::exec(handle, into.constData());
    sqlite3_close(handle);
    std::filesystem::rename(QFile::encodeName(target + QStringLiteral(".copying")).constData(),
                            QFile::encodeName(target).constData());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    QFile::remove(target);
    return ms;
}

void runRestores(benchmark::State& state, const QString& backupFolder)
{
    shell::Session session;
    const shell::SessionScope sessionScope(session);
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folders().temporary));
    qint64 room = 0;
    double milliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell::removeDatabaseFile(folders().targetFolder + QStringLiteral("vesk.mdb"));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        room = std::max(room, mostTemporaryRoom(folders().temporary, [&] { restore(state, backupFolder); }));
        milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    qputenv("TMPDIR", temporary);
    {
        // The restored company holds every record the backup holds.
        db::Database restored = db::Database::open(folders().targetFolder + QStringLiteral("vesk.mdb"));
        const qint64 count =
            restored.openRecordset(QStringLiteral("SELECT Count(*) FROM [Activity File]")).value(0).toLong();
        if (count != records)
            state.SkipWithError("the restored company lacks records");
        state.counters["records"] = double(count);
        // The restored file beside a compaction of it, which it is to be no larger than.
        restored.checkpoint();
        const QString compacted = folders().targetFolder + QStringLiteral("compacted.mdb");
        restored.compactInto(compacted);
        state.counters["restored_MB"] =
            double(QFileInfo(folders().targetFolder + QStringLiteral("vesk.mdb")).size()) / 1e6;
        state.counters["compacted_MB"] = double(QFileInfo(compacted).size()) / 1e6;
        QFile::remove(compacted);
    }
    // The raw side reads the backup where it stands; one kept with a log is read with it, beside it.
    const QString raw = QDir(folders().dir.path()).filePath(QStringLiteral("Raw"));
    QDir(raw).removeRecursively();
    QDir().mkpath(raw);
    for (const char* suffix : {"", "-wal"})
        QFile::copy(backupFolder + QStringLiteral("vesk.bak") + QLatin1String(suffix),
                    raw + QStringLiteral("/vesk.bak") + QLatin1String(suffix));
    double best = 1e300;
    for (int run = 0; run < 3; ++run)
        best = std::min(best, rawRestoreMilliseconds(raw + QStringLiteral("/vesk.bak")));
    state.counters["raw_ms"] = best;
    state.counters["ratio"] = milliseconds / double(state.iterations()) / best;
    state.counters["temporary_MB"] = double(room) / 1e6;
    state.counters["backup_MB"] = double(QFileInfo(backupFolder + QStringLiteral("vesk.bak")).size()) / 1e6;
    state.counters["log_MB"] = double(QFileInfo(backupFolder + QStringLiteral("vesk.bak-wal")).size()) / 1e6;
}

void RestoreABackupWithoutALog(benchmark::State& state)
{
    runRestores(state, folders().backupFolder);
}
BENCHMARK(RestoreABackupWithoutALog)->Unit(benchmark::kMillisecond)->Iterations(3);

void RestoreABackupWhoseLogHoldsCommits(benchmark::State& state)
{
    runRestores(state, folders().withLogFolder);
}
BENCHMARK(RestoreABackupWhoseLogHoldsCommits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRecords(argc, argv, records, 200000, 2000);
}
