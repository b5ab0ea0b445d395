/*
 * Turns a list type code into the settings that hold for the whole list: its activity type,
 * posting kind, further types and cost source. SetListPostingKind reads the `List Types` row
 * first, then the company's cost method, and only then applies the rules that depend on the code
 * itself, because these overrule the row. ListPostingKindOf adds the verdict whether the list can
 * be posted. GetPostingKindFactors then says what a kind does to an item's two running balances.
 */
#include "posting/core/PostingKinds.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "posting/core/StockWorth.h"

namespace vesk::posting {

namespace {

QString yesNo(const Value& field)
{
    return !field.isNull() && field.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Null gives "2" as a stored False does, so a missing `Update Item Cost` does not update the
// item's cost and a missing `Net Cost` means gross.
QString oneTwo(const Value& field)
{
    return !field.isNull() && field.toBool() ? QStringLiteral("1") : QStringLiteral("2");
}

qint16 numberOf(const Value& field)
{
    return field.isNull() ? qint16(0) : field.toInteger();
}

// A Null `Cost Method` arrives here as 0 through numberOf and so ends, like any number not listed,
// at 1.
qint16 costMethodCode(qint16 costMethod)
{
    switch (costMethod) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 5;
    default:
        return 1;
    }
}

// Unlike the cost method, 0 has a code of its own: a Null `Price Method` gives 0, while an
// unlisted number such as 7 gives 1.
qint16 priceMethodCode(qint16 priceMethod)
{
    switch (priceMethod) {
    case 0:
        return 0;
    case 2:
        return 3;
    default:
        return 1;
    }
}

struct TypeMapping {
    const char16_t* listTypes; // the list type codes, joined
    const char16_t* activityType;
    qint16 kind;
    const char16_t* secondaryTypes;
};

// Each list type code stands in one row only, so the order of the rows does not matter. BC shares
// the row of OH, so its records are written as OH, and BU and PO both write OR. No row gives
// PreparedItem, so no list type has that kind.
const TypeMapping Mappings[] = {
    {u"DB", u"DC", kind::NoStockChange, u""},    {u"QU", u"QU", kind::NoStockChange, u""},
    {u"RQ", u"RQ", kind::NoStockChange, u""},    {u"BU PO", u"OR", kind::NoStockChange, u""},
    {u"SS", u"SS", kind::Sale, u"DESP"},         {u"WS", u"WS", kind::Sale, u"DEWP"},
    {u"RE", u"RE", kind::Receipt, u""},          {u"TS", u"TS", kind::Transfer, u"DETP"},
    {u"OH BC", u"OH", kind::Count, u"SAUS"},     {u"PR", u"PR", kind::Production, u"DE"},
    {u"AG", u"AG", kind::ActivitySettings, u""}, {u"AL", u"AL", kind::ActivitySettings, u""},
};

const TypeMapping* mappingOf(const QString& listType)
{
    // Splitting at the spaces compares whole codes: "BU" and "PO" match their row, but "B", "BU
    // PO" and an empty text match nothing. The result points into the static table, so it stays
    // valid.
    for (const TypeMapping& mapping : Mappings)
        if (QString::fromUtf16(mapping.listTypes).split(u' ').contains(listType))
            return &mapping;
    return nullptr;
}

} // namespace

void ReadListTypeSettings(db::Database& database, qint16 intMode, const QString& strListType,
                          ListTypeSettings& udtSettings, bool& blnFound)
{
    // In this case `blnFound` also keeps the value the caller gave it.
    if (intMode != 1)
        return;
    db::Recordset types = database.openRecordset(QStringLiteral("List Types"), db::RecordsetType::Table);
    types.setIndex(QStringLiteral("PrimaryKey"));
    types.seek(u"=", {Value(strListType)});
    blnFound = !types.noMatch();
    if (!blnFound)
        return;
    udtSettings.view = yesNo(types.value(u"View"));
    udtSettings.update = yesNo(types.value(u"Update"));
    udtSettings.offerToReset = yesNo(types.value(u"Offer to Reset"));
    udtSettings.qtyReset = yesNo(types.value(u"Qty Reset"));
    udtSettings.valueReset = yesNo(types.value(u"Value Reset"));
    // A stored 0 becomes "1", and so does a Null, which numberOf reads as 0.
    udtSettings.valueSource = QString::number(numberOf(types.value(u"Value Source")) + 1);
    udtSettings.updateItemCost = oneTwo(types.value(u"Update Item Cost"));
    // Only the first letter counts. A Null gives an empty text, which SetListPostingKind takes as
    // the company's cost method.
    udtSettings.costSource = TextOf(types.value(u"Cost Source")).left(1);
    udtSettings.addedItemType = TextOf(types.value(u"Added Item Type")).left(1);
    udtSettings.netCost = oneTwo(types.value(u"Net Cost"));
}

void ReadCompanyPostingSettings(const QString& strSystemDbFile, CompanySettings& udtCompanySettings)
{
    db::Database system = db::Database::open(strSystemDbFile);
    db::Recordset companies = system.openRecordset(
        QStringLiteral("SELECT * FROM [User's Companies] WHERE [Active] = -1"), db::RecordsetType::Dynaset);
    // An added row has only `Active` set here. A field that is still Null reads as 0, which gives
    // price method 0 and cost method 1.
    if (companies.eof()) {
        companies.addNew();
        companies.setValue(u"Active", Value(true));
        companies.update();
    }
    companies.moveFirst();
    udtCompanySettings.quantityDecimalPlaces = numberOf(companies.value(u"Quantity Decimal Places"));
    udtCompanySettings.percentageDecimalPlaces = numberOf(companies.value(u"Percentage Decimal Places"));
    udtCompanySettings.normalMoneyDecimalPlaces = numberOf(companies.value(u"Normal $ Decimal Places"));
    udtCompanySettings.priceMethod = priceMethodCode(numberOf(companies.value(u"Price Method")));
    udtCompanySettings.costMethod = costMethodCode(numberOf(companies.value(u"Cost Method")));
    companies.close();
    system.close();
}

void SetListPostingKind(PostingContext& context, QString& strActivityType, QString& strSecondaryTypes,
                        qint16& intKind)
{
    // Set before anything is read, so that the early return for a missing row leaves the list
    // marked as not postable.
    context.intCostSource = NotPostable;
    strActivityType.clear();
    strSecondaryTypes.clear();

    // A type without its row has no settings of its own: posting it with whatever settings another
    // list left would value and cost it wrongly, so it is not posted at all.
    bool found = false;
    ReadListTypeSettings(context.dbCompany, 1, context.strPostListType, context.udtListTypeSettings, found);
    if (!found)
        return;

    // Has to come before the cost source is chosen, as the last branch below copies the company's
    // cost method.
    ReadCompanyCostMethod(context);

    const QString& costSource = context.udtListTypeSettings.costSource;
    if (costSource == u"P")
        context.intCostSource = context.strPostListType == u"DB" ? qint16(-9) : qint16(0);
    else if (costSource == u"L")
        context.intCostSource = 1;
    else
        context.intCostSource = context.intCompanyCostMethod;

    // Bottle counts are valued at the item's cost and never update it.
    if (context.strPostListType == u"BC") {
        // These replace what the row gave, so they must stay after ReadListTypeSettings.
        context.udtListTypeSettings.valueSource = QStringLiteral("1");
        context.udtListTypeSettings.updateItemCost = QStringLiteral("2");
    }

    const TypeMapping* mapping = mappingOf(context.strPostListType);
    if (!mapping)
        return;
    strActivityType = QString::fromUtf16(mapping->activityType);
    intKind = mapping->kind;
    strSecondaryTypes = QString::fromUtf16(mapping->secondaryTypes);
    // A stored number of 0 or more gives at least "1", so "0" sets these lists apart from those
    // with a value source.
    if (intKind == kind::ActivitySettings)
        context.udtListTypeSettings.valueSource = QStringLiteral("0");
}

// Looks at the code alone, without the database, so it gives a kind even for a type without a
// `List Types` row, which ListPostingKindOf reports as not postable.
qint16 PostingKindOf(const QString& strListType)
{
    const TypeMapping* mapping = mappingOf(strListType);
    return mapping ? mapping->kind : qint16(0);
}

ListPostingKind ListPostingKindOf(PostingContext& context)
{
    ListPostingKind posting;
    SetListPostingKind(context, posting.activityType, posting.secondaryTypes, posting.kind);
    // A code that has a row but no mapping already has a cost source here, so it is the empty
    // activity type that shows it cannot be posted.
    posting.postable = !posting.activityType.isEmpty() && context.intCostSource != NotPostable;
    return posting;
}

// For example, with a periodic balance of 10, a perpetual balance of 8 and a line of 3, a sale
// leaves 10 and 5, a receipt 13 and 11, a transfer 7 and 5, and a count 3 and 3. The default
// factors leave both balances as they were.
KindFactors GetPostingKindFactors(qint16 intKind)
{
    KindFactors factors;
    switch (intKind) {
    case kind::Sale:
        factors.perpetualLine = -1;
        break;
    case kind::Receipt:
    case kind::Production:
        factors.periodicLine = 1;
        factors.perpetualLine = 1;
        break;
    case kind::Transfer:
        factors.periodicLine = -1;
        factors.perpetualLine = -1;
        break;
    case kind::Count:
        factors.periodicPrior = 0;
        factors.perpetualPrior = 0;
        factors.periodicLine = 1;
        factors.perpetualLine = 1;
        break;
    default:
        break;
    }
    return factors;
}

} // namespace vesk::posting
