// The list-making process without windows: its refusals, the new list, the current and target lists
// with their copies, the complete rebuild and its restore, and a run cut short.

#include "lists/core/ListMakingProcess.h"

#include "lists/ListMakingFixture.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;

// Runs the list-making process against the fixture's company and reads the resulting headers and
// lines back with SQL. A test adds a setup row from column assignments, fills the item, report
// class or target sets belonging to that setup, and passes the setup number and a combo number to
// the process. The combo number carries data both ways: it names the current list going in and the
// list worked on last coming out. The rebuild tests also watch the lines of type TM, which hold a
// list's old lines while it is rebuilt.
const QString all = QStringLiteral("~MARKALL");

class ListMakingProcessTest : public ListMakingTest {
protected:
    // A setup taking every item of every report class by location.
    qint32 everyItemSetup(const QString& assignments = {})
    {
        // The setup has to exist first, because the names of both sets are made from the number it
        // returns.
        const qint32 options = addSetup(assignments);
        // One ~MARKALL row stands for the whole range of a set. A new list needs rows in both
        // sets; the refusal cases below leave out one or the other.
        select(itemSet(options), {all});
        select(reportClassSet(options), {all});
        return options;
    }
    // The process writes the combo number of the list it made or changed back into combo, so a
    // caller that still needs the old number must keep it elsewhere. The progress display is
    // local; tests that read or control it call the process directly.
    ProcessOutcome run(qint32 options, QString& combo)
    {
        SilentProgress progress;
        return RunListMakingProcess(company(), options, combo, progress);
    }
    QString newestList()
    {
        return value(
                   QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = (SELECT "
                                  "Max([List Counter]) FROM [List Headers])"))
            .toText();
    }
};

TEST_F(ListMakingProcessTest, OneNewListTakesTheItemsInLocationOrderWithHeadings)
{
    // N15 = True asks for the section headings. Each one is written as a blank line and then the
    // location's name, both with quantity 0.
    const qint32 options = everyItemSetup(QStringLiteral("N15 = True"));
    QString combo = QStringLiteral("Combo #");
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    // Importance 2 is the buy list; the bar's gin is refused by it, the menu item too.
    EXPECT_EQ(combo, QStringLiteral("BU00000001"));
    // The heading Bar stands although its only item was refused, so a heading does not prove that
    // an item follows it.
    EXPECT_EQ(namesAndQuantities(combo),
              QStringList({" |0", "Bar|0", " |0", "Dry Storage|0", "Beans|0", " |0", "Kitchen Line|0",
                           "Dip|0", " |0", "Walk-in Cooler|0", "Apples|0", "Carrots|0"}));
    // Numbering of an empty list starts at 10000, which leaves room for lines put in between
    // later.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Line Number]")).first(), QStringLiteral("10000"));
}

TEST_F(ListMakingProcessTest, MergesIntoTheCurrentListAfterItsLines)
{
    QString combo = addList({.type = QStringLiteral("OH"),
                             .serial = 42,
                             .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 1}}});
    // Lines written between others leave numbers that a count would meet again.
    company().execute(QStringLiteral("UPDATE [List Bodies] SET [Line Number] = 25000"));
    // N10 = 201 works on the list named by combo, N29 = True asks for the merge and N14 = 4 sorts
    // the new lines by item name. N9 = False applies the activity filter, which drops the Carrots
    // here.
    const qint32 options = everyItemSetup(QStringLiteral("N10 = 201, N29 = True, N14 = 4, N9 = False"));
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    EXPECT_EQ(combo, QStringLiteral("OH00000042"));
    // Active items only; Beans a second time.
    EXPECT_EQ(namesAndQuantities(combo), QStringList({"Beans|1", "Apples|0", "Beans|0", "Dip|0"}));
    // New lines go on from the highest number in steps of 10000. A number taken from the count of
    // lines would be 20000 and would sort the first new line ahead of the old 25000.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Line Number]")),
              QStringList({"25000", "35000", "45000", "55000"}));
}

