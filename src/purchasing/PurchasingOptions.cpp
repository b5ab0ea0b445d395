#include "purchasing/PurchasingOptions.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace vesk::purchasing {

namespace {

constexpr int methodFlagsLength = 9;

// A numeric field, 0 when empty.
double number(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

template <typename Code>
Code code(const db::Recordset& row, QStringView field)
{
    return static_cast<Code>(int(number(row, field)));
}

QString text(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// The option groups and the code each gets when it holds none.
struct GroupDefault {
    const char16_t* field;
    int code;
};
constexpr GroupDefault groupDefaults[] = {
    {u"N2", 100},  {u"N5", 103},  {u"N6", 108},  {u"N10", 200}, {u"N30", 203}, {u"N18", 300}, {u"N20", 304},
    {u"N17", 306}, {u"N21", 400}, {u"N22", 403}, {u"N24", 406}, {u"N25", 408}, {u"N26", 410},
};

// What a row never opened before starts with, before the option groups get their defaults.
struct FirstUse {
    const char16_t* field;
    double value;
};
constexpr FirstUse firstUse[] = {
    {u"N5", 103}, {u"N7", 0},  {u"N9", -1}, {u"N18", 0}, {u"N19", 0},
    {u"N24", 0},  {u"N25", 0}, {u"N26", 0}, {u"N31", 0},
};

constexpr const char16_t* percentFields[] = {u"D1", u"D2", u"D3", u"D4"};

QString setName(const char* prefix, qint32 setupNumber)
{
    return QLatin1String(prefix) + vb::Str(double(setupNumber));
}

} // namespace

QString defaultMethodFlags()
{
    return QChar(1) + QString(methodFlagsLength - 1, QChar(0));
}

bool PurchasingOptions::uses(Method method) const
{
    const qsizetype position = qsizetype(method) - 1;
    return position < methodFlags.size() && methodFlags.at(position).unicode() != 0;
}

bool PurchasingOptions::forecastMethodChosen() const
{
    const qsizetype position = qsizetype(Method::ForecastTimes) - 1;
    return position < methodFlags.size() && methodFlags.at(position).unicode() == 1;
}

int PurchasingOptions::methodCount() const
{
    int count = 0;
    for (int position = 1; position <= MethodCount; ++position)
        count += uses(Method(position)) ? 1 : 0;
    return count;
}

PurchasingOptions ReadPurchasingOptions(db::Database& company, qint32 optionsNumber)
{
    db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(optionsNumber)});
    if (row.eof())
        throw db::DbError(3021, QStringLiteral("No current record."));
    PurchasingOptions options;
    options.number = optionsNumber;
    options.setupNumber = qint32(number(row, u"N1"));
    options.itemSource = code<ItemSource>(row, u"N2");
    options.itemCriterion = int(number(row, u"N3"));
    options.listOrder = int(number(row, u"N4"));
    options.reorganize = number(row, u"N7") == -1;
    options.copyFirst = number(row, u"N28") == -1;
    options.merge = number(row, u"N29") == -1;
    options.target = code<Target>(row, u"N10");
    options.newListImportance = qint16(number(row, u"N13"));
    options.newListReportClass = text(row, u"M2");
    options.listDate = code<ListDate>(row, u"N30");
    options.thisDate = text(row, u"S4");
    options.methodFlags = text(row, u"S3");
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
    options.periodNotes = text(row, u"Notes");
    options.markLowestCost = number(row, u"N31") != 0;
    return options;
}

void CompletePurchasingOptions(db::Recordset& options, qint32 setupNumber, const QString& setupName)
{
    options.edit();
    options.setValue(u"N1", Value(double(setupNumber)));
    options.setValue(u"Setup", Value(setupName));
    const Value set = options.value(u"Options Set");
    if (set.isNull() || set.isEmpty()) {
        for (const FirstUse& value : firstUse)
            options.setValue(value.field, Value(value.value));
        options.setValue(u"S4", Value(vb::Format(Value(DateTime::today()), u"MM/DD/YYYY")));
        options.setValue(u"Options Set", Value(true));
    }
    for (const GroupDefault& group : groupDefaults)
        if (number(options, group.field) == 0)
            options.setValue(group.field, Value(double(group.code)));
    if (number(options, u"N13") == 0)
        options.setValue(u"N13", Value(2.0));
    for (const char16_t* field : percentFields)
        if (number(options, field) == 0)
            options.setValue(field, Value(100.0));
    if (text(options, u"S3").size() < methodFlagsLength)
        options.setValue(u"S3", Value(defaultMethodFlags()));
}

QString reportClassSet(qint32 setupNumber)
{
    return setName("ListPurchRC", setupNumber);
}

QString targetListSet(qint32 setupNumber)
{
    return setName("ListPurchTarg", setupNumber);
}

QString forecastListSet(qint32 setupNumber)
{
    return setName("ListPurchForc", setupNumber);
}

QString sourceListSet(qint32 setupNumber, int listOrder)
{
    return setName("ListPurchOpts", setupNumber) + vb::Str(double(listOrder));
}

} // namespace vesk::purchasing
