#include "shell/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"

namespace {

using namespace vesk::shell;

TEST(ProgramFolder, ComesFromTheArgumentThenTheEnvironmentThenTheDefault)
{
    const QString argument = QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("given")));
    struct Case {
        QStringList arguments;
        const char* home;
        QString expected;
    };
    const Case cases[] = {
        {{QStringLiteral("vesk"), QStringLiteral("--program-folder"), QStringLiteral("given")},
         "/home/v",
         argument},
        {{QStringLiteral("vesk"), QStringLiteral("--program-folder=given")}, "", argument},
        {{QStringLiteral("vesk")}, "/home/v", QStringLiteral("/home/v")},
        {{QStringLiteral("vesk")}, "", QStringLiteral("/data/Vesk")},
        {{QStringLiteral("vesk"), QStringLiteral("--program-folder")}, "", QStringLiteral("/data/Vesk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(programFolderFrom(c.arguments, QString::fromUtf8(c.home), QStringLiteral("/data/Vesk/")),
                  c.expected);
    }
}

TEST(ProgramFolder, AnEmptyFolderIsInstalledOnceAndNothingElse)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("new/program"));
    ASSERT_TRUE(installProgramFolder(folder));
    EXPECT_TRUE(vesk::db::Database::open(QDir(folder).filePath(QStringLiteral("vesksys.mdb")))
                    .tableExists(QStringLiteral("User's Companies")));
    EXPECT_TRUE(vesk::db::Database::open(QDir(folder).filePath(QStringLiteral("vesk.mdb")))
                    .tableExists(QStringLiteral("Items")));

    // A folder whose sample company went missing is not rebuilt.
    QFile::remove(QDir(folder).filePath(QStringLiteral("vesk.mdb")));
    EXPECT_FALSE(installProgramFolder(folder));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("vesk.mdb"))));
}

} // namespace
