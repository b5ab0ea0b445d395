// The item main window's tool bar: deleting the item, the item listing, and switching to the other
// item windows on the item.

#include <QLabel>
#include <QPushButton>

#include "ItemMainFixture.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TextBox.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// Another item window, or the item listing's options, as the tool bar hands the item over to it.
class frmOtherItemWindow : public ui::Form, public ui::DefaultInstance<frmOtherItemWindow> {
public:
    // Both carrier labels are added so that the one form can stand in for either window: the
    // listing test reads the item number from lblCurrentID, the statistics test from
    // lblCallingItem.
    frmOtherItemWindow()
    {
        setWindowTitle(QStringLiteral("Other Item Window"));
        addCarrierLabel(QStringLiteral("lblCallingItem"));
        addCarrierLabel(QStringLiteral("lblCurrentID"));
    }
};

class ItemMainToolBarTest : public ItemMainTest {
protected:
    // Takes back the registrations the tests make, also when a failed ASSERT ends a test early.
    // One left behind would open this form in a later test that expects the "not available"
    // message for the same caption.
    ~ItemMainToolBarTest() override
    {
        for (const char* caption : {"Item Statistics Window", "Item File Listing Options Window"})
            shell::unregisterWindow(QString::fromLatin1(caption));
    }
    // Called before the window is opened, so that the pick list comes up in record number order.
    // It is an UPDATE only: without a settings row of that source it changes nothing.
    void sortItemsByNumber()
    {
        run(QStringLiteral(
            "UPDATE [Entry Settings] SET [Pick List Sort] = 1 WHERE [Source] = '22.cboPickListSortName'"));
    }
    // Asks the company database itself, not the window, so a deletion counts only once the row is
    // gone.
    bool exists(qint32 item)
    {
        return session.dbCompany
                   .openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)})
                   .recordCount() == 1;
    }
    // The events are run after the click so that whatever it leaves to the event loop is done
    // before the test looks at the outcome.
    void clickTool(const char* button)
    {
        click(find<QPushButton>(QString::fromLatin1(button)));
        letEventsRun();
    }
    // Counts only rows whose options are marked as set; a row written without that mark would
    // count as 0.
    qint64 listingOptionRows()
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral(
                "SELECT * FROM [General Setups] WHERE [Setup] = 'Item List Immediate' AND [Type] = "
                "'Immediate' AND [Options Set] = True"),
            db::RecordsetType::Snapshot);
        return rows.recordCount();
    }
    // The text expected when a tool bar button asks for a window whose caption is not registered.
    static QString notAvailable(const char* caption)
    {
        return QStringLiteral("\"%1\" is not available in this version of Vesk.")
            .arg(QString::fromLatin1(caption));
    }
};

TEST_F(ItemMainToolBarTest, DeleteAsksFirstThenShowsTheItemBeforeTheDeletedOne)
{
    // In number order the item before 85 is 84, the one expected after the deletion.
    sortItemsByNumber();
    // The doubled apostrophe is SQL quoting: the stored name is "Garlic's, Peeled", and the
    // question must show it with a single one.
    store(85, QStringLiteral("[Item Name] = 'Garlic''s, Peeled'"));
    openOn(85);
    // The finder serves the stock unit: the item before comes from the item list all the same.
    showTab(frmItemMain::ConversionsTab);
    enter(QStringLiteral("txtConverStock"));

    // The answer has to be waiting before the click, because the question is put while the click
    // is being handled.
    ui.answerMessage(ui::Answer::No);
    clickTool("cmdToolBarDelete");
    ASSERT_EQ(ui.messages().size(), 1u);
    const ui::Message& question = ui.messages()[0];
    EXPECT_EQ(question.text, QStringLiteral("Are you sure you want to delete #85, 'Garlic's, Peeled'?"));
    EXPECT_EQ(question.title, QString());
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.icon, ui::Icon::Critical);
    // The second of the Yes and No buttons is No, so pressing Enter without reading keeps the
    // item.
    EXPECT_EQ(question.defaultButton, ui::DefaultButton::Second);
    EXPECT_TRUE(exists(85));
    EXPECT_EQ(shownItem(), QStringLiteral("85"));

    // Two answers this time: Yes to the question, OK to the notice that follows the deletion.
    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::OK);
    clickTool("cmdToolBarDelete");
    // The messages add up over both clicks: one question declined, then a question and a notice,
    // which makes three, with the notice at index 2.
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("Item #85 has been deleted."));
    EXPECT_FALSE(exists(85));
    EXPECT_EQ(shownItem(), QStringLiteral("84"));
    EXPECT_EQ(window().focusWidget(), &find(QStringLiteral("txtNameName")));
    // The finder lists the items again, without the deleted one.
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtNameName"));
    pickListRows().findFirst(QStringLiteral("[Record Number] = 85"));
    EXPECT_TRUE(pickListRows().noMatch());
}

// The question names the item as the window shows it, also a name just typed and not stored yet.
TEST_F(ItemMainToolBarTest, DeleteQuestionNamesTheItemAsTyped)
{
    openOn(85);
    replaceText(find(QStringLiteral("txtNameName")), QStringLiteral("Garlic, Roasted"));
    ui.answerMessage(ui::Answer::No);
    clickTool("cmdToolBarDelete");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Are you sure you want to delete #85, 'Garlic, Roasted'?"));
    EXPECT_TRUE(exists(85));
}

// Nothing comes before item 84 in number order, so the window has to fall forward to 85 instead of
// back.
TEST_F(ItemMainToolBarTest, DeletingTheFirstItemShowsTheFirstOfTheRest)
{
    sortItemsByNumber();
    openOn(84);
    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::OK);
    clickTool("cmdToolBarDelete");
    EXPECT_FALSE(exists(84));
    EXPECT_EQ(shownItem(), QStringLiteral("85"));
}