TEST_F(ListMakingProcessTest, CopiesEveryTargetFirstAndChangesOnlyTheCopies)
{
    const QString first = addStockList(QStringLiteral("OH"), 1);
    const QString second =
        addList({.type = QStringLiteral("RE"),
                 .serial = 7,
                 .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 3}}});
    // N10 = 202 works on the target set and N28 = True copies each list before changing it. N18 =
    // 6 with D1 = 1 is the column setting that adds 1 to the quantities after the merge.
    const qint32 options =
        everyItemSetup(QStringLiteral("N10 = 202, N28 = True, N29 = True, N14 = 4, N18 = 6, D1 = 1"));
    // The third target is not on file. It is passed over without a message and the two others are
    // still processed.
    select(targetSet(options), {first, second, QStringLiteral("OH00000099")});
    const QStringList firstBefore = namesAndQuantities(first);
    QString combo = QStringLiteral("Combo #");
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(namesAndQuantities(first), firstBefore);
    EXPECT_EQ(namesAndQuantities(second), QStringList({"Beans|3"}));
    // The copies: the lines copied, the items merged after them (a receiving log takes the gin), one
    // added to every quantity.
    const QStringList copied =
        column(QStringLiteral("SELECT [Combo Number] & ' ' & [ID] FROM [List Headers] WHERE "
                              "[Posting Message] = 'Unposted' ORDER BY [List Counter]"));
    // The List Counter order shows the sequence in which headers were made, so the last two rows
    // are the copies, in target order. A copy's ID field holds the combo number of its source. Its
    // own serial number is not derived from the source's: RE00000007 gives RE00000001.
    EXPECT_EQ(copied.mid(copied.size() - 2), QStringList({"OH00000002 OH00000001", "RE00000001 RE00000007"}));
    EXPECT_EQ(combo, QStringLiteral("RE00000001"));
    // The copied Beans go from 3 to 4, and each merged line goes from 0 to 1, so the column
    // setting runs after the merge and covers old and new lines alike.
    EXPECT_EQ(namesAndQuantities(QStringLiteral("RE00000001")),
              QStringList({"Beans|4", "Apples|1", "Beans|1", "Carrots|1", "Dip|1", "Gin|1"}));
}

