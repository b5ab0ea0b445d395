#pragma once

#include <QString>

#include "platform/runtime/Progress.h"
#include "shell/core/DatabaseBuilder.h"

// The start-up of a run: the system database, the active company and its database.
namespace vesk::shell {

// What the start-up writes into the main window and the welcome panel.
class StartupDisplay {
public:
    virtual ~StartupDisplay() = default;
    // The status bar's active company label.
    virtual void showActiveCompany(const QString& caption) = 0;
    // The welcome panel's sales and support line.
    virtual void showSupportLine(const QString& text) = 0;
    // What a step that keeps the user waiting is doing, shown at once in the active company label.
    virtual void showWork(const QString& text) { showActiveCompany(text); }
    // What shows a long opening of the company database (the first opening of a file of an earlier
    // layout renews it and its indexes: seconds on a long history) and keeps the window alive meanwhile;
    // none shows nothing.
    virtual Progress* openingProgress() { return nullptr; }
};

enum class StartupOutcome {
    Started,   // the company database is open in the session
    EndProgram // the user has been told why the program cannot go on
};

// Runs the start-up in the program folder (no trailing separator): upgrades and reads the system
// database, sets the active company's formats, checks its data folder and opens its database, falling
// back to the sample company in the program folder. Tells the user what it changes and why. When the
// active company is the sample company (its data folder is the program folder, or none is set) and
// its file is missing, installs a new sample company first, through `buildSample` when one is
// given, whole or not at all (installSampleCompanyIn); one that cannot be installed ends the program
// with what is wrong and what to do. A sample company that cannot be opened ends it too, named as in
// use, on a disk that is full or fails, not writable, or damaged. Once the company is open, the scratch
// files a killed restore or archive run left in its data and archive folders are removed.
StartupOutcome RunStartup(const QString& programFolder, StartupDisplay& display,
                          const SampleCompanyBuilder& buildSample = {});

} // namespace vesk::shell
