// The list type settings window: opened from the list window on its list's type, the settings of the
// type shown beside their shipped defaults, each stored as the window says, and the next serial
// numbers in their grid.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/PostingWindows.h"
#include "posting/frmListSetupOptions.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using posting::frmListSetupOptions;
using ui::Answer;
using ui::Message;
using ui::testing::control;

// The values are the tab positions passed to chooseTab, counted from 0, and the first four also
// index the lblHeading label of the tab. Reordering or inserting an entry changes both which tab
// is shown and which heading is read.
enum SettingsTab { OnRetrieval, OnPosting, HeaderReference, HeaderPrinting, NextSerialNumbers };

// GoogleTest builds a new fixture for each test, so the company is opened and the windows are
// registered anew every time. The helpers fall into two groups: listType and setListType go
// straight to the database, while the others work the window's controls, so an expectation can set
// what is shown against what is stored.
class ListSetupOptionsTest : public ShellWindowTest {
protected:
    ListSetupOptionsTest()
    {
        openSampleCompany();
        // Both sets of windows are registered because the first test starts in the list window and
        // reaches the settings window through its button.
        lists::registerListWindows();
        posting::registerPostingWindows();
    }

    // The window opened as the list window opens it: loaded, the type code in its Tag, shown.
    frmListSetupOptions& openOn(const QString& code)
    {
        // The Tag must be filled before Show, because the window takes its type from it while
        // opening.
        frmListSetupOptions& window = frmListSetupOptions::instance();
        window.setTag(code);
        window.Show();
        ui::testing::letEventsRun();
        return window;
    }
    // Runs a new query on every call, so the answer is what is stored at that moment and not what
    // the window holds. The field name goes between brackets, which lets names with spaces such as
    // "Qty Units" through. A code without a row gives null.
    Value listType(const QString& code, const char* field)
    {
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [%1] FROM [List Types] WHERE [Code] = '%2'")
                .arg(QString::fromLatin1(field), code),
            db::RecordsetType::Snapshot);
        return row.eof() ? Value::null() : row.value(0);
    }
    // The assignments are the text of an SQL SET clause, so one call can change several columns.
    // The window reads a type when it is opened on it or when it is chosen, so the change has to
    // be made before that to be seen.
    void setListType(const QString& code, const QString& assignments)
    {
        session.dbCompany.execute(QStringLiteral("UPDATE [List Types] SET ") + assignments +
                                  QStringLiteral(" WHERE [Code] = '") + code + u'\'');
    }
    // The chooser and the serial number grid show descriptions and not codes, so both are searched
    // by this text.
    QString descriptionOf(const QString& code) { return listType(code, "Description").toText(); }

    static ui::ComboBox& combo(frmListSetupOptions& window, const char* name)
    {
        return control<ui::ComboBox>(window, QString::fromLatin1(name));
    }
    static QStringList entries(ui::ComboBox& box)
    {
        QStringList texts;
        for (int index = 0; index < box.count(); ++index)
            texts << box.itemText(index);
        return texts;
    }
    // An index of -1 looks the label up by name alone; from 0 up it picks one of several labels
    // sharing the name, such as the headings of the tabs.
    static QString label(frmListSetupOptions& window, const char* name, int index = -1)
    {
        return index < 0 ? control<QLabel>(window, QString::fromLatin1(name)).text()
                         : control<QLabel>(window, QString::fromLatin1(name), index).text();
    }
    // Indexes 0 to 6 are the retrieval settings, in the order of the fields array in the first
    // test: 1 is View and 4 is Qty Reset.
    static QCheckBox& setting(frmListSetupOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chkSetting"), index);
    }
    static void showTab(frmListSetupOptions& window, SettingsTab tab)
    {
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), tab);
        ui::testing::letEventsRun();
    }
    // Chooses the type in the chooser as the user does.
    void chooseType(frmListSetupOptions& window, const QString& code)
    {
        ui::testing::chooseEntry(combo(window, "cboListType"), descriptionOf(code));
        ui::testing::letEventsRun();
    }
    static ui::DataGrid& serialGrid(frmListSetupOptions& window)
    {
        return control<ui::DataGrid>(window, QStringLiteral("grdListSerialNos"));
    }
    // The grid's row of the type.
    int serialRowOf(frmListSetupOptions& window, const QString& code)
    {
        // Compares the text of column 0 with the type's description and answers the first match.
        // The result is -1 when no row matches, so a caller has to check it before using it as a
        // row.
        ui::DataGrid& grid = serialGrid(window);
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.model()->index(row, 0).data().toString() == descriptionOf(code))
                return row;
        return -1;
    }
    // Goes through the Exit button because closing also stores settings still pending, which the
    // test of the other settings relies on.
    static void exit(frmListSetupOptions& window)
    {
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        ui::testing::letEventsRun();
    }
};

