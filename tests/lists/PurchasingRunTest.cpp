// A purchasing setup run from the list window's Process Setups tab.

#include <QLabel>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using ui::testing::control;

constexpr int ProcessNowTab = 2;
constexpr int ProcessSetupsTab = 3;

class PurchasingRunTest : public ListWindowTest {
protected:
    // The purchasing setup "Weekly order" (process row 61), its options changed by `assignments` (an SQL
    // SET list); it orders what the items lack of their minimum par.
    void addWeeklyOrder(const QString& assignments = QString())
    {
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
        const qint32 options = addBuildToParOptions();
        if (!assignments.isEmpty())
            company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET ") + assignments +
                                  QStringLiteral(" WHERE [Number] = ?"),
                              {Value(options)});
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [N20], "
                           "[Options Set]) VALUES (61, 'Weekly order', 'Process', 2, ?, True)"),
            {Value(options)});
        // The items of one vendor, of every report class, for a setup that makes a new list.
        for (const auto& [set, selection] :
             {std::pair{"ListLineAddVEN 61", "PRIMECUT"}, std::pair{"ListPurchRC 61", "~MARKALL"}})
            company().execute(QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(QString::fromLatin1(set)), Value(QString::fromLatin1(selection))});
    }
    static void chooseTab(lists::frmListMain& window, int tab)
    {
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), tab);
        ui::testing::letEventsRun();
    }
    // The list the user prints with the Process Now tab's Print Lists: the one the print options are
    // handed as the current list.
    QString listPrinted(lists::frmListMain& window)
    {
        chooseTab(window, ProcessNowTab);
        clickButton(window, "cmdNowPrint");
        ui::Form* print = related(Related::ListPrintOptions);
        EXPECT_NE(print, nullptr);
        return print ? print->carrierLabel(QStringLiteral("lblCurrentID"))->text() : QString();
    }
    QString newestList()
    {
        return value(QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = "
                                    "(SELECT Max([List Counter]) FROM [List Headers])"))
            .toText();
    }
};

TEST_F(PurchasingRunTest, RunFillsTheCurrentListWithWhatItsItemsLack)
{
    const QString list = addStockList(QStringLiteral("BU"), 1);
    company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 5, [Stock On Hand Qty] = 1.5 WHERE "
                                     "[Record Number] = 84"));
    company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 1, [Stock On Hand Qty] = 4 WHERE "
                                     "[Record Number] = 85"));
    company().execute(QStringLiteral("UPDATE [List Bodies] SET [Unit Type] = 'P'"));
    addWeeklyOrder();
    lists::frmListMain& window = openListWindow(list);
    chooseTab(window, ProcessSetupsTab);
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);

    clickButton(window, "cmdStartProcess");

    EXPECT_EQ(lineColumn(list, QStringLiteral("[Item Record Number] & ':' & Quantity")),
              (QStringList{"84:4", "0:0"}));
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// A run says what it made and leaves the list it worked on last the current list, so that what the user
// prints or posts next is the order, never the list that was current before (a count).
TEST_F(PurchasingRunTest, RunSaysWhatItMadeAndItsOrderBecomesTheCurrentList)
{
    standInFor(Related::ListPrintOptions);
    const struct {
        const char* name;
        const char* options;
        const char* current;
        const char* told; // %1: the list the run left current
        bool madeAList;
    } cases[] = {
        {"a new list", "N10 = 200, N3 = 6", "OH", "1 list was created.\n\nThe current list is %1.", true},
        {"the current list", "N10 = 201", "BU", "1 list was updated.\n\nThe current list is %1.", false},
        {"a copy of the current list", "N10 = 201, N28 = -1", "BU",
         "1 list was created.\n\nThe current list is %1.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addWeeklyOrder(QString::fromLatin1(c.options));
        const QString before = addStockList(QString::fromLatin1(c.current), 1);
        lists::frmListMain& window = openListWindow(before);
        chooseTab(window, ProcessSetupsTab);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);

        clickButton(window, "cmdStartProcess");
        const QString order = c.madeAList ? newestList() : before;
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], (ui::Message{.title = QStringLiteral("Process Completed"),
                                                 .text = QString::fromLatin1(c.told).arg(order),
                                                 .icon = ui::Icon::Information}));
        EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtCombo")).text(), order);
        EXPECT_EQ(listPrinted(window), order);
        related(Related::ListPrintOptions)->Unload();
        exitWindow(window);
        company().execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        company().execute(QStringLiteral("DELETE FROM Selections"));
    }
}

// Opened on its process setups, the window has read no list yet: the order a run made is the current
// list once the window reads them.
TEST_F(PurchasingRunTest, TheOrderIsTheCurrentListOfAWindowThatHadReadNoList)
{
    standInFor(Related::ListPrintOptions);
    addWeeklyOrder(QStringLiteral("N10 = 200, N3 = 6"));
    // The list the window would show first, were it to show none in particular.
    addStockList(QStringLiteral("BU"), 1);
    shell::OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value());
    ui::testing::letEventsRun();
    lists::frmListMain& window = lists::frmListMain::instance();
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);

    clickButton(window, "cmdStartProcess");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("1 list was created.\n\nThe current list is %1.").arg(newestList()));
    EXPECT_EQ(listPrinted(window), newestList());
}

} // namespace
