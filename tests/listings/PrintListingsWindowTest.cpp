#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "OptionWindowFixture.h"
#include "listings/ListingWindows.h"
#include "listings/frmPrintListings.h"
#include "listings/frmRecipePrintOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "shell/frmReportViewer.h"

// The file listings window: its three tabs of setups, new and deleted setups, the options windows it
// opens, and Run through the window to the preview and to a file.
namespace {

using namespace vesk;
using listings::frmPrintListings;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::chooseTab;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

class PrintListingsWindow : public ListingOptionsWindowTest {
protected:
    PrintListingsWindow()
    {
        listings::registerListingWindows();
        session.dbCompany.execute(QStringLiteral(
            "DELETE FROM [General Setups] WHERE Type IN ('ItemList', 'RecipeList', 'Listing')"));
    }
    ~PrintListingsWindow() override
    {
        for (const char* window : {"Print File Listings Setup Window", "Item File Listing Options Window",
                                   "Recipe Printing Options Window"})
            shell::unregisterWindow(QString::fromLatin1(window));
        for (const char* form : {"frmPrintListings", "frmRecipePrintOptions"})
            shell::unregisterForm(QString::fromLatin1(form));
    }

    frmPrintListings& open()
    {
        shell::OpenWindowByCaption(QStringLiteral("Print File Listings Setup Window"), Value());
        letEventsRun();
        return frmPrintListings::instance();
    }
    static void toTab(frmPrintListings& window, int tab)
    {
        chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndex")), tab);
        letEventsRun();
    }
    // The names of the setups of a kind, by name.
    QStringList setups(const char* type)
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Setup FROM [General Setups] WHERE Type = ? ORDER BY Setup"),
            db::RecordsetType::Snapshot, {Value(QString::fromLatin1(type))});
        QStringList names;
        for (; !rows.eof(); rows.moveNext())
            names << rows.value(u"Setup").toText();
        return names;
    }
    static void press(frmPrintListings& window, const char* button)
    {
        click(control<QPushButton>(window, QString::fromLatin1(button)));
        letEventsRun();
    }
    ui::ReportControl& viewer() { return shell::frmReportViewer::instance().reportControl(); }
};

TEST_F(PrintListingsWindow, EachTabStartsWithADefaultSetup)
{
    frmPrintListings& window = open();
    const qint32 items = window.currentSetup();
    EXPECT_EQ(setups("ItemList"), QStringList{QStringLiteral("Item Listing Setup #%1").arg(items)});
    EXPECT_EQ(field(items, "N9"), 5);
    toTab(window, 1);
    EXPECT_EQ(setups("RecipeList"),
              QStringList{QStringLiteral("Recipe Listing Setup #%1").arg(window.currentSetup())});
    toTab(window, 2);
    const qint32 listing = window.currentSetup();
    EXPECT_EQ(setups("Listing"), QStringList{QStringLiteral("File Listing Setup #%1").arg(listing)});
    EXPECT_TRUE(control<ui::OptionButton>(window, QStringLiteral("optListing"), 3).value());
    EXPECT_EQ(field(listing, "N4"), 3) << "an output never chosen is the screen";
    toTab(window, 0);
    EXPECT_EQ(window.currentSetup(), items) << "no second default setup";
}

TEST_F(PrintListingsWindow, NewAsksFirstAndDeleteNeverLeavesATabEmpty)
{
    frmPrintListings& window = open();
    const qint32 first = window.currentSetup();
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
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Are you sure you want to delete listing setup #%1?").arg(second));
    ui.answerMessage(Answer::Yes);
    press(window, "cmdDeleteProcess");
    ASSERT_EQ(setups("ItemList").size(), 1);
    EXPECT_NE(window.currentSetup(), first);
    EXPECT_TRUE(selections(QStringLiteral("ItemListRC %1").arg(first)).isEmpty());
}

TEST_F(PrintListingsWindow, SetupOptionsOpenTheRecipeOptionsOnTheSetup)
{
    frmPrintListings& window = open();
    toTab(window, 1);
    click(control<QPushButton>(window, QStringLiteral("cmdSetupOptions"), 1));
    letEventsRun();
    listings::frmRecipePrintOptions& options = listings::frmRecipePrintOptions::instance();
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(options.tag(), QString::number(window.currentSetup()));
    EXPECT_TRUE(options.carrierLabel(QStringLiteral("lblCurrentID"))->text().isEmpty());
    options.Unload();
}

TEST_F(PrintListingsWindow, TheVendorsArePrintedToAFileAndThePreview)
{
    frmPrintListings& window = open();
    toTab(window, 2);
    const qint32 setup = window.currentSetup();
    chooseEntry(control<ui::ComboBox>(window, QStringLiteral("cboFileType")),
                QStringLiteral("Vendor/Customer"));
    EXPECT_EQ(field(setup, "N1"), 11);
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboPickListSort")).currentText(),
              QStringLiteral("Company"));
    EXPECT_EQ(setups("Listing"), QStringList{QStringLiteral("File Listing Setup #%1").arg(setup)})
        << "a named setup keeps its name";
    click(control<ui::OptionButton>(window, QStringLiteral("optListing"), 4));
    EXPECT_EQ(field(setup, "N4"), 4);
    click(control<ui::OptionButton>(window, QStringLiteral("optListing"), 5));
    EXPECT_EQ(field(setup, "N4"), 5);
    const QString file = path(QStringLiteral("vendors.htm"));
    ui.answerFile(file);
    press(window, "cmdStartProcess");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(u"Vendors &amp; Customers Table"));
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    EXPECT_TRUE(viewer().exportFile().isEmpty());
}

TEST_F(PrintListingsWindow, TheItemAndRecipeSetupsRunToThePreview)
{
    frmPrintListings& window = open();
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    shell::frmReportViewer::instance().hide();
    toTab(window, 1);
    const qint32 recipes = window.currentSetup();
    session.dbCompany.execute(QStringLiteral("UPDATE [General Setups] SET N9 = -1 WHERE [Number] = ?"),
                              {Value(recipes)});
    ui.answerMessage(Answer::OK);
    press(window, "cmdStartProcess");
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

} // namespace
