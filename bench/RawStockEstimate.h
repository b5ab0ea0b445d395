#pragma once

// The stock estimate of an item read on a raw connection by a statement of its own: the perpetual
// quantity on the item's last activity record (by posting time, transaction number, then the order of
// writing), key-ratio totals passed over; the item's last count when it has no record. The program's
// answer is compared with what this side wrote, so a program that read another figure shows.

#include <sqlite3.h>

#include "RawSqlite.h"

namespace bench {

class RawStockEstimate {
public:
    explicit RawStockEstimate(sqlite3* handle)
        : m_last(prepare(handle, "SELECT [Perpetual Qty On Hnd] FROM [Activity File] WHERE [Item Record "
                                 "Number] = ? AND [Transaction Number] <> 0 ORDER BY [Posting Date & Time] "
                                 "DESC, [Transaction Number] DESC, rowid DESC LIMIT 1"))
    {
    }
    ~RawStockEstimate() { sqlite3_finalize(m_last); }
    RawStockEstimate(const RawStockEstimate&) = delete;
    RawStockEstimate& operator=(const RawStockEstimate&) = delete;

    // The item's estimated stock in purchase units; `counted` is its `Stock On Hand Qty`.
    double onHand(int item, double counted)
    {
        sqlite3_bind_int(m_last, 1, item);
        const double stock = sqlite3_step(m_last) == SQLITE_ROW ? sqlite3_column_double(m_last, 0) : counted;
        sqlite3_reset(m_last);
        return stock;
    }

private:
    sqlite3_stmt* m_last;
};

} // namespace bench
