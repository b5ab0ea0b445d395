#include <cstring>

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/harness/QtWarningGuard.h"
#include "platform/ui/harness/RealDisplay.h"

// Tests run on the X display xvfb-run gives them (VESK_REAL_DISPLAY set), never on the developer's own
// screen; without it on the offscreen platform, where the tests that need the display skip themselves
// (RealDisplay.h).
int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], vesk::ui::testing::beAnotherProgram) == 0)
        return vesk::ui::testing::runAsAnotherProgram(argc, argv);
    const bool display =
        !qEnvironmentVariableIsEmpty("VESK_REAL_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    vesk::ui::testing::failOnWindowFaultWarnings();
    vesk::ui::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
