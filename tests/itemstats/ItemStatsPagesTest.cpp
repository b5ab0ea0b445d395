// The statistics window's pages: the display units an item offers, the Order page and its entries typed
// in the display unit, the Activity page.

#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>

#include "ItemStatsFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::itemstats::frmItemStats;

// Gathers the texts in list order so that a test can compare the whole list at once: a missing,
// extra or misplaced entry fails the same expectation. A combo without entries gives an empty
// list.
QStringList entriesOf(const ui::ComboBox& combo)
{
    QStringList entries;
    for (int entry = 0; entry < combo.count(); ++entry)
        entries << combo.itemText(entry);
    return entries;
}

// One open window takes the four items in turn, so each choice has to replace the entries of the
// item before it. The lists run from four entries for 146 to one for 151, so an entry left over
// from a longer list would show.
TEST_F(ItemStatsTest, EachItemOffersTheUnitsOfItsType)
{
    struct Case {
        qint32 item;
        QStringList entries;
    };
    const Case cases[] = {
        {146, {"Purchase: Case", "Count: Bottle", "Sale: Bottle", "Unit Use: Unit"}},
        {106, {"Purchase: Case", "Count: Quart", "Volume Use: Cup"}},
        {151, {"Sale: Serving"}},
        {171, {"Batch: Batch", "Weight Use: Ounce"}},
    };
    openFromMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        chooseItem(c.item);
        const auto& units = find<ui::ComboBox>(QStringLiteral("cboDisplayUnits"));
        EXPECT_EQ(entriesOf(units), c.entries);
        // A newly chosen item stands on its first unit. Item 151 has one entry, so index 0 is the
        // sole valid choice there.
        EXPECT_EQ(units.listIndex(), 0);
    }
}

// The same record is read in cases and then in bottles. Quantities are multiplied by 24 on the
// change while money stays as it is: 3 cases worth $60.00 become 72 bottles worth $60.00.
TEST_F(ItemStatsTest, TheOrderPageShowsTheItemInTheChosenUnit)
{
    // The record is changed before the window opens on it, so the page's first reading already has
    // these figures. The quantities are in cases, the item's purchase unit.
    run(QStringLiteral(
        "UPDATE Items SET [Stock On Hand Qty] = 3, [Stock On Hand Val] = 60, [Receipts Qty Curr] = 2, "
        "[Receipts Val Curr] = 40, [Usage Qty Curr] = 0.5, [Usage Val Curr] = 10, "
        "[Last Count Date] = #3/1/2026#, [Min Par Level] = 4, [Max Par Level] = 8, "
        "[Standard Order] = 2 WHERE [Record Number] = 146"));
    openOn(146);
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 100), QStringLiteral("On Hand 3/1/26:"));
    EXPECT_EQ(find<QGroupBox>(QStringLiteral("fraOrder")).title(), QStringLiteral("All Quantities in Cases"));
    // The rows show what moved after the count: the period's receipts and usage in the item record are
    // not on file after it, and the count is the estimate.
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 151), QStringLiteral("0.00"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 161), QStringLiteral("3.00"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 162), QStringLiteral("$60.00"));
    // The minimum par of 4 less the 3 on hand leaves 1 case to build.
    EXPECT_EQ(text(QStringLiteral("fraOrderBuildToPar")), QStringLiteral("1.00"));
    EXPECT_EQ(text(QStringLiteral("lblOrderLastOrderRecd"), 0), QStringLiteral("Rec'd on (No Record):"));

    chooseDisplayUnit(1); // bottles, 24 a case
    EXPECT_EQ(find<QGroupBox>(QStringLiteral("fraOrder")).title(),
              QStringLiteral("All Quantities in Bottles"));
    EXPECT_EQ(text(QStringLiteral("lblOrderQtyHead")), QStringLiteral("Bottle Qty"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 101), QStringLiteral("72.00"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 161), QStringLiteral("72.00"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 162), QStringLiteral("$60.00"));
    // The three stored levels are converted the same way: 4 x 24 = 96, 8 x 24 = 192 and 2 x 24 =
    // 48.
    EXPECT_EQ(text(QStringLiteral("txtOrderMinPar")), QStringLiteral("96.00"));
    EXPECT_EQ(text(QStringLiteral("txtOrderMaxPar")), QStringLiteral("192.00"));
    EXPECT_EQ(text(QStringLiteral("txtOrderStdOrd")), QStringLiteral("48.00"));
    // Browsing stores nothing.
    chooseItem(147);
    // Entries are stored when their item is left, so the record is read after 147 is chosen. Had
    // the displayed bottles been stored as they stood, 192 and 96 would be found here instead of 8
    // and 4.
    EXPECT_EQ(stored(146, QStringLiteral("Max Par Level")), Value(8.0));
    EXPECT_EQ(stored(146, QStringLiteral("Min Par Level")), Value(4.0));
}

