// The saved list processes: what a setup owns and is given when its options are first set, and the
// list window's Process Setups tab (types, new, delete, options, run) and the Process Now tab's print
// and delete options.

#include "lists/core/ProcessSetups.h"

#include <QPushButton>

#include "lists/ListFixture.h"
#include "lists/core/ListPrintProcess.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

// Index handed to the VSIndexMain tab strip; the Process Now tab used in the last test sits at
// index 2 of the same strip.
constexpr int ProcessSetupsTab = 3;

// Shared ground for the tests below: helpers that write setups, selection sets and options rows
// straight into the company's tables, and helpers that drive the list window. Tests change data by
// SQL and check the window, or press buttons and check the tables, so a fault on either side shows
// on the other.
class ProcessSetupsTest : public ListWindowTest {
protected:
    // Clears the saved process setups before each test. A test that then opens the window finds
    // exactly one setup there, the unset one the window makes for itself, and can count rows from
    // that known start.
    ProcessSetupsTest()
    {
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
    }

    // A setup row with its number given.
    void addSetup(qint32 number, int processCode, double n20 = 0, bool optionsSet = false)
    {
        // The setup is named after its number, as in "Setup 512", which lets a test recognise a
        // surviving row by its text. Columns not named in the insert, N1 to N12 among them, are
        // left to the table.
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], "
                           "[N20], [Options Set]) VALUES (?, ?, 'Process', ?, ?, ?)"),
            {Value(number), Value(QStringLiteral("Setup %1").arg(number)), Value(qint16(processCode)),
             Value(n20), Value(optionsSet)});
    }
    // Writes a single row under the given group name, so the number of rows in Selections equals
    // the number of sets a test has added.
    void addSet(const QString& name)
    {
        company().execute(
            QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, '~MARKALL')"),
            {Value(name)});
    }
    // Adds an options row of the given type and returns its number, which a setup keeps in N20 to
    // point at the row.
    qint32 addOptionsRow(const QString& type)
    {
        company().execute(QStringLiteral("INSERT INTO [Activity Report Setups] ([Type]) VALUES (?)"),
                          {Value(type)});
        // The highest number is the row just added as long as numbers rise with each insert, so
        // nothing else may add a row between the two statements.
        return value(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]")).toLong();
    }
    // The fields text goes into the SELECT as it is and must form one expression; several columns
    // are joined with & '|' &. The result has one entry for a setup on file and is empty for one
    // that is gone, which is how the delete test tells them apart.
    QStringList setupFields(qint32 number, const QString& fields)
    {
        return column(QStringLiteral("SELECT ") + fields +
                      QStringLiteral(" FROM [General Setups] WHERE [Number] = ") + QString::number(number));
    }

    // The list window on its Process Setups tab, with a list current.
    frmListMain& openSetupsTab()
    {
        // Type OH with serial 1 gives the combo number OH00000001, which the tests later expect as
        // the current list.
        addStockList(QStringLiteral("OH"), 1);
        frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")),
                               ProcessSetupsTab);
        ui::testing::letEventsRun();
        // Drops whatever was recorded while the window opened, so that a test's message counts
        // start at zero.
        ui.clearCalls();
        return window;
    }
    // Hands out the window's own recordset, not a separate query. It follows the window from setup
    // to setup, so a number needed after a move must be read into a variable first.
    static db::Recordset& currentSetup(frmListMain& window)
    {
        return control<ui::DataControl>(window, QStringLiteral("datProcess")).recordset();
    }
    static qint32 currentNumber(frmListMain& window)
    {
        return currentSetup(window).value(u"Number").toLong();
    }
    static ui::ComboBox& typeCombo(frmListMain& window)
    {
        return control<ui::ComboBox>(window, QStringLiteral("cboProcessType"));
    }
    // Taken before and after a run to show whether the run made a list: one more after a copy, the
    // same after a refusal.
    qint32 listCount() { return value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong(); }

    // The messages a run of the window's current setup showed (title, text), given the answers.
    using Shown = std::vector<std::pair<QString, QString>>;
    // The answers are queued before the click because the messages come up while the click is
    // being handled. The result keeps the messages in the order shown, so comparing it whole also
    // proves that no further message appeared.
    Shown runSetup(frmListMain& window, std::initializer_list<Answer> answers)
    {
        ui.clearCalls();
        for (Answer answer : answers)
            ui.answerMessage(answer);
        clickButton(window, "cmdStartProcess");
        Shown shown;
        for (const ui::Message& message : ui.messages())
            shown.emplace_back(message.title, message.text);
        return shown;
    }
};

