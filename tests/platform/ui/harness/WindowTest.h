#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"

class QMainWindow;

namespace vesk::ui {
class Workspace;
}

namespace vesk::ui::testing {

// A fresh main window with its workspace for each test, shown and active, under scripted ui services.
// At the end every window is unloaded (its handlers may still ask; the answers come from `ui`), and a
// hourglass left up or an answer left unused fails the test.
//
// The fixture that gives a test a fresh program folder with system and company databases will derive
// from this one, so that window tests get both.
class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    QMainWindow& mainWindow() { return *m_mainWindow; }
    Workspace& workspace() { return *m_workspace; }
    // A real message box over the main window takes the keyboard and is closed; the main window stays
    // inactive, as it is until the window system gives it back the activation, until mainWindowBack().
    void messageBoxComesAndGoes();
    void mainWindowBack();

    ScriptedUi ui;

private:
    std::unique_ptr<QMainWindow> m_mainWindow;
    Workspace* m_workspace;
};

} // namespace vesk::ui::testing
