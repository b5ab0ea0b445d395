// The Activity Reports Setup Window opened as Reports > Activity opens it: the first setup, what a
// load stores, the column format change, and a month's usage report run from the window.

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ActivitySetupWindowFixture.h"
#include "finders/frmGroupSelect.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/ActivityReportRunner.h"
#include "reports/ActivityReportWindows.h"
#include "reports/frmActivityReportSetup.h"
#include "reports/frmNewActReportOpts.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"

namespace {

using namespace activity_windows;
using ui::Answer;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

// The fixture has removed the activity setups, so this opening has none to load and must make one.
// The test then compares the new row with the controls that show it.
TEST_F(ActivitySetupWindowTest, TheFirstOpeningMakesASetupAndStoresItsOptionDefaults)
{
    frmActivityReportSetup& window = openFromMenu();
    const qint32 setup = window.setupNumber();
    ASSERT_GT(setup, 0);
    EXPECT_EQ(window.windowTitle(), windowCaption);
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtSetupName")).text(),
              QStringLiteral("Activity Report Setup #%1").arg(setup));
    // Alphabetical, Both statuses, Detail, no limits, a normal report over the whole file, today.
    struct Stored {
        const char* field;
        int value;
    };
    // The number stored in a field is the index of the option button that is on, so one value
    // checks both the row and the window: N3 holds 4, and optSetup 4 must be on. Moving a button
    // to another index would change the meaning of rows already stored.
    for (const Stored stored : {Stored{"N1", 0},
                                {"N3", 4},
                                {"N9", 5},
                                {"N18", 17},
                                {"N19", 19},
                                {"N24", 9},
                                {"N25", 11},
                                {"N26", 13},
                                {"N27", 15},
                                {"N28", 21},
                                {"N29", 26},
                                {"N30", 28},
                                {"N31", 30},
                                {"N32", 32},
                                {"N33", 24}}) {
        EXPECT_EQ(field(setup, stored.field).toDouble(), stored.value) << stored.field;
        EXPECT_TRUE(option(window, stored.value).value()) << stored.field;
    }
    // The new setup takes every item and report class.
    EXPECT_EQ(label(window, 0), QStringLiteral("All Selected"));
    EXPECT_TRUE(control<QCheckBox>(window, QStringLiteral("chkSetup"), 0).isChecked());
    EXPECT_EQ(label(window, 1), QStringLiteral("All Selected"));
    EXPECT_EQ(label(window, 8), QStringLiteral("None Selected"));
    EXPECT_EQ(lines(window, 0).currentText(), QStringLiteral("1.1 Unit Cost, Quantity and Total Cost"));
    // The position in this list is what N13 stores, so the count guards the numbering as well:
    // 221.1 Total Cost Comparison is expected at 57 in the tests below.
    EXPECT_EQ(lines(window, 0).count(), 60);
    EXPECT_EQ(label(window, 11), QStringLiteral("= (No Date)"));
    // Making the first setup asks the user nothing; a message here would mean the opening now
    // stops for an answer.
    EXPECT_TRUE(ui.messages().empty());
}

// The same format is chosen twice, first answered with Cancel and then with OK, so that the first
// half proves nothing changes without consent and the second proves what the change resets.
TEST_F(ActivitySetupWindowTest, AColumnFormatChangeAsksFirstAndResetsTheStarredControls)
{
    frmActivityReportSetup& window = openFromMenu();
    const qint32 setup = window.setupNumber();
    showTab(window, 2);
    // The row format is moved off its first entry beforehand, so that a reset to 0 can be told
    // from a value that was 0 from the start.
    chooseEntry(lines(window, 1), QStringLiteral("Log Records"));
    EXPECT_EQ(field(setup, "N14").toDouble(), 1);

    // The answer is queued before the choice, because the message comes up while chooseEntry is
    // still at work.
    ui.answerMessage(Answer::Cancel);
    chooseEntry(lines(window, 0), QStringLiteral("221.1 Total Cost Comparison"));
    // Cancel must undo the choice in both places: the row keeps N13 at 0, and the list, which had
    // already moved to the new entry, goes back to index 0.
    EXPECT_EQ(field(setup, "N13").toDouble(), 0);
    EXPECT_EQ(lines(window, 0).listIndex(), 0);
    EXPECT_EQ(lines(window, 1).currentText(), QStringLiteral("Log Records"));

    ui.answerMessage(Answer::OK);
    chooseEntry(lines(window, 0), QStringLiteral("221.1 Total Cost Comparison"));
    // The messages of both attempts are still in the list, the cancelled one at 0 and the
    // confirmed one at 1.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Column Format Change"));
    // N13 takes the new entry's index, 57, and N14 falls from 1 back to 0, which the list shows as
    // Summary Totals.
    EXPECT_EQ(field(setup, "N13").toDouble(), 57);
    EXPECT_EQ(field(setup, "N14").toDouble(), 0);
    // A comparative format reports a left side first.
    EXPECT_EQ(field(setup, "N28").toDouble(), 22);
    EXPECT_TRUE(option(window, 22).value());
    EXPECT_EQ(lines(window, 1).currentText(), QStringLiteral("Summary Totals"));

    // The normal side does not fit a comparative format: a beep, and the left side stays.
    showTab(window, 3);
    click(option(window, 21));
    EXPECT_TRUE(option(window, 22).value());
    EXPECT_EQ(field(setup, "N28").toDouble(), 22);
}

