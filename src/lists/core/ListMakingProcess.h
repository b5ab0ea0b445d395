#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "lists/core/ListBuildingOptions.h"
#include "lists/core/ListLines.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// The list-making process ("Make Lists or Set Column Values") and the steps that purchasing shares with
// it: choosing the lists to work on (one new list, the current list or the selected target lists),
// copying them first, merging the item source into them, rebuilding them in a new order, and then
// finishing each list (list making sets its columns, purchasing its order quantities).
namespace vesk::lists {

// The selection sets a run needs.
enum class SourceKind { ItemSources, ReportClassSources, ListTargets, ForecastListSources };

// Whether the set of that kind has a row ("~MARKALL" alone counts). Item sources are the item range
// set of the criterion for selected items and the source lists set for selected lists; any other item
// source has no set and answers false.
bool CheckSourceSelected(db::Database& company, const ListBuildingOptions& options, SourceKind kind);

// Whether a run merges into its current or target lists: asked for, with an item source and report
// classes selected. A merge that cannot run is left out silently.
bool MergeWanted(db::Database& company, const ListBuildingOptions& options);

// A list a step worked on.
struct WorkedList {
    QString comboNumber{};
    qint32 listCounter = 0;
};

// The list a combo number names (its type code and serial after it); nothing for a text that is empty,
// "Combo #" or no combo number, or for a list not on file.
std::optional<WorkedList> findList(db::Database& company, const QString& comboNumber);

// The work on one current or target list: a copy first when the setup asks for it (then the copy is
// worked on), the merge, and the complete rebuild; answers the list worked on, nothing when the copy
// could not be made (the copy engine told the user why). The caller holds the transaction that makes
// the list's work whole.
std::optional<WorkedList> WorkOnTargetList(db::Database& company, const ListBuildingOptions& options,
                                           const WorkedList& list, bool merge, Progress& progress);

// Rebuilds a list completely in the setup's order and sections: its lines are set aside, a fresh line
// is made for every item they hold that the list's type and the setup's filters take (an item on any
// list stays welcome: the setup's "only items on no list" does not apply), and each item's lines come
// back at its new line as they were counted (RestoreReorganizedLines). Set-aside item lines whose item
// got no new line are put back as they were, after the rebuilt lines; text lines go. A posted list is not
// rebuilt (the progress display says so). In one transaction: an error leaves the list as it was.
void RebuildList(db::Database& company, const ListBuildingOptions& options, const WorkedList& list,
                 Progress& progress);

// What is done with every list a run worked on, after its merge and rebuild, inside the list's
// transaction.
using FinishList = std::function<void(const QString& comboNumber)>;

// Runs the targets of a setup: refuses with the process's message ("Can't create lists- no current item
// sources are selected!" ...) when the run cannot start, else works on each list and finishes it, each
// list in one transaction (an error or a stop leaves the lists not yet finished as they were). Between
// the selected target lists it reads the stop button and ends silently. The current combo number
// becomes each list worked on. Opens and closes the progress display.
ProcessOutcome RunListTargets(db::Database& company, const ListBuildingOptions& options,
                              QString& currentCombo, Progress& progress, const FinishList& finish);

// The list-making process for its options row: the targets, each finished by column setting.
ProcessOutcome RunListMakingProcess(db::Database& company, qint32 optionsRow, QString& currentCombo,
                                    Progress& progress);

} // namespace vesk::lists
