#pragma once

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"

// Deleting the worklists a review has left in the set "ListDelete".
namespace vesk::finders {

struct ListDeletion {
    ProcessOutcome outcome = ProcessOutcome::Done;
    // The lists deleted; a selection naming no list on file deletes nothing and is not counted.
    qint32 listsWorked = 0;
};

// Deletes, for each row of the set "ListDelete" in turn, the list header whose `Combo Number` is the
// selection and the list's body lines (type: the selection's first two characters; serial: the number
// after them). Each list goes whole, in its own transaction; a stop between lists keeps the lists
// deleted so far. The set's rows stay. Database failures are raised.
ListDeletion deleteSelectedLists(db::Database& database, Progress& progress);

// The program's list deletion: on the company database, under the progress window, telling the user
// how it ended ("3 lists were deleted.", after a halt with the count of the lists deleted before it).
void DeleteSelectedLists();
// The same under the caller's progress display.
void DeleteSelectedLists(Progress& progress);

} // namespace vesk::finders
