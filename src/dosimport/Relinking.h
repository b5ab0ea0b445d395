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
// list lines (item and list) with their lists' totals and line counts from them, activity, sales associations
// (item and sale item) and substitutes, the last two first appended from their staging tables. Every staging
// table ends empty. A recipe line whose recipe item is not among the imported items is left out and named in
// the lines answered. Finally `Line` of every item and list is 0 again. The caller holds the transaction.
QStringList RelinkDOSRecords(db::Database& company, const ImportMarks& marks, Progress& progress);

} // namespace vesk::dosimport
