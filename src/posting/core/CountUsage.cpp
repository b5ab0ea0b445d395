#include "posting/core/CountUsage.h"

#include "posting/core/ActivityRecords.h"
#include "posting/core/CarryForward.h"
#include "posting/core/UsageSinceCount.h"

namespace vesk::posting {

CountUsage::CountUsage(db::Database& dbCompany, const DateTime& postingTime)
    : m_context(dbCompany, m_quiet), m_masters(dbCompany, m_quiet), m_postingTime(postingTime)
{
    OpenRunTables(m_context);
    OpenRunTables(m_masters);
}

CountUsage::~CountUsage()
{
    CloseRunTables(m_masters);
    CloseRunTables(m_context);
}

ActivityRecord CountUsage::keyBeforeCount(qint32 item) const
{
    // Line number 0 is below every line of the list: the key lies before the list's own time.
    ActivityRecord key;
    key.itemRecordNumber = item;
    key.postingDateTime = Value(m_postingTime);
    key.transactionNumber = 0;
    return key;
}

bool CountUsage::seekLastRecordBeforeCount(qint32 item)
{
    return SeekPriorRecord(m_masters, keyBeforeCount(item));
}

MasterPriorBalance CountUsage::GetMasterPriorBalance(qint32 lngMasterItem)
{
    MasterPriorBalance prior;
    if (!seekLastRecordBeforeCount(lngMasterItem))
        return prior;
    const db::Recordset& table = m_masters.rsActivity;
    prior.blnMasterHasBalance = true;
    prior.dblPriorQty = table.value(m_masters.activityFields.periodicQtyOnHand).toDouble();
    prior.curPriorValue = table.value(m_masters.activityFields.periodicValOnHand).toCurrency();
    return prior;
}

double CountUsage::GetMemberUsage(const GroupMemberLine& member, double dblStockPerPurchase)
{
    if (member.memberType == u"Receiving-Only")
        return 0;
    const PreparedLine& line = member.line;
    // Without a record before the count the member had nothing: all it holds now was taken on since.
    const UsageSince since = UsageBefore(m_context, keyBeforeCount(line.item));
    const double dblMemberUsage =
        since.usage.quantity - (line.inStockUnits() ? line.quantity / dblStockPerPurchase : line.quantity);
    if (member.memberType != u"Non-Receiving")
        return dblMemberUsage;
    const DateTime lastCount = since.from.isNull() ? *DateTime::fromParts(1900, 1, 1) : since.from.toDate();
    return dblMemberUsage + receivingOnlyReceipts(member.listNumber, lastCount);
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