// Deletes four setups one after another from a single set of data and checks after each what is
// left. The numbers are chosen to overlap: 51 begins 512, and 4 and 400001 lie on either side of
// 40000, so matching a set by part of a number would remove too much.
TEST_F(ProcessSetupsTest, DeletingASetupRemovesWhatItOwnsAndNothingOfAnotherSetup)
{
    const qint32 purchasingOptions = addOptionsRow(QStringLiteral("Purchasing"));
    const qint32 makingOptions = addOptionsRow(QStringLiteral("ListMaking"));
    const qint32 activityReport = addOptionsRow(QStringLiteral("Activity"));
    addSetup(51, 0);
    addSetup(512, 0);
    // Setup numbers past 32767 name their sets as any other.
    addSetup(40000, 2, purchasingOptions);
    addSetup(541, 1, makingOptions);
    // A copy setup whose N20 happens to name an activity report: the report stays.
    addSetup(57, 0, activityReport);
    // Proves the five setups are on file first; otherwise the later check that a setup is gone
    // would pass for one that was never added.
    for (qint32 number : {51, 512, 40000, 541, 57})
        ASSERT_EQ(setupFields(number, QStringLiteral("[Number]")).size(), 1) << number;
    // Adds 21 sets. Some carry the number of a setup of another type, such as ListPostSource 541
    // for a list making setup or ListDelete 57 for a copy setup; they are expected to go with the
    // number, whatever the type. The sets for 4 and 400001 belong to none of the setups here and
    // must outlast every case.
    for (const char* name :
         {"ListCopySource 51",    "ListCopyRC 51",       "ListCopyTarget 51",      "ListCopySource 512",
          "ListCopyRC 512",       "ListCopyTarget 512",  "ListPurchOpts 40000 1",  "ListPurchOpts 40000 2",
          "ListPurchRC 40000",    "ListPurchTarg 40000", "ListPurchForc 40000",    "ListLineAddLoc 40000",
          "ListLineAddUPC 40000", "ListPurchOpts 4 1",   "ListPurchOpts 400001 1", "ListPostSource 541",
          "POSImport 541",        "ListDelete 57",       "ListDeleteRC 57",        "ListPrintSource 57",
          "ListPrintRC 57"})
        addSet(QString::fromLatin1(name));

    // What remains after the case's deletion, both in sets and in the three options rows made
    // above.
    struct Case {
        const char* name;
        qint32 setup;
        QStringList setsLeft;
        QStringList optionRowsLeft;
    };
    // The cases build on each other and must stay in this order. The 21 sets fall to 18 when 51
    // loses its three, to 11 when 40000 loses seven, to 9 when 541 loses two and to 5 when 57
    // loses four.
    const Case cases[] = {
        {"copy setup 51",
         51,
         {"ListCopySource 512", "ListCopyRC 512", "ListCopyTarget 512", "ListPurchOpts 40000 1",
          "ListPurchOpts 40000 2", "ListPurchRC 40000", "ListPurchTarg 40000", "ListPurchForc 40000",
          "ListLineAddLoc 40000", "ListLineAddUPC 40000", "ListPurchOpts 4 1", "ListPurchOpts 400001 1",
          "ListPostSource 541", "POSImport 541", "ListDelete 57", "ListDeleteRC 57", "ListPrintSource 57",
          "ListPrintRC 57"},
         {"Purchasing", "ListMaking", "Activity"}},
        {"purchasing setup 40000",
         40000,
         {"ListCopySource 512", "ListCopyRC 512", "ListCopyTarget 512", "ListPurchOpts 4 1",
          "ListPurchOpts 400001 1", "ListPostSource 541", "POSImport 541", "ListDelete 57", "ListDeleteRC 57",
          "ListPrintSource 57", "ListPrintRC 57"},
         {"ListMaking", "Activity"}},
        {"list making setup 541",
         541,
         {"ListCopySource 512", "ListCopyRC 512", "ListCopyTarget 512", "ListPurchOpts 4 1",
          "ListPurchOpts 400001 1", "ListDelete 57", "ListDeleteRC 57", "ListPrintSource 57",
          "ListPrintRC 57"},
         {"Activity"}},
        {"copy setup 57 with a stray N20",
         57,
         {"ListCopySource 512", "ListCopyRC 512", "ListCopyTarget 512", "ListPurchOpts 4 1",
          "ListPurchOpts 400001 1"},
         {"Activity"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteProcessSetup(company(), c.setup);
        EXPECT_TRUE(setupFields(c.setup, QStringLiteral("[Number]")).isEmpty());
        // Compares the counts first, so a set too many or too few shows as a plain number before
        // the long lists are compared.
        EXPECT_EQ(column(QStringLiteral(
                             "SELECT [Group] FROM [Selections] WHERE [Group] Like 'List*' OR [Group] Like "
                             "'POS*'"))
                      .size(),
                  c.setsLeft.size());
        // Both lists are sorted again by Qt before the comparison, because the database may order
        // the names differently from QStringList::sort.
        QStringList left = column(QStringLiteral("SELECT [Group] FROM [Selections] WHERE [Group] Like "
                                                 "'List*' OR [Group] Like 'POS*' ORDER BY [Group]"));
        QStringList expected = c.setsLeft;
        expected.sort();
        left.sort();
        EXPECT_EQ(left, expected);
        // Looks at the three rows made in this test, leaving out options rows the company already
        // had. Ordering by number gives them in the order they were added: Purchasing, ListMaking,
        // Activity. Activity stays to the end although setup 57 names it in N20, since 57 is a
        // copy setup and does not own it.
        EXPECT_EQ(column(QStringLiteral("SELECT [Type] FROM [Activity Report Setups] WHERE [Number] IN (") +
                         QStringList{QString::number(purchasingOptions), QString::number(makingOptions),
                                     QString::number(activityReport)}
                             .join(u',') +
                         QStringLiteral(") ORDER BY [Number]")),
                  c.optionRowsLeft);
    }
    // Setup 512 was never deleted, and its row must have outlived the deletion of 51 as its sets
    // did.
    EXPECT_EQ(setupFields(512, QStringLiteral("[Setup]")), QStringList{QStringLiteral("Setup 512")});
}

// Runs SetProcessOptionDefaults twice for each type: the first call must write the type's
// defaults, and the second, after a change by the user, must leave the row alone.
TEST_F(ProcessSetupsTest, TheFirstOptionsOfEachTypeAreItsDefaultsAndLaterOnesKeepTheUsersChoices)
{
    // Joined with & the flag Options Set reads as -1 when set and 0 when not, whereas selected by
    // itself it reads True or False. N5 is not among the fields compared.
    const QString fields =
        QStringLiteral("[Options Set] & '|' & N1 & '|' & N2 & '|' & N3 & '|' & N4 & '|' & N6 & '|' & "
                       "N7 & '|' & N8 & '|' & N9 & '|' & N10 & '|' & N11 & '|' & N12");
    struct Case {
        const char* name;
        int code;
        // Options Set | N1 N2 N3 N4 N6 N7 N8 N9 N10 N11 N12, from a row whose options hold 9.
        const char* first;
    };
    // A 9 in the text means the defaults left that field alone. For Delete Lists,
    // "-1|0|3|-1|9|..." says that the options are now set, N1 became 0, N2 became 3, N3 became -1,
    // and N4 and those after it were not touched.
    const Case cases[] = {
        {"Copy Lists", 0, "-1|9|9|9|9|-1|-1|-1|-1|-1|5|-1"},
        {"Make Lists or Set Column Values", 1, "-1|0|9|9|9|-1|-1|-1|-1|-1|6|-1"},
        {"Make Buy Lists or POs with Build-To-Par and Forecasting", 2, "-1|0|9|9|9|-1|-1|-1|-1|-1|6|-1"},
        {"Post or Unpost Lists", 23, "-1|9|9|9|9|9|9|9|9|9|9|9"},
        {"Print Lists", 14, "-1|9|9|9|9|9|9|9|9|9|9|9"},
        {"Delete Lists", 13, "-1|0|3|-1|9|9|9|9|9|9|9|9"},
        {"Import from POS Files into Lists", 28, "-1|9|-1|-1|0|-1|9|9|9|9|9|9"},
    };
    qint32 number = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessType* type = processTypeNamed(QString::fromLatin1(c.name));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->code, c.code);
        addSetup(++number, c.code);
        // Fills the options with 9, a value none of the expected defaults uses, so a field that
        // was written can be told from one that was skipped.
        company().execute(
            QStringLiteral("UPDATE [General Setups] SET N1 = 9, N2 = 9, N3 = 9, N4 = 9, N6 = 9, N7 = 9, "
                           "N8 = 9, N9 = 9, N10 = 9, N11 = 9, N12 = 9 WHERE [Number] = ?"),
            {Value(number)});
        const qint32 optionRowsBefore =
            value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toLong();
        // Opens the setup afresh on each call, so the second call works from what is stored by
        // then, including the SQL update made in between.
        auto setOptions = [&] {
            db::Recordset setup =
                company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                                        db::RecordsetType::Dynaset, {Value(number)});
            return SetProcessOptionDefaults(company(), setup, *type);
        };
        const qint32 optionsRow = setOptions();
        EXPECT_EQ(setupFields(number, fields), QStringList{QString::fromLatin1(c.first)});

        // A list-building setup gets one options row, cleared, for the report class every company keeps.
        const bool buildsLists = c.code == 1 || c.code == 2;
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toLong(),
                  optionRowsBefore + (buildsLists ? 1 : 0));
        if (buildsLists) {
            // The call returns the number of the new options row, and the setup must hold the same
            // number in N20, for that is how the row is found again.
            EXPECT_EQ(setupFields(number, QStringLiteral("N20")), QStringList{QString::number(optionsRow)});
            EXPECT_EQ(
                column(QStringLiteral("SELECT [Type] & '|' & M2 & '|' & N1 & '|' & N17 & '|' & N35 FROM "
                                      "[Activity Report Setups] WHERE [Number] = ") +
                       QString::number(optionsRow)),
                QStringList{(c.code == 1 ? QStringLiteral("ListMaking") : QStringLiteral("Purchasing")) +
                            QStringLiteral("|Not Set|0|0|0")});
        } else {
            // Zero is the answer for a type that has no options row of its own.
            EXPECT_EQ(optionsRow, 0);
        }

        // Later: what the user chose stays, and no further options row is made.
        company().execute(QStringLiteral("UPDATE [General Setups] SET N2 = 4, N11 = 7 WHERE [Number] = ?"),
                          {Value(number)});
        // Read after the user's change, so this is the state to be kept. For Copy Lists it is
        // "-1|9|4|9|9|-1|-1|-1|-1|-1|7|-1", with the 4 in N2 and the 7 in N11, where a second
        // round of defaults would put N11 back to 5.
        const QStringList chosen = setupFields(number, fields);
        // For the two list-building types this must be the row made the first time; a new number
        // here would leave the first row behind without an owner.
        EXPECT_EQ(setOptions(), optionsRow);
        EXPECT_EQ(setupFields(number, fields), chosen);
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toLong(),
                  optionRowsBefore + (buildsLists ? 1 : 0));
    }
}

