#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListBuildingOptions.h"
#include "lists/core/ListLineBuilder.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// Merging an item source into a list: the items of chosen item ranges, of chosen lists or of one list,
// in one of the item sort orders, kept to chosen report classes, with section heading and page-feed
// lines between the groups of the sort, each line made by the line builder.
namespace vesk::lists {

enum class ItemSourceKind { SelectedItems, SelectedLists, CurrentList };

struct MergeRequest {
    ItemSourceKind source = ItemSourceKind::SelectedItems;
    // Shown in the progress display; for the current list also the list whose items are merged ("TM"
    // and the serial's eight digits: the lines a rebuild set aside).
    QString comboNumber{};
    // The lines the current list's items are read from when they are not the combo number's own (the
    // lines a rebuild set aside).
    std::optional<ListKey> sourceLines{};
    // Selected items: the item range criterion 0 to 10; selected lists: the list order of the set's name.
    int sourceDetail = 0;
    int sortOrder = 0;
    // The process's number as its set names carry it (" 12").
    QString setupSuffix{};
    // The target list.
    qint32 listCounter = 0;
    QString reportClassSet{};
    bool headingLines = false;
    bool pageFeedLines = false;
    LineFilters filters{};
};

// Fills the request from the item-source part of the setup's options; a setup without an item source
// (109) leaves the source and its detail as they were.
void ReadItemSourceSettings(const ListBuildingOptions& options, MergeRequest& request);

struct MergeResult {
    LineCounts counts{};
    // The target is posted: nothing was added.
    bool postedRefused = false;
};

// Merges the source into the target list in one transaction and leaves the counts in the progress
// display ("Nw/Rrg: 12 Dup: 1 RC: 0 Inact: 0"). A posted target gets no line ("Warning- posted list -
// no lines added."); a target that is not on file gets none either. An item whose report class is
// empty or missing never passes a report class filter.
MergeResult MergeLinesIntoList(db::Database& company, const MergeRequest& request, Progress& progress);

} // namespace vesk::lists
