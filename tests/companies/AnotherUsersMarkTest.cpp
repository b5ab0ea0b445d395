// A mark another user put beside the company ("vesk.mdb.replacing", or "Vesk.001.replacing" beside a
// kept copy), with the files it names ("vesk.mdb.keeping", "Vesk.001.keeping", "vesk.mdb-wal.aside"),
// in a folder where they may make files (one with the sticky bit, which this user owns, and one without):
// the start, a sweep of the company's folder before it and a restore into the folder never obey it. The
// company keeps its file and the row its log holds, a kept copy keeps its bytes, and the other user's
// files keep their bytes and their owner; a run that cannot go on names the file and its owner. A mark of
// this user's own never takes another user's file for the company's either.
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "companies/core/BackupFiles.h"
#include "shell/core/DatabaseFiles.h"
#include "platform/runtime/Replacement.h"
#include "platform/ui/core/Services.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/Startup.h"
#include "support/CompanyFixture.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;
using companies::BackupFileType;
using companies::BackupFunction;

constexpr uid_t OtherUserId = 1234;
// The row the company's log holds, committed since the backup and not yet in the company's file.
const QString InTheLog = QStringLiteral("Onions In The Log");
const QByteArray TheirLog = "a log of another user's";

struct Display : shell::StartupDisplay {
    void showActiveCompany(const QString&) override {}
    void showSupportLine(const QString&) override {}
};

// What the other user left beside the company.
enum class Left {
    KeepingForTheCompany,   // their company file as "vesk.mdb.keeping", their mark's "old" its stamp
    KeepingForAKeptCopy,    // their file as "Vesk.001.keeping" beside the user's Vesk.001, and its mark
    LogAsideForTheLog,      // their "vesk.mdb-wal.aside", their mark naming the log and saying "undo"
    MarkWithTheCompanysNew, // their "vesk.mdb.keeping", their mark's "new" the company's stamp
    OwnMarkTheirKeeping,    // as the last, but the mark is this user's own (a kill's, read by them)
};

// The run that meets it.
enum class Road {
    Start,      // the program's start: it opens the company, then sweeps its folder
    SweepFirst, // the company's folder swept first, as a start sweeps a folder it does not open
    Restore,    // a restore of the backup into the company's folder, which sweeps it first
};

class AnotherUsersMarkTest : public ShellTest {
protected:
    QString folder(const char* name) const { return QDir(m_dir.path()).filePath(QLatin1String(name)) + u'/'; }
    QString kitchen(const char* name) const { return folder("Kitchen") + QLatin1String(name); }
    QString company() const { return kitchen("vesk.mdb"); }

