#pragma once

namespace vesk::reports {

// Makes the activity report windows known to the shell: the Activity Reports Setup Window (Reports >
// Activity, the navigator's report steps) and the New Activity Report Setup Options.
void registerActivityReportWindows();

} // namespace vesk::reports