// Each entry is followed through typing, leaving the field and leaving the item. With 24 bottles a
// case, 48 is stored as 48 / 24 = 2 and 1.5 as 1.5 / 24 = 0.0625.
TEST_F(ItemStatsTest, TheEntriesAreTypedInTheDisplayUnitAndStoredInTheItemsUnit)
{
    openOn(146);
    chooseDisplayUnit(1); // 24 bottles a case
    enter(QStringLiteral("txtOrderMaxPar"));
    replaceText(find<QLineEdit>(QStringLiteral("txtOrderMaxPar")), QStringLiteral("48"));
    // The quantities to build follow as the user types; the entry keeps what the user typed.
    EXPECT_EQ(text(QStringLiteral("txtOrderMaxPar")), QStringLiteral("48"));
    // Moving the focus to the next entry is what turns the typed 48 into 48.00.
    enter(QStringLiteral("txtOrderStdOrd"));
    EXPECT_EQ(text(QStringLiteral("txtOrderMaxPar")), QStringLiteral("48.00"));
    // A key that cannot be part of a number is refused in words; the entry keeps the number.
    for (int refused = 0; refused < 3; ++refused)
        ui.answerMessage(ui::Answer::OK);
    // The a, the minus and the x are each refused with a message, which uses the three answers
    // given beforehand. What remains is 1.5.
    replaceText(find<QLineEdit>(QStringLiteral("txtOrderStdOrd")), QStringLiteral("a-1.5x"));
    EXPECT_EQ(text(QStringLiteral("txtOrderStdOrd")), QStringLiteral("1.5"));
    // Asserted, not just expected, because the next check reads index 2. That third message quotes
    // '1.5x': the a and the minus had already been taken out when the x was typed.
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[2].text,
              QStringLiteral("The Standard Order '1.5x' is not a number: the 'x' was left "
                             "out.  Type the standard order with digits and a point, such "
                             "as 0.5."));
    enter(QStringLiteral("txtOrderMinPar"));
    // Emptied and left, an entry is 0.
    replaceText(find<QLineEdit>(QStringLiteral("txtOrderMinPar")), QString());
    enter(QStringLiteral("txtNameName"));
    EXPECT_EQ(text(QStringLiteral("txtOrderMinPar")), QStringLiteral("0.00"));
    chooseItem(147);
    EXPECT_EQ(stored(146, QStringLiteral("Max Par Level")), Value(2.0));
    EXPECT_EQ(stored(146, QStringLiteral("Standard Order")), Value(0.0625));
    EXPECT_EQ(stored(146, QStringLiteral("Min Par Level")), Value(0.0));
}

// The text shown, "1,234.00", must not come back as a different number. A reading that stopped at
// the comma would store 1. The page is hidden, shown again, entered and left without any typing
// before the item is left.
TEST_F(ItemStatsTest, AStoredParLevelSurvivesItsDisplayWithSeparators)
{
    run(QStringLiteral("UPDATE Items SET [Max Par Level] = 1234 WHERE [Record Number] = 146"));
    openOn(146);
    EXPECT_EQ(text(QStringLiteral("txtOrderMaxPar")), QStringLiteral("1,234.00"));
    showTab(frmItemStats::ActivityTab);
    showTab(frmItemStats::OrderTab);
    enter(QStringLiteral("txtOrderMaxPar"));
    enter(QStringLiteral("txtNameName"));
    chooseItem(147);
    EXPECT_EQ(stored(146, QStringLiteral("Max Par Level")), Value(1234.0));
}

// Null and 0 look alike on the page but differ in the record. Leaving the item without typing must
// keep the Null and not write the 0.00 on display.
TEST_F(ItemStatsTest, AnEmptyParLevelShowsZeroWithoutBeingStored)
{
    run(QStringLiteral("UPDATE Items SET [Min Par Level] = Null WHERE [Record Number] = 151"));
    openOn(151);
    EXPECT_EQ(text(QStringLiteral("txtOrderMinPar")), QStringLiteral("0.00"));
    // The three trailing spaces belong to the expected text.
    EXPECT_EQ(text(QStringLiteral("fraOrderBuildToPar")), QStringLiteral("Above Min. Par   "));
    chooseItem(152);
    EXPECT_TRUE(stored(151, QStringLiteral("Min Par Level")).isNull());
}

