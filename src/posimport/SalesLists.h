#pragma once

#include <vector>

#include "lists/core/NewListHeaders.h"
#include "platform/runtime/Progress.h"
#include "posimport/PosImportOptions.h"
#include "posimport/PosImportTable.h"

namespace vesk::db {
class Database;
}

// The sales lists made from the sorted import rows: one list (type "SS") per POS type and number, and
// per date unless one list per register is asked for, each posted before the next is started when
// asked. The lists of one link (one POS type), with their postings, are written in one transaction: an
// error rolls them back, takes the link's rows out of `POS Import Data` (as a link whose files are
// refused leaves none there), and the user chooses to go on with the next link or end. A list whose
// total value would go beyond the currency range is such an error, naming the list and the file, and so
// is a posting that comes to an amount beyond it, naming the list and the sale of the line it came from.
// A stop, read before each list is started, keeps the lists made so far, each whole (and posted when
// asked).
namespace vesk::posimport {

struct SalesListRun {
    db::Database& company;
    const PosImportOptions& options;
    Progress& progress;
    qint32 listsCreated = 0;
    // The links whose lists were all made, and those whose lists failed and were taken back.
    qint32 linksMade = 0;
    qint32 linksFailed = 0;
    // The rows matched to an item that got no line because sales lists do not take the item.
    std::vector<SalesRow> matchedWithoutLine{};
    // The rows linked to no item that got no line because unlinked lines are not asked for (zero sales
    // skipped as asked are not among them).
    std::vector<SalesRow> unlinkedWithoutLine{};
    // The files the rows were read from, which the messages name.
    SaleFiles files{};
};

enum class SalesListsEnd {
    Done,
    Stopped, // the user stopped the run before a list
    Ended    // the user ended the run after an error
};

SalesListsEnd MakeSalesLists(SalesListRun& run, const SalesRows& rows);
// The same for rows a caller made whole.
SalesListsEnd MakeSalesLists(SalesListRun& run, const std::vector<SalesRow>& rows);

// Whether a row gets a line of its list: an unlinked row only when unlinked lines are asked for; a
// linked row only for an item a sales list takes (not a proxy or receiving-only group member, and an
// item for sale or a financial item); with "skip zero sales", not a row whose quantity and value are
// both 0, nor one whose quantity or value is empty.
bool rowGetsLine(const SalesRow& row, const PosImportOptions& options, const QString& listType);

// With "skip zero sales", whether a row is skipped as no sale: its quantity and value both 0, or either
// empty.
bool skippedAsZero(const SalesRow& row, const PosImportOptions& options);

// Why a row matched to an item gets no line on a sales list whatever the options: "a proxy item", "a
// receiving-only item", "a batch" or "an item not for sale"; empty when the row is unmatched or its
// item takes a line.
QString salesLineRefusal(const SalesRow& row);

// The closing message's words on the matched rows that got no line: how many, their quantity and value,
// and their items; empty for none.
QString withoutLineText(const std::vector<SalesRow>& rows);
// The same for the rows linked to no item that got no line, named by their codes as an unlinked line
// would be ("PLU 1234"); empty for none.
QString unlinkedWithoutLineText(const std::vector<SalesRow>& rows);

// The unit price a row's line shows: the price the row's value was made of. It is the row's price
// (the file's, or the item's selling price for a reader that gives none) when the quantity at that price
// comes to the value to the cent; otherwise, the value being what the sale brought in, the value over the
// quantity ("2 Serving" for $19.90 at a menu price of $11.00 shows $9.95; an empty price beside a value
// shows the value's). A row without a quantity (empty or 0) or without a value keeps its price, 0 when
// it has none.
double salesLinePrice(const SalesRow& row);

// Appends the row's line to the list with its number, the `lineCount` + 1st line; the second progress
// line tells which.
void AppendSalesLine(SalesListRun& run, const SalesRow& row, const lists::NewList& list, qint64 lineCount);

} // namespace vesk::posimport