TEST_F(ListMakingProcessTest, StopsBetweenTargetListsWithoutAWord)
{
    QStringList targets;
    for (qint32 serial : {1, 2, 3})
        targets << addList({.type = QStringLiteral("OH"),
                            .serial = serial,
                            .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 3}}});
    // Without N29 nothing is merged, so the only change to a list is N18 = 1 with D1 = 9, which
    // sets its quantities to 9. That makes a processed list easy to tell from an untouched one.
    const qint32 options = everyItemSetup(QStringLiteral("N10 = 202, N18 = 1, D1 = 9"));
    select(targetSet(options), targets);
    // Asks for the stop at the first step, while two targets are still waiting.
    StopAtStepProgress progress(1);
    // Target lists need no current list, so an empty combo number is accepted here.
    QString combo;
    EXPECT_EQ(RunListMakingProcess(company(), options, combo, progress), ProcessOutcome::Stopped);
    // The list in hand is finished before the stop takes effect, so no list is left half changed;
    // the next two keep their 3.
    EXPECT_EQ(namesAndQuantities(targets[0]), QStringList({"Beans|9"}));
    EXPECT_EQ(namesAndQuantities(targets[1]), QStringList({"Beans|3"}));
    EXPECT_EQ(namesAndQuantities(targets[2]), QStringList({"Beans|3"}));
    // The display must be closed on the stopped path too, not only after a full run.
    EXPECT_FALSE(progress.isOpen());
    // The caller learns of the stop from the outcome alone.
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ListMakingProcessTest, AllListsAsTargetsWorksOnNoList)
{
    const QString list = addStockList(QStringLiteral("OH"), 1);
    const qint32 options = everyItemSetup(QStringLiteral("N10 = 202, N18 = 1, D1 = 9"));
    // The ~MARKALL row makes the set non-empty, so the run is not refused for want of targets. It
    // is not expanded into the lists on file either, and the run ends as Done with nothing
    // changed.
    select(targetSet(options), {all});
    const QStringList before = namesAndQuantities(list);
    QString combo;
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    // Had the list been taken as a target, its quantities would now be 9.
    EXPECT_EQ(namesAndQuantities(list), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListMakingProcessTest, ARebuiltCopyTakesTheItemsInTheNewOrderWithoutQuantities)
{
    QString combo = addList({.type = QStringLiteral("OH"),
                             .serial = 42,
                             .lines = {{.item = 9003, .name = QStringLiteral("Carrots"), .quantity = 2},
                                       {.item = 9001, .name = QStringLiteral("Apples"), .quantity = 3}}});
    // N28 = True with N7 = True copies the list and rebuilds the copy. Only items already on the
    // list return: Beans and Dip, which the sets also allow, stay out.
    const qint32 options = everyItemSetup(QStringLiteral("N10 = 201, N28 = True, N7 = True, N14 = 4"));
    EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
    EXPECT_EQ(combo, QStringLiteral("OH00000001"));
    // Rebuilding a copy drops the quantities, unlike rebuilding the list in place, where the tests
    // of ListRebuildTest expect them to be kept.
    EXPECT_EQ(namesAndQuantities(combo), QStringList({"Apples|0", "Carrots|0"}));
    // The source keeps its old order and its quantities, so the rebuild worked on the copy's lines
    // alone.
    EXPECT_EQ(namesAndQuantities(QStringLiteral("OH00000042")), QStringList({"Carrots|2", "Apples|3"}));
}

TEST_F(ListMakingProcessTest, TheEighthFlagZeroesTheCopysQuantities)
{
    struct Case {
        const char* name;
        QString flags;
        QStringList copied;
    };
    // The flag is a character position in S3. Seven '0' characters followed by the character with
    // code 1 turn 3 beans into 0. A string of seven characters ends before that position and, like
    // Null, leaves the quantity at 3.
    const Case cases[] = {{"eighth flag set", QStringLiteral("0000000") + QChar(1), {"Beans|0"}},
                          {"no flags", QString(), {"Beans|3"}},
                          {"seven flags", QStringLiteral("0000000"), {"Beans|3"}}};
    // Counts up so that each case has a source list of its own and its combo number can be rebuilt
    // below.
    qint32 serial = 100;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString combo = addList({.type = QStringLiteral("OH"),
                                 .serial = ++serial,
                                 .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 3}}});
        const qint32 options = everyItemSetup(QStringLiteral("N10 = 201, N28 = True"));
        // S3 is bound as a parameter, so the character with code 1 need not be written into the
        // SQL text. An empty flags string is stored as Null.
        company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET S3 = ? WHERE [Number] = ?"),
                          {test.flags.isEmpty() ? Value::null() : Value(test.flags), Value(options)});
        EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
        // By now combo names the copy, which is why the source has to be looked up by its serial
        // number, 101 becoming OH00000101.
        EXPECT_EQ(namesAndQuantities(combo), test.copied);
        EXPECT_EQ(namesAndQuantities(QStringLiteral("OH%1").arg(serial, 8, 10, QLatin1Char('0'))),
                  QStringList({"Beans|3"}));
    }
}

// One refused run: the setup's assignments, which of the two sets get a row, the combo number
// passed in and the message expected. The sets are switched separately so that each check can be
// reached with the other satisfied.
struct Refusal {
    const char* name;
    const char* options;
    bool itemsSelected;
    bool reportClassesSelected;
    const char* currentCombo;
    const char* message;
};

// Takes the helpers from the process tests and adds the parameter, so each refusal is reported as
// a test under its own name.
class ListMakingRefusalTest : public ListMakingProcessTest, public testing::WithParamInterface<Refusal> {};

