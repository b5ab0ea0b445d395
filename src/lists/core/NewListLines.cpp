/*
 * Turns an item or a piece of text into a list line and stores it in List Bodies. The list type's
 * settings and the item's row are read first, and itemLine combines them into a line with its unit
 * and cost, while textLine makes lines that carry only text. AddLineToList picks a line number and
 * writes in one transaction; writeListLine writes at a number the caller has already chosen.
 * Neither writer checks itemFitsList, so a caller that wants the rule kept must ask it beforehand.
 */
#include "lists/core/NewListLines.h"

#include <algorithm>
#include <vector>

#include <QStringList>

#include "items/core/NetCost.h"
#include "lists/core/ListLineOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

double numberOf(const Value& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

// A percentage as the item keeps it, read as a number from its text.
double percentOf(const Value& value)
{
    // Val reads as far as the text is numeric, so "7.5 net" counts as 7.5 and text without a
    // leading number as 0.
    return value.isNull() ? 0.0 : vb::Val(value.toText());
}

bool isSet(const Value& value)
{
    // A Null flag counts as not set.
    return !value.isNull() && value.toBool();
}

// The statement that writes a line with the fields it sets: with or without a unit, with or without a
// repost mark. Made once each, as a process writes lines by the hundred thousand.
const QString& lineInsert(bool withUnit, bool withRepostStatus)
{
    // The column order here is a contract with writeListLine, which lists its values in the same
    // sequence: nine fixed ones, then the three unit fields, then the repost mark. A column added
    // here needs its value at the same place there.
    auto make = [](bool unit, bool repost) {
        QString columns = QStringLiteral("[Type], [Serial Number], [Line Number], [Item Name], [Item Record "
                                         "Number], Quantity, [Extended Amt], [Logical Field], [Mark Status]");
        int count = 9;
        if (unit) {
            columns += QStringLiteral(", [Unit Type], [Unit Cost], [Unit Name]");
            count += 3;
        }
        if (repost) {
            columns += QStringLiteral(", [Repost Status]");
            ++count;
        }
        // The first mark has no comma, so the loop adds count - 1 more: 9 marks for a plain line,
        // 12 with a unit, 13 with a unit and a repost mark.
        QString placeholders = QStringLiteral("?");
        for (int i = 1; i < count; ++i)
            placeholders += QStringLiteral(", ?");
        return QStringLiteral("INSERT INTO [List Bodies] (") + columns + QStringLiteral(") VALUES (") +
               placeholders + u')';
    };
    // Indexed by the two flags, false as 0 and true as 1. Being static, the strings outlive the
    // call, so returning a reference is valid.
    static const QString statements[2][2] = {{make(false, false), make(false, true)},
                                             {make(true, false), make(true, true)}};
    return statements[withUnit][withRepostStatus];
}

} // namespace

NewLineSettings readNewLineSettings(db::Database& company, const QString& listType)
{
    db::Recordset type = company.openRecordset(
        QStringLiteral("SELECT [Net Cost], [Added Item Type] FROM [List Types] WHERE [Code] = ?"),
        db::RecordsetType::Snapshot, {Value(listType)});
    // A type that is not on file gives default settings instead of an error.
    if (type.eof())
        return {};
    return {.netCost = isSet(type.value(u"Net Cost")),
            .addedItemType = textOf(type.value(u"Added Item Type"))};
}

