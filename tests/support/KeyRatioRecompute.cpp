/*
 * Recomputes key ratio figures with SQL over the activity records and picks the matching text out
 * of a finished report, so a test can set one against the other. The value queries pass through
 * one summing helper, which binds the same half-open span of time: `first` belongs to it, `next`
 * does not. The periods written for a report end on their last day instead, so the matching `next`
 * is the day after.
 */
#include "support/KeyRatioRecompute.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"

namespace keyratios {

using namespace vesk;

namespace {

// `sql` must hold two placeholders, the start of the span before its end. Sum over no rows is Null
// in SQL, which counts as 0 here.
double sum(db::Database& company, const QString& sql, const DateTime& first, const DateTime& next)
{
    const Value total =
        company.openRecordset(sql, db::RecordsetType::Snapshot, {Value(first), Value(next)}).value(0);
    return total.isNull() ? 0 : total.toDouble();
}

} // namespace

void makeWeeklyPeriods(db::Database& company, const DateTime& firstDay, int weeks)
{
    company.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Class] = 'U'"));
    const qint64 first = firstDay.dayNumber();
    for (int week = 0; week < weeks; ++week)
        company.execute(
            QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending "
                           "Date], [Class]) VALUES (?, 'Weekly', ?, ?, 'U')"),
            {Value(QStringLiteral("W%1").arg(week + 1)), Value(*DateTime::fromDayNumber(first + 7 * week)),
             Value(*DateTime::fromDayNumber(first + 7 * week + 6))});
}

std::optional<double> recordedRatio(db::Database& company, qint32 number, const DateTime& first,
                                    const DateTime& next)
{
    // KR records are picked by the key ratio's number in [Item Record Number]. %1 takes the value
    // column and %2 the number, while the two question marks stay for the dates.
    const QString krSum = QStringLiteral(
        "SELECT Sum([%1]) FROM [Activity File] WHERE [Type] = 'KR' AND [Posting Date & Time] >= ? AND "
        "[Posting Date & Time] < ? AND [Item Record Number] = %2");
    const double denominator =
        sum(company, krSum.arg(QStringLiteral("Perpetual Val On Hnd")).arg(number), first, next);
    // The denominator is 0 also when no KR record falls in the span, so a ratio without records
    // gives nothing. With 30 over 120 the result is 0.25.
    if (denominator == 0)
        return std::nullopt;
    return sum(company, krSum.arg(QStringLiteral("Periodic Val On Hand")).arg(number), first, next) /
           denominator;
}

// The brackets around the condition keep an OR inside it from escaping the type and date limits.
// Both texts go in by a single arg call, so a "%2" within the condition is left as it is.
double activityValue(db::Database& company, const QString& itemCondition, const QString& type,
                     const DateTime& first, const DateTime& next)
{
    return sum(
        company,
        QStringLiteral("SELECT Sum([Activity File].[Value]) FROM [Activity File] INNER JOIN [Items] ON "
                       "[Activity File].[Item Record Number] = [Items].[Record Number] WHERE (%1) AND "
                       "[Activity File].[Type] = '%2' AND [Posting Date & Time] >= ? AND [Posting Date & "
                       "Time] < ?")
            .arg(itemCondition, type),
        first, next);
}

// Pairs each US record with the PR records of its item posted before it and after the item's
// latest OH or OF record that precedes it. The span limits the US records alone, so production
// from before `first` can count. Without an earlier OH or OF record, Max is Null, the comparison
// fails and no production is taken off. Usage of 100 with production of 30 since the previous
// count gives 70.
double countedUsageValue(db::Database& company, const QString& itemCondition, const DateTime& first,
                         const DateTime& next)
{
    const double production = sum(
        company,
        QStringLiteral(
            "SELECT Sum(p.[Value]) FROM ([Activity File] AS u INNER JOIN [Items] ON u.[Item Record Number] = "
            "[Items].[Record Number]) INNER JOIN [Activity File] AS p ON p.[Item Record Number] = u.[Item "
            "Record Number] WHERE (%1) AND u.[Type] = 'US' AND u.[Posting Date & Time] >= ? AND u.[Posting "
            "Date & Time] < ? AND p.[Type] = 'PR' AND p.[Posting Date & Time] < u.[Posting Date & Time] AND "
            "p.[Posting Date & Time] > (SELECT Max(c.[Posting Date & Time]) FROM [Activity File] AS c WHERE "
            "c.[Item Record Number] = u.[Item Record Number] AND c.[Type] In ('OH', 'OF') AND c.[Posting "
            "Date & Time] < u.[Posting Date & Time])")
            .arg(itemCondition),
        first, next);
    return activityValue(company, itemCondition, QStringLiteral("US"), first, next) - production;
}

std::optional<QString> periodLine(const QStringList& reportLines, const DateTime& first)
{
    // A period's line is known by its three leading spaces and start date; the first line that
    // begins so is taken.
    const QString start = QStringLiteral("   ") + vb::Format(Value(first), u"mm/dd/yyyy");
    const auto line = std::find_if(reportLines.begin(), reportLines.end(),
                                   [&](const QString& l) { return l.startsWith(start); });
    if (line == reportLines.end())
        return std::nullopt;
    return *line;
}

QString ratioColumn(const QString& line)
{
    // Takes the characters at positions 50 to 61, counted from 0; a shorter line gives less or
    // nothing.
    return line.mid(50, 12);
}

QString ratioText(double ratio, const QString& percentFormat)
{
    // Padded on the left to the 12 characters that ratioColumn cuts out, so the two compare
    // directly: a text of five characters gets seven spaces.
    return vb::Format(Value(ratio), percentFormat + u'%').rightJustified(12);
}

} // namespace keyratios
