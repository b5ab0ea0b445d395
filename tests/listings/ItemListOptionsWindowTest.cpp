/*
 * Checks that the item listing options window and its setup row agree, by working the real
 * controls and reading back the row's fields and selection sets. A test takes the number of the
 * immediate setup row, writes any selection sets it needs, and opens the window on that row.
 * Clicks and choices are then compared with fields N1 to N9, with the summary labels, or with the
 * message and report viewer that Run brings up. The row has to exist before the window opens,
 * because the window is opened by its number.
 */
#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "OptionWindowFixture.h"
#include "listings/ListingWindows.h"
#include "listings/core/ListingSetup.h"
#include "listings/frmItemListOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

// The item file listing options window on its setup row: what it shows and stores, its selection sets,
// and Run.
namespace {

using namespace vesk;
using listings::frmItemListOptions;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

class ItemListOptionsWindow : public ListingOptionsWindowTest {
protected:
    // This function hides the base one of the same name, so the call below must be qualified; an
    // unqualified call with an argument would not compile.
    qint32 immediateRow()
    {
        return ListingOptionsWindowTest::immediateRow(QStringLiteral("Item List Immediate"));
    }

    // The second argument is the current item's record number as text; left empty, the window
    // opens without a current item.
    frmItemListOptions& openOptions(qint32 setup, const QString& current = {})
    {
        return openWindow<frmItemListOptions>(setup, current);
    }
    static QString summary(frmItemListOptions& window, int index) { return label(window, index).text(); }
};

TEST_F(ItemListOptionsWindow, AFreshRowShowsBothStatusesAndTheShortFormatAndStoresThem)
{
    const qint32 setup = immediateRow();
    frmItemListOptions& window = openOptions(setup, QStringLiteral("12"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Item File Listing Options Window"));
    // The option buttons share one run of indexes: 0 and 1 choose the items, 2 to 4 the status, 5
    // and 6 the format. N3 and N9 store the index itself, which is why Both is stored as 4 and
    // Short Format as 5.
    EXPECT_TRUE(option(window, 0).value());
    EXPECT_TRUE(option(window, 4).value()) << "Both";
    EXPECT_TRUE(option(window, 5).value()) << "Short Format";
    EXPECT_EQ(field(setup, "N3"), 4);
    EXPECT_EQ(field(setup, "N9"), 5);
    EXPECT_EQ(combo(window, "cboSelectBy").count(), 17);
    EXPECT_EQ(combo(window, "cboSelectBy").currentText(), QStringLiteral("Item Name, Record # / Item"));
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
    // The current item greys what only a run over items uses.
    EXPECT_EQ(
        control<QLabel>(window, QStringLiteral("lblSelections"), 2).palette().color(QPalette::WindowText),
        QColor(128, 128, 128));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemListOptionsWindow, TabGoesFromTheCommandsThroughTheSelectionFiltersAndFormatsToTheOutput)
{
    frmItemListOptions& window = openOptions(immediateRow());
    QStringList order;
    // The walk starts at Run, and its 19 steps match the 19 names expected below.
    QWidget* widget = &control<QPushButton>(window, QStringLiteral("cmdExecute"));
    // The window opens with the focus on its first control, the option "Current Item": Tab then stops
    // at that option of its group only, as it stops at one option of each group it has entered.
    for (int step = 0; step < 19; ++step) {
        // Buttons, check boxes and options are recorded by their caption; a combo box is no
        // QAbstractButton and goes by its object name.
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        order << (button ? button->text() : widget->objectName());
        // The focus chain also holds widgets that do not take Tab, so those are passed over, as is
        // anything outside this window. The chain is a ring, so the loop ends at the next widget
        // that qualifies.
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus) || !window.isAncestorOf(widget));
    }
    EXPECT_EQ(order, (QStringList{"&Run",
                                  "&Help",
                                  "E&xit",
                                  "Current Item",
                                  "cboSelectBy",
                                  "&Item Selection . . .",
                                  "List All Items",
                                  "Report &Class Selection . . .",
                                  "Do All Report Classes",
                                  "All Items",
                                  "Active",
                                  "Inactive",
                                  "Both",
                                  "Unjoined",
                                  "Proxies",
                                  "Members",
                                  "Short Format",
                                  "Detail Format",
                                  "cboOutputType"}));
}

TEST_F(ItemListOptionsWindow, EveryChoiceIsStoredTheMomentItIsMade)
{
    const qint32 setup = immediateRow();
    frmItemListOptions& window = openOptions(setup);
    // Each case names an action, the field it should change and the number that field should then
    // hold.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* field;
        double stored;
    };
    // The cases run in order on one window, so "members again" unticks the box that the case
    // before it ticked. A ticked box is stored as -1 and an unticked one as 0, while option
    // buttons and combo boxes store their index.
    const Case cases[] = {
        {"selected items", [&] { click(option(window, 1)); }, "N1", 1},
        {"by report class", [&] { chooseEntry(combo(window, "cboSelectBy"), 9); }, "N2", 9},
        {"active", [&] { click(option(window, 2)); }, "N3", 2},
        {"all items", [&] { click(box(window, 2)); }, "N4", -1},
        {"unjoined", [&] { click(box(window, 3)); }, "N5", -1},
        {"proxies", [&] { click(box(window, 4)); }, "N6", -1},
        {"members", [&] { click(box(window, 5)); }, "N7", -1},
        {"members again", [&] { click(box(window, 5)); }, "N7", 0},
        {"printer", [&] { chooseEntry(combo(window, "cboOutputType"), 1); }, "N8", 1},
        {"detail", [&] { click(option(window, 6)); }, "N9", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // The field is read straight after the action, with no save or unload between, so a choice
        // that waited for the window to close would fail here.
        EXPECT_EQ(field(setup, c.field), c.stored);
    }
}

TEST_F(ItemListOptionsWindow, TheSetsFollowTheSortAndTheirBoxes)
{
    const qint32 setup = immediateRow();
    // The item set belongs to a setup and a sort order, here order 0, and is written before the
    // window opens so that the first summary can count it.
    select(listings::itemListItemSet(setup, 0),
           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    frmItemListOptions& window = openOptions(setup);
    EXPECT_EQ(summary(window, 0), QStringLiteral("3 Selected"));
    // Ticking the box adds the mark ~MARKALL beside the three numbers and does not replace them,
    // so unticking it brings the summary back to 3 Selected.
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("All Selected"));
    EXPECT_EQ(selections(listings::itemListItemSet(setup, 0)),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("~MARKALL")}));
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("3 Selected"));
    // Order 3 reads another set, which has no rows, while the three numbers stay stored under
    // order 0.
    chooseEntry(combo(window, "cboSelectBy"), 3);
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected")) << "each order has its own set";
}