TEST_P(ListMakingRefusalTest, RefusesWithItsMessageAndWritesNothing)
{
    const Refusal& refusal = GetParam();
    // The only list on file. It serves as the current list in some cases and as proof in all of
    // them that nothing was written.
    addStockList(QStringLiteral("OH"), 42);
    const qint32 options = addSetup(QString::fromUtf8(refusal.options));
    if (refusal.itemsSelected)
        select(itemSet(options), {all});
    if (refusal.reportClassesSelected)
        select(reportClassSet(options), {all});
    const QStringList before = namesAndQuantities(QStringLiteral("OH00000042"));
    // The answer has to be waiting before the run, since the message is shown and answered inside
    // it.
    ui.answerMessage(Answer::OK);
    QString combo = QString::fromUtf8(refusal.currentCombo);
    EXPECT_EQ(run(options, combo), ProcessOutcome::Failed);
    // A fatal check, because the next one indexes the first message and would read past the end if
    // there were none.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], (ui::Message{.title = QStringLiteral("Purchasing Process Error"),
                                             .text = QString::fromUtf8(refusal.message),
                                             .icon = ui::Icon::Exclamation}));
    EXPECT_EQ(beeps(), 1);
    // Still the one list added above, so a refusal comes before any new header is made.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM [List Headers]")), 1);
    EXPECT_EQ(namesAndQuantities(QStringLiteral("OH00000042")), before);
}