// Ticking Select All adds a marker to the item set and unticking takes it out; the items chosen
// one by one must survive both, or the user's selection would be lost by a look at the whole file.
TEST_F(ActivitySetupWindowTest, SelectAllRegardlessOffTakesOnlyTheMarker)
{
    frmActivityReportSetup& window = openFromMenu();
    // The group name ties the set to its setup by number, so it can be built only once the window
    // has made the setup.
    const QString items = QStringLiteral("ActivitySel %1 0 0").arg(window.setupNumber());
    addSet(items, QStringLiteral("12"));
    addSet(items, QStringLiteral("15"));
    showTab(window, 1);
    auto& all = control<QCheckBox>(window, QStringLiteral("chkSetup"), 0);
    // A new setup's item set starts with its marker: unticking takes the marker alone.
    click(all);
    EXPECT_EQ(label(window, 0), QStringLiteral("2 Selected"));
    // Ticked again, the label speaks of the marker although the two items are still in the set;
    // the next click shows them as 2 Selected once more.
    click(all);
    EXPECT_EQ(label(window, 0), QStringLiteral("All Selected"));
    click(all);
    EXPECT_EQ(label(window, 0), QStringLiteral("2 Selected"));
    // The table is counted as well as the label: 2 rows means that items 12 and 15 remain and that
    // no marker was left behind by the three clicks.
    const db::Recordset rows =
        company().openRecordset(QStringLiteral("SELECT Count(*) FROM [Selections] WHERE [Group] = ?"),
                                db::RecordsetType::Snapshot, {Value(items)});
    EXPECT_EQ(rows.value(0).toLong(), 2);
}

// The type list opened from the window is filtered by the class of the column format. The new
// setup has the first format, so US must be offered and KR must not.
TEST_F(ActivitySetupWindowTest, TheActivityTypesOfferedAreThoseOfTheFormatsClass)
{
    frmActivityReportSetup& window = openFromMenu();
    showTab(window, 3);
    click(control<QPushButton>(window, QStringLiteral("cmdActivitySelect")));
    letEventsRun();
    // The click opens a second window, reached through its own instance, so the test stops here if
    // it did not load.
    ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
    finders::frmGroupSelect& selection = finders::frmGroupSelect::instance();
    EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblSQLFilter"))->text(), QStringLiteral("S"));
    QStringList offered;
    // The rows are walked on a clone, so that the reading is done apart from the recordset the
    // grid shows.
    db::Recordset rows =
        control<ui::DataGrid>(selection, QStringLiteral("grdSelections")).recordset().clone();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        offered << rows.value(u"Code").toText();
    EXPECT_TRUE(offered.contains(QStringLiteral("US")));
    EXPECT_FALSE(offered.contains(QStringLiteral("KR")));
}

