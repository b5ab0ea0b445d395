#include "platform/runtime/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace vesk;

namespace {

// Sets TMPDIR for one test and gives back what it was.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const QString& folder)
        : m_before(qgetenv("TMPDIR")), m_was(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", folder.toLocal8Bit());
    }
    ~TemporaryFolderSetting()
    {
        if (m_was)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_before;
    bool m_was;
};

} // namespace

// A TMPDIR that names a folder that does not exist is the folder temporary files are made in, by its
// name as set: what is made there fails there, and nothing lands in the root folder instead.
TEST(TemporaryFolder, AFolderThatDoesNotExistIsTakenAsSetAndNothingIsMadeElsewhere)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString missing = QDir(scratch.path()).filePath(QStringLiteral("No Such Folder"));
    const QStringList rootBefore = QDir::root().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    {
        const TemporaryFolderSetting setting(missing);
        EXPECT_EQ(temporaryFolder(), missing);
        EXPECT_EQ(temporaryTemplate(QStringLiteral("vesk-test")),
                  QDir(missing).filePath(QStringLiteral("vesk-test-XXXXXX")));
        QTemporaryDir folder(temporaryTemplate(QStringLiteral("vesk-test")));
        EXPECT_FALSE(folder.isValid());
        QTemporaryFile file(temporaryTemplate(QStringLiteral("vesk-test")));
        EXPECT_FALSE(file.open());
    }
    EXPECT_EQ(QDir::root().entryList(QDir::AllEntries | QDir::Hidden | QDir::System), rootBefore);
}

// A TMPDIR that names a folder that exists is used as it is.
TEST(TemporaryFolder, AFolderThatExistsIsUsed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const TemporaryFolderSetting setting(scratch.path());
    QTemporaryDir folder(temporaryTemplate(QStringLiteral("vesk-test")));
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(QDir(folder.path()).absolutePath().section(u'/', 0, -2), QDir(scratch.path()).absolutePath());
}
