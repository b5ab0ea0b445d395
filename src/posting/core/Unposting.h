#pragma once

#include <QtGlobal>

namespace vesk::posting {

struct PostingContext;

// Takes the run's list out of the activity history under the posting time its header holds: for every
// line (the duplicates a temporary line stands for, lines without an item and lines whose item is gone
// passed over) every record the line wrote, whatever its item: its own, the SA and US of a count, the
// DE of its ingredients; then the list's KR records. Each record leaves the item statistics, and the
// change it made to its item's balances is carried back through the later records up to the next
// count; lines marked changed lose the mark, the duplicates of a temporary line with it. `blnDone`
// tells whether it was done (not for a list type that cannot be posted, which changes nothing); only
// then is the header marked unposted. Item costs and statistics history that posting wrote stay. A
// stop asked between lines sets the run's `stopped`; the caller rolls the list back.
void UnpostListLines(PostingContext& context, bool& blnDone);

// Deletes every record with the posting time and line number in `udtPostActivity`, taking each out of
// the statistics, and carries back the balance change of each that is not SA or US when the list's kind
// `intKind` moves balances. A count takes its own usage back with it: the next count's usage runs from
// the count before again.
void UnpostActivityRecord(PostingContext& context, qint16 intKind);

} // namespace vesk::posting
