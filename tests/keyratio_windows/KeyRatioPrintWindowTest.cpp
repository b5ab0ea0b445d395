// Print Key Ratio Setups as the Key Ratios Setup Window's Print opens it: the remembered choice, and a
// run shown in the report viewer with its count.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "KeyRatioWindowFixture.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/core/KeyRatios.h"
#include "reports/keyratios/frmKeyRatioPrint.h"
#include "shell/WindowOpener.h"
#include "shell/frmReportViewer.h"

namespace {

using namespace vesk;
using reports::frmKeyRatioPrint;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// The base fixture empties the key ratios and their sets before each test, so the counts these
// tests read in the messages come from the rows they add themselves.
class KeyRatioPrintWindowTest : public KeyRatioWindowTest {
protected:
    frmKeyRatioPrint& open()
    {
        // loadForm() finds the form by its registered name and returns it as a plain ui::Form, so
        // the typed window is fetched through instance() once it has been shown and its events
        // have run.
        ui::Form& window = shell::loadForm(QStringLiteral("frmKeyRatioPrint"));
        window.Show();
        letEventsRun();
        return frmKeyRatioPrint::instance();
    }
    // N1 of this setup row holds the index of the chosen option button: 0 for the current key
    // ratio, 1 for all setups.
    double storedChoice()
    {
        return value(QStringLiteral(
                         "SELECT [N1] FROM [General Setups] WHERE [Setup] = 'Key Ratio Setup Printing' "
                         "AND [Type] = 'Immediate'"))
            .toDouble();
    }
    static ui::OptionButton& option(frmKeyRatioPrint& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("opt"), index);
    }
};

TEST_F(KeyRatioPrintWindowTest, TheFirstOpeningMakesItsOptionsRowAndTheChoiceIsKept)
{
    frmKeyRatioPrint& window = open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Key Ratio Setups"));
    EXPECT_EQ(storedChoice(), 0);
    EXPECT_TRUE(option(window, 0).value());

    click(option(window, 1));
    EXPECT_EQ(storedChoice(), 1);
    // Unloading before the second open() means the choice has to come back from the stored row,
    // not from controls that still show it.
    window.Unload();
    letEventsRun();
    EXPECT_TRUE(option(open(), 1).value());
    EXPECT_EQ(storedChoice(), 1);
}

TEST_F(KeyRatioPrintWindowTest, RunListsTheCurrentKeyRatioIntoTheViewer)
{
    // Two key ratios are on file but just number 5 is handed over, so the count of 1 and the name
    // Other together show that the run took the current one.
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    addKeyRatio(5, QStringLiteral("Other"), QStringLiteral("Food"));
    frmKeyRatioPrint& window = open();
    // The Key Ratios Setup Window hands its current key ratio over as it opens this window.
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QStringLiteral("5"));

    // The answer is queued before the click because the run raises its message while the click is
    // being handled.
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Printing Complete"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("1 key ratio setup will be printed."));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Information);
    const QStringList lines = reportLines();
    // An assertion, not an expectation: the next check reads lines[2], which needs at least three
    // lines.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2].left(11), QStringLiteral("Name: Other"));
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

TEST_F(KeyRatioPrintWindowTest, AllSetupsCountsEveryKeyRatio)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    addKeyRatio(5, QStringLiteral("Other"), QStringLiteral("Food"));
    frmKeyRatioPrint& window = open();
    // No current key ratio is handed over here; option 1 makes the run count both rows, which also
    // brings out the plural wording of the message.
    click(option(window, 1));
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("2 key ratio setups will be printed."));
}

} // namespace
