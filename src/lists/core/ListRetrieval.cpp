/*
 * Changes the stored lines of one list by SQL when the list is retrieved: costs, quantities and
 * extended values, as the given steps ask. ApplyRetrievalSteps does not look at the posted status,
 * so callers settle that first with retrievalMayChangeLines.
 */
#include "lists/core/ListRetrieval.h"

#include "lists/core/ListTypes.h"
#include "lists/core/WeighedCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

// The item's purchase cost, gross or net of its discount and surcharge (as new lines are costed).
QString purchaseCost(bool netCost)
{
    if (!netCost)
        return QStringLiteral("Nz([Pur Unit Cost], 0)");
    // Both percentages are taken from the gross cost: 100 with a discount of 10 and a surcharge of
    // 5 gives 100 - 10 + 5 = 95.
    return QStringLiteral(
        "(Nz([Pur Unit Cost], 0) - Nz([Pur Unit Cost], 0) * Nz([Discount Percent], 0) / 100 + "
        "Nz([Pur Unit Cost], 0) * Nz([Surcharge Percent], 0) / 100)");
}

} // namespace

bool retrievalMayChangeLines(qint16 postedStatus)
{
    return postedStatus <= 0;
}

void ApplyRetrievalSteps(db::Database& company, const QString& listType, qint32 serialNumber,
                         const RetrievalSteps& steps)
{
    const std::vector<Value> list{Value(listType), Value(serialNumber)};
    // Holds the steps together, so that a list is not left with new costs beside old values when a
    // later step fails.
    db::Transaction transaction(company);
    if (steps.updateCosts)
        company.execute(QStringLiteral("UPDATE [ListBodiesQuery] SET [Unit Cost] = IIf([Unit Type] = 'S', "
                                       "Nz([Selling Price], 0), ") +
                            purchaseCost(steps.netCost) +
                            QStringLiteral(" / IIf([Unit Type] = 'I' And Nz([Stk To Pur Conv], 0) <> 0, "
                                           "[Stk To Pur Conv], 1)) WHERE [Type] = ? AND [Serial Number] = ? "
                                           "AND [Item Record Number] In (SELECT [Record Number] FROM Items)"),
                        list, db::OnRowError::Fail);
    if (steps.resetQuantities)
        company.execute(
            QStringLiteral("UPDATE [List Bodies] SET Quantity = 0, [Extended Amt] = 0 WHERE [Type] = ? "
                           "AND [Serial Number] = ?"),
            list, db::OnRowError::Fail);
    // Runs last because the values are made from the costs and quantities the steps above may have
    // changed.
    if (steps.recomputeValues)
        ExtendLineValues(company, listType, serialNumber);
    transaction.commit();
}

void ExtendValuesByListType(db::Database& company, const QString& listType, qint32 serialNumber)
{
    const db::Recordset type =
        company.openRecordset(QStringLiteral("SELECT * FROM [List Types] WHERE [Code] = ?"),
                              db::RecordsetType::Snapshot, {Value(listType)});
    // A code without a type row reads as all settings off, so its lines stay as they are.
    if (readListTypeSettings(type).valueReset)
        ApplyRetrievalSteps(company, listType, serialNumber, {.recomputeValues = true});
}

} // namespace vesk::lists
