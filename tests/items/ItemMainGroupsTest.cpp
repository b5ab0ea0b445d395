// The item main window's Group tab: browsing the group, making a group and its members, changing a
// line's settings, unjoining, and the settings' fields with their finders.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ItemMainFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

// Works the Group tab through the cmdLink buttons, whose meaning depends on the state of the tab.
// Button 3 opens the settings for a new group or a new member, and expands the grid again once the
// new-group settings are open; button 0 carries the settings out; button 1 opens the selected
// line's settings; button 2 unjoins that line. Tests therefore press them in order: select a line,
// open its settings, then apply or unjoin.
class ItemMainGroupsTest : public ItemMainTest {
protected:
    QPushButton& link(int index) { return find<QPushButton>(QStringLiteral("cmdLink"), index); }
    void press(int index)
    {
        click(link(index));
        letEventsRun();
    }
    QString settingsCaption() { return find<QGroupBox>(QStringLiteral("fraLink"), 1).title(); }
    QString memberTypeShown() { return text(QStringLiteral("fraLink(6)")); }
    ui::ComboBox& memberTypes() { return find<ui::ComboBox>(QStringLiteral("cboLinkType")); }
    // Keeps the order of the list, so comparing it with the expected texts checks the number of
    // entries and their positions as well as the wording.
    QStringList memberTypeEntries()
    {
        QStringList entries;
        for (int index = 0; index < memberTypes().count(); ++index)
            entries << memberTypes().itemText(index);
        return entries;
    }
    // Stands the group grid on the line of `item`.
    void selectLine(qint32 item)
    {
        auto& lines = find<ui::DataControl>(QStringLiteral("datItemGroups"));
        lines.recordset().findFirst(QStringLiteral("[Record Number] = %1").arg(item));
        ASSERT_FALSE(lines.recordset().noMatch()) << item;
        // The data control's row moved without the grid; the grid is brought along so that the
        // buttons act on the line the test means.
        find<ui::DataGrid>(QStringLiteral("grdItemGroups")).followRecordset();
    }
    // Reads the row the data control stands on, which shows whether the selection survived a
    // reload of the lines.
    qint32 selectedLine()
    {
        return find<ui::DataControl>(QStringLiteral("datItemGroups"))
            .recordset()
            .value(u"Record Number")
            .toLong();
    }
    // Opens the item on its Group tab, grouped with a copy of it as the proxy; answers the proxy.
    qint32 openGrouped(qint32 item)
    {
        openOn(item);
        showTab(frmItemMain::GroupTab);
        // For an unjoined item this opens the new proxy settings; the item must not be in a group
        // yet, or button 3 would offer a new member instead.
        press(3);
        // One answer for the question and one for the success message. Both are queued before the
        // press because the messages come up while it is being handled.
        ui.answerMessage(ui::Answer::OK);
        ui.answerMessage(ui::Answer::OK);
        press(0);
        // Forgets the messages of the setup, so a test's own messages count from index 0.
        ui.clearCalls();
        db::Recordset proxy = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Item Record Number] FROM [Item Groups] WHERE [Line Number] = 1"),
            db::RecordsetType::Snapshot);
        return proxy.value(u"Item Record Number").toLong();
    }
    // Reads the group line from the database. An item without a line gives "(no line)", which lets
    // a test check that unjoining removed it.
    Value line(qint32 item, const char* field)
    {
        db::Recordset lines = session.dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [Item Groups] WHERE [Item Record Number] = ?"),
            db::RecordsetType::Snapshot, {Value(item)});
        return lines.eof() ? Value(QStringLiteral("(no line)")) : lines.value(QString::fromLatin1(field));
    }
};

const QString proxyText =
    QStringLiteral("Proxy: Member activity summary ONLY. May use generic vendor & location.");
