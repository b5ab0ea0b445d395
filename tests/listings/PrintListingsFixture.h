/*
 * Prepares the window registry and the setups table for tests that drive the file listings window,
 * and wraps the clicks and tab changes they make. The constructor registers the listing windows,
 * open() finds the window by its caption, and the destructor takes the registrations back. Each
 * helper that acts on the window lets pending events run before it returns, so a test can check
 * the result at once.
 */
#pragma once

#include <QPushButton>

#include "OptionWindowFixture.h"
#include "listings/ListingWindows.h"
#include "listings/frmPrintListings.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "shell/frmReportViewer.h"

// The file listings window opened from its menu entry on the sample company, with no listing setups to
// begin with.
class PrintListingsWindow : public ListingOptionsWindowTest {
protected:
    PrintListingsWindow()
    {
        // Has to come before open(), which looks the window up by its caption.
        vesk::listings::registerListingWindows();
        // Removes only the three listing types; setups of other types in the sample company stay.
        session.dbCompany.execute(QStringLiteral(
            "DELETE FROM [General Setups] WHERE Type IN ('ItemList', 'RecipeList', 'Listing')"));
    }
    ~PrintListingsWindow() override
    {
        // Windows are registered by caption and forms by name, so each list is undone through its
        // own call. Entries left behind would still be there for the next test in the program.
        for (const char* window : {"Print File Listings Setup Window", "Item File Listing Options Window",
                                   "Recipe Printing Options Window"})
            vesk::shell::unregisterWindow(QString::fromLatin1(window));
        for (const char* form : {"frmPrintListings", "frmRecipePrintOptions"})
            vesk::shell::unregisterForm(QString::fromLatin1(form));
    }

    vesk::listings::frmPrintListings& open()
    {
        vesk::shell::OpenWindowByCaption(QStringLiteral("Print File Listings Setup Window"), vesk::Value());
        vesk::ui::testing::letEventsRun();
        return vesk::listings::frmPrintListings::instance();
    }
    static void toTab(vesk::listings::frmPrintListings& window, int tab)
    {
        vesk::ui::testing::chooseTab(
            vesk::ui::testing::control<vesk::ui::TabStrip>(window, QStringLiteral("VSIndex")), tab);
        vesk::ui::testing::letEventsRun();
    }
    // The names of the setups of a kind, by name.
    QStringList setups(const char* type)
    {
        // The order is that of text, not of numbers: "Item Listing Setup #10" comes before "Item
        // Listing Setup #2".
        vesk::db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Setup FROM [General Setups] WHERE Type = ? ORDER BY Setup"),
            vesk::db::RecordsetType::Snapshot, {vesk::Value(QString::fromLatin1(type))});
        QStringList names;
        for (; !rows.eof(); rows.moveNext())
            names << rows.value(u"Setup").toText();
        return names;
    }
    static void press(vesk::listings::frmPrintListings& window, const char* button)
    {
        vesk::ui::testing::click(
            vesk::ui::testing::control<QPushButton>(window, QString::fromLatin1(button)));
        vesk::ui::testing::letEventsRun();
    }
    vesk::ui::ReportControl& viewer() { return vesk::shell::frmReportViewer::instance().reportControl(); }
};
