/*
 * Builds lists through the fixture, posts them, and reads the header, the lines and the activity
 * records back from the company's tables. A typical test adds a list, sets header or line fields
 * directly to bring about the state it needs, posts, and compares. Three tests call the posting
 * functions themselves where a single step or its return value matters. Lists and records stay in
 * place within a test, so the order of postings counts, and checks on the whole activity table
 * rely on a test starting without records.
 */
#include "posting/core/PostingRun.h"

#include <gtest/gtest.h>

#include "PostingFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/ListLinePreparation.h"

// Posting a whole list: its posting time, which lines it posts, the repost of a changed list, the
// header, and one transaction for all of it.
namespace {

using namespace vesk;
using posting::ListPostingResult;

// Reads lists back by their header. Nothing is cached here, so a value taken before a repost has
// to be kept in a local to be compared afterwards.
class PostingRun : public PostingTest {
protected:
    DateTime postedAt(const ListRef& list)
    {
        return headerField(list, QStringLiteral("Posting Date & Time")).toDate();
    }
    // The records of the list's posting time.
    std::vector<ActivityRow> recordsOf(const ListRef& list)
    {
        // Activity is matched to the list by posting time alone. This works because posting gives
        // a list a second that no other header or record holds; two lists sharing a time would
        // have their records counted together.
        std::vector<ActivityRow> rows;
        const DateTime time = postedAt(list);
        for (const ActivityRow& row : allActivity())
            if (row.time == time)
                rows.push_back(row);
        return rows;
    }
    // The state of a list that is not posted: status 0, the message "Unposted" and an empty
    // posting time. The header's Date is left out on purpose, since unposting keeps it.
    void expectUnposted(const ListRef& list)
    {
        EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 0);
        EXPECT_EQ(headerField(list, QStringLiteral("Posting Message")).toText(), QStringLiteral("Unposted"));
        EXPECT_EQ(postedAt(list), DateTime::emptyDate());
    }
};

