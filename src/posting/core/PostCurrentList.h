#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The list window's own Post and Unpost: the list it shows posted (or reposted) or unposted at once,
// with no options.
namespace vesk::posting {

// The list as the list window holds it.
struct CurrentList {
    qint32 listCounter = 0;
    QString comboNumber;
    Value postedStatus; // the header's `Posted Status`
    Value date;         // the header's `Date`
    Value dateShown;    // the text of the window's list date box, which the question names
    int lineCount = 0;  // the lines the window has loaded
    // The present moment (the time of day a first posting takes); the clock when empty.
    std::function<DateTime()> now{};
};

// Posts the list, after the user confirmed: a first posting on the list's date at the present time of
// day, or a repost of its corrections. A list without lines only beeps; a posted list without
// corrections is refused. Tells the user how many lists were posted, the group lists the posting made
// among them, counting the list only when its header was marked. True when the list went to posting
// to the end, so that the window reads it again.
bool PostCurrentList(db::Database& company, const CurrentList& list, Progress& progress);

// Unposts the list, after the user confirmed; an unposted list is refused, and a list without lines
// only beeps. True as for PostCurrentList.
bool UnpostCurrentList(db::Database& company, const CurrentList& list, Progress& progress);

} // namespace vesk::posting