// Chooses each entry of the type combo in turn, then sets the options and tries to change the type
// once more.
TEST_F(ProcessSetupsTest, TheTypeChosenIsStoredUntilTheOptionsAreSet)
{
    standInFor(Related::ListDeleteOptions);
    frmListMain& window = openSetupsTab();
    const qint32 number = currentNumber(window);
    // A new setup starts with code 12, which none of the seven combo entries stores, so each
    // choice below is a real change.
    EXPECT_EQ(setupFields(number, QStringLiteral("[Process]")), QStringList{QStringLiteral("12")});

    struct Case {
        int position;
        const char* stored;
    };
    // Position in the combo against the code stored in Process; the two do not run in step, as
    // position 3 stores 23 and position 4 stores 14. Position 5, Delete Lists, comes last on
    // purpose: the rest of the test needs that type current, as its options window is the one
    // prepared above.
    const Case cases[] = {{1, "1"}, {2, "2"}, {3, "23"}, {4, "14"}, {6, "28"}, {0, "0"}, {5, "13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ui::testing::chooseEntry(typeCombo(window), c.position);
        EXPECT_EQ(setupFields(number, QStringLiteral("[Process]")),
                  QStringList{QString::fromLatin1(c.stored)});
    }
    EXPECT_TRUE(ui.messages().empty());

    // Once the options are set the type stays, and the combo goes back to it.
    clickButton(window, "cmdSetProcessOptions");
    // Leaves the notice about the fixed type as the first and sole message to be checked.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui::testing::chooseEntry(typeCombo(window), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Can't Change Notice"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Options for the original process type have been set so the "
                             "process type cannot be changed.  Create a new process record "
                             "instead."));
    // Both sides are checked: the combo shows the old type again, and the table still has 13, not
    // the 0 of the entry just chosen.
    EXPECT_EQ(typeCombo(window).currentText(), QStringLiteral("Delete Lists"));
    EXPECT_EQ(setupFields(number, QStringLiteral("[Process]")), QStringList{QStringLiteral("13")});
}

