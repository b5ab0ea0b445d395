#include "posting/core/ListLinePreparation.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "GroupFixture.h"
#include "posting/core/PostingOverflow.h"

// Preparing a list for posting: an item's lines consolidated into one temporary line, the lines of
// group members rolled into one temporary line of their master, and on a stock count the master's
// line worked out from the activity history.
namespace {

using namespace vesk;

ListLine lineWith(qint32 item, double quantity, const char* unit, double unitCost, double amount,
                  const char* repost = "N")
{
    ListLine line = lineOf(item, quantity, unitCost, unit);
    line.extendedAmt = money(amount);
    line.repostStatus = Value(QString::fromLatin1(repost));
    return line;
}

class ListLinePreparation : public GroupPostingTest {};

TEST_F(ListLinePreparation, AnItemOnSeveralLinesIsPostedFromOneLineOfItsTotal)
{
    struct Line {
        double quantity;
        const char* unit;
        double unitCost;
        double amount;
        const char* repost;
    };
    struct Case {
        const char* name;
        double stockPerCase;
        std::vector<Line> lines;
        TemporaryLine expected; // item and line number filled in below
    };
    const Case cases[] = {
        // The unit cost makes the quantity worth what the lines are: 12.50 for 8, 1.5625 each (the
        // last line's 2.00 would make them 16.00).
        {"three lines in one unit: what one unit of them came to",
         1,
         {{2, "P", 1.00, 2, "N"}, {3, "P", 1.50, 4.5, "N"}, {3, "P", 2.00, 6, "N"}},
         {0, 0, 8, "P", 1.5625, money(12.5), "N", ""}},
        {"stock units first: the purchase line multiplied into them",
         12,
         {{6, "I", 0.25, 1.5, "N"}, {2, "P", 6.00, 12, "N"}},
         {0, 0, 30, "I", 0.45, money(13.5), "N", ""}},
        {"purchase units first: the stock line divided into them",
         12,
         {{2, "P", 6.00, 12, "N"}, {6, "I", 0.25, 1.5, "N"}},
         {0, 0, 2.5, "P", 5.4, money(13.5), "N", ""}},
        {"a line changed since posting marks the total changed",
         1,
         {{1, "P", 1, 1, "N"}, {1, "P", 1, 1, "Y"}, {1, "P", 1, 1, "N"}},
         {0, 0, 3, "P", 1, money(3), "Y", ""}},
        {"an item without a conversion factor converts one for one",
         0,
         {{6, "I", 0.50, 3, "N"}, {2, "P", 6.00, 12, "N"}},
         {0, 0, 8, "I", 1.875, money(15), "N", ""}},
        // Lines that come to no quantity take the price last paid as their unit cost, that of the last
        // line that brought stock in: a line sent back is no price paid.
        {"a line taken back by another: the price last paid",
         1,
         {{2, "P", 3.00, 6, "N"}, {-2, "P", 4.00, -8, "N"}},
         {0, 0, 0, "P", 3.0, money(-2), "N", ""}},
        // The quantity is brought to a record's 6 decimals before a unit cost divides by it: 0.1 + 0.2
        // - 0.3 is no quantity, not a remainder of 5.55E-17 making a unit cost of -6.5E+16.
        {"lines that come to almost no quantity come to none",
         1,
         {{0.1, "P", 24.00, 2.4, "N"}, {0.2, "P", 24.00, 4.8, "N"}, {-0.3, "P", 36.00, -10.8, "N"}},
         {0, 0, 0, "P", 24.0, money(-3.6), "N", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem({}, c.stockPerCase);
        std::vector<ListLine> lines;
        for (const Line& l : c.lines)
            lines.push_back(lineWith(item, l.quantity, l.unit, l.unitCost, l.amount, l.repost));
        lines.push_back(lineOf(addItem(), 1)); // an item on the list once is left alone
        const ListRef list = addList(QStringLiteral("RE"), at(2012, 4, 2), lines);

        TemporaryLine expected = c.expected;
        expected.item = item;
        expected.lineNumber = double(lines.size() + 1) * 10000;
        EXPECT_EQ(prepare(list, Value(at(2012, 4, 2, 9))), std::vector<TemporaryLine>{expected});
        std::vector<bool> flags(c.lines.size(), true);
        flags.push_back(false);
        EXPECT_EQ(duplicatedFlags(list), flags);
    }
}

// A stock item is sold by its stock unit: its bottles ("S") count as stock units wherever they stand
// beside its cases ("P") or stock units ("I"). Menu items and batches keep their sales units.
TEST_F(ListLinePreparation, AStockItemsBottlesCountAsItsStockUnitsBesideItsCases)
{
    struct Line {
        double quantity;
        const char* unit;
        double unitCost;
        double amount;
    };
    struct Case {
        const char* name;
        qint16 itemType;
        double stockPerCase;
        std::vector<Line> lines;
        double quantity;
        const char* unit;
        double unitCost;
    };
    const Case cases[] = {
        {"2 cases and 12 bottles of 24 are 2.5 cases",
         0,
         24,
         {{2, "P", 24, 48}, {12, "S", 1, 12}},
         2.5,
         "P",
         24},
        {"12 bottles and 2 cases of 24 are 60 bottles",
         0,
         24,
         {{12, "S", 1, 12}, {2, "P", 24, 48}},
         60,
         "S",
         1},
        {"6 stock units and 12 bottles are 18 stock units",
         0,
         24,
         {{6, "I", 1, 6}, {12, "S", 1, 12}},
         18,
         "I",
         1},
        {"12 bottles and 6 stock units are 18 bottles",
         0,
         24,
         {{12, "S", 1, 12}, {6, "I", 1, 6}},
         18,
         "S",
         1},
        {"an item of type 1 counts its bottles alike",
         1,
         24,
         {{12, "S", 1, 12}, {2, "P", 24, 48}},
         60,
         "S",
         1},
        {"a menu item's sales units stay purchase units beside them",
         2,
         1,
         {{2, "P", 5, 10}, {12, "S", 5, 60}},
         14,
         "P",
         5},
        {"a menu item's purchase units added to its sales units",
         2,
         1,
         {{12, "S", 5, 60}, {2, "P", 5, 10}},
         14,
         "S",
         5},
        {"a batch's sales units stay as they were", 3, 4, {{2, "P", 8, 16}, {4, "S", 2, 8}}, 3, "P", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 item = addItem({{QStringLiteral("New File Type"), Value(c.itemType)}}, c.stockPerCase);
        std::vector<ListLine> lines;
        double amount = 0;
        for (const Line& l : c.lines) {
            lines.push_back(lineWith(item, l.quantity, l.unit, l.unitCost, l.amount));
            amount += l.amount;
        }
        const ListRef list = addList(QStringLiteral("SS"), at(2012, 4, 2), lines);

        const TemporaryLine expected{
            double(lines.size() + 1) * 10000, item, c.quantity, c.unit, c.unitCost, money(amount), "N", ""};
        EXPECT_EQ(prepare(list, Value(at(2012, 4, 2, 9))), std::vector<TemporaryLine>{expected});
    }
}

TEST_F(ListLinePreparation, BottlesSoldBesideCasesTakeTheirShareOfACaseOffTheBook)
{
    const qint32 beer = addItem({}, 24);
    post(addList(QStringLiteral("SS"), at(2012, 4, 2),
                 {lineWith(beer, 12, "S", 1, 12), lineWith(beer, 2, "P", 24, 48)}),
         at(2012, 4, 2, 22));

    // The 60 bottles come to cases by the factor 1/24 rounded to 6 decimals, hence the tolerance.
    std::vector<double> sold;
    for (const ActivityRow& row : activityOf(beer))
        if (row.type == u"SS")
            sold.push_back(row.quantity);
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_NEAR(sold[0], 2.5, 1e-4);
}

// A bottle count's `Unit Cost` holds the opened bottles and its `Extended Amt` their weight: an item
// counted on two lines takes in all its opened bottles, as it takes all their weight.
TEST_F(ListLinePreparation, OpenedBottlesCountedOnTwoLinesAddUp)
{
    // Full bottles weigh 33, empty ones 8: 25 of liquid a bottle.
    const qint32 wine = addItem({{QStringLiteral("Pur Unit Cost"), Value(10.0)},
                                 {QStringLiteral("Dead Bottle Wgt"), Value(8.0)},
                                 {QStringLiteral("Full Bottle Wgt"), Value(33.0)}});
    // 3 full and 2 opened weighing 40, then 1 full and 1 opened weighing 30: 4 full, and 70 - 3 x 8 =
    // 46 of liquid, 1.84 bottles.
    post(addList(QStringLiteral("BC"), at(2012, 4, 6),
                 {lineWith(wine, 3, "I", 2, 40), lineWith(wine, 1, "I", 1, 30)}),
         at(2012, 4, 6, 22));
    const ActivityRow counted = onlyRow(wine, QStringLiteral("OH"));
    EXPECT_NEAR(counted.quantity, 5.84, 1e-9);
    EXPECT_EQ(counted.value, money(58.4));
}

TEST_F(ListLinePreparation, TemporaryLinesComeOutTheSameEachTimeAndGoWithTheirDelete)
{
    // Items by number: `first` before `second`; a blank line ends the list.
    const qint32 first = addItem();
    const qint32 second = addItem();
    const qint32 single = addItem();
    ListLine blank = lineOf(0, 0);
    const ListRef list = addList(
        QStringLiteral("RE"), at(2012, 4, 3),
        {lineOf(second, 2), lineOf(first, 1), lineOf(second, 4), lineOf(first, 3), lineOf(single, 5), blank});

    const std::vector<TemporaryLine> prepared = prepare(list, Value(at(2012, 4, 3, 9)));
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0].lineNumber, 70000);
    EXPECT_EQ(prepared[0].item, first);
    EXPECT_EQ(prepared[0].quantity, 4);
    EXPECT_EQ(prepared[1].lineNumber, 80000);
    EXPECT_EQ(prepared[1].item, second);
    EXPECT_EQ(prepared[1].quantity, 6);
    EXPECT_EQ(prepare(list, Value(at(2012, 4, 3, 9))), prepared);

    posting::DeleteTemporaryListLines(company, list.combo);
    EXPECT_EQ(lineCount(list), 6);
    EXPECT_EQ(duplicatedFlags(list), (std::vector<bool>{true, true, true, true, false, false}));

    // A list of blank lines only has its flags cleared and gets no line.
    const ListRef blanks = addList(QStringLiteral("RE"), at(2012, 4, 3), {blank, blank});
    company.execute(QStringLiteral("UPDATE [List Bodies] SET [Duplicated] = True"));
    EXPECT_TRUE(prepare(blanks, Value(at(2012, 4, 3, 9))).empty());
    EXPECT_EQ(duplicatedFlags(blanks), (std::vector<bool>{false, false}));
}

TEST_F(ListLinePreparation, ARepostOfAChangedDuplicateCorrectsTheItemsOneRecordOnce)
{
    const qint32 item = addItem();
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 4, 3), {lineOf(item, 2), lineOf(item, 3)});
    post(list, at(2012, 4, 3, 9));
    ASSERT_EQ(onlyRow(item, QStringLiteral("RE")).quantity, 5);