TEST_F(ListSetupOptionsTest, TheListWindowsSetupOpensItOnTheListsType)
{
    // The list window needs a list to show, and the type of that list, OH, is what its setup
    // button passes on.
    session.dbCompany.execute(QStringLiteral(
        "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [Date], "
        "[Posted Status], [Posting Message]) VALUES ('OH', 1, 'OH00000001', 'Week 1', "
        "#3/4/2024#, 0, 'Unposted')"));
    lists::frmListMain& list = lists::frmListMain::instance();
    // The Tag and the carrier label together hand the list over, so both are set before Show.
    list.setTag(QStringLiteral("frmListSelect"));
    list.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(QStringLiteral("OH00000001"));
    list.Show();
    ui::testing::letEventsRun();
    ui::testing::click(control<QPushButton>(list, QStringLiteral("cmdListSetup")));
    ui::testing::letEventsRun();

    // The check stops the test before instance() is called, since instance() also hands out a
    // window that was not shown yet, as openOn relies on.
    ASSERT_TRUE(frmListSetupOptions::isLoaded());
    frmListSetupOptions& window = frmListSetupOptions::instance();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("List Processing Setup Options Window"));
    // The window empties its Tag once it has taken the type from it.
    EXPECT_TRUE(window.tag().isEmpty());
    EXPECT_EQ(combo(window, "cboListType").currentText(), QStringLiteral("Stock On Hand Log"));
    EXPECT_EQ(combo(window, "cboListType").count(), 16);
    EXPECT_EQ(label(window, "lblListType", 1), listType(QStringLiteral("OH"), "Explanation").toText());
    EXPECT_EQ(label(window, "lblHeading", OnRetrieval),
              QStringLiteral("When Stock On Hand Log lists are retrieved:"));
    EXPECT_EQ(entries(combo(window, "cboUnitType")),
              (QStringList{QStringLiteral("Purchase"), QStringLiteral("Stock")}));
    EXPECT_EQ(combo(window, "cboUnitType").currentText(), QStringLiteral("Stock"));
    EXPECT_EQ(label(window, "lblUnitTypeDefault"), QStringLiteral("Stock"));

    // The seven retrieval settings of the type, each with its shipped default beside it.
    const char* const fields[] = {"Net Cost",  "View",        "Update",           "Offer to Reset",
                                  "Qty Reset", "Value Reset", "View Group Fields"};
    // The control index and the position in fields go together, so the array order matters. The
    // shipped value sits in a column named after the setting with " Default" added: "Qty Reset" is
    // compared with the check box, "Qty Reset Default" with the label beside it.
    for (int index = 0; index < 7; ++index) {
        const QString field = QString::fromLatin1(fields[index]);
        EXPECT_EQ(setting(window, index).isChecked(), listType(QStringLiteral("OH"), fields[index]).toBool())
            << fields[index];
        const bool shipped =
            listType(QStringLiteral("OH"), (field + QStringLiteral(" Default")).toLatin1().constData())
                .toBool();
        EXPECT_EQ(label(window, "lblSettingDefault", index),
                  shipped ? QStringLiteral("Yes") : QStringLiteral("No"))
            << fields[index];
    }

    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdHelp")));
    // The harness records the help call with its topic number, and it has to be the latest call
    // made.
    EXPECT_EQ(ui.calls().back(),
              (ui::testing::UiCall{ui::testing::CallKind::Help, QString(), QStringLiteral("50060")}));
    exit(window);
    EXPECT_FALSE(frmListSetupOptions::isLoaded());
    // Closing the settings window must give the list window back as the active one.
    EXPECT_EQ(ui::Workspace::current()->activeForm(), &list);
}

