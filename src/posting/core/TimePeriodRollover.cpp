#include "posting/core/TimePeriodRollover.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/runtime/DateFunctions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/ItemStatisticsShift.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

namespace {

// The period type whose calendar the year-to-date period follows, and the [Type] of its rows.
const QString YearToDateType = QStringLiteral("ANNUAL    ");

struct Calendar {
    QString unit;
    qint16 length = 1;
};

struct Period {
    DateTime begin;
    DateTime end;
};

// What the rollover writes for one kind of one period type.
struct KindPlan {
    bool isNew = false;
    Period period; // the new period, or the dates of the flagged one
    QString name;
};

struct TypePlan {
    QString type;
    Calendar calendar;
    std::array<KindPlan, 3> kinds; // by PeriodKind, from Current
    bool rolled = false;           // the current period moved forward: the old one becomes the prior
    bool withYearToDate = false;
    KindPlan& operator[](PeriodKind kind) { return kinds[std::size_t(kind) - 1]; }
    const KindPlan& operator[](PeriodKind kind) const { return kinds[std::size_t(kind) - 1]; }
};

db::Recordset openTable(db::Database& database, const char16_t* table)
{
    return database.openRecordset(QString::fromUtf16(table), db::RecordsetType::Table);
}

DateTime addDays(const DateTime& date, qint64 days)
{
    return vb::DateAdd(u"d", double(days), date);
}

DateTime addUnits(const QString& unit, qint64 units, const DateTime& date)
{
    if (unit == u"M")
        return vb::DateAdd(u"m", double(units), date);
    if (unit == u"Q")
        return vb::DateAdd(u"m", double(3 * units), date);
    if (unit == u"Y")
        return vb::DateAdd(u"yyyy", double(units), date);
    if (unit == u"W")
        return addDays(date, 7 * units);
    return addDays(date, units);
}

bool stepsByMonths(const QString& unit)
{
    return unit == u"M" || unit == u"Q" || unit == u"Y";
}

// The type's unit and length; `missing` when the table has no such type.
Calendar calendarOf(db::Recordset& types, const QString& type, const Calendar& missing)
{
    types.seek(u"=", {Value(type)});
    if (types.noMatch())
        return missing;
    // The table's rule keeps lengths above 0; a row that slipped past it counts as 1 rather than
    // giving periods that end before they begin.
    return {TextOf(types.value(u"Period")), std::max<qint16>(1, types.value(u"Length").toInteger())};
}

QString indexOf(PeriodKind kind)
{
    switch (kind) {
    case PeriodKind::Current:
        return QStringLiteral("Current Period");
    case PeriodKind::Prior:
        return QStringLiteral("Prior Period");
    case PeriodKind::YearToDate:
        break;
    }
    return QStringLiteral("YTD Period");
}

QString flagFieldOf(PeriodKind kind)
{
    return indexOf(kind) + QStringLiteral(" Flag");
}

// Puts the table on the kind's flagged row of the type (the year-to-date row whatever its type);
// false when there is none.
bool seekFlagged(db::Recordset& periods, PeriodKind kind, const QString& type)
{
    UseIndex(periods, indexOf(kind));
    const Value flag(QStringLiteral("Y"));
    if (kind == PeriodKind::YearToDate)
        periods.seek(u">=", {flag});
    else
        periods.seek(u"=", {flag, Value(type)});
    return !periods.noMatch() && TextOf(periods.value(flagFieldOf(kind))) == u"Y";
}

// The dates of the kind's flagged period. A flagged row without both dates gives way to a new period
// as a missing one does: there is nothing to step on from.
std::optional<Period> flaggedPeriod(db::Recordset& periods, PeriodKind kind, const QString& type)
{
    if (!seekFlagged(periods, kind, type))
        return std::nullopt;
    const Value begin = periods.value(u"Beginning Date");
    const Value end = periods.value(u"Ending Date");
    if (begin.isNull() || end.isNull())
        return std::nullopt;
    return Period{begin.toDate().datePart(), end.toDate().datePart()};
}

// The first day of a new period that holds `day`: a year's January 1, a month's first, a quarter's
// first; other units begin on the day itself.
DateTime startHolding(const QString& unit, const DateTime& day)
{
    int month = 1;
    if (unit == u"M")
        month = day.month();
    else if (unit == u"Q")
        month = (day.month() - 1) / 3 * 3 + 1;
    else if (unit != u"Y")
        return day;
    return *DateTime::fromParts(day.year(), month, 1);
}

// The period on the calendar of `old` that holds `day`, a day after `old` has ended; the periods in
// between are passed over, and the new period begins on a day after the old one's end, with no day
// between the two calendars. Days and weeks step by the old period's own length. Months, quarters and
// years step by whole multiples of the type's length, each period ending the day before the next
// begins: from the old beginning when the old period is one whole length of the type (so periods from
// the 31st stay on it), from the day after its end when it is not (typed by hand, or the type's length
// changed since), so that the new period holds the posting date and what is posted on it is filed into
// the current totals. (Stepping to the posting date's month instead gave periods that begin after it,
// and yearly periods that drift away from January 1; stepping a short period from its beginning gave
// a quarter from March for a posting in January after a December typed by hand.)
Period periodAfter(const Calendar& calendar, const Period& old, const DateTime& day)
{
    if (stepsByMonths(calendar.unit)) {
        const bool whole = GetPeriodEnd(calendar.unit, calendar.length, old.begin) == old.end;
        const DateTime from = whole ? old.begin : addDays(old.end, 1);
        for (qint64 steps = whole ? 1 : 0;; ++steps) {
            const DateTime next = addUnits(calendar.unit, (steps + 1) * calendar.length, from);
            if (next > day)
                return {addUnits(calendar.unit, steps * calendar.length, from), addDays(next, -1)};
        }
    }
    const qint64 length = std::max<qint64>(1, old.end.dayNumber() - old.begin.dayNumber() + 1);
    const qint64 daysPast = day.dayNumber() - old.end.dayNumber();
    const DateTime begin = addDays(old.end, 1 + length * ((daysPast - 1) / length));
    return {begin, addDays(begin, length - 1)};
}

void planKind(TypePlan& plan, PeriodKind kind, const Calendar& calendar, db::Recordset& periods,
              const DateTime& day)
{
    KindPlan& planned = plan[kind];
    const std::optional<Period> found = flaggedPeriod(periods, kind, plan.type);
    if (found) {
        planned.period = *found;
        // A prior period never moves by itself; it follows the current one.
        if (kind != PeriodKind::Prior && day > found->end) {
            planned.isNew = true;
            planned.period = periodAfter(calendar, *found, day);
            plan.rolled = plan.rolled || kind == PeriodKind::Current;
        }
    } else {
        planned.isNew = true;
        if (kind == PeriodKind::Prior) {
            // The length of the calendar just before the current period: a monthly prior period runs
            // from the first of the month before, not from the day the month has a month before it.
            const DateTime currentBegin = plan[PeriodKind::Current].period.begin;
            planned.period = {addUnits(calendar.unit, -calendar.length, currentBegin),
                              addDays(currentBegin, -1)};
        } else {
            const DateTime begin = startHolding(calendar.unit, day);
            planned.period = {begin, GetPeriodEnd(calendar.unit, calendar.length, begin)};
        }
    }
    if (planned.isNew)
        planned.name =
            MakePeriodName(calendar.unit, calendar.length, planned.period.begin, planned.period.end, kind);
}

bool isFlagged(const db::Recordset& periods)
{
    for (const PeriodKind kind : {PeriodKind::Current, PeriodKind::Prior, PeriodKind::YearToDate})
        if (TextOf(periods.value(flagFieldOf(kind))) == u"Y")
            return true;
    return false;
}

// The name a new period is written under. A row of that name that no flag marks is a past period whose
// name comes round again (names of monthly periods carry no year, two period types may share a
// calendar): the new period replaces it. A flagged row is a period in use, another type's or the one
// that has just become this type's prior period, and is never replaced: the new period then takes
// the name with its first letter changed, to the period type's initial or else to a digit or letter,
// the first that no row holds.
QString nameFor(db::Database& database, db::Recordset& periods, const QString& name, const QString& type)
{
    UseIndex(periods, QStringLiteral("Name"));
    periods.seek(u"=", {Value(name)});
    if (periods.noMatch())
        return name;
    if (!isFlagged(periods)) {
        database.execute(QStringLiteral("DELETE * FROM [Time Periods] WHERE [Name] = ?"), {Value(name)},
                         db::OnRowError::Fail);
        return name;
    }
    const QString initials =
        type.trimmed().left(1).toUpper() + QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const QChar initial : initials) {
        const QString candidate = initial + name.mid(1);
        periods.seek(u"=", {Value(candidate)});
        if (periods.noMatch())
            return candidate;
    }
    return name; // every variant is taken: the unique name refuses the row
}