TEST_F(PostingRun, ThePostingTimeIsUniqueToTheSecondAndACountsIsTheEndOfItsDay)
{
    // A key-ratio total holds 3/15 10:00:00, another list's header 3/16 10:00:00.
    addActivity(historyRow(1, at(2012, 3, 15, 10), 0, "KR", 0, 0, 0, 0, 0, 0));
    // A list without lines still gets a posting time when posted, which makes it a time held by a
    // header and by no activity record. The last case needs exactly that.
    const ListRef empty = addList(QStringLiteral("RE"), at(2012, 3, 16), {});
    post(empty, at(2012, 3, 16, 10));
    // An assertion and not an expectation, because the last case below means nothing unless this
    // header really holds 10:00:00.
    ASSERT_EQ(postedAt(empty), at(2012, 3, 16, 10));

    struct Case {
        const char* name;
        const char* listType;
        DateTime proposed;
        DateTime expected;
    };
    // The cases run in order against the same tables and depend on it. The three counts take
    // 23:59:00, 23:59:01 and 23:59:02 of 3/14, whatever time was proposed; the receipt proposed at
    // 23:59:30 is then moved out of that minute to 23:58:00, although second 30 itself is free.
    const Case cases[] = {
        {"a count at the end of its day", "OH", at(2012, 3, 14, 10, 5), at(2012, 3, 14, 23, 59)},
        {"a second count of the day", "OH", at(2012, 3, 14, 8), at(2012, 3, 14, 23, 59, 1)},
        {"a third", "OH", at(2012, 3, 14, 23, 59, 59), at(2012, 3, 14, 23, 59, 2)},
        {"another list keeps its time", "RE", at(2012, 3, 14, 10, 5, 7), at(2012, 3, 14, 10, 5, 7)},
        {"but not within the counts' minute", "RE", at(2012, 3, 14, 23, 59, 30), at(2012, 3, 14, 23, 58)},
        {"a time a key-ratio total holds", "RE", at(2012, 3, 15, 10), at(2012, 3, 15, 10, 0, 1)},
        {"a time another header holds", "RE", at(2012, 3, 16, 10), at(2012, 3, 16, 10, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is created with the day only, so the time of day found in its Date afterwards
        // can only have come from posting.
        const ListRef list =
            addList(QString::fromLatin1(c.listType), c.proposed.datePart(), {lineOf(addItem(), 1)});
        EXPECT_TRUE(post(list, c.proposed).headerMarked);
        EXPECT_EQ(postedAt(list), c.expected);
        EXPECT_EQ(headerField(list, QStringLiteral("Date")).toDate(), c.expected);
        EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 1);
        // The message carries month and day without leading zeros, such as "Pstd 3/14/2012". The
        // year is fixed text, so a new case has to stay in 2012.
        EXPECT_EQ(headerField(list, QStringLiteral("Posting Message")).toText(),
                  QStringLiteral("Pstd ") + QString::number(c.expected.month()) + u'/' +
                      QString::number(c.expected.day()) + QStringLiteral("/2012"));
        // A first count of an item adds its SA and US.
        EXPECT_EQ(recordsOf(list).size(), QString::fromLatin1(c.listType) == u"OH" ? 3u : 1u);
    }
}

TEST_F(PostingRun, ARepostPostsOnlyChangedLinesUnderTheFirstPostingTime)
{
    const qint32 a = addItem();
    const qint32 b = addItem();
    const qint32 c = addItem();
    const ListRef list =
        addList(QStringLiteral("RE"), at(2012, 4, 2), {lineOf(a, 1), lineOf(b, 2), lineOf(c, 3)});
    post(list, at(2012, 4, 2, 11));
    // Kept before the header is altered; the repost is proposed for 4/9 and must still come out at
    // 4/2 11:00.
    const DateTime first = postedAt(list);

    // Changed since: line 2 (marked), line 3 (no mark at all); line 1 changed without its mark. The
    // user also rewrote the header's date, which drops its time of day.
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setHeaderField(list, QStringLiteral("Date"), Value(at(2012, 4, 9)));
    // The quantity goes from 1 to 10 with the mark untouched, so the record has to stay at 1. This
    // shows that the mark decides what is reposted, not a comparison of quantities.
    setLineField(list, 10000, QStringLiteral("Quantity"), Value(10.0));
    setLineField(list, 20000, QStringLiteral("Quantity"), Value(20.0));
    setLineField(list, 20000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    setLineField(list, 30000, QStringLiteral("Quantity"), Value(30.0));
    setLineField(list, 30000, QStringLiteral("Repost Status"), Value::null());
    EXPECT_TRUE(post(list, at(2012, 4, 9)).headerMarked);

    EXPECT_EQ(postedAt(list), first);
    EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 1);
    EXPECT_EQ(allActivity().size(), 3u); // rewritten in place, none added
    EXPECT_EQ(onlyRow(a, QStringLiteral("RE")).quantity, 1);
    EXPECT_EQ(onlyRow(b, QStringLiteral("RE")).quantity, 20);
    // The repost replaces the line's earlier effect on the perpetual quantity: 2 becomes 20, where
    // adding the new quantity on top would give 22.
    EXPECT_EQ(onlyRow(b, QStringLiteral("RE")).perpetualQty, 20);
    EXPECT_EQ(onlyRow(c, QStringLiteral("RE")).quantity, 30);
    EXPECT_EQ(lineField(list, 20000, QStringLiteral("Repost Status")).toText(), QStringLiteral("N"));
    // Only a mark that was set is turned to "N". A Null mark gets its line reposted as well but
    // stays Null.
    EXPECT_TRUE(lineField(list, 30000, QStringLiteral("Repost Status")).isNull());
}

TEST_F(PostingRun, MarkingAListUnpostedKeepsItsDate)
{
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 4, 3), {lineOf(addItem(), 1)});
    post(list, at(2012, 4, 3, 11, 30));
    SilentProgress progress;
    posting::PostingContext context(company, progress);
    // The header is marked through the run's own tables, so they have to be open before
    // MarkListHeader and lngPostListCounter has to name the list. They are closed again before the
    // checks read the header.
    posting::OpenRunTables(context);
    context.lngPostListCounter = list.counter;
    posting::MarkListHeader(context, posting::PostingMode::Unpost);
    posting::CloseRunTables(context);

    expectUnposted(list);
    EXPECT_EQ(headerField(list, QStringLiteral("Date")).toDate(), at(2012, 4, 3, 11, 30));
}

