#pragma once

// The stock estimate of an item (its last count plus what moved after it) read on a raw connection with
// the program's own statements, as SQLite runs them: the seek of the last count of each count type, and
// the reading of the movements after it (or, for an item never counted, from the day after its last
// count date, or from the first day there is). A raw side that estimates the stock does the program's
// work with the program's plans.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include "RawSqlite.h"
#include "platform/runtime/DateTime.h"

namespace bench {

class RawStockEstimate {
public:
    // `statements`: the program's statements on the activity file, traced unbound while it estimated
    // the stock of counted and never-counted items (a kind of item it never met has no statement, and
    // meeting one here ends the run).
    RawStockEstimate(sqlite3* handle, const std::vector<QByteArray>& statements)
    {
        for (const QByteArray& sql : statements) {
            sqlite3_stmt* statement = prepare(handle, sql.constData());
            const int parameters = sqlite3_bind_parameter_count(statement);
            sqlite3_stmt** slot = sql.contains("LIMIT 1")                          ? &m_lastCount
                                  : sql.contains("GROUP BY") && parameters == 4 ? &m_afterCount
                                  : sql.contains("GROUP BY") && parameters == 2 ? &m_fromDate
                                                                                 : nullptr;
            if (slot && !*slot)
                *slot = statement;
            else
                sqlite3_finalize(statement);
        }
    }
    ~RawStockEstimate()
    {
        for (sqlite3_stmt* statement : {m_lastCount, m_afterCount, m_fromDate})
            sqlite3_finalize(statement);
    }
    RawStockEstimate(const RawStockEstimate&) = delete;
    RawStockEstimate& operator=(const RawStockEstimate&) = delete;

    // What moved of the item after its last count, in purchase units; `lastCountDate` is the item's
    // `Last Count Date` as stored (Null when none).
    double moved(int item, sqlite3_value* lastCountDate)
    {
        std::string time;
        sqlite3_int64 transaction = 0;
        for (const char* type : {"OH", "OF"}) {
            sqlite3_bind_int(needed(m_lastCount), 1, item);
            sqlite3_bind_text(m_lastCount, 2, type, 2, SQLITE_STATIC);
            if (sqlite3_step(m_lastCount) == SQLITE_ROW) {
                const std::string at = reinterpret_cast<const char*>(sqlite3_column_text(m_lastCount, 0));
                const sqlite3_int64 number = sqlite3_column_int64(m_lastCount, 1);
                if (time.empty() || at > time || (at == time && number > transaction)) {
                    time = at;
                    transaction = number;
                }
            }
            sqlite3_reset(m_lastCount);
        }
        sqlite3_stmt* reading = nullptr;
        if (!time.empty()) {
            reading = needed(m_afterCount);
            sqlite3_bind_int(reading, 1, item);
            sqlite3_bind_text(reading, 2, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(reading, 3, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(reading, 4, transaction);
        } else {
            reading = needed(m_fromDate);
            sqlite3_bind_int(reading, 1, item);
            vesk::DateTime from = vesk::DateTime::emptyDate();
            if (sqlite3_value_type(lastCountDate) == SQLITE_TEXT)
                if (const auto date = vesk::DateTime::fromIso(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(lastCountDate)))))
                    from = *vesk::DateTime::fromDayNumber(date->dayNumber() + 1);
            bindText(reading, 2, from.toIso());
        }
        double moved = 0;
        while (sqlite3_step(reading) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(reading, 0));
            const bool in = type == "RE" || type == "RB" || type == "PR";
            moved += (in ? 1 : -1) * sqlite3_column_double(reading, 1);
            m_value += sqlite3_column_double(reading, 2);
        }
        sqlite3_reset(reading);
        return moved;
    }

private:
    static sqlite3_stmt* needed(sqlite3_stmt* statement)
    {
        if (!statement) {
            std::fprintf(stderr, "the program read no stock estimate of this kind of item\n");
            std::exit(1);
        }
        return statement;
    }

    sqlite3_stmt* m_lastCount = nullptr;
    sqlite3_stmt* m_afterCount = nullptr;
    sqlite3_stmt* m_fromDate = nullptr;
    double m_value = 0; // read as the program reads it
};

} // namespace bench
