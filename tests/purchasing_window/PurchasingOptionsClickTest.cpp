// The purchasing options window with the window system's own keys and clicks (xdotool, under xvfb-run):
// the run's refusal is a real message box, and the window system gives the keyboard back as it closes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/HeldReturnBoxes.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "purchasing_window/PurchasingWindowFixture.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using purchasing::frmPurchasingOptions;

class PurchasingOptionsClickTest : public PurchasingWindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    // The options window on "4 Forecasting", its forecast period stored from `start` to `end`.
    frmPurchasingOptions& openOnForecasting(const QString& start, const QString& end)
    {
        setField("S1", start);
        setField("S2", end);
        frmPurchasingOptions& window = openOptions();
        ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 3);
        letEventsRun();
        return window;
    }
};

// A run refused for "End at:" (chosen with its box empty, or stored with a slip), pressed by a click on
// Run or by Alt+R from the start's box: once the refusal is answered by Return, "Last Wek" typed replaces
// what "End at:" held, its blank presses nothing, and no list is made.
TEST_F(PurchasingOptionsClickTest, AfterARunRefusedForABoxTheKeysGoIntoThatBox)
{
    using Press = std::function<void(frmPurchasingOptions & window)>;
    struct Road {
        const char* name;
        Press press;
    };
    const Road roads[] = {
        {"a click on Run",
         [](frmPurchasingOptions& window) {
             realClick(control<QPushButton>(window, QStringLiteral("cmdExecute")));
         }},
        {"Alt+R from the start's box",
         [](frmPurchasingOptions& window) {
             realClick(control<ui::TextBox>(window, QStringLiteral("txtDate"), 0));
             realKeys({QStringLiteral("key"), QStringLiteral("alt+r")});
         }},
    };
    const std::pair<const char*, const char*> ends[] = {{"End at: empty", ""},
                                                        {"a stored slip", "12/41/2023"}};
    forecastForOneVendor();
    setField("S1", QStringLiteral("12/1/2023"));
    for (const Road& road : roads)
        for (const auto& [endName, end] : ends) {
            SCOPED_TRACE(std::string(road.name) + ", " + endName);
            setField("S2", QString::fromUtf8(end));
            frmPurchasingOptions& window = openOptions();
            ui::testing::chooseTab(control<QTabWidget>(window, QStringLiteral("VSIndexTab1")), 3);
            letEventsRun();
            const qint32 lists = listCount();
            {
                const KeyAnsweredBoxes boxes(ui);
                road.press(window);
                ASSERT_TRUE(boxes.focusBack());
                letEventsRun();
                ASSERT_EQ(boxes.answered().size(), 1u);
                EXPECT_TRUE(boxes.answered()[0].text.startsWith(QStringLiteral("Can't forecast- ")))
                    << boxes.answered()[0].text.toStdString();
            }
            ui::TextBox& endBox = control<ui::TextBox>(window, QStringLiteral("txtDate"), 1);
            realKeys({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                      QStringLiteral("Last Wek")});
            EXPECT_EQ(endBox.text(), QStringLiteral("Last Wek"));
            EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtDate"), 0).text(),
                      QStringLiteral("12/1/2023"));
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(listCount(), lists);
            // The slip mended away, the window closes.
            endBox.setText(QString());
            ui.clearCalls();
            window.Unload(ui::UnloadMode::Code);
            letEventsRun();
            ASSERT_FALSE(frmPurchasingOptions::isLoaded());
        }
}

// The start moved on, the end not yet: the window's close box, clicked, closes the window without a word,
// the period stored as typed (the run refuses it, not the closing).
TEST_F(PurchasingOptionsClickTest, TheCloseBoxClosesTheWindowWithAPeriodStartingAfterItEnds)
{
    forecastForOneVendor();
    frmPurchasingOptions& window =
        openOnForecasting(QStringLiteral("11/1/2023"), QStringLiteral("11/30/2023"));
    realClick(control<ui::TextBox>(window, QStringLiteral("txtDate"), 0));
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("12/1/2023"));
    ui.clearCalls();
    realClickTitleBar(*window.subWindow(), QStyle::SC_TitleBarCloseButton);
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    ASSERT_FALSE(frmPurchasingOptions::isLoaded());
    EXPECT_EQ(field("S1").toText() + u'|' + field("S2").toText() + u'|' + field("Notes").toText(),
              QStringLiteral("12/1/2023|11/30/2023|= 12/1/2023,= 11/30/2023"));
}

