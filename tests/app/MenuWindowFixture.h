#pragma once

#include <memory>

#include <QSize>

#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"

class QAction;

namespace vesk::ui {
class Form;
}

// The program's main window with every window registered, as the program starts: the windows are
// opened through its menu entries, as a user opens them.
class MenuWindowTest : public ShellTest {
protected:
    MenuWindowTest();
    ~MenuWindowTest() override;

    // Chooses the entry as the user does: its menu pops up, the entry is highlighted and Enter pressed.
    static void choose(QAction& entry);
    // Closes every window, chooses the entry named `controlName` and answers the window it opened
    // (none when the window gave way at once).
    vesk::ui::Form* open(const char* controlName);

    std::unique_ptr<vesk::shell::frmMainMenuMDI> main;
};
