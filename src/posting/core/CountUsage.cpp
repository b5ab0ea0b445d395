#include "posting/core/CountUsage.h"

#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"

namespace vesk::posting {

CountUsage::CountUsage(db::Database& dbCompany, const DateTime& postingTime)
    : m_context(dbCompany, m_quiet), m_postingTime(postingTime)
{
    OpenRunTables(m_context);
}

CountUsage::~CountUsage()
{
    CloseRunTables(m_context);
}

bool CountUsage::seekLastRecordBeforeCount(qint32 item)
{
    // Line number 0 is below every line of the list: the seek lands before the list's own time.
    ActivityRecord key;
    key.itemRecordNumber = item;
    key.postingDateTime = Value(m_postingTime);
    key.transactionNumber = 0;
    return SeekPriorRecord(m_context, key);
}

MasterPriorBalance CountUsage::GetMasterPriorBalance(qint32 lngMasterItem)
{
    MasterPriorBalance prior;
    if (!seekLastRecordBeforeCount(lngMasterItem))
        return prior;
    const db::Recordset& table = m_context.rsActivity;
    prior.blnMasterHasBalance = true;
    prior.dblPriorQty = table.value(m_context.activityFields.periodicQtyOnHand).toDouble();
    prior.curPriorValue = table.value(m_context.activityFields.periodicValOnHand).toCurrency();
    return prior;
}

double CountUsage::GetMemberUsage(const GroupMemberLine& member, double dblStockPerPurchase)
{
    if (member.memberType == u"Receiving-Only")
        return 0;
    const PreparedLine& line = member.line;
    double dblMemberUsage = -(line.inStockUnits() ? line.quantity / dblStockPerPurchase : line.quantity);
    DateTime lastCount = *DateTime::fromParts(1900, 1, 1);

    // Without a record before the count the member had nothing: all it holds now was taken on since.
    if (seekLastRecordBeforeCount(line.item)) {
        db::Recordset& table = m_context.rsActivity;
        const ActivityFields& f = m_context.activityFields;
        for (; !table.bof(); table.movePrevious()) {
            if (LongOf(table.value(f.item)) != line.item)
                break;
            if (LongOf(table.value(f.transactionNumber)) == 0)
                continue;
            const QString type = TextOf(table.value(f.type));
            dblMemberUsage += table.value(f.quantity).toDouble() * UsageFactor(type);
            lastCount = table.value(f.postingDateTime).toDate();
            if (IsCountType(type))
                break;
        }
    }
    if (member.memberType == u"Non-Receiving")
        dblMemberUsage += receivingOnlyReceipts(member.listNumber, lastCount);
    return dblMemberUsage;
}

// The receipts of the group's receiving-only members from `since` (inclusive) to the posting time
// (exclusive). One sum over the rows that the per-time sums of the grouped statement would add up.
double CountUsage::receivingOnlyReceipts(qint32 group, const DateTime& since)
{
    db::Recordset receipts = m_context.dbCompany.openRecordset(
        QStringLiteral("SELECT Sum([Activity File].Quantity) AS SumOfQuantity FROM [Item Groups] INNER JOIN "
                       "[Activity File] ON [Item Groups].[Item Record Number] = [Activity File].[Item Record "
                       "Number] WHERE [Item Groups].[List Number] = ? AND [Item Groups].[Member Type] = "
                       "'Receiving-Only' AND [Activity File].[Posting Date & Time] >= ? AND [Activity "
                       "File].[Posting Date & Time] < ? AND [Activity File].Type = 'RE'"),
        db::RecordsetType::Snapshot, {Value(group), Value(since), Value(m_postingTime)});
    const Value sum = receipts.eof() ? Value::null() : receipts.value(u"SumOfQuantity");
    return sum.isNull() ? 0 : sum.toDouble();
}

} // namespace vesk::posting
