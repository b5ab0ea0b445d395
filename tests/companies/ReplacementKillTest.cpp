// A restore's replacement of a company file whose log holds a committed row, killed before each of its
// steps in turn (a child process ends itself at the step by the replacement's own step hook): the next
// opening, or the next start's sweep, finds every committed row, the file whole, and beside it nothing
// but what the user keeps. The target is one that may be replaced (its log is folded into it first),
// one the user may only read in a folder the user may write (its log cannot be folded in and is moved
// aside, and the rename replaces it), or one nobody may change (the immutable flag), whose rename fails
// and whose replacement is undone.
#include <optional>

#include "ReplacementFixture.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

class ReplacementKillTest : public ReplacementFixture {};

TEST_F(ReplacementKillTest, ARestoreKilledBeforeAnyStepLosesNoCommittedRowAndLeavesNothingBehind)
{
    enum class Target { MayBeReplaced, OnlyReadByTheUser, NobodyMayChange };
    struct Case {
        const char* name;
        Target target;
        bool sweepFirst; // the next start sweeps the folder before it opens the company
        int steps;       // the steps of the replacement, each of them a place of a kill
    };
    // May be replaced: the mark, the kept copy named, the switch, the mark gone. Only read by the user:
    // the mark, two logs aside, the kept copy, the switch, the two logs aside and the mark gone. Nobody
    // may change: the mark, two logs aside, the kept copy, the switch refused, then undone: the mark's
    // "undo", two logs back, the kept copy and the mark gone.
    const Case cases[] = {
        {"a target that may be replaced, opened next", Target::MayBeReplaced, false, 4},
        {"a target that may be replaced, swept at the next start", Target::MayBeReplaced, true, 4},
        {"a target the user may only read, opened next", Target::OnlyReadByTheUser, false, 8},
        {"a target the user may only read, swept at the next start", Target::OnlyReadByTheUser, true, 8},
        {"a target nobody may change, opened next", Target::NobodyMayChange, false, 10},
        {"a target nobody may change, swept at the next start", Target::NobodyMayChange, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = true;
        int step = 1;
        for (; ended; ++step) {
            SCOPED_TRACE(step);
            prepare();
            {
                std::optional<WriteProtection> protection;
                if (c.target == Target::NobodyMayChange) {
                    protection.emplace(work());
                    ASSERT_TRUE(protection->holds()) << "this user may write anything, and the file system "
                                                        "has no immutable flag";
                }
                if (c.target == Target::OnlyReadByTheUser) {
                    writeprotection::letEveryoneWriteIn(m_dir.path());
                    QFile::setPermissions(work(), writeprotection::readOnly);
                }
                ended = restoreEndedBefore(step, c.target == Target::OnlyReadByTheUser);
            }
            // A sweep removes what a killed run of its own user left: the plain user's run is swept by
            // that user's next start.
            const auto sweep = [&] {
                const plainuser::AsPlainUser user(c.target == Target::OnlyReadByTheUser);
                scratch::removeLeftIn(m_dir.path());
            };
            if (c.sweepFirst)
                sweep();
            // What the plain user's killed run left is settled by that user's next opening: another user's
            // (the administrator's here) obeys no mark of theirs.
            if (c.target == Target::OnlyReadByTheUser) {
                const plainuser::AsPlainUser user;
                EXPECT_TRUE(replacement::settle(work()).settled());
            }
            const QString row = rowNow();
            sweep();
            const bool replaced = row == Restored;
            EXPECT_TRUE(replaced || row == InTheLog) << row.toStdString();
            EXPECT_FALSE(c.target == Target::NobodyMayChange && replaced);
            // A numbered copy where the file was replaced, and where a kill stopped the run between naming
            // it and taking it back (the user's then: only the run that named it removes it); no log
            // aside, no mark, no lock, no scratch file.
            QStringList left = files();
            if (!replaced)
                left.removeOne(QStringLiteral("Vesk.001"));
            // The administrator's log the plain user's run moved aside is another user's file, which no
            // settling of that run's mark removes once the company is replaced.
            if (replaced && c.target == Target::OnlyReadByTheUser)
                left.removeOne(QStringLiteral("vesk.mdb-wal.aside"));
            const QStringList expected =
                replaced ? QStringList{QStringLiteral("Vesk.001"), QStringLiteral("vesk.bak"),
                                       QStringLiteral("vesk.mdb")}
                         : QStringList{QStringLiteral("vesk.bak"), QStringLiteral("vesk.mdb")};
            EXPECT_EQ(left.join(u' ').toStdString(), expected.join(u' ').toStdString());
        }
        EXPECT_EQ(step - 2, c.steps);
    }
}

// A replacement refused at its switch whose first log cannot be put back (a folder of that name stands
// in its place for the while): the mark stays and says the replacement is undone, and the next opening,
// or a sweep first, puts the log back with its committed row, whatever the caller's clean-up removed.
TEST_F(ReplacementKillTest, ALogThatCouldNotBePutBackOnceIsPutBackByTheNextOpening)
{
    for (const bool sweepFirst : {false, true}) {
        SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
        prepare();
        const QString log = work() + QStringLiteral("-wal");
        {
            WriteProtection protection(work());
            ASSERT_TRUE(protection.holds());
            // Once the log is aside, its place is taken, so that putting it back fails.
            replacement::setStepHook([&] {
                if (QFileInfo::exists(replacement::asideFor(log)) && !QFileInfo::exists(log))
                    QDir().mkdir(log);
            });
            companies::BackupReading reading(backup());
            db::Database source = reading.open({});
            EXPECT_THROW(companies::copyDatabaseFile(backup(), work(), &source, kept()), RuntimeError);
            replacement::setStepHook({});
        }
        ASSERT_TRUE(QFileInfo(log).isDir());
        EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log)));
        EXPECT_TRUE(QFileInfo::exists(replacement::markFor(work())));
        ASSERT_TRUE(QDir().rmdir(log));
        if (sweepFirst)
            scratch::removeLeftIn(m_dir.path());
        EXPECT_EQ(rowNow(), InTheLog);
        scratch::removeLeftIn(m_dir.path());
        EXPECT_EQ(files().join(u' '), QStringLiteral("vesk.bak vesk.mdb"));
    }
}

