// The extras window: its hand-over and finder modes, the ledger accounts with their defaults and sides,
// and the yield calculator with "Apply New", down to a recipe costed on the new costs.

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "finders/FinderPanel.h"
#include "items/ItemWindows.h"
#include "itemstats/ItemStatsWindows.h"
#include "itemstats/frmItemExtras.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "recipes/RecipeWindows.h"
#include "recipes/core/RecipeCosting.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"
#include "support/ItemWindowDriver.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::itemstats::frmItemExtras;

// The supporting-files window as the finder's Edit button hands a table over to it.
class frmItemSupportingFiles : public ui::Form, public ui::DefaultInstance<frmItemSupportingFiles> {
public:
    // The object names are part of the hand-over: the calling item's text arrives in
    // lblCallingItem, and VSIndexMain is the strip named when the window is registered.
    frmItemSupportingFiles()
    {
        setWindowTitle(QStringLiteral("Item Supporting Files Window"));
        addCarrierLabel(QStringLiteral("lblCallingItem"));
        auto* tabs = new ui::TabStrip(this);
        tabs->setObjectName(QStringLiteral("VSIndexMain"));
        // The tests expect tab 9 for ledger accounts and tab 5 for measures, so the strip needs at
        // least ten pages for those indexes to exist.
        for (int tab = 0; tab < 12; ++tab)
            tabs->addTab(new QWidget, QString::number(tab));
    }
};

// The Cabernet of the house (purchase cost $120 a case, LCD costs .3864, .4022, .3904, yield 100) is
// the one line of recipe 167.
constexpr qint32 cabernet = 143;
// The same number serves as the recipe to cost and as the item whose unit cost is read back,
// because a recipe's cost is stored on its own item record.
constexpr qint32 cabernetGlass = 167;

// Tests open the window on an item, drive it by focus, clicks and keys, and then compare what it
// shows with the Items and Item Extension tables. Much of the window's work happens when a field
// or an item is left, so the helpers differ in whether they end inside a field or move on from it.
// Letting events run after each step gives that work time to finish before anything is read.
class ItemExtrasTest : public ShellWindowTest {
protected:
    // The company is opened first because the formats are set on its session. Expected texts such
    // as "16.00" and "133.33%" depend on these formats, and the windows must be registered before
    // one can be opened by its caption.
    ItemExtrasTest()
    {
        openSampleCompany();
        shell::SetNumberFormats(session.formats, 1, 1, 1, 0, 0, Value(qint16(0)));
        items::registerItemWindows();
        recipes::registerRecipeWindows();
        itemstats::registerItemStatsWindows();
    }

