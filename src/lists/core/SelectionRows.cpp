/*
 * Runs one parameterised query over a snapshot and copies each row into the list, without sorting,
 * trimming or dropping duplicates, so the result has one entry per row.
 */
#include "lists/core/SelectionRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

QStringList selectionsOf(db::Database& company, const QString& group)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(group)});
    QStringList chosen;
    for (; !rows.eof(); rows.moveNext())
        chosen << rows.value(u"Selection").orIfNull(Value(QString())).toText();
    return chosen;
}

} // namespace vesk::lists