    // The folders afresh: "Harbor Grill", the active company, in a folder of mode `mode` with a row
    // committed in its log alone; its backup in a folder of its own.
    void prepare(mode_t mode)
    {
        for (const char* name : {"Kitchen", "Backup"}) {
            QDir(folder(name)).removeRecursively();
            QDir().mkpath(folder(name));
        }
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), folder("Backup") + QStringLiteral("vesk.bak")));
        const QString made = folder("Backup") + QStringLiteral("made.mdb");
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), made));
        {
            db::Database open = db::Database::open(made);
            open.checkpoint();
            renameItemIn(open, InTheLog);
            ASSERT_TRUE(QFile::copy(made, company()));
            ASSERT_TRUE(QFile::copy(made + QStringLiteral("-wal"), company() + QStringLiteral("-wal")));
        }
        shell::removeDatabaseFile(made);
        ASSERT_GT(QFileInfo(company() + QStringLiteral("-wal")).size(), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder("Kitchen")).constData(), mode), 0);
        makeHarborGrillActive([&](const QString& sql) { onSystem(sql); }, folder("Kitchen"));
    }

    // A file of the other user's under `file`: a copy of `from`, or `bytes`.
    static void theirs(const QString& file, const QString& from, const QByteArray& bytes = {})
    {
        if (!from.isEmpty()) {
            ASSERT_TRUE(QFile::copy(from, file));
        } else {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.write(bytes);
        }
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), OtherUserId, OtherUserId), 0);
    }

    static void write(const QString& file, const QString& text)
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(text.toUtf8());
    }

    // The stamp of a file as a mark gives it: its size and the time it was last written.
    static QString stampOf(const QString& file)
    {
        const std::filesystem::path place(file.toStdString());
        return QStringLiteral("%1 %2")
            .arg(qint64(std::filesystem::file_size(place)))
            .arg(qint64(std::filesystem::last_write_time(place).time_since_epoch().count()));
    }

    // Leaves what the other user leaves for `left`; the names of their files.
    QStringList leave(Left left)
    {
        const QString bak = folder("Backup") + QStringLiteral("vesk.bak");
        const QString keeping = scratch::fileFor(company(), scratch::Work::Keeping);
        const QString mark = replacement::markFor(company());
        switch (left) {
        case Left::KeepingForTheCompany:
            theirs(keeping, bak);
            theirs(mark, {},
                   QStringLiteral("Vesk replacement\nnew vesk.mdb.copying 4096 1\nold %1\nend\n")
                       .arg(stampOf(keeping))
                       .toUtf8());
            return {keeping, mark};
        case Left::KeepingForAKeptCopy: {
            write(kitchen("Vesk.001"), QStringLiteral("the company as a restore kept it"));
            const QString keptKeeping = kitchen("Vesk.001.keeping");
            theirs(keptKeeping, bak);
            theirs(replacement::markFor(kitchen("Vesk.001")), {},
                   QStringLiteral("Vesk replacement\nnew Vesk.001.copying 4096 1\nold %1\nend\n")
                       .arg(stampOf(keptKeeping))
                       .toUtf8());
            return {keptKeeping, replacement::markFor(kitchen("Vesk.001"))};
        }
        case Left::LogAsideForTheLog: {
            const QString aside = replacement::asideFor(company() + QStringLiteral("-wal"));
            theirs(aside, {}, TheirLog);
            theirs(mark, {},
                   QByteArray("Vesk replacement\nnew vesk.mdb.copying\nlog vesk.mdb-wal\nend\nundo\n"));
            return {aside, mark};
        }
        case Left::MarkWithTheCompanysNew:
        case Left::OwnMarkTheirKeeping:
            theirs(keeping, bak);
            const QString text = QStringLiteral("Vesk replacement\nnew vesk.mdb.copying %1\nold %2\nend\n")
                                     .arg(stampOf(company()), stampOf(keeping));
            if (left == Left::OwnMarkTheirKeeping) {
                write(mark, text);
                return {keeping};
            }
            theirs(mark, {}, text.toUtf8());
            return {keeping, mark};
        }
        return {};
    }

    // Runs the road, every message answered OK; the messages it showed, a line each.
    QString run(Road road)
    {
        AnswersOK answers;
        ui::Services services = ui.services();
        services.messageBoxes = &answers;
        const ui::ServicesScope answering(services);
        if (road == Road::SweepFirst)
            scratch::removeLeftIn(folder("Kitchen"));
        if (road == Road::Restore) {
            companies::BackupRun restore{
                .function = BackupFunction::Restore,
                .companyName = QStringLiteral("Harbor Grill"),
                .files = {{BackupFileType::Work, folder("Backup"), folder("Kitchen")}}};
            companies::CopyBackupFiles(restore);
        } else {
            Display display;
            EXPECT_EQ(shell::RunStartup(programFolder(), display), shell::StartupOutcome::Started);
            shell::CloseCompanyDatabase();
        }
        QStringList texts;
        for (const ui::Message& message : answers.shown)
            texts << message.title + QStringLiteral(" | ") + message.text;
        return texts.join(u'\n');
    }

    // The row the file holds with its log, read as any SQLite tool reads it (the program's opening would
    // settle the marks beside it first).
    static QString rowIn(const QString& file)
    {
        return sqlitefiles::plainSqliteAnswer(file, "SELECT [Item Name] FROM Items WHERE [Record Number] = 84");
    }

    // The names of the company's folder's files that hold the row its log held.
    QStringList holdingTheRow() const
    {
        QStringList holding;
        for (const QString& name :
             QDir(folder("Kitchen")).entryList({QStringLiteral("vesk.mdb"), QStringLiteral("Vesk.0*")}, QDir::Files))
            if (!name.endsWith(QStringLiteral(".keeping")) && !name.endsWith(QStringLiteral(".replacing")) &&
                sqlitefiles::fileBytes(folder("Kitchen") + name).startsWith("SQLite format 3") &&
                rowIn(folder("Kitchen") + name) == InTheLog)
                holding << name;
        return holding;
    }
};

