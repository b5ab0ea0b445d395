// The New Item Options window, opened from the item main window's New button: its remembered choices
// and model items, the three ways of making an item, and what it shows when done.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ItemMainFixture.h"
#include "items/frmNewItemOptions.h"
#include "platform/ui/OptionButton.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmNewItemOptions;

// Each test opens the window through openFrom, works it with choose and pressOption, and checks
// the widgets against the stored "Item Copy Immediate" row. Option indexes 0 to 2 say how an item
// is made (N1), 3 to 5 what happens when done (N2), and from 6 on which model slot is used (N3).
class NewItemOptionsTest : public ItemMainTest {
protected:
    // The user on item `item` presses New.
    frmNewItemOptions& openFrom(qint32 item)
    {
        openOn(item);
        click(find<QPushButton>(QStringLiteral("cmdToolBarNew")));
        letEventsRun();
        return frmNewItemOptions::instance();
    }
    template <class Control = QWidget> Control& option(const QString& name, int index)
    {
        return control<Control>(frmNewItemOptions::instance(), name, index);
    }
    void choose(int index)
    {
        click(option<ui::OptionButton>(QStringLiteral("optNewItem"), index));
        letEventsRun();
    }
    void pressOption(const char* button)
    {
        click(control<QPushButton>(frmNewItemOptions::instance(), QString::fromLatin1(button)));
        letEventsRun();
    }
    Value setting(const char* field)
    {
        // A new snapshot on each call reads what is stored now, not what the window holds. The
        // "(no row)" text keeps a missing row apart from an empty field.
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'Item Copy Immediate'"),
            db::RecordsetType::Snapshot);
        return row.eof() ? Value(QStringLiteral("(no row)")) : row.value(QString::fromLatin1(field));
    }
    qint32 lastItem()
    {
        // The newest item is taken to be the one with the highest number, so this works only while
        // new items are numbered above the existing ones.
        db::Recordset last = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Max([Record Number]) AS [Last] FROM Items"), db::RecordsetType::Snapshot);
        return last.value(u"Last").toLong();
    }
    // The text colour of a model slot's name and number panels: true for black.
    bool slotBlack(int slot)
    {
        // The panels come in pairs: slot 1 has its name in fraNewItem(4) and its number in
        // fraNewItem(5), slot 2 has 6 and 7. If the two colours differ the test fails but runs on.
        const QColor name =
            option(QStringLiteral("fraNewItem"), 2 * slot + 2).palette().color(QPalette::WindowText);
        const QColor number =
            option(QStringLiteral("fraNewItem"), 2 * slot + 3).palette().color(QPalette::WindowText);
        EXPECT_EQ(name, number);
        return name == QColor(Qt::black);
    }
    QString slotText(int slot, int part)
    {
        // Part 0 is the name and part 1 the number, so slotText(2, 1) reads fraNewItem(7).
        return option<QLabel>(QStringLiteral("fraNewItem"), 2 * slot + 2 + part).text();
    }
};

TEST_F(NewItemOptionsTest, TheFirstUseMakesTheOptionRowAndShowsTheSlotsNotSet)
{
    // The row has to go before the window opens, as it is the opening that must write the defaults
    // checked below.
    run(QStringLiteral("DELETE FROM [General Setups] WHERE [Setup] = 'Item Copy Immediate'"));
    frmNewItemOptions& options = openFrom(84);
    EXPECT_EQ(options.windowTitle(), QStringLiteral("New Item Options"));
    EXPECT_EQ(options.carrierLabel(QStringLiteral("lblCurrentID"))->text(), QStringLiteral("84"));
    EXPECT_EQ(setting("N1").toDouble(), 0);
    EXPECT_EQ(setting("N2").toDouble(), 3);
    EXPECT_EQ(setting("N3").toDouble(), 6);
    EXPECT_EQ(setting("Type"), Value(QStringLiteral("Immediate")));
    for (int index : {0, 3, 6})
        EXPECT_TRUE(option<ui::OptionButton>(QStringLiteral("optNewItem"), index).isChecked()) << index;
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(slotText(slot, 0), QStringLiteral("(Not Set)"));
        EXPECT_EQ(slotText(slot, 1), QStringLiteral("(N/S) "));
        EXPECT_FALSE(slotBlack(slot));
    }
}

TEST_F(NewItemOptionsTest, TheSelectedModelSlotIsBlackWhileAModelIsCopied)
{
    openFrom(84);
    choose(1);
    EXPECT_EQ(setting("N1").toDouble(), 1);
    EXPECT_TRUE(slotBlack(1));
    EXPECT_FALSE(slotBlack(2));
    // A slot's number panel selects it too.
    click(option<QPushButton>(QStringLiteral("cmdNewItem"), 0));
    // Panel 7 is slot 2's number (2 * 2 + 3). Selecting slot 2 stores option index 7, since slot 1
    // is option 6.
    QTest::mouseClick(&option(QStringLiteral("fraNewItem"), 7), Qt::LeftButton);
    letEventsRun();
    EXPECT_EQ(setting("N3").toDouble(), 7);
    EXPECT_FALSE(slotBlack(1));
    EXPECT_TRUE(slotBlack(2));
    // Making an empty item uses no model, so every slot loses its black text although slot 2 was
    // the last one selected.
    choose(2);
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_FALSE(slotBlack(slot)) << slot;
    // The item the user was on became slot 1's model.
    EXPECT_EQ(setting("N4").toDouble(), 84);
    EXPECT_EQ(slotText(1, 0), QStringLiteral("Yellow Onions"));
    EXPECT_EQ(slotText(1, 1), QStringLiteral("84 "));
}

