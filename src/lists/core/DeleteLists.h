#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// The "Delete Lists" process: removing worklists from the company, the current list at once, or a
// batch (the lists of a chosen set, or every list dated up to a cutoff, both narrowed by report class and
// posting state) that is first collected into the working set "ListDelete" and then confirmed or
// reviewed. A list goes with its lines and nothing else: the activity, statistics and costs that its
// posting produced stay as they are.
namespace vesk::lists {

// The options of a "Delete Lists" setup (a `General Setups` row): N1 the source, N2 the posting state,
// N3 review before deleting (True) or ask for confirmation, M1 the cutoff date of source 2.
enum DeletionSource { CurrentListSource = 0, SelectedListsSource = 1, ListDatesSource = 2 };
enum DeletionPostingState { PostedListsOnly = 3, UnpostedListsOnly = 4, PostedAndUnposted = 5 };

// Deletes the list with the combo number, its header and its lines, in one transaction. False, and
// nothing deleted, when no list has that number.
bool DeleteOneList(db::Database& company, const QString& comboNumber);

// The selection sets of a deletion setup: the lists to delete ("~MARKALL": every list) and the report
// classes they must have ("~MARKALL": any).
QString listDeleteSet(qint32 setupNumber);
QString listDeleteReportClassSet(qint32 setupNumber);
// How many selections of a set name a list on file, or a report class on file: what the options window
// counts, and what a report class set must hold at least one of.
qint64 listsNamedOnFile(db::Database& company, const QString& set);
qint64 reportClassesNamedOnFile(db::Database& company, const QString& set);

// The lists a batch run collected and the deletion removes; one for the whole company, rebuilt by each
// batch run and left in place after the deletion.
QString listDeletionWorkingSet();

// What the caller does once a batch is collected.
enum class DeletionNext {
    Nothing,
    // The user confirmed: delete the lists of the working set.
    DeleteWorkingSet,
    // Open the group selection window on the working set with `reviewSource`; its Exit deletes.
    Review,
};

struct DeleteListsResult {
    // Failed: refused with a message, nothing deleted. Stopped: the user halted the collection, which
    // has told so; nothing was deleted and the working set holds the lists collected until then.
    ProcessOutcome outcome = ProcessOutcome::Done;
    DeletionNext next = DeletionNext::Nothing;
    // The lists put into the working set.
    int collected = 0;
    QString reviewSource{};
    // The current list deleted (source 0).
    bool currentListDeleted = false;
};

// Runs the setup with the number. The current list (source 0, `currentCombo` empty or "Combo #" when
// there is none) is deleted here after the user confirmed, whatever its posting state and report class,
// in one transaction; a current list that is not on file is told and nothing is deleted. A batch is
// collected under `progress` and handed back (see DeletionNext); every refusal is told to the user.
// A setup row that does not exist raises 3021.
DeleteListsResult DeleteLists(db::Database& company, qint32 setupNumber, const QString& currentCombo,
                              Progress& progress);

} // namespace vesk::lists
