#include <string>

#include <gtest/gtest.h>

#include "GroupFixture.h"

// A stock count of group members posted: the master's count is worth what its member lines add up to.
namespace {

using namespace vesk;

using GroupCountValue = GroupPostingTest;

// Two members, never counted, each received 2 cases: A at 8.40 (16.80), B at 7.90 (15.80); the master
// holds them, 4 cases worth 32.60. Counted: 1 case of A at 8.40 and 2 of B at 8.00. The master's count
// is 4 less A's usage of 1 and B's of 0: 3 cases worth 8.40 + 16.00 = 24.40, one case at 8.133333;
// its usage (its first count, less than came in) 1 case worth 32.60 - 24.40 = 8.20. At the last line's
// cost the master was counted at 3 x 8.00 = 24.00 (usage 8.60) or 3 x 8.40 = 25.20 (usage 7.40), by the
// order of the lines. The next count, a week later with nothing moved, finds the same lines in the
// other order: 3 cases worth 24.40 again, usage 0 worth 0.00 (at the last line's cost -1.20 or 1.20 of
// usage in a week where nothing was used). A count is valued at its lines' costs, so every cost method
// gives these figures.
TEST_F(GroupCountValue, TheMastersCountIsWorthWhatItsMemberLinesAddUpToInAnyOrder)
{
    struct Case {
        const char* name;
        bool bFirst; // B's line before A's
        qint16 costMethod;
        double countValue; // of the master
        double usageValue;
        double nextUsageValue;
    };
    const Case cases[] = {
        {"A then B, by the last cost", false, 0, 24.40, 8.20, 0},
        {"B then A, by the last cost", true, 0, 24.40, 8.20, 0},
        {"A then B, by the periodic average", false, 1, 24.40, 8.20, 0},
        {"B then A, by the periodic average", true, 1, 24.40, 8.20, 0},
        {"A then B, by the perpetual average", false, 2, 24.40, 8.20, 0},
        {"B then A, by the perpetual average", true, 2, 24.40, 8.20, 0},
        {"A then B, by the average purchase", false, 3, 24.40, 8.20, 0},
        {"B then A, by the average purchase", true, 3, 24.40, 8.20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCompanyCostMethod(c.costMethod);
        const qint32 master = addItem();
        const qint32 a = addItem();
        const qint32 b = addItem();
        const DateTime received = at(2012, 3, 1, 12);
        addActivity(historyRow(a, received, 10000, "RE", 2, 16.80, 2, 16.80, 2, 16.80));
        addActivity(historyRow(b, received, 10000, "RE", 2, 15.80, 2, 15.80, 2, 15.80));
        addActivity(historyRow(master, received, 10000, "RE", 4, 32.60, 4, 32.60, 4, 32.60));
        addGroup(master, {{a, "Normal Member"}, {b, "Normal Member"}});
        const ListLine lineA = lineOf(a, 1, 8.40);
        const ListLine lineB = lineOf(b, 2, 8.00);
        const std::vector<ListLine> aThenB{lineA, lineB};
        const std::vector<ListLine> bThenA{lineB, lineA};
        post(addList(QStringLiteral("OH"), at(2012, 3, 14, 23, 59), c.bFirst ? bThenA : aThenB),
             at(2012, 3, 14, 10));
        post(addList(QStringLiteral("OH"), at(2012, 3, 21, 23, 59), c.bFirst ? aThenB : bThenA),
             at(2012, 3, 21, 10));

        const auto rowsOf = [&](const char* type) {
            std::vector<ActivityRow> rows;
            for (const ActivityRow& row : activityOf(master))
                if (row.type == QString::fromLatin1(type))
                    rows.push_back(row);
            return rows;
        };
        const std::vector<ActivityRow> counts = rowsOf("OH");
        const std::vector<ActivityRow> usages = rowsOf("US");
        ASSERT_EQ(counts.size(), 2u);
        ASSERT_EQ(usages.size(), 2u);
        for (const ActivityRow& count : counts) {
            EXPECT_EQ(count.quantity, 3);
            EXPECT_EQ(count.value, money(c.countValue));
            EXPECT_NEAR(count.costOrPrice1, 24.40 / 3, 1e-6);
        }
        EXPECT_EQ(usages[0].quantity, 1);
        EXPECT_EQ(usages[0].value, money(c.usageValue));
        EXPECT_EQ(usages[1].quantity, 0);
        EXPECT_EQ(usages[1].value, money(c.nextUsageValue));
    }
}

// A weighed count of members, counted by the pound: each member line that weighs at least a container
// (2 ounces of a pound, 0.125) has it taken off its member, and the group's count is what its members hold, each line's
// container off it at that line's cost, none of the master's own. A and B received 5 cases each, A at
// 4.00 and B at 4.00 or 8.00; the master, weighed like them or not weighed, holds 10 pounds. Taking one
// container off the master's line counted 5 and 5 as 9.875 worth 39.50 (10.00 for an unweighed master).
TEST_F(GroupCountValue, AWeighedCountOfMembersTakesEachMemberLinesContainerOffTheMaster)
{
    struct Case {
        const char* name;
        bool weighedMaster;
        double costB;
        double countA, countB;  // the member lines, weighed
        double correctedA;      // A's line corrected after the count was posted, B's left alone; 0 none
        double quantity, value; // of the master's count
    };
    const Case cases[] = {
        {"5 and 5", true, 4, 5, 5, 0, 9.75, 39},
        {"5 and 2", true, 4, 5, 2, 0, 6.75, 27},
        {"5 and an empty shelf", true, 4, 5, 0, 0, 4.875, 19.5},
        {"5 and 5 of a master not weighed", false, 4, 5, 5, 0, 9.75, 39},
        {"5 at 4.00 and 5 at 8.00", true, 8, 5, 5, 0, 9.75, 58.5},
        // B's line, not posted again, keeps its container off the group's count: 2.875 and 4.875 cases.
        {"5 and 5, A corrected to 3", true, 4, 5, 5, 3, 7.75, 31},
    };
    const auto weighed = [&] {
        return addItem({{QStringLiteral("File Type"), Value(QStringLiteral("2"))},
                        {QStringLiteral("Purchase Unit"), Value(QStringLiteral("Pound"))},
                        {QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))},
                        {QStringLiteral("Container Wts Unit"), Value(QStringLiteral("Ounce"))},
                        {QStringLiteral("Empty Container Wt Qty"), Value(2.0)},
                        {QStringLiteral("Use LCD Conv"), Value(16.0)}});
    };
    int day = 0;
    for (const Case& c : cases) {
        for (const qint16 costMethod : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", cost method " + std::to_string(costMethod));
            setCompanyCostMethod(costMethod);
            const qint32 master = c.weighedMaster ? weighed() : addItem();
            const qint32 a = weighed();
            const qint32 b = weighed();
            addGroup(master, {{a, "Normal Member"}, {b, "Normal Member"}});
            ++day;
            post(addList(QStringLiteral("RE"), at(2012, 3, day), {lineOf(a, 5, 4), lineOf(b, 5, c.costB)}),
                 at(2012, 3, day, 9));
            const ListRef counted = addList(QStringLiteral("OH"), at(2012, 3, day),
                                            {lineOf(a, c.countA, 4), lineOf(b, c.countB, c.costB)});
            post(counted, at(2012, 3, day, 10));
            if (c.correctedA != 0) {
                setLineField(counted, 10000, QStringLiteral("Quantity"), Value(c.correctedA));
                setLineField(counted, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
                setHeaderField(counted, QStringLiteral("Posted Status"), Value(qint16(2)));
                post(counted, at(2012, 3, day, 10));
            }

            const ActivityRow count = onlyRow(master, QStringLiteral("OH"));
            EXPECT_DOUBLE_EQ(count.quantity, c.quantity);
            EXPECT_EQ(count.value, money(c.value));
            const ActivityRow countA = onlyRow(a, QStringLiteral("OH"));
            const ActivityRow countB = onlyRow(b, QStringLiteral("OH"));
            EXPECT_DOUBLE_EQ(countA.quantity + countB.quantity, c.quantity);
            EXPECT_EQ(countA.value + countB.value, money(c.value));
        }
    }
}

} // namespace