// The position in this list decides the type that is stored: 0 gives Normal Member, 1
// Receiving-Only and 2 Non-Receiving. The tests choose entries by these positions.
const QStringList memberTexts{
    QStringLiteral("Normal:  Accepts all activity.  Has same vendor as proxy."),
    QStringLiteral("Receiving-Only:  Has actual vendor.  Proxy has generic vendor."),
    QStringLiteral("Non-Receiving:  All activity but receiving.  Same generic vendor as proxy.")};

TEST_F(ItemMainGroupsTest, AnUnjoinedItemOffersAGroupWithItselfCopiedAsProxy)
{
    openOn(119);
    showTab(frmItemMain::GroupTab);
    EXPECT_EQ(memberTypeShown(), QStringLiteral("Unjoined"));
    EXPECT_EQ(link(0).text(), QStringLiteral("&Make Proxy"));
    EXPECT_EQ(link(3).text(), QStringLiteral("&Make Group"));
    EXPECT_FALSE(shown(QStringLiteral("cmdLink(1)")));
    EXPECT_FALSE(shown(QStringLiteral("fraLink(1)")));

    // Opening the settings turns the same button into Expand Grid, so the second press below
    // closes them again instead of making a group.
    press(3);
    EXPECT_TRUE(shown(QStringLiteral("fraLink(1)")));
    EXPECT_EQ(settingsCaption(), QStringLiteral(" New Proxy Settings"));
    EXPECT_EQ(link(0).text(), QStringLiteral("&Make Proxy"));
    EXPECT_EQ(link(3).text(), QStringLiteral("Expand &Grid"));
    // A group's first line has to be its proxy, so the proxy text is the one entry offered here;
    // the three member types come with later members.
    EXPECT_EQ(memberTypeEntries(), QStringList{proxyText});
    EXPECT_EQ(memberTypes().listIndex(), 0);
    EXPECT_FALSE(shown(QStringLiteral("cmdLink(2)")));
    EXPECT_FALSE(shown(QStringLiteral("cmdLink(4)")));

    // Expanded again, the grid covers the settings.
    press(3);
    EXPECT_FALSE(shown(QStringLiteral("fraLink(1)")));
    // With the grid expanded the captions differ from those the tab opened with: button 0 has no
    // access key and button 3 answers to G instead of M.
    EXPECT_EQ(link(0).text(), QStringLiteral("Make Proxy"));
    EXPECT_EQ(link(3).text(), QStringLiteral("Make &Group..."));
}

TEST_F(ItemMainGroupsTest, MakingAGroupAsksFirstAndAsksAgainAfterACancel)
{
    openOn(119);
    showTab(frmItemMain::GroupTab);
    press(3);
    // An empty yield makes a full yield.
    replaceText(find(QStringLiteral("txtLink(2)")), QString());
    // The Cancel pass comes first and must leave the settings open with their empty yield, because
    // the OK pass presses the button again without filling anything in.
    for (ui::Answer answer : {ui::Answer::Cancel, ui::Answer::OK}) {
        ui.clearCalls();
        ui.answerMessage(answer);
        // Cancel ends after the question. OK brings the success message as well, which needs a
        // second answer.
        if (answer == ui::Answer::OK)
            ui.answerMessage(ui::Answer::OK);
        press(0);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Create New Group, Proxy and Member"));
        EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::OKCancel);
        // The second of OK and Cancel is Cancel, so pressing Enter by habit makes no group.
        EXPECT_EQ(ui.messages()[0].defaultButton, ui::DefaultButton::Second);
    }
    db::Recordset lines = session.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [Item Groups] ORDER BY [Line Number]"), db::RecordsetType::Snapshot);
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(u"List Number").toLong(), 1);
    const qint32 copy = lines.value(u"Item Record Number").toLong();
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Group Member Created Successfully"));
    EXPECT_EQ(ui.messages()[1].text,
              QStringLiteral("'Kosher Salt', #119 is now grouped with and copied as #%1.").arg(copy));
    // The yield box was emptied, yet the copy holds 100.
    EXPECT_EQ(stored(copy, QStringLiteral("Yield Percent")).toDouble(), 100);
    EXPECT_EQ(stored(119, QStringLiteral("Member Type")), Value(QStringLiteral("Normal Member")));
    // The tab shows the new group, the focus back in the item's name.
    EXPECT_EQ(memberTypeShown(), QStringLiteral("Normal Member"));
    EXPECT_EQ(link(3).text(), QStringLiteral("New &Member"));
    EXPECT_TRUE(shown(QStringLiteral("cmdLink(1)")));
    EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datItemGroups")).recordset().recordCount(), 2);
    // focusWidget gives the window's own focus child, so this holds whether or not the window is
    // the active one.
    EXPECT_EQ(window().focusWidget(), &find(QStringLiteral("txtNameName")));
}

