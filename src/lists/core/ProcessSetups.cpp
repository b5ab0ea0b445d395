/*
 * Keeps the saved process setups and their options in step across three tables: the setup row in
 * General Setups, the options row that list-building types have in Activity Report Setups, and the
 * named groups in Selections. A setup is added first with a placeholder process code, gets its
 * type's defaults when SetProcessOptionDefaults is called on it, and is removed together with its
 * dependents. N20 of the setup row links it to its options row, while the selection groups are
 * tied to it only by the number in their names. The remaining functions translate between
 * captions, list positions and process codes.
 */
#include "lists/core/ProcessSetups.h"

#include <QStringList>

#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

constexpr int newSetupProcessCode = 12;
constexpr int listMakingCode = 1;
constexpr int purchasingCode = 2;
constexpr int copyCode = 0;
constexpr int deleteCode = 13;
constexpr int printCode = 14;
constexpr int postCode = 23;
constexpr int importCode = 28;
// The option fields are numeric, so a yes is kept as -1, the number Visual Basic gives True.
constexpr double yes = -1;
constexpr double no = 0;

// The selection sets a setup's options window names with the setup's number, by the prefix before it.
constexpr const char* ownedSetPrefixes[] = {
    "ListCopySource", "ListCopyRC",   "ListCopyTarget", "ListPrintSource", "ListPrintRC",   "ListPostSource",
    "ListDelete",     "ListDeleteRC", "ListPurchRC",    "ListPurchTarg",   "ListPurchForc", "POSImport",
};
// The list-building setups' sets of source lists carry the list order after the number and a blank.
constexpr const char* sourceListsByOrderPrefix = "ListPurchOpts";
constexpr int itemRangeCriteria = 11;

// Builds the whole names of the selection sets a setup can own, whether or not such sets exist;
// deleting by a name without rows does nothing.
QStringList ownedSetNames(qint32 setupNumber)
{
    // Str puts a blank before a number that is not negative, so setup 5 gives " 5" and a name such
    // as "ListDelete 5".
    const QString suffix = vb::Str(double(setupNumber));
    QStringList names;
    for (const char* prefix : ownedSetPrefixes)
        names << QLatin1String(prefix) + suffix;
    // Criteria 0 to 10 are tried, and one that has no range selection adds no name.
    for (int criterion = 0; criterion < itemRangeCriteria; ++criterion)
        if (const std::optional<ItemRangeSelection> range = GetItemRangeSelection(criterion, suffix))
            names << range->setName;
    return names;
}

// The recordset is empty when no setup has the number, so test eof before reading from it.
db::Recordset setupRow(db::Database& company, qint32 setupNumber)
{
    return company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                                 db::RecordsetType::Dynaset, {Value(setupNumber)});
}

// A new options row of a list-building setup, every numeric option cleared; answers its Number.
qint32 addListBuildingOptionsRow(db::Database& company, int processCode)
{
    db::Recordset options =
        company.openRecordset(QStringLiteral("Activity Report Setups"), db::RecordsetType::Table);
    options.addNew();
    // DeleteProcessSetup deletes an options row only if its Type is one of these two texts, so a
    // change here has to be made there too.
    options.setValue(u"Type", Value(processCode == listMakingCode ? QStringLiteral("ListMaking")
                                                                  : QStringLiteral("Purchasing")));
    options.setValue(u"M2", Value(QStringLiteral("Not Set")));
    for (int field = 1; field <= 35; ++field)
        options.setValue(QStringLiteral("N%1").arg(field), Value(0.0));
    options.update();
    options.setBookmark(options.lastModified());
    // The database assigns Number, so it is read back only after the row is saved and made current
    // again.
    return options.value(u"Number").toLong();
}

struct Default {
    const char16_t* field;
    double value;
};

void setDefaults(db::Recordset& setup, std::initializer_list<Default> defaults)
{
    for (const Default& option : defaults)
        setup.setValue(option.field, Value(option.value));
}