// A new list cannot draw its items from the current list: N2 = 102 with N10 = 200 is refused as if
// no items were selected, although both sets have rows. A current list must be a complete combo
// number that is on file, so the placeholder, the empty string, the bare type code and an unknown
// number share one message. A current list does not stand in for missing targets.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ListMakingRefusalTest,
    testing::Values(Refusal{"NewListWithoutItems", "N10 = 200", false, true, "",
                            "Can't create lists- no current item sources are selected!"},
                    Refusal{"NewListWithoutReportClasses", "N10 = 200", true, false, "",
                            "Can't create lists- no current item source report classes are selected!"},
                    Refusal{"NewListFromTheCurrentList", "N10 = 200, N2 = 102", true, true, "OH00000042",
                            "Can't create lists- no current item sources are selected!"},
                    Refusal{"NoCurrentList", "N10 = 201", true, true, "Combo #",
                            "Can't process- no current list is selected!"},
                    Refusal{"EmptyCurrentList", "N10 = 201", true, true, "",
                            "Can't process- no current list is selected!"},
                    Refusal{"TypeCodeAlone", "N10 = 201", true, true, "OH",
                            "Can't process- no current list is selected!"},
                    Refusal{"CurrentListNotOnFile", "N10 = 201", true, true, "OH00000043",
                            "Can't process- no current list is selected!"},
                    Refusal{"NoTargetLists", "N10 = 202", true, true, "OH00000042",
                            "Can't create lists- no target lists are selected!"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Covers N7 = True on the current list, where the lines are set aside, the list is built again
// from its own items and the counted quantities are put back. These tests check what is kept, what
// is added together and that no set-aside line remains.
class ListRebuildTest : public ListMakingProcessTest {
protected:
    // Six lines chosen for what the rebuild does to each: Apples twice with other lines between
    // them, a heading without an item or costs, two items a count list does not take, and Beans as
    // the plain case. A nonzero postedStatus makes the list posted.
    QString addCountList(qint16 postedStatus = 0)
    {
        return addList(
            {.type = QStringLiteral("OH"),
             .serial = 42,
             .postedStatus = postedStatus,
             .lines = {
                 {.item = 9001, .name = QStringLiteral("Apples"), .quantity = 2, .unitCost = 2.5, .value = 5},
                 {.item = 0, .name = QStringLiteral("Old heading"), .unitCost = {}, .value = {}},
                 {.item = 9005,
                  .name = QStringLiteral("Entree Plate"),
                  .quantity = 1,
                  .unitCost = 6,
                  .value = 6},
                 {.item = 9002, .name = QStringLiteral("Beans"), .quantity = 1, .unitCost = 2, .value = 2},
                 {.item = 9001,
                  .name = QStringLiteral("Apples"),
                  .quantity = 3,
                  .unitCost = 2.5,
                  .value = 7.5},
                 {.item = 9006, .name = QStringLiteral("Gin"), .quantity = 7, .unitCost = 10, .value = 70}}});
    }
    // The assignments must not be empty, since the fixed part ends with a comma.
    qint32 rebuildSetup(const QString& assignments)
    {
        return everyItemSetup(QStringLiteral("N10 = 201, N7 = True, ") + assignments);
    }
    // Counts the TM lines of the whole table rather than of one list, so a rebuild that files them
    // under another serial number would show too.
    qint32 setAsideLines()
    {
        return count(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'TM'"));
    }
};

TEST_F(ListRebuildTest, KeepsEachItemsQuantitiesInOneLineAndPutsBackWhatItCannotRebuild)
{
    // The apples are 2 and 3 at 2.5, worth 5 and 7.5, so the joined line must read 5 at 2.5 worth
    // 12.5. The old heading is not expected back, as this setup asks for no headings.
    QString combo = addCountList();
    EXPECT_EQ(run(rebuildSetup(QStringLiteral("N14 = 4")), combo), ProcessOutcome::Done);
    EXPECT_EQ(combo, QStringLiteral("OH00000042"));
    // Neither the menu item nor the gin is an item of a count list: they keep their lines after the
    // rebuilt ones, in their order. The two lines of apples, both in cases at one cost, are 5 cases.
    EXPECT_EQ(namesAndQuantities(combo), QStringList({"Apples|5", "Beans|1", "Entree Plate|1", "Gin|7"}));
    // Rebuilt lines and lines put back share one fresh numbering, with no gap where the heading
    // stood.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Line Number]")),
              QStringList({"10000", "20000", "30000", "40000"}));
    // Rebuilt lines keep the units, costs and values they were counted in.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Unit Type] & ' ' & [Unit Cost] & ' ' & [Extended Amt]")),
              QStringList({"P 2.5 12.5", "P 2 2", "P 6 6", "P 10 70"}));
    EXPECT_EQ(setAsideLines(), 0);
}

// An item's lines come back as they were counted, added together only where posting would count the
// sum as it counts the lines: Apples come by the Case of 4 Each at 10.00, Vodka is weighed.
TEST_F(ListRebuildTest, AddsAnItemsLinesOnlyWherePostingCountsTheirSumAsThem)
{
    struct Case {
        const char* name;
        const char* type;
        std::vector<LineSpec> lines;
        QStringList rebuilt; // name|unit|quantity|unit cost|value
    };
    // Apples cost 10 in unit P and 2.5 in unit I, a quarter of that. Passing the value separately
    // lets a case hold one that is not quantity times cost.
    auto line = [](qint32 item, const char* unit, double quantity, double cost, double value) {
        return LineSpec{.item = item,
                        .name = QString::fromLatin1(item == 9001 ? "Apples" : "Vodka"),
                        .quantity = quantity,
                        .unitType = QString::fromLatin1(unit),
                        .unitCost = cost,
                        .value = value};
    };
    const qint32 apples = 9001;
    const qint32 vodka = 9010;
    // Vodka is not among the fixture's standard items, so it is added before any case puts it on a
    // list.
    addVodka();
    const Case cases[] = {
        {"two units stay apart",
         "OH",
         {line(apples, "P", 2, 10, 20), line(apples, "I", 3, 2.5, 7.5)},
         {"Apples|P|2|10|20", "Apples|I|3|2.5|7.5"}},
        {"one unit at one cost adds up",
         "OH",
         {line(apples, "P", 2, 10, 20), line(apples, "P", 1, 10, 10)},
         {"Apples|P|3|10|30"}},
        {"a later line adds into the first of its unit",
         "OH",
         {line(apples, "P", 2, 10, 20), line(apples, "I", 3, 2.5, 7.5), line(apples, "P", 1, 10, 10)},
         {"Apples|P|3|10|30", "Apples|I|3|2.5|7.5"}},
        {"one unit at two costs stays apart",
         "OH",
         {line(apples, "P", 2, 10, 20), line(apples, "P", 1, 12, 12)},
         {"Apples|P|2|10|20", "Apples|P|1|12|12"}},
        {"a delivery and a return stay apart",
         "RE",
         {line(apples, "P", 2, 10, 20), line(apples, "P", -1, 10, -10)},
         {"Apples|P|2|10|20", "Apples|P|-1|10|-10"}},
        {"a line that holds nothing goes",
         "OH",
         {line(apples, "I", 0, 2.5, 0), line(apples, "P", 2, 10, 20), line(apples, "P", 0, 12, 0)},
         {"Apples|P|2|10|20"}},
        {"nothing counted leaves the rebuilt line as the list's type makes it",
         "OH",
         {line(apples, "P", 0, 12, 0), line(apples, "P", 0, 12, 0)},
         {"Apples|I|0|2.5|0"}},
        {"a weighed item's lines stay apart in one unit",
         "OH",
         {line(vodka, "P", 1, 20, 20), line(vodka, "P", 2, 20, 40)},
         {"Vodka|P|1|20|20", "Vodka|P|2|20|40"}},
        {"a bottle count's opened bottles stay with their lines",
         "BC",
         {line(vodka, "P", 3, 1, 3), line(vodka, "P", 2, 1, 2)},
         {"Vodka|P|3|1|3", "Vodka|P|2|1|2"}},
        {"a list of settings keeps its lines apart",
         "AL",
         {line(apples, "P", 1, 10, 10), line(apples, "P", 2, 10, 20)},
         {"Apples|P|1|10|10", "Apples|P|2|10|20"}},
    };
    // One setup serves every case, because only the list changes from case to case.
    const qint32 options = rebuildSetup(QStringLiteral("N14 = 4"));
    qint32 serial = 100;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString combo =
            addList({.type = QString::fromLatin1(test.type), .serial = ++serial, .lines = test.lines});
        EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name] & '|' & [Unit Type] & '|' & Quantity & '|' & "
                                                   "[Unit Cost] & '|' & [Extended Amt]")),
                  test.rebuilt);
        // The numbers expected follow from the number of rebuilt lines: two lines give 10000 and
        // 20000, so neither a dropped nor a joined line leaves a gap.
        QStringList numbers;
        for (qsizetype at = 1; at <= test.rebuilt.size(); ++at)
            numbers << QString::number(at * 10000);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Line Number]")), numbers);
        EXPECT_EQ(setAsideLines(), 0);
    }
}

