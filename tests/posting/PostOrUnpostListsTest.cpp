/*
 * Runs list posting and unposting against a company database with a scripted user interface, then
 * checks the boxes shown, the list's status and the activity left behind. A test puts lists on
 * file, queues the answers to the boxes it expects and only then starts the run, since the run
 * takes its answers from that queue. Two table-driven suites share ListsByStatus for making a list
 * in a given state and checking the outcome: one goes through a stored setup, the other calls the
 * list window's own functions. The tests between them each take one rule, such as dates, batch
 * order, copies or errors.
 */
#include "posting/core/PostOrUnpostLists.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "posting/core/PostCurrentList.h"

// The Post or Unpost Lists process: what it decides for each list, what it says, the order of a batch,
// copies, and the lists it must pass over.
namespace {

using namespace vesk;
using posting::PostingMode;
using ui::Answer;
using ui::Message;
using ui::testing::CallKind;

// Cancel is the default button. Whole messages are compared, so a change of icon, buttons or
// default fails a test just as a change of wording does.
Message question(const char* title, const QString& text)
{
    return {QString::fromLatin1(title), text, ui::Icon::Question, ui::Buttons::OKCancel,
            ui::DefaultButton::Second};
}

// Its single OK button is also how ListsByStatus::answer tells a notice from a question.
Message information(const char* title, const QString& text)
{
    return {QString::fromLatin1(title), text, ui::Icon::Information, ui::Buttons::OK,
            ui::DefaultButton::First};
}

// A posting setup as the options window stores it.
struct PostingSetup {
    // The defaults post the current list on its own date without copies, so a test names only the
    // options it changes.
    bool currentList = true;
    PostingMode mode = PostingMode::Post;
    bool ownDates = true;
    bool copies = false;
    bool repostChanged = false;
    // Text as a user enters it, such as "3/9/2012" and "02:07 PM"; the tests fill these in
    // together with ownDates false.
    QString date{};
    QString time{};
};

class PostOrUnpost : public PostingTest {
protected:
    // The moment the tests post at: 2:07:09 in the afternoon.
    static DateTime now() { return at(2012, 6, 1, 14, 7, 9); }

    // Stores the options as a General Setups row and returns its number, by which both the process
    // and the selections refer to it.
    qint32 addSetup(const PostingSetup& setup)
    {
        namespace option = posting::postsetup;
        db::Recordset rows =
            company.openRecordset(QStringLiteral("General Setups"), db::RecordsetType::Table);
        rows.addNew();
        rows.setValue(u"Setup", Value(QStringLiteral("Post the week")));
        rows.setValue(u"Type", Value(QStringLiteral("Process")));
        rows.setValue(u"N1", Value(double(setup.currentList ? option::CurrentList : option::SelectedLists)));
        rows.setValue(u"N2", Value(double(setup.ownDates ? option::OwnDates : option::OverrideDate)));
        // True is stored as -1, the way Basic writes it, not as 1.
        rows.setValue(u"N3", Value(setup.copies ? -1.0 : 0.0));
        rows.setValue(u"N4",
                      Value(double(setup.repostChanged ? option::RepostChanged : option::IgnorePosted)));
        rows.setValue(u"N5", Value(double(setup.mode == PostingMode::Post ? option::Post : option::Unpost)));
        rows.setValue(u"M1", Value(setup.date));
        rows.setValue(u"M2", Value(setup.time));
        rows.update();
        // Number is not set above, so it has to be read back. The recordset must first be moved to
        // the row just added, or the number read could be another row's.
        rows.setBookmark(rows.lastModified());
        return rows.value(u"Number").toLong();
    }

