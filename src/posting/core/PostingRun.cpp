/*
 * Posts or unposts a list as one unit of work. Within one outer transaction, postList settles the
 * group lists, prepares the temporary lines, lets PostListToActivity write the records and mark
 * the header, and deletes the temporary lines again. When posting, a planning context first reads
 * the header and fixes the posting time, because the lines are prepared for that time; the run
 * then works on a fresh context. A RuntimeError inside postList comes back in the result instead
 * of reaching the caller.
 */
#include "posting/core/PostingRun.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/GroupCostsAndTransfers.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/ListPosting.h"
#include "posting/core/PostingOverflow.h"
#include "posting/core/TimePeriodRollover.h"
#include "posting/core/Unposting.h"

namespace vesk::posting {

namespace {

constexpr qint16 Posted = 1;
constexpr qint16 Unposted = 0;

// Puts the `List Headers` table on the list and takes what the run needs from its header; false when
// there is no such list.
bool readListHeader(PostingContext& context, qint32 lngListCounter)
{
    db::Recordset& headers = context.rsListHeaders;
    UseIndex(headers, QStringLiteral("PrimaryKey"));
    headers.seek(u"=", {Value(lngListCounter)});
    if (headers.noMatch())
        return false;
    const Value status = headers.value(u"Posted Status");
    // A Null status counts as never posted, and a status above 0 makes this run a correction.
    context.blnCorrectionMode = !status.isNull() && status.toInteger() > 0;
    context.varPostingDateTime = headers.value(u"Posting Date & Time");
    context.strPostListType = TextOf(headers.value(u"Type"));
    context.lngPostSerialNumber = LongOf(headers.value(u"Serial Number"));
    return true;
}

// The time the run's list is posted at. A repost keeps the time its records were written under (the
// header's, not its editable `Date`, which the list window may have rewritten).
DateTime postingTimeFor(PostingContext& context, const Value& varPostingDate)
{
    if (context.blnCorrectionMode)
        return context.varPostingDateTime.toDate();
    DateTime time = varPostingDate.toDate();
    const DateTime day = time.datePart();
    // A count goes to the end of its day and other lists are kept out of that minute: a count
    // dated 08:15 is posted at 23:59:00, a receipt dated 23:59:30 at 23:58:00.
    // MakePostingTimeUnique may then move either on by seconds.
    if (context.strPostListType == u"OH")
        time = *DateTime::fromParts(day.year(), day.month(), day.day(), 23, 59, 0);
    else if (time.hour() == 23 && time.minute() == 59)
        time = *DateTime::fromParts(day.year(), day.month(), day.day(), 23, 58, 0);
    MakePostingTimeUnique(context, time);
    return time;
}

// A time is taken when a list header or an activity record carries it. Both searches move the
// run's shared tables, so the caller's place in them is lost.
bool isTaken(PostingContext& context, const DateTime& time)
{
    db::Recordset& headers = context.rsListHeaders;
    UseIndex(headers, QStringLiteral("Posting Date & Time"));
    headers.seek(u"=", {Value(time)});
    if (!headers.noMatch())
        return true;
    db::Recordset& activity = context.rsActivity;
    UseIndex(activity, QStringLiteral("Date"));
    activity.seek(u">=", {Value(time), Value(qint32(0))});
    // The seek stops at the first record at this time or later, so the times must still be
    // compared: looking for 14:00:00 may find a record of 14:00:05, and then 14:00:00 is free.
    return !activity.noMatch() && activity.value(context.activityFields.postingDateTime).toDate() == time;
}

bool asksForGroupStep(const db::Recordset& header)
{
    return header.value(u"Group Costs").orIfNull(Value(false)).toBool() ||
           header.value(u"Group Transfers").orIfNull(Value(false)).toBool();
}

} // namespace

void MakePostingTimeUnique(PostingContext& context, DateTime& varPostingDateTime)
{
    // With 10:00:00 and 10:00:01 taken, the list gets 10:00:02.
    while (isTaken(context, varPostingDateTime)) {
        const std::optional<DateTime> next =
            DateTime::fromSecondsSinceZero(varPostingDateTime.secondsSinceZero() + 1);
        // Past the last time that can be held there is nothing left to try, so the search ends in
        // an error.
        if (!next)
            errors::raise(errors::Overflow);
        varPostingDateTime = *next;
    }
}

void MarkListHeader(PostingContext& context, PostingMode intMode)
{
    db::Recordset& headers = context.rsListHeaders;
    // The list is sought again because the search for a free time, among other steps, has moved
    // this table since readListHeader.
    UseIndex(headers, QStringLiteral("PrimaryKey"));
    headers.seek(u"=", {Value(context.lngPostListCounter)});
    headers.edit();
    if (intMode == PostingMode::Post) {
        context.intPostedStatus = Posted;
        // The header takes the very time the records were written under. A later repost reads it
        // back from here to find those records' time.
        context.varPostingDateTime = context.udtPostActivity.postingDateTime;
        const DateTime time = context.varPostingDateTime.toDate();
        headers.setValue(u"Posting Message", Value(QStringLiteral("Pstd ") + shortDateText(time)));
        headers.setValue(u"Date", Value(time));
    } else {
        context.intPostedStatus = Unposted;
        // `Date` keeps its value. The empty posting time is not used as a time later, since status
        // 0 makes the next posting work out a new one.
        context.varPostingDateTime = Value(DateTime::emptyDate());
        headers.setValue(u"Posting Message", Value(QStringLiteral("Unposted")));
    }
    headers.setValue(u"Posting Date & Time", context.varPostingDateTime);
    headers.setValue(u"Posted Status", Value(context.intPostedStatus));
    headers.update();
}

PostingRunResult PostListToActivity(PostingContext& context, PostingMode intMode, const Value& varPostingDate,
                                    qint32 lngListCounter, const QString& strComboNumber)
{
    // Nested in postList's transaction. Only `finish` commits it, so an error that leaves this
    // function leaves it uncommitted.
    db::Transaction transaction(context.dbCompany);
    context.progressTitle =
        (intMode == PostingMode::Post ? QStringLiteral("Posting:  ") : QStringLiteral("Unposting:  ")) +
        strComboNumber;
    context.progress.begin(context.progressTitle, QString());
    context.stopped = false;

    OpenRunTables(context);
    context.lngPostListCounter = lngListCounter;
    context.udtPostActivity = ActivityRecord();
    context.udtPostActivity.postingDateTime = varPostingDate;
    context.blnCorrectionMode = false;
    // Every regular way out goes through here. An unmarked run commits too, as it did not fail; it
    // is postList that decides whether the whole is kept. Closing the posting tables is harmless
    // on the paths that return before they are opened.
    const auto finish = [&](PostingRunResult result) {
        ClosePostingTables(context);
        CloseRunTables(context);
        if (result != PostingRunResult::Stopped)
            transaction.commit();
        return result;
    };

    // A list that was never saved has a negative serial number and no lines of its own to post.
    if (!readListHeader(context, lngListCounter) || context.lngPostSerialNumber < 0)
        return finish(PostingRunResult::Unmarked);

    if (intMode == PostingMode::Post) {
        // The time has to be settled before the rollover and the lines, which both work with it.
        context.udtPostActivity.postingDateTime = Value(postingTimeFor(context, varPostingDate));
        qint16 cancel = 0;
        RollOverTimePeriods(context.strPostListType, context.lngPostSerialNumber,
                            context.udtPostActivity.postingDateTime, context.blnCorrectionMode,
                            context.dbCompany, cancel);
        // A cancelled rollover ends the run before any line is posted, and the header stays as it
        // was.
        if (cancel != 0)
            return finish(PostingRunResult::Unmarked);
    }

    OpenPostingTables(context);
    context.udtKeyRatioTotals.clear();
    bool done = false;
    if (intMode == PostingMode::Post)
        PostListLines(context, done);
    else
        UnpostListLines(context, done);
    // Tested before `done`, so that a stopped run cannot mark the header.
    if (context.stopped)
        return finish(PostingRunResult::Stopped);
    if (done)
        MarkListHeader(context, intMode);
    return finish(done ? PostingRunResult::Marked : PostingRunResult::Unmarked);
}

ListPostingResult postList(db::Database& database, const ListPostingRequest& request, Progress& progress)
{
    ListPostingResult result;
    try {
        // Spans the group step, the preparation and the run, so the returns below that skip the
        // commit give up all three together.
        db::Transaction transaction(database);
        Value postingDate = request.varPostingDate;
        GroupListsOutcome groupLists = GroupListsOutcome::Posted;
        bool groupStepRan = false;
        if (request.mode == PostingMode::Post) {
            // Lives only in this block, so its recordsets are released before the lines are
            // prepared.
            PostingContext planning(database, progress);
            OpenRunTables(planning);
            if (readListHeader(planning, request.lngListCounter) && planning.lngPostSerialNumber >= 0) {
                // Must be asked before postingTimeFor, whose search for a free time moves the
                // headers table off this list.
                if (asksForGroupStep(planning.rsListHeaders)) {
                    groupStepRan = true;
                    qint32 listsMade = 0;
                    groupLists =
                        ApplyGroupCostsAndTransfers(database, request.strComboNumber, listsMade, progress);
                }
                // The lines are prepared for the time they are posted at: a count's group lines take
                // the activity up to that very time.
                postingDate = Value(postingTimeFor(planning, request.varPostingDate));
            }
        } else {
            // Unposting takes back the lists the posting made for the group members, instead of
            // making and posting new ones.
            groupStepRan = true;
            groupLists = UnpostGroupTransferLists(database, request.strComboNumber, progress);
        }
        // A list whose group lists were not all posted (or unposted) is left as it was, and so are they.
        if (groupLists == GroupListsOutcome::Stopped) {
            result.outcome = ProcessOutcome::Stopped;
            return result;
        }
        if (groupLists == GroupListsOutcome::NotPosted)
            return result;

        PreparedList prepared = PrepareListLinesForPosting(database, request.strComboNumber, postingDate);
        PostingContext context(database, progress);
        context.lastPrices = std::move(prepared.lastPrices);
        context.takenLines = std::move(prepared.takenLines);
        // The run works out its time again from this one and arrives at the same, as long as
        // nothing took it meanwhile: a second count of the day, given 23:59:01 above, is set back
        // to 23:59:00, finds that taken and lands on 23:59:01 again.
        const PostingRunResult run = PostListToActivity(context, request.mode, postingDate,
                                                        request.lngListCounter, request.strComboNumber);
        if (run == PostingRunResult::Stopped) {
            progress.end();
            result.outcome = ProcessOutcome::Stopped;
            return result;
        }
        // Done before the commit, so that the temporary lines are not kept with the list.
        DeleteTemporaryListLines(database, request.strComboNumber);
        // What the group step did belongs to the list's posting (or unposting): a list the run leaves
        // as it was keeps none of it.
        if (run == PostingRunResult::Marked || !groupStepRan)
            transaction.commit();
        result.headerMarked = run == PostingRunResult::Marked;
        // The problems are only passed on for a list that was marked, as they describe lines that
        // were really posted or unposted.
        if (result.headerMarked) {
            result.recipeCostingProblems = std::move(context.recipeCostingProblems);
            result.itemsWithoutStockWeight = std::move(context.itemsWithoutStockWeight);
        }
    } catch (const RuntimeError& error) {
        // The transaction belongs to the try block, so it is already gone here, without a commit
        // if the error came before it.
        result.outcome = ProcessOutcome::Failed;
        result.errorNumber = error.number();
        result.failure = error.description();
        // An overflow also hands over its line, the list's own lines and the reason separately, so
        // that the caller can word the message itself.
        if (const auto* overflow = dynamic_cast<const PostingOverflow*>(&error)) {
            result.overflowLine = overflow->lineNumber();
            result.overflowListLines = overflow->listLines();
            result.overflowReason = overflow->reason();
        }
    }
    return result;
}

} // namespace vesk::posting
