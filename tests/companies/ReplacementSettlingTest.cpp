// How a replacement that a kill stopped, or that another run is making, is settled by the next opening
// or sweep of its folder: its target is told by the size and time its mark gives, a run that holds its
// mark is left alone, a kept copy is the user's once named, and the files a standing mark relies on stay.
#include <chrono>
#include <csignal>
#include <filesystem>

#include <sys/stat.h>

#include "DriveSeam.h"
#include "ReplacementFixture.h"
#include "companies/core/NewCompanyDatabase.h"
#include "companies/core/RepairDatabase.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RunLock.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::replacementtest;

class ReplacementSettlingTest : public ReplacementFixture {
protected:
    QString log() const { return work() + QStringLiteral("-wal"); }
    QString newFile() const { return scratch::fileFor(work(), scratch::Work::Copying); }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    // A restore killed at its switch, the log aside: the log cannot be folded into a file nobody may
    // change, so it is moved aside.
    void killAtTheSwitch()
    {
        WriteProtection protection(work());
        ASSERT_TRUE(protection.holds());
        ASSERT_EQ(exitOf(startRestore([&] {
                      if (atTheSwitch())
                          _exit(KilledExit);
                  })),
                  KilledExit);
    }

    QString held() const { return scratch::fileFor(work(), scratch::Work::Keeping); }

    // A switch where rename takes no flags, killed with the company renamed aside under its second name and
    // its own name free, its log aside, its mark whole: the new file there as made (a copy of the backup
    // where there is none).
    void killWithTheCompanyRenamedAside()
    {
        if (!QFileInfo::exists(newFile())) {
            ASSERT_TRUE(QFile::copy(backup(), newFile()));
        }
        write(replacement::markFor(work()),
              QStringLiteral("Vesk replacement\nnew vesk.mdb.copying %1\nold %2\nlog vesk.mdb-wal\nend\n")
                  .arg(stampOf(newFile()), stampOf(work()))
                  .toUtf8());
        ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
        ASSERT_TRUE(QFile::rename(work(), held()));
    }

    // The stamp of a file as a mark gives it: its size and the time it was last written, in the file
    // clock's ticks.
    static QString stampOf(const QString& file)
    {
        const std::filesystem::path place(file.toStdString());
        return QStringLiteral("%1 %2")
            .arg(qint64(std::filesystem::file_size(place)))
            .arg(qint64(std::filesystem::last_write_time(place).time_since_epoch().count()));
    }

    // The words of the opening's refusal; empty when the file opened.
    QString refusalOfOpening() const
    {
        try {
            db::Database::open(work()).close();
        } catch (const RuntimeError& refusal) {
            return refusal.description();
        }
        return QString();
    }
};

