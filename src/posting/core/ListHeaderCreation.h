#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"

// The header (`List Headers` row) and number of a list that posting makes: the transfer lists of a
// group step. Made as list making makes every new list: the type's next serial number, the combo
// number of type code and serial, the title of the type.
namespace vesk::posting {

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

struct NewList {
    QString typeCode;
    qint32 serialNumber = 0;
    QString comboNumber;
    qint32 listCounter = 0;
};

// Adds the header of a new list without lines and takes the type's next serial number for it (one
// not in use by a list of the type), in one transaction. A type that no `List Types` row names by code
// or importance raises 3021 and adds nothing.
NewList CreateListHeader(db::Database& dbCompany, const ListHeaderRequest& request);

} // namespace vesk::posting
