/*
 * Finds the names that stand on more than one item line of a list, then reads each name's lines
 * from cheapest to dearest and writes their marks, committing all names together at the end.
 */
#include "purchasing/LowestCostMarking.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "purchasing/TargetLines.h"

namespace vesk::purchasing {

void MarkLowestCostItems(db::Database& company, const QString& strTargetCombo, Progress& progress)
{
    const std::vector<Value> list = listParameters(strTargetCombo);
    db::Transaction transaction(company);
    // Count passes over nulls, so lines whose name is null never form a group.
    db::Recordset names = company.openRecordset(
        QStringLiteral("SELECT [List Bodies].[Item Name] FROM [List Bodies]") + itemLinesCriterion() +
            QStringLiteral(" AND [List Bodies].[Line Number] > 0 GROUP BY [List Bodies].[Item Name] HAVING "
                           "Count([List Bodies].[Item Name]) > 1"),
        db::RecordsetType::Snapshot, list);
    if (names.eof())
        return;
    progress.setLines(QStringLiteral("Checking Costs of Like-Named Items . . ."),
                      QStringLiteral("List #: ") + strTargetCombo);
    // The names are read out in full before the first line is edited, so the marking doesn't run
    // inside the grouping query.
    QStringList grouped;
    for (; !names.eof(); names.moveNext())
        grouped << names.value(0).toText();
    for (const QString& name : grouped) {
        // A fresh copy for each name keeps `list` unchanged; the name goes last because its
        // placeholder follows those of the list criterion.
        std::vector<Value> parameters = list;
        parameters.emplace_back(name);
        // The items without a cost (none, or none above 0) come last and are never the lowest.
        db::Recordset lines = company.openRecordset(
            QStringLiteral("SELECT [List Bodies].[Logical Field], Items.[Ing LCD Cost] "
                           "FROM [List Bodies] INNER JOIN Items ON [List Bodies].[Item Record Number] = "
                           "Items.[Record Number]") +
                itemLinesCriterion() +
                QStringLiteral(
                    " AND [List Bodies].[Item Name] = ? ORDER BY IIf(Nz(Items.[Ing LCD Cost], 0) > 0, 0, 1), "
                    "Items.[Ing LCD Cost], [List Bodies].[Line Number]"),
            db::RecordsetType::Dynaset, parameters);
        for (bool first = true; !lines.eof(); lines.moveNext(), first = false) {
            // Costs of 0, 0.12 and 0.10 arrive as 0.10, 0.12, 0 and get Y, N, N. Where even the
            // first has no cost above 0, the whole group gets N.
            const bool lowest = first && lines.value(u"Ing LCD Cost").orIfNull(Value(0.0)).toDouble() > 0;
            lines.edit();
            lines.setValue(u"Logical Field", Value(lowest ? QStringLiteral("Y") : QStringLiteral("N")));
            lines.update();
        }
    }
    transaction.commit();
}

} // namespace vesk::purchasing