void writePeriod(db::Database& database, db::Recordset& periods, const TypePlan& plan, PeriodKind kind)
{
    const KindPlan& planned = plan[kind];
    const QString name = nameFor(database, periods, planned.name, plan.type);
    const Value no(QStringLiteral("N"));
    periods.addNew();
    periods.setValue(u"Name", Value(name));
    periods.setValue(u"Type", Value(kind == PeriodKind::YearToDate ? YearToDateType : plan.type));
    periods.setValue(u"Beginning Date", Value(planned.period.begin));
    periods.setValue(u"Ending Date", Value(planned.period.end));
    periods.setValue(u"Comment", Value(QStringLiteral(" ")));
    periods.setValue(u"Current Period Flag", no);
    periods.setValue(u"Prior Period Flag", no);
    periods.setValue(u"YTD Period Flag", no);
    periods.setValue(flagFieldOf(kind), Value(QStringLiteral("Y")));
    periods.setValue(u"Listing", Value(name));
    periods.setValue(u"Class", Value(QStringLiteral("U")));
    periods.update();
}

// Takes the kind's flag off the row that holds it; a rolled type's old current period becomes its
// prior one.
void moveFlagOff(db::Recordset& periods, const TypePlan& plan, PeriodKind kind)
{
    if (!seekFlagged(periods, kind, plan.type))
        return;
    periods.edit();
    periods.setValue(flagFieldOf(kind), Value(QStringLiteral("N")));
    if (kind == PeriodKind::Current && plan.rolled)
        periods.setValue(u"Prior Period Flag", Value(QStringLiteral("Y")));
    periods.update();
}