    // Adds one choice to the setup's own set: a list's combo number, or "~MARKALL" for every list
    // on file. The order of the calls is the order of selection, which a batch must not follow.
    void select(qint32 setup, const QString& selection)
    {
        company.execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, ?)"),
                        {Value(posting::listPostSourceSet(setup)), Value(selection)}, db::OnRowError::Fail);
    }

    // A current list of 0 means there is none. The clock is handed in, so posting times can be
    // checked to the second.
    void run(qint32 setup, qint32 currentList = 0)
    {
        SilentProgress progress;
        posting::PostOrUnpostLists(
            company, {.lngSetupNumber = setup, .lngListCounter = currentList, .now = now}, progress);
    }

    // Made while the fixture object is being built, before any SetUp, so what addItem uses must be
    // ready once the base class is constructed. Each test gets its own object and so its own item.
    qint32 item = addItem();

    // A receipt of 2 units dated 3/5/2012.
    ListRef receipt(const DateTime& date = at(2012, 3, 5))
    {
        return addList(QStringLiteral("RE"), date, {lineOf(item, 2, 10)});
    }
    // Posts through the fixture rather than through the process being tested, so a fault in the
    // process cannot spoil the starting state.
    ListRef postedReceipt()
    {
        const ListRef list = receipt();
        post(list, at(2012, 3, 5, 9));
        return list;
    }
    // Posted with 2 units, then corrected to 3.
    ListRef changedReceipt()
    {
        const ListRef list = postedReceipt();
        // The correction touches the line and both marks, but not the activity: the records still
        // hold 2 until a repost brings them to 3. That difference tells a repost from a run that
        // did nothing. 10000 is the number of the receipt's one line.
        setLineField(list, 10000, QStringLiteral("Quantity"), Value(3.0));
        setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
        setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
        return list;
    }

    // 0 is unposted, 1 posted and 2 changed since posting.
    qint16 statusOf(const ListRef& list)
    {
        return headerField(list, QStringLiteral("Posted Status")).toInteger();
    }
    DateTime postedAt(const ListRef& list)
    {
        return headerField(list, QStringLiteral("Posting Date & Time")).toDate();
    }
    // The quantity the item's receipt records hold; 0 without any.
    double receivedQuantity()
    {
        // Sums over every list that names the item, not just one, so tests with several lists
        // expect the total of them all.
        double quantity = 0;
        for (const ActivityRow& row : activityOf(item))
            if (row.type == u"RE")
                quantity += row.quantity;
        return quantity;
    }
    // Counts the lists on file of one type, which shows whether a run made copies.
    qint32 listsOf(const QString& type)
    {
        return company
            .openRecordset(QStringLiteral("SELECT Count(*) AS Lists FROM [List Headers] WHERE [Type] = ?"),
                           db::RecordsetType::Snapshot, {Value(type)})
            .value(u"Lists")
            .toLong();
    }
    // Every message box comes after a beep, and the hourglass is down at the end.
    void expectBeepsAndPointer()
    {
        // Looks at the call just before each message. The test of i comes first, so a message that
        // opens the run fails instead of reading before the start of the calls.
        const auto& calls = ui.calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == CallKind::Message) {
                EXPECT_TRUE(i > 0 && calls[i - 1].kind == CallKind::Beep) << calls[i].text.toStdString();
            }
        EXPECT_EQ(ui.hourglassDepth(), 0);
    }
    // Searches the whole record of calls. hourglassDepth tells only how things stand now, and is 0
    // both when the hourglass was never shown and when it was taken down again.
    bool hourglassShown() const
    {
        for (const auto& call : ui.calls())
            if (call.kind == CallKind::HourglassOn)
                return true;
        return false;
    }

    // The user confirms, or takes note of what was done.
    void answerOk(int messages = 1)
    {
        // One answer for each box: a confirmed current list needs two, for the question and the
        // completion, while a batch needs one, for its summary.
        for (int i = 0; i < messages; ++i)
            ui.answerMessage(Answer::OK);
    }

    // Hands out the queued answers and records the calls in order. It is not passed to the
    // process, which reaches it by itself.
    ui::testing::ScriptedUi ui;
};

// The states a test list can start in. NotPostable stands for a list of a type that posts nothing,
// whose status stays 0.
enum class Status { Unposted, Posted, Changed, NotPostable };
using enum Status;
// The lists of a setup: the current list, or the selected lists passing over or reposting changed ones.
enum class Lists { Current, Selected, SelectedReposting };
using enum Lists;

