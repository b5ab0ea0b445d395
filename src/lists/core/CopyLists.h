#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListLineCopy.h"
#include "lists/core/NewListHeaders.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The Copy Lists engine: new lists made from existing ones, for the "Copy Lists" process setups and
// for every other process that starts a list from another (New List Options, the posting of copies,
// list making, purchasing).
namespace vesk::lists {

// One copy of one list.
struct ListCopy {
    QString sourceCombo;
    // The copy's list type; empty keeps the source's.
    QString targetType{};
    // The copy's date; a value that is no date gives the source's own date.
    Value copyDate{};
    // The header alone (list making and purchasing start a list from the current list's header).
    bool headerOnly = false;
    LineKinds lines{};
};

// Makes a new, unposted list from the list with the source's combo number: the next serial number of
// its type, the source's title, report class, customer, billing, shipping, terms and reference, the
// source's combo number as its ID, and (unless only the header is wanted) the source's lines of the
// chosen kinds (CopyListLines). The copy is written whole in one transaction, or not at all when an
// error stops it. Nothing is made, and nothing answered, when no list has the source's combo number.
std::optional<NewList> CopyOneList(db::Database& company, const ListCopy& copy);

// A run of a "Copy Lists" setup (a `General Setups` row: N1 the source, 0 the current list or 1 the
// lists of its source set; N6 to N10 the line kinds; N11 the date, 5 the source's, 6 today, 7 M1;
// N12 keep each source's type, else the type M2).
struct CopyListsRequest {
    qint32 setupNumber = 0;
    // The caller's current list; empty (or "Combo #") when it has none.
    QString currentCombo{};
    // The caller keeps the progress window and reports the end itself. Otherwise a copy of the current
    // list shows no progress and ends with the engine's own message naming the copy.
    bool showProgress = false;
};

struct CopyListsResult {
    // Failed: the run was refused with a message and copied nothing. Stopped: the user stopped a run
    // over selected lists; the copies made until then stay.
    ProcessOutcome outcome = ProcessOutcome::Done;
    int copies = 0;
    // The last copy made; empty and 0 when none was.
    QString newCombo{};
    qint32 newListCounter = 0;
};

// Runs the setup: the current list, or every list of its source set ("~MARKALL": every list on file
// when the run starts, in combo number order) whose report class is in its report class set, each
// copied whole or not at all. It tells the user what it refused and how many copies a run over
// selected lists made. A setup row that does not exist raises 3021.
CopyListsResult CopyLists(db::Database& company, const CopyListsRequest& request, Progress& progress);

// The selection sets of a copy setup: the lists to copy and the report classes they must have.
QString listCopySourceSet(qint32 setupNumber);
QString listCopyReportClassSet(qint32 setupNumber);

} // namespace vesk::lists
