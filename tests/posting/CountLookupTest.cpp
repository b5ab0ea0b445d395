// Whether an item has a count up to a key (time, then line number) is one seek through the activity
// file's "Counts" index, which holds the counts alone. SQLite reads an index of some rows only for a
// statement whose WHERE states the index's condition, so a change of either text would lose the seek
// without a word: the plan is checked here, beside the answers.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PostingFixture.h"
#include "platform/db/Connection.h"
#include "posting/core/UsageSinceCount.h"

namespace {

using namespace vesk;

// The statements a connection runs while it lives, as prepared (with their placeholders).
class StatementTrace {
public:
    explicit StatementTrace(sqlite3* handle) : m_handle(handle)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, record, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    const std::vector<std::string>& statements() const { return m_statements; }

private:
    static int record(unsigned, void* self, void* statement, void*)
    {
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
            static_cast<StatementTrace*>(self)->m_statements.emplace_back(sql);
        return 0;
    }

    sqlite3* m_handle;
    std::vector<std::string> m_statements;
};

std::string queryPlan(sqlite3* handle, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr) !=
        SQLITE_OK)
        return std::string("not prepared: ") + sqlite3_errmsg(handle);
    std::string plan;
    while (sqlite3_step(statement) == SQLITE_ROW)
        plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + "\n";
    sqlite3_finalize(statement);
    return plan;
}

class CountLookup : public PostingTest {};

TEST_F(CountLookup, IsASeekOnTheCountsAndHoldsAtTheKey)
{
    const qint32 item = addItem();
    const qint32 other = addItem();
    // A count on the 3rd at line 20, receipts around it, the other item counted on the 1st, and an
    // opening count ("OF") of the item on the 10th written in lower case.
    addActivity(historyRow(other, at(2024, 1, 1), 10, "OH", 1, 1, 1, 1, 1, 1));
    addActivity(historyRow(item, at(2024, 1, 2), 10, "RE", 1, 1, 1, 1, 1, 1));
    addActivity(historyRow(item, at(2024, 1, 3), 20, "OH", 2, 2, 2, 2, 2, 2));
    addActivity(historyRow(item, at(2024, 1, 3), 30, "RE", 1, 1, 3, 3, 3, 3));
    addActivity(historyRow(item, at(2024, 1, 10), 10, "of", 5, 5, 5, 5, 5, 5));

    struct Case {
        const char* what;
        qint32 item;
        DateTime time;
        qint32 line;
        bool counted;
    };
    const Case cases[] = {
        {"before every count of the item, after another item's", item, at(2024, 1, 2), 99, false},
        {"at the count's time, a line before it", item, at(2024, 1, 3), 19, false},
        {"the count itself", item, at(2024, 1, 3), 20, true},
        {"at the count's time, a line after it", item, at(2024, 1, 3), 30, true},
        {"a day after the count", item, at(2024, 1, 4), 1, true},
        {"another item's count does not answer", addItem(), at(2024, 2, 1), 1, false},
    };
    OpenContext open(company);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recipes::ActivityRecord key;
        key.itemRecordNumber = c.item;
        key.postingDateTime = Value(c.time);
        key.transactionNumber = c.line;
        EXPECT_EQ(posting::CountOnFileUpTo(open.context, key), c.counted);
    }

    sqlite3* handle = company.connection()->handle();
    std::vector<std::string> statements;
    {
        const StatementTrace trace(handle);
        recipes::ActivityRecord key;
        key.itemRecordNumber = item;
        key.postingDateTime = Value(at(2024, 1, 11));
        key.transactionNumber = 1;
        EXPECT_TRUE(posting::CountOnFileUpTo(open.context, key)); // the opening count in lower case
        statements = trace.statements();
    }
    std::string lookup;
    for (const std::string& sql : statements)
        if (sql.find("Activity File") != std::string::npos && sql.find("'OH'") != std::string::npos)
            lookup = sql;
    ASSERT_FALSE(lookup.empty()) << "the lookup's statement was not run";
    const std::string plan = queryPlan(handle, lookup);
    EXPECT_NE(plan.find("USING INDEX Activity File.Counts (Item Record Number=?"), std::string::npos)
        << lookup << "\n"
        << plan;
}

} // namespace
