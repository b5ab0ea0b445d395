#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "app/MenuWindowFixture.h"
#include "platform/runtime/Value.h"

class QMainWindow;

namespace vesk::ui::testing {
class AnotherProgram;
}

// The program's main window with its menus and every window registered, on the sample company, on an X
// display of its own under a window manager (RealDisplay.h): the user's roads out of a window and back are
// the window system's own keys and clicks. The main window leaves room beside it for another program.
class KeyboardRoadsTest : public MenuWindowTest {
protected:
    KeyboardRoadsTest();
    ~KeyboardRoadsTest() override;
    void SetUp() override;

public:
    QMainWindow& mainWindow();
    vesk::ui::testing::ScriptedUi& scriptedUi() { return ui; }
    // The other program on the desktop, started on first use.
    vesk::ui::testing::AnotherProgram& anotherProgram();
    // Chooses a main menu entry by its control name, as MenuWindowTest::choose does.
    void chooseEntry(const char* controlName);

    // A receiving ("RE") or count ("OH") list of Avocados (3 cases at $59.60) and Garlic (4 at $2), unposted;
    // answers its combo number.
    QString addList(const char* type);
    // The first value a query of the company database answers (Null when it answers no row).
    static vesk::Value companyValue(const QString& jetSql, const std::vector<vesk::Value>& parameters = {});
    vesk::Value activeCompany(const QString& field) { return activeCompanyField(field); }

private:
    std::unique_ptr<vesk::ui::testing::AnotherProgram> m_program;
    qint32 m_serial = 0;
};