    frmItemExtras& window() { return frmItemExtras::instance(); }
    // The caller is the name of the window the item is handed over from. The tests that use the
    // default behave as if the user came from the item main window.
    frmItemExtras& openOn(qint32 item, const QString& caller = QStringLiteral("frmItemMain"))
    {
        vesk::testing::openItemWindowOn(QStringLiteral("Item Extras Window"), item, caller);
        return window();
    }
    template <class Control = QWidget> Control& find(const QString& name)
    {
        return control<Control>(window(), name);
    }
    template <class Control = QWidget> Control& find(const QString& name, int index)
    {
        return control<Control>(window(), name, index);
    }
    QString text(const QString& name) { return controlText(window(), name); }
    // In the first yield line, 12 is the raw weight, 22 the prepared weight, 32 the loss, 42 the
    // change in percent and 43 raw over prepared.
    QString result(int index)
    {
        return controlText(window(), ui::controlArrayName(QStringLiteral("lblYieldResult"), index));
    }
    QString shownItem() { return text(QStringLiteral("fraItemNumber")); }
    // This moves the focus without a mouse press, as the keyboard would. The account boxes treat
    // the two differently, so a test that needs the accounts listed must use clickAccount.
    void enter(QWidget& field)
    {
        field.setFocus(Qt::OtherFocusReason);
        letEventsRun();
    }
    void enter(const QString& name) { enter(find(name)); }
    // The user clicks into an account box: its focus, then its click.
    void clickAccount(int index)
    {
        // Both steps are needed: focus alone leaves the items in the finder, and it is the click
        // that lists the ledger accounts.
        QWidget& box = find(QStringLiteral("txtAccount"), index);
        enter(box);
        QTest::mouseClick(&box, Qt::LeftButton);
        letEventsRun();
    }
    void showTab(int tab)
    {
        chooseTab(find<ui::TabStrip>(QStringLiteral("VSIndexMain")), tab);
        letEventsRun();
    }
    void chooseItem(qint32 item) { vesk::testing::chooseItemInFinder(window(), item); }
    // The user types `text` into the entry, which it enters first, and leaves it for the next one.
    void typeInto(const QString& name, const QString& typed)
    {
        // Entering the field first also leaves the previous one, which takes over its typing. The
        // keys are sent one by one so that the field can refuse single characters, and the cursor
        // stays in the field, so this entry is not yet taken over when the helper returns.
        enter(name);
        auto& entry = find<QLineEdit>(name);
        entry.selectAll();
        QTest::keyClick(&entry, Qt::Key_Delete);
        QTest::keyClicks(&entry, typed);
        letEventsRun();
    }
    void weigh(const char* rawQty, const char* rawMeasure, const char* preparedQty,
               const char* preparedMeasure)
    {
        showTab(frmItemExtras::YieldTab);
        typeInto(QStringLiteral("txtYieldBegQty1"), QString::fromLatin1(rawQty));
        typeInto(QStringLiteral("txtYieldBegMeas1"), QString::fromLatin1(rawMeasure));
        typeInto(QStringLiteral("txtYieldEndQty1"), QString::fromLatin1(preparedQty));
        typeInto(QStringLiteral("txtYieldEndMeas1"), QString::fromLatin1(preparedMeasure));
        // Moving on to the second line leaves the last measure box. Without this step the prepared
        // measure would still be unfinished typing when the results are read.
        enter(QStringLiteral("txtYieldEndQty2"));
    }
    Value stored(qint32 item, const QString& field)
    {
        return vesk::testing::storedItemField(session.dbCompany, item, field);
    }
    Value extension(qint32 item, const QString& field)
    {
        // The row is looked up by item number in a new snapshot. An item need not have an
        // extension row, and "(no row)" lets a test prove that none was written, which an empty
        // value could not.
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [Item Extension] WHERE [Item Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(item)});
        return row.eof() ? Value(QStringLiteral("(no row)")) : row.value(field);
    }
    bool finderEnabled() { return find(QStringLiteral("grdPickList")).isEnabled(); }
    QString finderRow(const char* field)
    {
        // The record is read from the finder's own data control, so it is the row the finder
        // stands on. At either end there is no current record, and the answer is an empty text.
        db::Recordset& rows =
            find<finders::FinderPanel>(QStringLiteral("fraPickListGrid")).datPickList().recordset();
        return rows.eof() || rows.bof() ? QString() : rows.value(QString::fromLatin1(field)).toText();
    }
    void run(const QString& jetSql) { session.dbCompany.execute(jetSql, db::OnRowError::Fail); }
};

