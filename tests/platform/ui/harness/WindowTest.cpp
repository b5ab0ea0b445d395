/*
 * Gives each test a shown, active main window around a workspace and takes both down in a fixed
 * order; in between, a test can lose the activation to a message box and win it back.
 */
#include "platform/ui/harness/WindowTest.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>

#include "platform/ui/Form.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"

namespace vesk::ui::testing {

WindowTest::WindowTest() : m_mainWindow(std::make_unique<QMainWindow>())
{
    m_mainWindow->setWindowTitle(QStringLiteral("Vesk Main Menu"));
    m_mainWindow->resize(1024, 720);
    // The main window owns the workspace as its Qt parent, so this raw pointer dangles once
    // m_mainWindow is reset.
    m_workspace = new Workspace(m_mainWindow.get());
    m_mainWindow->setCentralWidget(m_workspace);
    m_mainWindow->show();
    m_mainWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainWindow.get())) << "the main window did not become active";
}

WindowTest::~WindowTest()
{
    // Unloading comes first, while the workspace and `ui` still exist; pending events then run
    // before the window is deleted.
    m_workspace->unloadAll(UnloadMode::MdiForm);
    letEventsRun();
    m_mainWindow.reset();
    EXPECT_EQ(ui.hourglassDepth(), 0) << "the hourglass was left up";
}

void WindowTest::messageBoxComesAndGoes()
{
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Text"),
                        QMessageBox::Ok, m_mainWindow.get());
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box)) << "the message box did not take the keyboard";
        box.close();
        // Pending events run before the check below, so that it sees the activation as the close
        // left it.
        letEventsRun();
    }
    EXPECT_EQ(QApplication::activeWindow(), nullptr) << "the main window came back at once";
}

void WindowTest::mainWindowBack()
{
    m_mainWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainWindow.get())) << "the main window did not come back";
    letEventsRun();
}

} // namespace vesk::ui::testing