// What the user answers to the question, if one is asked, and what comes of it: the messages shown, the
// list's status and the quantity its receipt records hold.
struct Outcome {
    // Empty when no question is expected. A case that lists a question must have it, because
    // ListsByStatus::answer reads it without checking.
    std::optional<Answer> answer;
    qint16 statusAfter;
    double receivedAfter;
    // All the boxes in order, so one too many fails the case as surely as one missing.
    std::vector<Message> messages;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others in its table.
struct DecisionCase {
    const char* name;
    Status status;
    PostingMode mode;
    Lists lists;
    Outcome outcome;
};

// The quotes are part of the text shown. These two must stay above the messages built from them,
// because objects at this level are initialised in the order they are written.
const QString re = QStringLiteral("'RE00000001'");
const QString mp = QStringLiteral("'MP00000001'");
// The question shows the date without leading zeros and with a two-digit year: a list of 3/5/2012
// reads 3/5/12.
const Message firstPosting =
    question("Post Current List", QStringLiteral("Are you sure you want to post ") + re +
                                      " with 3/5/12 as the activity posting date?");
const Message repost = question("Repost Current List", QStringLiteral("Are you sure you want to repost ") +
                                                           re + " to make corrections?");
const Message unpost =
    question("Unpost Current List", QStringLiteral("Are you sure you want to unpost ") + re + "?");
// A current list that is reposted ends with this same text; only a batch summary tells posted and
// reposted apart.
const Message onePosted = information("List Process Complete", QStringLiteral("1 list posted."));
const Message oneUnposted = information("List Process Complete", QStringLiteral("1 list unposted."));

// "1 list", "2 lists".
QString lists(int count, const char* kind = "")
{
    // The kind brings its own trailing blank: lists(2, "posted ") gives "2 posted lists" and
    // lists(1) gives "1 list". Zero takes the plural.
    return QString::number(count) + u' ' + QString::fromLatin1(kind) +
           (count == 1 ? QStringLiteral("list") : QStringLiteral("lists"));
}

// postingSummary(0, 0, 1) reads "0 lists posted, 0 lists reposted and 1 posted list ignored." The
// ignored lists are called posted even when they are of a type that never posts.
Message postingSummary(int posted, int reposted, int ignored)
{
    return information("List Posting Complete",
                       QStringLiteral("%1 posted, %2 reposted and %3 ignored.")
                           .arg(lists(posted), lists(reposted), lists(ignored, "posted ")));
}

// unpostingSummary(0, 1) reads "0 lists unposted and 1 unposted list ignored."
Message unpostingSummary(int unposted, int ignored)
{
    return information(
        "List Unposting Complete",
        QStringLiteral("%1 unposted and %2 ignored.").arg(lists(unposted), lists(ignored, "unposted ")));
}

Message noCorrections(const QString& combo)
{
    return information("Posting Function Not Allowed",
                       combo + " has had no corrections since posting, so it will not be reposted.");
}

// Also the answer for a list of a type that never posts, since its status is 0 like that of any
// unposted list.
Message alreadyUnposted(const QString& combo)
{
    return information("Posting Function Not Allowed",
                       combo + " is already unposted, so it will not be processed.");
}

// Short names for the tables. Mind the case: Unpost is the mode, unpost is the question.
constexpr PostingMode Post = PostingMode::Post;
constexpr PostingMode Unpost = PostingMode::Unpost;

// The outcome's numbers are the status and the received quantity afterwards. Take a changed list,
// corrected from 2 to 3 units: reposting gives 1 and 3, so the old record is replaced, not added
// to (which would give 5); cancelling leaves 2 and 2; unposting gives 0 and 0. Selected lists are
// never asked about, so their cases have no answer and one summary.
const DecisionCase decisionCases[] = {
    {"PostAnUnpostedCurrentList", Unposted, Post, Current, {Answer::OK, 1, 2, {firstPosting, onePosted}}},
    {"CancelPostingIt", Unposted, Post, Current, {Answer::Cancel, 0, 0, {firstPosting}}},
    {"PostAnUnpostedSelectedList", Unposted, Post, Selected, {{}, 1, 2, {postingSummary(1, 0, 0)}}},
    {"RefuseToRepostAnUnchangedCurrentList", Posted, Post, Current, {{}, 1, 2, {noCorrections(re)}}},
    {"PassOverAnUnchangedSelectedList",
     Posted,
     Post,
     SelectedReposting,
     {{}, 1, 2, {postingSummary(0, 0, 1)}}},
    // Whatever the setup says of changed lists.
    {"RepostAChangedCurrentList", Changed, Post, Current, {Answer::OK, 1, 3, {repost, onePosted}}},
    {"CancelTheRepost", Changed, Post, Current, {Answer::Cancel, 2, 2, {repost}}},
    {"RepostAChangedSelectedList", Changed, Post, SelectedReposting, {{}, 1, 3, {postingSummary(0, 1, 0)}}},
    {"IgnoreAChangedSelectedList", Changed, Post, Selected, {{}, 2, 2, {postingSummary(0, 0, 1)}}},
    {"ACurrentListOfATypeNeverPostedIsNotPosted",
     NotPostable,
     Post,
     Current,
     {{}, 0, 0, {information("List Process Complete", QStringLiteral("0 lists posted."))}}},
    {"ASelectedListOfATypeNeverPostedIsIgnored",
     NotPostable,
     Post,
     Selected,
     {{}, 0, 0, {postingSummary(0, 0, 1)}}},
    {"RefuseToUnpostAnUnpostedCurrentList", Unposted, Unpost, Current, {{}, 0, 0, {alreadyUnposted(re)}}},
    {"PassOverAnUnpostedSelectedList", Unposted, Unpost, Selected, {{}, 0, 0, {unpostingSummary(0, 1)}}},
    {"UnpostAPostedCurrentList", Posted, Unpost, Current, {Answer::OK, 0, 0, {unpost, oneUnposted}}},
    {"CancelUnpostingIt", Posted, Unpost, Current, {Answer::Cancel, 1, 2, {unpost}}},
    {"UnpostAPostedSelectedList", Posted, Unpost, Selected, {{}, 0, 0, {unpostingSummary(1, 0)}}},
    {"UnpostAChangedCurrentList", Changed, Unpost, Current, {Answer::OK, 0, 0, {unpost, oneUnposted}}},
    {"UnpostAChangedSelectedList", Changed, Unpost, Selected, {{}, 0, 0, {unpostingSummary(1, 0)}}},
    {"RefuseToUnpostACurrentListOfATypeNeverPosted",
     NotPostable,
     Unpost,
     Current,
     {{}, 0, 0, {alreadyUnposted(mp)}}},
    {"PassOverASelectedListOfATypeNeverPosted",
     NotPostable,
     Unpost,
     Selected,
     {{}, 0, 0, {unpostingSummary(0, 1)}}},
};

// A list in the state: a receipt of 2 units, or a menu plan, dated 3/5/2012.
class ListsByStatus : public PostOrUnpost {
protected:
    ListRef listOf(Status status)
    {
        // Without a default label a compiler can warn when a new Status is not handled.
        // NotPostable leaves the switch, so the function still ends in a return.
        switch (status) {
        case Unposted:
            return receipt();
        case Posted:
            return postedReceipt();
        case Changed:
            return changedReceipt();
        case NotPostable:
            break;
        }
        return addList(QStringLiteral("MP"), at(2012, 3, 5), {lineOf(item, 2, 10)});
    }
    // Queues one answer for each expected box, in order: OK for a notice, the case's own answer
    // for a question. It must be called before the run.
    void answer(const Outcome& outcome)
    {
        for (const Message& message : outcome.messages)
            ui.answerMessage(message.buttons == ui::Buttons::OK ? Answer::OK : *outcome.answer);
    }
    void expectOutcome(const ListRef& list, const Outcome& outcome)
    {
        EXPECT_EQ(ui.messages(), outcome.messages);
        EXPECT_EQ(statusOf(list), outcome.statusAfter);
        // Compared exactly, which holds because the quantities are small whole numbers and add up
        // without rounding.
        EXPECT_EQ(receivedQuantity(), outcome.receivedAfter);
        expectBeepsAndPointer();
        // A cancelled run leaves the mouse pointer as it was.
        if (outcome.answer == Answer::Cancel) {
            // An answer left empty is not equal to Cancel, so cases without a question do not come
            // here.
            EXPECT_FALSE(hourglassShown());
        }
    }
};

class PostOrUnpostDecision : public ListsByStatus, public testing::WithParamInterface<DecisionCase> {};

TEST_P(PostOrUnpostDecision, DecidesByStatusModeAndCurrentList)
{
    const DecisionCase& c = GetParam();
    const ListRef list = listOf(c.status);
    // A current list gets repostChanged false, and a changed one is expected to be reposted all
    // the same: the option counts only for selected lists.
    const qint32 setup = addSetup(
        {.currentList = c.lists == Current, .mode = c.mode, .repostChanged = c.lists == SelectedReposting});
    if (c.lists != Current)
        select(setup, list.combo);
    answer(c.outcome);

    // The counter is passed in the selected cases too. They still expect a batch summary and no
    // question, so it is the setup that decides which lists are taken.
    run(setup, list.counter);

    expectOutcome(list, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, PostOrUnpostDecision, testing::ValuesIn(decisionCases),
                         [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

// The list's own day, 3/5/2012, is joined to the clock's 14:07:09. The setup's "02:07 PM" has no
// seconds, so the second list is posted at 14:07:00 on 3/9/2012.
TEST_F(PostOrUnpost, AFirstPostingTakesTheListsDateWithTheTimeOfDayOrTheSetupsDateAndTime)
{
    const ListRef own = receipt();
    answerOk(2);
    run(addSetup({}), own.counter);
    EXPECT_EQ(postedAt(own), at(2012, 3, 5, 14, 7, 9));

    const ListRef overridden = receipt();
    answerOk(2);
    run(addSetup({.ownDates = false, .date = QStringLiteral("3/9/2012"), .time = QStringLiteral("02:07 PM")}),
        overridden.counter);
    EXPECT_EQ(postedAt(overridden), at(2012, 3, 9, 14, 7));
    // The first run showed messages 0 and 1, so 2 is the question of the second run. It names the
    // setup's date, not the list's.
    EXPECT_EQ(ui.messages().at(2).text,
              QStringLiteral("Are you sure you want to post 'RE00000002' with 3/9/12 as "
                             "the activity posting date?"));
}

// The lists are made as later, first, second and selected as second, later, first, so neither
// order gives the expected result by chance. The date puts the two of 3/5 before the one of 3/7,
// and the lower counter puts first before second. The posting times 8:00:00, 8:00:01 and 8:00:02
// then show the order in which they were posted.
TEST_F(PostOrUnpost, ABatchRunsInDateOrderThenListCounterOrder)
{
    const ListRef later = receipt(at(2012, 3, 7));
    const ListRef first = receipt(at(2012, 3, 5));
    const ListRef second = receipt(at(2012, 3, 5));
    // Every list proposes the same time; each one posted after another at that time moves a second on.
    const qint32 setup = addSetup({.currentList = false,
                                   .ownDates = false,
                                   .date = QStringLiteral("3/10/2012"),
                                   .time = QStringLiteral("08:00 AM")});
    for (const ListRef& list : {second, later, first})
        select(setup, list.combo);

    answerOk();
    run(setup);

    EXPECT_EQ(postedAt(first), at(2012, 3, 10, 8, 0, 0));
    EXPECT_EQ(postedAt(second), at(2012, 3, 10, 8, 0, 1));
    EXPECT_EQ(postedAt(later), at(2012, 3, 10, 8, 0, 2));
}

TEST_F(PostOrUnpost, AllListsTakesEveryListOnFileAndTheSummaryCountsWhatWasDone)
{
    for (int i = 0; i < 3; ++i)
        receipt();
    const ListRef changed = changedReceipt();
    postedReceipt();
    addList(QStringLiteral("MP"), at(2012, 3, 5), {lineOf(item, 1, 10)});
    const qint32 setup = addSetup({.currentList = false, .repostChanged = true});
    // Named by itself and again through "~MARKALL", the list must still be processed once: the
    // summary counts one repost.
    select(setup, changed.combo);
    select(setup, QStringLiteral("~MARKALL"));

    answerOk();
    run(setup);

    EXPECT_EQ(ui.messages(),
              std::vector<Message>{information(
                  "List Posting Complete",
                  QStringLiteral("3 lists posted, 1 list reposted and 2 posted lists ignored."))});
    // Three new receipts of 2, the corrected one of 3 and the one posted before of 2 make 11. The
    // two ignored are that last receipt and the menu plan.
    EXPECT_EQ(receivedQuantity(), 3 * 2 + 3 + 2);
    EXPECT_EQ(statusOf(changed), 1);
}

TEST_F(PostOrUnpost, CopiesArePostedInsteadOfTheSourceWhichStaysUnposted)
{
    const ListRef source = receipt();
    const qint32 setup = addSetup({.copies = true});
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        answerOk(2);
        // The loop's counter hides the member function of the same name, hence this->.
        this->run(setup, source.counter);
        // The process does not hand back the copy, so its keys are worked out: each run takes the
        // next counter and the next serial, RE00000002 and then RE00000003. The check of the combo
        // number below confirms that the right row is being looked at.
        const ListRef copy{.counter = source.counter + run,
                           .combo = QStringLiteral("RE0000000%1").arg(run + 1),
                           .type = QStringLiteral("RE"),
                           .serial = run + 1};
        EXPECT_EQ(headerField(copy, QStringLiteral("Combo Number")).toText(), copy.combo);
        EXPECT_EQ(statusOf(copy), 1);
        // On the source's date; the second copy is moved a second past the first's posting time.
        EXPECT_EQ(postedAt(copy), at(2012, 3, 5, 14, 7, 8 + run));
    }
    // The source is never marked as posted, so each run can copy it again. Two copies of 2 units
    // make the 4 received.
    EXPECT_EQ(statusOf(source), 0);
    EXPECT_EQ(receivedQuantity(), 4);
    EXPECT_EQ(ui.messages().front(),
              question("Post Current List",
                       QStringLiteral("Are you sure you want to post a copy of 'RE00000001' with "
                                      "3/5/12 as the activity posting date?")));
    EXPECT_EQ(ui.messages().at(1), information("List Process Complete", QStringLiteral("1 list posted.")));

    // A changed list is reposted itself.
    const ListRef changed = changedReceipt();
    answerOk(2);
    run(setup, changed.counter);
    // The receipts on file are the source, its two copies and the changed list. A fifth would mean
    // the repost had made a copy.
    EXPECT_EQ(statusOf(changed), 1);
    EXPECT_EQ(listsOf(QStringLiteral("RE")), 4);
}

// A recipe that cannot be costed as it should does not stop the posting, and is not passed over
// silently either: the completion names it and says why.
TEST_F(PostOrUnpost, TheCompletionNamesTheRecipesThatCouldNotBeCosted)
{
    // The use unit is a name that is not among the measures, which is what makes the costing fail.
    const qint32 batch = addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Soup Base"))},
                                  {QStringLiteral("New File Type"), Value(qint16(4))},
                                  {QStringLiteral("Use Unit"), Value(QStringLiteral("Nowhere"))},
                                  {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))}});
    // Makes the item an ingredient of the batch: List Number holds the record number of the item
    // the recipe is for.
    company.execute(QStringLiteral("INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], "
                                   "[Weight LCD Quantity]) VALUES (?, 10000, ?, 4)"),
                    {Value(batch), Value(item)}, db::OnRowError::Fail);
    // Two lines of the batch: it is named once.
    const ListRef list =
        addList(QStringLiteral("RE"), at(2012, 3, 5), {lineOf(batch, 2, 10), lineOf(batch, 1, 10)});
    answerOk(2);
    run(addSetup({}), list.counter);
    EXPECT_EQ(statusOf(list), 1);
    // The note follows the usual completion text in the same box, so two answers are still enough.
    EXPECT_EQ(
        ui.messages().back(),
        information("List Process Complete",
                    QStringLiteral("1 list posted.\n\nThese recipes could not be costed and were posted at "
                                   "the costs they held:\n'Soup Base': its use unit 'Nowhere' is not one "
                                   "of the measures; its costs per use unit were set to 0")));
}