// A file is written anew under the scratch name of a replacement a kill stopped after the logs moved
// aside: that replacement is undone first, while its new file still tells how far it went, so a write
// that then fails leaves the target with the row its log holds.
TEST_F(ReplacementKillTest, AScratchFileIsWrittenAnewOnlyOnceTheStoppedReplacementIsSettled)
{
    prepare();
    {
        WriteProtection protection(work());
        ASSERT_TRUE(protection.holds());
        ASSERT_TRUE(restoreEndedBefore(4, false)); // the logs are aside, the kept copy is to be named
    }
    ASSERT_TRUE(QFileInfo::exists(replacement::asideFor(work() + QStringLiteral("-wal"))));
    EXPECT_THROW(
        shell::writeDatabaseFileWhole(
            work(), [](const QString&) { throw RuntimeError(70, QStringLiteral("Permission denied")); }),
        RuntimeError);
    EXPECT_EQ(rowNow(), InTheLog);
}

// Marks that are not as the program writes them: names outside the target's folder, of another shape,
// a mark cut after the logs moved aside, one with CRLF line ends. Only the target's own files are
// touched, and the logs aside are put back (the file that was to replace the target is still there) or
// the opening is refused naming them; never hidden.
TEST_F(ReplacementKillTest, AMarkIsObeyedOnlyAsTheProgramWritesIt)
{
    const QString outside = QDir(m_dir.path()).filePath(QStringLiteral("Other"));
    struct Case {
        const char* name;
        QString mark;      // "%1" is a file outside the target's folder, by its full path
        bool newFileThere; // the file that was to replace the target
        bool putBack;      // else the opening is refused, naming the log aside
    };
    const QString start = QStringLiteral("Vesk replacement\nnew vesk.mdb.copying\nlog vesk.mdb-wal\n");
    const Case cases[] = {
        {"a kept copy in the folder above", start + QStringLiteral("kept ../Other/Vesk.001\nend\n"), true,
         true},
        {"a kept copy by its full path", start + QStringLiteral("kept %1/Vesk.001\nend\n"), true, true},
        {"a log of another folder",
         QStringLiteral("Vesk replacement\nnew vesk.mdb.copying\nlog %1/vesk.mdb-wal\nend\n"), true, true},
        {"a new file of another folder",
         QStringLiteral("Vesk replacement\nnew ../Other/vesk.mdb.copying\nlog vesk.mdb-wal\nend\n"), true,
         false},
        {"a kept copy of another shape", start + QStringLiteral("kept notes.txt\nend\n"), true, true},
        {"a kept copy of the user's named by a mark from elsewhere",
         start + QStringLiteral("kept Vesk.002\nend\n"), true, true},
        {"cut after the logs moved aside", start, true, true},
        {"cut after the logs moved aside, its new file gone", start, false, false},
        {"CRLF line ends", QString(start + QStringLiteral("end\n")).replace(u'\n', QStringLiteral("\r\n")),
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        QFile::remove(scratch::fileFor(kept(), scratch::Work::Keeping));
        // The files of others that the mark names, and a kept copy and a note of the user's.
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
        const QStringList others{QStringLiteral("Vesk.001"), QStringLiteral("vesk.mdb-wal"),
                                 QStringLiteral("vesk.mdb-wal.aside"), QStringLiteral("vesk.mdb.copying")};
        for (const QString& name : others)
            ASSERT_TRUE(QFile::copy(backup(), QDir(outside).filePath(name)));
        for (const char* name : {"Vesk.002", "notes.txt"}) {
            QFile users(path(name));
            ASSERT_TRUE(users.open(QIODevice::WriteOnly));
            users.write("the user's own");
        }
        // The replacement as a kill left it after the logs moved aside.
        ASSERT_TRUE(QFile::rename(work() + QStringLiteral("-wal"),
                                  replacement::asideFor(work() + QStringLiteral("-wal"))));
        if (c.newFileThere) {
            ASSERT_TRUE(QFile::copy(backup(), scratch::fileFor(work(), scratch::Work::Copying)));
        }
        QFile mark(replacement::markFor(work()));
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(QString(c.mark).replace(QStringLiteral("%1"), outside).toUtf8());
        mark.close();

        for (const bool sweepFirst : {true, false}) {
            if (sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            if (c.putBack) {
                EXPECT_EQ(rowNow(), InTheLog);
            } else {
                try {
                    db::Database::open(work());
                    ADD_FAILURE() << "opened with its log aside";
                } catch (const RuntimeError& refusal) {
                    EXPECT_TRUE(refusal.description().contains(
                        QDir::toNativeSeparators(replacement::asideFor(work() + QStringLiteral("-wal")))))
                        << refusal.description().toStdString();
                }
                EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(work() + QStringLiteral("-wal"))));
            }
        }
        for (const QString& name : others)
            EXPECT_EQ(sqlitefiles::fileBytes(QDir(outside).filePath(name)), sqlitefiles::fileBytes(backup()))
                << name.toStdString();
        for (const char* name : {"Vesk.002", "notes.txt"})
            EXPECT_EQ(sqlitefiles::fileBytes(path(name)), QByteArray("the user's own")) << name;
        if (c.putBack) {
            EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(work() + QStringLiteral("-wal"))));
        }
    }
}

