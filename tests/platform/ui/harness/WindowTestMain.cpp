#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/Application.h"
#include "platform/ui/harness/QtWarningGuard.h"

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform warns whenever a window asks for what it cannot do (size hints, raising); the
// noise would hide the messages that matter.
void withoutPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qtHandler(type, context, message);
}

} // namespace

// Window tests run headless unless told otherwise, also when CTest lists them at build time. The
// program's own application object reports an error that reaches the event loop as the program does
// (an unexpected message then fails the test) instead of ending the test run.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutPlatformNoise);
    vesk::ui::testing::failOnWindowFaultWarnings();
    vesk::ui::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
