/*
 * Copies the lines of one list into another list's rows, choosing them by kind and adapting them
 * to the new type. CopyListLines reads the source in line order with the filter from
 * lineKindsCondition, drops item lines that CheckLineExcludedForType rules out, passes the rest
 * through convertLine and inserts them one by one. The exclusion rules live in one table keyed by
 * target type. Units and prices change where just one side is a sales log; otherwise the stored
 * values go across as they are.
 */
#include "lists/core/ListLineCopy.h"

#include <algorithm>
#include <array>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"

namespace vesk::lists {

namespace {

// Who may not stand on a list of the types: the group role left out and the item types left out.
struct TypeExclusion {
    std::array<const char*, 5> types;
    const char* memberType;
    std::array<int, 5> itemTypes;
};
// Fills the unused itemTypes slots with a value outside the item types 0 to 5 that the rules name.
constexpr int none = -1;
// A type belongs to one row, and the search stops at the first row that holds it, so a type added
// to a second row would still follow the upper one.
constexpr TypeExclusion typeExclusions[] = {
    {{"AG", "AL", "RQ", "CS", "WS"}, "Receiving-Only", {5, none, none, none, none}},
    {{"BC", "BU", "DB", "OH", "TS"}, "Receiving-Only", {2, 5, none, none, none}},
    {{"PO", "QU", "RE", nullptr, nullptr}, "Non-Receiving", {2, 5, none, none, none}},
    {{"PR", nullptr, nullptr, nullptr, nullptr}, "Receiving-Only", {0, 1, 2, 5, none}},
    {{"SS", nullptr, nullptr, nullptr, nullptr}, "Receiving-Only", {0, 3, 4, none, none}},
    {{"MP", nullptr, nullptr, nullptr, nullptr}, "Receiving-Only", {0, 1, 3, 4, 5}},
};

const QString salesLog = QStringLiteral("SS");

bool sameType(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

double numberOr(const Value& value, double fallback)
{
    return value.isNull() || value.isEmpty() ? fallback : value.toDouble();
}

// Stock units per purchase unit; none or 0 counts as 1, as everywhere a line's cost is derived.
double stockPerPurchaseUnit(const db::Recordset& line)
{
    const double conversion = numberOr(line.value(u"Stk To Pur Conv"), 0);
    return conversion == 0 ? 1 : conversion;
}

struct ConvertedLine {
    Value unitType;
    Value quantity;
    Value unitCost;
    Value extended;
};

// Into a sales log, 2 "P" with 12 stock units each and a selling price of 1.50 become 24 "S" at
// 1.50, extended 36.00. Out of one, 24 units with a purchase cost of 18.00 per 12 become 24 "I" at
// 1.50, again 36.00.
ConvertedLine convertLine(const db::Recordset& line, const QString& sourceType, const QString& targetType)
{
    const bool hasItem = numberOr(line.value(u"Item Record Number"), 0) != 0;
    const bool intoSales = sameType(targetType, salesLog) && !sameType(sourceType, salesLog);
    const bool outOfSales = sameType(sourceType, salesLog) && !sameType(targetType, salesLog);
    if (hasItem && intoSales) {
        const bool purchaseUnits = line.value(u"Unit Type").orIfNull(Value(QString())).toText() == u"P";
        const double quantity =
            numberOr(line.value(u"Quantity"), 0) * (purchaseUnits ? stockPerPurchaseUnit(line) : 1);
        const double price = numberOr(line.value(u"Selling Price"), 0);
        return {Value(QStringLiteral("S")), Value(quantity), Value(price),
                Value(Currency::fromDouble(quantity * price))};
    }
    if (hasItem && outOfSales) {
        // A stock-unit line is costed per stock unit: the purchase unit's cost would overstate its
        // value by the stock units in a purchase unit.
        const double quantity = numberOr(line.value(u"Quantity"), 0);
        const double cost = numberOr(line.value(u"Pur Unit Cost"), 0) / stockPerPurchaseUnit(line);
        return {Value(QStringLiteral("I")), Value(quantity), Value(cost),
                Value(Currency::fromDouble(quantity * cost))};
    }
    // Reached by lines without an item, by copies between two sales logs and by copies where
    // neither side is one.
    return {line.value(u"Unit Type"), line.value(u"Quantity"), line.value(u"Unit Cost"),
            line.value(u"Extended Amt")};
}

} // namespace

// The text starts with " AND " and must follow an existing WHERE condition. It carries its values
// as literals, so the caller's parameter list stays the same; a pair with both or neither flag set
// adds nothing.
QString lineKindsCondition(const LineKinds& kinds)
{
    if (kinds.allLines)
        return {};
    QString condition;
    if (kinds.yesLines && !kinds.noLines)
        condition = QStringLiteral(" AND [Logical Field] = 'Y'");
    else if (kinds.noLines && !kinds.yesLines)
        condition = QStringLiteral(" AND [Logical Field] <> 'Y'");
    if (kinds.markedLines && !kinds.unmarkedLines)
        condition.prepend(QStringLiteral(" AND [Mark Status] = 'Y'"));
    else if (kinds.unmarkedLines && !kinds.markedLines)
        condition.prepend(QStringLiteral(" AND [Mark Status] <> 'Y'"));
    return condition;
}

// For "PR", item type 5 is left out and type 3 may stand, unless its Member Type is
// "Receiving-Only". The member role is tested first, so it excludes a line even when the item type
// is missing.
bool CheckLineExcludedForType(const QString& listType, const Value& newFileType, const Value& memberType)
{
    for (const TypeExclusion& exclusion : typeExclusions) {
        const bool ruled = std::any_of(exclusion.types.begin(), exclusion.types.end(), [&](const char* type) {
            return type && sameType(listType, QString::fromLatin1(type));
        });
        if (!ruled)
            continue;
        if (!memberType.isNull() &&
            memberType.toText().compare(QString::fromLatin1(exclusion.memberType), Qt::CaseInsensitive) == 0)
            return true;
        if (newFileType.isNull() || newFileType.isEmpty())
            return false;
        const int itemType = newFileType.toInteger();
        return std::find(exclusion.itemTypes.begin(), exclusion.itemTypes.end(), itemType) !=
               exclusion.itemTypes.end();
    }
    return false;
}

void CopyListLines(db::Database& company, const QString& sourceType, qint32 sourceSerialNumber,
                   const LineCopyTarget& target, const LineKinds& kinds)
{
    db::Recordset source = company.openRecordset(
        QStringLiteral("SELECT * FROM [ListBodiesQuery] WHERE [Type] = ? AND [Serial Number] = ?") +
            lineKindsCondition(kinds) + QStringLiteral(" ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(sourceType), Value(sourceSerialNumber)});
    if (source.eof())
        return;
    // Within one type every item may stand where it stood.
    const bool checkItems = !sameType(sourceType, target.type);
    // The fourteen columns and the values passed in the loop match by position, so a column added
    // here needs its value at the same place there.
    const QString insert = QStringLiteral(
        "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Actual Line Number], [Item "
        "Name], [Item Record Number], [Unit Type], [Quantity], [Unit Cost], [Extended Amt], [Extended "
        "Desc], [Logical Field], [Mark Status], [Unit Name]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    for (; !source.eof(); source.moveNext()) {
        const Value item = source.value(u"Item Record Number");
        // A skipped line leaves a gap in both numbers, because the lines that follow keep the
        // source's Line Number and Actual Line Number.
        if (checkItems && numberOr(item, 0) != 0 &&
            CheckLineExcludedForType(target.type, source.value(u"New File Type"),
                                     source.value(u"Member Type")))
            continue;
        const ConvertedLine line = convertLine(source, sourceType, target.type);
        company.execute(insert,
                        {Value(target.type), Value(target.serialNumber), source.value(u"Line Number"),
                         source.value(u"Actual Line Number"), source.value(u"Item Name"), item, line.unitType,
                         line.quantity, line.unitCost, line.extended, source.value(u"Extended Desc"),
                         source.value(u"Logical Field"), source.value(u"Mark Status"),
                         source.value(u"Unit Name")},
                        db::OnRowError::Fail);
    }
}

} // namespace vesk::lists