// The distinct period types of the list's items (a Null one as the empty text), in the order they
// first occur on it. In correction mode only the lines to be posted again count.
std::vector<QString> periodTypesOfList(db::Database& database, const QString& listType, qint32 serialNumber,
                                       bool correctionMode)
{
    std::vector<QString> types;
    db::Recordset items = openTable(database, u"Items");
    db::Recordset lines = openTable(database, u"List Bodies");
    lines.setIndex(QStringLiteral("Line"));
    items.setIndex(QStringLiteral("Record Number"));
    lines.seek(u">=", {Value(listType), Value(serialNumber), Value(0.0)});
    const int lineType = lines.fieldPosition(u"Type");
    const int lineSerial = lines.fieldPosition(u"Serial Number");
    const int lineItem = lines.fieldPosition(u"Item Record Number");
    const int repostStatus = lines.fieldPosition(u"Repost Status");
    const int periodType = items.fieldPosition(u"Period Type");
    for (bool more = !lines.noMatch(); more && !lines.eof(); lines.moveNext()) {
        if (TextOf(lines.value(lineType)) != listType || LongOf(lines.value(lineSerial)) != serialNumber)
            break;
        // As the posting of the lines judges them: a line without a repost status is posted again.
        const Value status = lines.value(repostStatus);
        if (correctionMode && !status.isNull() && status.toText() != u"Y")
            continue;
        const qint32 item = LongOf(lines.value(lineItem));
        if (item == 0)
            continue;
        items.seek(u"=", {Value(item)});
        if (items.noMatch())
            continue;
        const QString type = TextOf(items.value(periodType));
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    return types;
}

} // namespace

