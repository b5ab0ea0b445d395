// The list deletion: the current list, and the batches collected by list set or cutoff date with the
// report class and posting state filters, then confirmed or handed to the review.

#include "lists/core/DeleteLists.h"

#include <gmock/gmock.h>

#include "finders/DeleteSelectedLists.h"
#include "lists/ListProcessFixture.h"
#include "platform/runtime/Conversions.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::Answer;

// The setup row and the names of its list and report class selections are all built from this one
// number; with different numbers a run would not find its selections.
constexpr qint32 setupNumber = 57;

// The defaults describe a batch of selected lists in either posting state, confirmed by a question
// and without a cutoff. The cases name only the fields that differ, and must name them in the
// order declared here.
struct SetupSpec {
    int source = SelectedListsSource;
    int postingState = PostedAndUnposted;
    bool review = false;
    QString cutoff{};
};

// The fixture replaces all lists with four known ones and stores each run's options as a setup
// row, since DeleteLists reads them from the database by number. Collected lists go into a working
// set, the selection group ListDelete, which the tests read back with workingSet() to see what a
// batch chose before anything is deleted.
class DeleteListsTest : public ListProcessTest {
protected:
    DeleteListsTest()
    {
        // Headers and lines are separate tables and both have to be emptied, or the exact lists
        // and counts expected below would include sample data.
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        company().execute(QStringLiteral("DELETE FROM [List Bodies]"));
        // Posted, unposted, posted and changed since, and a list without a date; RE and OH share serials.
        addStockList(QStringLiteral("RE"), 1, 1);
        addList({.type = QStringLiteral("RE"),
                 .serial = 2,
                 .date = QStringLiteral("1/14/2024"),
                 .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions"), .quantity = 1}}});
        // The time of day matters: a cutoff of 1/10/2024 read as midnight would miss this list at
        // 4:30 PM. Posted status 2 still counts as posted.
        addList({.type = QStringLiteral("OH"),
                 .serial = 1,
                 .date = QStringLiteral("1/10/2024 4:30 PM"),
                 .postedStatus = 2,
                 .reportClass = QStringLiteral("Beer"),
                 .lines = {{.item = 85, .name = QStringLiteral("Garlic, Peeled"), .quantity = 4}}});
        // This list has no lines, so linesOnFile() does not show it even while its header exists.
        // The date given here is removed by the update that follows.
        addList({.type = QStringLiteral("OH"), .serial = 4, .date = QStringLiteral("1/1/2024")});
        company().execute(QStringLiteral("UPDATE [List Headers] SET [Date] = Null WHERE [Combo Number] = "
                                         "'OH00000004'"));
        company().execute(
            QStringLiteral("UPDATE [List Headers] SET [Date] = ? WHERE [Combo Number] = 'RE00000001'"),
            {Value(*vb::parseDate(u"1/7/2024"))});
    }

    // Any earlier row with this number is deleted first, so a loop can call this for one case
    // after another. N1 holds the source, N2 the posting state, N3 the review flag as -1 or 0, and
    // M1 the cutoff as text, which lets a case store a date that does not exist.
    void setSetup(const SetupSpec& spec)
    {
        company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Number] = ?"),
                          {Value(setupNumber)});
        company().execute(
            QStringLiteral(
                "INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [Options Set], "
                "N1, N2, N3, M1) VALUES (?, 'Clear out', 'Process', 13, True, ?, ?, ?, ?)"),
            {Value(setupNumber), Value(double(spec.source)), Value(double(spec.postingState)),
             Value(spec.review ? -1.0 : 0.0), Value(spec.cutoff)});
    }
    QStringList workingSet()
    {
        return column(
            QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = 'ListDelete' ORDER BY "
                           "[Selection]"));
    }
    // Type and serial are joined without padding, so the lines of OH00000001 appear as OH1.
    // Grouping names a list once however many lines it has.
    QStringList linesOnFile()
    {
        return column(QStringLiteral("SELECT [Type] & [Serial Number] FROM [List Bodies] GROUP BY [Type], "
                                     "[Serial Number] ORDER BY [Type], [Serial Number]"));
    }
    DeleteListsResult run(const QString& currentCombo, Progress& progress)
    {
        return DeleteLists(company(), setupNumber, currentCombo, progress);
    }
    // The batch tests use this form and leave OH00000001 as the current list. It must have no
    // effect on them: the unposted batch, for example, collects RE00000002 alone.
    DeleteListsResult run(const QString& currentCombo = QStringLiteral("OH00000001"))
    {
        SilentProgress progress;
        return run(currentCombo, progress);
    }
};