TEST_F(ActivitySetupWindowTest, DeletingASetupShowsTheNextOneWhole)
{
    frmActivityReportSetup& window = openFromMenu();
    const qint32 first = window.setupNumber();
    // The first setup gets a name of its own, so that the name box can be seen to change to A
    // Setup after the deletion.
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSetupName")),
                             QStringLiteral("B Setup"));
    // The second setup is written past the window and given format 57, which differs from the
    // first one's 0. A line control left over from the deleted setup would therefore show.
    company().execute(QStringLiteral(
        "INSERT INTO [Activity Report Setups] ([Setup], [Type], [N13]) VALUES ('A Setup', 'Activity', 57)"));
    // The insert names no number, so the one the database gave the row is looked up by the setup's
    // name.
    const qint32 other =
        qint32(company()
                   .openRecordset(QStringLiteral("SELECT [Number] FROM [Activity Report Setups] "
                                                 "WHERE [Setup] = 'A Setup'"),
                                  db::RecordsetType::Snapshot)
                   .value(0)
                   .toLong());
    ui.answerMessage(Answer::Yes);
    click(control<QPushButton>(window, QStringLiteral("cmdDeleteProcess")));
    // The question names the deleted setup by its number, which was read before the click, since
    // the window shows another setup by now.
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Are you sure you want to delete activity report setup #%1?").arg(first));
    // The name, the number and the line controls all belong to the setup now shown.
    EXPECT_EQ(window.setupNumber(), other);
    EXPECT_EQ(control<ui::TextBox>(window, QStringLiteral("txtSetupName")).text(), QStringLiteral("A Setup"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("fraProcessNumber")).text(), QString::number(other));
    EXPECT_EQ(lines(window, 0).currentText(), QStringLiteral("221.1 Total Cost Comparison"));
}

// The window closed with the focus still in the base date box leaves the box first, as Tab does: a text
// that is no date is warned of and the row keeps a date.
TEST_F(ActivitySetupWindowTest, ABaseDateThatIsNoDateIsSavedAsTodayWhenTheRowIsLeft)
{
    // The expected text is made with the program's own short date form, as the row holds the date
    // as text.
    const QString today = shortDateText(DateTime::today());
    struct Case {
        const char* name;
        QString typed;
        QString saved;
        bool warned;
    };
    // Both a word and an empty box are replaced by today's date with one warning, while 7/4/2011
    // is stored as typed without one.
    const Case cases[] = {{"no date", QStringLiteral("soon"), today, true},
                          {"empty", QString(), today, true},
                          {"a date", QStringLiteral("7/4/2011"), QStringLiteral("7/4/2011"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is opened anew in each round, because the round before ended by unloading it.
        frmActivityReportSetup& window = openFromMenu();
        const qint32 setup = window.setupNumber();
        showTab(window, 4);
        click(option(window, 25));
        ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtDate"), 4), c.typed);
        // Calls made up to here are dropped, so that the count below covers the unloading alone.
        ui.clearCalls();
        if (c.warned)
            ui.answerMessage(ui::Answer::OK);
        // No Tab is pressed first: the focus is still in the date box, and the unloading itself
        // has to bring about the check of its text.
        window.Unload();
        letEventsRun();
        EXPECT_EQ(field(setup, "S5").toText(), c.saved);
        EXPECT_EQ(ui.messages().size(), c.warned ? 1u : 0u);
    }
}

// A rank is a whole number and a range limit a signed number, each stored as it is typed. A key that
// cannot be part of the number is refused at once in words naming the box, so that "1,5" is never
// stored as 15: the setup keeps the number typed before the key, and the number typed on.
TEST_F(ActivitySetupWindowTest, ARankOrALimitKeyThatCannotBePartOfItsNumberIsRefusedInWords)
{
    struct Case {
        int tab;
        const char* box;
        int index;
        const char* field;
        const char* typed; // the keys up to the one refused
        const char* refusal;
        const char* mend; // the keys typed on after the message
        double stored;
    };
    // Traced through the loop: '1.' leaves 1 in the rank box and in N20, and the 5 typed on makes
    // 15. '1,' leaves 1 in the ceiling box and in D1, and '.5' makes 1.5, as the point is allowed
    // there.
    const Case cases[] = {
        {1, "txtRank", 0, "N20", "1.",
         "The MU Rank '1.' is not a whole number: the '.' was left out.  Type the MU rank with digits, such "
         "as 10.",
         "5", 15},
        {2, "txtLines", 0, "D1", "1,",
         "The Upper Range Ceiling '1,' is not a number: the ',' was left out.  Type the upper range ceiling "
         "with digits, a point and a minus sign, such as -2.5.",
         ".5", 1.5},
    };
    frmActivityReportSetup& window = openFromMenu();
    const qint32 setup = window.setupNumber();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        showTab(window, c.tab);
        auto& box = control<ui::TextBox>(window, QString::fromLatin1(c.box), c.index);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // The last key of the typed text raises the message, so its answer is already queued.
        ui::testing::replaceText(box, QString::fromLatin1(c.typed));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QString::fromLatin1(c.refusal)));
        EXPECT_EQ(box.text(), QStringLiteral("1"));
        // The row holds 1 before the box has been left: the number is stored while it is being
        // typed, not on Tab.
        EXPECT_EQ(field(setup, c.field).toDouble(), 1);
        // These keys go on from what the box holds instead of replacing it, so the stored number
        // proves that the refusal left the text and the typing position usable.
        QTest::keyClicks(&box, QString::fromLatin1(c.mend));
        ui::testing::pressKey(box, Qt::Key_Tab);
        letEventsRun();
        EXPECT_EQ(field(setup, c.field).toDouble(), c.stored);
        // Still one message: the keys typed on and the leaving of the box must not tell the user a
        // second time.
        EXPECT_EQ(ui.messages().size(), 1u);
    }
}