TEST_F(ItemExtrasTest, OpenedOnAnItemItShowsItHighlightedInTheFinder)
{
    frmItemExtras& opened = openOn(cabernet);
    EXPECT_EQ(opened.windowTitle(), QStringLiteral("Item Extras Window"));
    EXPECT_EQ(shownItem(), QStringLiteral("143"));
    EXPECT_EQ(text(QStringLiteral("txtNameName")), QStringLiteral("Cabernet, House 750ml"));
    EXPECT_EQ(finderRow("Record Number"), QStringLiteral("143"));
    EXPECT_TRUE(opened.tag().isEmpty());
    auto& tabs = find<ui::TabStrip>(QStringLiteral("VSIndexMain"));
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("&1 Ledger Accounts"));
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("&2 Yield Calculator"));
    // Print, Tools and Help grey the finder until the name field is entered again.
    for (const char* button : {"cmdToolBarPrint", "cmdToolBarTools", "cmdToolBarHelp"}) {
        SCOPED_TRACE(button);
        click(find<QPushButton>(QString::fromLatin1(button)));
        letEventsRun();
        EXPECT_FALSE(finderEnabled());
        // The focus goes to an account box first because setting it on a field that already has it
        // sends no focus event, and the finder would then stay grey.
        enter(QStringLiteral("txtAccount(11)"));
        enter(QStringLiteral("txtNameName"));
        EXPECT_TRUE(finderEnabled());
    }
    // New asks a question, and Cancel must leave item 143 shown. The finder is grey afterwards,
    // just as it is after the other three buttons.
    ui.answerMessage(ui::Answer::Cancel);
    click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
    letEventsRun();
    EXPECT_FALSE(finderEnabled());
    EXPECT_EQ(shownItem(), QStringLiteral("143"));
}