// A quantity needs a conversion to be shown in the use unit, and 'Stone' has none, so quantities
// read "Not Set". The value of $64.00 needs no conversion and still shows.
TEST_F(ItemStatsTest, AUseUnitThatIsNoMeasureShowsNotSetAndTakesNoEntry)
{
    run(QStringLiteral(
        "UPDATE Items SET [Use Unit] = 'Stone', [Stock On Hand Qty] = 2, [Stock On Hand Val] = 64 "
        "WHERE [Record Number] = 84"));
    openOn(84);
    // The fixture's beep count runs on, so the test compares the difference: choosing the unusable
    // unit beeps once.
    const int before = beeps();
    chooseDisplayUnit(2);
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 101), QStringLiteral("Not Set"));
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 102), QStringLiteral("$64.00"));
    EXPECT_EQ(text(QStringLiteral("txtOrderMaxPar")), QStringLiteral("Not Set"));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("txtOrderMaxPar")).isReadOnly());
    EXPECT_EQ(beeps() - before, 1);
    showTab(frmItemStats::ActivityTab);
    EXPECT_EQ(activityCell(0, 0), QStringLiteral("Not Set"));
    EXPECT_EQ(activityCell(0, 1), QStringLiteral("$0"));
    chooseItem(85);
    // The words "Not Set" in the entry must not reach the record when the item is left. The level
    // is still a number.
    EXPECT_EQ(stored(84, QStringLiteral("Max Par Level")), Value(2.0));

    // Its own use unit, a pound of the sack's 50: 50 x 16 / 16 pounds a sack.
    run(QStringLiteral("UPDATE Items SET [Use Unit] = 'Pound' WHERE [Record Number] = 84"));
    // The use unit was changed while item 85 was on display, so choosing 84 again makes the window
    // read the new one.
    chooseItem(84);
    showTab(frmItemStats::OrderTab);
    chooseDisplayUnit(2);
    // 2 sacks on hand x 50 pounds a sack = 100.00.
    EXPECT_EQ(text(QStringLiteral("lblOrderSummary"), 101), QStringLiteral("100.00"));
}

// Row 0 comes from the item's usage and row 1 from its receipts. Quantities follow the display
// unit and values do not.
TEST_F(ItemStatsTest, TheActivityPageBeforeAnyHistory)
{
    // No statistics row yet: the current period's figures kept in the item itself still show.
    run(QStringLiteral("UPDATE Items SET [Usage Qty Curr] = 2, [Receipts Val Curr] = 1234.6 "
                       "WHERE [Record Number] = 146"));
    openOn(146);
    const auto& grid = find<QTableView>(QStringLiteral("grdActivity"));
    // The grid is filled when its page is first shown: it has no rows while the Order page is in
    // front and 11 afterwards.
    EXPECT_EQ(grid.model()->rowCount(), 0);
    showTab(frmItemStats::ActivityTab);
    EXPECT_EQ(grid.model()->rowCount(), 11);
    EXPECT_EQ(grid.model()->headerData(8, Qt::Vertical).toString(), QStringLiteral("Sold:"));
    EXPECT_EQ(grid.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("YTD Val"));
    EXPECT_EQ(activityCell(0, 0), QStringLiteral("2.00"));
    EXPECT_EQ(activityCell(0, 2), QStringLiteral("0.00"));
    // Values on this page are rounded to whole dollars, so 1234.6 reads $1,235.
    EXPECT_EQ(activityCell(1, 1), QStringLiteral("$1,235"));
    EXPECT_EQ(activityCell(8, 0), QStringLiteral("0.00"));
    EXPECT_EQ(activityCell(8, 1), QStringLiteral("$0"));
    EXPECT_EQ(text(QStringLiteral("lblActivityUnits")), QStringLiteral("Cases"));
    EXPECT_EQ(text(QStringLiteral("lblActivityDates"), 11), QStringLiteral("Not Set"));
    chooseDisplayUnit(1); // 24 bottles a case
    // 2 cases x 24 = 48.00 bottles, while the receipts value below keeps its dollars.
    EXPECT_EQ(activityCell(0, 0), QStringLiteral("48.00"));
    EXPECT_EQ(activityCell(1, 1), QStringLiteral("$1,235"));
}

} // namespace