// A text pasted into a rank or a range limit meets the rule of a typed key: refused at once in words
// naming the box, the box and the setup keeping the number they had ("1,5" is never 15); a number pasted
// goes in and is stored.
TEST_F(ActivitySetupWindowTest, ATextPastedIntoARankOrALimitIsRefusedInWordsLikeATypedKey)
{
    struct Case {
        int tab;
        const char* box;
        int index;
        const char* field;
        const char* pasted;
        const char* refusal; // none: the paste goes in
    };
    // The cases share one window and their order matters: the refused pastes for a box come before
    // the number that goes in. '2.5' is refused for the ML rank, which takes whole numbers, while
    // '-2.5' is taken by the range ceiling. A refusal quotes the whole pasted text, not just the
    // character that spoils it.
    const Case cases[] = {
        {1, "txtRank", 0, "N20", "1,5",
         "The MU Rank '1,5' is not a whole number: the '1,5' was left out.  Type the MU rank with digits, "
         "such as 10."},
        {1, "txtRank", 1, "N21", "2.5",
         "The ML Rank '2.5' is not a whole number: the '2.5' was left out.  Type the ML rank with digits, "
         "such as 10."},
        {1, "txtRank", 1, "N21", "12", nullptr},
        {2, "txtLines", 0, "D1", "-1,5",
         "The Upper Range Ceiling '-1,5' is not a number: the '-1,5' was left out.  Type the upper range "
         "ceiling with digits, a point and a minus sign, such as -2.5."},
        {2, "txtLines", 0, "D1", "1-5",
         "The Upper Range Ceiling '1-5' is not a number: the '1-5' was left out.  Type the upper range "
         "ceiling with digits, a point and a minus sign, such as -2.5."},
        {2, "txtLines", 0, "D1", "-2.5", nullptr},
    };
    frmActivityReportSetup& window = openFromMenu();
    const qint32 setup = window.setupNumber();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.pasted);
        showTab(window, c.tab);
        auto& box = control<ui::TextBox>(window, QString::fromLatin1(c.box), c.index);
        // What the box and the row hold is read afresh in each round, since a number pasted
        // earlier stays in the setup for the later cases.
        const QString held = box.text();
        const double storedBefore = field(setup, c.field).toDouble();
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        ui::testing::pasteOver(box, QString::fromLatin1(c.pasted));
        // The box is left as well, to show that a refused paste brings neither a second message
        // nor a late change to the row.
        ui::testing::pressKey(box, Qt::Key_Tab);
        letEventsRun();
        if (c.refusal) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QString::fromLatin1(c.refusal)));
            EXPECT_EQ(box.text(), held);
            EXPECT_EQ(field(setup, c.field).toDouble(), storedBefore);
        } else {
            EXPECT_TRUE(ui.messages().empty());
            // An accepted paste is compared as a number: '12' must be stored as 12 and '-2.5' as
            // -2.5.
            EXPECT_EQ(field(setup, c.field).toDouble(), QString::fromLatin1(c.pasted).toDouble());
        }
    }
}