TEST_F(ItemExtrasTest, AnItemWithoutExtrasShowsTheDefaultsAndStoresNothingUntilTheUserChangesThem)
{
    // Item 143 has no extension row in the sample company, so the names read here are defaults
    // supplied by the window and not stored values.
    openOn(cabernet);
    EXPECT_EQ(text(QStringLiteral("txtAccount(11)")), QStringLiteral("Begin Fd Stock"));
    EXPECT_EQ(text(QStringLiteral("txtAccount(23)")), QStringLiteral("Food Sales"));
    EXPECT_EQ(text(QStringLiteral("txtAccount(53)")), QStringLiteral("Product'n Cost"));
    for (int index : {11, 21, 23, 53})
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("cmdAccount"), index).isChecked()) << index;
    // Looking at the item and leaving it, for another item or another window, keeps the file as it was.
    showTab(frmItemExtras::YieldTab);
    // Leaving for another window puts the window's own name in its tag. Showing it again must
    // bring back item 143, still without writing a row.
    vesk::testing::activateAnotherWindow();
    EXPECT_EQ(window().tag(), QStringLiteral("frmItemExtras"));
    window().Show();
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("143"));
    showTab(frmItemExtras::AccountsTab);
    chooseItem(144);
    EXPECT_EQ(extension(cabernet, QStringLiteral("Beg Inv Acct")), Value(QStringLiteral("(no row)")));
    // A box of blanks counts as empty; the user's typing stores the row with the names shown.
    run(QStringLiteral(
        "INSERT INTO [Item Extension] ([Item Record Number], [Waste Acct]) VALUES (144, '   ')"));
    // The row for 144 was written behind the window's back while 144 was shown. Going to another
    // item and back makes the window read it.
    chooseItem(cabernet);
    chooseItem(144);
    EXPECT_EQ(text(QStringLiteral("txtAccount(52)")), QStringLiteral("Food Wasted"));
    chooseItem(cabernet);
    // The typing is stored only when the next line chooses another item. The new row then holds
    // 5010 together with the default names that were on show, such as "Begin Fd Stock".
    typeInto(QStringLiteral("txtAccount(12)"), QStringLiteral("5010"));
    chooseItem(144);
    EXPECT_EQ(extension(cabernet, QStringLiteral("Stock Adj Acct")), Value(QStringLiteral("5010")));
    EXPECT_EQ(extension(cabernet, QStringLiteral("Beg Inv Acct")), Value(QStringLiteral("Begin Fd Stock")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemExtrasTest, TheSideButtonsStoreTheSideAtOnce)
{
    openOn(cabernet);
    auto& sales = find<QPushButton>(QStringLiteral("cmdAccount"), 23);
    auto& beginning = find<QPushButton>(QStringLiteral("cmdAccount"), 11);
    // A button that is down stands for the side opposite to the account's normal one. Sales
    // therefore goes to "1" when pressed and back to "2", while the beginning stock goes to "2"
    // and back to "1". The first press also has to create the row, as the item has none.
    click(sales);
    letEventsRun();
    EXPECT_EQ(extension(cabernet, QStringLiteral("Sales DbCr")), Value(QStringLiteral("1")));
    EXPECT_EQ(extension(cabernet, QStringLiteral("Item Record Number")), Value(cabernet));
    click(sales);
    letEventsRun();
    EXPECT_EQ(extension(cabernet, QStringLiteral("Sales DbCr")), Value(QStringLiteral("2")));
    click(beginning);
    letEventsRun();
    EXPECT_EQ(extension(cabernet, QStringLiteral("Beg Inv DbCr")), Value(QStringLiteral("2")));
    click(beginning);
    letEventsRun();
    EXPECT_EQ(extension(cabernet, QStringLiteral("Beg Inv DbCr")), Value(QStringLiteral("1")));
    // "1" on the credit-normal Sales shows the button down.
    run(QStringLiteral("UPDATE [Item Extension] SET [Sales DbCr] = '1' WHERE [Item Record Number] = 143"));
    // The side was changed directly in the table, so the item is left and chosen again to have the
    // buttons set from the stored row.
    chooseItem(144);
    chooseItem(cabernet);
    EXPECT_TRUE(sales.isChecked());
    EXPECT_FALSE(beginning.isChecked());
}

TEST_F(ItemExtrasTest, TheFinderFollowsTheFieldAndItsEditButtonOpensTheTable)
{
    // The local window is registered as the one the Edit button opens. showOnTab is given the name
    // of its tab strip, so each table can be shown on its own page.
    shell::registerWindow({.caption = QStringLiteral("Item Supporting Files"),
                           .load = []() -> ui::Form& { return frmItemSupportingFiles::instance(); },
                           .open = shell::showOnTab(QStringLiteral("VSIndexMain"), true)});
    // The account is added before the window opens. Its description begins with "Food" and its
    // number does not, so typing "Food" finds it only under the description sort.
    run(QStringLiteral("INSERT INTO [Chart of Accounts] ([Account Number], [Description], [Type]) "
                       "VALUES ('4010', 'Food Sales', 'C')"));
    openOn(cabernet);
    // The item list has no table to edit: its Edit button is out of sight, not an empty box.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("cmdPickListEdit")).isVisible());
    // Tabbed into, an account box leaves the items in the finder; a pick there chooses no account.
    enter(QStringLiteral("txtAccount(23)"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Item Name &Finder"));
    clickAccount(23);
    EXPECT_EQ(text(QStringLiteral("lblPickListSort")), QStringLiteral("Ledger Accounts S&ort"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Account Number &Finder"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("cmdPickListEdit")).text(),
              QStringLiteral("&Edit Ledger Accounts"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdPickListEdit")).isVisible());
    // The description sort is remembered for this box alone.
    chooseEntry(find<ui::ComboBox>(QStringLiteral("cboPickListSort")), 1);
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Account Description &Finder"));
    // Box 11 must still be on entry 0, the account number sort, after box 23 was set to entry 1.
    // Going back to 23 then shows that its own choice was kept.
    clickAccount(11);
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex(), 0);
    clickAccount(23);
    EXPECT_EQ(find<ui::ComboBox>(QStringLiteral("cboPickListSort")).listIndex(), 1);
    // The chart's 4010 goes into the Sales box.
    typeInto(QStringLiteral("txtPickListFind"), QStringLiteral("Food"));
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("txtAccount(23)")), QStringLiteral("4010"));
    // With the accounts still listed, entering another box by the keyboard and picking stays harmless.
    enter(QStringLiteral("txtAccount(11)"));
    // The finder still lists accounts while box 11 has the focus without a click. The pick must
    // not be taken for an item number, so the window has to stay on 143.
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    EXPECT_EQ(shownItem(), QStringLiteral("143"));

    // Clicking makes Sales the finder's box again, since box 11 was entered in between. Edit then
    // hands over the account it holds, 4010.
    clickAccount(23);
    click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
    letEventsRun();
    frmItemSupportingFiles& supporting = frmItemSupportingFiles::instance();
    EXPECT_EQ(supporting.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QStringLiteral("4010"));
    EXPECT_EQ(supporting.tag(), QStringLiteral("frmItemExtras"));
    EXPECT_EQ(control<ui::TabStrip>(supporting, QStringLiteral("VSIndexMain")).currentTab(), 9);
    // Left for the other window, the item was stored with the account picked.
    EXPECT_EQ(extension(cabernet, QStringLiteral("Sales Account")), Value(QStringLiteral("4010")));

    window().Show();
    letEventsRun();
    showTab(frmItemExtras::YieldTab);
    // Two letters are enough to bring the finder to Pound. The supporting window receives that
    // full name and not the "Po" that was typed.
    typeInto(QStringLiteral("txtYieldBegMeas1"), QStringLiteral("Po"));
    EXPECT_EQ(text(QStringLiteral("lblPickListFind")), QStringLiteral("Measure Name &Finder"));
    EXPECT_EQ(finderRow("Unit Name"), QStringLiteral("Pound"));
    click(find<QPushButton>(QStringLiteral("cmdPickListEdit")));
    letEventsRun();
    EXPECT_EQ(supporting.carrierLabel(QStringLiteral("lblCallingItem"))->text(), QStringLiteral("Pound"));
    EXPECT_EQ(control<ui::TabStrip>(supporting, QStringLiteral("VSIndexMain")).currentTab(), 5);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemExtrasTest, OnePoundRawAndTwelveOuncesPrepared)
{
    openOn(cabernet);
    // One pound is 16 ounces, of which 12 are left: the loss is 4, the change -4/16 = -25%, the
    // new yield 12/16 = 75%, and raw over prepared 16/12 = 133.33%.
    weigh("1", "Pound", "12", "Ounce");
    EXPECT_EQ(text(QStringLiteral("txtYieldBegMeas1")), QStringLiteral("Pound"));
    EXPECT_EQ(result(12), QStringLiteral("16.00"));
    EXPECT_EQ(result(22), QStringLiteral("12.00"));
    EXPECT_EQ(result(32), QStringLiteral("4.00"));
    EXPECT_EQ(result(42), QStringLiteral("-25.00%"));
    EXPECT_EQ(result(43), QStringLiteral("133.33%"));
    EXPECT_EQ(text(QStringLiteral("lblYieldNew")), QStringLiteral("75.00%"));
    EXPECT_EQ(text(QStringLiteral("lblYieldCurrent")), QStringLiteral("100.00%"));
    // Working it out changes none of the item's costs.
    EXPECT_DOUBLE_EQ(stored(cabernet, QStringLiteral("Yield Percent")).toDouble(), 100.0);
}

TEST_F(ItemExtrasTest, WithoutARawOrAPreparedWeightApplyOnlyBeeps)
{
    openOn(cabernet);
    const Value cost = stored(cabernet, QStringLiteral("Ing LCD Cost"));
    struct Case {
        const char* name;
        const char* raw;
        const char* prepared;
        const char* change;
        const char* newYield;
    };
    // With no raw weight, the change and the new yield would both divide by zero and show dashes.
    // With nothing prepared they can be worked out, 0/16 = 0% and -100%, but raw over prepared
    // cannot. That figure is missing in both cases, and Apply refuses both.
    for (const Case& c : {Case{"no raw weight", "0", "12", " -- ", " -- "},
                          Case{"nothing prepared", "1", "0", "-100.00%", "0.00%"}}) {
        SCOPED_TRACE(c.name);
        weigh(c.raw, "Pound", c.prepared, "Ounce");
        EXPECT_EQ(result(43), QStringLiteral(" -- "));
        EXPECT_EQ(result(42), QString::fromLatin1(c.change));
        EXPECT_EQ(text(QStringLiteral("lblYieldNew")), QString::fromLatin1(c.newYield));
        // Beeps are counted from here because the first case has already added one. Exactly one
        // more must come from the press.
        const int beepsBefore = vesk::testing::beepCount(ui);
        click(find<QPushButton>(QStringLiteral("cmdYieldApplyNew")));
        letEventsRun();
        EXPECT_EQ(vesk::testing::beepCount(ui), beepsBefore + 1);
        EXPECT_EQ(stored(cabernet, QStringLiteral("Ing LCD Cost")), cost);
    }
}

TEST_F(ItemExtrasTest, QuantitiesTakeDigitsAndAPointAndMeasuresComeFromTheList)
{
    openOn(cabernet);
    // The yield page is opened before the items are changed, so that item 143 is loaded while this
    // page is the one showing.
    showTab(frmItemExtras::YieldTab);
    // Shown on this page, an item's empty quantities read 0.
    chooseItem(144);
    chooseItem(cabernet);
    EXPECT_EQ(text(QStringLiteral("txtYieldBegQty2")), QStringLiteral("0"));
    // A key that cannot be part of a number is refused in words; the quantity keeps the number.
    ui.answerMessage(ui::Answer::OK);
    // Two answers are needed, one for the "a" and one for the "x". The 2, the point and the 5 are
    // accepted, which leaves 2.5, and the message quotes the text as it would have read with the
    // refused key, "2a".
    ui.answerMessage(ui::Answer::OK);
    typeInto(QStringLiteral("txtYieldBegQty1"), QStringLiteral("2a.5x"));
    EXPECT_EQ(text(QStringLiteral("txtYieldBegQty1")), QStringLiteral("2.5"));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The Beginning Quantity '2a' is not a number: the 'a' was left "
                             "out.  Type the beginning quantity with digits and a point, "
                             "such as 0.5."));
    // Passing through an empty measure box leaves it empty, whatever the finder stands on.
    enter(QStringLiteral("txtYieldBegMeas1"));
    EXPECT_FALSE(finderRow("Unit Name").isEmpty());
    // Going on to the next field leaves the measure box empty. The finder is standing on a measure
    // at that moment, and its name must not be filled in.
    enter(QStringLiteral("txtYieldEndQty1"));
    EXPECT_EQ(text(QStringLiteral("txtYieldBegMeas1")), QString());
}

// A yield line's measure is a weight measure named by its name, its abbreviation or the start of its name,
// in any letter case and whatever blanks around it; the line's weight in LCD units follows it. A text that
// names none is refused in words and stays in the box for the user to mend, as the box is left and again
// as the window is closed, which it keeps; the item keeps the measure it had.
TEST_F(ItemExtrasTest, AYieldLinesMeasureIsTheMeasureTyped)
{
    // A field can be left by key or by mouse, and the measure has to be checked in the same way
    // for both.
    enum class Leave { Tab, Click };
    struct Case {
        const char* typed;
        Leave leave;
        const char* measure; // nullptr: refused
        double rawWeight;    // 12 of the measure, in LCD units
    };
    // The weights are 12 times the measure in ounces: 12 * 16 = 192 for a pound and 12 * 35.273962
    // = 423.287544 for a kilo. "Lbs" is longer than the abbreviation Lb and begins no measure's
    // name, so it is refused and the line keeps its 12 ounces. An empty measure is accepted and
    // gives no weight.
    const Case cases[] = {
        {"Pound", Leave::Tab, "Pound", 192},
        {"POUND", Leave::Click, "Pound", 192},
        {"lb", Leave::Click, "Pound", 192},
        {"OZ", Leave::Tab, "Ounce", 12},
        {"kil", Leave::Click, "Kilo", 423.287544},
        {" kil ", Leave::Tab, "Kilo", 423.287544},
        {"", Leave::Tab, "", 0},
        {"Lbs", Leave::Tab, nullptr, 12},
        {"Lbs", Leave::Click, nullptr, 12},
    };
    const QString refusal =
        QStringLiteral("No weight measure is named or abbreviated 'Lbs', and none has a name "
                       "beginning with it.  The weight measures are Gram (G), Kilo (Kg), Ounce (Oz) "
                       "and Pound (Lb).  Type or choose one of them, or add 'Lbs' to the measures.  "
                       "The item's yield measure stays as it was.");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.typed << (c.leave == Leave::Tab ? "' Tab" : "' click"));
        // Every case starts from the same row, 12 ounces raw. It is replaced while the window is
        // closed, so the opening below reads it and nothing from the case before is left.
        run(QStringLiteral("DELETE FROM [Item Extension] WHERE [Item Record Number] = 143"));
        run(QStringLiteral(
            "INSERT INTO [Item Extension] ([Item Record Number], [SYC Raw Qty 1], [SYC Raw Wt 1]) "
            "VALUES (143, '12', 'Ounce')"));
        frmItemExtras& opened = openOn(cabernet);
        showTab(frmItemExtras::YieldTab);
        // This is made anew for each case, so the counts of answered boxes start at zero.
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        // The box is left in the way the case asks for, since leaving is what starts the check.
        // The same steps serve later to type the valid measure back.
        const auto typeAndLeave = [&](const QString& typed) {
            enter(QStringLiteral("txtYieldBegMeas1"));
            replaceText(find(QStringLiteral("txtYieldBegMeas1")), typed);
            if (c.leave == Leave::Tab)
                pressKeyWhereFocused(Qt::Key_Tab);
            else
                QTest::mouseClick(&find(QStringLiteral("txtYieldEndQty1")), Qt::LeftButton);
            letEventsRun();
        };
        typeAndLeave(QString::fromLatin1(c.typed));
        if (c.measure) {
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(text(QStringLiteral("txtYieldBegMeas1")), QString::fromLatin1(c.measure));
        } else {
            // These are assertions because the lines below read the first box, which would not
            // exist if the refusal had not come.
            ASSERT_TRUE(boxes.focusBack());
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Measure"));
            EXPECT_EQ(boxes.answered()[0].text, refusal);
            EXPECT_EQ(text(QStringLiteral("txtYieldBegMeas1")), QStringLiteral("Lbs"));
            // The close box: refused in the same words, the window kept with the typing.
            opened.subWindow()->close();
            // Closing is itself a way of leaving the box, so the check runs again and must stop
            // the close. The box then shows "Lbs" while the table still says Ounce.
            letEventsRun();
            ASSERT_TRUE(boxes.focusBack());
            EXPECT_TRUE(frmItemExtras::isLoaded());
            ASSERT_EQ(boxes.answered().size(), 2u);
            EXPECT_EQ(boxes.answered()[1], boxes.answered()[0]);
            EXPECT_EQ(text(QStringLiteral("txtYieldBegMeas1")), QStringLiteral("Lbs"));
            EXPECT_EQ(extension(cabernet, QStringLiteral("SYC Raw Wt 1")), Value(QStringLiteral("Ounce")));
            // The user types the measure back.
            typeAndLeave(QStringLiteral("Ounce"));
        }
        // The measure is now one that exists, so this close goes through and stores the row. The
        // checks of the measure and its weight can only come after it.
        opened.subWindow()->close();
        letEventsRun();
        EXPECT_FALSE(frmItemExtras::isLoaded());
        // A refused case ends with two boxes, one from leaving the field and one from the first
        // close. Typing Ounce back and closing again must add no third.
        EXPECT_EQ(boxes.answered().size(), c.measure ? 0u : 2u);
        const Value measure = extension(cabernet, QStringLiteral("SYC Raw Wt 1"));
        // An emptied measure may be stored as Null or as an empty text, and both count as no
        // measure.
        EXPECT_EQ(measure.isNull() ? QString() : measure.toText(),
                  QString::fromLatin1(c.measure ? c.measure : "Ounce"));
        const Value rawWeight = extension(cabernet, QStringLiteral("SYC Beg Wt LCD"));
        EXPECT_NEAR(rawWeight.isNull() ? 0 : vb::Val(rawWeight.toText()), c.rawWeight, 1e-4);
    }
}

