#pragma once

#include <map>

#include <QString>
#include <QStringList>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::dosimport {

// The highest row of each table the import adds to, noted before it adds anything: the rows above it
// are the import's own, and only they are relinked, so that rows the company held before keep their
// numbers whatever they are.
class ImportMarks {
public:
    static ImportMarks take(db::Database& company);
    // The highest row of `table` as a value to bind.
    Value value(const QString& table) const;

private:
    std::map<QString, qint64> m_highest;
};

// Points every row the import added at the new item and list numbers: item statistics and ledger
// extras, the staged recipe lines (recipe item and ingredient) which are then appended to `Recipes`,
// list lines (item and list), activity, sales associations (item and sale item) and substitutes (item),
// the last two first appended from their staging tables. Every staging table ends empty. A row that
// would point at a record the import did not bring in is left out, one line for the user each in the
// lines answered: item statistics and ledger extras of an item not imported, a recipe line whose recipe
// item or ingredient was not imported, a list line whose list or item was not imported, activity of an
// item not imported, a sales association whose item or sale item was not imported, a substitute whose
// item was not imported. Item numbers 0 and below on list lines are kept as they are (a line of no
// item), as are the numbers of key ratio totals ("KR", "KB" activity), which are a key ratio's, not an
// item's; other activity of item 0 or below names no item and is left out as well.
// Every imported list's totals and line count are then worked out from its lines. Finally `Line` of
// every item and list is 0 again. The caller holds the transaction.
QStringList RelinkDOSRecords(db::Database& company, const ImportMarks& marks, Progress& progress);

} // namespace vesk::dosimport