// A restore killed at its switch, its log aside, then its new file removed by the user: the target is the
// file it was, so its log goes back with its row; one written since is neither, and the opening is
// refused naming the log aside, which stays until the user puts it back.
TEST_F(ReplacementSettlingTest, ANewFileRemovedAfterAKillBeforeTheSwitchLosesNoRowOfTheLog)
{
    struct Case {
        const char* name;
        bool sweepFirst;
        bool targetWrittenSince;
    };
    const Case cases[] = {
        {"opened next", false, false},
        {"swept at the next start", true, false},
        {"the target written since, opened next", false, true},
        {"the target written since, swept at the next start", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        ASSERT_NO_FATAL_FAILURE(killAtTheSwitch());
        const QByteArray logBytes = sqlitefiles::fileBytes(replacement::asideFor(log()));
        ASSERT_FALSE(logBytes.isEmpty());
        ASSERT_TRUE(QFile::remove(newFile()));
        if (c.targetWrittenSince) {
            const std::filesystem::path target(work().toStdString());
            std::filesystem::last_write_time(target, std::filesystem::last_write_time(target) -
                                                         std::chrono::hours(1));
        }
        if (c.sweepFirst)
            scratch::removeLeftIn(m_dir.path());
        if (!c.targetWrittenSince) {
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
            continue;
        }
        const QString refusal = refusalOfOpening();
        EXPECT_TRUE(refusal.contains(QStringLiteral("'%1'").arg(replacement::asideFor(log()))))
            << refusal.toStdString();
        EXPECT_EQ(sqlitefiles::fileBytes(replacement::asideFor(log())), logBytes);
        // As the words say: the log back beside the file, the mark removed.
        ASSERT_TRUE(QFile::rename(replacement::asideFor(log()), log()));
        ASSERT_TRUE(QFile::remove(replacement::markFor(work())));
        EXPECT_EQ(rowNow(), InTheLog);
    }
}

// A whole mark tells the target by the stamps it gives (size and time): where the old and the new file had
// the same stamp neither is told from the target, where the new file is there with another stamp than
// the mark gives it is not the file that was to replace the target, and a mark whose new file's stamp
// cannot be read is not obeyed at all. Each time the log aside is put back, or the opening is refused
// naming it, and no committed row is lost.
TEST_F(ReplacementSettlingTest, ATargetIsToldOnlyByTheStampsItsMarkGives)
{
    // The stamp of a file as a mark gives it: its size and the time it was last written, in the file
    // clock's ticks.
    const auto stamp = [](const QString& file) {
        const std::filesystem::path place(file.toStdString());
        return QStringLiteral("%1 %2")
            .arg(qint64(std::filesystem::file_size(place)))
            .arg(qint64(std::filesystem::last_write_time(place).time_since_epoch().count()));
    };
    const auto moveBack = [](const QString& file, std::chrono::hours hours) {
        const std::filesystem::path place(file.toStdString());
        std::filesystem::last_write_time(place, std::filesystem::last_write_time(place) - hours);
    };
    enum class Mark { Alike, NewFileChanged, NewStampUnread };
    struct Case {
        const char* name;
        Mark mark;
        bool putBack; // else the opening is refused naming the log aside
    };
    const Case cases[] = {
        {"the old and the new file alike, the target one of them", Mark::Alike, true},
        {"the new file there with another stamp, the target written since", Mark::NewFileChanged, false},
        {"a new file's stamp that cannot be read, the target as it was", Mark::NewStampUnread, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
        const QString target = stamp(work());
        QString mark;
        if (c.mark == Mark::Alike) {
            ASSERT_TRUE(QFile::copy(work(), newFile()));
            std::filesystem::last_write_time(newFile().toStdString(),
                                             std::filesystem::last_write_time(work().toStdString()));
            ASSERT_EQ(stamp(newFile()), target);
            mark = QStringLiteral("new vesk.mdb.copying %1\nold %1\n").arg(target);
        } else if (c.mark == Mark::NewFileChanged) {
            ASSERT_TRUE(QFile::copy(backup(), newFile()));
            mark = QStringLiteral("new vesk.mdb.copying %1\nold %2\n").arg(stamp(newFile()), target);
            moveBack(newFile(), std::chrono::hours(2));
            moveBack(work(), std::chrono::hours(1));
        } else {
            mark = QStringLiteral("new vesk.mdb.copying 4096 soon\nold %1\n").arg(target);
        }
        write(replacement::markFor(work()),
              (QStringLiteral("Vesk replacement\n") + mark + QStringLiteral("log vesk.mdb-wal\nend\n"))
                  .toUtf8());
        if (c.putBack) {
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
            continue;
        }
        const QString refusal = refusalOfOpening();
        EXPECT_TRUE(refusal.contains(QStringLiteral("'%1'").arg(replacement::asideFor(log()))))
            << refusal.toStdString();
        EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log())));
        EXPECT_FALSE(QFileInfo::exists(log()));
    }
}

