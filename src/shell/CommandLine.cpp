/*
 * Turns the program's arguments into one decision: run with a resolved folder, show the usage, or
 * refuse with a problem text. Arguments are read once from left to right, and the first help
 * request or mistake ends the reading, so their order matters. Only when the list is read to its
 * end is the folder completed from its two fallbacks and made absolute.
 */
#include "shell/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace vesk::shell {

namespace {

const QString ProgramFolderOption = QStringLiteral("--program-folder");

// The options QApplication reads itself (and removes before the program sees them), with whether a
// value follows. A value may also be joined with '=' ("-style=fusion").
struct QtOption {
    const char16_t* name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {u"-platform", true},        {u"-platformpluginpath", true},
    {u"-platformtheme", true},   {u"-plugin", true},
    {u"-qwindowgeometry", true}, {u"-qwindowicon", true},
    {u"-qwindowtitle", true},    {u"-session", true},
    {u"-display", true},         {u"-geometry", true},
    {u"-style", true},           {u"-stylesheet", true},
    {u"-reverse", false},        {u"-widgetcount", false},
    {u"-nograb", false},         {u"-dograb", false},
    {u"-sync", false},
};

// Compares the part before the first '=', so "-style=fusion" is found as "-style". The result
// points into the static table; null means the argument is not in it.
const QtOption* qtOption(const QString& argument)
{
    const QString name = argument.section(u'=', 0, 0);
    for (const QtOption& option : qtOptions)
        if (name == QStringView(option.name))
            return &option;
    return nullptr;
}

CommandLine refused(const QString& problem)
{
    CommandLine command;
    command.action = CommandLine::Action::Refuse;
    command.problem = problem;
    return command;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentHome,
                             const QString& defaultFolder)
{
    CommandLine command;
    QString folder;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            command.action = CommandLine::Action::ShowUsage;
            return command;
        }
        // The '=' belongs to the test, so that a longer word such as "--program-folders" is not
        // taken for this option.
        if (argument == ProgramFolderOption || argument.startsWith(ProgramFolderOption + u'=')) {
            const bool joined = argument.size() > ProgramFolderOption.size();
            if (!joined && i + 1 >= arguments.size())
                return refused(QStringLiteral("%1 needs a folder").arg(ProgramFolderOption));
            // The option is 16 characters long, so for "--program-folder=/data" mid(17) gives
            // "/data". In the separate form ++i also consumes the folder, even one that starts
            // with a dash. A repeated option replaces the earlier folder.
            folder = joined ? argument.mid(ProgramFolderOption.size() + 1) : arguments[++i];
            if (folder.isEmpty())
                return refused(QStringLiteral("%1 needs a folder").arg(ProgramFolderOption));
            continue;
        }
        if (const QtOption* option = qtOption(argument)) {
            // Without this skip the value would be refused in the next round as an unexpected
            // argument. When the option comes last, i merely passes the end and the loop stops.
            if (option->takesValue && !argument.contains(u'='))
                ++i;
            continue;
        }
        if (argument.startsWith(u'-'))
            return refused(QStringLiteral("unknown option '%1'").arg(argument));
        return refused(QStringLiteral("unexpected argument '%1'").arg(argument));
    }
    // An empty `environmentHome` counts as not set.
    if (folder.isEmpty())
        folder = environmentHome;
    if (folder.isEmpty())
        folder = defaultFolder;
    command.programFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return command;
}

QString usageText(const QString& defaultFolder)
{
    return QStringLiteral(
               "Usage: vesk [--program-folder DIR]\n"
               "\n"
               "Vesk: food and beverage cost control.\n"
               "\n"
               "Options:\n"
               "  --program-folder DIR  use DIR as the program folder (also --program-folder=DIR)\n"
               "  -h, --help            print this text and end\n"
               "\n"
               "The program folder holds the system database vesksys.mdb and the sample company\n"
               "vesk.mdb (\"Vesk Demo Company\"); Vesk installs them there when they are missing.\n"
               "Without --program-folder it is the folder that the environment variable VESK_HOME\n"
               "names, or when VESK_HOME is not set:\n"
               "  %1\n")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(defaultFolder)));
}

} // namespace vesk::shell
