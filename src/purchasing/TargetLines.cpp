/*
 * Turns a combo number into the type and serial that fill the two placeholders of the item-line
 * criterion, in that order.
 */
#include "purchasing/TargetLines.h"

#include "platform/runtime/Conversions.h"

namespace vesk::purchasing {

lists::ListKey comboKey(const QString& comboNumber)
{
    // "PO12" gives type "PO" and serial 12; text without leading digits after the type gives
    // serial 0.
    return {comboNumber.left(2), qint32(vb::Val(QStringView(comboNumber).mid(2)))};
}

std::vector<Value> listParameters(const QString& comboNumber)
{
    const lists::ListKey key = comboKey(comboNumber);
    return {Value(key.type), Value(key.serial)};
}

const QString& itemLinesCriterion()
{
    // The leading space lets the text be appended straight to a FROM clause.
    static const QString criterion =
        QStringLiteral(" WHERE [List Bodies].[Type] = ? AND [List Bodies].[Serial Number] = ? AND "
                       "[List Bodies].[Item Record Number] > 0");
    return criterion;
}

} // namespace vesk::purchasing