// Goes through adding and deleting with both answers, and deletes until the last setup is gone to
// see what the tab puts in its place.
TEST_F(ProcessSetupsTest, NewAndDeleteAskFirstAndTheTabNeverShowsNoSetup)
{
    frmListMain& window = openSetupsTab();
    const qint32 first = currentNumber(window);
    const QString setups =
        QStringLiteral("SELECT [Setup] FROM [General Setups] WHERE [Type] = 'Process' ORDER BY [Number]");

    // No to either question changes nothing.
    for (const char* button : {"cmdNewProcess", "cmdDeleteProcess"}) {
        SCOPED_TRACE(button);
        ui.clearCalls();
        ui.answerMessage(Answer::No);
        clickButton(window, button);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
        // One row with the first setup's name shows at once that No added nothing and deleted
        // nothing. The name itself is made from the number, as "<number>:  New Process Setup".
        EXPECT_EQ(column(setups),
                  QStringList{QString::number(first) + QStringLiteral(":  New Process Setup")});
    }
    // The messages were cleared at the start of each round, so after the loop the first one is the
    // delete button's question.
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Are you sure you want to delete process #") + QString::number(first) + u'?');

    ui.clearCalls();
    ui.answerMessage(Answer::Yes);
    clickButton(window, "cmdNewProcess");
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Are you sure you want to add a new list process record?"));
    const qint32 added = currentNumber(window);
    // The window must have moved to the setup it added, which has the higher number.
    EXPECT_GT(added, first);
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtProcessName")).text(),
              QString::number(added) + QStringLiteral(":  New Process Setup"));
    // The pick list shows the new setup beside the first.
    EXPECT_EQ(pickRows(window).recordCount(), 2);
    EXPECT_EQ(setupFields(added, QStringLiteral("[Process] & '|' & [Options Set]")),
              QStringList{QStringLiteral("12|0")});

    // Deleting both: the last one gives way to a fresh setup.
    for (int deletion = 0; deletion < 2; ++deletion) {
        // Each deletion asks its own question and so needs its own answer. The first round removes
        // the added setup and the second the one the window opened with.
        ui.answerMessage(Answer::Yes);
        clickButton(window, "cmdDeleteProcess");
    }
    const QStringList left = column(setups);
    ASSERT_EQ(left.size(), 1);
    const qint32 fresh = currentNumber(window);
    // The replacement gets a number above both deleted ones. Were a number used again, sets named
    // after the old setup could be taken for the new one's.
    EXPECT_GT(fresh, added);
    EXPECT_EQ(left[0], QString::number(fresh) + QStringLiteral(":  New Process Setup"));
    EXPECT_EQ(pickRows(window).recordCount(), 1);

    // Print is not offered yet.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdPrintProcessSetup");
    EXPECT_EQ(ui.messages().size(), 1u);
}

