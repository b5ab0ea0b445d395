#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"
#include "posting/core/PreparedLines.h"

// The lines a posting adds to a list for itself: consolidated lines of an item that stands on the list
// more than once, and the lines of group masters. They live only inside the transaction of one posting
// and carry a marker no line of the list window or of any process has, so that nothing else is ever
// taken for them or deleted with them.
namespace vesk::posting {

// The `Actual Line Number` of a temporary line; the lines a user sees are numbered from 1.
inline constexpr qint32 TemporaryLineMarker = -1;

// A list's `List Bodies` key, from its combo number: the type is the first two characters, the serial
// number the digits after them ("OH00000012").
struct ListKey {
    QString type;
    qint32 serialNumber = 0;
};
ListKey ListKeyOf(const QString& strComboNumber);

// Prepares the lines of a list for posting (or unposting) at `varPostingDate`, the time the run then
// posts it at (empty when unposting): the temporary lines a run left behind are deleted and every
// line's `Duplicated` flag is set afresh. An item with two or more item lines has them all flagged and
// one temporary line takes its total; posting passes over the flagged lines. Then the lines of group
// members are rolled into one temporary line per group master (see RollUpGroupLines). The temporary
// lines are numbered from NextTemporaryLineNumber on, in the order they are made (consolidated lines
// by item number, then master lines), so the same list always gives the same numbers. Answers, for the
// run that posts them, the last price of the lines each temporary line takes together
// (`LinesTakenTogether`), and what the lines of each consolidated line were (`TakenLines`).
struct PreparedList {
    LastPrices lastPrices;
    TakenLinesByLine takenLines;
};
PreparedList PrepareListLinesForPosting(db::Database& dbCompany, const QString& strComboNumber,
                                        const Value& varPostingDate);

// Deletes the list's temporary lines, and only those.
void DeleteTemporaryListLines(db::Database& dbCompany, const QString& strComboNumber);

// The `Line Number` for the first temporary line of a list: 10000 after the highest line number of
// the whole list (blank, heading and page lines included), so it can never meet a real line.
double NextTemporaryLineNumber(db::Database& dbCompany, const QString& strComboNumber);

bool IsTemporaryLine(const Value& varActualLineNumber);

} // namespace vesk::posting
