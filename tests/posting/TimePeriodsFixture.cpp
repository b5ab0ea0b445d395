/*
 * Writes the period types, periods, items and totals the rollover tests start from, and reads them
 * back in a form that can be compared. A PeriodRow is the common currency: period() builds it,
 * addPeriod stores it, and periods() returns the stored rows for comparison, with a printer for
 * failed checks. Item totals lie partly in Items and partly in [Item Stats], and total and
 * setTotal hide which table holds a given field.
 */
#include "TimePeriodsFixture.h"

#include <ostream>

using namespace vesk;

namespace {

// Null becomes a null string, which operator== below relies on to recognise a listing that is not
// given.
QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// Null becomes a default DateTime, so a period without an ending date can still be read.
DateTime dateOf(const Value& value)
{
    return value.isNull() ? DateTime() : value.toDate();
}

} // namespace

// A listing that is null on either side matches whatever the other side has, so expected rows may
// leave it out. Equality is thus not transitive: a row without a listing equals two rows whose
// listings differ.
bool PeriodRow::operator==(const PeriodRow& other) const
{
    return name == other.name && type == other.type && begin == other.begin && end == other.end &&
           flags == other.flags && periodClass == other.periodClass &&
           (listing.isNull() || other.listing.isNull() || listing == other.listing);
}

// GoogleTest finds this by its name and argument type when it reports a failed comparison. The
// quotes make trailing blanks in the name visible; dates are cut to ten characters, so a
// difference in time of day does not show.
void PrintTo(const PeriodRow& row, std::ostream* out)
{
    *out << '"' << row.name.toStdString() << "\" " << row.type.toStdString() << ' '
         << row.begin.toIso().left(10).toStdString() << ".." << row.end.toIso().left(10).toStdString() << ' '
         << row.flags.toStdString() << ' ' << row.periodClass.toStdString() << " \""
         << row.listing.toStdString() << '"';
}

// Takes month, day and year in that order, while at() wants the year first.
DateTime mdy(int month, int day, int year)
{
    return at(year, month, day);
}

// The listing and class are not set here and keep the defaults of PeriodRow.
PeriodRow period(const char* name, const char* type, const DateTime& begin, const DateTime& end,
                 const char* flags)
{
    PeriodRow row;
    row.name = QString::fromLatin1(name);
    row.type = QString::fromLatin1(type);
    row.begin = begin;
    row.end = end;
    row.flags = QString::fromLatin1(flags);
    return row;
}

// A null pointer stores Null as the period type, which is how a test gets an item without one.
qint32 TimePeriodsTest::addItemOfType(const char* periodType)
{
    return addItem({{QStringLiteral("Period Type"),
                     periodType != nullptr ? Value(QString::fromLatin1(periodType)) : Value::null()}});
}

void TimePeriodsTest::addPeriodType(const char* name, qint16 length, const char* unit)
{
    company.execute(
        QStringLiteral("INSERT INTO [Time Period Types] ([Name], [Length], [Period]) VALUES (?, ?, ?)"),
        {Value(QString::fromLatin1(name)), Value(length), Value(QString::fromLatin1(unit))},
        db::OnRowError::Fail);
}

// The flags string must have at least three characters, in the order current, prior, year-to-date.
// A row without a listing is stored with its name as the listing.
void TimePeriodsTest::addPeriod(const PeriodRow& row)
{
    const auto flag = [&](int i) { return Value(QString(row.flags.at(i))); };
    company.execute(
        QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                       "[Comment], [Current Period Flag], [Prior Period Flag], [YTD Period Flag], [Listing], "
                       "[Class]) VALUES (?, ?, ?, ?, ' ', ?, ?, ?, ?, ?)"),
        {Value(row.name), Value(row.type), Value(row.begin), Value(row.end), flag(0), flag(1), flag(2),
         row.listing.isNull() ? Value(row.name) : Value(row.listing), Value(row.periodClass)},
        db::OnRowError::Fail);
}

