#pragma once

#include <QString>
#include <QStringView>

namespace vesk::db {
class Recordset;
}

// The fields of a setup row or a report row as the report procedures read them: a Null number is 0, a
// Null text is empty.
namespace vesk::reports {

double numberIn(const db::Recordset& row, QStringView field);
// A whole number (an option index, a list position, a count), rounded as the program rounds.
qint32 wholeNumberIn(const db::Recordset& row, QStringView field);
QString textIn(const db::Recordset& row, QStringView field);
// A check box field: ticked when it holds anything but 0.
bool isTickedIn(const db::Recordset& row, QStringView field);

} // namespace vesk::reports
