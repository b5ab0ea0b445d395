#pragma once

#include <functional>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// The "Post or Unpost Lists" process: a posting setup (a `General Setups` row) posts, reposts or
// unposts the current list, or every list of its selection set in date order, optionally posting
// copies of the unposted ones.
namespace vesk::posting {

// What the options window stores in the fields of a posting setup: the index of the option chosen.
namespace postsetup {
inline constexpr int CurrentList = 0;   // N1: the current list; any other value, the selected lists
inline constexpr int SelectedLists = 1; // N1
inline constexpr int OwnDates = 2;      // N2: each list's own date; any other value, M1 and M2
inline constexpr int OverrideDate = 3;  // N2
inline constexpr int RepostChanged = 4; // N4: changed posted lists reposted in a batch
inline constexpr int IgnorePosted = 5;  // N4: changed posted lists passed over in a batch
inline constexpr int Post = 6;          // N5; any other value unposts
inline constexpr int Unpost = 7;        // N5
} // namespace postsetup

// The selection set of a posting setup: "ListPostSource 12".
QString listPostSourceSet(qint32 lngSetupNumber);

struct PostOrUnpostRequest {
    qint32 lngSetupNumber = 0;
    // The list current in the list window, 0 for none; read only when the setup is for the current list.
    qint32 lngListCounter = 0;
    // The present moment (the time of day a list posted on its own date gets); the clock when empty.
    std::function<DateTime()> now{};
};

// Runs the posting setup. For the current list it asks before posting, reposting or unposting and
// refuses what cannot be done; for the selected lists it asks nothing and passes over what does not
// apply. It ends with a completion message, or a summary of the lists posted, reposted and ignored.
// Only a list whose header was marked counts as posted or unposted: a list of a type that is never
// posted is ignored, and never copied. A setup number that names no row does nothing; selected lists
// no longer on file are passed over. An error rolls back the list in hand and is raised, naming it,
// with the lists before it left as they were processed. The progress display, which the posting steps
// open, is closed at the end.
void PostOrUnpostLists(db::Database& company, const PostOrUnpostRequest& request, Progress& progress);

// The `Number` of the "Post List Copy Immediate" setup with which copies are made before posting
// (copy the list given, all its lines, dated and typed as the source), made when the company has none.
qint32 GetPostListCopySetup(db::Database& company);

} // namespace vesk::posting