// A switch where rename takes no flags, killed with the company renamed aside under its second name and
// its own name free: the company takes its name back with the row its log holds, by the next opening or
// the sweep of its folder, whatever the stamps say. Where the new file looks like the company (one size,
// one time: a drive that keeps times to the second) the stamps tell neither file, and where the company's
// file shows another time than its mark gives, they tell it not; the target's free name tells that the
// new file never took it.
TEST_F(ReplacementSettlingTest, ACompanyRenamedAsideTakesItsNameBackWhateverTheStamps)
{
    struct Case {
        const char* name;
        bool alike;        // the new file of the company's size and time
        bool newFileThere; // else the user removed it after the kill
        bool heldRetimed;  // the company's file shows another time than the mark gives it
    };
    const Case cases[] = {
        {"alike, the new file there", true, true, false},
        {"alike, the new file gone", true, false, false},
        {"the company's time not the mark's, the new file there", false, true, true},
    };
    for (const Case& c : cases) {
        for (const bool sweepFirst : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
            prepare();
            const QString company = stampOf(work());
            if (c.alike) {
                ASSERT_TRUE(QFile::copy(work(), newFile()));
                std::filesystem::last_write_time(newFile().toStdString(),
                                                 std::filesystem::last_write_time(work().toStdString()));
                ASSERT_EQ(stampOf(newFile()), company);
            } else {
                ASSERT_TRUE(QFile::copy(backup(), newFile()));
            }
            ASSERT_NO_FATAL_FAILURE(killWithTheCompanyRenamedAside());
            if (c.heldRetimed)
                std::filesystem::last_write_time(held().toStdString(),
                                                 std::filesystem::last_write_time(held().toStdString()) -
                                                     std::chrono::hours(1));
            if (!c.newFileThere) {
                ASSERT_TRUE(QFile::remove(newFile()));
            }
            if (sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_FALSE(QFileInfo::exists(held()));
            EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
        }
    }
}

// On a drive that shows every file as one owner's (FAT, exFAT or NTFS mounted with an owner given, a
// folder whose owners bindfs maps), where that owner is not the user the program runs as, what a kill of
// this user's run left is still this user's own: the company renamed aside under its second name with its
// name free, a restore killed at its switch with its log aside, and a switch killed after it with the
// company's former file under the second name are settled with every committed row, by the next opening
// or the sweep of the folder, and leave nothing behind.
TEST_F(ReplacementSettlingTest, AKillsLeftoversAreSettledOnADriveThatShowsEveryFileAsOneOwners)
{
    enum class Left { RenamedAside, LogAsideAtTheSwitch, SecondNameAfterTheSwitch };
    const std::pair<const char*, Left> cases[] = {
        {"the company renamed aside, its name free", Left::RenamedAside},
        {"a restore killed at its switch, its log aside", Left::LogAsideAtTheSwitch},
        {"a switch killed after it, the former file under the second name", Left::SecondNameAfterTheSwitch},
    };
    for (const auto& [name, left] : cases) {
        for (const bool sweepFirst : {false, true}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
            prepare();
            QString row = InTheLog;
            if (left == Left::RenamedAside) {
                ASSERT_NO_FATAL_FAILURE(killWithTheCompanyRenamedAside());
            } else if (left == Left::LogAsideAtTheSwitch) {
                ASSERT_NO_FATAL_FAILURE(killAtTheSwitch());
            } else {
                ASSERT_TRUE(QFile::rename(scratch::fileFor(kept(), scratch::Work::Keeping), held()));
                shell::removeDatabaseFile(work());
                ASSERT_TRUE(QFile::copy(backup(), work()));
                std::filesystem::last_write_time(work().toStdString(),
                                                 std::filesystem::last_write_time(work().toStdString()) -
                                                     std::chrono::hours(1));
                write(replacement::markFor(work()),
                      QStringLiteral("Vesk replacement\nnew vesk.mdb.copying %1\nold %2\nend\n")
                          .arg(stampOf(work()), stampOf(held()))
                          .toUtf8());
                row = Restored;
            }
            {
                DriveSeam drive(false);
                drive.shownOwner = geteuid() + 4321;
                if (sweepFirst)
                    scratch::removeLeftIn(m_dir.path());
                EXPECT_EQ(rowNow(), row);
            }
            EXPECT_FALSE(QFileInfo::exists(held()));
            EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
            EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
        }
    }
}

// A plain user whose company lies in a folder of theirs with the sticky bit, where another user may make
// files: that user's "vesk.mdb.keeping" (a company file of theirs) and their mark whose "old" line gives its
// stamp are not obeyed by the plain user's opening nor by the sweep of the folder. The company keeps its
// file and the row its log holds; their files keep their bytes and their owner.
TEST_F(ReplacementSettlingTest, AnotherUsersMarkIsNotObeyedByAPlainUser)
{
    constexpr uid_t PlainUserId = 65534;
    constexpr uid_t OtherUserId = 1234;
    for (const bool sweepFirst : {false, true}) {
        SCOPED_TRACE(sweepFirst ? "swept first" : "opened first");
        prepare();
        ASSERT_TRUE(QFile::copy(backup(), held()));
        write(replacement::markFor(work()),
              QStringLiteral("Vesk replacement\nnew vesk.mdb.copying 4096 1\nold %1\nend\n")
                  .arg(stampOf(held()))
                  .toUtf8());
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            const bool theirs = path(name.toLatin1().constData()) == held() ||
                                path(name.toLatin1().constData()) == replacement::markFor(work());
            const uid_t owner = theirs ? OtherUserId : PlainUserId;
            ASSERT_EQ(::chown(QFile::encodeName(path(name.toLatin1().constData())).constData(), owner, owner),
                      0);
        }
        ASSERT_EQ(::chown(QFile::encodeName(m_dir.path()).constData(), PlainUserId, PlainUserId), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 01777), 0);
        const QByteArray theirCompany = sqlitefiles::fileBytes(held());
        const QByteArray theirMark = sqlitefiles::fileBytes(replacement::markFor(work()));
        const pid_t plain = fork();
        if (plain == 0) {
            if (geteuid() == 0 && ::setresuid(PlainUserId, PlainUserId, 0) != 0)
                _exit(1);
            try {
                if (sweepFirst)
                    scratch::removeLeftIn(m_dir.path());
                db::Database company = db::Database::open(work());
                db::Recordset row = company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"),
                                                          db::RecordsetType::Snapshot);
                _exit(!row.eof() && row.value(u"Item Name").toText() == InTheLog ? 0 : 2);
            } catch (const RuntimeError&) {
                _exit(3);
            }
        }
        EXPECT_EQ(exitOf(plain), 0);
        EXPECT_EQ(sqlitefiles::fileBytes(held()), theirCompany);
        EXPECT_EQ(sqlitefiles::fileBytes(replacement::markFor(work())), theirMark);
        struct stat status {};
        EXPECT_EQ(::lstat(QFile::encodeName(held()).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, OtherUserId);
        EXPECT_EQ(rowNow(), InTheLog);
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(m_dir.path()).constData(), 0, 0), 0);
    }
}