// All five kinds of lines copied.
constexpr std::initializer_list<Default> everyLineKind = {
    {u"N6", yes}, {u"N7", yes}, {u"N8", yes}, {u"N9", yes}, {u"N10", yes}};

} // namespace

const ProcessType* processTypeNamed(const QString& caption)
{
    // The caption must match exactly, case included. The pointer leads into the constant type
    // table, so it stays valid and the caller does not own it.
    for (const ProcessType& type : processTypes)
        if (caption == QLatin1String(type.caption))
            return &type;
    return nullptr;
}

int processCodeChosen(int position)
{
    // A position outside the list, such as -1 for no choice, gives the first type's code, 0.
    if (position < 0 || position >= int(processTypes.size()))
        return processTypes[0].code;
    // Tries the codes upward from 0 until one shows at the position: position 3 gives 23. Codes
    // without a type also show at position 0, but 0 is tried before them.
    for (int code = 0; code < processCodeCount; ++code)
        if (processTypePosition(code) == position)
            return code;
    // Reached only for a type whose code is not below processCodeCount; a new type with a higher
    // code would end here.
    return processTypes[std::size_t(position)].code;
}

bool buildsLists(const ProcessType& type)
{
    return type.code == listMakingCode || type.code == purchasingCode;
}

void DeleteProcessSetup(db::Database& company, qint32 setupNumber)
{
    // One transaction covers all the deletes, so a failure midway does not leave a setup stripped
    // of half its parts.
    db::Transaction transaction(company);
    db::Recordset setup = setupRow(company, setupNumber);
    if (!setup.eof()) {
        // A null Process reads as 0, a code that builds no lists, so N20 is then not followed.
        const int code = setup.value(u"Process").orIfNull(Value(qint16(0))).toInteger();
        const qint32 optionsRow = qint32(setup.value(u"N20").orIfNull(Value(0.0)).toDouble());
        // Only a list-building setup's own kind of options row goes with it.
        if ((code == listMakingCode || code == purchasingCode) && optionsRow > 0)
            company.execute(QStringLiteral("DELETE FROM [Activity Report Setups] WHERE [Number] = ? AND "
                                           "[Type] IN ('ListMaking', 'Purchasing')"),
                            {Value(optionsRow)});
    }
    // Runs even when the setup row was not found, which also clears sets left behind under that
    // number.
    for (const QString& name : ownedSetNames(setupNumber))
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(name)});
    // The closing blank ends the number: for setup 1 the prefix is "ListPurchOpts 1 ", which does
    // not match a set of setup 12.
    const QString byOrder = QLatin1String(sourceListsByOrderPrefix) + vb::Str(double(setupNumber)) + u' ';
    db::Recordset groups = company.openRecordset(
        QStringLiteral("SELECT DISTINCT [Group] FROM [Selections] WHERE Left([Group], ?) = ?"),
        db::RecordsetType::Snapshot, {Value(qint32(byOrder.size())), Value(byOrder)});
    QStringList ordered;
    for (; !groups.eof(); groups.moveNext())
        ordered << groups.value(0).toText();
    for (const QString& name : ordered)
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(name)});
    company.execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Number] = ?"), {Value(setupNumber)});
    transaction.commit();
}

