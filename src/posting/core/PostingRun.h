#pragma once

#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

// How a posting run ended for its list.
enum class PostingRunResult {
    Marked,   // the lines were posted (or unposted) and the header marked
    Unmarked, // nothing was posted and the header is as it was: no such list, a type that cannot be
              // posted, a list never saved, a cancelled period rollover, or nothing to unpost yet
    Stopped   // the user stopped it between two lines; the caller rolls the list back
};

// Posts (or unposts) the list `lngListCounter`, whose lines the caller has prepared, and marks its
// header. The proposed time `varPostingDate` (a date or a date text) is the posting time of a first
// posting, made unique to the second: a count at 23:59:00 of its date, another list moved off 23:59
// to 23:58:00. A list posted before is reposted in correction mode under the posting time its header
// holds, whatever is proposed, so that its records are found again even after its `Date` was edited.
// `strComboNumber` is only shown. Its writes are one transaction, nested in the caller's.
PostingRunResult PostListToActivity(PostingContext& context, PostingMode intMode, const Value& varPostingDate,
                                    qint32 lngListCounter, const QString& strComboNumber);

// Moves the time forward in steps of one second while a list header or an activity record (a
// key-ratio total included) has it.
void MakePostingTimeUnique(PostingContext& context, DateTime& varPostingDateTime);

// Marks the run's list header posted at the run's posting time, or unposted.
void MarkListHeader(PostingContext& context, PostingMode intMode);

// One list's posting or unposting, as a user or a process starts it.
struct ListPostingRequest {
    PostingMode mode = PostingMode::Post;
    Value varPostingDate; // the proposed posting date and time
    qint32 lngListCounter = 0;
    QString strComboNumber;
};

struct ListPostingResult {
    ProcessOutcome outcome = ProcessOutcome::Done;
    bool headerMarked = false; // Done: whether the list was posted (or unposted) and its header marked
    int errorNumber = 0;       // Failed: the error that ended it
    QString failure;           // Failed: its text
    // Failed by an amount beyond the currency range: the line it came from (its `Line Number`), the
    // list's own lines that line stands for, and why (PostingOverflow), for the caller's own words; 0 and
    // none otherwise.
    qint32 overflowLine = 0;
    std::vector<qint32> overflowListLines;
    QString overflowReason;
    // Done: the recipes its lines could not cost as they should, posted at the costs they held.
    std::vector<recipes::RecipeCostingProblem> recipeCostingProblems;
    // Done: the weighed items it counted without taking off their empty containers, for want of a
    // weight per stock unit.
    std::vector<qint32> itemsWithoutStockWeight;
};

// Posts or unposts one list whole, in one transaction: the group step when the header asks for it
// (the lists it makes are posted by runs of their own inside this transaction), or when unposting the
// unposting of the lists its posting made; the preparation of its lines, the posting run and the
// deletion of the temporary lines. An error rolls all of it back (Failed, with the error), as does a
// stop between lines (Stopped, the progress display closed); nothing of a list is ever half posted. A
// run that posts nothing (see PostingRunResult), for the list or one of its group lists, is Done with
// the header unmarked and everything as it was. The progress display stays open otherwise; the caller
// closes it.
ListPostingResult postList(db::Database& database, const ListPostingRequest& request, Progress& progress);

} // namespace vesk::posting