// A switch of this user's killed with the company renamed aside under its second name, its own name free;
// another user, who may make files in the folder, puts a file of theirs under the company's name, of the
// stamp the mark gives the new file or of another. Their file is never taken for the new file (which would
// have the settling remove the company's only name), nor renamed over: the opening and the sweep leave
// both files and the log aside as they are, and the opening is refused naming their file, its owner and
// where the company is kept.
TEST_F(ReplacementSettlingTest, AnotherUsersFileUnderTheCompanysFreeNameIsNeitherTheNewFileNorReplaced)
{
    constexpr uid_t OtherUserId = 1234;
    for (const bool newFilesStamp : {true, false}) {
        for (const bool sweepFirst : {false, true}) {
            SCOPED_TRACE(newFilesStamp ? "their file of the new file's stamp"
                                       : "their file of another stamp");
            SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
            prepare();
            ASSERT_TRUE(QFile::rename(work(), held()));
            ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
            const QString company = stampOf(held());
            ASSERT_TRUE(QFile::copy(backup(), work()));
            ASSERT_EQ(::chown(QFile::encodeName(work()).constData(), OtherUserId, OtherUserId), 0);
            write(replacement::markFor(work()),
                  QStringLiteral("Vesk replacement\nnew vesk.mdb.copying %1\nold %2\nlog vesk.mdb-wal\nend\n")
                      .arg(newFilesStamp ? stampOf(work()) : QStringLiteral("4096 1"), company)
                      .toUtf8());
            const QByteArray theirs = sqlitefiles::fileBytes(work());
            const QByteArray companyBytes = sqlitefiles::fileBytes(held());
            if (sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            EXPECT_EQ(
                refusalOfOpening(),
                QStringLiteral("'%1' as it was is kept as '%2', where Vesk kept it while it put a new file "
                               "in its place, and '%1' is now a file of the user '%3', which Vesk leaves "
                               "as it is.  Have the user '%3', whose file it is, or an administrator "
                               "move '%1' out of the folder, then try again.  Then rename '%2' to "
                               "'vesk.mdb' and open it again.")
                    .arg(work(), held(), QString::number(OtherUserId)));
            EXPECT_EQ(sqlitefiles::fileBytes(work()), theirs);
            EXPECT_EQ(sqlitefiles::fileBytes(held()), companyBytes);
            EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log())));
            // As the words say: their file moved out, the company renamed: it opens with the row of its log.
            QFile::remove(work());
            if (!QFile::rename(held(), work())) {
                ADD_FAILURE() << "the company is no longer kept as " << held().toStdString();
                continue;
            }
            EXPECT_EQ(rowNow(), InTheLog);
        }
    }
}

// A restore of this user's killed with the company's log aside. A settling takes for the log it moved
// aside only a file of this user's own or of the company file's owner's (a shared company's log may be its
// owner's): another user, who may make files in the folder, who then puts a file of theirs under the log
// aside's name has it neither put back over the company's log (the opening is refused naming it, its owner
// and who may move it, and the mark stays to say what is left to do) nor removed as the replacement
// finishes, by the next opening or the sweep of the folder; it keeps its bytes and its owner. The log of a
// company another user owns, moved aside by this user's run, goes back with its row.
TEST_F(ReplacementSettlingTest, ALogAsideIsTakenOnlyWhereItIsTheUsersOrTheCompanysOwners)
{
    constexpr uid_t OtherUserId = 1234;
    const QByteArray theirs = "a file of another user's";
    const QString aside = replacement::asideFor(log());
    enum class Aside { TheirsBeforeTheSwitch, TheirsAfterTheSwitch, TheCompanysOwners };
    const std::pair<const char*, Aside> cases[] = {
        {"their file under its name, killed before the switch", Aside::TheirsBeforeTheSwitch},
        {"their file under its name, killed after the switch", Aside::TheirsAfterTheSwitch},
        {"the log of a company another user owns, killed before the switch", Aside::TheCompanysOwners},
    };
    for (const auto& [name, left] : cases) {
        for (const bool sweepFirst : {false, true}) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
            prepare();
            if (left == Aside::TheCompanysOwners) {
                for (const QString& file : {work(), log()})
                    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), OtherUserId, OtherUserId), 0);
            }
            ASSERT_NO_FATAL_FAILURE(killAtTheSwitch());
            if (left == Aside::TheirsAfterTheSwitch) {
                ASSERT_TRUE(QFile::remove(work()));
                ASSERT_TRUE(QFile::rename(newFile(), work()));
            }
            if (left != Aside::TheCompanysOwners) {
                ASSERT_TRUE(QFile::remove(aside));
                write(aside, theirs);
                ASSERT_EQ(::chown(QFile::encodeName(aside).constData(), OtherUserId, OtherUserId), 0);
            }
            if (sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            const QString refusal = refusalOfOpening();
            if (left == Aside::TheCompanysOwners) {
                EXPECT_EQ(refusal.toStdString(), "");
                EXPECT_EQ(rowNow().toStdString(), InTheLog.toStdString());
                EXPECT_FALSE(QFileInfo::exists(aside));
                EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
                continue;
            }
            EXPECT_EQ(sqlitefiles::fileBytes(aside), theirs);
            struct stat status {};
            EXPECT_EQ(::lstat(QFile::encodeName(aside).constData(), &status), 0);
            EXPECT_EQ(status.st_uid, OtherUserId);
            EXPECT_FALSE(QFileInfo::exists(log()) && sqlitefiles::fileBytes(log()) == theirs);
            if (left == Aside::TheirsAfterTheSwitch) {
                EXPECT_EQ(refusal.toStdString(), "");
                EXPECT_EQ(rowNow().toStdString(), Restored.toStdString());
                continue;
            }
            EXPECT_EQ(
                refusal.toStdString(),
                QStringLiteral("Vesk cannot put the log '%1' of '%2' back in its place from '%3': it is a "
                               "file of the user '%4', which Vesk never takes for a log it moved aside, so "
                               "Vesk leaves it as it is.  Have the user '%4', whose file it is, or an "
                               "administrator move '%3' out of the folder, then try again.")
                    .arg(log(), work(), aside, QString::number(OtherUserId))
                    .toStdString());
            EXPECT_TRUE(QFileInfo::exists(replacement::markFor(work())));
        }
    }
}

