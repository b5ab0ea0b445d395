/*
 * Reads the options of a list-building setup from a row with numbered fields into a struct, fills
 * in the row's missing settings, and builds the names of the process's selection sets. Reading
 * applies no defaults: an empty N2 arrives as 0, which is none of the item source codes. The
 * defaults get in only through PrepareListMakingOptions, which writes them to the row, so it has
 * to run before a read that relies on them.
 */
#include "lists/core/ListBuildingOptions.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"

namespace vesk::lists {

namespace {

int number(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? 0 : int(value.toDouble());
}

// Any number but 0 counts as ticked, so the -1 that PrepareListMakingOptions stores in N9 and a
// plain 1 mean the same.
bool ticked(const db::Recordset& row, QStringView field)
{
    return number(row, field) != 0;
}

QString text(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// Shared by reading and preparing; a dynaset because preparing edits the row it returns. The
// caller gets it standing on the record, as a missing row throws here.
db::Recordset optionsRowOf(db::Database& company, qint32 optionsRow)
{
    db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Dynaset, {Value(optionsRow)});
    if (row.eof())
        throw db::DbError(db::dberr::NoCurrentRecord,
                          QStringLiteral("The list-building options number %1 are no longer on file.  Press "
                                         "Settings to give the setup its options again.")
                              .arg(optionsRow));
    return row;
}

// Month first, padded with zeros and independent of the system's date format: 5 March 2024 gives
// "03/05/2024".
QString todayText()
{
    const DateTime today = DateTime::today();
    return QStringLiteral("%1/%2/%3")
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(today.year(), 4, 10, QLatin1Char('0'));
}

// A field and the code it receives when it holds 0 or nothing.
struct Default {
    const char16_t* field;
    int value;
};
// The options every opening gives back their default when they hold none.
constexpr Default everyOpening[] = {{u"N2", SourceSelectedItems},
                                    {u"N5", ActiveItems},
                                    {u"N6", AllMemberships},
                                    {u"N10", TargetNewList},
                                    {u"N30", DateToday}};

} // namespace

// The operands D1 to D3 and the date S4 are passed on as raw values, so an empty field can still
// be told from a zero; the other fields go through the helpers that even this out.
ListBuildingOptions readListBuildingOptions(db::Database& company, qint32 optionsRow)
{
    const db::Recordset row = optionsRowOf(company, optionsRow);
    return ListBuildingOptions{
        .number = optionsRow,
        .processSetup = number(row, u"N1"),
        .itemSource = number(row, u"N2"),
        .itemCriterion = number(row, u"N3"),
        .listOrder = number(row, u"N4"),
        .activity = number(row, u"N5"),
        .membership = number(row, u"N6"),
        .reorganize = ticked(row, u"N7"),
        .onlyItemsOnNoList = ticked(row, u"N8"),
        .allItems = ticked(row, u"N9"),
        .target = number(row, u"N10"),
        .newListImportance = number(row, u"N13"),
        .sortOrder = number(row, u"N14"),
        .headingLines = ticked(row, u"N15"),
        .pageFeedLines = ticked(row, u"N16"),
        .columns = {.quantity = number(row, u"N18"),
                    .unitCost = number(row, u"N19"),
                    .extension = number(row, u"N20"),
                    .logical = number(row, u"N21"),
                    .mark = number(row, u"N22"),
                    .quantityOperand = row.value(u"D1"),
                    .unitCostOperand = row.value(u"D2"),
                    .extensionOperand = row.value(u"D3")},
        .copyFirst = ticked(row, u"N28"),
        .merge = ticked(row, u"N29"),
        .dateRule = number(row, u"N30"),
        .flags = text(row, u"S3"),
        .givenDate = row.value(u"S4"),
        .newListReportClass = text(row, u"M2"),
    };
}

// Lets a caller ask about a missing row without the error that reading it would raise.
bool listBuildingOptionsExist(db::Database& company, qint32 optionsRow)
{
    return !company
                .openRecordset(
                    QStringLiteral("SELECT [Number] FROM [Activity Report Setups] WHERE [Number] = ?"),
                    db::RecordsetType::Snapshot, {Value(optionsRow)})
                .eof();
}

// The length is tested first because QString::at needs an index inside the string. The digit "1"
// does not count, only the character with code 1.
bool zeroesCopyQuantities(const ListBuildingOptions& options)
{
    return options.flags.size() >= 8 && options.flags.at(7) == QChar(1);
}

// Process number and name are written at every opening, so the row follows a renamed process.
void PrepareListMakingOptions(db::Database& company, qint32 optionsRow, qint32 processRow,
                              const QString& processName)
{
    db::Recordset row = optionsRowOf(company, optionsRow);
    row.edit();
    row.setValue(u"N1", Value(double(processRow)));
    row.setValue(u"Setup", Value(processName));
    // Options Set is filled in this branch, so these first settings are written once and later
    // openings keep what the user chose for them.
    if (row.value(u"Options Set").isNull()) {
        row.setValue(u"N5", Value(double(ActiveItems)));
        row.setValue(u"N7", Value(0.0));
        // -1 is how Access stores a ticked box.
        row.setValue(u"N9", Value(-1.0));
        for (const char16_t* field : {u"N18", u"N19", u"N20", u"N21", u"N22"})
            row.setValue(field, Value(0.0));
        row.setValue(u"Options Set", Value(true));
        row.setValue(u"S4", Value(todayText()));
    }
    // No code of these five options is 0, so 0 can only mean that nothing was chosen, and a real
    // choice is never overwritten.
    for (const Default& option : everyOpening)
        if (number(row, option.field) == 0)
            row.setValue(option.field, Value(double(option.value)));
    if (number(row, u"N13") == 0)
        row.setValue(u"N13", Value(2.0));
    // The edits reach the table here in one go; an error before this point leaves the stored row
    // as it was.
    row.update();
}

// vb::Str itself puts a blank before a positive number, so the prefixes end without one.
// Formatting the number in another way would give a different name, and selections kept under the
// old one would not be found.
QString processSetSuffix(qint32 processSetup)
{
    return vb::Str(double(processSetup));
}

// The list order is part of the name, so each order has its own set: process 12 with order 0 gives
// "ListPurchOpts 12 0", and changing the order turns to another set.
QString sourceListsSetName(qint32 processSetup, int listOrder)
{
    return QStringLiteral("ListPurchOpts") + processSetSuffix(processSetup) + vb::Str(double(listOrder));
}

QString reportClassSetName(qint32 processSetup)
{
    return QStringLiteral("ListPurchRC") + processSetSuffix(processSetup);
}

QString targetListsSetName(qint32 processSetup)
{
    return QStringLiteral("ListPurchTarg") + processSetSuffix(processSetup);
}

QString forecastListsSetName(qint32 processSetup)
{
    return QStringLiteral("ListPurchForc") + processSetSuffix(processSetup);
}

} // namespace vesk::lists