TEST_F(ListSetupOptionsTest, TheUnitChoicesFollowTheTypeAndAreStoredAtOnce)
{
    // Each case names the entry to choose by its position in choices, and then the two columns
    // that this one choice writes.
    struct Case {
        const char* code;
        QStringList choices;
        const char* shownDefault;
        int chosen; // -1: nothing chosen
        qint16 storedUnits;
        const char* storedType;
    };
    // Qty Units stores the position of the entry, Added Item Type the kind of unit. For PO,
    // "Stock" is entry 1 and stores 1 with "I"; for BC it is the sole entry, so it stores 0, still
    // with "I". PO comes twice so that the second case has to change the stored pair back to 0 and
    // "P".
    const Case cases[] = {
        {"PO", {"Purchase", "Stock"}, "Purchase", 1, 1, "I"},
        {"PO", {"Purchase", "Stock"}, "Purchase", 0, 0, "P"},
        {"OH", {"Purchase", "Stock"}, "Stock", 0, 0, "P"},
        {"BC", {"Stock"}, "Stock", 0, 0, "I"},
        {"PR", {"Batch"}, "Batch", 0, 0, "B"},
        {"MP", {"Sale"}, "Sale", 0, 0, "S"},
        {"WS", {"Varies By Type"}, "By Type", 0, 0, "V"},
    };
    // RE is not among the cases, so the first chooseType already is a change of type.
    frmListSetupOptions& window = openOn(QStringLiteral("RE"));
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        chooseType(window, code);
        ui::ComboBox& units = combo(window, "cboUnitType");
        EXPECT_EQ(entries(units), c.choices);
        EXPECT_EQ(label(window, "lblUnitTypeDefault"), QString::fromLatin1(c.shownDefault));
        // The columns are read right after the choice, with no change of type or closing in
        // between, which is what tells this setting from those stored later.
        ui::testing::chooseEntry(units, c.chosen);
        ui::testing::letEventsRun();
        EXPECT_EQ(listType(code, "Qty Units").toInteger(), c.storedUnits);
        EXPECT_EQ(listType(code, "Added Item Type").toText(), QString::fromLatin1(c.storedType));
    }

    // A stored unit the type does not offer gives way to its first one, and is stored so.
    setListType(QStringLiteral("SS"), QStringLiteral("[Qty Units] = 1, [Added Item Type] = 'X'"));
    // The row now holds 1 and 'X', while SS offers one unit at position 0. Showing the type is
    // enough to correct the row to 0 and 'S'; nothing is chosen here.
    chooseType(window, QStringLiteral("SS"));
    EXPECT_EQ(entries(combo(window, "cboUnitType")), QStringList{QStringLiteral("Sale")});
    EXPECT_EQ(combo(window, "cboUnitType").currentText(), QStringLiteral("Sale"));
    EXPECT_EQ(listType(QStringLiteral("SS"), "Qty Units").toInteger(), 0);
    EXPECT_EQ(listType(QStringLiteral("SS"), "Added Item Type").toText(), QStringLiteral("S"));
    exit(window);
}

TEST_F(ListSetupOptionsTest, TheValueSourceIsStoredAtOnceBesideItsShippedDefault)
{
    // The choice and its default are given different values, 0 and 2, so that the option button
    // and the default's text cannot pass by showing the same one.
    setListType(QStringLiteral("RE"), QStringLiteral("[Value Source] = 0, [Value Source Default] = 2"));
    frmListSetupOptions& window = openOn(QStringLiteral("RE"));
    showTab(window, OnPosting);
    EXPECT_EQ(label(window, "lblHeading", OnPosting), QStringLiteral("When Receiving Log lists are posted:"));
    EXPECT_TRUE(control<ui::OptionButton>(window, QStringLiteral("optPostActivity"), 0).value());
    EXPECT_EQ(
        label(window, "lblPostingActivity"),
        QStringLiteral("The List's Value field (which may not be equal to any price/cost x quantity)."));
    // Index 7 follows the seven retrieval settings, 0 to 6, in the same series of labels.
    EXPECT_EQ(label(window, "lblSettingDefault", 7), QStringLiteral("Yes"));

    // The index of the option button is the value stored, so button 1 gives a Value Source of 1.
    ui::testing::click(control<ui::OptionButton>(window, QStringLiteral("optPostActivity"), 1));
    ui::testing::letEventsRun();
    EXPECT_EQ(listType(QStringLiteral("RE"), "Value Source").toInteger(), 1);

    // Another type shows its own choice; the shipped default is never written.
    chooseType(window, QStringLiteral("AG"));
    // RE was just set to 1, so button 0 being on shows that the choice was read again for AG.
    EXPECT_TRUE(control<ui::OptionButton>(window, QStringLiteral("optPostActivity"), 0).value());
    EXPECT_EQ(label(window, "lblPostingActivity"),
              QStringLiteral("The Item File's Cost or Price times the List's Quantity"));
    EXPECT_EQ(listType(QStringLiteral("RE"), "Value Source Default").toInteger(), 2);
    exit(window);
}

