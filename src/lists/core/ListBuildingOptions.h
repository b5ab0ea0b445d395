#pragma once

#include <QString>

#include "lists/core/SetListColumnValues.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The options of a list-building process setup: its `Activity Report Setups` row ("ListMaking" for
// list making, "Purchasing" for purchasing), beside its `General Setups` process row, whose number
// names every selection set of the process.
namespace vesk::lists {

// Where the items of new lines come from (N2).
enum ItemSourceCode {
    SourceSelectedItems = 100,
    SourceSelectedLists = 101,
    SourceCurrentList = 102,
    SourceNone = 109
};
// Which items by activity (N5).
enum ActivityCode { ActiveItems = 103, InactiveItems = 104, ActiveAndInactiveItems = 105 };
// Which items by group membership (N6).
enum MembershipCode { UnjoinedItems = 106, MemberItems = 107, AllMemberships = 108 };
// The lists a run works on (N10).
enum TargetCode { TargetNewList = 200, TargetCurrentList = 201, TargetSelectedLists = 202 };
// The date of new lists and copies (N30).
enum ListDateCode { DateToday = 203, DateOfTargetList = 204, DateGiven = 205 };

struct ListBuildingOptions {
    qint32 number = 0;                    // the options row's own Number
    qint32 processSetup = 0;              // N1: the process row, whose number names the selection sets
    int itemSource = SourceSelectedItems; // N2
    int itemCriterion = 0;                // N3: item range criterion 0 to 10
    int listOrder = 0;                    // N4: order of the source lists set 0 to 4
    int activity = ActiveItems;           // N5
    int membership = AllMemberships;      // N6
    bool reorganize = false;              // N7: rebuild target lists completely
    bool onlyItemsOnNoList = false;       // N8
    bool allItems = true;                 // N9: every item whatever its activity
    int target = TargetNewList;           // N10
    int newListImportance = 2;            // N13: the new list's type by its Importance
    int sortOrder = 0;                    // N14: item sort 0 to 10
    bool headingLines = false;            // N15
    bool pageFeedLines = false;           // N16
    ColumnOperations columns{};           // N18 to N22, D1 to D3
    bool copyFirst = false;               // N28: work on copies of the target lists
    bool merge = false;                   // N29: merge the item source into the targets
    int dateRule = DateToday;             // N30
    QString flags{};                      // S3: position 8 holding the character 1 zeroes copies
    Value givenDate{};                    // S4: the date for DateGiven, as typed
    QString newListReportClass{};         // M2: start of the new list's report class description
};

// Reads an options row by its Number, whatever its Type; a row that is not there raises 3021, saying
// so. A field left empty reads as 0 (a check box as not ticked).
ListBuildingOptions readListBuildingOptions(db::Database& company, qint32 optionsRow);

// Whether the options row of that Number is on file.
bool listBuildingOptionsExist(db::Database& company, qint32 optionsRow);

// Whether a copy's quantities are zeroed: the eighth character of S3 is the character with code 1.
bool zeroesCopyQuantities(const ListBuildingOptions& options);

// Makes a "ListMaking" options row ready for its options window, as every opening does: N1 the
// process row, Setup the process name; the first time (Options Set empty) the first settings and
// today's date as "MM/DD/YYYY" in S4; and every time the defaults of N2, N5, N6, N10, N30 where they
// are 0 or empty, and Importance 2 in N13 where it is 0. One update; a row that is not there raises
// 3021.
void PrepareListMakingOptions(db::Database& company, qint32 optionsRow, qint32 processRow,
                              const QString& processName);

// The selection sets of a list-building process, named by its process row: a prefix and the row's
// number with the leading blank a positive number is written with ("ListPurchRC 12"). The source lists
// set adds the list order the same way ("ListPurchOpts 12 3").
QString processSetSuffix(qint32 processSetup);
QString sourceListsSetName(qint32 processSetup, int listOrder);
QString reportClassSetName(qint32 processSetup);
QString targetListsSetName(qint32 processSetup);
QString forecastListsSetName(qint32 processSetup);

} // namespace vesk::lists