TEST_F(PostingRun, LinesOfNothingArePassedOverExceptOnACountOrInARepost)
{
    struct Case {
        const char* name;
        const char* listType;
        qint16 valueSource;
        double quantity;
        double extended;
        bool posted;
    };
    // With value source 2 the extended amount decides: a receipt of 0 is dropped at an amount of 0
    // but posted at 5. The OH and AG lines are posted with quantity and amount both 0.
    const Case cases[] = {
        {"a receipt of 0", "RE", 1, 0, 0, false},
        {"a receipt of 0 by the item's cost", "RE", 0, 0, 0, false},
        {"a receipt of 0 worth nothing", "RE", 2, 0, 0, false},
        {"a receipt of 0 with an amount", "RE", 2, 0, 5, true},
        {"a count of 0", "OH", 1, 0, 0, true},
        {"an activity setting", "AG", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString type = QString::fromLatin1(c.listType);
        // The setting belongs to the list type and outlives the case. It is put back at the end of
        // the loop so that later cases, and the receipt posted after the loop, run with the
        // original value.
        const Value kept = listTypeField(type, QStringLiteral("Value Source"));
        setListTypeField(type, QStringLiteral("Value Source"), Value(c.valueSource));
        const qint32 item = addItem();
        ListLine line = lineOf(item, c.quantity);
        line.extendedAmt = money(c.extended);
        const ListRef list = addList(type, at(2012, 5, 1), {line});
        EXPECT_TRUE(post(list, at(2012, 5, 1, 9)).headerMarked); // marked posted, lines or none
        EXPECT_EQ(!activityOf(item).empty(), c.posted);
        setListTypeField(type, QStringLiteral("Value Source"), kept);
    }

    // A line changed to 0 in a posted list is posted again, so that its record says 0.
    const qint32 item = addItem();
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 5, 2), {lineOf(item, 4)});
    post(list, at(2012, 5, 2, 9));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setLineField(list, 10000, QStringLiteral("Quantity"), Value(0.0));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    post(list, at(2012, 5, 2, 9));
    // The record is still there with quantity 0, and the perpetual quantity has gone from 4 back
    // to 0. Passing the line over would have left both at 4.
    EXPECT_EQ(onlyRow(item, QStringLiteral("RE")).quantity, 0);
    EXPECT_EQ(onlyRow(item, QStringLiteral("RE")).perpetualQty, 0);
}

TEST_F(PostingRun, TheWalkPassesOverLinesWithoutAnItemAndEndsAtTheNextList)
{
    const qint32 item = addItem();
    // Two ways of having no item: record number 0, and a number, 9999, that this test gives to no
    // item. They stand on either side of the good line, so the walk has to carry on after the
    // first.
    ListLine blank = lineOf(0, 5);
    ListLine gone = lineOf(9999, 5);
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 5, 3), {blank, lineOf(item, 1), gone}, 40);
    addList(QStringLiteral("RE"), at(2012, 5, 3), {lineOf(item, 7)}, 41); // the next serial number
    post(list, at(2012, 5, 3, 9));
    ASSERT_EQ(activityOf(item).size(), 1u);
    // Lines are numbered in steps of 10000, and the record's transaction is the line number. 20000
    // is therefore the middle line, and the quantity of 7 under serial number 41 was not reached.
    EXPECT_EQ(activityOf(item).front().transaction, 20000);
    EXPECT_EQ(allActivity().size(), 1u);
}