TEST_F(ItemExtrasTest, ApplyNewRescalesTheCostsAndTheRecipeFollowsOnRecosting)
{
    QString visited;
    // The recipe is costed once before the change, so that both unit costs come from the same
    // calculation and differ only by the new ingredient costs.
    recipes::CostRecipe(session.dbCompany, cabernetGlass, visited);
    const double glassBefore = stored(cabernetGlass, QStringLiteral("Pur Unit Cost")).toDouble();
    const Value costs[] = {stored(cabernet, QStringLiteral("Ing LCD Cost")),
                           stored(cabernet, QStringLiteral("Ing LCD Ppt Cost")),
                           stored(cabernet, QStringLiteral("Ing LCD Prd Cost"))};
    openOn(cabernet);
    // 8 of 10 ounces is a yield of 80%. Going down from 100% multiplies each cost by 100/80 =
    // 1.25, so an LCD cost of .3864 becomes .483.
    weigh("10", "Ounce", "8", "Ounce");
    click(find<QPushButton>(QStringLiteral("cmdYieldApplyNew")));
    letEventsRun();
    EXPECT_EQ(text(QStringLiteral("lblYieldCurrent")), QStringLiteral("80.00%"));
    EXPECT_DOUBLE_EQ(stored(cabernet, QStringLiteral("Yield Percent")).toDouble(), 80.0);
    const char* fields[] = {"Ing LCD Cost", "Ing LCD Ppt Cost", "Ing LCD Prd Cost"};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(stored(cabernet, QString::fromLatin1(fields[i])).toDouble(), costs[i].toDouble() * 1.25,
                    1e-12)
            << fields[i];
    // The list of visited recipes is filled by the costing and passed in again, so it is emptied
    // to let the second run start as the first did.
    visited.clear();
    recipes::CostRecipe(session.dbCompany, cabernetGlass, visited);
    // The glass has the Cabernet as its only line, so its whole unit cost must grow by the same
    // 1.25. The recipe is costed again first, as its stored cost is not read until then.
    EXPECT_NEAR(stored(cabernetGlass, QStringLiteral("Pur Unit Cost")).toDouble(), glassBefore * 1.25, 1e-9);
}