DateTime GetPeriodEnd(const QString& strPeriodUnit, qint16 intLength, const DateTime& varBegin)
{
    return addDays(addUnits(strPeriodUnit, intLength, varBegin), -1);
}

QString MakePeriodName(const QString& strPeriodUnit, qint16 intLength, const DateTime& varBegin,
                       const DateTime& varEnd, PeriodKind intPeriodKind)
{
    const auto twoDigits = [](int number) {
        return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
    };
    const auto yymmdd = [&](const DateTime& date) {
        return twoDigits(date.year()) + twoDigits(date.month()) + twoDigits(date.day());
    };
    QString name;
    if (strPeriodUnit == u"Y") {
        name = (intPeriodKind == PeriodKind::YearToDate ? QStringLiteral("Y") : QStringLiteral("A")) +
               QString::number(varBegin.year());
        if (intLength != 1)
            name += u'-' + QString::number(varEnd.year());
    } else if (strPeriodUnit == u"M" && intLength != 1) {
        name = QStringLiteral("M") + twoDigits(varBegin.month()) + twoDigits(varBegin.day()) + u'-' +
               twoDigits(varEnd.month()) + twoDigits(varEnd.day());
    } else {
        name = strPeriodUnit + yymmdd(varBegin) + u'-' + twoDigits(varEnd.day());
    }
    return name.leftJustified(10, u' ', true);
}

void RollOverTimePeriods(const QString& strPostListType, qint32 lngPostSerialNumber,
                         const Value& varPostingDate, bool blnCorrectionMode, db::Database& dbCompany,
                         qint16& intCancel)
{
    const std::vector<QString> types =
        periodTypesOfList(dbCompany, strPostListType, lngPostSerialNumber, blnCorrectionMode);
    if (types.empty())
        return;

    const DateTime day = varPostingDate.toDate().datePart();
    db::Recordset periodTypes = openTable(dbCompany, u"Time Period Types");
    periodTypes.setIndex(QStringLiteral("Name"));
    db::Recordset periods = openTable(dbCompany, u"Time Periods");
    intCancel = 0;

    std::vector<TypePlan> plans(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        TypePlan& plan = plans[i];
        plan.type = types[i];
        plan.calendar = calendarOf(periodTypes, plan.type, {QStringLiteral("W"), 1});
        planKind(plan, PeriodKind::Current, plan.calendar, periods, day);
        if (!plan.rolled)
            planKind(plan, PeriodKind::Prior, plan.calendar, periods, day);
        plan.withYearToDate = i + 1 == types.size();
        if (plan.withYearToDate)
            planKind(plan, PeriodKind::YearToDate,
                     calendarOf(periodTypes, YearToDateType, {QStringLiteral("Y"), 1}), periods, day);
    }

    bool newYearToDate = false;
    for (const TypePlan& plan : plans) {
        qint16 mask = 0;
        for (const PeriodKind kind : {PeriodKind::YearToDate, PeriodKind::Prior, PeriodKind::Current}) {
            if (kind == PeriodKind::YearToDate && !plan.withYearToDate)
                continue;
            const bool isNew = plan[kind].isNew;
            if (!isNew && !(kind == PeriodKind::Prior && plan.rolled))
                continue;
            moveFlagOff(periods, plan, kind);
            if (!isNew)
                continue;
            writePeriod(dbCompany, periods, plan, kind);
            if (kind == PeriodKind::YearToDate)
                newYearToDate = true;
            else
                mask += qint16(kind);
        }
        if (mask != 0)
            ShiftItemStats(plan.rolled ? qint16(mask + shift::CurrentRolled) : mask, plan.type, dbCompany);
    }
    if (newYearToDate)
        ShiftItemStats(shift::NewYearToDate, QString(), dbCompany);
}

} // namespace vesk::posting