TEST_F(ListSetupOptionsTest, TheOtherSettingsAreStoredWhenTheTypeChangesOrTheWindowCloses)
{
    frmListSetupOptions& window = openOn(QStringLiteral("OH"));
    // The starting state matters, as one click only flips a box: View has to begin ticked to end
    // up false, and Qty Reset begins clear to end up true.
    ASSERT_TRUE(setting(window, 1).isChecked()); // View
    ui::testing::click(setting(window, 1));
    ui::testing::click(setting(window, 4)); // Qty Reset
    showTab(window, HeaderReference);
    EXPECT_EQ(
        label(window, "lblHeading", HeaderReference),
        QStringLiteral("For Stock On Hand Log lists, use the following format for header reference blocks:"));
    // The boxes count from 0 and the columns from 1, so box 2 belongs to "Header Reference 3".
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtHeaderRef"), 2),
                             QStringLiteral("Dock 3"));

    // Choosing another type is what stores the pending settings of OH, so the row is read only
    // after this step.
    chooseType(window, QStringLiteral("PO"));
    EXPECT_EQ(listType(QStringLiteral("OH"), "View").toBool(), false);
    EXPECT_EQ(listType(QStringLiteral("OH"), "Qty Reset").toBool(), true);
    EXPECT_EQ(listType(QStringLiteral("OH"), "Header Reference 3").toText(), QStringLiteral("Dock 3"));
    EXPECT_EQ(listType(QStringLiteral("OH"), "View Default").toBool(), true);
    // The window now shows the other type's own settings.
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtHeaderRef"), 2).text(),
              listType(QStringLiteral("PO"), "Header Reference 3").orIfNull(Value(QString())).toText());

    showTab(window, HeaderPrinting);
    EXPECT_EQ(label(window, "lblHeading", HeaderPrinting),
              QStringLiteral(
                  "When Purchase Order lists are printed invoice-style, print the following header info:"));
    QCheckBox& billing = control<QCheckBox>(window, QStringLiteral("chkPrint"), 3);
    // The state is read and not assumed, so the test holds whichever way the sample company has
    // the setting.
    const bool before = billing.isChecked();
    ui::testing::click(billing);
    // No other type is chosen here, so closing alone has to store the click.
    exit(window);
    EXPECT_EQ(listType(QStringLiteral("PO"), "Print Billing Cust").toBool(), !before);
}

