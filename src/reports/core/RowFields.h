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

// The history keeps quantities to 6 places and values to 4 (money): a figure, or a sum of such figures,
// that rounds to nothing there is nothing, and nothing is divided by it. A count that equalled the book
// may have left an adjustment of -2.2e-16, and denominators of 0.1, 0.2 and -0.3 add up to 5.6e-17.
bool isNoQuantity(double quantity);
bool isNoValue(double value);

} // namespace vesk::reports
