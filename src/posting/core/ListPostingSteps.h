#pragma once

#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posting/core/PostingRun.h"
#include "recipes/core/RecipeCosting.h"

// What the commands that post a list the user has in hand share: the list window's Post and Unpost,
// and the Post or Unpost Lists process. Their questions and refusals (each after a beep), the posting
// time of a list posted on its own date, and the run of one list.
namespace vesk::posting {

// The `Posted Status` of a header: 0 unposted (also when Null), 1 posted, 2 changed since posting.
qint16 postedStatusOf(const Value& field);

// "Are you sure you want to post ['a copy of '] 'combo' with m/d/yy as the activity posting date?",
// titled "Post Current List"; true when the user answers OK.
bool confirmFirstPosting(const QString& strComboNumber, const Value& varPostingDate, bool copy);
// "Are you sure you want to repost 'combo' to make corrections?" under the caller's title.
bool confirmRepost(const QString& strComboNumber, const QString& title);
// "Are you sure you want to unpost 'combo'?", titled "Unpost Current List".
bool confirmUnpost(const QString& strComboNumber);
// A posted list without corrections is not posted again.
void refuseUnchangedRepost(const QString& strComboNumber);

// A first posting on the list's own date: that date with the time of day of `now`, to the second. A
// list without a date is posted on `now`'s date.
DateTime ownDatePostingTime(const Value& listDate, const DateTime& now);

// How the posting of one list ended for the command that started it.
enum class ListRunResult {
    Marked,   // posted (or unposted), and its header marked so
    Unmarked, // nothing was posted and the list is as it was
    Stopped   // the user stopped it between lines: the list is as it was, the progress display closed
};

// What the lists a command posted leave for its completion to tell: the recipes their lines could not
// cost as they should, and the weighed items counted without taking off their empty containers; each
// once.
struct PostingNotes {
    std::vector<recipes::RecipeCostingProblem> recipeCostingProblems;
    std::vector<qint32> itemsWithoutStockWeight;
};

// Posts or unposts one list whole (postList). An error rolls the list back and is raised again,
// naming the list, with the progress display closed; the lists a command handled before it stay as
// they were left. What the list leaves to tell is added to `notes`.
ListRunResult runListPosting(db::Database& company, const ListPostingRequest& request, Progress& progress,
                             PostingNotes& notes);

// What a command's completion adds after its counts: a paragraph naming each recipe that could not be
// costed and why, the list posted on at the costs they held, and one naming each weighed item whose
// containers were not taken off, for want of a weight per stock unit; nothing when there is neither.
QString postingNotesText(db::Database& company, const PostingNotes& notes);

// Tells the user that the posting was stopped, once the caller has put the pointer back.
void reportPostingStopped(PostingMode mode);

// "posted" or "unposted" after a count: "1 list posted.", "0 lists posted.".
QString listCountText(int count, PostingMode mode);

} // namespace vesk::posting
