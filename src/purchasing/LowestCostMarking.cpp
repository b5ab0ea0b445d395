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
    db::Recordset names = company.openRecordset(
        QStringLiteral("SELECT [List Bodies].[Item Name] FROM [List Bodies]") + itemLinesCriterion() +
            QStringLiteral(" AND [List Bodies].[Line Number] > 0 GROUP BY [List Bodies].[Item Name] HAVING "
                           "Count([List Bodies].[Item Name]) > 1"),
        db::RecordsetType::Snapshot, list);
    if (names.eof())
        return;
    progress.setLines(QStringLiteral("Checking Costs of Like-Named Items . . ."),
                      QStringLiteral("List #: ") + strTargetCombo);
    QStringList grouped;
    for (; !names.eof(); names.moveNext())
        grouped << names.value(0).toText();
    for (const QString& name : grouped) {
        std::vector<Value> parameters = list;
        parameters.emplace_back(name);
        db::Recordset lines = company.openRecordset(
            QStringLiteral("SELECT [List Bodies].[Logical Field] FROM [List Bodies] INNER JOIN Items ON "
                           "[List Bodies].[Item Record Number] = Items.[Record Number]") +
                itemLinesCriterion() +
                QStringLiteral(" AND [List Bodies].[Item Name] = ? ORDER BY Items.[Ing LCD Cost], "
                               "[List Bodies].[Line Number]"),
            db::RecordsetType::Dynaset, parameters);
        for (bool first = true; !lines.eof(); lines.moveNext(), first = false) {
            lines.edit();
            lines.setValue(u"Logical Field", Value(first ? QStringLiteral("Y") : QStringLiteral("N")));
            lines.update();
        }
    }
    transaction.commit();
}

} // namespace vesk::purchasing