TEST_F(ListSetupOptionsTest, TheSerialNumberGridShowsEightDigitsAndRefusesABlank)
{
    // Four digits show the padding: 1234 appears in the grid as 00001234, while the column holds
    // the plain number.
    setListType(QStringLiteral("OH"), QStringLiteral("[Next Serial Numbers] = 1234"));
    // Opened on RE and not on OH, so that the chooser has to change for the last check of this
    // test to hold.
    frmListSetupOptions& window = openOn(QStringLiteral("RE"));
    showTab(window, NextSerialNumbers);
    ui::DataGrid& grid = serialGrid(window);
    const int row = serialRowOf(window, QStringLiteral("OH"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid.model()->index(row, 1).data().toString(), QStringLiteral("00001234"));

    // A number typed with anything but digits and a point is refused whole, in words, and stays in its
    // cell: "1,5" is never 15, nor "5x" 5. Esc gives the cell back; digits go in.
    const QString caption = grid.column(1).caption;
    for (const char* typed : {"5x", "1,5"}) {
        SCOPED_TRACE(typed);
        // Clearing the calls in every round lets the count of exactly one message hold for the
        // second entry too.
        ui.clearCalls();
        // The answer is queued before the keys are sent, because the message comes up while Return
        // is being handled.
        ui.answerMessage(Answer::OK);
        grid.setFocus();
        grid.setCurrentCell(row, 1);
        // The focus widget is looked up again for each key, since typing opens an editor in the
        // cell and the focus moves to it.
        for (const QChar key : QString::fromLatin1(typed))
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::testing::letEventsRun();
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0],
                  ui::testing::entryRefusal(
                      QStringLiteral("The %1 '%2' is not a number.  Type the %3 as a number, or press "
                                     "Esc to keep what the cell held.")
                          .arg(caption, QString::fromLatin1(typed), caption.toLower())));
        // A line edit still holding the focus and the typed text shows that the refused cell
        // stayed open for correction.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(listType(QStringLiteral("OH"), "Next Serial Numbers").toLong(), 1234);
        // Esc closes the editor and cancelRow drops the row's edit, so the next round starts from
        // the stored 1234 again.
        QTest::keyClick(editor, Qt::Key_Escape);
        ui::testing::letEventsRun();
        grid.cancelRow();
    }
    ui.clearCalls();
    grid.setCurrentCell(row, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::testing::letEventsRun();
    // Return ends the entry in the cell; the row is then saved explicitly before the table is
    // read.
    grid.saveRow();
    EXPECT_EQ(listType(QStringLiteral("OH"), "Next Serial Numbers").toLong(), 5);
    EXPECT_TRUE(ui.messages().empty());

    // A blank number is refused with the warning, and 100 takes its place.
    ui.answerMessage(Answer::OK);
    // Typing 7 and deleting it leaves an editor that is open and empty, which is an entry of a
    // blank and not an untouched cell.
    grid.setCurrentCell(row, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ui::testing::letEventsRun();
    grid.saveRow();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (Message{.title = QStringLiteral("Record Change Error"),
                 .text = QStringLiteral("Serial Number not changed- the starting serial number cannot be "
                                        "blank.  Try again."),
                 .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(listType(QStringLiteral("OH"), "Next Serial Numbers").toLong(), 100);

    // Leaving the grid shows the type last touched in it.
    control<ui::ComboBox>(window, QStringLiteral("cboListType")).setFocus();
    // The grid lets go of the focus only when events run, and the chooser then moves from RE to
    // the type of the row last edited.
    ui::testing::letEventsRun();
    EXPECT_EQ(combo(window, "cboListType").currentText(), QStringLiteral("Stock On Hand Log"));
    exit(window);
}

TEST_F(ListSetupOptionsTest, EachTabShowsItsOwnHelp)
{
    // The Source key joins a window number and a tab name. The custom message comes first and two
    // spaces part it from the standard one, so 'Ours:' and 'How lists post.' read "Ours:  How
    // lists post."
    session.dbCompany.execute(
        QStringLiteral("UPDATE [Entry Settings] SET [Standard Message] = 'How lists post.', "
                       "[Custom Message] = 'Ours:' WHERE [Source] = '54.vsiOnPosting'"));
    // Only the standard message is set here, so the expected text has neither a prefix nor leading
    // spaces.
    session.dbCompany.execute(
        QStringLiteral("UPDATE [Entry Settings] SET [Standard Message] = 'Next numbers.' "
                       "WHERE [Source] = '54.vsiNextSerialNumbers'"));
    frmListSetupOptions& window = openOn(QStringLiteral("OH"));
    // One reference serves both tabs, as the same label changes its text when the tab changes.
    const QLabel& help = control<QLabel>(window, QStringLiteral("lblAutoHelp"));
    showTab(window, OnPosting);
    EXPECT_EQ(help.text(), QStringLiteral("Ours:  How lists post."));
    showTab(window, NextSerialNumbers);
    EXPECT_EQ(help.text(), QStringLiteral("Next numbers."));
    exit(window);
}

} // namespace