    setLineField(list, 20000, QStringLiteral("Quantity"), Value(4.0));
    setLineField(list, 20000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    post(list, at(2012, 4, 3, 9));
    EXPECT_EQ(onlyRow(item, QStringLiteral("RE")).quantity, 6);
    EXPECT_EQ(lineField(list, 20000, QStringLiteral("Repost Status")).toText(), QStringLiteral("N"));

    // Posted again without a change, nothing is posted twice.
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    post(list, at(2012, 4, 3, 9));
    EXPECT_EQ(onlyRow(item, QStringLiteral("RE")).quantity, 6);
    EXPECT_EQ(lineCount(list), 2);
}

TEST_F(ListLinePreparation, ActivitySettingsListsAreLeftLineByLine)
{
    // On a local activity settings list the same ingredient stands once per recipe line it switches,
    // and its quantity is the line's place in the recipe: nothing is summed or rolled up.
    const qint32 flour = addItem();
    addGroup(addItem(), {{flour, "Normal Member"}});
    for (const char* type : {"AL", "AG"}) {
        SCOPED_TRACE(type);
        const ListRef list =
            addList(QString::fromLatin1(type), at(2012, 4, 4), {lineOf(flour, 1), lineOf(flour, 2)});
        EXPECT_TRUE(prepare(list, Value(at(2012, 4, 4, 9))).empty());
        EXPECT_EQ(duplicatedFlags(list), (std::vector<bool>{false, false}));
    }
}

TEST_F(ListLinePreparation, GroupMembersAreRolledIntoOneLineOfTheirMaster)
{
    const qint32 master = addItem({}, 12);
    const qint32 a = addItemAt(QStringLiteral("Bar"), QStringLiteral("Lager"));
    const qint32 b = addItemAt(QStringLiteral("Bar"), QStringLiteral("Ale"));
    const qint32 loose = addItem();
    addGroup(master, {{a, "Normal Member"}, {b, "Receiving-Only"}});
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 4, 5),
                                 {lineWith(a, 5, "P", 4.00, 20), lineWith(b, 3, "P", 4.20, 12.6, "Y"),
                                  lineOf(loose, 1), lineOf(0, 0)});

    setLineField(list, 10000, QStringLiteral("Item Name"), Value(QStringLiteral("Lager")));
    setLineField(list, 20000, QStringLiteral("Item Name"), Value(QStringLiteral("Ale")));
    // The members' 8 cases are worth what their lines are, 32.60: 4.075 a case.
    EXPECT_EQ(prepare(list, Value(at(2012, 4, 5, 9))),
              std::vector<TemporaryLine>(
                  {{50000, master, 8, "P", (5 * 4.00 + 3 * 4.20) / 8, money(32.6), "Y", "Lager"}}));

    // Posted, the members keep their own records and the master gets the group's.
    posting::DeleteTemporaryListLines(company, list.combo);
    post(list, at(2012, 4, 5, 9));
    EXPECT_EQ(onlyRow(a, QStringLiteral("RE")).quantity, 5);
    EXPECT_EQ(onlyRow(b, QStringLiteral("RE")).quantity, 3);
    EXPECT_EQ(onlyRow(master, QStringLiteral("RE")).quantity, 8);
    EXPECT_EQ(onlyRow(master, QStringLiteral("RE")).transaction, 50000);
    EXPECT_EQ(onlyRow(master, QStringLiteral("RE")).value, money(32.6));
    // The master's last cost is the price last paid, not what a case of the group came to.
    EXPECT_EQ(itemField(master, QStringLiteral("Pur Unit Cost")).toDouble(), 4.2);
    EXPECT_EQ(lineCount(list), 4);
}