TEST_F(PostingRun, ListsThatCannotBePostedLeaveTheirHeaderAsItWas)
{
    // One item serves all the cases, so a record left by any refused list would also upset the
    // count of 1 after the loop.
    const qint32 item = addItem();
    struct Case {
        const char* name;
        const char* listType;
        qint32 serial;
    };
    const Case cases[] = {
        {"a menu plan", "MP", 0},
        {"a list type without its settings", "XX", 0},
        {"a list that was never saved", "RE", -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListRef list =
            addList(QString::fromLatin1(c.listType), at(2012, 5, 4), {lineOf(item, 1)}, c.serial);
        EXPECT_FALSE(post(list, at(2012, 5, 4, 9)).headerMarked);
        expectUnposted(list);
        EXPECT_TRUE(activityOf(item).empty());
    }
    // None of them keeps the next list from posting.
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 5, 4), {lineOf(item, 1)});
    EXPECT_TRUE(post(list, at(2012, 5, 4, 9)).headerMarked);
    EXPECT_EQ(activityOf(item).size(), 1u);

    // Nor does a list counter without a header.
    ListRef missing = list;
    // The rest of the reference still names a list that exists and is posted; only the counter
    // leads nowhere, and that alone must keep the run from marking a header.
    missing.counter = 999;
    EXPECT_FALSE(post(missing, at(2012, 5, 4, 9)).headerMarked);
}

TEST_F(PostingRun, AnErrorInTheMiddleOfAListLeavesNothingOfItPosted)
{
    const qint32 a = addItem();
    const qint32 b = addItem();
    const ListRef earlier = addList(QStringLiteral("RE"), at(2012, 6, 1), {lineOf(a, 5), lineOf(b, 5)});
    post(earlier, at(2012, 6, 1, 9));
    const std::vector<ActivityRow> before = allActivity();

    // A receipt dated before, whose second line cannot be read, after a first line that carried its
    // change through the earlier list's record.
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 5, 20), {lineOf(a, 2), lineOf(b, 3)});
    setLineField(list, 20000, QStringLiteral("Quantity"), Value::null());
    SilentProgress progress;
    const ListPostingResult result = postAllowingFailure(list, at(2012, 5, 20, 9), progress);

    EXPECT_EQ(result.outcome, ProcessOutcome::Failed);
    EXPECT_EQ(result.errorNumber, errors::InvalidUseOfNull);
    EXPECT_FALSE(result.failure.isEmpty());
    expectUnposted(list);
    const std::vector<ActivityRow> after = allActivity();
    // The size is asserted first because the loop indexes both vectors by the same position.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].perpetualQty, before[i].perpetualQty);
        EXPECT_EQ(after[i].perpetualVal, before[i].perpetualVal);
    }
}

TEST_F(PostingRun, AStopBetweenLinesLeavesNothingOfTheListPosted)
{
    const qint32 a = addItem();
    const qint32 b = addItem();
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 6, 2), {lineOf(a, 2), lineOf(b, 3)});
    StopAtStepProgress progress(2); // asked before the second line
    const ListPostingResult result = postAllowingFailure(list, at(2012, 6, 2, 9), progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.line1(), QStringLiteral("Posting:  ") + list.combo);
    EXPECT_EQ(progress.line2(), QStringLiteral("Line:  20000"));
    expectUnposted(list);
    EXPECT_TRUE(allActivity().empty());
}

