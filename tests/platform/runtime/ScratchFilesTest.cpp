// The one naming rule of the scratch files, and the sweep of a folder by it: what a killed run may leave
// goes, a file of the user's beside it stays.
#include "platform/runtime/ScratchFiles.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/runtime/Replacement.h"

namespace {

using namespace vesk;

// The names made in `folder` while `work` runs.
QStringList namesMadeWhile(const QString& folder, const std::function<void()>& work)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE), 0);
    work();
    QStringList made;
    alignas(inotify_event) char events[16384];
    for (ssize_t read; (read = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < read;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            made << QFile::decodeName(event->len ? event->name : "");
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(watch);
    return made;
}

struct Name {
    const char* name;
    bool scratch;
};

// What killed runs may leave, and names of the user's that only look like them.
const Name Names[] = {
    {"vesk.mdb.copying", true},     // a restore's copy
    {"vesk.mdb.copying-wal", true}, // its log
    {"vesk.mdb.copying-shm", true},
    {"Vesk.001.copying", true}, // the kept copy of the company a restore replaces
    {"vesk.001.copying-journal", true},
    {"veskarc.002.copying", true},
    {"vesk.1000.copying", true}, // the thousandth kept copy
    {"vesk.bak.copying", true},  // a backup copy
    {"vesksys.bak.copying", true},
    {"vesk.zip.copying", true},        // a zipped backup's copy of the database
    {"vesk.zip.zipping", true},        // and its archive
    {"vesk.zip.zipping.x0k278", true}, // the archive as the zip library writes it
    {"VESK.Z01.copying", true},        // an older archive kept
    {"vesk.z01.keeping", true},        // the copy of an archive a backup replaces, before it is replaced
    {"Vesk.001.keeping", true},        // the copy of the company a restore replaces, before it is replaced
    {"vesk.001.keeping-journal", true},
    {"vesk.mdb.unzipping", true},   // a zipped restore
    {"veskarc.mdb.copying", true},  // an archive run's new archive
    {"vesksys.mdb.building", true}, // a first start
    {"vesk.mdb.building", true},    // the sample company, a new company
    {"vesk.zip.mdb", true},         // a zipped backup's copy and archive under their earlier names
    {"vesk.zip.mdb-wal", true},
    {"vesk.zip.mdb.copying", true},
    {"vesk.zip.writing", true},
    {"vesk.zip.writing.Ab12x9", true},
    {"report.zip.mdb", false},
    {"vesk.zip.writing.txt", false},
    {"vesk.mdb", false},
    {"vesk.mdb-wal", false}, // the log of a database in use
    // The logs of a file being replaced, moved aside until the rename: they may hold the file's only
    // copy of commits, so a sweep leaves them (the mark of their replacement settles them first).
    {"vesk.mdb-wal.aside", false},
    {"vesk.mdb-shm.aside", false},
    {"vesk.zip.mdb-wal.aside", false},
    {"vesk.001", false},
    {"vesk.zip", false},
    {"notes.copying", false},
    {"vesk.mdb.copying.txt", false},
    {"myvesk.mdb.copying", false},
    {"vesk.doc.copying", false},
    {"vesk.z1.copying", false},
    {"vesk.01.copying", false},
    {"vesk.mdb.copy", false},
    {"vesk.mdb.copying-old", false},
    {"vesk.mdb.packing", false},
    {"vesk.mdb.keep", false},
    {"vesk.mdb.compacting", true}, // a compaction's copy
    {"VESKSYS.MDB.compacting-journal", true},
    {"temp.mdb", false}, // a name the program never writes
    {"TEMP.MDB-journal", false},
    {"temp.mdb-wal", false},
    {"x.replacing", false}, // a file of the user's that looks like a mark
    {"Vesk.replacing", false},
    {"vesk.mdb.replacing", false}, // a text of the user's under a mark's name: not the program's mark
    {"temp.mdb.txt", false},
    {"mytemp.mdb", false},
    {"report.zip.zipping", false},
    {"vesk.zip.zipping.x0k27", false},
    {"vesk.zip.zipping-wal", false},
    {"vesk.mdb.copying.x0k278", false},
};

TEST(ScratchFiles, TheRuleNamesTheTargetAndTheWork)
{
    EXPECT_EQ(scratch::fileFor(QStringLiteral("/b/vesk.zip"), scratch::Work::Zipping),
              QStringLiteral("/b/vesk.zip.zipping"));
    EXPECT_EQ(scratch::fileFor(QStringLiteral("/b/Vesk.001"), scratch::Work::Copying),
              QStringLiteral("/b/Vesk.001.copying"));
    for (const scratch::Work work :
         {scratch::Work::Copying, scratch::Work::Unzipping, scratch::Work::Zipping, scratch::Work::Building,
          scratch::Work::Keeping, scratch::Work::Compacting})
        for (const char* target : {"vesk.mdb", "veskarc.bak", "vesksys.zip", "vesk.001", "vesk.z02"})
            EXPECT_TRUE(scratch::isScratchName(scratch::fileFor(QString::fromLatin1(target), work)))
                << target;
}

TEST(ScratchFiles, AFolderIsSweptOfWhatKilledRunsLeftAndTheUsersFilesStay)
{
    QTemporaryDir folder;
    for (const Name& n : Names) {
        EXPECT_EQ(scratch::isScratchName(QString::fromLatin1(n.name)), n.scratch) << n.name;
        QFile file(folder.filePath(QString::fromLatin1(n.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(n.name);
    }
    // A folder of a scratch name is none of the program's files, nor is a link under one (another user's
    // in a shared folder), to a file or to nowhere.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("vesksys.bak.building")));
    QTemporaryDir other;
    const QString users = QDir(other.path()).filePath(QStringLiteral("notes.txt"));
    QFile notes(users);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    ASSERT_TRUE(QFile::link(users, folder.filePath(QStringLiteral("veskarc.bak.copying"))));
    ASSERT_TRUE(QFile::link(QDir(other.path()).filePath(QStringLiteral("nowhere")),
                            folder.filePath(QStringLiteral("veskarc.mdb.compacting"))));

    scratch::removeLeftIn(folder.path() + u'/');

    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("veskarc.bak.copying"))).isSymLink());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("veskarc.mdb.compacting"))).isSymLink());
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("veskarc.bak.copying"))));
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("veskarc.mdb.compacting"))));
    EXPECT_TRUE(QFileInfo::exists(users));

    QStringList kept;
    for (const Name& n : Names)
        if (!n.scratch)
            kept << QString::fromLatin1(n.name);
    kept.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), kept);
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("vesksys.bak.building"))).exists());
    for (const QString& name : kept) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), name.toLatin1());
    }
}