TEST_F(ItemMainGroupsTest, ANewMemberTakesTheTypeChosenAndTheNextLine)
{
    openGrouped(119);
    // The item is in a group now, so button 3 opens the settings for a new member and not for a
    // new proxy.
    press(3);
    EXPECT_EQ(settingsCaption(), QStringLiteral(" New Member Settings"));
    EXPECT_EQ(memberTypeEntries(), memberTexts);
    EXPECT_EQ(memberTypes().listIndex(), 0);
    // Entry 1 is Receiving-Only, which is checked against the stored line below; leaving entry 0
    // would not show that the choice is used.
    chooseEntry(memberTypes(), 1);
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    press(0);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Create New Group Member"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Are you sure you want to create a new item and make it a group member?"));
    db::Recordset added = session.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [Item Groups] WHERE [Line Number] = 3"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(added.eof());
    EXPECT_EQ(added.value(u"Member Type"), Value(QStringLiteral("Receiving-Only")));
    EXPECT_EQ(added.value(u"Status"), Value(QStringLiteral("S")));
}

TEST_F(ItemMainGroupsTest, ALinesSettingsAreChangedInItsItemAndTheLineStaysSelected)
{
    const qint32 proxy = openGrouped(119);
    // The proxy keeps its type whatever the list shows.
    selectLine(proxy);
    press(1);
    EXPECT_EQ(settingsCaption(), QStringLiteral(" Item #%1 Settings").arg(proxy));
    EXPECT_EQ(link(0).text(), QStringLiteral("&Apply Settings"));
    EXPECT_EQ(link(4).text(), QStringLiteral("New &Member"));
    EXPECT_TRUE(shown(QStringLiteral("cmdLink(2)")));
    // A proxy's line offers the proxy text alone, so applying its settings can't turn it into a
    // member and leave the group without a proxy.
    EXPECT_EQ(memberTypeEntries(), QStringList{proxyText});
    replaceText(find(QStringLiteral("txtLink(2)")), QStringLiteral("95"));
    press(0);
    EXPECT_EQ(line(proxy, "Member Type"), Value(QStringLiteral("Proxy")));
    EXPECT_EQ(stored(proxy, QStringLiteral("Yield Percent")).toDouble(), 95);
    // Applying reloads nothing the user would notice: the selection is still on the line that was
    // changed.
    EXPECT_EQ(selectedLine(), proxy);

    // The current item's line changes the window's own item.
    selectLine(119);
    press(1);
    EXPECT_EQ(memberTypeEntries(), memberTexts);
    chooseEntry(memberTypes(), 2);
    replaceText(find(QStringLiteral("txtLink(2)")), QStringLiteral("80"));
    press(0);
    // The type is kept twice, in the group line and in the item's own record, and the two must
    // agree after a change.
    EXPECT_EQ(line(119, "Member Type"), Value(QStringLiteral("Non-Receiving")));
    EXPECT_EQ(stored(119, QStringLiteral("Member Type")), Value(QStringLiteral("Non-Receiving")));
    EXPECT_EQ(stored(119, QStringLiteral("Yield Percent")).toDouble(), 80);
    // Item 119 is the one the window is showing, so its yield box has to follow to 80 as well;
    // otherwise the window would go on showing the yield from before the change.
    EXPECT_EQ(text(QStringLiteral("txtConverYield")), QStringLiteral("80"));
    EXPECT_EQ(selectedLine(), 119);
    // Applying settings asks nothing and reports nothing, unlike making a group or unjoining. The
    // calls were cleared in openGrouped, so the list covers both changes.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemMainGroupsTest, ReleasingTheMouseWithCtrlMakesTheLineTheGroupsOneProxy)
{
    const qint32 proxy = openGrouped(119);
    selectLine(119);
    press(1);
    // Sent directly because press() passes no modifier key. Ctrl has to be down as the button is
    // released.
    QTest::mouseClick(&link(0), Qt::LeftButton, Qt::ControlModifier);
    letEventsRun();
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(line(119, "Member Type"), Value(QStringLiteral("Proxy")));
    EXPECT_EQ(stored(119, QStringLiteral("Member Type")), Value(QStringLiteral("Proxy")));
    // A group has one proxy: as item 119 takes the role, the former proxy becomes a Normal Member,
    // in its line and in its item record.
    EXPECT_EQ(line(proxy, "Member Type"), Value(QStringLiteral("Normal Member")));
    EXPECT_EQ(stored(proxy, QStringLiteral("Member Type")), Value(QStringLiteral("Normal Member")));
    // Without a key held the release does nothing of its own.
    ui.clearCalls();
    selectLine(proxy);
    press(1);
    press(0);
    EXPECT_EQ(beeps(), 0);
    // The plain click applied the former proxy's settings, and item 119 keeps the role it was
    // given.
    EXPECT_EQ(line(119, "Member Type"), Value(QStringLiteral("Proxy")));
}

TEST_F(ItemMainGroupsTest, UnjoiningRefusesTheProxyAndAsksForAMember)
{
    const qint32 proxy = openGrouped(119);
    selectLine(proxy);
    press(1);
    // The refusal is a message with nothing to decide, so one answer is enough.
    ui.answerMessage(ui::Answer::OK);
    press(2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Can't Unjoin from Group"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Item #%1 is a group proxy and can't be unjoined.").arg(proxy));

    selectLine(119);
    press(1);
    ui.answerMessage(ui::Answer::Cancel);
    press(2);
    // The calls are not cleared in this test, so the indexes run on: 0 is the refusal, 1 this
    // cancelled question, 2 the question asked again and 3 the success message.
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Are you sure you want to unjoin item #119?"));
    EXPECT_EQ(line(119, "Member Type"), Value(QStringLiteral("Normal Member")));

    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    // Pressed again without selecting the line or opening its settings, since Cancel leaves both
    // as they were.
    press(2);
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[3].title, QStringLiteral("Unjoin Successful"));
    EXPECT_EQ(ui.messages()[3].text, QStringLiteral("Item #119 is unjoined from its group."));
    // The group line is deleted, while the item's record stays and is marked Unjoined.
    EXPECT_EQ(line(119, "Member Type"), Value(QStringLiteral("(no line)")));
    EXPECT_EQ(stored(119, QStringLiteral("Member Type")), Value(QStringLiteral("Unjoined")));
    // The proxy's line is left: the tab shows the old role until the group is shown again.
    EXPECT_EQ(find<ui::DataControl>(QStringLiteral("datItemGroups")).recordset().recordCount(), 1);
    EXPECT_EQ(memberTypeShown(), QStringLiteral("Normal Member"));
}

TEST_F(ItemMainGroupsTest, TheSettingsFieldsFindTheirRowsWithoutTouchingTheItem)
{
    // Adds a location whose code, ZZ9, is unlike its description, Pantry, so the checks below can
    // tell which of the two a box shows.
    run(QStringLiteral(
        "INSERT INTO Locations ([Location], [Description], [Report Class]) VALUES ('ZZ9', 'Pantry', "
        "'Food')"));
    openOn(119);
    showTab(frmItemMain::GroupTab);
    press(3);
    // Every location is offered, standing on the settings' own.
    enter(QStringLiteral("txtLink"), 0);
    // Eleven rows with the one just added.
    EXPECT_EQ(pickListRows().recordCount(), 11);
    EXPECT_EQ(pickListValue(QStringLiteral("Location")), QStringLiteral("DRY"));
    choosePickListRow(QStringLiteral("[Location] = 'BAR'"));
    // The box shows the location's description, although the row was found by its code BAR.
    EXPECT_EQ(text(QStringLiteral("txtLink(0)")), QStringLiteral("Bar"));
    // A code typed names its location: the finder follows the typing, the settings take it as the box
    // is left.
    replaceText(find(QStringLiteral("txtLink(0)")), QStringLiteral("ZZ9"));
    EXPECT_EQ(pickListValue(QStringLiteral("Location")), QStringLiteral("ZZ9"));
    // Entering the vendor box leaves the location box, which is when ZZ9 turns into Pantry. The
    // finder changes over to vendors with the focus, so the same pick list now has an ID field.
    enter(QStringLiteral("txtLink"), 1);
    EXPECT_EQ(text(QStringLiteral("txtLink(0)")), QStringLiteral("Pantry"));
    EXPECT_EQ(pickListValue(QStringLiteral("ID")), QStringLiteral("HARBOR"));
    // Part of the name in lower case is enough: on leaving, the box holds the full name of the
    // vendor LAKESHORE.
    replaceText(find(QStringLiteral("txtLink(1)")), QStringLiteral("lake"));
    enter(QStringLiteral("txtLink"), 2);
    EXPECT_EQ(text(QStringLiteral("txtLink(1)")), QStringLiteral("Lakeshore Spirits & Wine"));
    ui.clearCalls();
    ui.answerMessage(ui::Answer::OK);
    // The box holds 100, so the typed x would make 100x. The letter is refused with a beep and a
    // message, and the box keeps 100.
    typeText(find(QStringLiteral("txtLink(2)")), QStringLiteral("x"));
    EXPECT_EQ(beeps(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The Yield % '100x' is not a number: the 'x' was left out.  "
                             "Type the yield % with digits and a point, such as 0.5."));
    EXPECT_EQ(text(QStringLiteral("txtLink(2)")), QStringLiteral("100"));
    // The settings are a draft of their own: with another location and vendor in the boxes, item
    // 119 still has DRY and HARBOR in the table.
    EXPECT_EQ(stored(119, QStringLiteral("Location")), Value(QStringLiteral("DRY")));
    EXPECT_EQ(stored(119, QStringLiteral("Vendor ID")), Value(QStringLiteral("HARBOR")));

    // The proxy is made with the settings' location and vendor, as the boxes named them.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    press(0);
    db::Recordset proxy = session.dbCompany.openRecordset(
        QStringLiteral("SELECT Items.* FROM Items INNER JOIN [Item Groups] ON Items.[Record Number] = "
                       "[Item Groups].[Item Record Number] WHERE [Line Number] = 1"),
        db::RecordsetType::Snapshot);
    // The boxes show Pantry and a vendor's full name, but the record has to hold the codes behind
    // them, ZZ9 and LAKESHORE. Report Class is Food, as in the location's row.
    EXPECT_EQ(proxy.value(u"Location"), Value(QStringLiteral("ZZ9")));
    EXPECT_EQ(proxy.value(u"Report Class"), Value(QStringLiteral("Food")));
    EXPECT_EQ(proxy.value(u"Vendor ID"), Value(QStringLiteral("LAKESHORE")));
}

} // namespace
