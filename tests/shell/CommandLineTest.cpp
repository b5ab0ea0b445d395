/*
 * Checks which program folder and action come out of the arguments, the home setting and the
 * default folder, and what the usage text says. Each table row is parsed by itself, and its
 * action, folder and problem are all compared. A field a row leaves empty must come back empty, so
 * a refusal may not carry a folder as well.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using vesk::shell::CommandLine;
using vesk::shell::parseCommandLine;
using vesk::shell::usageText;
using Action = CommandLine::Action;

TEST(CommandLine, ChoosesTheProgramFolderOrSaysWhatIsWrong)
{
    // A relative folder is expected as an absolute path from the current directory, which is known
    // only at run time.
    const QString given = QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("given")));
    struct Case {
        QStringList arguments;
        const char* home;
        Action action;
        QString folder;  // for Run
        QString problem; // for Refuse
    };
    // The option wins over the home setting, and that over the default; an empty home counts as
    // none. Of two folder options the last wins: /a, then /b/, gives /b. Arguments count in order,
    // so --bogus before -h is refused.
    const Case cases[] = {
        {{QStringLiteral("--program-folder"), QStringLiteral("given")}, "/home/v", Action::Run, given, {}},
        {{QStringLiteral("--program-folder=given")}, "", Action::Run, given, {}},
        {{QStringLiteral("--program-folder=/a"), QStringLiteral("--program-folder"), QStringLiteral("/b/")},
         "",
         Action::Run,
         QStringLiteral("/b"),
         {}},
        {{}, "/home/v", Action::Run, QStringLiteral("/home/v"), {}},
        {{}, "", Action::Run, QStringLiteral("/data/Vesk"), {}},
        // Qt's own options are QApplication's to read, their values included.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style=fusion"),
          QStringLiteral("-reverse")},
         "",
         Action::Run,
         QStringLiteral("/data/Vesk"),
         {}},
        {{QStringLiteral("--help")}, "", Action::ShowUsage, {}, {}},
        {{QStringLiteral("--bogus"), QStringLiteral("-h")},
         "",
         Action::Refuse,
         {},
         QStringLiteral("unknown option '--bogus'")},
        {{QStringLiteral("--program-folder=/a"), QStringLiteral("-h")}, "", Action::ShowUsage, {}, {}},
        {{QStringLiteral("-x")}, "", Action::Refuse, {}, QStringLiteral("unknown option '-x'")},
        {{QStringLiteral("--program-folder")},
         "/home/v",
         Action::Refuse,
         {},
         QStringLiteral("--program-folder needs a folder")},
        {{QStringLiteral("--program-folder=")},
         "",
         Action::Refuse,
         {},
         QStringLiteral("--program-folder needs a folder")},
        {{QStringLiteral("given")}, "", Action::Refuse, {}, QStringLiteral("unexpected argument 'given'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The default is passed with a closing slash but expected without it, so the rows that
        // fall back to it check its removal too.
        const CommandLine command =
            parseCommandLine(QStringList{QStringLiteral("vesk")} + c.arguments, QString::fromUtf8(c.home),
                             QStringLiteral("/data/Vesk/"));
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.programFolder.toStdString(), c.folder.toStdString());
        EXPECT_EQ(command.problem.toStdString(), c.problem.toStdString());
    }
}

TEST(CommandLine, TheUsageNamesTheOptionTheVariableAndTheDefaultFolder)
{
    // Given with a closing slash, the folder must be printed without it, on an indented line of
    // its own.
    const QString usage = usageText(QStringLiteral("/home/cook/.local/share/Vesk/"));
    EXPECT_TRUE(usage.startsWith(u"Usage: vesk [--program-folder DIR]\n"));
    EXPECT_TRUE(usage.contains(u"--program-folder DIR"));
    EXPECT_TRUE(usage.contains(u"-h, --help"));
    EXPECT_TRUE(usage.contains(u"VESK_HOME"));
    EXPECT_TRUE(usage.contains(u"\n  /home/cook/.local/share/Vesk\n"));
}

} // namespace