// Presses the options button for each type and checks which window opens and what it is handed:
// the number in its tag, the current list in lblCurrentID and, for the two list-building types,
// the setup's number and name.
TEST_F(ProcessSetupsTest, SetOptionsHandsEachTypeToItsOptionsWindow)
{
    for (Related window : {Related::ListCopyOptions, Related::ListMakingOptions, Related::PurchasingOptions,
                           Related::PostListOptions, Related::ListPrintOptions, Related::ListDeleteOptions,
                           Related::ImportFromPOSOptions})
        standInFor(window);
    frmListMain& window = openSetupsTab();
    const qint32 number = currentNumber(window);
    // Posting refers to the list by its List Counter, while the other six windows are given the
    // combo number, so the counter is read here for comparison.
    const QString listCounter =
        value(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = 'OH00000001'"))
            .toText();

    // Says which number the options window carries in its tag: the setup's own, or that of the
    // options row held in N20.
    enum class Tag { Setup, OptionsRow };
    struct Case {
        int position;
        std::optional<Related> window; // none: not in this version
        Tag tag;
        QString currentId; // "counter": the list counter
        bool setupNumberAndName;
    };
    const Case cases[] = {
        {0, Related::ListCopyOptions, Tag::Setup, QStringLiteral("OH00000001"), false},
        {1, Related::ListMakingOptions, Tag::OptionsRow, QStringLiteral("OH00000001"), true},
        {2, Related::PurchasingOptions, Tag::OptionsRow, QStringLiteral("OH00000001"), true},
        {3, Related::PostListOptions, Tag::Setup, QStringLiteral("counter"), false},
        {4, Related::ListPrintOptions, Tag::Setup, QStringLiteral("OH00000001"), false},
        {5, Related::ListDeleteOptions, Tag::Setup, QStringLiteral("OH00000001"), false},
        {6, Related::ImportFromPOSOptions, Tag::Setup, QStringLiteral("OH00000001"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Each type on a setup of its own, as its type is fixed once its options are set.
        ui.answerMessage(Answer::Yes);
        clickButton(window, "cmdNewProcess");
        // Read after the click, when the window is already on the setup it has just added.
        const qint32 setup = currentNumber(window);
        ui::testing::chooseEntry(typeCombo(window), c.position);
        ui.clearCalls();
        if (!c.window)
            ui.answerMessage(Answer::OK);
        clickButton(window, "cmdSetProcessOptions");
        EXPECT_EQ(setupFields(setup, QStringLiteral("[Options Set]")), QStringList{QStringLiteral("True")});
        if (!c.window) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].text,
                      QStringLiteral(
                          "\"Import from POS Process Options\" is not available in this version of Vesk."));
            continue;
        }
        EXPECT_TRUE(ui.messages().empty());
        ui::Form* options = related(*c.window);
        ASSERT_NE(options, nullptr);
        // Read after the options button was pressed, because the options row is made and its
        // number put into N20 by that press.
        const QString n20 = setupFields(setup, QStringLiteral("N20")).value(0);
        EXPECT_EQ(options->tag(), c.tag == Tag::Setup ? QString::number(setup) : n20);
        EXPECT_EQ(options->carrierLabel(QStringLiteral("lblCurrentID"))->text(),
                  c.currentId == u"counter" ? listCounter : c.currentId);
        if (c.setupNumberAndName) {
            // A zero in N20 would mean no options row was made, and the tag check above would then
            // have compared the window with nothing useful.
            EXPECT_NE(n20, QStringLiteral("0"));
            EXPECT_EQ(options->carrierLabel(QStringLiteral("lblSetupNum"))->text(), QString::number(setup));
            EXPECT_EQ(options->carrierLabel(QStringLiteral("lbl(6)"))->text(),
                      QString::number(setup) + QStringLiteral(":  New Process Setup"));
        }
        // Closes the options window and lets its closing finish, so the next case cannot find this
        // one's window still open.
        options->Unload();
        ui::testing::letEventsRun();
    }
    // The setup the window opened with was never chosen in the loop. Its flag still being False
    // shows that the options went to the new setups and not to it.
    EXPECT_EQ(setupFields(number, QStringLiteral("[Options Set]")), QStringList{QStringLiteral("False")});
}

