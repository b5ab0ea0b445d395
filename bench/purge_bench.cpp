// Archiving and purging the older half of 200,000 activity records (2,000 items; 400 days of lines of one
// to eight records under one posting time and transaction number, as a sale depletes its ingredients)
// into a new archive file, and retrieving them again; beside raw SQLite copying the same records with
// one statement and deleting them with another, in one transaction. The raw side looks no record up in
// the target (the process does, so that a repeated run overwrites instead of adding): it is a floor, not
// the same work, so no ratio is printed.
// Run: build/bench/purge_bench

#include <chrono>
#include <random>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "SilentServices.h"
#include "companies/core/ActivityArchive.h"
#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/SchemaCatalogue.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

const int Items = bench::sized<int>(2000, 20);
const int Days = bench::sized<int>(400, 4);
const int RecordsPerDay = bench::sized<int>(500, 10);
const QString PurgeDate = QStringLiteral("7/4/2023"); // the 200th day

struct Company {
    QTemporaryDir dir;
    QString made;

    Company()
    {
        made = QDir(dir.path()).filePath(QStringLiteral("made.mdb"));
        shell::buildDatabase(made, shell::SchemaCatalogue::company(), shell::Layout::Complete).close();
        sqlite3* handle = bench::openRaw(made);
        bench::exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        std::mt19937 random(31);
        const DateTime first = *DateTime::fromParts(2022, 12, 17, 14, 0, 0);
        for (int day = 0; day < Days; ++day) {
            const QString time =
                DateTime::fromDayNumber(first.dayNumber() + day, first.secondOfDay())->toIso();
            for (int records = 0, line = 1; records < RecordsPerDay; ++line) {
                const int depth = 1 + int(random() % 8);
                const int item = 1 + int(random() % (Items - 8));
                for (int ingredient = 0; ingredient < depth && records < RecordsPerDay;
                     ++ingredient, ++records)
                    bench::insertActivity(insert, {.item = item + ingredient,
                                                   .time = time,
                                                   .transaction = line * 10000,
                                                   .type = "SA",
                                                   .quantity = double(1 + random() % 20),
                                                   .value = double(random() % 5000) / 100,
                                                   .periodicQty = double(random() % 300),
                                                   .perpetualQty = double(random() % 300)});
            }
        }
        sqlite3_finalize(insert);
        bench::exec(handle, "COMMIT");
        sqlite3_close(handle);
    }

    // A fresh copy of the made company, and no archive.
    QString fresh(const QString& name) const
    {
        const QString file = QDir(dir.path()).filePath(name);
        shell::removeDatabaseFile(file);
        QFile::copy(made, file);
        archiveGone();
        return file;
    }
    QString archiveFolder() const { return QDir(dir.path()).filePath(QStringLiteral("Archive")); }
    void archiveGone() const
    {
        QDir(archiveFolder()).removeRecursively();
        QDir().mkpath(archiveFolder());
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

void runProcess(benchmark::State& state, db::Database& database, companies::PurgeMode mode,
                const QString& date = PurgeDate)
{
    bench::SilentServices services(ui::Answer::Yes); // Yes: create the archive
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    SilentProgress progress;
    companies::RunPurgeProcess(database,
                               {.mode = static_cast<int>(mode),
                                .allItems = true,
                                .purgeDate = date,
                                .archiveFolder = company().archiveFolder()},
                               progress);
    if (!services.lastTitle.contains(QStringLiteral("Completed Successfully")))
        state.SkipWithError(qPrintable(services.lastTitle));
}

// The raw twin of archive and purge: a new archive file with the table and its index, the records up
// to the end of the purge date copied into it and deleted from the company, in one transaction.
double rawArchiveAndPurge(const QString& file)
{
    const auto start = std::chrono::steady_clock::now();
    sqlite3* handle = bench::openRaw(file);
    const QByteArray attach = "ATTACH '" +
                              QDir(company().archiveFolder()).filePath(QStringLiteral("raw.mdb")).toUtf8() +
                              "' AS arc";
    bench::exec(handle, attach.constData());
    bench::exec(handle, "CREATE TABLE arc.[Activity File] AS SELECT * FROM main.[Activity File] WHERE 0");
    bench::exec(handle,
                "CREATE INDEX arc.Date ON [Activity File] ([Posting Date & Time], [Transaction Number])");
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "INSERT INTO arc.[Activity File] SELECT * FROM main.[Activity File] WHERE "
                        "[Posting Date & Time] <= '2023-07-04 23:59:59'");
    bench::exec(handle,
                "DELETE FROM main.[Activity File] WHERE [Posting Date & Time] <= '2023-07-04 23:59:59'");
    bench::exec(handle, "COMMIT");
    sqlite3_close(handle);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double rawMilliseconds()
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run)
        best = std::min(best, rawArchiveAndPurge(company().fresh(QStringLiteral("raw-work.mdb"))));
    return best;
}

void ArchiveAndPurgeHalfTheHistory(benchmark::State& state)
{
    shell::Session session;
    const shell::SessionScope sessionScope(session);
    for (auto _ : state) {
        state.PauseTiming();
        db::Database database = db::Database::open(company().fresh(QStringLiteral("work.mdb")));
        state.ResumeTiming();
        runProcess(state, database, companies::PurgeMode::ArchiveAndPurge);
    }
    const double raw = rawMilliseconds();
    state.counters["raw_floor_ms"] = raw;
}
BENCHMARK(ArchiveAndPurgeHalfTheHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The archived half retrieved into the company that lost it: every record is looked up and added.
void RetrieveTheArchivedHalf(benchmark::State& state)
{
    shell::Session session;
    const shell::SessionScope sessionScope(session);
    for (auto _ : state) {
        state.PauseTiming();
        db::Database database = db::Database::open(company().fresh(QStringLiteral("work.mdb")));
        runProcess(state, database, companies::PurgeMode::ArchiveAndPurge);
        state.ResumeTiming();
        runProcess(state, database, companies::PurgeMode::Retrieve, QStringLiteral("1/1/2020"));
    }
}
BENCHMARK(RetrieveTheArchivedHalf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
