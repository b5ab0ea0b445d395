#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
}

// A key ratio's figures worked out again straight from the posted records, for the tests that read a
// key ratio report: its own KR records, and the item records it was summed from.
namespace keyratios {

// The user time periods a weekly report reads: `weeks` weeks from `firstDay`, named W1, W2, ...; the
// user periods there were are replaced.
void makeWeeklyPeriods(vesk::db::Database& company, const vesk::DateTime& firstDay, int weeks);

// The ratio of the KR records of key ratio `number` posted from `first` up to (not including) `next`:
// the numerator's value (the periodic pair) over the denominator's (the perpetual pair). Nothing when
// the denominator is 0.
std::optional<double> recordedRatio(vesk::db::Database& company, qint32 number, const vesk::DateTime& first,
                                    const vesk::DateTime& next);

// The usage the counts posted from `first` up to `next` found, less the production each of them holds
// (of its item since its previous count): what the counts give a key ratio, of the items that
// `itemCondition` takes.
double countedUsageValue(vesk::db::Database& company, const QString& itemCondition,
                         const vesk::DateTime& first, const vesk::DateTime& next);

// The value of the item records of activity type `type` posted from `first` up to `next`, of the items
// that `itemCondition` (an SQL condition on [Items]) takes.
double activityValue(vesk::db::Database& company, const QString& itemCondition, const QString& type,
                     const vesk::DateTime& first, const vesk::DateTime& next);

// The "Period Summaries" line of the period that begins on `first`; nothing when the report has none.
std::optional<QString> periodLine(const QStringList& reportLines, const vesk::DateTime& first);
// The ratio column of a period's line.
QString ratioColumn(const QString& line);
// A ratio as that column shows it in the percent format `percentFormat` (no "%" of its own).
QString ratioText(double ratio, const QString& percentFormat);

} // namespace keyratios