// A line posting makes stands for the list's own lines it is made of, which a message names: the
// list does not show the line itself.
TEST_F(ListLinePreparation, ATemporaryLineStandsForTheListsOwnLinesItIsMadeOf)
{
    const qint32 master = addItem({}, 12);
    const qint32 a = addItemAt(QStringLiteral("Bar"), QStringLiteral("Lager"));
    const qint32 b = addItemAt(QStringLiteral("Bar"), QStringLiteral("Ale"));
    const qint32 twice = addItem();
    const qint32 loose = addItem();
    addGroup(master, {{a, "Normal Member"}, {b, "Normal Member"}});
    const ListRef list =
        addList(QStringLiteral("RE"), at(2012, 4, 5),
                {lineOf(a, 5), lineOf(twice, 1), lineOf(b, 3), lineOf(twice, 2), lineOf(loose, 1)});
    const std::vector<TemporaryLine> made = prepare(list, Value(at(2012, 4, 5, 9)));
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(made[0].item, twice);
    ASSERT_EQ(made[1].item, master);
    const auto linesOf = [&](double line) {
        return posting::listLinesOf(company, list.type, list.serial, qint32(line));
    };
    EXPECT_EQ(linesOf(made[0].lineNumber), (std::vector<qint32>{20000, 40000}));
    EXPECT_EQ(linesOf(made[1].lineNumber), (std::vector<qint32>{10000, 30000}));
    EXPECT_EQ(linesOf(50000), std::vector<qint32>{50000});

    EXPECT_EQ(
        posting::PostingOverflow(60000, {20000, 40000}, QStringLiteral("its quantity ...")).description(),
        QStringLiteral("Lines 20000 and 40000 of the list, which posting takes together, cannot be posted: "
                       "its quantity ..."));
    EXPECT_EQ(posting::PostingOverflow(10000, {10000}, QStringLiteral("its quantity ...")).description(),
              QStringLiteral("Line 10000 of the list cannot be posted: its quantity ..."));
}