// A rebuilt list posts what its lines posted before the rebuild, as a manager reads it in the item's
// history: lines of two units at one cost (a count kept without costs) stay apart, so 2 cases and 3 each
// post 2.75 cases, not 5; on a bottle count a line of opened bottles alone stays, for the weight on the
// other line is shared among all of them (3 opened bottles in 40 ounces hold 16 ounces, 0.64 bottle; 2 would
// hold 24); lines that add up add their values of their own, so an imported sale of 2 and one of 1 sold
// at a discount for 18.00 and 9.00 post 27.00, not 18.00.
TEST_F(ListRebuildTest, ARebuiltListPostsWhatItsLinesPostedBefore)
{
    // Pairs the lines expected after the rebuild with the activity record that posting then writes
    // for the item. The record's type can differ from the list's: a list of type BC posts as OH.
    struct Case {
        const char* name;
        const char* type;
        std::vector<LineSpec> lines;
        QStringList rebuilt;  // name|unit|quantity|unit cost|value
        const char* activity; // the type of the item's record posting writes
        const char* posted;   // the record's "quantity|value"
    };
    // For a list of type BC the cost argument is the number of opened bottles and the value
    // argument their weight in ounces.
    auto line = [](qint32 item, const char* unit, double quantity, double cost, double value) {
        return LineSpec{.item = item,
                        .name = QString::fromLatin1(item == 9001 ? "Apples" : "Vodka"),
                        .quantity = quantity,
                        .unitType = QString::fromLatin1(unit),
                        .unitCost = cost,
                        .value = value};
    };
    const qint32 apples = 9001;
    const qint32 vodka = 9010;
    // Has to come before the update of the bottle weights, which needs the item's row to exist.
    addVodka();
    // A full bottle weighs 33 ounces, an empty one 8: 25 ounces of vodka to the bottle.
    company().execute(QStringLiteral("UPDATE Items SET [Full Bottle Wgt] = 33, [Dead Bottle Wgt] = 8 WHERE "
                                     "[Record Number] = 9010"),
                      db::OnRowError::Fail);
    // The bottle count has 3 full bottles and 2 + 1 opened ones weighing 40 ounces. Less three
    // empties, 40 - 24 = 16 ounces remain, 16 / 25 = 0.64, so 3.64 bottles post at 20 each for
    // 72.8. The line with quantity 0 and no weight must therefore survive for its one opened
    // bottle. The sales post 18 + 9 = 27, not 3 times 10. Str puts a blank before a number that is
    // not negative and writes no zero before the point.
    const Case cases[] = {
        {"a count without costs in cases and in each",
         "OH",
         {line(apples, "P", 2, 0, 0), line(apples, "I", 3, 0, 0)},
         {"Apples|P|2|0|0", "Apples|I|3|0|0"},
         "OH",
         " 2.75| 0"},
        {"a bottle count's line of opened bottles alone",
         "BC",
         {line(vodka, "P", 3, 2, 40), line(vodka, "P", 0, 1, 0)},
         {"Vodka|P|3|2|40", "Vodka|P|0|1|0"},
         "OH",
         " 3.64| 72.8"},
        {"sales at a discount",
         "SS",
         {line(apples, "S", 2, 10, 18), line(apples, "S", 1, 10, 9)},
         {"Apples|S|3|10|27"},
         "SS",
         " .75| 27"},
    };
    // The values stay as the lines hold them (no extension recalculated).
    const qint32 options = rebuildSetup(QStringLiteral("N14 = 4, N20 = 1"));
    qint32 serial = 100;
    // Each case is posted a day later than the one before, so its record is the newest and comes
    // first in the descending order below.
    int day = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString combo =
            addList({.type = QString::fromLatin1(test.type), .serial = ++serial, .lines = test.lines});
        EXPECT_EQ(run(options, combo), ProcessOutcome::Done);
        EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name] & '|' & [Unit Type] & '|' & Quantity & '|' & "
                                                   "[Unit Cost] & '|' & [Extended Amt]")),
                  test.rebuilt);
        // Posting comes after the line check, so a wrong rebuild and a wrong posting fail at
        // different places.
        postListAt(combo, *DateTime::fromParts(2024, 3, ++day, 22, 0, 0));
        EXPECT_EQ(value(QStringLiteral("SELECT Str(Quantity) & '|' & Str(Value) FROM [Activity File] WHERE "
                                       "[Item Record Number] = %1 AND Type = '%2' ORDER BY [Posting Date & "
                                       "Time] DESC")
                            .arg(test.lines.front().item)
                            .arg(QString::fromLatin1(test.activity)))
                      .toText(),
                  QString::fromLatin1(test.posted));
    }
}

