/*
 * Runs the file listings window from its buttons to its results, and checks those in the General
 * Setups and Selections rows, in the HTML files written and in the report viewer. Tab 0 holds the
 * item setups, tab 1 the recipe setups and tab 2 the listings of other files. Answers to messages
 * and file questions are queued before the button that raises them is pressed. Some tests change
 * the setup row by SQL while the window is open, so they also need Run to work from the stored
 * row. The viewer is one shared instance, and a test that runs twice hides it in between.
 */
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <QPushButton>

#include "PrintListingsFixture.h"
#include "listings/frmRecipePrintOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

// The file listings window: its three tabs of setups, new and deleted setups, the options windows it
// opens, and Run through the window to the preview and to a file.
namespace {

using namespace vesk;
using listings::frmPrintListings;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// Each tab has one setup of its own type once it is shown. Going back to the first tab at the end
// proves that showing a tab again finds its setup and adds none.
TEST_F(PrintListingsWindow, EachTabStartsWithADefaultSetup)
{
    frmPrintListings& window = open();
    const qint32 items = window.currentSetup();
    // The default name ends in the setup's own number, so setup 7 would be called "Item Listing
    // Setup #7".
    EXPECT_EQ(setups("ItemList"), QStringList{QStringLiteral("Item Listing Setup #%1").arg(items)});
    EXPECT_EQ(field(items, "N9"), 5);
    toTab(window, 1);
    EXPECT_EQ(setups("RecipeList"),
              QStringList{QStringLiteral("Recipe Listing Setup #%1").arg(window.currentSetup())});
    toTab(window, 2);
    const qint32 listing = window.currentSetup();
    EXPECT_EQ(setups("Listing"), QStringList{QStringLiteral("File Listing Setup #%1").arg(listing)});
    // The index of the output button is also the value kept in N4: 3 here, and 4 and 5 where the
    // vendor test clicks those buttons.
    EXPECT_TRUE(control<ui::OptionButton>(window, QStringLiteral("optListing"), 3).value());
    EXPECT_EQ(field(listing, "N4"), 3) << "an output never chosen is the screen";
    toTab(window, 0);
    EXPECT_EQ(window.currentSetup(), items) << "no second default setup";
}

TEST_F(PrintListingsWindow, NewAsksFirstAndDeleteNeverLeavesATabEmpty)
{
    frmPrintListings& window = open();
    const qint32 first = window.currentSetup();
    // Answering No must leave the count at one, which shows that the row is added only after the
    // answer.
    ui.answerMessage(Answer::No);
    press(window, "cmdNewProcess");
    EXPECT_EQ(setups("ItemList").size(), 1);
    ui.answerMessage(Answer::Yes);
    press(window, "cmdNewProcess");
    EXPECT_EQ(setups("ItemList").size(), 2);
    const qint32 second = window.currentSetup();
    EXPECT_NE(second, first);

    ui.answerMessage(Answer::Yes);
    press(window, "cmdDeleteProcess");
    // The questions asked by New are still in the list of messages, so the latest one is read with
    // back().
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Are you sure you want to delete listing setup #%1?").arg(second));
    ui.answerMessage(Answer::Yes);
    // This deletes the setup that was left. The tab still ends with one setup, and its number
    // differs from the first, so a fresh default has taken the place of the deleted one.
    press(window, "cmdDeleteProcess");
    ASSERT_EQ(setups("ItemList").size(), 1);
    EXPECT_NE(window.currentSetup(), first);
    // The group name is built from the setup number alone, so selections left behind would apply
    // to a later setup if it were given the same number.
    EXPECT_TRUE(selections(QStringLiteral("ItemListRC %1").arg(first)).isEmpty());
}

TEST_F(PrintListingsWindow, SetupOptionsOpenTheRecipeOptionsOnTheSetup)
{
    frmPrintListings& window = open();
    toTab(window, 1);
    // The options button exists once per index, and index 1 is the one for the recipes tab.
    click(control<QPushButton>(window, QStringLiteral("cmdSetupOptions"), 1));
    letEventsRun();
    listings::frmRecipePrintOptions& options = listings::frmRecipePrintOptions::instance();
    EXPECT_TRUE(options.isVisible());
    // The setup number travels to the options window as text in its tag.
    EXPECT_EQ(options.tag(), QString::number(window.currentSetup()));
    // The options are opened for a stored setup here, so no current record is handed over and the
    // label stays empty.
    EXPECT_TRUE(options.carrierLabel(QStringLiteral("lblCurrentID"))->text().isEmpty());
    // The options window is a shared instance, so it is closed here and does not stay open past
    // the test.
    options.Unload();
}

TEST_F(PrintListingsWindow, TheVendorsArePrintedToAFileAndThePreview)
{
    frmPrintListings& window = open();
    toTab(window, 2);
    const qint32 setup = window.currentSetup();
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboFileType")),
                QStringLiteral("Vendor/Customer"));
    // Choosing a file type writes it to the row at once, as 11 for this one, and also refills the
    // sort box, which then starts on Company.
    EXPECT_EQ(field(setup, "N1"), 11);
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")).currentText(),
              QStringLiteral("Company"));
    EXPECT_EQ(setups("Listing"), QStringList{QStringLiteral("File Listing Setup #%1").arg(setup)})
        << "a named setup keeps its name";
    // Both outputs are clicked to see each value stored. The run uses the last one, 5, which asks
    // for a file name.
    click(control<ui::OptionButton>(window, QStringLiteral("optListing"), 4));
    EXPECT_EQ(field(setup, "N4"), 4);
    click(control<ui::OptionButton>(window, QStringLiteral("optListing"), 5));
    EXPECT_EQ(field(setup, "N4"), 5);
    const QString file = path(QStringLiteral("vendors.htm"));
    ui.answerFile(file);
    press(window, "cmdStartProcess");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is HTML, so the ampersand of the title is expected in its escaped form.
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(u"Vendors &amp; Customers Table"));
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    // With no export file name left in the viewer, showing the preview does not write the file a
    // second time.
    EXPECT_TRUE(viewer().exportFile().isEmpty());
}