TEST_F(NewItemOptionsTest, RunCopiesTheCurrentItemAndStaysForTheNext)
{
    openFrom(84);
    // Choice 5 keeps the window open after Execute, which lets the loop press it again without
    // reopening. Both runs copy item 84, not the copy just made.
    choose(5);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const qint32 before = lastItem();
        // The answer is given before the press because the message comes up while the press is
        // being handled.
        ui.answerMessage(ui::Answer::OK);
        pressOption("cmdExecute");
        const qint32 made = lastItem();
        EXPECT_GT(made, before);
        // Messages add up over the runs: one after the first, two after the second. The assertion
        // also protects back() from an empty list.
        ASSERT_EQ(ui.messages().size(), std::size_t(run + 1));
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Record Copied Successfully"));
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("'Yellow Onions', #84 is now copied to #%1.").arg(made));
        EXPECT_TRUE(frmNewItemOptions::isLoaded());
    }
}

TEST_F(NewItemOptionsTest, WhenDoneTheItemMainWindowShowsTheNewItemOrTheOriginal)
{
    struct Case {
        int done;
        bool showsNew;
    };
    for (const Case& c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.done);
        openFrom(85);
        choose(c.done);
        ui.answerMessage(ui::Answer::OK);
        pressOption("cmdExecute");
        EXPECT_FALSE(frmNewItemOptions::isLoaded());
        EXPECT_EQ(shownItem(), c.showsNew ? QString::number(lastItem()) : QStringLiteral("85"));
        // An empty tag means the item window has finished its return. Compare the last check of
        // the switch-away test, where the tag is still set.
        EXPECT_TRUE(window().tag().isEmpty());
        // The item window is unloaded so that the second case opens it afresh on 85 and not on the
        // item left by the first.
        ASSERT_TRUE(window().Unload());
        letEventsRun();
    }
}

TEST_F(NewItemOptionsTest, AnEmptyItemIsMadeWithItsNotesAlone)
{
    openFrom(84);
    choose(2);
    ui.answerMessage(ui::Answer::OK);
    pressOption("cmdExecute");
    const qint32 made = lastItem();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Record Created Successfully"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("New empty item #%1 has been created.").arg(made));
    // No "when done" choice is made here, so the stored one applies and the new item is shown.
    EXPECT_EQ(shownItem(), QString::number(made));
}

TEST_F(NewItemOptionsTest, AModelSlotNotSetOrWhoseItemIsGoneMakesNothing)
{
    run(QStringLiteral(
        "UPDATE [General Setups] SET [N1] = 1, [N3] = 7, [N5] = 150 WHERE [Setup] = 'Item Copy "
        "Immediate'"));
    // Slot 2 points at item 150 through N5. Deleting the item before the window opens makes the
    // slot read as not set, while slot 1 has had no model at all.
    run(QStringLiteral("DELETE FROM Items WHERE [Record Number] = 150"));
    openFrom(84);
    EXPECT_EQ(slotText(2, 0), QStringLiteral("(Not Set)"));
    const qint32 before = lastItem();
    for (int slot : {6, 7}) {
        SCOPED_TRACE(slot);
        choose(slot);
        // Cleared on each pass, so the two beeps counted below belong to this slot's two presses,
        // Execute and cmdNewItem(1).
        ui.clearCalls();
        pressOption("cmdExecute");
        click(option<QPushButton>(QStringLiteral("cmdNewItem"), 1));
        letEventsRun();
        EXPECT_EQ(beeps(), 2);
        EXPECT_TRUE(ui.messages().empty());
        EXPECT_EQ(lastItem(), before);
        EXPECT_TRUE(frmNewItemOptions::isLoaded());
    }
}

TEST_F(NewItemOptionsTest, ExitOrAnotherWindowClosesItShowingTheItemAsChosen)
{
    // Nothing made yet: "show the new record" shows the item the user came from.
    openFrom(86);
    pressOption("cmdExit");
    EXPECT_FALSE(frmNewItemOptions::isLoaded());
    EXPECT_EQ(shownItem(), QStringLiteral("86"));

    // Another window becoming active closes it the same way; staying only closes it.
    openFrom(87);
    choose(5);
    switchAway();
    EXPECT_FALSE(frmNewItemOptions::isLoaded());
    // With choice 5 no item is shown on closing, so the item window keeps the tag it got when it
    // was left.
    EXPECT_EQ(window().tag(), QStringLiteral("frmItemMain"));
}

TEST_F(NewItemOptionsTest, ItemNumbersBeyondSixteenBitsAreMadeAndShown)
{
    // 40000 is above 32767, the largest signed 16-bit number. The copy becomes 40001, which cut to
    // 16 bits would read -25535.
    run(QStringLiteral("INSERT INTO Items ([Record Number], [Item Name]) VALUES (40000, 'Far Item')"));
    openFrom(84);
    ui.answerMessage(ui::Answer::OK);
    pressOption("cmdExecute");
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("'Yellow Onions', #84 is now copied to #40001."));
    EXPECT_EQ(shownItem(), QStringLiteral("40001"));
}

} // namespace
