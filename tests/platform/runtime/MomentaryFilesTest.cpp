// The names the program gives a file of its own for a moment (a log in the temporary folder, the check
// that a folder lets files be made), and the folder a restore copies a backup into, which a kill leaves: a
// sweep removes them once no running program holds them, and leaves everything else under such a name.
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/runtime/ScratchFiles.h"

namespace {

using namespace vesk;

constexpr uid_t OtherUserId = 65533;

// Makes `path` an empty file of this user's, as its maker makes it; the descriptor stays open (and the
// maker's lock held) where `held`, as while a running program makes it.
int make(const QString& path, bool held)
{
    const int made = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    EXPECT_GE(made, 0) << path.toStdString();
    if (!held) {
        ::close(made);
        return -1;
    }
    scratch::lockMomentaryFile(made);
    return made;
}

TEST(MomentaryFiles, ASweepRemovesWhatAKillLeftAndNothingElse)
{
    struct Case {
        const char* name;
        bool removed;
        std::function<void(const QString& path)> prepare;
    };
    const auto left = [](const QString& path) { make(path, false); };
    std::vector<int> open;
    const Case cases[] = {
        {".vesk-log-3k9x0a2b1c", true, left},     // a log's name, its maker killed
        {".vesk-write-check-Ab12x9", true, left}, // a folder's check, its maker killed
        {".vesk-write-check-k2j4h6g8f0d", true, left},
        {".vesk-log-7q1w2e3r", false, [&](const QString& path) { open.push_back(make(path, true)); }},
        {".vesk-write-check-Zz99yy", false, // another user's
         [&](const QString& path) {
             make(path, false);
             ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OtherUserId, OtherUserId), 0);
         }},
        {".vesk-log-5t6y7u8i", false, // a file with something in it
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("kept");
         }},
        {".vesk-log-9o8i7u6y", false, // a second name of another file
         [](const QString& path) {
             const QString other = path + QStringLiteral(" original");
             make(other, false);
             ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         }},
        {".vesk-log-1a2s3d4f", false, // a symbolic link to an empty file
         [](const QString& path) {
             const QString target = path + QStringLiteral(" target");
             make(target, false);
             ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
                       0);
         }},
        {".vesk-log-notes.txt", false, left}, // a name of the user's that only looks alike
        {".vesk-write-check-", false, left},
    };
    for (const bool asTheStart : {false, true}) {
        SCOPED_TRACE(asTheStart ? "the temporary folder" : "a folder swept of scratch files");
        QTemporaryDir folder;
        for (const Case& c : cases)
            c.prepare(QDir(folder.path()).filePath(QString::fromLatin1(c.name)));
        if (asTheStart)
            scratch::removeMomentaryLeftIn(folder.path());
        else
            scratch::removeLeftIn(folder.path());
        for (const Case& c : cases) {
            struct stat status = {};
            const bool there =
                ::lstat(
                    QFile::encodeName(QDir(folder.path()).filePath(QString::fromLatin1(c.name))).constData(),
                    &status) == 0;
            EXPECT_EQ(there, !c.removed) << c.name;
        }
        for (const int descriptor : open)
            ::close(descriptor);
        open.clear();
    }
}

// Once its maker has let it go, a name it held goes with the next sweep.
TEST(MomentaryFiles, ANameGoesOnceItsMakerLetsItGo)
{
    QTemporaryDir folder;
    const QString name = scratch::momentaryName(folder.path(), scratch::LogNamePrefix);
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QLatin1String(scratch::LogNamePrefix)));
    const int held = make(name, true);
    scratch::removeMomentaryLeftIn(folder.path());
    EXPECT_TRUE(QFileInfo::exists(name));
    ::close(held);
    scratch::removeMomentaryLeftIn(folder.path());
    EXPECT_FALSE(QFileInfo::exists(name));
}

} // namespace

