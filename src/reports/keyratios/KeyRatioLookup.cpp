/*
 * Looks up one key ratio by number for the new-setup window, returning its name, report class and
 * class description.
 */
#include "reports/keyratios/KeyRatioLookup.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::reports {

KeyRatioSource findKeyRatio(db::Database& company, qint32 number)
{
    if (number <= 0)
        return {};
    // The left join keeps a key ratio whose report class is missing; the name and class are still
    // filled and only the description is Null.
    const db::Recordset row = company.openRecordset(
        QStringLiteral(
            "SELECT [Key Ratios].[Name], [Key Ratios].[Report Class], [Report Classes].[Description] "
            "FROM [Key Ratios] LEFT JOIN [Report Classes] ON [Key Ratios].[Report Class] = "
            "[Report Classes].[Name] WHERE [Key Ratios].[Number] = ?"),
        db::RecordsetType::Snapshot, {Value(number)});
    if (row.eof())
        return {};
    return {true, row.value(0).orIfNull(Value(QString())).toText(),
            row.value(1).orIfNull(Value(QString())).toText(), row.value(2)};
}

} // namespace vesk::reports