// The recordset must be updatable and stand on the setup's row, since its current row is read and
// edited here. A list-building setup counts as set only if its flag is on and the options row in
// N20 still exists.
qint32 SetProcessOptionDefaults(db::Database& company, db::Recordset& setup, const ProcessType& type)
{
    // Any value but False counts as set.
    const Value flag = setup.value(u"Options Set");
    // A null N20 becomes 0, which stands for no options row.
    qint32 optionsRow = qint32(setup.value(u"N20").orIfNull(Value(0.0)).toDouble());
    // A list-building setup whose options row is gone gets a new one, as a setup never set does.
    const bool set = !flag.isNull() && flag.toBool() &&
                     (!buildsLists(type) || listBuildingOptionsExist(company, optionsRow));
    // Print and post setups go on even when set; the flag is then written again and their other
    // fields stay as they are.
    if (set && type.code != printCode && type.code != postCode)
        return buildsLists(type) ? optionsRow : 0;
    db::Transaction transaction(company);
    // The new options row and the N20 that points to it are saved in the same transaction, so
    // neither is kept without the other.
    if (!set && buildsLists(type))
        optionsRow = addListBuildingOptionsRow(company, type.code);
    setup.edit();
    setup.setValue(u"Options Set", Value(true));
    // A list-building setup that lost its options row comes through here too, so its N1 and N6 to
    // N12 go back to the defaults, replacing earlier choices.
    if (!set) {
        switch (type.code) {
        case copyCode:
            setDefaults(setup, everyLineKind);
            setDefaults(setup, {{u"N11", 5}, {u"N12", yes}});
            break;
        case listMakingCode:
        case purchasingCode:
            // Stores the link that later calls and DeleteProcessSetup follow to the options row.
            setDefaults(setup, {{u"N20", double(optionsRow)}, {u"N1", 0}});
            setDefaults(setup, everyLineKind);
            setDefaults(setup, {{u"N11", 6}, {u"N12", yes}});
            break;
        case deleteCode:
            setDefaults(setup, {{u"N1", 0}, {u"N2", 3}, {u"N3", yes}});
            break;
        case importCode:
            setDefaults(setup, {{u"N2", yes}, {u"N3", yes}, {u"N4", no}, {u"N6", yes}});
            break;
        // Print and post setups have no defaults of their own; for them only Options Set is
        // written.
        default:
            break;
        }
    }
    setup.update();
    transaction.commit();
    return buildsLists(type) ? optionsRow : 0;
}

int processTypePosition(int processCode)
{
    // Position 0 therefore does not prove that a setup stores 0: 12 and codes without a type, such
    // as 5, give it too.
    if (processCode == newSetupProcessCode)
        return 0;
    for (std::size_t position = 0; position < processTypes.size(); ++position)
        if (processTypes[position].code == processCode)
            return int(position);
    return 0;
}

ui::HelpTopic processTypeHelpContext(const QString& caption)
{
    for (const ProcessType& type : processTypes)
        if (caption == QLatin1String(type.caption))
            return type.helpContext;
    return {};
}

void AddProcessSetup(db::Recordset& setups)
{
    // Saves the row twice, because its name needs a number that is known only once the row exists.
    setups.addNew();
    setups.setValue(u"Type", Value(QStringLiteral("Process")));
    setups.setValue(u"Process", Value(qint16(newSetupProcessCode)));
    setups.update();
    // The name carries the number the database gave the row.
    setups.setBookmark(setups.lastModified());
    // Relies on the bookmark move just above; without it the edit could fall on the row that was
    // current before the add.
    setups.edit();
    setups.setValue(u"Setup",
                    Value(setups.value(u"Number").toText() + QStringLiteral(":  New Process Setup")));
    setups.update();
    setups.setBookmark(setups.lastModified());
}

db::Recordset FindOrCreateImmediateSetup(db::Database& company, const QString& setupName,
                                         const std::function<void(db::Recordset&)>& fillNew)
{
    db::Recordset setup = company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW [General Setups].* FROM [General Setups] WHERE [General Setups].Type = "
            "'Immediate' AND [Setup] = ?"),
        db::RecordsetType::Dynaset, {Value(setupName)});
    // Only a missing row is filled; one that exists is returned with its stored choices, and
    // fillNew is not called.
    if (setup.recordCount() == 0) {
        setup.addNew();
        setup.setValue(u"Type", Value(QStringLiteral("Immediate")));
        setup.setValue(u"Setup", Value(setupName));
        // Calling an empty std::function throws, hence the test. fillNew runs between addNew and
        // update, so it should only set values and leave the saving to this function.
        if (fillNew)
            fillNew(setup);
        setup.update();
        setup.setBookmark(setup.lastModified());
    }
    return setup;
}

} // namespace vesk::lists
