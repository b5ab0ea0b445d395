#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "CostMethods.h"
#include "PostingHistoryFixture.h"
#include "items/core/StockEstimate.h"

// A group master's line moves the master's stock by what its members' lines moved theirs: each member
// line valued by its own rules (a member at no cost at its worth by the company's cost method, a sale at
// what left the shelf at cost), lines that come to no quantity but some worth posted as one record
// holding it, a member's line that a correction leaves alone as its record holds it. Checked on the
// master's record of the last list and on its stock, against the members' stock added up, under each
// cost method.
namespace {

using namespace vesk;

// Members A and B of one group, each a plain stock item bought by the case.
enum Member { A, B };

struct Line {
    Member member;
    double quantity;
    double unitCost;
};

struct Posted {
    const char* type;
    std::vector<Line> lines;
};

// A line of the last list changed after it was posted, by its place on the list.
struct Correction {
    std::size_t line;
    double quantity;
    double unitCost;
};

struct Case {
    const char* name;
    std::vector<Posted> postings; // a list each, a day apart
    double onHand;                // the master's quantity after the lists, which its members' add up to
    double dollars[4];            // its value, by cost method
    double recordValue[4];        // the value of the master's record of the last list
    std::vector<Correction> corrections{}; // the last list's lines changed and the list posted again
    qint16 valueSource = 1; // the last list type's `Value Source`: 0 the item's cost, 1 the line's
};

// 4 cases of each member at 4.00: the master 8 cases worth 32.00.
const Posted fourEach = {"RE", {{A, 4, 4}, {B, 4, 4}}};

// Each member 2 cases in at 12.00, 1 wasted at 20.00 (the perpetual balance 1 case worth 4.00, the
// periodic one 2 cases worth 24.00), 2 in at 20.00: a member's last cost 20.00, periodic average
// 64.00 / 4 = 16.00, perpetual average 44.00 / 3 = 14.666667, and the master twice each balance, so its
// averages the same. Then the last list, with a case of B at no cost, at B's worth: 20.00, 16.00,
// 14.6667, 20.00.
// 4 cases of B at 6.00 and 4 of A at 2.00: the master 8 cases worth 32.00, its last cost 2.00 and its
// averages 4.00.
const Posted bOverA = {"RE", {{B, 4, 6}, {A, 4, 2}}};

std::vector<Posted> divergedThen(const Posted& last)
{
    return {{"RE", {{A, 2, 12}, {B, 2, 12}}},
            {"WS", {{A, 1, 20}, {B, 1, 20}}},
            {"RE", {{A, 2, 20}, {B, 2, 20}}},
            last};
}

const Case cases[] = {
    // A 1 at 4.00 and B 1 at no cost: the master loses 8.00, 6 cases worth 24.00 as its members are
    // (taken at the lines' 4.00 it kept 28.00).
    {"AMemberWastedAtNoCostBesideACostedOne",
     {fourEach, {"WS", {{A, 1, 4}, {B, 1, 0}}}},
     6,
     {24, 24, 24, 24},
     {8, 8, 8, 8}},
    {"AMemberTransferredAtNoCostBesideACostedOne",
     {fourEach, {"TS", {{A, 1, 4}, {B, 1, 0}}}},
     6,
     {24, 24, 24, 24},
     {8, 8, 8, 8}},
    // Out of 6 cases worth 88.00: A 1 at 10.00, B 1 at its worth by each method.
    {"AMemberWastedAtNoCostByEachMethod",
     divergedThen({"WS", {{A, 1, 10}, {B, 1, 0}}}),
     4,
     {58, 62, 63.3333, 58},
     {30, 26, 24.6667, 30}},
    {"AMemberTransferredAtNoCostByEachMethod",
     divergedThen({"TS", {{A, 1, 10}, {B, 1, 0}}}),
     4,
     {58, 62, 63.3333, 58},
     {30, 26, 24.6667, 30}},
    // B on the list twice, 1 at 5.00 and 1 at no cost: its case at no cost leaves at its worth as it
    // would on a line of its own, and the master with it.
    {"AMemberTwiceOnTheListOnceAtNoCostByEachMethod",
     divergedThen({"WS", {{A, 1, 10}, {B, 1, 5}, {B, 1, 0}}}),
     3,
     {53, 57, 58.3333, 53},
     {35, 31, 29.6667, 35}},
    // B bought at 6.00 and A after it at 2.00: the master's last cost 2.00, its averages 32.00 / 8 =
    // 4.00. A case of B wasted at no cost leaves at B's worth, 6.00 by every method, and so it leaves
    // the master: 7 cases worth 26.00, as its members are (at the master's own worth 30.00 or 28.00).
    {"AMemberWorthMoreThanTheGroupWastedAtNoCost",
     {{"RE", {{B, 4, 6}, {A, 4, 2}}}, {"WS", {{B, 1, 0}}}},
     7,
     {26, 26, 26, 26},
     {6, 6, 6, 6}},
    // A case of A in at 4.00 and one of B back at 6.00 on one delivery: no quantity, a credit of 2.00.
    // The master posts one record of no quantity holding it, 8 cases worth 30.00 as its members are
    // (no record kept it at 32.00).
    {"MembersNettingToNothingOnOneDelivery",
     {fourEach, {"RE", {{A, 1, 4}, {B, -1, 6}}}},
     8,
     {30, 30, 30, 30},
     {-2, -2, -2, -2}},
    // A sale moves the master's stock by what left its members' shelves at cost, not at the master's
    // own cost: A bought at 2.00 and B at 6.00, one case of each sold at 10.00 leaves the master 6
    // cases worth 24.00 (at its own last cost 28.00), 3 of A and 1 of B 4 cases worth 20.00 (at its
    // averages 16.00). The master's record holds what they sold for.
    {"MembersSoldOneCaseEach",
     {bOverA, {"SS", {{A, 1, 10}, {B, 1, 10}}}},
     6,
     {24, 24, 24, 24},
     {20, 20, 20, 20}},
    {"MembersSoldUnevenly",
     {bOverA, {"SS", {{A, 3, 10}, {B, 1, 10}}}},
     4,
     {20, 20, 20, 20},
     {40, 40, 40, 40}},
    // Out of 6 cases worth 88.00, a case of each sold at its cost by each method (14.6667 a case by the
    // perpetual average).
    {"MembersSoldByEachMethod",
     divergedThen({"SS", {{A, 1, 10}, {B, 1, 10}}}),
     4,
     {48, 56, 58.6666, 48},
     {20, 20, 20, 20}},
    // A correction that leaves B's line alone: B's part is what its record holds (its own worth, 6.00 or
    // what it sold at cost), not the master's.
    {"AWasteCorrectedWithAMemberLeftAlone",
     {bOverA, {"WS", {{A, 1, 0}, {B, 1, 0}}}},
     5,
     {22, 22, 22, 22},
     {10, 10, 10, 10},
     {{0, 2, 0}}},
    {"AWasteCorrectedWithAMemberLeftAloneByEachMethod",
     divergedThen({"WS", {{A, 1, 10}, {B, 1, 0}}}),
     3,
     {48, 52, 53.3333, 48},
     {40, 36, 34.6667, 40},
     {{0, 2, 10}}},
    {"ASaleCorrectedWithAMemberLeftAlone",
     {bOverA, {"SS", {{A, 1, 10}, {B, 1, 10}}}},
     4,
     {20, 20, 20, 20},
     {40, 40, 40, 40},
     {{0, 3, 10}}},
    // A member line passed over at 0 counts nothing for its master: the master moves by A's sale alone.
    {"AMemberSoldBesideAMemberAtNothing",
     {bOverA, {"SS", {{A, 1, 10}, {B, 0, 10}}}},
     7,
     {30, 30, 30, 30},
     {10, 10, 10, 10}},
    // Waste valued at the items' own costs (the list type's value source): each member at its worth by
    // the company's cost method, and the master as they are.
    {"MembersWastedAtTheItemsCosts",
     {bOverA, {"WS", {{A, 1, 0}, {B, 1, 0}}}},
     6,
     {24, 24, 24, 24},
     {8, 8, 8, 8},
     {},
     0},
    // The same exchange of one member: its lines come to no quantity and a credit of 2.00, and so do
    // the master's.
    {"AMemberExchangedOnOneDelivery",
     {fourEach, {"RE", {{A, 1, 4}, {A, -1, 6}}}},
     8,
     {30, 30, 30, 30},
     {-2, -2, -2, -2}},
};

using Param = std::tuple<Case, CostMethod>;

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class GroupMasterWorth : public PostingHistoryTest, public testing::WithParamInterface<Param> {};

TEST_P(GroupMasterWorth, IsWhatItsMembersLinesMovedAtTheirOwnWorth)
{
    const auto& [c, method] = GetParam();
    setCompanyCostMethod(method.method);
    const qint32 master = addItem();
    const qint32 members[] = {addItem(), addItem()};
    addGroup(1, master, {members[A], members[B]});

    setListTypeField(QString::fromLatin1(c.postings.back().type), QStringLiteral("Value Source"),
                     Value(c.valueSource));
    int day = 0;
    ListRef last;
    for (const Posted& posted : c.postings) {
        std::vector<ListLine> lines;
        for (const Line& line : posted.lines)
            lines.push_back(lineOf(members[line.member], line.quantity, line.unitCost));
        ++day;
        last = addList(QString::fromLatin1(posted.type), at(2012, 3, day), lines);
        post(last, at(2012, 3, day, 9));
    }
    if (!c.corrections.empty()) {
        std::vector<double> changed;
        for (const Correction& correction : c.corrections) {
            const double lineNumber = 10000.0 * double(correction.line + 1);
            setLineField(last, lineNumber, QStringLiteral("Quantity"), Value(correction.quantity));
            setLineField(last, lineNumber, QStringLiteral("Unit Cost"), Value(correction.unitCost));
            changed.push_back(lineNumber);
        }
        markChanged(last, changed);
        post(last, at(2012, 3, day, 9));
    }

    const DateTime time = headerField(last, QStringLiteral("Posting Date & Time")).toDate();
    std::vector<ActivityRow> records;
    for (const ActivityRow& row : activityOf(master))
        if (row.time == time && row.type == last.type)
            records.push_back(row);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NEAR(records[0].value.toDouble(), c.recordValue[method.method], 1e-9);

    const std::vector<ActivityRow> history = activityOf(master);
    if (last.type == u"SS" && records[0].quantity != 0) {
        // A sale's cost column is what left the members' shelves for each case the master sold, the
        // amount its stock went down by (A bought at 2.00 and B at 6.00, one case of each sold: 4.00 a
        // case, where the master's own last cost is 2.00).
        const auto sale = std::find_if(history.begin(), history.end(), [&](const ActivityRow& row) {
            return row.time == time && row.type == u"SS";
        });
        ASSERT_NE(sale, history.begin());
        const double leftTheShelves = (std::prev(sale)->perpetualVal - sale->perpetualVal).toDouble();
        EXPECT_NEAR(sale->costOrPrice1 * sale->quantity, leftTheShelves, 0.00005 * sale->quantity);
    }

    const ActivityRow lastRecord = history.back();
    EXPECT_NEAR(lastRecord.perpetualQty, c.onHand, 1e-9);
    EXPECT_NEAR(lastRecord.perpetualVal.toDouble(), c.dollars[method.method], 1e-9);
    double membersQuantity = 0;
    double membersValue = 0;
    for (const qint32 member : members) {
        const items::Stock stock = items::estimatedStock(company, member, {});
        membersQuantity += stock.quantity;
        membersValue += stock.value.toDouble();
    }
    EXPECT_NEAR(membersQuantity, c.onHand, 1e-9);
    EXPECT_NEAR(membersValue, c.dollars[method.method], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CasesByCostMethod, GroupMasterWorth,
                         testing::Combine(testing::ValuesIn(cases), testing::ValuesIn(costMethods)),
                         CaseByMethodName<Case>);

} // namespace
