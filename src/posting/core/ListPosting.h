#pragma once

#include "posting/core/PostingContext.h"

namespace vesk::posting {

// Posts the lines of the run's list in line order: fixes the list's activity type, kind and costing,
// passes over the lines that are not to be posted (duplicates a temporary line stands for; in a repost
// the lines not changed since; lines without an item or whose item is gone; lines of zero by the
// value source, except on a count or in a repost), posts each other line, marks reposted lines done,
// then posts the queued depletions and writes the key-ratio totals. `blnPosted` tells whether the list
// could be posted; the header is marked only then.
//
// Between lines it asks the progress display whether to stop; a stop sets the run's `stopped` and
// ends the walk, and the caller rolls the whole list back. An amount of a line's posting beyond the
// currency range raises PostingOverflow naming the line, its quantity and its item.
void PostListLines(PostingContext& context, bool& blnPosted);

// The walk over the lines of the run's list in line order, as posting and unposting make it: each step
// puts the `List Bodies` table on the next line, shows its number on the progress display's second line
// and asks whether to stop.
class ListLineWalk {
public:
    explicit ListLineWalk(PostingContext& context);
    // Moves to the first line, then to each next one; false past the list's last line, and on a stop,
    // which sets the run's `stopped`.
    bool next();
    const Value& lineNumber() const { return m_lineNumber; }

private:
    PostingContext& m_context;
    bool m_started = false;
    bool m_atEnd = false;
    Value m_lineNumber;
};

// Marks the line the walk stands on as done when it was marked changed since the list was posted.
void ClearRepostMark(PostingContext& context);

// Marks the item's duplicated lines done, once the temporary line that stands for them was posted or
// unposted: left changed, they would make every later preparation post the item again, and an
// unposted list would keep lines marked changed since a posting it no longer has.
void ClearDuplicatesRepostMarks(PostingContext& context, qint32 item);

} // namespace vesk::posting