TEST_F(ItemMainToolBarTest, ADeletionDeclinedAtItsWarningLeavesTheWindowOnTheItem)
{
    sortItemsByNumber();
    // A row of activity for item 86 makes the deletion put a second warning, about the history,
    // after the usual question.
    run(QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                       "[Transaction Number], [Type]) VALUES (86, #5/2/2024#, 10000, 'RE')"));
    openOn(86);
    replaceText(find<ui::TextBox>(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-12"));
    // Yes passes the first question and Cancel stops at the history warning, so the deletion is
    // given up halfway through.
    ui.answerMessage(ui::Answer::Yes);
    ui.answerMessage(ui::Answer::Cancel);
    clickTool("cmdToolBarDelete");
    EXPECT_TRUE(exists(86));
    EXPECT_EQ(shownItem(), QStringLiteral("86"));
    EXPECT_EQ(text(QStringLiteral("txtLocBinNumber")), QStringLiteral("B-12"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Item and History Delete Warning"));
}

TEST_F(ItemMainToolBarTest, PrintKeepsOneListingOptionRowAndHandsItToTheListingWindow)
{
    // Starting without any row, the first count of 1 shows that printing adds the row, and the
    // second that it uses the same one again.
    run(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'Item List Immediate'"));
    openOn(84);
    enter(QStringLiteral("txtClassesStock"));
    ui.answerMessage(ui::Answer::OK);
    clickTool("cmdToolBarPrint");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, notAvailable("Item File Listing Options Window"));
    // The option row is there although the listing window could not be opened.
    EXPECT_EQ(listingOptionRows(), 1);
    EXPECT_FALSE(find(QStringLiteral("grdPickList")).isEnabled());

    // Registered with neither an item carrier nor a caller, yet the option row's number is
    // expected in the tag and the item in lblCurrentID.
    shell::registerWindow({.caption = QStringLiteral("Item File Listing Options Window"),
                           .load = []() -> ui::Form& { return frmOtherItemWindow::instance(); }});
    window().Show();
    letEventsRun();
    clickTool("cmdToolBarPrint");
    EXPECT_EQ(listingOptionRows(), 1);
    db::Recordset option = session.dbCompany.openRecordset(
        QStringLiteral("SELECT [Number] FROM [General Setups] WHERE [Setup] = 'Item List Immediate'"),
        db::RecordsetType::Snapshot);
    frmOtherItemWindow& listing = frmOtherItemWindow::instance();
    EXPECT_EQ(listing.tag(), option.value(u"Number").toText());
    EXPECT_EQ(listing.carrierLabel(QStringLiteral("lblCurrentID"))->text(), QStringLiteral("84"));
    EXPECT_TRUE(listing.isVisible());
}

TEST_F(ItemMainToolBarTest, TheSwitchButtonsStoreTheItemAndOpenTheOtherWindowOnIt)
{
    openOn(84);
    struct Case {
        const char* button;
        const char* caption;
    };
    // None of the three captions is registered yet, so each click ends in a message and the item
    // window stays usable for the next button.
    for (const Case& c :
         {Case{"cmdToolBarRecipe", "Item Recipe Window"}, Case{"cmdToolBarViewStock", "Item Extras Window"},
          Case{"cmdToolBarViewStats", "Item Statistics Window"}}) {
        SCOPED_TRACE(c.button);
        ui.clearCalls();
        // The last five letters, "ecipe", "Stock" and "Stats", give each round its own bin number,
        // so a value stored by an earlier round cannot pass for this one.
        const QString bin = QString::fromLatin1(c.button).right(5);
        replaceText(find<ui::TextBox>(QStringLiteral("txtLocBinNumber")), bin);
        ui.answerMessage(ui::Answer::OK);
        clickTool(c.button);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, notAvailable(c.caption));
        EXPECT_EQ(stored(84, QStringLiteral("Bin Number")), Value(bin));
    }

    // Now the switch can succeed: the item number goes into the label named as carrier, and the
    // calling window's name into the tag.
    shell::registerWindow({.caption = QStringLiteral("Item Statistics Window"),
                           .load = []() -> ui::Form& { return frmOtherItemWindow::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
    clickTool("cmdToolBarViewStats");
    frmOtherItemWindow& statistics = frmOtherItemWindow::instance();
    EXPECT_EQ(statistics.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QStringLiteral("84"));
    EXPECT_EQ(statistics.tag(), QStringLiteral("frmItemMain"));
    EXPECT_EQ(window().tag(), QStringLiteral("frmItemMain"));
}

TEST_F(ItemMainToolBarTest, AnItemTheSaveRulesKeepIsNotHandedOver)
{
    // The window is registered so that its staying unloaded can only come from the refused item,
    // not from an unknown caption.
    shell::registerWindow({.caption = QStringLiteral("Item Statistics Window"),
                           .load = []() -> ui::Form& { return frmOtherItemWindow::instance(); },
                           .itemCarrier = QStringLiteral("lblCallingItem"),
                           .takesCaller = true});
    openOn(84);
    showTab(frmItemMain::ConversionsTab);
    replaceText(find<ui::TextBox>(QStringLiteral("txtConverUse")), QStringLiteral("Case"));
    ui.answerMessage(ui::Answer::OK);
    clickTool("cmdToolBarViewStats");
    // The box tells of its unit as the button leaves it, once: the button's store and the switch's are
    // refused with it, and neither is passed over.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Use Unit"));
    EXPECT_FALSE(frmOtherItemWindow::isLoaded());
    // A known measure is put back so that the save rules no longer hold the item when the test
    // ends.
    replaceText(find<ui::TextBox>(QStringLiteral("txtConverUse")), QStringLiteral("Pound"));
}

} // namespace
