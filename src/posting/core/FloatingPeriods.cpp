/*
 * Rebuilds the floating rows by replacement: it takes a snapshot of the table, deletes the class
 * "F" rows, resets the listings of the rest, adds the fixed rows, then copies the dates of each
 * type's flagged periods. A second snapshot, compared with the first, decides whether the
 * transaction is committed. The delete has to come before the inserts, since the name checks query
 * the table itself and would otherwise find the old floating rows. Each row is saved before the
 * next name is checked, so rows of the same run count as taken too.
 */
#include "posting/core/FloatingPeriods.h"

#include <optional>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateFunctions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

namespace {

constexpr int NameLength = 10;

DateTime firstOfMonth(int year, int month)
{
    // The result is used unchecked, so `month` must be 1 to 12.
    return *DateTime::fromParts(year, month, 1);
}

DateTime lastOfMonth(int year, int month)
{
    // The year matters for February: 29 days in 2024, 28 in 2023.
    return *DateTime::fromParts(year, month, DateTime::daysInMonth(year, month));
}

DateTime referenceDate(bool useToday, const QString& asOfDate)
{
    // A time of day typed with the date is dropped, so the periods begin and end on plain dates.
    if (!useToday)
        if (const std::optional<DateTime> typed = vb::parseDate(asOfDate))
            return typed->datePart();
    return DateTime::today();
}

bool nameTaken(db::Database& database, const QString& name)
{
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT Count(*) AS [Rows] FROM [Time Periods] WHERE [Name] = ?"),
        db::RecordsetType::Snapshot, {Value(name)});
    // Count(*) without grouping gives one row even when nothing matches, so no end-of-rows test is
    // needed.
    return rows.value(u"Rows").toLong() > 0;
}

// The name with its end numbered, the first that no row holds; the name itself when it is free.
QString freeName(db::Database& database, const QString& name)
{
    if (!nameTaken(database, name))
        return name;
    for (int number = 1;; ++number) {
        const QString suffix = QString::number(number);
        // The number replaces characters only when the name would pass ten: "CPWeekly" becomes
        // "CPWeekly1", while a ten-character name gives up one character to 1 through 9 and two
        // from 10 on.
        const QString candidate = name.left(NameLength - suffix.size()) + suffix;
        if (!nameTaken(database, candidate))
            return candidate;
    }
}

void addFloatingRow(db::Recordset& periods, const QString& name, const QString& listing, const Value& begin,
                    const Value& end)
{
    periods.addNew();
    periods.setValue(u"Name", Value(name));
    periods.setValue(u"Listing", Value(listing));
    periods.setValue(u"Class", Value(QStringLiteral("F")));
    periods.setValue(u"Type", Value(QStringLiteral("Generic")));
    periods.setValue(u"Beginning Date", begin);
    periods.setValue(u"Ending Date", end);
    periods.update();
}

struct TypePass {
    const char16_t* namePrefix;
    const char16_t* listingPrefix;
    const char16_t* flagField;
};

// The passes over the period types, in the order their rows are written. The year-to-date row's
// listing differs from the current one's: choosers find a period again by its listing.
constexpr TypePass TypePasses[] = {
    {u"CP", u"Current ", u"Current Period Flag"},
    {u"PP", u"Prior ", u"Prior Period Flag"},
    {u"CY", u"Year-To-Date ", u"YTD Period Flag"},
};

// What a rebuild may change of the table, row by row in the order the rows were written.
std::vector<Value> periodRows(db::Database& dbCompany)
{
    // The values lie flat, six to a row, so an added or missing row changes the length.
    // `TimePeriodID` only sets the order and is not among them, so a row written again under
    // another key still compares equal.
    std::vector<Value> values;
    db::Recordset rows = dbCompany.openRecordset(
        QStringLiteral(
            "SELECT [Name], [Listing], [Class], [Type], [Beginning Date], [Ending Date] FROM [Time "
            "Periods] ORDER BY [TimePeriodID]"),
        db::RecordsetType::ForwardOnly);
    for (; !rows.eof(); rows.moveNext())
        for (int field = 0; field < 6; ++field)
            values.push_back(rows.value(field));
    return values;
}

} // namespace