TEST_F(ListLinePreparation, MasterLinesFollowTheirFirstMembersUnitAndEachGroupOnItsOwn)
{
    const qint32 master = addItem({}, 12);
    const qint32 other = addItem();
    const qint32 a = addItem();
    const qint32 b = addItem();
    const qint32 both = addItem();
    addGroup(master, {{a, "Normal Member"}, {b, "Non-Receiving"}, {both, "Normal Member"}});
    addGroup(other, {{both, "Normal Member"}});

    // A bottle count sums its counts like any list but a stock on hand list; a member on two lines is
    // rolled up once, through the line of its total; a member of two groups goes into both; the
    // master's own line on a list is neither rolled up nor rolled into.
    const ListRef list =
        addList(QStringLiteral("BC"), at(2012, 4, 6),
                {lineWith(a, 2, "P", 24, 48), lineWith(b, 6, "I", 2, 12), lineWith(b, 6, "I", 2, 12),
                 lineWith(both, 1, "P", 24, 24), lineWith(master, 7, "P", 1, 7)});
    const std::vector<TemporaryLine> prepared = prepare(list, Value(at(2012, 4, 6, 9)));
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0].item, b); // the consolidated line: 60000
    EXPECT_EQ(prepared[0].quantity, 12);
    // 2 cases, then 12 bottles of 12 a case, then 1 case; the amounts as they are, and the opened
    // bottles (`Unit Cost`) added up as they stand: 24, 2 + 2 and 24.
    EXPECT_EQ(prepared[0].unitCost, 4);
    EXPECT_EQ(prepared[1], (TemporaryLine{70000, master, 4, "P", 52, money(96), "N", ""}));
    EXPECT_EQ(prepared[2], (TemporaryLine{80000, other, 1, "P", 24, money(24), "N", ""}));
}