std::optional<ItemForLine> readItemForLine(db::Database& company, qint32 recordNumber)
{
    db::Recordset item = company.openRecordset(
        QStringLiteral(
            "SELECT [Record Number], [Item Name], [Pur Unit Cost], [Discount Percent], [Surcharge "
            "Percent], [Stk To Pur Conv], [Selling Price], [New File Type], [Stock Unit], [Purchase "
            "Unit], [Sales Unit] FROM Items WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(recordNumber)});
    if (item.eof())
        return std::nullopt;
    // The percentages and the conversion are kept as Values; itemLine and its helpers decide what
    // a Null among them means.
    return ItemForLine{.recordNumber = recordNumber,
                       .itemName = textOf(item.value(u"Item Name")),
                       .purUnitCost = numberOf(item.value(u"Pur Unit Cost")),
                       .discountPercent = item.value(u"Discount Percent"),
                       .surchargePercent = item.value(u"Surcharge Percent"),
                       .stkToPurConv = item.value(u"Stk To Pur Conv"),
                       .sellingPrice = numberOf(item.value(u"Selling Price")),
                       .newFileType = int(numberOf(item.value(u"New File Type"))),
                       .stockUnit = textOf(item.value(u"Stock Unit")),
                       .purchaseUnit = textOf(item.value(u"Purchase Unit")),
                       .salesUnit = textOf(item.value(u"Sales Unit"))};
}

double stockUnitsPerPurchaseUnit(const Value& stkToPurConv)
{
    const double conversion = numberOf(stkToPurConv);
    // A conversion of Null or 0 counts as 1, which keeps the division in itemLine defined: a cost
    // of 24 with conversion 12 gives 2 per stock unit, and with none it stays 24.
    return conversion == 0 ? 1.0 : conversion;
}

QString listUnitName(const QString& unitType, int newFileType, const QString& stockUnit,
                     const QString& purchaseUnit, const QString& salesUnit)
{
    // The tests are not exclusive. Unit "S" with file type 3 joins the stock and the sales unit,
    // so "Each" and "Pack" give "EachPack". Unit "B" with a file type below 3 meets no test and
    // gets an empty name.
    QString name;
    if (unitType == u"I" || newFileType > 2)
        name += stockUnit.left(8);
    if (unitType == u"P" && newFileType < 3)
        name += purchaseUnit.left(8);
    if (unitType == u"S")
        name += salesUnit.left(8);
    // Each part is already cut to 8 characters; this cut keeps a joined name within the same
    // length.
    return name.left(8);
}

NewListLine itemLine(const ItemForLine& item, const NewLineSettings& settings, LineWriter writer)
{
    NewListLine line{.itemName = item.itemName, .itemRecordNumber = item.recordNumber};
    double cost = item.purUnitCost;
    // The net cost replaces the purchase cost before the conversion, so the per-stock-unit cost
    // below is net as well.
    if (settings.netCost)
        cost = items::NetCost(cost, percentOf(item.surchargePercent), percentOf(item.discountPercent));
    const double perStockUnit = cost / stockUnitsPerPurchaseUnit(item.stkToPurConv);
    const QString& added = settings.addedItemType;
    if (added == u"I") {
        line.unitType = QStringLiteral("I");
        line.unitCost = perStockUnit;
    } else if (added == u"S") {
        // A pick list line for an item whose file type is not 2 is labelled "I", yet it still
        // carries the selling price, as the "S" line does.
        line.unitType = writer == LineWriter::PickList && item.newFileType != 2 ? QStringLiteral("I")
                                                                                : QStringLiteral("S");
        line.unitCost = item.sellingPrice;
    } else if (added == u"B") {
        line.unitType = QStringLiteral("B");
        line.unitCost = cost;
    } else if (added == u"V" || added == u"P") {
        // For "V" and "P" the item's file type picks the unit. With a cost of 24 and a conversion
        // of 12, type 1 gives "P" at 24, type 2 gives "S" at 2 and type 3 gives "B" at 24.
        switch (item.newFileType) {
        case 0:
        case 1:
            line.unitType = QStringLiteral("P");
            line.unitCost = cost;
            break;
        case 2:
            line.unitType = QStringLiteral("S");
            line.unitCost = perStockUnit;
            break;
        case 3:
        case 4:
            line.unitType = QStringLiteral("B");
            line.unitCost = cost;
            break;
        // Other file types, 5 for instance, leave the unit type unset, and the line is then
        // written without its unit columns.
        default:
            break;
        }
    }
    // Runs after the unit type is settled, because the name depends on the type finally chosen,
    // including the pick list's switch from "S" to "I".
    if (line.unitType)
        line.unitName =
            listUnitName(*line.unitType, item.newFileType, item.stockUnit, item.purchaseUnit, item.salesUnit);
    // Only pick list lines carry a repost mark; for other writers the column is left out of the
    // INSERT.
    if (writer == LineWriter::PickList)
        line.repostStatus = QStringLiteral("N");
    return line;
}

NewListLine textLine(LineKind kind, const QString& heading)
{
    // None of these lines sets a unit type, so they are stored without unit columns. A blank line
    // holds one space rather than empty text, and any kind other than Blank and Page takes the
    // heading as its text.
    switch (kind) {
    case LineKind::Blank:
        return {.itemName = QStringLiteral(" ")};
    case LineKind::Page:
        return {.itemName = QStringLiteral("[New Page]")};
    default:
        return {.itemName = heading};
    }
}

bool itemFitsList(const QString& listType, const QString& memberType, int newFileType)
{
    struct Rule {
        QStringList types;
        const char* refusedRole;
        std::vector<int> acceptedTypes;
    };
    static const std::vector<Rule> rules{
        {{QStringLiteral("AG"), QStringLiteral("AL"), QStringLiteral("RQ"), QStringLiteral("CS"),
          QStringLiteral("WS")},
         "Receiving-Only",
         {0, 1, 2, 3, 4}},
        {{QStringLiteral("BC"), QStringLiteral("BU"), QStringLiteral("DB"), QStringLiteral("OH"),
          QStringLiteral("TS")},
         "Receiving-Only",
         {0, 1, 3, 4}},
        {{QStringLiteral("PO"), QStringLiteral("QU"), QStringLiteral("RE")}, "Non-Receiving", {0, 1, 3, 4}},
        {{QStringLiteral("PR")}, "Receiving-Only", {3, 4}},
        {{QStringLiteral("SS")}, "Receiving-Only", {1, 2, 5}},
        {{QStringLiteral("MP")}, "Receiving-Only", {2}},
    };
    // Each list type stands in one rule only, and that rule decides. The refused role is tested
    // before the file type: on a "PR" list a "Receiving-Only" item is turned down even with type
    // 3, while any other role passes with 3 or 4. The role must match exactly, case included.
    for (const Rule& rule : rules) {
        if (!rule.types.contains(listType))
            continue;
        if (memberType == QLatin1String(rule.refusedRole))
            return false;
        return std::find(rule.acceptedTypes.begin(), rule.acceptedTypes.end(), newFileType) !=
               rule.acceptedTypes.end();
    }
    // A list type that no rule names accepts every item.
    return true;
}

void writeListLine(db::Database& company, const ListKey& list, qint64 lineNumber, const NewListLine& line)
{
    // The nine values every line has, in lineInsert's column order; the optional groups must
    // follow in the order unit, then repost mark.
    std::vector<Value> values{
        Value(list.type),        Value(list.serial),           Value(double(lineNumber)),
        Value(line.itemName),    Value(line.itemRecordNumber), line.quantity,
        Value(line.extendedAmt), Value(QStringLiteral("Y")),   Value(QStringLiteral("N"))};
    // Cost and name are written only along with a unit type, so a cost set on a line without one
    // is not stored.
    if (line.unitType)
        values.insert(values.end(), {Value(*line.unitType), Value(line.unitCost), Value(line.unitName)});
    if (line.repostStatus)
        values.push_back(Value(*line.repostStatus));
    company.execute(lineInsert(line.unitType.has_value(), line.repostStatus.has_value()), values,
                    db::OnRowError::Fail);
}

qint64 AddLineToList(db::Database& company, const ListKey& list, std::optional<qint32> abovePosition,
                     const NewListLine& line)
{
    // Choosing the number and writing the line share one transaction, so the number and the line
    // that uses it are committed together.
    db::Transaction transaction(company);
    ListLineOrder order(company, list);
    // A position counts only when the list already has lines; on an empty list, or with no
    // position given, the line is appended.
    const qint64 number =
        abovePosition && order.lineCount() > 0 ? order.numberAbove(*abovePosition) : order.numberForAppend();
    writeListLine(company, list, number, line);
    transaction.commit();
    return number;
}

} // namespace vesk::lists