// The question about the current list and the one about a batch both end with this text; the two
// leading blanks belong to it.
const QString whyKeep =
    QStringLiteral("  (Lists should be deleted when they're no longer useful for copying, "
                   "reposting or unposting to correct mistakes.)");

TEST_F(DeleteListsTest, TheCurrentListGoesWithItsLinesOnceConfirmedAndItsActivityStays)
{
    company().execute(QStringLiteral(
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
        "[Type], [Quantity]) VALUES (84, #1/7/2024#, 1, 'RE', 2)"));
    // RE00000001 is posted, so a deletion that applied this filter to the current list would
    // refuse it.
    setSetup({.source = CurrentListSource, .postingState = UnpostedListsOnly});
    setSelections(QStringLiteral("ListDelete"), {QStringLiteral("OH00000004")});
    const QStringList before = listsOnFile();

    struct Case {
        const char* name;
        QString combo;
        std::vector<Answer> answers;
        std::vector<QString> shown;
        bool deleted;
    };
    // All cases share one database, so the one that deletes comes last; "the user says no" needs
    // the same list still on file. Expected messages are written as title, slash, text, and a
    // question has an empty title, so it starts with a blank and the slash.
    const Case cases[] = {
        {"no list shown",
         QStringLiteral("Combo #"),
         {Answer::OK},
         {QStringLiteral(
             "Process Not Started / There is no current list to delete.  Retrieve a list and try again.")},
         false},
        {"nothing in the number box",
         QString(),
         {Answer::OK},
         {QStringLiteral(
             "Process Not Started / There is no current list to delete.  Retrieve a list and try again.")},
         false},
        {"only spaces in the number box",
         QStringLiteral("   "),
         {Answer::OK},
         {QStringLiteral(
             "Process Not Started / There is no current list to delete.  Retrieve a list and try again.")},
         false},
        {"a list not on file is not told as deleted",
         QStringLiteral("RE00000099"),
         {Answer::OK},
         {QStringLiteral("Process Not Started / 'RE00000099' is not on file- no list was deleted.")},
         false},
        {"the user says no",
         QStringLiteral("RE00000001"),
         {Answer::No},
         {QStringLiteral(" / Are you sure you want to delete 'RE00000001'?") + whyKeep},
         false},
        // Posted, and outside the setup's filters: the current list goes all the same.
        {"a posted list",
         QStringLiteral("RE00000001"),
         {Answer::Yes, Answer::OK},
         {QStringLiteral(" / Are you sure you want to delete 'RE00000001'?") + whyKeep,
          QStringLiteral("Current List Deleted / 'RE00000001' has been deleted.")},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier messages are dropped first, so that shownTexts() returns those of this case
        // alone.
        ui.clearCalls();
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        const DeleteListsResult result = run(c.combo);
        EXPECT_EQ(shownTexts(), c.shown);
        EXPECT_EQ(result.currentListDeleted, c.deleted);
        EXPECT_EQ(result.next, DeletionNext::Nothing);
    }
    // Only RE00000001 is gone after six cases, which also shows that the five others deleted
    // nothing.
    EXPECT_THAT(listsOnFile(), ElementsAre("OH00000001", "OH00000004", "RE00000002"));
    // The OH list of the same serial keeps its lines.
    EXPECT_THAT(linesOnFile(), ElementsAre("OH1", "RE2"));
    // The activity posted by the deleted list remains as the record of what happened to the item.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = 'RE'")).toLong(), 1);
    // The working set is no business of the current list's deletion.
    EXPECT_THAT(workingSet(), ElementsAre("OH00000004"));
    EXPECT_EQ(before.size(), 4);
}

TEST_F(DeleteListsTest, ABatchCollectsTheListsThatPassItsFilters)
{
    const QString noLists =
        QStringLiteral("List Delete Process Error / Can't delete lists- no lists are selected!");
    const QString noClasses =
        QStringLiteral("List Delete Process Error / Can't delete lists- no report classes are selected!");
    const QString badCutoff =
        QStringLiteral("List Delete Process Error / The cutoff date is invalid- enter a proper date!");
    const QString nothingCollected = QStringLiteral("List Delete Process Error / Can't delete lists- no "
                                                    "lists are selected with the current settings!  Change "
                                                    "the settings and try again.");
    // The count comes in as a finished phrase because the wording changes with it: "1 list", but
    // "4 lists".
    auto confirm = [](const char* lists) {
        return QString::fromLatin1(lists) +
               QStringLiteral(" will be deleted.  Are you sure you want to proceed?") + whyKeep;
    };
    // XX00000099 is not on file. It passes only when neither a posting state nor a report class
    // has to be looked up in its header, and then it counts towards the number in the question.
    const QStringList explicitLists{QStringLiteral("RE00000001"), QStringLiteral("RE00000002"),
                                    QStringLiteral("OH00000001"), QStringLiteral("XX00000099")};
    // This marker stands for all report classes, and in a list set for all lists. Selections
    // stored beside it have no effect.
    const QStringList anyClass{QStringLiteral("~MARKALL")};

    struct Case {
        const char* name;
        SetupSpec setup;
        QStringList listSet;
        QStringList classSet;
        QStringList collected;
        std::vector<QString> shown;
    };
    // Three rules meet here. A report class no longer on file is ignored, and if no other is
    // chosen the run stops as if none had been. The cutoff is checked before the classes, so a
    // setup that lacks both reports the date. Cutoffs compare whole days: 1/10/2024 takes
    // OH00000001 of that afternoon and RE00000001 of 1/7, but neither RE00000002 of 1/14 nor the
    // undated list.
    const Case cases[] = {
        {"both states: a selection of a list no longer on file too",
         {.postingState = PostedAndUnposted},
         explicitLists,
         anyClass,
         {"OH00000001", "RE00000001", "RE00000002", "XX00000099"},
         {QStringLiteral(" / ") + confirm("4 lists")}},
        {"posted lists, changed since included",
         {.postingState = PostedListsOnly},
         explicitLists,
         anyClass,
         {"OH00000001", "RE00000001"},
         {QStringLiteral(" / ") + confirm("2 lists")}},
        {"unposted lists",
         {.postingState = UnpostedListsOnly},
         explicitLists,
         anyClass,
         {"RE00000002"},
         {QStringLiteral(" / ") + confirm("1 list")}},
        {"a state the options do not offer",
         {.postingState = 7},
         explicitLists,
         anyClass,
         {},
         {nothingCollected}},
        {"every list, the selections beside the marker ignored, of the classes chosen",
         {.postingState = PostedAndUnposted},
         {QStringLiteral("~MARKALL"), QStringLiteral("OH00000001")},
         {QStringLiteral("Food"), QStringLiteral("Gone")},
         {"OH00000004", "RE00000001", "RE00000002"},
         {QStringLiteral(" / ") + confirm("3 lists")}},
        {"a class filter passes no list that is gone",
         {.postingState = PostedAndUnposted},
         explicitLists,
         {QStringLiteral("Food")},
         {"RE00000001", "RE00000002"},
         {QStringLiteral(" / ") + confirm("2 lists")}},
        {"only lists that are gone, posted ones wanted",
         {.postingState = PostedListsOnly},
         {QStringLiteral("XX00000099")},
         anyClass,
         {},
         {nothingCollected}},
        {"no list chosen", {}, {}, anyClass, {}, {noLists}},
        {"no report class chosen", {}, explicitLists, {}, {}, {noClasses}},
        {"only report classes that are gone", {}, explicitLists, {QStringLiteral("Gone")}, {}, {noClasses}},
        {"up to the cutoff: a list on the day, at any hour, and never one without a date",
         {.source = ListDatesSource, .cutoff = QStringLiteral("1/10/2024")},
         {},
         anyClass,
         {"OH00000001", "RE00000001"},
         {QStringLiteral(" / ") + confirm("2 lists")}},
        {"up to the cutoff, of a class and posted",
         {.source = ListDatesSource, .postingState = PostedListsOnly, .cutoff = QStringLiteral("12/31/2024")},
         {},
         {QStringLiteral("Beer")},
         {"OH00000001"},
         {QStringLiteral(" / ") + confirm("1 list")}},
        {"a cutoff before every list",
         {.source = ListDatesSource, .cutoff = QStringLiteral("1/1/2020")},
         {},
         anyClass,
         {},
         {nothingCollected}},
        {"no cutoff is told before the report classes", {.source = ListDatesSource}, {}, {}, {}, {badCutoff}},
        {"a cutoff that is no date",
         {.source = ListDatesSource, .cutoff = QStringLiteral("13/45/2024")},
         {},
         anyClass,
         {},
         {badCutoff}},
        {"a source the options do not offer", {.source = 7}, explicitLists, anyClass, {}, {nothingCollected}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetup(c.setup);
        setSelections(listDeleteSet(setupNumber), c.listSet);
        setSelections(listDeleteReportClassSet(setupNumber), c.classSet);
        // What an earlier run left is thrown away first.
        setSelections(QStringLiteral("ListDelete"), {QStringLiteral("OH00000004")});
        ui.clearCalls();
        // Questions have no title of their own; the user declines them.
        for (const QString& message : c.shown)
            ui.answerMessage(message.startsWith(QStringLiteral(" /")) ? Answer::No : Answer::OK);
        const DeleteListsResult result = run();
        EXPECT_EQ(shownTexts(), c.shown);
        // The result and the working set must agree on the number, and it is reported even though
        // the user declined.
        EXPECT_EQ(result.collected, int(c.collected.size()));
        EXPECT_EQ(result.next, DeletionNext::Nothing) << "the user did not confirm";
        // An unknown source ends the run before the working set is cleared, so the earlier entry
        // survives. With a known source the set is cleared first, and it stays empty when the run
        // then stops for missing lists, missing classes or a bad date.
        if (c.setup.source == 7)
            EXPECT_THAT(workingSet(), ElementsAre("OH00000004"));
        else
            EXPECT_EQ(workingSet(), c.collected);
        // Collecting alone leaves every list on file, whatever the case.
        EXPECT_EQ(listsOnFile().size(), 4);
    }
}

TEST_F(DeleteListsTest, AConfirmedBatchIsDeletedAndOnlyListsOnFileAreCounted)
{
    setSetup({.postingState = PostedAndUnposted});
    setSelections(listDeleteSet(setupNumber),
                  {QStringLiteral("RE00000001"), QStringLiteral("OH00000001"), QStringLiteral("XX00000099")});
    setSelections(listDeleteReportClassSet(setupNumber), {QStringLiteral("~MARKALL")});
    ui.answerMessage(Answer::Yes);
    SilentProgress progress;
    // The placeholder for "no list shown" is passed as the current list, which does not stop a
    // batch: only the deletion of the current list depends on it.
    const DeleteListsResult result = run(QStringLiteral("Combo #"), progress);
    // DeleteLists asks the question but does not delete a batch itself. It tells the caller to go
    // on with the working set, which the second half of this test does.
    EXPECT_EQ(result.next, DeletionNext::DeleteWorkingSet);
    EXPECT_EQ(result.collected, 3);
    // The display keeps the last list selected and the running total. Its window must be closed
    // again before the deletion opens a progress display of its own.
    EXPECT_EQ(progress.line1(), QStringLiteral("Selecting: XX00000099"));
    EXPECT_EQ(progress.line2(), QStringLiteral("Total Selected: 3"));
    EXPECT_FALSE(progress.isOpen());

    SilentProgress deleting;
    const finders::ListDeletion deletion = finders::deleteSelectedLists(company(), deleting);
    // Three lists were collected, but XX00000099 has no header to delete, so 2 are counted as
    // worked.
    EXPECT_EQ(deletion.listsWorked, 2);
    EXPECT_THAT(listsOnFile(), ElementsAre("OH00000004", "RE00000002"));
    // Lines go together with their headers: of the three lists that had lines, only RE00000002
    // still has them.
    EXPECT_THAT(linesOnFile(), ElementsAre("RE2"));
    // The working set still names what it deleted.
    EXPECT_THAT(workingSet(), ElementsAre("OH00000001", "RE00000001", "XX00000099"));
}

TEST_F(DeleteListsTest, AReviewIsHandedOverEvenWithNothingCollected)
{
    struct Case {
        const char* name;
        SetupSpec setup;
        QStringList listSet;
        DeletionNext next;
        QString source;
        int collected;
    };
    // The posted filter passes OH00000001 and RE00000001 when all lists are marked, and nothing
    // when only XX00000099 is selected; that empty result still goes to the review. The cutoff of
    // 1/7/2024 takes just RE00000001, dated on that day. An unknown source gives neither a review
    // nor a review source.
    const Case cases[] = {
        {"selected lists",
         {.postingState = PostedListsOnly, .review = true},
         {QStringLiteral("~MARKALL")},
         DeletionNext::Review,
         QStringLiteral("Lists Selected for Deletion"),
         2},
        {"nothing passed",
         {.postingState = PostedListsOnly, .review = true},
         {QStringLiteral("XX00000099")},
         DeletionNext::Review,
         QStringLiteral("Lists Selected for Deletion"),
         0},
        {"by list dates",
         {.source = ListDatesSource, .review = true, .cutoff = QStringLiteral("1/7/2024")},
         {},
         DeletionNext::Review,
         QStringLiteral("Lists Selected for Deletion by Date"),
         1},
        {"a source the options do not offer",
         {.source = 9, .review = true},
         {},
         DeletionNext::Nothing,
         QString(),
         0},
    };
    setSelections(listDeleteReportClassSet(setupNumber), {QStringLiteral("~MARKALL")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetup(c.setup);
        setSelections(listDeleteSet(setupNumber), c.listSet);
        ui.clearCalls();
        const DeleteListsResult result = run();
        EXPECT_EQ(result.next, c.next);
        EXPECT_EQ(result.reviewSource, c.source);
        EXPECT_EQ(result.collected, c.collected);
        // With a review the run asks nothing and reports no error, not even for an empty batch, so
        // no answer is queued in this test.
        EXPECT_THAT(ui.messages(), IsEmpty());
    }
    EXPECT_EQ(listsOnFile().size(), 4);
}

TEST_F(DeleteListsTest, AHaltedDeletionTellsHowManyListsWentBeforeTheStop)
{
    setSelections(QStringLiteral("ListDelete"), {QStringLiteral("RE00000002"), QStringLiteral("OH00000004")});
    // Progress stops at the first step, so one of the two lists is deleted before the halt takes
    // effect. Two answers are queued because the halt and the closing count are separate messages.
    StopAtStepProgress progress(1);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    // This form shows its own messages and works on the open company, while deleteSelectedLists in
    // the test above takes the database as an argument and returns the count.
    finders::DeleteSelectedLists(progress);
    EXPECT_THAT(shownTexts(), ElementsAre("Process Halted / You have halted list deletion.",
                                          "Process Completed / 1 list was deleted."));
    // Halting does not bring back what was already deleted: four lists less one leaves three.
    EXPECT_EQ(listsOnFile().size(), 3);
}

TEST_F(DeleteListsTest, AHaltedCollectionKeepsWhatItCollectedAndDeletesNothing)
{
    // The cutoff would let all three dated lists through, so a working set with a single entry can
    // only come from the halt.
    setSetup({.source = ListDatesSource, .cutoff = QStringLiteral("12/31/2024")});
    setSelections(listDeleteReportClassSet(setupNumber), {QStringLiteral("~MARKALL")});
    StopAtStepProgress progress(1);
    ui.answerMessage(Answer::OK);
    const DeleteListsResult result = run(QStringLiteral("Combo #"), progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
    // A halted collection must not lead on to the deletion, because the working set is incomplete.
    // The user is not asked to confirm it either, and the halt message is the only one shown.
    EXPECT_EQ(result.next, DeletionNext::Nothing);
    EXPECT_THAT(shownTexts(), ElementsAre("Process Halted / You have halted list selection."));
    EXPECT_EQ(workingSet(), QStringList{"RE00000001"});
    // The progress display has to be closed on the halted path too, not just after a full run.
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(listsOnFile().size(), 4);
}

} // namespace