// A weighed item counted by the pound without a weight per stock unit is counted without taking off its
// empty containers, and the completion names it (once, for its two lines) and says where the weight is
// missing.
TEST_F(PostOrUnpost, TheCompletionNamesTheWeighedItemsWithoutAWeightPerStockUnit)
{
    // Has an empty container weight of 14 ounces but no weight per stock unit, so there is nothing
    // to turn the container's weight into stock with.
    const qint32 honey = addItem({{QStringLiteral("Item Name"), Value(QStringLiteral("Honey"))},
                                  {QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                                  {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Pound"))},
                                  {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                                  {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                                  {QStringLiteral("Empty Container Wt Qty"), Value(14.0)}});
    const ListRef list =
        addList(QStringLiteral("OH"), at(2012, 3, 5), {lineOf(honey, 1, 20), lineOf(honey, 0.5, 20)});
    answerOk(2);
    run(addSetup({}), list.counter);
    EXPECT_EQ(statusOf(list), 1);
    // The lines of 1 and 0.5 become a single activity row of 1.5. Anything less would mean a
    // container had been taken off.
    EXPECT_EQ(onlyRow(honey, QStringLiteral("OH")).quantity, 1.5);
    EXPECT_EQ(ui.messages().back(),
              information("List Process Complete",
                          QStringLiteral("1 list posted.\n\nThese items are counted by weight but have no "
                                         "weight per stock unit on their Conversions tab, so their empty "
                                         "containers were not taken off their counts:\n'Honey' (item %1)")
                              .arg(honey)));
}

TEST_F(PostOrUnpost, ListsThatCannotBePostedAreNeverCopied)
{
    addList(QStringLiteral("MP"), at(2012, 3, 5), {lineOf(item, 1, 10)});
    // A type without its settings row posts nothing either.
    addList(QStringLiteral("QU"), at(2012, 3, 5), {lineOf(item, 1, 10)});
    // Done after the list is added, so the list stays on file while its type has no settings.
    company.execute(QStringLiteral("DELETE FROM [List Types] WHERE [Code] = 'QU'"));
    const ListRef source = receipt();
    const qint32 setup = addSetup({.currentList = false, .copies = true});
    select(setup, QStringLiteral("~MARKALL"));

    answerOk();
    run(setup);
    answerOk();
    run(setup);

    EXPECT_EQ(listsOf(QStringLiteral("MP")), 1);
    EXPECT_EQ(listsOf(QStringLiteral("QU")), 1);
    // Each run copies the unposted source once: one receipt becomes two, then three. The other two
    // types stay at one list each, though both runs met them.
    EXPECT_EQ(listsOf(QStringLiteral("RE")), 3);
    EXPECT_EQ(statusOf(source), 0);
    // The second run ignores the two lists that cannot be posted and the copy the first run posted.
    EXPECT_EQ(
        ui.messages(),
        (std::vector<Message>{
            information("List Posting Complete",
                        QStringLiteral("1 list posted, 0 lists reposted and 2 posted lists ignored.")),
            information("List Posting Complete",
                        QStringLiteral("1 list posted, 0 lists reposted and 3 posted lists ignored."))}));
}

TEST_F(PostOrUnpost, ListsNoLongerOnFileAndSetupsThatDoNotExistArePassedOver)
{
    const ListRef list = receipt();
    const qint32 setup = addSetup({.currentList = false});
    // No list has this number. It is left out of the counts altogether rather than counted as
    // ignored, so the summary shows 1, 0 and 0.
    select(setup, QStringLiteral("RE00000099"));
    select(setup, list.combo);
    answerOk();
    run(setup);
    EXPECT_EQ(statusOf(list), 1);
    EXPECT_EQ(ui.messages(),
              std::vector<Message>{information(
                  "List Posting Complete",
                  QStringLiteral("1 list posted, 0 lists reposted and 0 posted lists ignored."))});

    // Clears the record of the first run, so the next check sees only what the unknown setup
    // causes: not even a beep.
    ui.clearCalls();
    run(setup + 100, list.counter);
    EXPECT_TRUE(ui.calls().empty());

    // The current list is gone: nothing is asked, nothing posted.
    const qint32 current = addSetup({});
    answerOk();
    // A counter that matches no list still ends in a completion with a count of 0. Only a counter
    // of 0 is turned away before the start.
    run(current, list.counter + 100);
    EXPECT_EQ(ui.messages().back(), information("List Process Complete", QStringLiteral("0 lists posted.")));
}

TEST_F(PostOrUnpost, AnErrorEndsTheBatchNamingItsListAndLeavesTheListsBeforeItPosted)
{
    const ListRef first = receipt(at(2012, 3, 5));
    // Two lines of one item are posted as one line numbered after the list's last, which here lies past
    // the largest line number a record can take.
    ListLine last = lineOf(item, 1);
    // Adding the list accepts this number; the failure comes later, inside the run, when the
    // merged line needs a number above it.
    last.lineNumber = 3.0e9;
    const ListRef failing = addList(QStringLiteral("RE"), at(2012, 3, 6), {lineOf(item, 1), last});
    const ListRef after = receipt(at(2012, 3, 7));
    const qint32 setup = addSetup({.currentList = false});
    // The dates put the failing list between the other two, so one is finished before the error
    // and one is never reached.
    select(setup, QStringLiteral("~MARKALL"));

    try {
        run(setup);
        // Reached only if the run returns normally; without it a missing error would go unnoticed
        // here.
        ADD_FAILURE() << "the error was not raised";
    } catch (const RuntimeError& error) {
        // The list is named in front and the cause follows. Only the front is compared, so the
        // wording of the cause may change.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("'RE00000002' was not posted: ")))
            << error.description().toStdString();
    }
    EXPECT_EQ(statusOf(first), 1);
    EXPECT_EQ(statusOf(failing), 0);
    EXPECT_EQ(statusOf(after), 0);
    // The 2 units are those of the first list. The failing list's own 1 and 1 are absent, so it
    // leaves no part of itself behind.
    EXPECT_EQ(receivedQuantity(), 2);
    // An error ends the batch without a summary, which is why no answer was queued. The hourglass
    // must come down on this path as well.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.hourglassDepth(), 0);
}

TEST_F(PostOrUnpost, WithoutACurrentListTheProcessDoesNotStart)
{
    const ListRef list = receipt();
    answerOk();
    // A counter of 0 stops the run before any question, with a warning in place of a completion,
    // and the list on file is left alone.
    run(addSetup({}), 0);
    const Message notStarted{
        QStringLiteral("Process Not Started"),
        QStringLiteral("There is no current list to process.  Retrieve a list and try again."),
        ui::Icon::Exclamation, ui::Buttons::OK, ui::DefaultButton::First};
    EXPECT_EQ(ui.messages(), std::vector<Message>{notStarted});
    EXPECT_EQ(statusOf(list), 0);
    expectBeepsAndPointer();
}

TEST_F(PostOrUnpost, TheCopySetupIsMadeOnceAndUsedAsItIs)
{
    // The first call adds the row and the second must find it again: a different number would mean
    // a setup added with every call.
    const qint32 number = posting::GetPostListCopySetup(company);
    EXPECT_EQ(posting::GetPostListCopySetup(company), number);
    const db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(number)});
    EXPECT_EQ(row.value(u"Setup").toText(), QStringLiteral("Post List Copy Immediate"));
    EXPECT_EQ(row.value(u"Type").toText(), QStringLiteral("Immediate"));
    // The first pair fixes the type of the list, so the bare braces after it are read as pairs
    // too. The fields hold plain numbers, with -1 for true.
    for (const auto& [field, expected] :
         {std::pair{u"N1", 0.0}, {u"N6", -1.0}, {u"N11", 5.0}, {u"N12", -1.0}})
        EXPECT_EQ(row.value(field).toDouble(), expected) << QString::fromUtf16(field).toStdString();
}

// The list window's own Post and Unpost: the list it shows, at once, with no options.
struct PostNowCase {
    const char* name;
    Status status;
    PostingMode mode;
    // What the window claims to show, not what is on file: listOf gives every list one line, so a
    // case with 0 tests the window's count alone.
    int lineCount;
    Outcome outcome;
};

// The wording matches the process, but the titles do not: a repost asks under "Post Current List",
// and the completions are "List Posting Complete" and "List Unposting Complete". The unposting
// question is the same in both, so unpost is used again.
const Message postNow = question("Post Current List", QStringLiteral("Are you sure you want to post ") + re +
                                                          " with 3/5/12 as the activity posting date?");
const Message repostNow = question("Post Current List", QStringLiteral("Are you sure you want to repost ") +
                                                            re + " to make corrections?");
const Message listsPosted = information("List Posting Complete", QStringLiteral("1 list posted."));
// Here a type that never posts is still asked about and then counts none, while the process goes
// straight to its completion without a question.
const Message postNowMenuPlan =
    question("Post Current List", QStringLiteral("Are you sure you want to post ") + mp +
                                      " with 3/5/12 as the activity posting date?");
const Message nonePosted = information("List Posting Complete", QStringLiteral("0 lists posted."));
const Message listUnposted = information("List Unposting Complete", QStringLiteral("1 list unposted."));
const Message notStarted =
    information("Unposting Not Started", QStringLiteral("The current list is already unposted."));

// With no lines, posting an unposted list or unposting a posted one only beeps and changes
// nothing. Unposting an unposted list is refused with a message even without lines, so the status
// is looked at before the lines in that direction.
const PostNowCase postNowCases[] = {
    {"PostAnUnpostedList", Unposted, Post, 1, {Answer::OK, 1, 2, {postNow, listsPosted}}},
    {"CancelPostingIt", Unposted, Post, 1, {Answer::Cancel, 0, 0, {postNow}}},
    {"ListWithoutLinesOnlyBeeps", Unposted, Post, 0, {{}, 0, 0, {}}},
    {"RefuseToRepostAnUnchangedList", Posted, Post, 1, {{}, 1, 2, {noCorrections(re)}}},
    {"RepostAChangedList", Changed, Post, 1, {Answer::OK, 1, 3, {repostNow, listsPosted}}},
    {"AListOfATypeNeverPostedCountsNone",
     NotPostable,
     Post,
     1,
     {Answer::OK, 0, 0, {postNowMenuPlan, nonePosted}}},
    {"UnpostAPostedList", Posted, Unpost, 1, {Answer::OK, 0, 0, {unpost, listUnposted}}},
    {"CancelUnpostingIt", Changed, Unpost, 1, {Answer::Cancel, 2, 2, {unpost}}},
    {"RefuseToUnpostAnUnpostedListEvenWithoutLines", Unposted, Unpost, 0, {{}, 0, 0, {notStarted}}},
    {"UnpostingAPostedListWithoutLinesOnlyBeeps", Posted, Unpost, 0, {{}, 1, 2, {}}},
};

class PostNow : public ListsByStatus, public testing::WithParamInterface<PostNowCase> {};

TEST_P(PostNow, DecidesByStatusAndLines)
{
    const PostNowCase& c = GetParam();
    const ListRef list = listOf(c.status);
    answer(c.outcome);
    // The status and date are read from the header after listOf has finished, so they match the
    // list's state as a freshly loaded window would show it. The date shown has a four-digit year,
    // yet the question prints 3/5/12.
    const posting::CurrentList current{.listCounter = list.counter,
                                       .comboNumber = list.combo,
                                       .postedStatus = headerField(list, QStringLiteral("Posted Status")),
                                       .date = headerField(list, QStringLiteral("Date")),
                                       .dateShown = Value(QStringLiteral("3/5/2012")),
                                       .lineCount = c.lineCount,
                                       .now = now};
    SilentProgress progress;
    const bool done = c.mode == Post ? posting::PostCurrentList(company, current, progress)
                                     : posting::UnpostCurrentList(company, current, progress);

    // True goes with two boxes, a confirmed question and a completion. A refusal or a cancelled
    // question shows one box and a beep none, and both return false. A type that never posts
    // returns true although it counts 0 lists.
    EXPECT_EQ(done, c.outcome.messages.size() == 2);
    expectOutcome(list, c.outcome);
    // Only a first posting is checked for its time: the list's day with the clock's time of day,
    // as in the process.
    if (c.outcome.statusAfter == 1 && c.status == Unposted) {
        EXPECT_EQ(postedAt(list), at(2012, 3, 5, 14, 7, 9));
    }
    if (c.outcome.messages.empty()) {
        // The beep must be the only call of any kind, which also rules out a brief hourglass.
        EXPECT_EQ(ui.calls().size(), 1);
        EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PostNow, testing::ValuesIn(postNowCases),
                         [](const testing::TestParamInfo<PostNowCase>& info) { return info.param.name; });

} // namespace
