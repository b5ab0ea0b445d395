#include <gtest/gtest.h>

#include <QCoreApplication>

// The posting suites run headless; the crash test starts a child process, which wants an application.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