TEST_F(PrintListingsWindow, TheItemAndRecipeSetupsRunToThePreview)
{
    frmPrintListings& window = open();
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    // Hiding the viewer makes the visibility check after the second run depend on that run alone.
    shell::frmReportViewer::instance().hide();
    toTab(window, 1);
    const qint32 recipes = window.currentSetup();
    // This is the value the recipe options window stores when its suggested prices box is ticked.
    session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET N9 = -1 WHERE [Number] = ?"),
                              {Value(recipes)});
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

// Settings . . . tells where the output of a table listing is set, by the output chosen.
TEST_F(PrintListingsWindow, OutputSettingsSayWhereTheyAre)
{
    struct Case {
        int output;
        const char* message; // none for an output never chosen
    };
    const Case cases[] = {
        {3, "Report viewing and view settings are available when you output to the screen."},
        {4, "Report printing and printer settings are available when you output to the screen."},
        {5, "Report exporting and export settings are available when you output to the screen."},
        {0, nullptr},
    };
    frmPrintListings& window = open();
    toTab(window, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // The 0 of the table never reaches the row: it is turned into a null, which is how an
        // output that was never chosen is stored.
        session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET N4 = ? WHERE [Number] = ?"),
                                  {c.output ? Value(c.output) : Value::null(), Value(window.currentSetup())});
        ui.clearCalls();
        // An answer is queued only where a message is expected, so the last case leaves no unused
        // answer behind.
        if (c.message)
            ui.answerMessage(Answer::OK);
        press(window, "cmdOutputSettings");
        if (c.message) {
            // The next line reads front(), which needs at least one message, so a wrong count ends
            // the test.
            ASSERT_EQ(ui.messages().size(), 1U);
            EXPECT_EQ(ui.messages().front().text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

// F1 opens the recipe printing topic on the recipes tab and the file listings topic elsewhere; the Help
// button opens the file listings topic on every tab.
TEST_F(PrintListingsWindow, HelpFollowsTheTab)
{
    using ui::testing::CallKind;
    frmPrintListings& window = open();
    // Keeps the topics in the order they were asked for, so one comparison covers F1 first and the
    // Help button second.
    const auto helpAsked = [this] {
        QStringList topics;
        for (const ui::testing::UiCall& call : ui.calls())
            if (call.kind == CallKind::Help)
                topics << call.text;
        return topics;
    };
    for (const auto& [tab, f1] : {std::pair{0, "40002"}, std::pair{1, "40110"}, std::pair{2, "40002"}}) {
        SCOPED_TRACE(tab);
        toTab(window, tab);
        ui.clearCalls();
        // The key goes to the name box of the tab shown, and the box indexes do not follow the
        // tabs: tab 0 uses box 1, tab 1 uses box 2 and tab 2 uses box 0.
        ui::testing::pressKey(
            control<ui::TextBox>(window, QStringLiteral("txtProcessName"), tab == 2 ? 0 : tab + 1),
            Qt::Key_F1);
        press(window, "cmdHelp");
        EXPECT_EQ(helpAsked(), (QStringList{QString::fromLatin1(f1), QStringLiteral("40002")}));
    }
}

// A window made smaller than its design size takes the design size again; a wider one gives the pick
// list the extra width, and returns to its design size on a double-click.
TEST_F(PrintListingsWindow, ItKeepsItsDesignSizeAndWidensThePickList)
{
    frmPrintListings& window = open();
    QMdiSubWindow* frame = window.subWindow();
    ASSERT_NE(frame, nullptr);
    auto& finder = control<QWidget>(window, QStringLiteral("fraPickListGrid"));
    // The window is first set to its design size, so the narrow width is measured from a known
    // state.
    window.resizeTwips(8595, 5695);
    letEventsRun();
    const int narrow = finder.width();
    window.resizeTwips(7000, 5000);
    letEventsRun();
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the allowance covers the rounding of
    // one pixel.
    EXPECT_GE(ui::pixelsToTwips(frame->width()), 8595 - 15);
    EXPECT_GE(ui::pixelsToTwips(frame->height()), 5695 - 15);
    window.resizeTwips(8595 + 3000, 5695 + 1000);
    letEventsRun();
    EXPECT_GT(finder.width(), narrow);
    // A double-click on its background takes it back to its design size.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(1, 1));
    letEventsRun();
    // The window is larger than its design size before the double-click, so a lower bound alone
    // would pass without any change. The check therefore limits the size on both sides.
    EXPECT_NEAR(ui::pixelsToTwips(frame->width()), 8595, 15);
    EXPECT_NEAR(ui::pixelsToTwips(frame->height()), 5695, 15);
}

// Reports > File Listings prints the item file of one report class and the recipes of one class with
// their suggested prices, to an HTML file and the preview.
TEST_F(PrintListingsWindow, TheItemsAndRecipesOfOneClassArePrintedToAFile)
{
    // The class is taken from the data and not fixed in the test: the descending count puts the
    // class with the most items of types 2 and 3 first.
    db::Recordset classes = session.dbCompany.openRecordset(
        QStringLiteral(
            "SELECT Items.[Report Class] AS Class, Count(*) AS n FROM Items WHERE Items.[New File Type] IN "
            "(2, 3) "
            "AND Items.[Report Class] IS NOT NULL GROUP BY Items.[Report Class] ORDER BY Count(*) DESC"),
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(classes.eof());
    const QString chosen = classes.value(u"Class").toText();
    // Menu items (the names cut to fit any column): no recipe has them among its ingredients.
    const auto itemsOf = [this](const QString& condition) {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Item Name] FROM Items WHERE Items.[New File Type] = 2 AND ") + condition,
            db::RecordsetType::Snapshot);
        QStringList names;
        // The name is cut before it is escaped. In the other order the cut could fall inside an
        // entity such as &amp;, and the text would not be found in the file.
        for (; !rows.eof(); rows.moveNext())
            names << rows.value(0).toText().left(15).trimmed().toHtmlEscaped();
        return names;
    };
    const QStringList inClass = itemsOf(QStringLiteral("[Report Class] = '%1'").arg(chosen));
    // An item without a report class is in neither list, because a comparison with null is not
    // true in SQL.
    const QStringList others = itemsOf(QStringLiteral("[Report Class] <> '%1'").arg(chosen));
    ASSERT_FALSE(inClass.isEmpty());
    ASSERT_FALSE(others.isEmpty());
    // The set is emptied before it is filled, so the chosen class is its only member whatever the
    // setup held before. The %1 of the group takes the setup number.
    const auto onlyTheClass = [&](const QString& group, qint32 setup) {
        session.dbCompany.execute(QStringLiteral("DELETE FROM Selections WHERE [Group] = ?"),
                                  {Value(group.arg(setup))});
        select(group.arg(setup), {chosen});
    };
    // A file that cannot be opened reads as empty text, which fails the checks for expected text
    // made ahead of those for absent names.
    const auto written = [](const QString& file) {
        QFile html(file);
        return html.open(QIODevice::ReadOnly) ? QString::fromUtf8(html.readAll()) : QString();
    };

    frmPrintListings& window = open();
    const qint32 items = window.currentSetup();
    onlyTheClass(QStringLiteral("ItemListRC %1"), items);
    // The output of an item setup is kept in N8 and that of a recipe setup in N5. The value 2 in
    // either makes the run write a file.
    session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET N8 = 2 WHERE [Number] = ?"),
                              {Value(items)});
    const QString itemFile = path(QStringLiteral("items.htm"));
    ui.answerFile(itemFile);
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    const QString itemListing = written(itemFile);
    EXPECT_TRUE(itemListing.contains(u"Item File Listing"));
    EXPECT_TRUE(itemListing.contains(inClass.front())) << inClass.front().toStdString();
    EXPECT_FALSE(itemListing.contains(others.front())) << others.front().toStdString();
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    shell::frmReportViewer::instance().hide();

    toTab(window, 1);
    const qint32 recipes = window.currentSetup();
    onlyTheClass(QStringLiteral("RecipePrintRC %1"), recipes);
    // The fields N9, N10 and N11 at -1 turn on suggested prices, ingredients and costs, the values
    // the options window stores for its ticked boxes.
    session.dbCompany.execute(
        QStringLiteral("UPDATE [General Setups] SET N5 = 2, N9 = -1, N10 = -1, N11 = -1 WHERE [Number] = ?"),
        {Value(recipes)});
    const QString recipeFile = path(QStringLiteral("recipes.htm"));
    ui.answerFile(recipeFile);
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    const QString recipeListing = written(recipeFile);
    EXPECT_TRUE(recipeListing.contains(u"SUGGESTED PRICES:"));
    EXPECT_TRUE(recipeListing.contains(inClass.front()));
    EXPECT_FALSE(recipeListing.contains(others.front()));
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    EXPECT_TRUE(viewer().exportFile().isEmpty()) << "the file is written once";
}

} // namespace
