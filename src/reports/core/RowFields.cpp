/*
 * Reads recordset fields with Null turned into 0 or empty text, and tells rounding residue from
 * real figures.
 */
#include "reports/core/RowFields.h"

#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Value.h"

namespace vesk::reports {

double numberIn(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() ? 0 : value.toDouble();
}

qint32 wholeNumberIn(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() ? 0 : vb::CLng(value);
}

QString textIn(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() ? QString() : value.toText();
}

bool isTickedIn(const db::Recordset& row, QStringView field)
{
    return numberIn(row, field) != 0;
}

// The limit is half a unit of the sixth place: 0.0000004 is nothing, 0.0000006 is a quantity.
bool isNoQuantity(double quantity)
{
    return std::abs(quantity) < 0.0000005;
}

// Half a unit of the fourth place, so 0.00004 is nothing and 0.00006 is a value.
bool isNoValue(double value)
{
    return std::abs(value) < 0.00005;
}

} // namespace vesk::reports
