/*
 * Starts the desktop program: it reads the command line, prepares the program folder, registers
 * the windows and hands control to the event loop. The parsed command decides how far the start
 * goes, since usage and refusal end it before any display is needed. A run then needs its steps in
 * order: application, services, folder, window registration, main window. The exit status is 0 for
 * usage, 2 for a refused command line and 1 when the folder or the start-up fails.
 */
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QStandardPaths>

#include "companies/CompanyWindows.h"
#include "finders/FinderWindows.h"
#include "items/ItemWindows.h"
#include "itemstats/ItemStatsWindows.h"
#include "listings/ListingWindows.h"
#include "lists/ListWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/core/Services.h"
#include "posimport/window/PosImportWindows.h"
#include "posting/PostingWindows.h"
#include "purchasing/window/PurchasingWindows.h"
#include "recipes/RecipeWindows.h"
#include "reports/ActivityReportWindows.h"
#include "reports/keyratios/KeyRatioWindows.h"
#include "sample/SampleCompanyImage.h"
#include "shell/CommandLine.h"
#include "shell/HelpViewer.h"
#include "shell/ProgramIcon.h"
#include "shell/ShellWindows.h"
#include "shell/core/ProgramFolder.h"
#include "shell/frmMainMenuMDI.h"
#include "supporting/SupportingWindows.h"

namespace {

// Written with fputs, so a percent sign in the text is plain text, and no line break is added.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char* argv[])
{
    // The command line is read before QApplication exists: "--help" and a wrong option need no display.
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    // Qt builds this path from the application name, so the name must be set first.
    const QString defaultFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // VESK_HOME reads as an empty string when it is not set.
    const vesk::shell::CommandLine command =
        vesk::shell::parseCommandLine(arguments, qEnvironmentVariable("VESK_HOME"), defaultFolder);
    switch (command.action) {
    case vesk::shell::CommandLine::Action::ShowUsage:
        print(stdout, vesk::shell::usageText(defaultFolder));
        return 0;
    case vesk::shell::CommandLine::Action::Refuse:
        print(stderr,
              QStringLiteral("vesk: %1\n\n").arg(command.problem) + vesk::shell::usageText(defaultFolder));
        return 2;
    case vesk::shell::CommandLine::Action::Run:
        break;
    }

    vesk::ui::Application application(argc, argv);
    QApplication::setWindowIcon(vesk::shell::programIcon());

    vesk::ui::useQtServices();
    // `services` keeps a pointer to `help`, so `help` is declared first and destroyed after the
    // scope and the main window.
    vesk::shell::HelpViewer help;
    vesk::ui::Services services;
    services.help = &help;
    const vesk::ui::ServicesScope scope(services);

    // A value here is the problem's text, and no value means the folder is ready. It goes to
    // stderr and to a message box, which needs the application made above.
    if (const std::optional<QString> problem = vesk::shell::prepareProgramFolder(command.programFolder)) {
        print(stderr, QStringLiteral("vesk: %1\n").arg(*problem));
        vesk::ui::msgBox(*problem, vesk::ui::Buttons::OK, vesk::ui::Icon::Critical,
                         QStringLiteral("Vesk Program Folder"));
        return 1;
    }

    vesk::shell::registerShellWindows();
    vesk::finders::registerFinderWindows();
    vesk::items::registerItemWindows();
    vesk::recipes::registerRecipeWindows();
    vesk::itemstats::registerItemStatsWindows();
    vesk::lists::registerListWindows();
    vesk::posimport::registerPosImportWindows();
    vesk::posting::registerPostingWindows();
    vesk::supporting::registerSupportingWindows();
    vesk::purchasing::registerPurchasingWindows();
    vesk::listings::registerListingWindows();
    vesk::companies::registerCompanyWindows();
    vesk::reports::registerActivityReportWindows();
    vesk::reports::registerKeyRatioWindows();
    vesk::shell::frmMainMenuMDI mainWindow(command.programFolder);
    mainWindow.setEndsProgram(true);
    mainWindow.setSampleCompanyBuilder(vesk::sample::installSampleCompany);
    // Makes exec() below return 1, the same status as a folder that could not be prepared.
    QObject::connect(&mainWindow, &vesk::shell::frmMainMenuMDI::endedByStartup, &application,
                     [] { QApplication::exit(1); });
    mainWindow.show();
    return QApplication::exec();
}
