#include "posting/core/PostingOverflow.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::posting {

QString overflowItemWords(db::Database& company, qint32 item)
{
    const db::Recordset found =
        company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    const QString number = QStringLiteral("item %1").arg(item);
    if (found.eof() || found.value(0).isNull())
        return number;
    return u'\'' + found.value(0).toText().trimmed() + QStringLiteral("' (") + number + u')';
}

} // namespace vesk::posting
