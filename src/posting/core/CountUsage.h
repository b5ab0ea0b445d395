#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PreparedLines.h"

// The two figures of the activity history that make a group's count on a stock on hand list: the
// master item's balance just before the count, and the usage of each member counted since its own
// last count. Both only read `Activity File`, whose quantities are in purchase units.
namespace vesk::posting {

// A line of the group cursor: a member item's line with its group and its role in it.
struct GroupMemberLine {
    PreparedLine line;
    qint32 listNumber = 0;   // the group
    qint32 masterRecord = 0; // the group's master (proxy) item
    QString memberType;      // "Normal Member", "Receiving-Only" or "Non-Receiving"
};

struct MasterPriorBalance {
    bool blnMasterHasBalance = false;
    double dblPriorQty = 0;
    Currency curPriorValue;
};

// Reads the history as it stands before the count's posting time.
class CountUsage {
public:
    CountUsage(db::Database& dbCompany, const DateTime& postingTime);
    ~CountUsage();
    CountUsage(const CountUsage&) = delete;
    CountUsage& operator=(const CountUsage&) = delete;

    // The master item's periodic balance in its latest record before the count's posting time,
    // key-ratio totals passed over. The records of the list's own time are left out: on a repost they
    // are those of its first posting (the master's own count, and that of a line of the master item
    // the list may hold), which the first posting had not written when it worked the count out.
    MasterPriorBalance GetMasterPriorBalance(qint32 lngMasterItem);

    // The usage of a counted member since its last count, in purchase units: the last count's
    // quantity, plus the receipts and production since ("PR", "RE", "RB"), less the transfers out
    // ("TS", "TB"), less the quantity counted now (divided by C when counted in stock units). The
    // history read ends before the count's posting time, as the master's does. A member never counted
    // starts from nothing, with records or without: what is counted of a member without any record
    // before the count is added to the group's count. A "Receiving-Only" member never uses anything;
    // a "Non-Receiving" member's usage takes in the receipts of its group's receiving-only members from
    // its last count on. Key-ratio totals that borrow the member's number are not its records.
    double GetMemberUsage(const GroupMemberLine& member, double dblStockPerPurchase);

private:
    // The key just before the count's own records: its posting time, line number 0.
    ActivityRecord keyBeforeCount(qint32 item) const;
    // Puts the table on the item's latest record before the count's posting time that is not a
    // key-ratio total; false when there is none.
    bool seekLastRecordBeforeCount(qint32 item);
    double receivingOnlyReceipts(qint32 group, const DateTime& since);

    SilentProgress m_quiet;
    // The members' walks back to their counts, and the masters' balances, each on a cursor of its
    // own: a master's balance is one record, a member's walk several, and a cursor reads ahead of a
    // seek what its own last walks took.
    PostingContext m_context;
    PostingContext m_masters;
    DateTime m_postingTime;
};

} // namespace vesk::posting
