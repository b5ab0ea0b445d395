#pragma once

#include <functional>

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"

// Making one of the user's companies the program's active company.
namespace vesk::companies {

struct CompanyToMakeCurrent {
    db::Database system;  // the system database, through the connection the asking window edits it
    qint32 number = 0;    // the company's row of `User's Companies`
    QString dataPathText; // its data folder as the user typed it
    // Closes the other windows before the company database is replaced; false when one stayed open
    // (it keeps a record the user must finish first).
    std::function<bool()> closeOtherWindows;
    // The company is the active one now (its row marked, the session's database, name and formats
    // set): the window shows it, before the user is told.
    std::function<void(const QString& companyName)> showActiveCompany;
    // Shows the first opening of a company file of an earlier layout; nothing when not given.
    Progress* progress = nullptr;
};

struct MakeCurrentOutcome {
    bool madeCurrent = false;
    // The data folder as the program keeps it (a folder in the program folder relative to it), for the
    // window to show in place of what was typed.
    QString dataPathText;
};

// Tests the company's data folder, offers to create a missing folder and database (from the sample
// company, with or without its example data), opens its database in place of the previous company's,
// marks its row the only active one and puts its name and formats into force. Every refusal and
// failure is told to the user and leaves the previous company open and current; the other windows are
// closed either way, unless a job at work on the active company refuses the switch (CompanyJob.h),
// which changes nothing.
MakeCurrentOutcome MakeCompanyCurrent(const CompanyToMakeCurrent& company);

} // namespace vesk::companies
