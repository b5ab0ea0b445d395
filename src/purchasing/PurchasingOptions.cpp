/*
 * Reads and prepares the purchasing part of one options row. Reading takes a snapshot and turns
 * each field into a member, with Null and empty as 0 or empty text; it fills in no defaults.
 * Preparing writes those defaults into the stored row, so a row has to be prepared before a read
 * can count on usable codes. Both find the row through the same lookup, which throws when there is
 * none.
 */
#include "purchasing/PurchasingOptions.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::purchasing {

namespace {

constexpr int methodFlagsLength = 9;

// A numeric field, 0 when empty.
double number(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

// A text field, empty when Null.
QString text(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() ? QString() : value.toText();
}

// A bound of the period in the notes: the text after "= ", when it is a date.
std::optional<DateTime> noteDate(const QString& note)
{
    return vb::parseDate(QStringView(note).mid(2).trimmed());
}

template <typename Code> Code code(const db::Recordset& row, QStringView field)
{
    // The cast checks nothing: 300 becomes StockLevel::Periodic, while an empty field becomes 0,
    // which matches no enumerator. The member defaults of PurchasingOptions therefore do not
    // survive a read.
    return static_cast<Code>(int(number(row, field)));
}

db::Recordset optionsRow(db::Database& company, qint32 number, db::RecordsetType type)
{
    db::Recordset row = company.openRecordset(
        QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"), type, {Value(number)});
    // Thrown here, before a caller can read a field of a row that is not there.
    if (row.eof())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    return row;
}

// The purchasing option groups and the code each gets when it holds none (those of list making get
// theirs there).
struct GroupDefault {
    const char16_t* field;
    int code;
};
// 410 stands as a bare number because the read tests N26 only against 411.
constexpr GroupDefault groupDefaults[] = {
    {u"N18", int(StockLevel::Periodic)},          {u"N20", int(Rounding::Whole)},
    {u"N17", int(EarlierQuantities::Add)},        {u"N21", int(ForecastSource::Activity)},
    {u"N22", int(ForecastActivity::PeriodicUse)}, {u"N24", int(PeriodStart::AtTheStart)},
    {u"N25", int(PeriodEnd::AtTheEnd)},           {u"N26", 410},
};

// The order is that of `percents`, and the read indexes this array up to that array's size, so the
// two must keep the same length.
constexpr const char16_t* percentFields[] = {u"D1", u"D2", u"D3", u"D4"};

} // namespace

QString defaultMethodFlags()
{
    // The flags are character codes, not digits: code 1 first, then eight of code 0.
    return QChar(1) + QString(methodFlagsLength - 1, QChar(0));
}

bool PurchasingOptions::uses(Method method) const
{
    // Methods count from 1 and characters from 0, so MaximumPar (2) looks at index 1. A string too
    // short to hold the position means not chosen.
    const qsizetype position = qsizetype(method) - 1;
    return position < methodFlags().size() && methodFlags().at(position).unicode() != 0;
}

bool PurchasingOptions::forecastMethodChosen() const
{
    return lists::zeroesCopyQuantities(building);
}

int PurchasingOptions::methodCount() const
{
    int count = 0;
    // Stops at 8, so the ninth flag never adds to the count.
    for (int position = 1; position <= MethodCount; ++position)
        count += uses(Method(position)) ? 1 : 0;
    return count;
}

PurchasingOptions ReadPurchasingOptions(db::Database& company, qint32 optionsNumber)
{
    PurchasingOptions options;
    options.building = lists::readListBuildingOptions(company, optionsNumber);
    const db::Recordset row = optionsRow(company, optionsNumber, db::RecordsetType::Snapshot);
    for (std::size_t i = 0; i < options.percents.size(); ++i)
        options.percents[i] = number(row, percentFields[i]);
    options.stockLevel = code<StockLevel>(row, u"N18");
    options.forecastVersion = number(row, u"N19") != 0;
    options.rounding = code<Rounding>(row, u"N20");
    options.earlierQuantities = code<EarlierQuantities>(row, u"N17");
    options.keepEmptyLines = number(row, u"N27") != 0;
    options.forecastSource = code<ForecastSource>(row, u"N21");
    options.forecastActivity = code<ForecastActivity>(row, u"N22");
    options.periodStart = code<PeriodStart>(row, u"N24");
    options.periodEnd = code<PeriodEnd>(row, u"N25");
    // Notes never written hold no comma, and no date for either bound.
    const QString notes = text(row, u"Notes");
    // Splits at the first comma: "= date,= (No Date)" gives "= date" and "= (No Date)", and
    // `noteDate` drops two characters from each before parsing.
    if (const qsizetype comma = notes.indexOf(u','); comma >= 0)
        options.periodDates = {noteDate(notes.left(comma)), noteDate(notes.mid(comma + 1))};
    options.periodStartText = text(row, u"S1");
    options.periodEndText = text(row, u"S2");
    // Anything but 411 means today, including the 0 of an empty field.
    options.periodsAsOfToday = number(row, u"N26") != 411;
    options.periodsAsOfDate = text(row, u"S5");
    options.markLowestCost = number(row, u"N31") != 0;
    return options;
}

void PreparePurchasingOptions(db::Database& company, qint32 optionsRow, qint32 processRow,
                              const QString& processName)
{
    // One transaction spans both preparations, so list making's defaults are not committed without
    // purchasing's.
    db::Transaction transaction(company);
    lists::PrepareListMakingOptions(company, optionsRow, processRow, processName);
    // The qualifier is needed: the parameter `optionsRow` hides the function of that name. The row
    // is opened after list making's step so that it is read with what that step stored.
    db::Recordset row = purchasing::optionsRow(company, optionsRow, db::RecordsetType::Dynaset);
    row.edit();
    for (const GroupDefault& group : groupDefaults)
        if (number(row, group.field) == 0)
            row.setValue(group.field, Value(double(group.code)));
    // A 0 cannot be told from an empty field here, so a percentage stored as 0 comes back as 100
    // at the next preparation.
    for (const char16_t* field : percentFields)
        if (number(row, field) == 0)
            row.setValue(field, Value(100.0));
    // Only the length is tested. Nine characters of code 0, no method chosen, stay as they are,
    // while eight characters are replaced whole, losing the choices in them.
    const Value flags = row.value(u"S3");
    if (flags.isNull() || flags.isEmpty() || flags.toText().size() < methodFlagsLength)
        row.setValue(u"S3", Value(defaultMethodFlags()));
    row.update();
    transaction.commit();
}

} // namespace vesk::purchasing
