// The Activity Reports Setup Window with the window system's own keys and clicks (xdotool, under xvfb-run).

#include <string>

#include <QApplication>
#include <QMainWindow>

#include "ActivitySetupWindowFixture.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/RealDisplay.h"

namespace {

using namespace activity_windows;
using namespace vesk::ui::testing;

class ActivitySetupClickTest : public ActivitySetupWindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// The start date box typed in, then the main window's menu bar takes the keyboard and gives it back
// (MenuBarRoads.h): "12/1/202" then "3" is stored as 12/1/2023, and a date selected whole (Ctrl+A) stays
// selected, so that "12/1/2023" typed next replaces it.
TEST_F(ActivitySetupClickTest, TheKeysTypedAfterTheMenuBarHeldThemGoWhereTheTypingStood)
{
    giveMenus(mainWindow());
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"12/1/202", "3"}, Case{"", "12/1/2023"}})
        for (const MenuRoad road : menuRoads) {
            SCOPED_TRACE(std::string("\"") + c.before + "\" " + menuRoadName(road) + " \"" + c.after + "\"");
            frmActivityReportSetup& window = openFromMenu();
            const qint32 setup = window.setupNumber();
            showTab(window, 4);
            click(option(window, 27));
            enterDate(window, 0, QStringLiteral("10/2/2023"));
            auto& start = control<ui::TextBox>(window, QStringLiteral("txtDate"), 0);
            realClick(start);
            realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
            if (*c.before)
                realType(QString::fromLatin1(c.before));
            const MenuRoadTaken taken = realMenuAndBack(road, mainWindow());
            EXPECT_TRUE(taken.barHeldTheKeys);
            ASSERT_TRUE(taken.keysBack);
            ASSERT_EQ(QApplication::focusWidget(), &start);
            realType(QString::fromLatin1(c.after));
            window.Unload();
            letEventsRun();
            EXPECT_EQ(field(setup, "S1").toText(), QStringLiteral("12/1/2023"));
            EXPECT_TRUE(ui.messages().empty());
        }
}

} // namespace
