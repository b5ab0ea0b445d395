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
// - StartBesideAnotherUsersFiles: a start of a program folder that has been started before, in which
//   10,000 files of another user lie under scratch names (`vesk.00001.copying`, ...), such as a killed
//   backup of that user's leaves: the folder prepared and the start-up run, up to an open company. The
//   files are not this user's to remove and stay. RawLookAtAnotherUsersFiles: the same folder listed,
//   each scratch name's owner read and, once, the owner a file made there shows (a file of no name), the
//   least a sweep that keeps them does. Both count the files kept.
//   Making another user's files needs the administrator: run by another user, both only say so.
// Run: build/bench/sample_history_bench

#include <optional>
#include <utility>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "WindowBenchMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/ScratchFiles.h"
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

// A program folder started once, with `count` files of another user under scratch names of numbered
// copies ("vesk.00001.copying", ...), each holding a line.
struct FolderWithAnotherUsersFiles {
    static constexpr uid_t AnotherUser = 1234;
    QTemporaryDir parent;
    QString folder = QDir(parent.path()).filePath(QStringLiteral("Vesk"));
    bool made = false;

    explicit FolderWithAnotherUsersFiles(int count)
    {
        if (::geteuid() != 0)
            return;
        {
            shell::Session session;
            const shell::SessionScope scope(session);
            QuietDisplay display;
            if (shell::prepareProgramFolder(folder) ||
                shell::RunStartup(folder, display, sample::installSampleCompany) !=
                    shell::StartupOutcome::Started)
                return;
            shell::CloseCompanyDatabase();
        }
        for (int number = 1; number <= count; ++number) {
            const QString file =
                QDir(folder).filePath(QStringLiteral("vesk.%1.copying").arg(number, 5, 10, QChar(u'0')));
            QFile made(file);
            if (!made.open(QIODevice::WriteOnly) || made.write("another user's\n") < 0)
                return;
            made.close();
            if (::chown(QFile::encodeName(file).constData(), AnotherUser, AnotherUser) != 0)
                return;
        }
        made = true;
    }

    // The files under scratch names in the folder that are not this user's.
    int othersKept() const
    {
        int kept = 0;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            struct stat status = {};
            if (scratch::isScratchName(name) &&
                ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &status) == 0 &&
                status.st_uid != ::geteuid())
                ++kept;
        }
        return kept;
    }
};

const int AnotherUsersFiles = bench::sized(10000, 20);

// Run by a user who cannot make another user's files: says so, measuring nothing.
bool cannotMakeThem(benchmark::State& state, const FolderWithAnotherUsersFiles& folder)
{
    if (::geteuid() == 0 && !folder.made)
        state.SkipWithError("another user's files could not be made");
    if (folder.made)
        return false;
    state.SetLabel("needs the administrator to make another user's files: not measured");
    for (auto _ : state) {
    }
    return true;
}

void StartBesideAnotherUsersFiles(benchmark::State& state)
{
    const FolderWithAnotherUsersFiles folder(AnotherUsersFiles);
    if (cannotMakeThem(state, folder))
        return;
    for (auto _ : state) {
        shell::Session session;
        const shell::SessionScope scope(session);
        QuietDisplay display;
        if (shell::prepareProgramFolder(folder.folder) ||
            shell::RunStartup(folder.folder, display, sample::installSampleCompany) !=
                shell::StartupOutcome::Started)
            state.SkipWithError("the start-up did not start");
        shell::CloseCompanyDatabase();
    }
    const int kept = folder.othersKept();
    state.counters["kept"] = kept;
    if (kept != AnotherUsersFiles)
        state.SkipWithError("the start did not keep every file of another user's");
}
BENCHMARK(StartBesideAnotherUsersFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(5, 1));

void RawLookAtAnotherUsersFiles(benchmark::State& state)
{
    const FolderWithAnotherUsersFiles folder(AnotherUsersFiles);
    if (cannotMakeThem(state, folder))
        return;
    const QByteArray path = QFile::encodeName(folder.folder);
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        DIR* entries = ::opendir(path.constData());
        if (!entries) {
            state.SkipWithError("the folder could not be read");
            break;
        }
        const int at = ::dirfd(entries);
        // The owner the drive shows this user's files as, looked for once, where a file is not the user's.
        std::optional<uid_t> shown;
        bool looked = false;
        while (const dirent* entry = ::readdir(entries)) {
            struct stat status = {};
            if (!scratch::isScratchName(QFile::decodeName(entry->d_name)) ||
                ::fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
                status.st_uid == ::geteuid())
                continue;
            if (!std::exchange(looked, true)) {
                struct stat made = {};
                const int probe = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
                if (probe >= 0 && ::fstat(probe, &made) == 0)
                    shown = made.st_uid;
                if (probe >= 0)
                    ::close(probe);
            }
            if (shown != status.st_uid)
                ++kept;
        }
        ::closedir(entries);
    }
    state.counters["kept"] = kept;
    if (kept != AnotherUsersFiles)
        state.SkipWithError("the raw look did not count every file of another user's");
}
BENCHMARK(RawLookAtAnotherUsersFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::sized(5, 1));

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
