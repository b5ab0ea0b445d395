#pragma once

#include <optional>

#include <QString>

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The rules of a list's header (`List Headers` row) as the list processing window keeps it.
namespace vesk::lists {

// Group transfers need the locations the goods move between: a transfer log (TS) its target, a
// receiving log (RE) its source, a requisition (RQ) both; other list types need none. The type is the
// first two characters of the combo number; the locations are the descriptions the header shows. The
// answer is the message refusing the option, or nothing when it may be set.
std::optional<QString> groupTransferRefusal(const QString& comboNumber, const QString& sourceLocation,
                                            const QString& targetLocation);
inline const QString groupTransferErrorTitle = QStringLiteral("Group Transfer Error");

// A list saved with lines takes its serial number from its type: the type's next serial number
// becomes the list's serial number + 1 (the type row, which the caller has open, is written).
void RaiseNextSerialNumber(db::Recordset& listType, qint32 serialNumber);

// Removes the headers of lists that were started and never saved (serial number -1).
void DeleteUnsavedListHeaders(db::Database& company);

} // namespace vesk::lists