// The step left in the session is acted on when the window opens. The test opens it twice with the
// same step, first without a fitting setup and then with one, and counts the runs.
TEST_F(ActivitySetupWindowTest, TheNavigatorsStockUseStepRunsOnlyTheStockUseSetup)
{
    std::vector<qint32> runs;
    // While this scope lives, the function given to it receives the run requests, so a run is
    // recorded and ends with no report. It keeps a reference to runs, which is declared first and
    // so outlives it.
    reports::ActivityReportRunnerScope recorder([&runs](db::Database&,
                                                        const reports::ActivityReportRequest& request,
                                                        const reports::ReportFormats&, Progress&) {
        runs.push_back(request.setupNumber);
        return reports::ActivityReportResult{reports::ActivityReportEnd::NoReport, 0};
    });
    // No such setup: the window only shows its setup.
    session.strNavigatorStep = QStringLiteral("170");
    frmActivityReportSetup& window = openFromMenu();
    EXPECT_TRUE(runs.empty());
    // The opening uses the step up even when it runs nothing, so a later opening from the menu
    // does not act on it again.
    EXPECT_TRUE(session.strNavigatorStep.isEmpty());

    const qint32 setup = window.setupNumber();
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSetupName")),
                             QStringLiteral("Use by Stock Class"));
    // N4 is written straight to the row while the window is open, so the window has to load the
    // row again before it can go by the value.
    company().execute(
        QStringLiteral("UPDATE [Activity Report Setups] SET [N4] = -1 WHERE [Number] = %1").arg(setup));
    addSet(QStringLiteral("ActTypeNorm %1").arg(setup), QStringLiteral("US"));
    // Unloading makes the next opening read the setup afresh, with its new name, N4 and activity
    // type.
    window.Unload();
    // The step is set a second time because the first opening emptied it.
    session.strNavigatorStep = QStringLiteral("170");
    openFromMenu();
    // Exactly one run is expected, for this setup; the first opening must have added none.
    EXPECT_EQ(runs, std::vector<qint32>{setup});
}