// The folder a restore copies a backup into, in the temporary folder, which a kill leaves: the start
// removes it once no running program holds its lock, and leaves every folder that is not plainly such a
// leftover of the program's own.
TEST(MomentaryFiles, ASweepRemovesTheCopyFoldersAKillLeftAndNothingElse)
{
    QTemporaryDir temporary;
    const auto inside = [&](const char* folder, const char* name) {
        return QDir(temporary.path())
            .filePath(QString::fromLatin1(folder) + u'/' + QString::fromLatin1(name));
    };
    // A copy folder as a restore makes it: locked, a copy of the backup and its log in it.
    const auto made = [&](const char* folder) {
        const QString path = QDir(temporary.path()).filePath(QString::fromLatin1(folder));
        EXPECT_TRUE(QDir().mkpath(path));
        auto inUse = std::make_unique<scratch::FolderInUse>(path);
        EXPECT_TRUE(inUse->held());
        for (const char* name : {"vesk.bak", "vesk.bak-wal"}) {
            QFile file(inside(folder, name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("pages");
        }
        return inUse;
    };
    struct Case {
        const char* name;
        bool removed;
        std::function<void(const char* folder)> prepare;
    };
    std::vector<std::unique_ptr<scratch::FolderInUse>> held;
    const Case cases[] = {
        {"vesk-backup-a1B2c3", true, [&](const char* folder) { made(folder); }}, // its maker killed
        {"vesk-backup-Zz9yX8", false, [&](const char* folder) { held.push_back(made(folder)); }}, // in use
        {"vesk-backup-q0w9e8", false, // made by a program that locks none: its maker may be at work
         [&](const char* folder) {
             made(folder);
             ASSERT_TRUE(QFile::remove(inside(folder, scratch::FolderInUseName)));
         }},
        {"vesk-backup-r4t5y6", false, // another user's
         [&](const char* folder) {
             made(folder);
             const QString path = QDir(temporary.path()).filePath(QString::fromLatin1(folder));
             ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OtherUserId, OtherUserId), 0);
         }},
        {"vesk-backup-u7i8o9", false, // another user's file in it
         [&](const char* folder) {
             made(folder);
             ASSERT_EQ(
                 ::chown(QFile::encodeName(inside(folder, "vesk.bak")).constData(), OtherUserId, OtherUserId),
                 0);
         }},
        {"vesk-backup-p0l9k8", false, // a symbolic link in it
         [&](const char* folder) {
             made(folder);
             ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(inside(folder, "link")).constData()), 0);
         }},
        {"vesk-backup-m1n2b3", false, // a folder in it
         [&](const char* folder) {
             made(folder);
             ASSERT_TRUE(QDir().mkpath(inside(folder, "inner")));
         }},
        {"vesk-backup-v4c5x6", false, // a symbolic link to a copy folder a kill left
         [&](const char* folder) {
             made("elsewhere");
             ASSERT_EQ(
                 ::symlink("elsewhere",
                           QFile::encodeName(QDir(temporary.path()).filePath(QString::fromLatin1(folder)))
                               .constData()),
                 0);
         }},
        {"vesk-backup-of-march", false, [&](const char* folder) { made(folder); }}, // a folder of the user's
    };
    for (const Case& c : cases)
        c.prepare(c.name);
    scratch::removeCopyFoldersLeftIn(temporary.path());
    for (const Case& c : cases) {
        struct stat status = {};
        const bool there =
            ::lstat(
                QFile::encodeName(QDir(temporary.path()).filePath(QString::fromLatin1(c.name))).constData(),
                &status) == 0;
        EXPECT_EQ(there, !c.removed) << c.name;
        if (!c.removed && S_ISDIR(status.st_mode)) {
            EXPECT_TRUE(QFileInfo::exists(inside(c.name, "vesk.bak-wal"))) << c.name;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(inside("elsewhere", "vesk.bak")));
    // Once its maker lets it go, the folder it held goes with the next sweep.
    held.clear();
    scratch::removeCopyFoldersLeftIn(temporary.path());
    EXPECT_FALSE(QFileInfo::exists(QDir(temporary.path()).filePath(QStringLiteral("vesk-backup-Zz9yX8"))));
}