// A master line of stock moved takes its members' lines together in its own unit (its first member's),
// and lists each of them as every line taken together does: its quantity and cost in the master line's
// unit, beside the unit the member's line was typed in, which the master line's unit never replaces.
TEST_F(ListLinePreparation, AMastersLineKeepsTheUnitEachMembersLineWasTypedIn)
{
    const qint32 master = addItem({}, 12);
    const qint32 a = addItem();
    const qint32 b = addItem();
    addGroup(master, {{a, "Normal Member"}, {b, "Normal Member"}});
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 4, 5),
                                 {lineWith(a, 6, "I", 2, 12), lineWith(b, 2, "P", 24, 48)});
    const posting::PreparedList prepared =
        posting::PrepareListLinesForPosting(company, list.combo, Value(at(2012, 4, 5, 9)));
    const std::vector<TemporaryLine> made = temporaryLinesOf(list);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].unitType, QStringLiteral("I"));
    const auto taken = prepared.takenLines.find(qint32(made[0].lineNumber));
    ASSERT_NE(taken, prepared.takenLines.end());
    std::vector<std::tuple<double, double, std::string>> each;
    for (const posting::TakenLine& line : taken->second.each)
        each.emplace_back(line.quantity, line.unitCost, line.unitType.toStdString());
    EXPECT_EQ(each, (std::vector<std::tuple<double, double, std::string>>{{6, 2, "I"}, {24, 2, "P"}}));
}

// A stock count of group members: the master's line counts the whole group.
class GroupCount : public GroupPostingTest {
protected:
    const DateTime countTime = at(2012, 3, 14, 23, 59);

    // A row of the item's history on a day of March 2012 at noon (at the count time of day for a count),
    // its value ten times its quantity, with balances of its own quantity.
    void history(qint32 item, int day, const char* type, double quantity)
    {
        const bool count = QString::fromLatin1(type) == u"OH";
        addActivity(historyRow(item, count ? at(2012, 3, day, 23, 59) : at(2012, 3, day, 12), 10000, type,
                               quantity, quantity * 10, quantity, quantity * 10, quantity, quantity * 10));
    }
    // A master whose balance before the count is 40 worth $400.00.
    qint32 masterWithBalance(double stockPerCase = 1)
    {
        const qint32 master = addItem({}, stockPerCase);
        addActivity(historyRow(master, at(2012, 3, 10, 9), 10000, "RE", 40, 400, 40, 400, 40, 400));
        return master;
    }
    ListRef countOf(const std::vector<ListLine>& lines)
    {
        return addList(QStringLiteral("OH"), countTime, lines);
    }
    // The item's count record of the count.
    ActivityRow countRecord(qint32 item)
    {
        for (const ActivityRow& row : activityOf(item))
            if (row.type == u"OH" && row.time == countTime)
                return row;
        ADD_FAILURE() << "no count of item " << item;
        return {};
    }
};