// A restored company takes the write-ahead log before it takes the target's place, so that its first
// opening there writes no rollback journal; a backup stays the engine's copy.
TEST_F(ReplacementKillTest, ARestoredFileTakesTheWriteAheadLogBeforeItsPlace)
{
    // Bytes 18 and 19 of a database's header: 1 for a rollback journal, 2 for a write-ahead log.
    const auto mode = [](const QString& file) { return int(sqlitefiles::fileBytes(file).at(18)); };
    struct Case {
        const char* name;
        const char* target;
        int mode;
    };
    const Case cases[] = {{"a restored company", "vesk.mdb", 2}, {"a backup", "other.bak", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString target = path(c.target);
        const QString scratchFile = scratch::fileFor(target, scratch::Work::Copying);
        int atTheSwitch = 0;
        replacement::setStepHook([&] {
            if (QFileInfo::exists(scratchFile))
                atTheSwitch = mode(scratchFile);
        });
        companies::copyDatabaseFile(backup(), target);
        replacement::setStepHook({});
        if (c.mode == 2) {
            EXPECT_EQ(atTheSwitch, 2);
        }
        EXPECT_EQ(mode(target), c.mode);
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-wal")));
    }
}

// A restore killed while it reads a backup whose log holds transactions leaves the private copy it reads
// in a folder of its own in the temporary folder; the next start's sweep removes it, and leaves the copy
// folder of a restore at work (here this run's own) as it is.
TEST_F(ReplacementKillTest, ACopyFolderAKilledRestoreLeftIsSweptAndOneInUseStays)
{
    QTemporaryDir temporary;
    const struct TemporaryFolderSet {
        QByteArray before = qgetenv("TMPDIR");
        ~TemporaryFolderSet() { qputenv("TMPDIR", before); }
    } set;
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    // A backup kept with its log, which holds its row.
    const QString logged = path("logged.bak");
    {
        const QString made = path("made.mdb");
        makeDatabase(made, QStringLiteral("In The File"));
        db::Database open = db::Database::open(made);
        open.checkpoint();
        open.execute(QStringLiteral("UPDATE Items SET [Item Name] = ?"), {Value(InTheLog)});
        ASSERT_TRUE(QFile::copy(made, logged));
        ASSERT_TRUE(QFile::copy(made + QStringLiteral("-wal"), logged + QStringLiteral("-wal")));
    }
    const auto copyFolders = [&] {
        return QDir(temporary.path())
            .entryList({QString::fromLatin1(scratch::CopyFolderPrefix) + u'*'}, QDir::Dirs | QDir::Hidden);
    };
    const pid_t child = fork();
    if (child == 0) {
        try {
            companies::BackupReading reading(logged);
            reading.open({}).close();
            _exit(KilledExit); // killed with the copy made, before the reading is let go
        } catch (...) {
        }
        _exit(0);
    }
    ASSERT_EQ(exitOf(child), KilledExit);
    const QStringList left = copyFolders();
    ASSERT_EQ(left.size(), 1);
    {
        companies::BackupReading reading(logged);
        db::Database open = reading.open({});
        const QStringList both = copyFolders();
        ASSERT_EQ(both.size(), 2);
        scratch::removeCopyFoldersLeftIn(temporary.path());
        QStringList inUse = both;
        inUse.removeAll(left.first());
        EXPECT_EQ(copyFolders(), inUse);
        db::Recordset row =
            open.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"), db::RecordsetType::Snapshot);
        EXPECT_EQ(row.value(u"Item Name").toText(), InTheLog);
    }
    EXPECT_EQ(copyFolders(), QStringList());
}

} // namespace
