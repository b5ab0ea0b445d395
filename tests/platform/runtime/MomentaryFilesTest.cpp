// The names the program gives a file of its own for a moment (a log in the temporary folder, the check
// that a folder lets files be made), which a kill in that moment leaves: a sweep removes them once no
// running program holds them, and leaves everything else under such a name.
#include <functional>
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
