#pragma once

#include <QString>

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
}

// Making new key ratio setups: a copy of a key ratio on file with its six selection sets, or an empty
// key ratio that has only a number, a name and a report class.
namespace vesk::reports {

// Copies key ratio `sourceNumber` into a new row: every field of the source but `Number` (a new one),
// `Report Class` (`newReportClass`, a `Report Classes` name) and `Notes` ("Copied from setup #n on
// m/d/yyyy", a carriage return and line feed, then the source's notes). The copy keeps the source's name.
// The source's six sets (exactly its own, never those of a longer number: 12 is not 120) are copied row
// for row under the new number, markers included. One transaction; answers the new number, or 0 when
// no key ratio has the source number (nothing is written then).
qint32 CopyKeyRatioSetup(db::Database& company, qint32 sourceNumber, const QString& newReportClass,
                         const DateTime& today = DateTime::today());

// Adds a key ratio named "Key Ratio #n" in `reportClass`, every other field at the table's default and
// no sets; answers its number.
qint32 CreateEmptyKeyRatio(db::Database& company, const QString& reportClass);

} // namespace vesk::reports
