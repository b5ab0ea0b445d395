#pragma once

#include <vector>

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posting/core/PreparedLines.h"

// The lists that mirror a receiving log's, transfer log's or requisition's movement on the other
// members of each line item's group: a transfer log taking stock out of the members at the list's
// source location, a receiving log bringing it into the members at its target location. They are made
// and posted just before the list itself, inside its transaction, each by a posting run of its own.
namespace vesk::posting {

// How the lists of a group step ended.
enum class GroupListsOutcome {
    Posted,    // every list was posted (or unposted), or there was none
    NotPosted, // a run posted (or unposted) nothing: the list is left as it was, and so are they
    Stopped    // the user stopped a run
};

// The list header as the group step reads it, with its type's settings and its report class.
struct GroupListHeader {
    QString comboNumber;
    bool groupCosts = false;
    bool groupTransfers = false;
    qint16 postedStatus = 0;
    Value postingDateTime; // the time it was posted at, when it was
    QString costSource;    // "L" or "G" the costs, "P" the prices are rolled down
    bool netCost = false;
    Value importance; // of its type; Null when the type has no row
    QString rcDescription;
    Value date;
    QString transferSourceId;
    QString transferTargetId;
    QString customerId;
};

// A line the group step works on: an item line of a list posted for the first time, or a line
// changed since the list was posted, whose item is in a group.
struct GroupLine {
    PreparedLine line;
    Value actualLineNumber;
    qint32 group = 0; // `List Number` of the item's group
};

// Makes the mirror lists the list's type asks for (a receiving log for a transfer log, a transfer log
// for a receiving log, both for a requisition; none for other types), fills them with one line per
// eligible member at the location for each line, totals them and posts them, the receiving log first.
// `lngListsMade` is how many lists were posted. A list posted again for corrections corrects the lists
// its first posting made (found by their ID: the list's combo number and their own serial number):
// their lines of a changed line take its new figures and are reposted, so the members' records hold
// the line's movement once. A run's error is raised.
GroupListsOutcome MakeGroupTransferLists(db::Database& dbCompany, const GroupListHeader& header,
                                         const std::vector<GroupLine>& lines, qint32& lngListsMade,
                                         Progress& progress);

// Before a list is unposted: unposts and then deletes the lists its posting made, so that the
// members' history is as before the list was posted. A run's error is raised.
GroupListsOutcome UnpostGroupTransferLists(db::Database& dbCompany, const QString& strComboNumber,
                                           Progress& progress);

} // namespace vesk::posting
