#include "posting/core/GroupCostsAndTransfers.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/PostingContext.h"

namespace vesk::posting {

namespace {

bool yesNo(const Value& field)
{
    return field.orIfNull(Value(false)).toBool();
}

GroupListHeader readHeaderView(db::Database& dbCompany, const QString& strComboNumber)
{
    db::Recordset view = dbCompany.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW [List Headers].*, [List Types].[Net Cost], [List Types].[Cost Source], "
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
    header.postingDateTime = view.value(u"Posting Date & Time");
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

// The lines the group step works on, in line order, each with its item's group (the first `Item Groups` row of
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
    const PreparedLineReader reader(lines);
    const int actualLineNumber = lines.fieldPosition(u"Actual Line Number");
    for (; !lines.eof(); lines.moveNext()) {
        GroupLine line{reader.read(), lines.value(actualLineNumber), 0};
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

// The statement that sets the costs of a group's items (the proxy and every member) from a line's unit
// cost, each item by its own discount, surcharge, conversions and yield: one statement a group, the
// arithmetic of a walk over the items written as SQL, step for step in the same order, so the values
// come out the same. An empty percentage counts 0, an empty or zero yield 100, an empty or zero
// `Stk To Pur Conv` 1 (as everywhere a quantity is converted with it). `Use LCD Conv` counts LCD units
// in a stock unit: a net cost per purchase unit is first brought to the stock unit; without it the
// item keeps its `Ing LCD Cost`. Every "{u}" stands for the line's unit cost.
QString costStatement(bool netCost, bool stockUnits)
{
    const QString d = QStringLiteral("({u} * (Nz([Discount Percent], 0) / 100))");
    const QString s = QStringLiteral("({u} * (Nz([Surcharge Percent], 0) / 100))");
    const QString gross = netCost ? QStringLiteral("(({u} + %1) - %2)").arg(d, s) : QStringLiteral("{u}");
    const QString net = netCost ? QStringLiteral("{u}") : QStringLiteral("(({u} - %1) + %2)").arg(d, s);
    const QString c = QStringLiteral("IIf(Nz([Stk To Pur Conv], 0) = 0, 1, [Stk To Pur Conv])");
    const QString atYield =
        QStringLiteral("((100 / IIf(Nz([Yield Percent], 0) = 0, 100, [Yield Percent])) * %1)").arg(net);
    const QString netPerStock = stockUnits ? atYield : QStringLiteral("(%1 / %2)").arg(atYield, c);
    const QString hasLcd = QStringLiteral("Nz([Use LCD Conv], 0) > 0");
    return QStringLiteral(
               "UPDATE Items SET [Pur Unit Cost] = %1, [Ing LCD Cost] = IIf(%2, %3 * Nz([Ing LCD-2-Use "
               "Conv], 0) / IIf(%2, [Use LCD Conv], 1), [Ing LCD Cost]) WHERE [Record Number] IN "
               "(SELECT [Item Record Number] FROM [Item Groups] WHERE [List Number] = ?)")
        .arg(stockUnits ? QStringLiteral("(%1 * %2)").arg(gross, c) : gross, hasLcd, netPerStock);
}

void rollDown(db::Database& dbCompany, const GroupListHeader& header, const GroupLine& line)
{
    if (header.costSource == u"L" || header.costSource == u"G") {
        QString statement = costStatement(header.netCost, line.line.inStockUnits());
        const QString unitCost = QStringLiteral("{u}");
        std::vector<Value> parameters(statement.count(unitCost), Value(line.line.unitCost));
        statement.replace(unitCost, QStringLiteral("?"));
        parameters.push_back(Value(line.group));
        dbCompany.execute(statement, parameters, db::OnRowError::Fail);
    } else if (header.costSource == u"P") {
        dbCompany.execute(
            QStringLiteral("UPDATE DISTINCTROW [Item Groups] INNER JOIN Items ON [Item "
                           "Groups].[Item Record Number] = Items.[Record Number] SET "
                           "Items.[Selling Price] = ? WHERE (([Item Groups].[List Number]= ?))"),
            {Value(line.line.unitCost), Value(line.group)}, db::OnRowError::Fail);
    }
}

} // namespace

GroupListsOutcome ApplyGroupCostsAndTransfers(db::Database& dbCompany, const QString& strComboNumber,
                                              qint32& lngListsMade, Progress& progress)
{
    const GroupListHeader header = readHeaderView(dbCompany, strComboNumber);
    const std::vector<GroupLine> lines = chosenGroupLines(dbCompany, header);
    if (header.groupCosts) {
        // A group ends with the costs of its last line, whatever the lines before wrote; an item of two
        // groups with those of the later of their last lines. Rolling down each group's last line, in
        // the lines' order, leaves the items as rolling down every line does, with one write an item.
        std::unordered_map<qint32, std::size_t> lastLineOf;
        for (std::size_t i = 0; i < lines.size(); ++i)
            lastLineOf[lines[i].group] = i;
        std::vector<std::size_t> lastLines;
        for (const auto& [group, line] : lastLineOf)
            lastLines.push_back(line);
        std::sort(lastLines.begin(), lastLines.end());
        for (const std::size_t line : lastLines)
            rollDown(dbCompany, header, lines[line]);
    }
    if (!header.groupTransfers)
        return GroupListsOutcome::Posted;
    return MakeGroupTransferLists(dbCompany, header, lines, lngListsMade, progress);
}

} // namespace vesk::posting
