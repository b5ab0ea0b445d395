#pragma once

namespace vesk::posting {

struct PostingContext;

// Takes the run's list out of the activity history; `blnDone` tells whether it was, and only then is
// the header marked unposted. Unposting is not available yet: nothing is changed and `blnDone` stays
// false, so the list stays posted.
void UnpostListLines(PostingContext& context, bool& blnDone);

} // namespace vesk::posting
