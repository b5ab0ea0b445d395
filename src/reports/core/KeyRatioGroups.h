#pragma once

#include <QString>

// The selection sets of a key ratio: the stock classes, product classes and activity types chosen for
// its numerator and its denominator, in the groups "KeyRatios" + a kind's code + the ratio's number.
namespace vesk::reports {

// Gives the criterion head and the catalogue join of a group kind (0 to 7). `strWhere` becomes
// " WHERE [Group] = 'KeyRatios" followed by the kind's code; the caller appends the key ratio's number
// and the closing quote. For a kind out of range (negative ones included) `strJoin` keeps its value and
// whatever `strWhere` held is only prefixed: no usable criterion.
void GetKeyRatioGroupSQL(qint16 intGroupKind, QString& strWhere, QString& strJoin);

} // namespace vesk::reports