// A switch of this user's killed with the company renamed aside under its second name, its own name free,
// its log aside; a symbolic link is then put under the company's name, leading to the new file, so that
// what the name leads to shows the very stamp the mark gives the new file. Only a regular file of this
// user's own is ever taken for the new file: a link is not, so the settling does not finish the
// replacement (which would remove the company's second name, its only one, and its log aside). The company
// takes its name back over the link, by the next opening or the sweep of its folder, with the row its log
// holds.
TEST_F(ReplacementSettlingTest, ALinkUnderTheCompanysFreeNameIsNeverTakenForTheNewFile)
{
    for (const bool sweepFirst : {false, true}) {
        SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
        prepare();
        ASSERT_NO_FATAL_FAILURE(killWithTheCompanyRenamedAside());
        ASSERT_TRUE(QFile::link(QFileInfo(newFile()).fileName(), work()));
        ASSERT_EQ(stampOf(work()), stampOf(newFile()));
        if (sweepFirst)
            scratch::removeLeftIn(m_dir.path());
        EXPECT_EQ(rowNow().toStdString(), InTheLog.toStdString());
        EXPECT_FALSE(QFileInfo(work()).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(held()));
        EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
        EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
    }
}

// Only the second name a replacement gave the target's file goes as it finishes. A restore into a free
// target name, on a local disk and on a drive whose rename takes no flags, leaves a company a kill left
// under "vesk.mdb.keeping" as it is; the finish of a killed switch's mark removes the second name only
// where it is the file the target was, by the stamp the mark gives it.
TEST_F(ReplacementSettlingTest, AFinishRemovesOnlyTheSecondNameItsReplacementGave)
{
    const QByteArray other = "a company a kill left under this name";
    for (const bool noFlags : {false, true}) {
        SCOPED_TRACE(noFlags ? "a restore into a free name, on a drive whose rename takes no flags"
                             : "a restore into a free name, on a local disk");
        prepare();
        shell::removeDatabaseFile(work());
        write(held(), other);
        {
            const DriveSeam drive(noFlags);
            companies::copyDatabaseFile(backup(), work(), nullptr, QString());
        }
        EXPECT_EQ(rowNow(), Restored);
        EXPECT_EQ(sqlitefiles::fileBytes(held()), other);
    }
    for (const bool heldIsTheFileItWas : {true, false}) {
        SCOPED_TRACE(heldIsTheFileItWas ? "the finish of a mark, the second name the file it was"
                                        : "the finish of a mark, another file under the second name");
        prepare();
        shell::removeDatabaseFile(work());
        ASSERT_TRUE(QFile::copy(backup(), work()));
        const QString company = stampOf(scratch::fileFor(kept(), scratch::Work::Keeping));
        if (heldIsTheFileItWas) {
            ASSERT_TRUE(QFile::rename(scratch::fileFor(kept(), scratch::Work::Keeping), held()));
        } else {
            write(held(), other);
        }
        std::filesystem::last_write_time(work().toStdString(),
                                         std::filesystem::last_write_time(work().toStdString()) -
                                             std::chrono::hours(1));
        write(replacement::markFor(work()),
              QStringLiteral("Vesk replacement\nnew vesk.mdb.copying %1\nold %2\nend\n")
                  .arg(stampOf(work()), company)
                  .toUtf8());
        EXPECT_EQ(rowNow(), Restored);
        EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
        EXPECT_EQ(QFileInfo::exists(held()), !heldIsTheFileItWas);
    }
}