// Runs one setup four times, changing it by SQL in between: without options, as a copy that works,
// as a copy with nothing selected, and as a print setup.
TEST_F(ProcessSetupsTest, RunGuardsTheOptionsAndTellsACopyCompletedOnlyWhenItWas)
{
    frmListMain& window = openSetupsTab();
    const qint32 number = currentNumber(window);
    const qint32 lists = listCount();
    auto run = [&](std::initializer_list<Answer> answers) { return runSetup(window, answers); };

    EXPECT_EQ(
        run({Answer::OK}),
        (Shown{{QStringLiteral("List Process Error"),
                QStringLiteral("Vesk can't run the current process because its options are not set.  Set the "
                               "options and try again.")}}));
    EXPECT_EQ(listCount(), lists);

    // The current list copied: the engine leaves the end to the run.
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET [Options Set] = True, N1 = 0, N6 = -1, N11 = 5, N12 "
                       "= -1 WHERE [Number] = ?"),
        {Value(number)});
    EXPECT_EQ(run({Answer::OK}), (Shown{{QStringLiteral("Process Completed"),
                                         QStringLiteral("The copy process is completed.")}}));
    EXPECT_EQ(listCount(), lists + 1);
    // The copy keeps the ID of the list it came from and gets a combo number of its own, so the
    // copy is found by the same ID under another combo number.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT Count(*) FROM [List Headers] WHERE [ID] = 'OH00000001' AND [Combo Number] <> "
                        "'OH00000001'"))
                  .toLong(),
              1);

    // Selected lists without any chosen: the engine's refusal, and no word of completion.
    company().execute(QStringLiteral("UPDATE [General Setups] SET N1 = 1 WHERE [Number] = ?"),
                      {Value(number)});
    // N1 at 1 makes the copy use selected lists, where 0 took the current one. The whole list of
    // messages is compared, so a completion notice after the refusal would fail the test.
    EXPECT_EQ(run({Answer::OK}),
              (Shown{{QStringLiteral("List Copy Process Error"),
                      QStringLiteral("Can't copy lists- no source lists are selected!")}}));
    EXPECT_EQ(listCount(), lists + 1);

    // A print setup runs the print engine, which tells its own refusal.
    company().execute(QStringLiteral("UPDATE [General Setups] SET [Process] = 14 WHERE [Number] = ?"),
                      {Value(number)});
    // The type was changed behind the window's back, so the data control has to read the row again
    // before the combo and the run go by 14.
    control<ui::DataControl>(window, QStringLiteral("datProcess")).refresh();
    EXPECT_EQ(typeCombo(window).currentText(), QStringLiteral("Print Lists"));
    EXPECT_EQ(run({Answer::OK}), (Shown{{QStringLiteral("List Print Process Error"),
                                         QStringLiteral("Can't print lists- no lists are selected!")}}));
    // Runs that were refused must give back the hourglass just as the completed one does; a depth
    // above zero would mean the wait cursor stayed on.
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

