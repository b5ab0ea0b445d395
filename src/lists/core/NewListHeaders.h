#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// Giving a new list its header (`List Headers` row) and its number: the list type's next serial
// number and the combo number made of the type code and that serial. Every process that makes a list
// (the new-list window, the copies, list making, purchasing, the point-of-sale import) numbers it here.
namespace vesk::lists {

// A list's visible number: the type code and the serial as eight digits ("OH00000042"); a serial of
// more than eight digits is written in full.
QString listComboNumber(const QString& typeCode, qint32 serialNumber);

struct ListSerial {
    QString typeCode; // as the type's row writes it
    qint32 serialNumber = 0;
    QString comboNumber;
};

// Takes the next serial number of a list type and advances the type's counter past it. The counter
// (`Next Serial Numbers`; none counts as 1) is used as it stands unless a list of the type already has
// that number: then numbering jumps past the highest serial number of the type, so a counter left
// behind never hands out a number in use. A type code with no `List Types` row raises 3021.
//
// The caller runs it inside the transaction that writes the list it numbers: the serial is then
// taken exactly when the list is written, and a list that fails to be written gives its number back.
ListSerial GetNextListSerial(db::Database& company, const QString& typeCode);

struct NewList {
    QString typeCode;
    qint32 serialNumber = 0;
    QString comboNumber;
    qint32 listCounter = 0;
};

// Begins the header of the list a serial numbers: a new row of the `List Headers` table recordset with
// its type, serial number and combo number, and the list it will be. The caller sets the rest of the
// header and stores the row.
NewList beginListHeader(db::Recordset& headers, const ListSerial& serial);

// What a new list's header is made of.
struct ListHeaderRequest {
    // The list type by its code; with no code, the type whose Importance this is.
    qint16 importance = 0;
    QString typeCode{};
    // The report class by the start of its description; none that begins so gives "Not Set".
    QString reportClassDescription{};
    // The list's date; a value that is no date (empty, Null) dates the list today.
    Value date{};
    QString transferSourceId{};
    QString transferTargetId{};
    QString customerId{};
    // The list's ID is this prefix followed by the bare serial number; with no prefix, the combo number.
    QString idPrefix{};
};

// Adds the header of a new list without lines, titled with its type's description, and numbers it,
// in one transaction. A type that no `List Types` row names by code or importance raises 3021 and
// adds nothing.
NewList CreateListHeader(db::Database& company, const ListHeaderRequest& request);

} // namespace vesk::lists