// One run restores, held between moving the log aside and the switch; another opens the company and
// sweeps its folder meanwhile: it is told the file is in use and undoes nothing, and once the first run
// has finished the company opens restored, whole, with nothing left beside it.
TEST_F(ReplacementSettlingTest, ARunThatHoldsItsMarkIsLeftAloneUntilItHasFinished)
{
    prepare();
    QTemporaryDir signals;
    const QString held = QDir(signals.path()).filePath(QStringLiteral("held"));
    const QString go = QDir(signals.path()).filePath(QStringLiteral("go"));
    write(go, "wait");
    // The restoring run is a user who may not write the file, so its log is moved aside, not folded in.
    writeprotection::letEveryoneWriteIn(m_dir.path());
    writeprotection::letEveryoneWriteIn(signals.path());
    QFile::setPermissions(work(), writeprotection::readOnly);
    const pid_t restoring = startRestore(
        [&] {
            if (!atTheSwitch() || QFileInfo::exists(held))
                return;
            write(held, "held");
            for (int wait = 0; wait < 6000 && QFileInfo::exists(go); ++wait)
                ::usleep(10000);
        },
        true);
    for (int wait = 0; wait < 6000 && !QFileInfo::exists(held); ++wait)
        ::usleep(10000);
    ASSERT_TRUE(QFileInfo::exists(held));

    try {
        db::Database::open(work());
        ADD_FAILURE() << "opened while another run replaces it";
    } catch (const RuntimeError& refusal) {
        EXPECT_EQ(refusal.number(), db::dberr::ExclusiveUse);
        EXPECT_EQ(refusal.description(),
                  QStringLiteral("Another run of Vesk is putting a file in the place of '%1' now, so Vesk "
                                 "leaves it alone until that run has finished.  Try again in a moment.")
                      .arg(work()));
    }
    scratch::removeLeftIn(m_dir.path());
    EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log())));
    EXPECT_TRUE(QFileInfo::exists(replacement::markFor(work())));
    EXPECT_TRUE(QFileInfo::exists(newFile()));
    EXPECT_FALSE(QFileInfo::exists(log()));

    ASSERT_TRUE(QFile::remove(go));
    EXPECT_EQ(exitOf(restoring), 0);
    EXPECT_EQ(rowNow(), Restored);
    EXPECT_EQ(files().join(u' '), QStringLiteral("Vesk.001 vesk.bak vesk.mdb"));
}

// A restore of one user killed at its switch leaves its lock, its mark and its log aside; the next opening
// is another user's, in a folder they share: it takes the lock over, but the mark and the log aside are
// the first user's, which it neither obeys nor moves, and it is refused naming the mark and its owner.
// The next opening by the user whose run it was puts the log back, and the company opens with its row.
TEST_F(ReplacementSettlingTest, ALockAKilledRunOfAnotherUserLeftIsTakenOverAndItsMarkLeftToThatUser)
{
    prepare();
    writeprotection::letEveryoneWriteIn(m_dir.path());
    ASSERT_NO_FATAL_FAILURE(killAtTheSwitch());
    ASSERT_TRUE(QFileInfo::exists(replacement::lockFor(work())));
    const QByteArray logBytes = sqlitefiles::fileBytes(replacement::asideFor(log()));
    QTemporaryDir said;
    writeprotection::letEveryoneWriteIn(said.path());
    const QString words = QDir(said.path()).filePath(QStringLiteral("words"));
    const pid_t other = fork();
    if (other == 0) {
        if (geteuid() == 0 && seteuid(65534) != 0)
            _exit(1);
        try {
            db::Database::open(work());
            _exit(2);
        } catch (const RuntimeError& refusal) {
            QFile out(words);
            _exit(out.open(QIODevice::WriteOnly) && out.write(refusal.description().toUtf8()) > 0 &&
                          out.flush()
                      ? 0
                      : 3);
        }
    }
    EXPECT_EQ(exitOf(other), 0);
    const QString refusal = QString::fromUtf8(sqlitefiles::fileBytes(words));
    EXPECT_TRUE(refusal.contains(QStringLiteral("'%1' is a file of the user '%2'")
                                     .arg(replacement::markFor(work()), runlock::userName(geteuid()))))
        << refusal.toStdString();
    EXPECT_FALSE(QFileInfo::exists(replacement::lockFor(work())));
    EXPECT_EQ(sqlitefiles::fileBytes(replacement::asideFor(log())), logBytes);
    EXPECT_EQ(rowNow(), InTheLog);
    EXPECT_FALSE(QFileInfo::exists(replacement::asideFor(log())));
    EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
}