TEST_F(ListRebuildTest, MakesTheSetupsSectionsAndIgnoresOnlyItemsOnNoList)
{
    QString combo = addCountList();
    // N8 = True limits a merge to items that are on no list. A rebuild has to ignore it, since the
    // items it takes are on the very list being rebuilt.
    EXPECT_EQ(run(rebuildSetup(QStringLiteral("N14 = 0, N15 = True, N8 = True")), combo),
              ProcessOutcome::Done);
    // Bar and Kitchen Line get their headings with no item beneath them. The plate and the gin are
    // put back after the last section rather than under a heading.
    EXPECT_EQ(namesAndQuantities(combo),
              QStringList({" |0", "Bar|0", " |0", "Dry Storage|0", "Beans|1", " |0", "Kitchen Line|0", " |0",
                           "Walk-in Cooler|0", "Apples|5", "Entree Plate|1", "Gin|7"}));
    EXPECT_EQ(setAsideLines(), 0);
}

TEST_F(ListRebuildTest, LeavesAPostedListAsItIs)
{
    QString combo = addCountList(1);
    const QStringList before =
        lineColumn(combo, QStringLiteral("[Item Name] & '|' & Quantity & '|' & [Line Number]"));
    SilentProgress progress;
    // Calls the rebuild itself, so the posted check is tested there and the progress text can be
    // read afterwards.
    RebuildList(company(), readListBuildingOptions(company(), rebuildSetup(QStringLiteral("N14 = 4"))),
                *findList(company(), combo), progress);
    // The line numbers are compared as well, since setting the lines aside and restoring them
    // under new numbers would also be a change.
    EXPECT_EQ(lineColumn(combo, QStringLiteral("[Item Name] & '|' & Quantity & '|' & [Line Number]")),
              before);
    EXPECT_EQ(progress.line2(), QStringLiteral("Warning- posted list - no lines added."));
    EXPECT_EQ(setAsideLines(), 0);
}

