// Finding export files and dated folders by Windows wildcards, whatever the letter case.

#include "posimport/PosFileFinders.h"

#include <ostream>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace vesk::posimport;

struct WildcardCase {
    const char* name;
    const char* pattern;
    const char* file;
    // Whether the file name is expected to fit the pattern.
    bool matches;
};

// Named by its case, for the test names.
void PrintTo(const WildcardCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class Wildcards : public testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchAsWindowsDoes)
{
    const WildcardCase& c = GetParam();
    EXPECT_EQ(wildcardMatches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.file)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wildcards,
    testing::Values(WildcardCase{"ExactName", "vkpos001.txt", "vkpos001.txt", true},
                    WildcardCase{"LetterCaseIgnored", "VKPOS001.TXT", "vkpos001.txt", true},
                    WildcardCase{"StarTakesAnyRun", "vkpos*.txt", "vkpos001.txt", true},
                    WildcardCase{"StarTakesNothing", "vkpos*.txt", "vkpos.txt", true},
                    WildcardCase{"ExtensionMustMatch", "vkpos*.txt", "vkpos001.dbf", false},
                    WildcardCase{"QuestionMarksTakeOneEach", "vkpos???.txt", "vkpos001.txt", true},
                    WildcardCase{"QuestionMarksTakeFewerBeforeTheDot", "vkpos???.txt", "vkpos1.txt", true},
                    WildcardCase{"QuestionMarksTakeNoMore", "vkpos???.txt", "vkpos0001.txt", false},
                    WildcardCase{"QuestionMarkInsideNeedsACharacter", "a?c", "ac", false},
                    WildcardCase{"OtherIdNotTaken", "vkpos001.txt", "vkpos002.txt", false},
                    WildcardCase{"StarDotStarTakesNoExtension", "*.*", "README", true},
                    WildcardCase{"AccentedLettersIgnoreCase", "CRÈME.TXT", "crème.txt", true}),
    [](const testing::TestParamInfo<WildcardCase>& info) { return std::string(info.param.name); });

class FileFinders : public testing::Test {
protected:
    // The names are mixed on purpose: letter case varies, one folder has a name that fits the file
    // pattern, and the dated folders are made in reverse, so that a sorted result cannot come from
    // the order of creation.
    FileFinders()
    {
        for (const char* name : {"vkpos2.TXT", "vkpos10.txt", "VKPOS1.txt", ".vkpos3.txt", "notes.txt"})
            touch(QString::fromUtf8(name));
        QDir(m_dir.path()).mkdir(QStringLiteral("vkposfolder.txt"));
        QDir(m_dir.path()).mkdir(QStringLiteral("20120131"));
        QDir(m_dir.path()).mkdir(QStringLiteral("20120130"));
    }
    // A function of its own because ASSERT_TRUE returns on failure, which a constructor does not
    // allow. Opening for writing is enough to create the empty file.
    void touch(const QString& name)
    {
        QFile file(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Ends in a slash, so that a subfolder's name can be appended directly.
    QString folder() const { return m_dir.path() + u'/'; }

    // Made anew for each test and deleted with its contents afterwards.
    QTemporaryDir m_dir;
};

TEST_F(FileFinders, FilesAreListedInNameOrderWithoutFoldersOrHiddenFiles)
{
    // Names are compared character by character without regard to case, not by number, so vkpos10
    // comes before vkpos2.
    EXPECT_EQ(ListMatchingFiles(folder(), QStringLiteral("vkpos*.txt")),
              (QStringList{QStringLiteral("VKPOS1.txt"), QStringLiteral("vkpos10.txt"),
                           QStringLiteral("vkpos2.TXT")}));
}

TEST_F(FileFinders, SubfoldersAreListedWithoutFiles)
{
    EXPECT_EQ(ListSubfolders(folder(), QStringLiteral("*")),
              (QStringList{QStringLiteral("20120130"), QStringLiteral("20120131"),
                           QStringLiteral("vkposfolder.txt")}));
}

TEST_F(FileFinders, AMissingFolderHasNoFiles)
{
    // A folder that does not exist gives an empty list, the same as one without matching files.
    EXPECT_TRUE(ListMatchingFiles(folder() + QStringLiteral("missing/"), QStringLiteral("*")).isEmpty());
}

} // namespace