// A numbered copy in the target's folder is removed by no settling, whatever a mark says of it: one of
// the user's that a mark names with its size beside a stale new file, and the copy a restore kept when
// its mark could not be removed and the next restore settles that mark again.
TEST_F(ReplacementSettlingTest, AKeptCopyIsTheUsersOnceNamed)
{
    const QByteArray users = "the user's own";
    const QString mark = QStringLiteral("Vesk replacement\nnew vesk.mdb.copying\nlog vesk.mdb-wal\nkept "
                                        "Vesk.002 %1\nend\n")
                             .arg(users.size());
    struct Case {
        const char* name;
        QString mark;
        bool newFileThere;
    };
    const Case cases[] = {
        {"a stale new file beside", mark, true},
        {"a mark that says undo", mark + QStringLiteral("undo\n"), false},
    };
    for (const Case& c : cases) {
        for (const bool sweepFirst : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(sweepFirst ? "swept first" : "opened next");
            prepare();
            write(path("Vesk.002"), users);
            ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
            if (c.newFileThere) {
                ASSERT_TRUE(QFile::copy(backup(), newFile()));
            }
            write(replacement::markFor(work()), c.mark.toUtf8());
            if (sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            EXPECT_EQ(rowNow(), InTheLog);
            EXPECT_EQ(sqlitefiles::fileBytes(path("Vesk.002")), users);
        }
    }

    {
        SCOPED_TRACE("a mark that cannot be removed, then the next restore");
        prepare();
        QByteArray firstMark;
        replacement::setStepHook([&] {
            if (firstMark.isEmpty() && QFileInfo::exists(replacement::markFor(work())))
                firstMark = sqlitefiles::fileBytes(replacement::markFor(work()));
        });
        companies::copyDatabaseFile(backup(), work(), nullptr, kept());
        replacement::setStepHook({});
        ASSERT_FALSE(firstMark.isEmpty());
        const QByteArray keptBytes = sqlitefiles::fileBytes(kept());
        ASSERT_FALSE(keptBytes.isEmpty());
        write(replacement::markFor(work()), firstMark);
        {
            WriteProtection protection(replacement::markFor(work()));
            ASSERT_TRUE(protection.holds());
            const QString second = path("Vesk.002");
            ASSERT_TRUE(QFile::copy(backup(), scratch::fileFor(second, scratch::Work::Keeping)));
            // Its own mark cannot be written where the old one stands: the words give the system's reason.
            const std::error_code refused(geteuid() == 0 ? EPERM : EACCES, std::generic_category());
            try {
                companies::copyDatabaseFile(backup(), work(), nullptr, second);
                ADD_FAILURE() << "replaced without its mark";
            } catch (const RuntimeError& refusal) {
                EXPECT_EQ(
                    refusal.description(),
                    QStringLiteral("Vesk cannot replace the file '%1': it cannot write '%2' beside it (%3); "
                                   "it stays as it was.")
                        .arg(work(), replacement::markFor(work()),
                             QString::fromStdString(refused.message())));
            }
            EXPECT_EQ(sqlitefiles::fileBytes(kept()), keptBytes);
        }
        EXPECT_EQ(rowNow(), Restored);
    }
}

// What a settling leaves as it is: a mark's "undo" is obeyed although the new file is gone; a mark of a
// file not the program's ("notes.txt.replacing") is not read by a sweep; the new file of a mark that
// stays unsettled (its log cannot be put back) stays through a sweep and through the clean-up of a
// restore, a repair and a new company, until the next opening settles it.
TEST_F(ReplacementSettlingTest, WhatASettlingKeeps)
{
    {
        SCOPED_TRACE("a mark that says undo, its new file gone");
        prepare();
        ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
        write(replacement::markFor(work()),
              "Vesk replacement\nnew vesk.mdb.copying\nlog vesk.mdb-wal\nend\nundo\n");
        EXPECT_EQ(rowNow(), InTheLog);
        EXPECT_FALSE(QFileInfo::exists(replacement::markFor(work())));
    }
    {
        SCOPED_TRACE("the user's notes.txt.replacing");
        prepare();
        const QStringList notes{QStringLiteral("notes.txt.replacing"), QStringLiteral("notes.txt-wal.aside"),
                                QStringLiteral("notes.txt.copying")};
        for (const QString& name : notes)
            write(path(name.toLatin1().constData()),
                  name == notes.first() ? "Vesk replacement\nnew notes.txt.copying\nlog notes.txt-wal\nend\n"
                                        : "the user's own");
        scratch::removeLeftIn(m_dir.path());
        for (const QString& name : notes)
            EXPECT_TRUE(QFileInfo::exists(path(name.toLatin1().constData()))) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("notes.txt-wal")));
    }
    enum class After { Sweep, RestoreCleanUp, RepairCleanUp, NewCompanyCleanUp };
    struct Case {
        const char* name;
        After after;
        scratch::Work work; // the new file's
    };
    const Case cases[] = {
        {"a mark whose log cannot be put back, then a sweep", After::Sweep, scratch::Work::Copying},
        {"a restore whose switch and undo failed, then its clean-up", After::RestoreCleanUp,
         scratch::Work::Copying},
        {"a mark whose log cannot be put back, then a repair's clean-up", After::RepairCleanUp,
         scratch::Work::Compacting},
        {"a mark whose log cannot be put back, then a new company's clean-up", After::NewCompanyCleanUp,
         scratch::Work::Building},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const QString relied = scratch::fileFor(work(), c.work);
        if (c.after == After::RestoreCleanUp) {
            WriteProtection protection(work());
            ASSERT_TRUE(protection.holds());
            // Once the log is aside, its place is taken, so that putting it back fails.
            replacement::setStepHook([&] {
                if (QFileInfo::exists(replacement::asideFor(log())) && !QFileInfo::exists(log()))
                    QDir().mkdir(log());
            });
            EXPECT_THROW(companies::copyDatabaseFile(backup(), work(), nullptr, kept()), RuntimeError);
            replacement::setStepHook({});
        } else {
            ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
            ASSERT_TRUE(QFile::copy(backup(), relied));
            write(replacement::markFor(work()),
                  QStringLiteral("Vesk replacement\nnew %1\nlog vesk.mdb-wal\nend\n")
                      .arg(QFileInfo(relied).fileName())
                      .toUtf8());
            ASSERT_TRUE(QDir().mkdir(log()));
            if (c.after == After::Sweep)
                scratch::removeLeftIn(m_dir.path());
            if (c.after == After::RepairCleanUp) {
                EXPECT_FALSE(companies::RepairDatabaseFile(work(), {}).succeeded);
            }
            if (c.after == After::NewCompanyCleanUp) {
                EXPECT_FALSE(companies::buildCompanyDatabase(backup(), m_dir.path() + u'/',
                                                             companies::ExampleData::Keep)
                                 .succeeded());
            }
        }
        EXPECT_TRUE(QFileInfo::exists(relied));
        EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log())));
        ASSERT_TRUE(QDir().rmdir(log()));
        EXPECT_EQ(rowNow(), InTheLog);
        scratch::removeLeftIn(m_dir.path());
        EXPECT_FALSE(QFileInfo::exists(relied));
    }
}