// The user in "Start at:" or "End at:", nothing typed, clicks a row of the period pick list to look at it:
// the row is only selected, the bound stays as stored, and going on to the other bound tells nothing. Back
// in the box, a double click on the row chooses it, stored as the window closes.
TEST_F(PurchasingOptionsClickTest, APeriodClickedWithNothingTypedIsOnlySelectedADoubleClickChoosesIt)
{
    forecastForOneVendor();
    for (const int bound : {0, 1}) {
        SCOPED_TRACE(bound == 0 ? "Start at:" : "End at:");
        frmPurchasingOptions& window =
            openOnForecasting(QStringLiteral("1/1/2020"), QStringLiteral("12/31/2030"));
        const char* stored = bound == 0 ? "S1" : "S2";
        const QString kept = field(stored).toText();
        auto& box = control<ui::TextBox>(window, QStringLiteral("txtDate"), bound);
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        realClick(box);
        const QString shown = box.text();
        {
            const KeyAnsweredBoxes boxes(ui);
            const std::optional<QPoint> row = rowShowing(grid, QStringLiteral("Yesterday"));
            ASSERT_TRUE(row);
            realClickAt(*grid.viewport(), *row);
            EXPECT_EQ(box.text(), shown);
            EXPECT_EQ(field(stored).toText(), kept);
            realClick(control<ui::TextBox>(window, QStringLiteral("txtDate"), 1 - bound));
            letEventsRun();
            EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().text.toStdString();
        }
        EXPECT_EQ(box.text(), shown);
        EXPECT_EQ(field(stored).toText(), kept);

        realClick(box);
        const std::optional<QPoint> row = rowShowing(grid, QStringLiteral("Yesterday"));
        ASSERT_TRUE(row);
        realClickAt(*grid.viewport(), *row, 1, 2);
        EXPECT_EQ(box.text(), QStringLiteral("Yesterday"));
        EXPECT_EQ(field(stored).toText(), QStringLiteral("Yesterday"));
        ui.clearCalls();
        window.Unload(ui::UnloadMode::Code);
        letEventsRun();
        ASSERT_FALSE(frmPurchasingOptions::isLoaded());
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(field(stored).toText(), QStringLiteral("Yesterday"));
    }
}

// The user in "Start at:" types over its text and presses Return, with the window system's own keys: a date
// is taken as typed, shown with its date beside the box and stored; "Last", which names no period, is refused
// in a real message box once, and the Return that answers it (down in the message box, up back in "Start
// at:") leaves the box as it was, with the typing and the focus, the bound stored staying as it was.
TEST_F(PurchasingOptionsClickTest, ReturnInAPeriodBoxTakesTheTextTypedOrRefusesItOnce)
{
    forecastForOneVendor();
    frmPurchasingOptions& window =
        openOnForecasting(QStringLiteral("Prior Weekly Period"), QStringLiteral("Prior Weekly Period"));
    auto& start = control<ui::TextBox>(window, QStringLiteral("txtDate"), 0);
    realClick(start);
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("12/1/2023"));
    ui.clearCalls();
    realKeys({QStringLiteral("key"), QStringLiteral("Return")});
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    EXPECT_EQ(start.text(), QStringLiteral("12/1/2023"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text(), QStringLiteral("= 12/1/2023"));
    EXPECT_EQ(field("S1").toText(), QStringLiteral("12/1/2023"));
    EXPECT_EQ(QApplication::focusWidget(), &start);

    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Last"));
    const std::vector<ui::Message> told = answeredAfterReturnIn(ui, start);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Unknown Date or Period"));
    EXPECT_EQ(start.text(), QStringLiteral("Last"));
    EXPECT_EQ(QApplication::focusWidget(), &start);
    EXPECT_EQ(field("S1").toText(), QStringLiteral("12/1/2023"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblSetup"), 11).text(), QStringLiteral("= 12/1/2023"));
    // Mended by the keys typed next.
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Last Month"));
    realKeys({QStringLiteral("key"), QStringLiteral("Return")});
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
    EXPECT_EQ(field("S1").toText(), QStringLiteral("Last Month"));
    ui.clearCalls();
    window.Unload(ui::UnloadMode::Code);
    letEventsRun();
    ASSERT_FALSE(frmPurchasingOptions::isLoaded());
}

} // namespace
