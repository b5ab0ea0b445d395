#include <exception>

#include <QApplication>
#include <QMainWindow>
#include <QStandardPaths>

#include "platform/ui/Services.h"
#include "shell/ProgramFolder.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));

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

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesk"));
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
