// An item window opens the Item Supporting Files Window to look a value up: it hands the value over in
// lblCallingItem and its own form name in the Tag, shows the window and chooses the tab of the table.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "SupportingFixture.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using ui::testing::letEventsRun;

// Stands in for the item windows' Edit button beside their finder, which opens the supporting table
// behind the field being edited: through the window opener's registry only, as those windows reach it.
class frmCallerStandIn : public ui::Form, public ui::DefaultInstance<frmCallerStandIn> {
public:
    frmCallerStandIn()
        : cmdPickListEdit(ui::clickable<QPushButton>(
              this, u"cmdPickListEdit", &frmCallerStandIn::cmdPickListEdit_Click, QStringLiteral("&Edit")))
    {
        setWindowTitle(QStringLiteral("Item Window Stand-In"));
    }

    QString formName;
    QString fieldText;
    int tab = 0;
    QPushButton* cmdPickListEdit;

private:
    void cmdPickListEdit_Click()
    {
        ui::Form& window = shell::loadForm(QStringLiteral("frmItemSupportingFiles"));
        window.carrierLabel(QStringLiteral("lblCallingItem"))->setText(fieldText);
        window.setTag(formName);
        window.Show();
        QCoreApplication::processEvents();
        shell::MoveToCornerOnSmallMain(window);
        window.findChild<ui::TabStrip*>(QStringLiteral("VSIndexMain"))->setCurrentTab(tab);
    }
};

class HandOverTest : public SupportingTest {
protected:
    // The user presses the caller's Edit button, and the caller's opening runs to its end.
    void lookUp(const char* caller, const QString& text, int tab)
    {
        frmCallerStandIn& standIn = frmCallerStandIn::instance();
        standIn.formName = QString::fromLatin1(caller);
        standIn.fieldText = text;
        standIn.tab = tab;
        standIn.Show();
        letEventsRun();
        ui::testing::click(*standIn.cmdPickListEdit);
        letCallerFinish();
    }
    void closeWindow()
    {
        window().Unload();
        letEventsRun();
    }
};

TEST_F(HandOverTest, TheTableAskedForShowsTheFirstRowBeginningWithTheText)
{
    const struct {
        const char* caller;
        const char* text;
        int tab;
        const char* data;
        const char* field;
        const char* found;
    } cases[] = {
        {"frmItemMain", "Liq", 0, "datReportClasses", "Name", "Liquor"},
        {"frmItemMain", "Sea", 1, "datStockClasses", "Name", "Seafood"},
        {"frmItemRecipe", "pizz", 2, "datProductClasses", "Name", "Pizza"},
        {"frmItemMain", "BEV", 3, "datLocations", "Location", "BEVSTORE"},
        {"frmItemRecipe", "Serv", 4, "datUnitNames", "Unit Name", "Serving"},
        {"frmItemExtras", "Kil", 5, "datUseUnits", "Unit Name", "Kilo"},
        {"frmItemMain", "Quar", 6, "datPeriodTypes", "Name", "Quarterly"},
        {"frmItemMain", "HARB", 8, "datToolBar", "ID", "HARBOR"},
        {"frmItemExtras", "N/", 9, "datAccounts", "Account Number", "N/S"},
        {"frmItemRecipe", "UN", 10, "datPOSTypes", "Register Type", "UNIV"},
        {"frmItemMain", "N/", 11, "datPrefRanks", "Preference Rank", "N/S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        lookUp(c.caller, QString::fromLatin1(c.text), c.tab);
        EXPECT_EQ(tabs().currentTab(), c.tab);
        EXPECT_EQ(current(data(c.data), c.field), QString::fromLatin1(c.found));
        EXPECT_EQ(current(pickData(), c.field), QString::fromLatin1(c.found)) << "the finder follows";
        EXPECT_EQ(window().tag(), QString()) << "the hand-over is done";
        EXPECT_EQ(window().carrierLabel(QStringLiteral("lblCallingItem"))->text(),
                  QString::fromLatin1(c.text));
        if (c.tab != 0) {
            EXPECT_EQ(current(data("datReportClasses"), "Name"), QStringLiteral("Beer"))
                << "the table shown at the activation kept its row";
        }
        closeWindow();
    }
}

TEST_F(HandOverTest, AWindowAlreadyOpenTakesTheHandOverOnTheTabAskedFor)
{
    open(4);
    lookUp("frmItemMain", QStringLiteral("Dai"), 1);
    EXPECT_EQ(current(data("datStockClasses"), "Name"), QStringLiteral("Dairy"));
    EXPECT_EQ(current(data("datUnitNames"), "Unit Name"), QStringLiteral("Not Set"))
        << "the unit names were returned to their required row when the caller became active, and kept it";

    lookUp("frmItemMain", QStringLiteral("Fro"), 1);
    EXPECT_EQ(current(data("datStockClasses"), "Name"), QStringLiteral("Frozen")) << "the tab already shown";
    EXPECT_EQ(window().tag(), QString());
}

// The stock classes take only the Item Main Window's hand-overs; the product classes anyone's.
TEST_F(HandOverTest, AHandOverATableDoesNotTakeWaitsForOneThatDoes)
{
    lookUp("frmItemRecipe", QStringLiteral("Be"), 1);
    EXPECT_EQ(tabs().currentTab(), 1);
    EXPECT_EQ(current(data("datStockClasses"), "Name"), QStringLiteral("Bakery"));
    EXPECT_EQ(window().tag(), QStringLiteral("frmItemRecipe"));

    chooseTab(2);
    EXPECT_EQ(current(data("datProductClasses"), "Name"), QStringLiteral("Beer"));
    EXPECT_EQ(window().tag(), QString());
}

TEST_F(HandOverTest, QuotesAndApostrophesInTheTextNeverBreakTheSearch)
{
    execute(
        QStringLiteral("INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('Chef''s', 'House')"));
    execute(
        QStringLiteral("INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('6\" Pans', 'Pans')"));
    const struct {
        const char* text;
        const char* found;
    } cases[] = {{"Chef's", "Chef's"}, {"6\" Pa", "6\" Pans"}, {"6\"", "6\" Pans"}, {"'", "Not Set"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        lookUp("frmItemRecipe", QString::fromUtf8(c.text), 2);
        // A text that finds nothing leaves the table on the row it was returned to when the caller
        // became active.
        EXPECT_EQ(current(data("datProductClasses"), "Name"), QString::fromUtf8(c.found));
        EXPECT_EQ(window().tag(), QString());
        EXPECT_TRUE(ui.messages().empty());
    }
}

} // namespace
