// The first start of the program in an empty program folder, and building the sample company it
// installs.
// - FirstStart: what the program does before its main window can be used, in a new program folder:
//   the folder prepared (its system database built), the start-up run (the system database upgraded
//   and read, the sample company installed from the image the build made, opened and upgraded).
// - FirstStartPostingTheHistory: the same with the sample company built and its history posted during
//   the start, as the program did before the build made the image.
// - SampleCompany, SampleCompanyWithHistory: building the sample company, its content alone and with
//   its thirteen weeks of history entered and posted by the posting engine (about 270 lists).
// - HistoryRowsCopied: the rows that history leaves (lists, lines, activity records, statistics and
//   periods) copied with prepared statements into the content alone. Not the same work as posting,
//   which works the rows out list by list: the floor of writing them, with no ratio to posting.
// Run: build/bench/sample_history_bench

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "WindowBenchMain.h"
#include "platform/db/Database.h"
#include "posting/core/SampleCompanyHistory.h"
#include "sample/SampleCompanyImage.h"
#include "sample/SampleCompanySetups.h"
#include "shell/Startup.h"
#include "shell/core/CompanyDatabase.h"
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

struct QuietDisplay : shell::StartupDisplay {
    void showActiveCompany(const QString&) override {}
    void showSupportLine(const QString&) override {}
};

void firstStart(benchmark::State& state, const shell::SampleCompanyBuilder& buildSample)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("Vesk"));
        shell::Session session;
        const shell::SessionScope scope(session);
        QuietDisplay display;
        state.ResumeTiming();
        if (shell::prepareProgramFolder(folder) ||
            shell::RunStartup(folder, display, buildSample) != shell::StartupOutcome::Started)
            state.SkipWithError("the start-up did not start");
        shell::CloseCompanyDatabase();
    }
}

void FirstStart(benchmark::State& state)
{
    firstStart(state, sample::installSampleCompany);
}
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(5, 1));

void FirstStartPostingTheHistory(benchmark::State& state)
{
    firstStart(state, sample::buildSampleCompanyForFirstRun);
}
BENCHMARK(FirstStartPostingTheHistory)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(2, 1));

void SampleCompany(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        QFile::remove(folder.file("vesk.mdb"));
        shell::buildSampleCompany(folder.file("vesk.mdb")).close();
    }
}
BENCHMARK(SampleCompany)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(3, 1));

void SampleCompanyWithHistory(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        QFile::remove(folder.file("vesk.mdb"));
        sample::buildSampleCompanyForFirstRun(folder.file("vesk.mdb"));
    }
}
BENCHMARK(SampleCompanyWithHistory)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(3, 1));

// The history's rows copied row by row into the content alone (the floor the engine's writes stand on).
void HistoryRowsCopied(benchmark::State& state)
{
    Folder folder;
    sample::buildSampleCompanyForFirstRun(folder.file("history.mdb"));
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
BENCHMARK(HistoryRowsCopied)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(3, 1));

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv);
}