// Something other than a file under the mark's name (a symbolic link to a file of the user's or to
// nowhere, a named pipe, a folder) is neither followed, nor waited on, nor removed: a restore that needs
// its mark is refused naming it, the target as it was; the opening and a sweep of the folder go on, and
// leave it as it is. A link to a mark elsewhere is not obeyed: with a log of the target aside, the
// opening is refused naming the link and the log.
TEST_F(ReplacementSettlingTest, AMarkThatIsNoFileIsNamedAndLeftAsItIs)
{
    const QString mark = replacement::markFor(work());
    const QString linked = path("linked.txt");
    const QByteArray users(123, 'u');
    struct Case {
        const char* name;
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link to a file of the user's", "a symbolic link",
         [&] {
             write(linked, users);
             ASSERT_EQ(::symlink(QFile::encodeName(linked).constData(), QFile::encodeName(mark).constData()),
                       0);
         }},
        {"a link to nowhere", "a symbolic link",
         [&] {
             ASSERT_EQ(::symlink(QFile::encodeName(path("nowhere.txt")).constData(),
                                 QFile::encodeName(mark).constData()),
                       0);
         }},
        {"a named pipe", "a named pipe",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(mark).constData(), 0666), 0); }},
        {"a folder", "a folder", [&] { ASSERT_TRUE(QDir().mkdir(mark)); }},
    };
    const auto typeOf = [&] {
        struct stat status {};
        return ::lstat(QFile::encodeName(mark).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    const auto removeIt = [&] {
        if (!QDir().rmdir(mark))
            ::unlink(QFile::encodeName(mark).constData());
        QFile::remove(linked);
    };
    const auto restore = [&] { companies::copyDatabaseFile(backup(), work(), nullptr, kept()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A child tries first, so that a restore or an opening that would wait on the pipe for good ends
        // the case (after a minute) instead of the tests.
        removeIt();
        prepare();
        c.make();
        const pid_t child = fork();
        if (child == 0) {
            try {
                restore();
            } catch (const RuntimeError&) {
            }
            try {
                db::Database::open(work()).close();
            } catch (const RuntimeError&) {
            }
            _exit(0);
        }
        bool ended = false;
        for (int looked = 0; looked < 600 && !ended; ++looked) {
            ended = ::waitpid(child, nullptr, WNOHANG) == child;
            if (!ended)
                ::usleep(100000);
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ADD_FAILURE() << "the restore or the opening waits for good";
            continue;
        }

        removeIt();
        prepare();
        c.make();
        const auto type = typeOf();
        try {
            restore();
            ADD_FAILURE() << "replaced with its mark written through what stands under the mark's name";
        } catch (const RuntimeError& refusal) {
            EXPECT_EQ(
                refusal.description(),
                QStringLiteral("Vesk cannot replace the file '%1': '%2' beside it, where Vesk marks the "
                               "replacement under way, is %3, not a file of Vesk's, so Vesk leaves it as "
                               "it is; the file stays as it was.  Move '%2' out of the folder, then try "
                               "again.")
                    .arg(work(), mark, QString::fromLatin1(c.what)));
        }
        EXPECT_EQ(typeOf(), type);
        EXPECT_FALSE(QFileInfo::exists(path("nowhere.txt")));
        if (QFileInfo::exists(linked)) {
            EXPECT_EQ(sqlitefiles::fileBytes(linked), users);
        }
        EXPECT_FALSE(QFileInfo::exists(kept()));
        scratch::removeLeftIn(m_dir.path());
        EXPECT_EQ(rowNow(), InTheLog);
        EXPECT_EQ(typeOf(), type);
    }

    {
        SCOPED_TRACE("a link to a mark elsewhere, a log of the target aside");
        removeIt();
        prepare();
        write(linked, "Vesk replacement\nnew vesk.mdb.copying\nlog vesk.mdb-wal\nend\nundo\n");
        ASSERT_EQ(::symlink(QFile::encodeName(linked).constData(), QFile::encodeName(mark).constData()), 0);
        ASSERT_TRUE(QFile::rename(log(), replacement::asideFor(log())));
        EXPECT_EQ(
            refusalOfOpening(),
            QStringLiteral("Vesk cannot tell whether the logs '%1' belong to '%2': where its replacement's "
                           "mark would be, '%3' is a symbolic link, not a file of Vesk's.  Move the logs "
                           "back beside the file (without \".aside\") if it was not replaced, else move "
                           "them out, then remove the mark '%3'.")
                .arg(replacement::asideFor(log()), work(), mark));
        EXPECT_TRUE(QFileInfo::exists(replacement::asideFor(log())));
        EXPECT_EQ(typeOf(), S_IFLNK);
    }
    removeIt();
}

} // namespace