// A manager makes a new setup from a model, changes its column format and its dates, and runs it:
// Run hands the engine the setup, both sides' ranges and the texts the window shows.
TEST_F(ActivitySetupWindowTest, ANewSetupCopiedFromAModelIsChangedAndRun)
{
    frmActivityReportSetup& window = openFromMenu();
    // The model's number is kept now, because New closes this window and the reference to it is
    // not used after that.
    const qint32 model = window.setupNumber();
    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSetupName")),
                             QStringLiteral("Usage Model"));

    click(control<QPushButton>(window, QStringLiteral("cmdNewProcess")));
    letEventsRun();
    ASSERT_FALSE(frmActivityReportSetup::isLoaded());
    reports::frmNewActReportOpts& options = reports::frmNewActReportOpts::instance();
    // The options window learns which setup it was opened from through its tag, which holds the
    // number as text.
    EXPECT_EQ(options.tag(), QString::number(model));
    // A first opening shows no model in any slot.
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("fraNewItem"), 4).text(), QStringLiteral("(Not Set)"));
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("fraNewItem"), 5).text(), QStringLiteral("(N/S) "));
    click(control<QPushButton>(options, QStringLiteral("cmdNewItem"),
                               0)); // the current setup is slot 6's model
    EXPECT_EQ(control<QLabel>(options, QStringLiteral("fraNewItem"), 4).text(),
              QStringLiteral("Usage Model"));
    click(control<ui::OptionButton>(options, QStringLiteral("optNewItem"), 1));
    // Queued for the message that reports the copy, which comes up while Execute is being handled.
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(options, QStringLiteral("cmdExecute")));
    letEventsRun();

    ASSERT_TRUE(frmActivityReportSetup::isLoaded());
    // This is a newly loaded setup window, so the instance is fetched again and its number must
    // differ from the model's.
    frmActivityReportSetup& copy = frmActivityReportSetup::instance();
    const qint32 setup = copy.setupNumber();
    EXPECT_NE(setup, model);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("'Usage Model', #%1 is now copied to #%2.").arg(model).arg(setup));
    EXPECT_EQ(control<ui::TextBox>(copy, QStringLiteral("txtSetupName")).text(),
              QStringLiteral("Usage Model"));

    showTab(copy, 2);
    chooseEntry(lines(copy, 0), QStringLiteral("221.1 Total Cost Comparison"));
    // A comparative format has two sides with a set of activity types each, so US is added under
    // ActTypeLeft and ActTypeRight instead of the ActTypeNorm set of a normal report.
    addSet(QStringLiteral("ActTypeLeft %1").arg(setup), QStringLiteral("US"));
    addSet(QStringLiteral("ActTypeRight %1").arg(setup), QStringLiteral("US"));
    showTab(copy, 3);
    ui.answerMessage(Answer::OK); // the proxies and members warning
    click(control<QCheckBox>(copy, QStringLiteral("chkSetup"), 2));
    showTab(copy, 4);
    // A new setup has options 26, 28, 30 and 32 on, meaning no limits. Here the next button of
    // each pair is chosen and its date typed: boxes 0 and 1 bound the left side, January 2013, and
    // boxes 2 and 3 the right side, January 2012.
    for (const auto& [index, box, date] :
         {std::tuple{27, 0, "1/1/2013"}, {29, 1, "1/31/2013"}, {31, 2, "1/1/2012"}, {33, 3, "1/31/2012"}}) {
        click(option(copy, index));
        enterDate(copy, box, QString::fromLatin1(date));
    }

    std::vector<reports::ActivityReportRequest> requests;
    // The recorder has to be in place before the start button is clicked, or the engine itself
    // would run. The request is copied, so it can be examined after the call has returned.
    reports::ActivityReportRunnerScope recorder([&requests](db::Database&,
                                                            const reports::ActivityReportRequest& request,
                                                            const reports::ReportFormats&, Progress&) {
        requests.push_back(request);
        return reports::ActivityReportResult{reports::ActivityReportEnd::NoReport, 0};
    });
    click(control<QPushButton>(copy, QStringLiteral("cmdStartProcess")));
    letEventsRun();

    ASSERT_EQ(requests.size(), 1u);
    const reports::ActivityReportRequest& request = requests[0];
    EXPECT_EQ(request.setupNumber, setup);
    // The typed end date stands for the whole day: 1/31/2013 becomes 23:59:59 of that day, so
    // records posted during the last day are counted.
    EXPECT_EQ(request.dateClause,
              QStringLiteral("AND [Posting Date & Time] >= #1/1/2013# AND [Posting Date & Time] "
                             "<= #1/31/2013 23:59:59#"));
    // The right side gets its own clause from boxes 2 and 3; a mix-up of the sides would show as
    // the wrong year.
    EXPECT_EQ(request.rightDateClause,
              QStringLiteral("AND [Posting Date & Time] >= #1/1/2012# AND [Posting Date & "
                             "Time] <= #1/31/2012 23:59:59#"));
    // The copy takes all items and report classes, as the model it was made from did.
    EXPECT_TRUE(request.allItems);
    EXPECT_TRUE(request.allReportClasses);
    EXPECT_EQ(request.rowFormat, QStringLiteral("Summary Totals"));
    EXPECT_EQ(request.costMethod, QStringLiteral("Current Cost"));
    EXPECT_EQ(request.exceptionType, QStringLiteral("None"));
    EXPECT_EQ(request.pricingMethod, QStringLiteral("Current Price"));
    EXPECT_EQ(field(setup, "N13").toDouble(), 57);
    // S3 belongs to box 2, the start of the right side, and keeps the text as it was typed.
    EXPECT_EQ(field(setup, "S3").toText(), QStringLiteral("1/1/2012"));
}

// A month of usage on the sample company by report class, as a manager runs it from Reports > Activity.
class ActivityReportFromTheWindowTest : public ActivitySetupWindowTest {
protected:
    // The base class uses the sample without history unless told otherwise; a usage report needs
    // posted activity, so this one asks for the company as the first run makes it. The shipped
    // setups are still removed.
    ActivityReportFromTheWindowTest() : ActivitySetupWindowTest(SampleCompany::AsFirstRunMakesIt) {}
};