TEST_F(ItemListOptionsWindow, RunListsTheCurrentItemOrSaysThereIsNone)
{
    const qint32 setup = immediateRow();
    frmItemListOptions& window = openOptions(setup);
    // One answer is queued for the whole test: the first run is refused with a message, and the
    // second raises none.
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    EXPECT_EQ(ui.messages().back(),
              (ui::Message{QStringLiteral("Item Listing Error"),
                           QStringLiteral("Can't print- there is no current item!"), ui::Icon::Exclamation}));
    EXPECT_FALSE(shell::frmReportViewer::instance().isVisible());

    // The listing needs a record number that is on file, and any item of the sample company will
    // do.
    const qint32 item = session.dbCompany
                            .openRecordset(QStringLiteral("SELECT TOP 1 [Record Number] FROM Items"),
                                           db::RecordsetType::Snapshot)
                            .value(u"Record Number")
                            .toLong();
    // The window takes its current item from this carrier label when Run is clicked, so it can be
    // supplied after opening.
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QString::number(item));
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
    // Still the one message from the refused run: listing the current item opens the viewer
    // without announcing a count.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ItemListOptionsWindow, TheItemWindowsPrintFindsTheWindowByItsCaption)
{
    listings::registerListingWindows();
    // The lookup goes by caption and must give the very object that instance() returns, not a
    // second window.
    EXPECT_EQ(shell::loadWindow(QStringLiteral("Item File Listing Options Window")),
              &frmItemListOptions::instance());
    shell::unregisterWindow(QStringLiteral("Item File Listing Options Window"));
}

} // namespace
