#include <gtest/gtest.h>

#include <QApplication>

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

// Window tests run headless unless told otherwise, also when CTest lists them at build time.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutPlatformNoise);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vesk"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
