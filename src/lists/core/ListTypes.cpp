/*
 * Reads `List Types` rows for the list windows and passes a chosen importance on to the new list
 * setup. Each lookup opens its own snapshot by code, while readListTypeSettings works on a row the
 * caller has already found. Missing rows and Null fields become defaults here, so callers need no
 * checks of their own.
 */
#include "lists/core/ListTypes.h"

#include "lists/core/NewListSetup.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

bool isSet(const db::Recordset& row, QStringView field)
{
    const Value value = row.value(field);
    return !value.isNull() && value.toBool();
}

db::Recordset openListType(db::Database& company, const QString& listType)
{
    return company.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ?"),
                                 db::RecordsetType::Snapshot, {Value(listType)});
}

} // namespace

std::optional<qint16> listTypeImportance(db::Database& company, const QString& listType)
{
    db::Recordset type = openListType(company, listType);
    // A row whose Importance is Null also answers nothing, whereas GetListTypeSelection reports 0
    // for it.
    if (type.eof() || type.value(u"Importance").isNull())
        return std::nullopt;
    return type.value(u"Importance").toInteger();
}

ListTypeSelection GetListTypeSelection(db::Database& company, const QString& listType)
{
    db::Recordset type = openListType(company, listType);
    if (type.eof())
        return {.description = listType, .importance = 0};
    return {.description = type.value(u"Description").orIfNull(Value(QString())).toText(),
            .importance = type.value(u"Importance").orIfNull(Value(qint16(0))).toInteger()};
}

ListTypeSettings readListTypeSettings(const db::Recordset& listType)
{
    // A recordset that is closed or stands on no row gives the defaults, because its fields could
    // not be read.
    if (!listType.isOpen() || listType.bof() || listType.eof())
        return {};
    return {.update = isSet(listType, u"Update"),
            .offerToReset = isSet(listType, u"Offer to Reset"),
            .qtyReset = isSet(listType, u"Qty Reset"),
            .valueReset = isSet(listType, u"Value Reset"),
            .netCost = isSet(listType, u"Net Cost"),
            .viewGroupFields = isSet(listType, u"View Group Fields"),
            .view = isSet(listType, u"View"),
            .logicalHeader = listType.value(u"Logical Header").orIfNull(Value(QString())).toText()};
}

void StoreNewListImportance(db::Database& company, qint16 importance)
{
    db::Recordset setup = OpenNewListSetup(company);
    // The row must be in edit mode before the field is set, and update is what saves it.
    setup.edit();
    setup.setValue(u"N5", Value(importance));
    setup.update();
}

} // namespace vesk::lists