// A setup that points at something deleted since says what is missing and how to mend the setup, and
// its run writes nothing.
TEST_F(ProcessSetupsTest, ASetupPointingAtSomethingGoneSaysWhatIsMissingAndWritesNothing)
{
    frmListMain& window = openSetupsTab();
    const qint32 number = currentNumber(window);
    const qint32 lists = listCount();
    auto run = [&] { return runSetup(window, {Answer::OK}); };

    // A copy into a list type that was deleted.
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET [Options Set] = True, N1 = 0, N6 = -1, N11 = 5, N12 = 0, "
                       "M2 = 'ZZ' WHERE [Number] = ?"),
        {Value(number)});
    // N12 is 0 here, where the copy in the test before had -1, so the target type comes from M2,
    // and the message must name the missing type found there.
    EXPECT_EQ(run(),
              (Shown{{QStringLiteral("List Copy Process Error"),
                      QStringLiteral("Can't copy lists- the setup's target list type 'ZZ' is no longer on "
                                     "file.  Choose another target list type in the setup's options "
                                     "(Settings) and run it again.")}}));
    EXPECT_EQ(listCount(), lists);

    // A list-making setup whose options row was deleted; Settings gives it a new one.
    const qint32 gone = addOptionsRow(QStringLiteral("ListMaking"));
    // The row is added and then deleted so that N20 can point at a number that was truly in use
    // and is now gone.
    company().execute(QStringLiteral("DELETE FROM [Activity Report Setups] WHERE [Number] = ?"),
                      {Value(gone)});
    company().execute(QStringLiteral("UPDATE [General Setups] SET [Process] = 1, N20 = ? WHERE [Number] = ?"),
                      {Value(double(gone)), Value(number)});
    control<ui::DataControl>(window, QStringLiteral("datProcess")).refresh();
    // Counted before the run, to show that a refused run does not quietly make the missing options
    // row itself.
    const QString options = value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toText();
    EXPECT_EQ(run(),
              (Shown{{QStringLiteral("Purchasing Process Error"),
                      QStringLiteral("The options of this list-making setup are no longer on file, so no "
                                     "list was made.  Press Settings to give the setup its options "
                                     "again, and run it again.")}}));
    EXPECT_EQ(listCount(), lists);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toText(), options);
    const ProcessType* listMaking = processTypeNamed(typeCombo(window).currentText());
    ASSERT_NE(listMaking, nullptr);
    // The setup's options already count as set, yet the call must still make a new row because the
    // one in N20 is missing. This is the other side of the defaults test, where an existing row is
    // kept and its number returned.
    const qint32 mended = SetProcessOptionDefaults(company(), currentSetup(window), *listMaking);
    EXPECT_NE(mended, gone);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups] WHERE [Number] = %1").arg(mended))
            .toLong(),
        1);

    // A print setup no longer on file.
    SilentProgress progress;
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    // Calls the print engine directly, since the window is always on a setup that exists and could
    // not ask for number 9999.
    const ListPrintResult printed = RunListPrintProcess(company(), {.setupNumber = 9999}, progress);
    EXPECT_TRUE(printed.cancelled);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("List Print Process Error"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("The print setup number 9999 is no longer on file, so nothing was printed.  Choose "
                       "another setup, or add one and set its options, and run it again."));
}