bool RebuildFloatingPeriods(db::Database& dbCompany, bool blnUseToday, const QString& strAsOfDate)
{
    db::Transaction transaction(dbCompany);
    const std::vector<Value> before = periodRows(dbCompany);
    dbCompany.execute(QStringLiteral("DELETE FROM [Time Periods] WHERE [Class] = 'F'"), db::OnRowError::Fail);
    // This must run before the floating rows are added, or listings such as "Current Weekly
    // Period" would be overwritten with their names.
    dbCompany.execute(
        QStringLiteral("UPDATE DISTINCTROW [Time Periods] SET [Time Periods].Listing = [Name];"),
        db::OnRowError::Fail);

    const DateTime r = referenceDate(blnUseToday, strAsOfDate);
    // DateAdd keeps to the end of a shorter month: from 31 March it gives the last day of
    // February, not a day in March.
    const DateTime lastMonth = vb::DateAdd(u"m", -1, r);
    struct Fixed {
        const char* label;
        DateTime begin;
        DateTime end;
    };
    // From 15 January 2024, "Last Month" is 1 to 31 December 2023, which is why it takes the year
    // from `lastMonth`.
    const Fixed fixedRows[] = {
        {"Today", r, r},
        {"Yesterday", vb::DateAdd(u"d", -1, r), vb::DateAdd(u"d", -1, r)},
        {"This Month", firstOfMonth(r.year(), r.month()), lastOfMonth(r.year(), r.month())},
        {"Last Month", firstOfMonth(lastMonth.year(), lastMonth.month()),
         lastOfMonth(lastMonth.year(), lastMonth.month())},
        {"Last Year", firstOfMonth(r.year() - 1, 1), lastOfMonth(r.year() - 1, 12)},
        {"This Year", firstOfMonth(r.year(), 1), lastOfMonth(r.year(), 12)},
    };
    db::Recordset periods =
        dbCompany.openRecordset(QStringLiteral("SELECT * FROM [Time Periods]"), db::RecordsetType::Dynaset);
    for (const Fixed& row : fixedRows) {
        const QString label = QString::fromLatin1(row.label);
        if (!nameTaken(dbCompany, label))
            addFloatingRow(periods, label, label, Value(row.begin), Value(row.end));
    }

    // The fixed order decides which of two clashing types gets the numbered name, and lets an
    // unchanged rebuild compare equal.
    db::Recordset types = dbCompany.openRecordset(
        QStringLiteral("SELECT DISTINCTROW [Name] FROM [Time Period Types] ORDER BY [Name]"),
        db::RecordsetType::Dynaset);
    for (const TypePass& pass : TypePasses) {
        for (types.moveFirst(); !types.eof(); types.moveNext()) {
            const QString type = TextOf(types.value(u"Name"));
            // The type is bound, not spliced into the criterion: a name may hold an apostrophe.
            db::Recordset flagged = dbCompany.openRecordset(
                QStringLiteral("SELECT [Beginning Date], [Ending Date] FROM [Time Periods] WHERE [Type] = ? "
                               "AND %1 = 'Y' ORDER BY [TimePeriodID]")
                    .arg(db::quoteIdentifier(QString::fromUtf16(pass.flagField))),
                db::RecordsetType::Snapshot, {Value(type)});
            // A type without a period flagged for this pass gets no row; of several, the one with
            // the lowest `TimePeriodID` is used.
            if (flagged.eof())
                continue;
            // Two characters are left for the prefix. Types alike in their first eight characters
            // meet in one name here, which `freeName` then tells apart.
            const QString name = QString::fromUtf16(pass.namePrefix) + type.left(NameLength - 2);
            addFloatingRow(periods, freeName(dbCompany, name),
                           QString::fromUtf16(pass.listingPrefix) + type + QStringLiteral(" Period"),
                           flagged.value(u"Beginning Date"), flagged.value(u"Ending Date"));
        }
    }
    // Rows written again as they stood are not written: another window's period list keeps its rows.
    if (periodRows(dbCompany) == before)
        return false;
    transaction.commit();
    return true;
}

} // namespace vesk::posting