TEST_F(PostingRun, OnlyTheListsOwnTemporaryLinesAreRemovedAndNeverPosted)
{
    const qint32 item = addItem();
    // Lines that list making and imports leave without a position (Null or 0), and a temporary line an
    // earlier run left behind; another list's temporary line.
    ListLine unnumbered = lineOf(item, 1);
    unnumbered.actualLineNumber = Value(qint32(0));
    ListLine leftover = lineOf(item, 50);
    leftover.actualLineNumber = Value(posting::TemporaryLineMarker);
    const ListRef list =
        addList(QStringLiteral("RE"), at(2012, 6, 3), {unnumbered, lineOf(item, 2), leftover});
    setLineField(list, 20000, QStringLiteral("Actual Line Number"), Value::null());
    const ListRef other = addList(QStringLiteral("RE"), at(2012, 6, 3), {leftover});

    post(list, at(2012, 6, 3, 9));
    // Two lines remain of three: the leftover is gone, and no line made for joining the duplicates
    // stays behind. The other list keeps its temporary line because cleaning up is limited to the
    // list being posted.
    EXPECT_EQ(lineCount(list), 2);
    EXPECT_EQ(lineCount(other), 1);
    // The item's two lines are posted as one, the leftover line not at all.
    std::vector<double> posted;
    for (const ActivityRow& row : activityOf(item))
        posted.push_back(row.quantity);
    // 1 + 2 = 3 in a single record. Had the leftover line been counted, it would be 53.
    EXPECT_EQ(posted, (std::vector<double>{3}));
}

TEST_F(PostingRun, TemporaryLinesAreNumberedAfterEveryLineOfTheList)
{
    const qint32 item = addItem();
    ListLine page = lineOf(0, 0);
    // A number off the usual steps, on a line without an item, shows that the highest line number
    // of any kind counts: 35000 + 10000 = 45000. For a combo without lines the first number is
    // 10000.
    page.lineNumber = 35000;
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 6, 4), {lineOf(item, 1), page});
    EXPECT_EQ(posting::NextTemporaryLineNumber(company, list.combo), 45000);
    EXPECT_EQ(posting::NextTemporaryLineNumber(company, QStringLiteral("RE00000999")), 10000);
}

TEST_F(PostingRun, ARepostedTemporaryLineTakesTheMarkOfTheDuplicatesItStandsFor)
{
    // A posted list on which the item stood twice, both lines changed since; the run posts the line
    // that stands for both.
    const qint32 item = addItem();
    ListLine first = lineOf(item, 2);
    ListLine second = lineOf(item, 3);
    ListLine standsFor = lineOf(item, 5);
    ListLine other = lineOf(addItem(), 1);
    // The loop goes through pointers so that the marks land on the lines themselves and not on
    // copies. The line of the other item is left out.
    for (ListLine* line : {&first, &second, &standsFor})
        line->repostStatus = Value(QStringLiteral("Y"));
    standsFor.actualLineNumber = Value(posting::TemporaryLineMarker);
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 6, 5), {first, second, other, standsFor});
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET [Duplicated] = True WHERE [Item Record Number] = ? AND "
                       "[Actual Line Number] > 0"),
        {Value(item)});
    // The list was never posted here; status and posting time are set by hand to make it look like
    // a posted list that was changed.
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    setHeaderField(list, QStringLiteral("Posting Date & Time"), Value(at(2012, 6, 5, 9)));

    SilentProgress progress;
    posting::PostingContext context(company, progress);
    // Called directly because a full posting first removes the list's temporary lines, and with
    // them the line under test.
    EXPECT_EQ(posting::PostListToActivity(context, posting::PostingMode::Post, Value(at(2012, 6, 5, 9)),
                                          list.counter, list.combo),
              posting::PostingRunResult::Marked);
    // The one record comes from the line standing for both, 2 + 3 = 5; the duplicates add none of
    // their own.
    EXPECT_EQ(onlyRow(item, QStringLiteral("RE")).quantity, 5);
    for (double line : {10000.0, 20000.0, 40000.0}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(lineField(list, line, QStringLiteral("Repost Status")).toText(), QStringLiteral("N"));
    }
}

} // namespace