TEST_F(ListRebuildTest, OfAnEmptyListAddsNothing)
{
    QString combo = addList({.type = QStringLiteral("OH"), .serial = 42});
    // Headings are asked for, yet none may appear: sections come from the items on the list, and
    // there are none.
    EXPECT_EQ(run(rebuildSetup(QStringLiteral("N14 = 0, N15 = True")), combo), ProcessOutcome::Done);
    EXPECT_TRUE(namesAndQuantities(combo).isEmpty());
}

TEST_F(ListRebuildTest, LeavesSetAsideLinesOfAnotherProgramsRunAlone)
{
    // Lines an earlier program set aside for OH00000042 and never put back.
    addList({.type = QStringLiteral("TM"),
             .serial = 42,
             .lines = {{.item = 9003, .name = QStringLiteral("Carrots"), .quantity = 9}}});
    // Has the same serial number as the TM lines but another type, so a rebuild that went by
    // serial number alone would mix the two.
    QString combo = addList({.type = QStringLiteral("RE"),
                             .serial = 42,
                             .lines = {{.item = 9002, .name = QStringLiteral("Beans"), .quantity = 4}}});
    EXPECT_EQ(run(rebuildSetup(QStringLiteral("N14 = 4")), combo), ProcessOutcome::Done);
    EXPECT_EQ(namesAndQuantities(combo), QStringList({"Beans|4"}));
    // The foreign lines are neither restored into the RE list nor deleted when the rebuild clears
    // its own.
    EXPECT_EQ(namesAndQuantities(QStringLiteral("TM00000042")), QStringList({"Carrots|9"}));
}

// Fails as soon as column setting begins, as a database error would.
class FailingProgress : public SilentProgress {
public:
    void setLines(const QString& line1, const QString& line2) override
    {
        // The base class records the lines before the throw, so the display still shows the step
        // that failed.
        SilentProgress::setLines(line1, line2);
        // Tied to the exact wording of the process. If that text changes, nothing is thrown and
        // the test below fails at EXPECT_THROW.
        if (line1 == QStringLiteral("Setting Quantity Column Values . . ."))
            throw RuntimeError(3044, QStringLiteral("Disk failure"));
    }
};

TEST_F(ListRebuildTest, CutShortByAnErrorLeavesTheListExactlyAsItWas)
{
    QString combo = addCountList();
    // Type and serial number are part of the text, so a line left behind as TM would differ even
    // if its other fields were right.
    const QString everyField =
        QStringLiteral("[Type] & '|' & [Serial Number] & '|' & [Line Number] & '|' & [Item Name] & "
                       "'|' & [Item Record Number] & '|' & Quantity & '|' & [Unit Type] & '|' & "
                       "[Unit Cost] & '|' & [Extended Amt] & '|' & [Logical Field] & '|' & [Mark Status]");
    // Reads the whole table, which also catches lines added to or left on another list.
    const QStringList before =
        column(QStringLiteral("SELECT ") + everyField +
               QStringLiteral(" FROM [List Bodies] ORDER BY [Type], [Serial Number], [Line Number]"));
    // N18 = 1 gives the run a column to set, which is where FailingProgress throws. The list has
    // been rebuilt with headings by then, so there is real work to undo.
    const qint32 options = rebuildSetup(QStringLiteral("N14 = 0, N15 = True, N18 = 1, D1 = 9"));
    FailingProgress progress;
    // The error must reach the caller after the restore, not be turned into a Failed outcome.
    EXPECT_THROW(RunListMakingProcess(company(), options, combo, progress), RuntimeError);
    EXPECT_EQ(column(QStringLiteral("SELECT ") + everyField +
                     QStringLiteral(" FROM [List Bodies] ORDER BY [Type], [Serial Number], [Line Number]")),
              before);
}

} // namespace