// Sorted by name so that tests can compare whole vectors. The 'Not Set' row is left out, as the
// tests neither delete nor expect it.
std::vector<PeriodRow> TimePeriodsTest::periods()
{
    std::vector<PeriodRow> rows;
    db::Recordset table = company.openRecordset(
        QStringLiteral("SELECT * FROM [Time Periods] WHERE [Name] <> 'Not Set' ORDER BY [Name]"),
        db::RecordsetType::Snapshot);
    for (; !table.eof(); table.moveNext()) {
        PeriodRow row;
        row.name = textOf(table.value(u"Name"));
        row.type = textOf(table.value(u"Type"));
        row.begin = dateOf(table.value(u"Beginning Date"));
        row.end = dateOf(table.value(u"Ending Date"));
        // Puts the three flags back into one string in the order addPeriod splits them.
        row.flags = textOf(table.value(u"Current Period Flag")) + textOf(table.value(u"Prior Period Flag")) +
                    textOf(table.value(u"YTD Period Flag"));
        row.listing = textOf(table.value(u"Listing"));
        row.periodClass = textOf(table.value(u"Class"));
        rows.push_back(row);
    }
    return rows;
}

// Searches the result of periods(), so 'Not Set' is not found, and the name must match in full,
// blanks included.
std::optional<PeriodRow> TimePeriodsTest::periodNamed(const QString& name)
{
    for (const PeriodRow& row : periods())
        if (row.name == name)
            return row;
    return std::nullopt;
}

std::optional<double> TimePeriodsTest::total(qint32 item, const QString& field)
{
    db::Recordset items =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    // The columns of the table decide where the field is read. What Items lacks is taken from
    // [Item Stats], and an item without a row there has no total, which differs from a total of
    // zero.
    if (items.hasField(field))
        return items.value(field).toDouble();
    if (!hasStatsRow(item))
        return std::nullopt;
    return statsField(item, field).toDouble();
}

void TimePeriodsTest::setTotal(qint32 item, const QString& field, double amount)
{
    db::Recordset items =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    if (items.hasField(field)) {
        setItemField(item, field, Value(amount));
        return;
    }
    // The row must exist before the update below, which would otherwise change nothing. Max over
    // an empty table is Null, so Nz makes the first number 0 + 1 = 1.
    if (!hasStatsRow(item))
        company.execute(
            QStringLiteral("INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number]) "
                           "SELECT Nz(Max([Stat Record Number]), 0) + 1, ? FROM [Item Stats]"),
            {Value(item)}, db::OnRowError::Fail);
    // A column name cannot be passed as a parameter, so it is quoted into the statement; the
    // values still go in as parameters.
    company.execute(QStringLiteral("UPDATE [Item Stats] SET %1 = ? WHERE [Item Record Number] = ?")
                        .arg(db::quoteIdentifier(field)),
                    {Value(amount), Value(item)}, db::OnRowError::Fail);
}

// The seven amounts all differ, so after a shift a test can see which figure moved where and not
// merely that something changed.
void TimePeriodsTest::giveTotals(qint32 item)
{
    const std::pair<const char*, double> figures[] = {
        {"Receipts Qty Curr", 12}, {"Receipts Val Curr", 30}, {"Receipts Qty Last", 4},
        {"Receipts Qty YTD", 9},   {"Sales Qty Curr", 5},     {"Sales Qty Last", 3},
        {"Sales Val YTD", 7},
    };
    for (const auto& [field, amount] : figures)
        setTotal(item, QString::fromLatin1(field), amount);
}

// The order of the fields is the order of the expected vectors in the tests; changing one means
// changing the other. A figure that has no stats row reads as -1, so it cannot pass for a zero.
std::vector<double> TimePeriodsTest::totals(qint32 item)
{
    std::vector<double> figures;
    for (const char* field :
         {"Receipts Qty Curr", "Receipts Val Curr", "Receipts Qty Last", "Receipts Val Last",
          "Receipts Qty YTD", "Sales Qty Curr", "Sales Qty Last", "Sales Val YTD"})
        figures.push_back(total(item, QString::fromLatin1(field)).value_or(-1));
    return figures;
}

bool TimePeriodsTest::hasStatsRow(qint32 item)
{
    db::Recordset stats =
        company.openRecordset(QStringLiteral("SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    return !stats.eof();
}

// Reads the first row found, so callers check hasStatsRow beforehand, as total does.
Value TimePeriodsTest::statsField(qint32 item, const QString& field)
{
    db::Recordset stats =
        company.openRecordset(QStringLiteral("SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    return stats.value(field);
}