// The scratch files of a target whose replacement a run holds are that run's work: a sweep leaves them,
// with the files beside them and the zip library's, and takes those of every other target; once the hold
// is let go, the next sweep takes them too.
TEST(ScratchFiles, ASweepLeavesTheScratchFilesOfATargetARunHolds)
{
    QTemporaryDir folder;
    const Name names[] = {
        {"vesk.mdb.copying", true}, // of the held vesk.mdb
        {"vesk.mdb.copying-wal", true},    {"vesk.mdb.building-journal", true},
        {"vesk.zip.zipping.x0k278", true},                              // of the held vesk.zip
        {"vesk.zip.mdb-wal", true},        {"Vesk.001.keeping", false}, // of targets no run holds
        {"VESK.MDB.copying", false},       {"vesksys.mdb.building", false},
        {"vesk.bak.copying", false},
    };
    for (const Name& n : names) {
        QFile file(folder.filePath(QString::fromLatin1(n.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    std::optional<replacement::Hold> mdb(std::in_place, folder.filePath(QStringLiteral("vesk.mdb")));
    std::optional<replacement::Hold> zip(std::in_place, folder.filePath(QStringLiteral("vesk.zip")));
    ASSERT_TRUE(mdb->held() && zip->held());

    scratch::removeLeftIn(folder.path());
    for (const Name& n : names)
        EXPECT_EQ(QFileInfo::exists(folder.filePath(QString::fromLatin1(n.name))), n.scratch) << n.name;

    mdb.reset();
    zip.reset();
    scratch::removeLeftIn(folder.path());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The name a switch keeps a company's file under while it puts a new file in its place may be the only
// name that file has: a sweep leaves it while nothing has the company's name, and while a mark of the
// company's replacement is left (here one of a text the program does not write, which the settling does
// not obey and so leaves); with the company there and no mark it is what a killed run left, and goes, as
// does a kept copy's keeping file, which is never a company's only name.
TEST(ScratchFiles, ASweepLeavesTheNameACompanyIsKeptUnderWhileItMayBeItsOnlyName)
{
    struct Case {
        const char* name;
        QStringList files; // beside the keeping file
        const char* keeping;
        bool stays;
    };
    const Case cases[] = {
        {"nothing has the company's name", {}, "vesk.mdb.keeping", true},
        {"a mark of the company's replacement is left",
         {QStringLiteral("vesk.mdb"), QStringLiteral("vesk.mdb.replacing")},
         "vesk.mdb.keeping",
         true},
        {"the company there, no mark", {QStringLiteral("vesk.mdb")}, "vesk.mdb.keeping", false},
        {"a kept copy's keeping file, nothing under the copy's name", {}, "Vesk.001.keeping", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        for (const QString& name : c.files + QStringList{QString::fromLatin1(c.keeping)}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.endsWith(u".replacing") ? "Vesk replacement\nnew notes.txt\nend\n" : "a company");
        }
        scratch::removeLeftIn(folder.path());
        EXPECT_EQ(QFileInfo::exists(folder.filePath(QString::fromLatin1(c.keeping))), c.stays);
        for (const QString& name : c.files)
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    }
}

// Another user's file under any scratch name is no work of this user's runs: a sweep leaves it with its
// bytes and its owner, in a folder that lets this user remove it (no sticky bit) and in one with the
// sticky bit, the company beside it (so that its keeping name is no name a company may be kept under).
// This user's files under the same names are what a killed run left, and go. Where nothing beside a
// target is this user's, the sweep passes it over before it holds its replacement: it makes no file (no
// replacement's lock) in the folder.
TEST(ScratchFiles, ASweepLeavesAnotherUsersFileUnderAScratchName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    constexpr uid_t OtherUserId = 65533;
    QStringList names = {QStringLiteral("vesk.mdb.keeping")};
    for (const Name& n : Names)
        if (n.scratch)
            names << QString::fromLatin1(n.name);
    for (const mode_t mode : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(mode);
        QTemporaryDir folder;
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), mode), 0);
        QFile company(folder.filePath(QStringLiteral("vesk.mdb")));
        ASSERT_TRUE(company.open(QIODevice::WriteOnly));
        company.close();
        for (const QString& name : std::as_const(names)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toLatin1());
            file.close();
            ASSERT_EQ(::chown(QFile::encodeName(file.fileName()).constData(), OtherUserId, OtherUserId), 0);
        }

        EXPECT_EQ(
            namesMadeWhile(folder.path(), [&] { scratch::removeLeftIn(folder.path()); }).join(u' ').toStdString(),
            "");

        for (const QString& name : std::as_const(names)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(file.readAll(), name.toLatin1());
            struct stat status = {};
            ASSERT_EQ(::lstat(QFile::encodeName(file.fileName()).constData(), &status), 0);
            EXPECT_EQ(status.st_uid, OtherUserId) << name.toStdString();
            ASSERT_EQ(::chown(QFile::encodeName(file.fileName()).constData(), ::geteuid(), ::getegid()), 0);
        }
        scratch::removeLeftIn(folder.path());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vesk.mdb"});
    }
}

// An empty folder name is no folder: the working folder is not swept.
TEST(ScratchFiles, AnEmptyFolderNameSweepsNothing)
{
    QTemporaryDir root;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    QFile left(QStringLiteral("vesk.mdb.copying"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    scratch::removeLeftIn(QString());
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("vesk.mdb.copying"))));
    QDir::setCurrent(before);
}

} // namespace
