#pragma once

#include <QString>
#include <QStringList>

namespace vesk::shell {

// What the command line asks of a run. It is read before the application object exists, so that
// "--help" and a wrong option are answered without a display.
struct CommandLine {
    enum class Action {
        Run,       // start the program in `programFolder`
        ShowUsage, // print the usage and end
        Refuse     // print `problem` and the usage, and end with a failure
    };
    Action action = Action::Run;
    // Absolute and cleaned: "--program-folder DIR" when given (a relative DIR is taken from the
    // current folder), else `environmentHome` (VESK_HOME) when set, else `defaultFolder`.
    QString programFolder;
    QString problem;
};

// `arguments` as the program got them, its own name first. Qt's own options ("-platform offscreen",
// "-style fusion", ...) are left for QApplication, which takes them out of the command line.
CommandLine parseCommandLine(const QStringList& arguments, const QString& environmentHome,
                             const QString& defaultFolder);

// The text "--help" prints: the options, the VESK_HOME variable and the default program folder.
QString usageText(const QString& defaultFolder);

} // namespace vesk::shell
