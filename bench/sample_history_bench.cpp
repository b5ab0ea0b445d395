// Building the sample company a first run installs: its content alone, and with its thirteen weeks of
// history entered and posted by the posting engine (about 270 lists); beside raw SQLite writing the
// rows that history leaves (its lists, lines, activity records, statistics and periods) into the
// content alone with prepared statements, in one transaction.
// Run: build/bench/sample_history_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "posting/core/SampleCompanyHistory.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

// A program folder with its system database, which posting reads the company's settings from.
struct Folder {
    QTemporaryDir dir;
    shell::Session session;
    shell::SessionScope scope{session};

    Folder()
    {
        session.strSystemDbFile = shell::systemDatabaseFile(dir.path());
        shell::buildSystemDatabase(session.strSystemDbFile).close();
    }

    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
};

void SampleCompany(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        QFile::remove(folder.file("vesk.mdb"));
        shell::buildSampleCompany(folder.file("vesk.mdb")).close();
    }
}
BENCHMARK(SampleCompany)->Unit(benchmark::kMillisecond)->Iterations(3);

void SampleCompanyWithHistory(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        QFile::remove(folder.file("vesk.mdb"));
        posting::buildSampleCompanyWithHistory(folder.file("vesk.mdb"));
    }
}
BENCHMARK(SampleCompanyWithHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The history's rows copied row by row into the content alone (the floor the engine's writes stand on).
void RawHistoryRows(benchmark::State& state)
{
    Folder folder;
    posting::buildSampleCompanyWithHistory(folder.file("history.mdb"));
    const char* const tables[] = {"List Headers", "List Bodies", "Activity File", "Item Stats",
                                  "Time Periods"};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folder.file("raw.mdb"));
        shell::buildSampleCompany(folder.file("raw.mdb")).close();
        state.ResumeTiming();
        sqlite3* raw = bench::openRaw(folder.file("raw.mdb"));
        bench::exec(raw, ("ATTACH '" + folder.file("history.mdb").toStdString() + "' AS history").c_str());
        bench::exec(raw, "BEGIN");
        for (const char* table : tables) {
            const std::string name = std::string("[") + table + "]";
            bench::exec(raw, ("DELETE FROM main." + name).c_str());
            sqlite3_stmt* read = bench::prepare(raw, ("SELECT * FROM history." + name).c_str());
            const int columns = sqlite3_column_count(read);
            std::string insert = "INSERT INTO main." + name + " VALUES (?";
            for (int column = 1; column < columns; ++column)
                insert += ", ?";
            sqlite3_stmt* write = bench::prepare(raw, (insert + ")").c_str());
            while (sqlite3_step(read) == SQLITE_ROW) {
                for (int column = 0; column < columns; ++column)
                    sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
                bench::stepDone(write);
            }
            sqlite3_finalize(read);
            sqlite3_finalize(write);
        }
        bench::exec(raw, "COMMIT");
        sqlite3_close(raw);
    }
}
BENCHMARK(RawHistoryRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