TEST_F(AnotherUsersMarkTest, AnotherUsersMarkAndFilesAreNeverObeyed)
{
    struct Case {
        const char* name;
        Left left;
        bool startRefused; // the start names the other user's mark and leaves the company unopened
    };
    const Case cases[] = {
        {"their keeping file and a mark of its stamp", Left::KeepingForTheCompany, false},
        {"their keeping file of a kept copy and its mark", Left::KeepingForAKeptCopy, false},
        {"their log aside and a mark that says undo", Left::LogAsideForTheLog, true},
        {"their keeping file and a mark whose new stamp is the company's", Left::MarkWithTheCompanysNew, false},
        {"their keeping file and this user's mark whose new stamp is the company's",
         Left::OwnMarkTheirKeeping, false},
    };
    for (const Case& c : cases) {
        for (const mode_t mode : {mode_t(01777), mode_t(0777)}) {
            for (const Road road : {Road::Start, Road::SweepFirst, Road::Restore}) {
                SCOPED_TRACE(c.name);
                SCOPED_TRACE(mode == 01777 ? "a folder with the sticky bit" : "a folder without it");
                SCOPED_TRACE(road == Road::Start        ? "the start"
                             : road == Road::SweepFirst ? "the folder swept, then the start"
                                                        : "a restore");
                prepare(mode);
                QMap<QString, QByteArray> bytes;
                for (const QString& file : leave(c.left))
                    bytes[file] = sqlitefiles::fileBytes(file);
                // The user's kept copy, where there is one.
                const auto keptBytes = [&] {
                    return QFileInfo::exists(kitchen("Vesk.001")) ? sqlitefiles::fileBytes(kitchen("Vesk.001"))
                                                                  : QByteArray();
                };
                const QByteArray kept = keptBytes();
                const QString words = run(road);

                for (auto file = bytes.cbegin(); file != bytes.cend(); ++file) {
                    EXPECT_EQ(sqlitefiles::fileBytes(file.key()), file.value()) << file.key().toStdString();
                    struct stat status {};
                    EXPECT_EQ(::lstat(QFile::encodeName(file.key()).constData(), &status), 0);
                    EXPECT_EQ(status.st_uid, OtherUserId) << file.key().toStdString();
                }
                if (c.left == Left::KeepingForAKeptCopy) {
                    EXPECT_EQ(keptBytes(), kept);
                }
                // The row the company's log held is in the company, or in the copy a restore kept of it.
                const QStringList holding = holdingTheRow();
                EXPECT_EQ(holding.size(), 1) << holding.join(u' ').toStdString();
                const bool theirMarkNamed =
                    words.contains(QStringLiteral("'%1'").arg(replacement::markFor(company()))) &&
                    words.contains(QStringLiteral("a file of the user '%1'").arg(OtherUserId));
                if (road == Road::Restore) {
                    // A restore that would write its own mark where theirs stands stops, naming it.
                    const bool stops = c.left != Left::KeepingForAKeptCopy && c.left != Left::OwnMarkTheirKeeping;
                    EXPECT_EQ(theirMarkNamed, stops) << words.toStdString();
                    EXPECT_EQ(holding.value(0) == QStringLiteral("vesk.mdb"), stops) << words.toStdString();
                    continue;
                }
                EXPECT_EQ(theirMarkNamed, c.startRefused) << words.toStdString();
                EXPECT_EQ(holding.value(0), QStringLiteral("vesk.mdb"));
                if (!c.startRefused) {
                    EXPECT_EQ(words.toStdString(), "");
                    EXPECT_EQ(session.strCompanyDbFile, company());
                }
            }
        }
    }
}

} // namespace