TEST_F(GroupCount, TheMastersLineIsItsBalanceLessTheMembersUsageSinceTheirLastCount)
{
    struct Past {
        int day;
        const char* type;
        double quantity;
    };
    struct Case {
        const char* name;
        const char* memberType;
        double counted;
        const char* unit;
        double unitCost;
        std::vector<Past> history;
        double quantity; // of the master line
        double amount;
    };
    const std::vector<Past> countedBefore{{1, "OH", 35}, {5, "RE", 10}, {8, "SS", 5}};
    const Case cases[] = {
        {"a receipt and a sale since the last count: usage 15", "Normal Member", 30, "P", 10, countedBefore,
         25, 250},
        {"counted in stock units, 12 a case: usage 15 cases", "Normal Member", 360, "I", 1, countedBefore,
         300, 220},
        {"the walk stops at the last count",
         "Normal Member",
         30,
         "P",
         10,
         {{1, "OH", 99}, {2, "RE", 50}, {3, "OH", 35}, {5, "RE", 10}},
         25,
         250},
        {"no count on file: the member's whole history, transfers out taken off",
         "Normal Member",
         30,
         "P",
         10,
         {{2, "RE", 50}, {5, "TS", 4}},
         24,
         240},
        // As a member with records but no count: all it holds was taken on since it had nothing.
        {"no record before the count: what is counted is added",
         "Normal Member",
         30,
         "P",
         10,
         {{20, "RE", 50}},
         70,
         700},
        {"a receiving-only member uses nothing", "Receiving-Only", 30, "P", 10, countedBefore, 40, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 master = masterWithBalance(QString::fromLatin1(c.unit) == u"I" ? 12 : 1);
        // The item numbered just before the member has history of its own, which is never its.
        history(addItem(), 4, "RE", 1000);
        const qint32 member = addItem();
        for (const Past& p : c.history)
            history(member, p.day, p.type, p.quantity);
        addGroup(master, {{member, c.memberType}});
        const ListRef list =
            countOf({lineWith(member, c.counted, c.unit, c.unitCost, c.counted * c.unitCost)});

        const std::vector<TemporaryLine> prepared = prepare(list, Value(countTime));
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0].item, master);
        EXPECT_DOUBLE_EQ(prepared[0].quantity, c.quantity);
        EXPECT_EQ(prepared[0].extendedAmt, money(c.amount));
    }
}

TEST_F(GroupCount, ANonReceivingMembersUsageTakesInItsGroupsReceivingOnlyReceipts)
{
    const qint32 master = masterWithBalance();
    const qint32 counted = addItem();
    const qint32 receiving = addItem();
    history(counted, 1, "OH", 20);
    // From the member's last count (3/1 23:59:00) on, up to the count's time.
    addActivity(historyRow(receiving, at(2012, 3, 1, 23, 59), 10000, "RE", 5, 50, 5, 50, 5, 50));
    history(receiving, 3, "RE", 12);
    history(receiving, 9, "RE", 6);
    history(receiving, 10, "SS", 100);
    addActivity(historyRow(receiving, countTime, 20000, "RE", 7, 70, 7, 70, 7, 70));
    history(receiving, 15, "RE", 9);
    addGroup(master, {{counted, "Non-Receiving"}, {receiving, "Receiving-Only"}});

    const ListRef list = countOf({lineWith(counted, 20, "P", 10, 200)});
    const std::vector<TemporaryLine> prepared = prepare(list, Value(countTime));
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0].quantity, 40 - (5 + 12 + 6));
}