// No recorder stands in for the engine here: the report really runs, and its total lines are
// compared with sums the test works out from the activity records itself.
TEST_F(ActivityReportFromTheWindowTest, AMonthlyUsageReportByClassRunFromTheWindow)
{
    // The month is taken from the latest usage record and not fixed in the test, so it holds
    // records whatever dates the sample company carries.
    const DateTime last =
        company()
            .openRecordset(QStringLiteral("SELECT Max([Posting Date & Time]) FROM [Activity File] "
                                          "WHERE [Type] = 'US'"),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toDate();
    const DateTime first = *DateTime::fromParts(last.year(), last.month(), 1);
    frmActivityReportSetup& window = openFromMenu();
    const qint32 setup = window.setupNumber();
    addSet(QStringLiteral("ActTypeNorm %1").arg(setup), QStringLiteral("US"));

    ui::testing::replaceText(control<ui::TextBox>(window, QStringLiteral("txtSetupName")),
                             QStringLiteral("Monthly Usage"));
    showTab(window, 1);
    auto& sortBy = control<ui::ComboBox>(window, QStringLiteral("cboSelectBy"));
    // The entry is chosen by its position, 10, and that same number is what N2 stores.
    chooseEntry(sortBy, 10);
    EXPECT_EQ(field(setup, "N2").toDouble(), 10);
    click(control<QCheckBox>(window, QStringLiteral("chkSetup"), 0)); // the marker of the new method's set
    showTab(window, 3);
    ui.answerMessage(Answer::OK); // the proxies and members warning
    click(control<QCheckBox>(window, QStringLiteral("chkSetup"), 2));
    showTab(window, 2);
    chooseEntry(lines(window, 1), QStringLiteral("Summary Totals"));
    chooseEntry(lines(window, 5), QStringLiteral("Historic Cost")); // the values the records hold
    showTab(window, 4);
    click(option(window, 27));
    enterDate(window, 0, vb::Format(Value(first), u"m/d/yyyy"));
    click(option(window, 29));
    enterDate(window, 1, vb::Format(Value(last), u"m/d/yyyy"));
    // The label repeats the end date, which shows that leaving the box has taken the text before
    // the report is started.
    EXPECT_EQ(label(window, 12), QStringLiteral("= ") + vb::Format(Value(last), u"m/d/yyyy"));

    click(control<QPushButton>(window, QStringLiteral("cmdStartProcess")));
    letEventsRun();

    // Each class's totals are its items' usage records of the month.
    QStringList expected;
    // The sums use the records' own quantities and values, which is why Historic Cost was chosen
    // above. They are grouped and ordered by report class, the order in which the report is
    // expected to print them.
    db::Recordset sums = company().openRecordset(
        QStringLiteral(
            "SELECT ItemsAR.RC, Sum([Activity File].Quantity), Sum([Activity File].[Value]) FROM [Activity "
            "File] INNER JOIN ItemsAR ON [Activity File].[Item Record Number] = ItemsAR.[Record Number] "
            "WHERE [Activity File].Type = 'US' AND [Posting Date & Time] >= ? AND [Posting Date & Time] < ? "
            "GROUP BY ItemsAR.RC ORDER BY ItemsAR.RC"),
        db::RecordsetType::Snapshot,
        {Value(first), Value(*DateTime::fromParts(last.year(), last.month(), last.day(), 23, 59, 59))});
    const QString quantity = session.formats.strQuantityFormat;
    const QString money = session.formats.strMoneyFormat;
    // The expected line is built column by column: 13 characters of caption and 22 spaces put the
    // quantity in columns 36 to 49, and 12 more spaces put the value in columns 62 to 75. The
    // session's formats make the numbers read as they do in the report.
    for (; !sums.eof(); sums.moveNext())
        expected << QStringLiteral("Class Totals:") + QString(22, u' ') +
                        vb::Format(sums.value(1), quantity).rightJustified(14) + QString(12, u' ') +
                        vb::Format(sums.value(2), money).rightJustified(14);
    // At least two classes are required, since two empty lists would also be equal and a single
    // total would prove nothing about grouping or order.
    ASSERT_GE(expected.size(), 2);
    QStringList totals;
    db::Recordset report = company().openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text]"),
                                                   db::RecordsetType::Snapshot);
    // The report text also holds other lines; those beginning with the totals caption are kept
    // whole, so spacing is compared along with the numbers.
    for (; !report.eof(); report.moveNext())
        if (report.value(0).toText().startsWith(QStringLiteral("Class Totals:")))
            totals << report.value(0).toText();
    EXPECT_EQ(totals, expected);
    // The engine's stored queries are gone after the run.
    EXPECT_FALSE(company().queryExists(QStringLiteral("Activity Core")));
    // The window notes in its tag that a report was run.
    EXPECT_EQ(window.tag(), QStringLiteral("Ran Report"));
}

} // namespace
