#include "posting/core/GroupCostsAndTransfers.h"

#include <unordered_map>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/PostingContext.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::posting {

namespace {

double numberOf(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

bool yesNo(const Value& field)
{
    return field.orIfNull(Value(false)).toBool();
}

GroupListHeader readHeaderView(db::Database& dbCompany, const QString& strComboNumber)
{
    db::Recordset view = dbCompany.openRecordset(
        QStringLiteral("SELECT DISTINCTROW [List Headers].*, [List Types].[Net Cost], [List Types].[Cost Source], "
                       "[List Types].Importance, [Report Classes].Description AS RCDescription FROM [Report "
                       "Classes] RIGHT JOIN ([List Headers] LEFT JOIN [List Types] ON [List Headers].Type = [List "
                       "Types].Code) ON [Report Classes].Name = [List Headers].[Report Class] WHERE [List "
                       "Headers].[Combo Number]= ?"),
        db::RecordsetType::Snapshot, {Value(strComboNumber)});
    if (view.eof())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    GroupListHeader header;
    header.comboNumber = strComboNumber;
    header.groupCosts = yesNo(view.value(u"Group Costs"));
    header.groupTransfers = yesNo(view.value(u"Group Transfers"));
    header.postedStatus = view.value(u"Posted Status").orIfNull(Value(qint16(0))).toInteger();
    header.costSource = TextOf(view.value(u"Cost Source"));
    header.netCost = yesNo(view.value(u"Net Cost"));
    header.importance = view.value(u"Importance");
    header.rcDescription = TextOf(view.value(u"RCDescription"));
    header.date = view.value(u"Date");
    header.transferSourceId = TextOf(view.value(u"Transfer Source ID"));
    header.transferTargetId = TextOf(view.value(u"Transfer Target ID"));
    header.customerId = TextOf(view.value(u"Customer ID"));
    return header;
}

// The lines that take part, in line order, each with its item's group (the first `Item Groups` row of
// the item); lines of items in no group are left out.
std::vector<GroupLine> chosenGroupLines(db::Database& dbCompany, const GroupListHeader& header)
{
    const ListKey key = ListKeyOf(header.comboNumber);
    db::Recordset lines = dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [List Bodies] WHERE [List Bodies].[Type] = ? AND [Serial Number] = ? "
                       "ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(key.type), Value(key.serialNumber)});
    db::Recordset groups = dbCompany.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    groups.setIndex(QStringLiteral("Item"));

    std::vector<GroupLine> chosen;
    for (; !lines.eof(); lines.moveNext()) {
        GroupLine line{ReadPreparedLine(lines), lines.value(u"Actual Line Number"), 0};
        if (line.line.item <= 0 || IsTemporaryLine(line.actualLineNumber))
            continue;
        if (header.postedStatus > 0 && !line.line.changedSincePosting())
            continue;
        groups.seek(u"=", {Value(line.line.item)});
        if (groups.noMatch())
            continue;
        line.group = LongOf(groups.value(u"List Number"));
        chosen.push_back(line);
    }
    return chosen;
}

// The costs a line's unit cost gives one item of the group, by the item's own discount, surcharge,
// conversions and yield. An empty percentage counts 0, an empty or zero yield 100, an empty or zero
// `Stk To Pur Conv` 1 (as everywhere a quantity is converted with it).
void rollCostDownTo(db::Recordset& item, const PreparedLine& line, bool netCost)
{
    const double u = line.unitCost;
    const double d = u * (numberOf(item.value(u"Discount Percent")) / 100);
    const double s = u * (numberOf(item.value(u"Surcharge Percent")) / 100);
    const double gross = netCost ? (u + d) - s : u;
    double net = netCost ? u : (u - d) + s;
    double stockPerPurchase = recipes::conversionValue(item.value(u"Stk To Pur Conv"));
    if (stockPerPurchase == 0)
        stockPerPurchase = 1;
    double yield = numberOf(item.value(u"Yield Percent"));
    if (yield == 0)
        yield = 100;
    net = (100 / yield) * net;

    item.edit();
    item.setValue(u"Pur Unit Cost", Value(line.inStockUnits() ? gross * stockPerPurchase : gross));
    // `Use LCD Conv` counts LCD units in a stock unit: a net cost per purchase unit is first brought to
    // the stock unit.
    const double lcdPerStock = numberOf(item.value(u"Use LCD Conv"));
    if (lcdPerStock > 0) {
        const double netPerStock = line.inStockUnits() ? net : net / stockPerPurchase;
        item.setValue(u"Ing LCD Cost", Value(netPerStock * numberOf(item.value(u"Ing LCD-2-Use Conv")) / lcdPerStock));
    }
    item.update();
}

class CostRollDown {
public:
    explicit CostRollDown(db::Database& dbCompany)
        : m_db(dbCompany), m_items(dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table))
    {
        m_items.setIndex(QStringLiteral("Record Number"));
    }

    void rollDown(const GroupListHeader& header, const GroupLine& line)
    {
        if (header.costSource == u"L" || header.costSource == u"G") {
            // A group row whose item is gone is passed over: writing through the join would add an
            // item row of those fields alone.
            for (const qint32 item : itemsOf(line.group)) {
                m_items.seek(u"=", {Value(item)});
                if (!m_items.noMatch())
                    rollCostDownTo(m_items, line.line, header.netCost);
            }
        } else if (header.costSource == u"P") {
            m_db.execute(QStringLiteral("UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item "
                                        "Groups].[Item Record Number] = Items.[Record Number] SET "
                                        "Items.[Selling Price] = ? WHERE (([Item Groups].[List Number]= ?))"),
                         {Value(line.line.unitCost), Value(line.group)}, db::OnRowError::Fail);
        }
    }

private:
    const std::vector<qint32>& itemsOf(qint32 group)
    {
        const auto known = m_groups.find(group);
        if (known != m_groups.end())
            return known->second;
        std::vector<qint32> items;
        db::Recordset rows = m_db.openRecordset(
            QStringLiteral("SELECT [Item Record Number] FROM [Item Groups] WHERE [List Number] = ? ORDER BY "
                           "[Line Number]"),
            db::RecordsetType::Snapshot, {Value(group)});
        for (; !rows.eof(); rows.moveNext())
            items.push_back(LongOf(rows.value(0)));
        return m_groups.emplace(group, std::move(items)).first->second;
    }

    db::Database& m_db;
    db::Recordset m_items;
    std::unordered_map<qint32, std::vector<qint32>> m_groups;
};

} // namespace

GroupListsOutcome ApplyGroupCostsAndTransfers(db::Database& dbCompany, const QString& strComboNumber,
                                              qint32& lngListsMade, Progress& progress)
{
    const GroupListHeader header = readHeaderView(dbCompany, strComboNumber);
    const std::vector<GroupLine> lines = chosenGroupLines(dbCompany, header);
    if (header.groupCosts) {
        CostRollDown costs(dbCompany);
        for (const GroupLine& line : lines)
            costs.rollDown(header, line);
    }
    if (!header.groupTransfers)
        return GroupListsOutcome::Posted;
    return MakeGroupTransferLists(dbCompany, header, lines, lngListsMade, progress);
}

} // namespace vesk::posting
