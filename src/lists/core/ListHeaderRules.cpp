/*
 * Holds header rules that stand apart from any window: one check that only answers, and two that
 * write to the database.
 */
#include "lists/core/ListHeaderRules.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

// The type codes are compared exactly, upper case included; a number with any other beginning
// falls through to the end and is allowed.
std::optional<QString> groupTransferRefusal(const QString& comboNumber, const QString& sourceLocation,
                                            const QString& targetLocation)
{
    const QString type = comboNumber.left(2);
    if (type == u"TS" && targetLocation.isEmpty())
        return QStringLiteral(
            "You cannot do group transfers for transfer logs without a valid target location.  "
            "Select a target location and try again.");
    if (type == u"RE" && sourceLocation.isEmpty())
        return QStringLiteral(
            "You cannot do group transfers for receiving logs without a valid source location.  "
            "Select a source location and try again.");
    if (type == u"RQ" && (sourceLocation.isEmpty() || targetLocation.isEmpty()))
        return QStringLiteral(
            "You cannot do group transfers for requisitions without valid source and target "
            "locations.  Select source or target locations and try again.");
    return std::nullopt;
}

// Writes to the record the caller's recordset stands on and does not move it. Saving serial number
// 41 stores 42.
void RaiseNextSerialNumber(db::Recordset& listType, qint32 serialNumber)
{
    listType.edit();
    listType.setValue(u"Next Serial Numbers", Value(serialNumber + 1));
    listType.update();
}

// Works across every list type at once, not just the one in use.
void DeleteUnsavedListHeaders(db::Database& company)
{
    company.execute(QStringLiteral("DELETE FROM [List Headers] WHERE [Serial Number] = -1"));
}

} // namespace vesk::lists