TEST_F(GroupCount, AMasterWithoutABalanceBeforeTheCountSumsTheCounts)
{
    // Group one's master has a balance; group two's has records only after the count, and group
    // three's has a key-ratio total under its number just before the count, which is not its own.
    const qint32 withBalance = masterWithBalance();
    const qint32 later = addItem();
    addActivity(historyRow(later, at(2012, 3, 20, 9), 10000, "RE", 99, 990, 99, 990, 99, 990));
    const qint32 keyRatio = masterWithBalance();
    addActivity(historyRow(keyRatio, at(2012, 3, 13, 9), 0, "KR", 1, 1, 999, 999, 999, 999));
    std::vector<qint32> members;
    for (int i = 0; i < 6; ++i)
        members.push_back(addItem());
    addGroup(withBalance, {{members[0], "Normal Member"}, {members[1], "Normal Member"}});
    addGroup(later, {{members[2], "Normal Member"}, {members[3], "Normal Member"}});
    addGroup(keyRatio, {{members[4], "Normal Member"}, {members[5], "Normal Member"}});

    // The groups' lines alternate; no member has history, so what each holds is added to a balance.
    const ListRef list = countOf({lineOf(members[0], 3), lineOf(members[2], 4), lineOf(members[4], 6),
                                  lineOf(members[1], 5), lineOf(members[3], 6), lineOf(members[5], 7)});
    std::vector<TemporaryLine> prepared = prepare(list, Value(countTime));
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0].quantity, 40 + 3 + 5);
    EXPECT_EQ(prepared[1].quantity, 4 + 6);
    EXPECT_EQ(prepared[2].quantity, 40 + 6 + 7);

    // Unposting gives no time: the members' counts are summed whatever the history.
    prepared = prepare(list, Value());
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0].quantity, 3 + 5);
    EXPECT_EQ(prepared[2].quantity, 6 + 7);
}

TEST_F(GroupCount, AGroupCountPostsTheMastersBalanceAndARepostCorrectsIt)
{
    const qint32 master = masterWithBalance();
    const qint32 member = addItem();
    history(member, 1, "OH", 35);
    history(member, 5, "RE", 10);
    // Received on the count's day after the time proposed: the count, posted at the end of its day,
    // has it used.
    history(member, 14, "RE", 5);
    addGroup(master, {{member, "Normal Member"}});
    const ListRef list = countOf({lineWith(member, 30, "P", 10, 300)});

    post(list, at(2012, 3, 14, 10));
    EXPECT_EQ(countRecord(member).quantity, 30);
    EXPECT_EQ(countRecord(master).quantity, 40 - (35 + 10 + 5 - 30));
    EXPECT_EQ(countRecord(master).time, countTime);

    // Corrected to 28: the master's count is worked out again from its balance before the count, not
    // from the count the first posting wrote.
    setLineField(list, 10000, QStringLiteral("Quantity"), Value(28.0));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    post(list, at(2012, 3, 14, 10));
    EXPECT_EQ(countRecord(member).quantity, 28);
    EXPECT_EQ(countRecord(master).quantity, 40 - (35 + 10 + 5 - 28));
}

TEST_F(GroupCount, ARepostReadsTheBalanceFromBeforeTheListsOwnRecords)
{
    // The list also counts the master item itself (which the list windows never add): that count is
    // posted before the master's line, and on a repost it is not the balance before the group's count.
    const qint32 master = masterWithBalance();
    const qint32 member = addItem();
    history(member, 1, "OH", 35);
    addGroup(master, {{member, "Normal Member"}});
    const ListRef list = countOf({lineWith(member, 30, "P", 10, 300), lineOf(master, 5)});
    const auto groupCount = [&] {
        std::vector<double> counts;
        for (const ActivityRow& row : activityOf(master))
            if (row.type == u"OH" && row.time == countTime)
                counts.push_back(row.quantity);
        return counts;
    };
    post(list, at(2012, 3, 14, 10));
    EXPECT_EQ(groupCount(), (std::vector<double>{5, 40 - (35 - 30)}));

    for (const double line : {10000.0, 20000.0})
        setLineField(list, line, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    post(list, at(2012, 3, 14, 10));
    EXPECT_EQ(groupCount(), (std::vector<double>{5, 40 - (35 - 30)}));
}

} // namespace