TEST_F(ItemExtrasTest, AStoredYieldOfZeroCountsAsAHundredAndNeverZeroesTheCosts)
{
    struct Case {
        const char* name;
        const char* yield;
    };
    // The yield goes into the statement as bare SQL text, so "Null" stores an empty field and not
    // a word.
    for (const Case& c : {Case{"zero", "0"}, Case{"empty", "Null"}}) {
        SCOPED_TRACE(c.name);
        run(QStringLiteral(
                "UPDATE Items SET [Yield Percent] = %1, [Ing LCD Cost] = 0.4, [Ing LCD Ppt Cost] = 0.4, "
                "[Ing LCD Prd Cost] = 0.4 WHERE [Record Number] = 143")
                .arg(QString::fromLatin1(c.yield)));
        openOn(cabernet);
        weigh("10", "Ounce", "8", "Ounce");
        EXPECT_EQ(text(QStringLiteral("lblYieldCurrent")), QStringLiteral("100.00%"));
        click(find<QPushButton>(QStringLiteral("cmdYieldApplyNew")));
        letEventsRun();
        // Counted as 100, the old yield gives 0.4 * 100/80 = 0.5. Used as it is stored, a zero
        // would make the factor 0/80 and wipe out the cost.
        EXPECT_NEAR(stored(cabernet, QStringLiteral("Ing LCD Cost")).toDouble(), 0.5, 1e-12);
        EXPECT_NEAR(stored(cabernet, QStringLiteral("Ing LCD Prd Cost")).toDouble(), 0.5, 1e-12);
        EXPECT_DOUBLE_EQ(stored(cabernet, QStringLiteral("Yield Percent")).toDouble(), 80.0);
        // The next case rewrites the item directly in the table, so the window is unloaded here
        // and reads the new values when it is opened again.
        ASSERT_TRUE(window().Unload());
        letEventsRun();
    }
}

} // namespace
