#include <exception>

#include <QApplication>
#include <QStandardPaths>

#include "finders/FinderWindows.h"
#include "platform/ui/Services.h"
#include "shell/HelpViewer.h"
#include "shell/ProgramFolder.h"
#include "shell/ProgramIcon.h"
#include "shell/ShellWindows.h"
#include "shell/frmMainMenuMDI.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    QApplication::setWindowIcon(vesk::shell::programIcon());

    vesk::shell::HelpViewer help;
    vesk::ui::Services services;
    services.help = &help;
    const vesk::ui::ServicesScope scope(services);

    const QString programFolder =
        vesk::shell::programFolderFrom(QApplication::arguments(), qEnvironmentVariable("VESK_HOME"),
                                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    try {
        vesk::shell::installProgramFolder(programFolder);
    } catch (const std::exception& error) {
        vesk::ui::msgBox(QStringLiteral("The program folder '%1' could not be set up: %2")
                             .arg(programFolder, QString::fromLocal8Bit(error.what())),
                         vesk::ui::Buttons::OK, vesk::ui::Icon::Critical, QStringLiteral("Vesk"));
        return 1;
    }

    vesk::shell::registerShellWindows();
    vesk::finders::registerFinderWindows();
    vesk::shell::frmMainMenuMDI mainWindow(programFolder);
    mainWindow.setEndsProgram(true);
    QObject::connect(&mainWindow, &vesk::shell::frmMainMenuMDI::endedByStartup, &application,
                     [] { QApplication::exit(1); });
    mainWindow.show();
    return QApplication::exec();
}