// The Process Now tab keeps its options in rows of type Immediate, apart from the saved setups.
// The test presses the delete button twice and each print button once, and checks the rows used
// and what the options windows receive.
TEST_F(ProcessSetupsTest, TheProcessNowTabOpensThePrintAndDeleteOptionsOnTheCurrentList)
{
    standInFor(Related::ListPrintOptions);
    standInFor(Related::ListDeleteOptions);
    // Removes the rows for immediate printing and deleting, so the first press of each button has
    // to make its row and give it defaults.
    company().execute(
        QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Immediate' AND [Setup] Like 'List "
                       "* Immediate'"));
    frmListMain& window = openSetupsTab();
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), 2);
    const QString deleteRow = QStringLiteral("SELECT [Number] & '|' & [Options Set] & '|' & N1 & '|' & N2 & "
                                             "'|' & N3 FROM [General Setups] WHERE [Type] = "
                                             "'Immediate' AND [Setup] = 'List Delete Immediate'");

    clickButton(window, "cmdToolBarDelete");
    QStringList row = column(deleteRow);
    ASSERT_EQ(row.size(), 1);
    // The number is the part before the first bar; in "88|-1|0|3|-1" it would be 88.
    const QString number = row[0].section(u'|', 0, 0);
    // These are the values a saved Delete Lists setup gets at first: N1 at 0, N2 at 3 and N3 at
    // -1, with the options marked as set.
    EXPECT_EQ(row[0], number + QStringLiteral("|-1|0|3|-1"));
    ASSERT_NE(related(Related::ListDeleteOptions), nullptr);
    EXPECT_EQ(related(Related::ListDeleteOptions)->tag(), number);
    EXPECT_EQ(related(Related::ListDeleteOptions)->carrierLabel(QStringLiteral("lblCurrentID"))->text(),
              QStringLiteral("OH00000001"));
    // A second use keeps what the user chose.
    company().execute(QStringLiteral("UPDATE [General Setups] SET N2 = 5 WHERE [Number] = ") + number);
    clickButton(window, "cmdToolBarDelete");
    // The 5 stays where the default would be 3, and the same number in a list of one entry shows
    // that the second press used the first row again and added none.
    EXPECT_EQ(column(deleteRow), QStringList{number + QStringLiteral("|-1|0|5|-1")});

    for (const char* button : {"cmdNowPrint", "cmdNowPrintCurrent"}) {
        SCOPED_TRACE(button);
        clickButton(window, button);
        ui::Form* print = related(Related::ListPrintOptions);
        ASSERT_NE(print, nullptr);
        // Both print buttons are held to the one row named List Print Immediate, so options chosen
        // through one are there for the other.
        EXPECT_EQ(print->tag(),
                  value(QStringLiteral(
                            "SELECT [Number] FROM [General Setups] WHERE [Setup] = 'List Print Immediate'"))
                      .toText());
        EXPECT_EQ(print->carrierLabel(QStringLiteral("lblCurrentID"))->text(), QStringLiteral("OH00000001"));
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

} // namespace
