#include "posting/core/GroupCostsAndTransfers.h"

#include <array>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "GroupFixture.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "posting/core/PostCurrentList.h"

// Before a list with group options is posted: its costs rolled down to the items of each line item's
// group, and the lists that mirror its movement on the group members made and posted.
namespace {

using namespace vesk;

// Keeps every first line the display was opened with, in order.
class RecordingProgress : public SilentProgress {
public:
    void begin(const QString& line1, const QString& line2, int total, StopButton stop) override
    {
        opened.push_back(line1);
        SilentProgress::begin(line1, line2, total, stop);
    }
    void setLines(const QString& line1, const QString& line2) override
    {
        if (!line2.isEmpty() && !line2.startsWith(u"Line:"))
            shown.push_back(line2);
        SilentProgress::setLines(line1, line2);
    }
    QStringList opened;
    QStringList shown; // second lines shown later, other than the posting's line numbers
};

class GroupStep : public GroupPostingTest {
protected:
    // The lists the tests add number themselves from 1 on; the lists the group step makes take their
    // type's next serial numbers, from 1000 on, so that none meets another.
    GroupStep() { company.execute(QStringLiteral("UPDATE [List Types] SET [Next Serial Numbers] = 1000")); }

    qint32 applyGroupStep(const ListRef& list, Progress& progress)
    {
        qint32 listsMade = -1;
        EXPECT_EQ(posting::ApplyGroupCostsAndTransfers(company, list.combo, listsMade, progress),
                  posting::GroupListsOutcome::Posted);
        return listsMade;
    }
    qint32 applyGroupStep(const ListRef& list)
    {
        SilentProgress progress;
        return applyGroupStep(list, progress);
    }
    ListRef groupList(const QString& type, const std::vector<ListLine>& lines, const char* option,
                      qint32 serial = 0)
    {
        const ListRef list = addList(type, at(2012, 5, 7), lines, serial);
        setHeaderField(list, QString::fromLatin1(option), Value(true));
        return list;
    }
    double number(qint32 item, const char* field)
    {
        return itemField(item, QString::fromLatin1(field)).toDouble();
    }

    // The lists a list's group step made, by their ID.
    std::vector<ListRef> listsMadeFrom(const ListRef& list)
    {
        std::vector<ListRef> made;
        db::Recordset rows = company.openRecordset(
            QStringLiteral("SELECT * FROM [List Headers] WHERE [ID] Like ? ORDER BY [List Counter]"),
            db::RecordsetType::Snapshot, {Value(list.combo + u'*')});
        for (; !rows.eof(); rows.moveNext())
            made.push_back({rows.value(u"List Counter").toLong(), rows.value(u"Combo Number").toText(),
                            rows.value(u"Type").toText(), rows.value(u"Serial Number").toLong()});
        return made;
    }
    // The items and quantities of a list's lines, in line order.
    std::vector<std::pair<qint32, double>> linesOf(const ListRef& list)
    {
        std::vector<std::pair<qint32, double>> lines;
        db::Recordset rows = company.openRecordset(
            QStringLiteral(
                "SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY [Line "
                "Number], [Item Record Number]"),
            db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial)});
        for (; !rows.eof(); rows.moveNext())
            lines.emplace_back(rows.value(u"Item Record Number").toLong(),
                               rows.value(u"Quantity").toDouble());
        return lines;
    }
};

TEST_F(GroupStep, ALinesCostIsRolledDownToEveryItemOfItsGroupByEachItemsOwnFigures)
{
    // The example item: 5% discount, 2% surcharge, 80% yield, 16 LCD units a stock unit, 1 LCD unit a
    // use unit; the plain item none of these, 10 LCD units a stock unit. The line is the plain item's.
    struct Case {
        const char* name;
        const char* costSource;
        bool netCost;
        const char* unit;
        double unitCost;
        double stockPerCase;
        double exampleYield;
        double exampleUseLcd;
        double examplePur, exampleLcd, examplePrice;
        double plainPur, plainLcd, plainPrice;
    };
    const double keptPur = 1.5, keptLcd = 9.99, keptPrice = 4.25;
    const Case cases[] = {
        {"gross costs", "L", false, "P", 10, 1, 80, 16, 10, 0.7578125, keptPrice, 10, 1, keptPrice},
        {"net costs", "G", true, "P", 10, 1, 80, 16, 10.3, 0.78125, keptPrice, 10, 1, keptPrice},
        {"a line in stock units, 12 a case", "L", false, "I", 2.50, 12, 100, 16, 30, 2.425 / 16, keptPrice,
         30, 0.25, keptPrice},
        {"a line in cases: the LCD cost of a stock unit", "L", false, "P", 30, 12, 100, 16, 30,
         29.1 / 12 / 16, keptPrice, 30, 0.25, keptPrice},
        {"no yield counts as 100%", "L", false, "P", 10, 1, 0, 16, 10, 9.7 / 16, keptPrice, 10, 1, keptPrice},
        {"no LCD conversion keeps the LCD cost", "L", false, "P", 10, 1, 80, 0, 10, keptLcd, keptPrice, 10, 1,
         keptPrice},
        {"prices", "P", false, "P", 10, 1, 80, 16, keptPur, keptLcd, 10, keptPur, keptLcd, 10},
        {"any other cost source", "X", false, "P", 10, 1, 80, 16, keptPur, keptLcd, keptPrice, keptPur,
         keptLcd, keptPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fields kept{{QStringLiteral("Pur Unit Cost"), keptPur},
                          {QStringLiteral("Ing LCD Cost"), keptLcd},
                          {QStringLiteral("Selling Price"), keptPrice},
                          {QStringLiteral("Ing LCD-2-Use Conv"), 1.0}};
        Fields example = kept;
        example.insert(example.end(), {{QStringLiteral("Discount Percent"), 5.0f},
                                       {QStringLiteral("Surcharge Percent"), 2.0f},
                                       {QStringLiteral("Yield Percent"), float(c.exampleYield)},
                                       {QStringLiteral("Use LCD Conv"), c.exampleUseLcd}});
        Fields plain = kept;
        plain.insert(plain.end(),
                     {{QStringLiteral("Yield Percent"), 100.0f}, {QStringLiteral("Use LCD Conv"), 10.0}});
        const qint32 proxy = addItem(example, c.stockPerCase);
        const qint32 member = addItem(plain, c.stockPerCase);
        addGroup(proxy, {{member, "Normal Member"}});
        setListTypeField(QStringLiteral("RE"), QStringLiteral("Cost Source"),
                         Value(QString::fromLatin1(c.costSource)));
        setListTypeField(QStringLiteral("RE"), QStringLiteral("Net Cost"), Value(c.netCost));

        applyGroupStep(
            groupList(QStringLiteral("RE"), {lineOf(member, 1, c.unitCost, c.unit)}, "Group Costs"));
        EXPECT_DOUBLE_EQ(number(proxy, "Pur Unit Cost"), c.examplePur);
        EXPECT_DOUBLE_EQ(number(proxy, "Ing LCD Cost"), c.exampleLcd);
        EXPECT_DOUBLE_EQ(number(proxy, "Selling Price"), c.examplePrice);
        EXPECT_DOUBLE_EQ(number(member, "Pur Unit Cost"), c.plainPur);
        EXPECT_DOUBLE_EQ(number(member, "Ing LCD Cost"), c.plainLcd);
        EXPECT_DOUBLE_EQ(number(member, "Selling Price"), c.plainPrice);
    }

    // Empty figures: no discount or surcharge, a yield of 100%, one stock unit a case, no LCD units in a
    // use unit.
    setListTypeField(QStringLiteral("RE"), QStringLiteral("Cost Source"), Value(QStringLiteral("L")));
    setListTypeField(QStringLiteral("RE"), QStringLiteral("Net Cost"), Value(false));
    const qint32 empty = addItem({{QStringLiteral("Use LCD Conv"), 16.0}});
    for (const char* field :
         {"Discount Percent", "Surcharge Percent", "Yield Percent", "Stk To Pur Conv", "Ing LCD-2-Use Conv"})
        setItemField(empty, QString::fromLatin1(field), Value::null());
    const qint32 member = addItem();
    addGroup(empty, {{member, "Normal Member"}});
    applyGroupStep(groupList(QStringLiteral("RE"), {lineOf(member, 1, 10, "I")}, "Group Costs"));
    EXPECT_DOUBLE_EQ(number(empty, "Pur Unit Cost"), 10);
    EXPECT_DOUBLE_EQ(number(empty, "Ing LCD Cost"), 0);
}

TEST_F(GroupStep, AFirstPostingRollsDownEveryLineARepostOnlyTheChangedOnes)
{
    struct Case {
        const char* name;
        qint16 postedStatus;
        double firstGroupCost; // after its two lines, 5.00 changed and 7.00 not
        double secondGroupCost;
    };
    const Case cases[] = {
        {"a first posting: the later line wins", 0, 7, 3},
        {"a repost: changed lines only", 2, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fields plain{{QStringLiteral("Pur Unit Cost"), 1.0}};
        const qint32 first = addItem(plain);
        const qint32 second = addItem(plain);
        const qint32 loose = addItem(plain);
        const qint32 firstMember = addItem(plain);
        const qint32 secondMember = addItem(plain);
        addGroup(first, {{firstMember, "Normal Member"}});
        addGroup(second, {{secondMember, "Non-Receiving"}});
        ListLine changed = lineOf(firstMember, 1, 5);
        changed.repostStatus = Value(QStringLiteral("Y"));
        const ListRef list = groupList(QStringLiteral("RE"),
                                       {lineOf(0, 0, 9), changed, lineOf(loose, 1, 9),
                                        lineOf(firstMember, 1, 7), lineOf(secondMember, 1, 3)},
                                       "Group Costs");
        setHeaderField(list, QStringLiteral("Posted Status"), Value(c.postedStatus));

        applyGroupStep(list);
        EXPECT_EQ(number(first, "Pur Unit Cost"), c.firstGroupCost);
        EXPECT_EQ(number(firstMember, "Pur Unit Cost"), c.firstGroupCost);
        EXPECT_EQ(number(second, "Pur Unit Cost"), c.secondGroupCost);
        EXPECT_EQ(number(loose, "Pur Unit Cost"), 1);
    }
}

// A group of a proxy at the bar and members at the bar and in the cellar, by role.
class GroupTransfers : public GroupStep {
protected:
    GroupTransfers()
    {
        proxy = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Beer"));
        atBar = addItemAt(QStringLiteral("Bar"), QStringLiteral("Bar Beer"));
        normal = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Cellar Beer"));
        receivingOnly = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Delivered Beer"));
        nonReceiving = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Kept Beer"));
        addGroup(proxy, {{atBar, "Normal Member"},
                         {normal, "Normal Member"},
                         {receivingOnly, "Receiving-Only"},
                         {nonReceiving, "Non-Receiving"}});
    }
    // A list moving stock from the bar to the cellar, with group transfers.
    ListRef movement(const QString& type, const std::vector<ListLine>& lines, qint32 serial = 0)
    {
        const ListRef list = groupList(type, lines, "Group Transfers", serial);
        setHeaderField(list, QStringLiteral("Transfer Source ID"), Value(QStringLiteral("Bar")));
        setHeaderField(list, QStringLiteral("Transfer Target ID"), Value(QStringLiteral("Cellar")));
        setHeaderField(list, QStringLiteral("Customer ID"), Value(QStringLiteral("C1")));
        return list;
    }
    ListLine barLine(double quantity)
    {
        ListLine line = lineOf(atBar, quantity, 2.5);
        line.extendedAmt = money(quantity * 2.5);
        return line;
    }

    qint32 proxy = 0, atBar = 0, normal = 0, receivingOnly = 0, nonReceiving = 0;
};

TEST_F(GroupTransfers, ATransferLogIsMirroredByAPostedReceivingLogOfTheMembersAtItsTarget)
{
    const ListRef list = movement(QStringLiteral("TS"), {lineOf(addItem(), 1), barLine(10)});
    RecordingProgress progress;
    EXPECT_EQ(applyGroupStep(list, progress), 1);

    const std::vector<ListRef> made = listsMadeFrom(list);
    ASSERT_EQ(made.size(), 1u);
    const ListRef& receiving = made[0];
    EXPECT_EQ(receiving.type, QStringLiteral("RE"));
    EXPECT_EQ(progress.opened.front(), QStringLiteral("Creating:  ") + receiving.combo);
    // One line per member the receiving log moves, each the bar line's own with its share of the
    // quantity and amount (the 10 cases arrive once), numbered as it is.
    EXPECT_EQ(linesOf(receiving), (std::vector<std::pair<qint32, double>>{{normal, 5}, {receivingOnly, 5}}));
    EXPECT_EQ(lineField(receiving, 20000, QStringLiteral("Extended Amt")).toCurrency(), money(12.5));
    EXPECT_EQ(lineField(receiving, 20000, QStringLiteral("Unit Cost")).toDouble(), 2.5);
    EXPECT_EQ(lineField(receiving, 20000, QStringLiteral("Actual Line Number")).toLong(), 2);

    const std::pair<const char*, Value> header[] = {
        {"Title", Value(QStringLiteral("Receiving Log"))},
        {"Transfer Source ID", Value(QStringLiteral("Bar"))},
        {"Transfer Target ID", Value(QStringLiteral("Cellar"))},
        {"Customer ID", Value(QStringLiteral("C1"))},
        {"Date", Value(at(2012, 5, 7))},
        {"Report Class", Value(QStringLiteral("Not Set"))},
        {"ID", Value(list.combo + QString::number(receiving.serial))},
        {"Total Quantity", Value(10.0)},
        {"Total Value", Value(money(25))},
        {"Posted Status", Value(qint16(1))},
    };
    for (const auto& [field, value] : header) {
        SCOPED_TRACE(field);
        const Value stored = headerField(receiving, QString::fromLatin1(field));
        if (value.isDate())
            EXPECT_EQ(stored.toDate().datePart(), value.toDate());
        else
            EXPECT_EQ(stored.toText(), value.toText());
    }
    EXPECT_EQ(headerField(receiving, QStringLiteral("Posting Date & Time")).toDate().datePart(),
              at(2012, 5, 7));

    // Posted: each member's receipt and the group's on the proxy; no temporary line stays behind.
    EXPECT_EQ(onlyRow(normal, QStringLiteral("RE")).quantity, 5);
    EXPECT_EQ(onlyRow(receivingOnly, QStringLiteral("RE")).quantity, 5);
    EXPECT_EQ(onlyRow(proxy, QStringLiteral("RE")).quantity, 10);
    EXPECT_TRUE(activityOf(nonReceiving).empty());
    EXPECT_EQ(lineCount(receiving), 2);
}

TEST_F(GroupTransfers, EachListTypeMakesItsOwnMirrors)
{
    struct Case {
        const char* name;
        const char* type;
        qint32 listsMade;
        std::vector<const char*> madeTypes; // in the order made
        std::vector<qint32> transferred;    // members with a transfer record
        std::vector<qint32> received;       // members with a receipt record
    };
    const Case cases[] = {
        {"a receiving log: the members at its source transferred", "RE", 1, {"TS"}, {atBar}, {}},
        {"a requisition: both", "RQ", 2, {"TS", "RE"}, {atBar}, {normal, receivingOnly}},
        {"a sales log: none", "SS", 0, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListRef list = movement(QString::fromLatin1(c.type), {barLine(4)});
        RecordingProgress progress;
        EXPECT_EQ(applyGroupStep(list, progress), c.listsMade);
        std::vector<QString> madeTypes;
        for (const ListRef& made : listsMadeFrom(list))
            madeTypes.push_back(made.type);
        EXPECT_EQ(madeTypes, std::vector<QString>(c.madeTypes.begin(), c.madeTypes.end()));
        for (const qint32 member : c.transferred)
            EXPECT_EQ(onlyRow(member, QStringLiteral("TS")).quantity, 4);
        // The cellar's two receiving members take 2 of the 4 cases each.
        for (const qint32 member : c.received)
            EXPECT_EQ(onlyRow(member, QStringLiteral("RE")).quantity, 2);

        if (QString::fromLatin1(c.type) == u"RQ") {
            // The receiving log's caption goes below the transfer log's; it is posted first.
            const std::vector<ListRef> made = listsMadeFrom(list);
            EXPECT_EQ(progress.shown, QStringList{QStringLiteral("Creating:  ") + made[1].combo});
            EXPECT_EQ(progress.opened, (QStringList{QStringLiteral("Creating:  ") + made[0].combo,
                                                    QStringLiteral("Posting:  ") + made[1].combo,
                                                    QStringLiteral("Posting:  ") + made[0].combo}));
        }
        company.execute(QStringLiteral("DELETE FROM [Activity File]"));
    }
}

TEST_F(GroupTransfers, AMirrorIsNamedAfterItsListAndMadeEvenWithoutMembersToMove)
{
    // Requisition 7 makes receiving log 31; no list is made without a grouped line.
    setListTypeField(QStringLiteral("RE"), QStringLiteral("Next Serial Numbers"), Value(qint32(31)));
    const ListRef requisition = movement(QStringLiteral("RQ"), {barLine(1)}, 7);
    applyGroupStep(requisition);
    ASSERT_EQ(listsMadeFrom(requisition).size(), 2u);
    EXPECT_EQ(headerField(listsMadeFrom(requisition)[1], QStringLiteral("ID")).toText(),
              QStringLiteral("RQ0000000731"));

    const ListRef ungrouped = movement(QStringLiteral("TS"), {lineOf(addItem(), 1), lineOf(0, 0)});
    EXPECT_EQ(applyGroupStep(ungrouped), 0);
    EXPECT_TRUE(listsMadeFrom(ungrouped).empty());

    // Only the proxy is in the cellar for this group: the receiving log has no line and is posted.
    const qint32 onlyProxy = addItemAt(QStringLiteral("Cellar"));
    const qint32 member = addItemAt(QStringLiteral("Bar"));
    addGroup(onlyProxy, {{member, "Normal Member"}});
    const ListRef transfer = movement(QStringLiteral("TS"), {lineOf(member, 2)});
    EXPECT_EQ(applyGroupStep(transfer), 1);
    ASSERT_EQ(listsMadeFrom(transfer).size(), 1u);
    const ListRef empty = listsMadeFrom(transfer)[0];
    EXPECT_EQ(lineCount(empty), 0);
    EXPECT_EQ(headerField(empty, QStringLiteral("Posted Status")).toInteger(), 1);
    EXPECT_EQ(headerField(empty, QStringLiteral("Total Quantity")).toDouble(), 0);
}

TEST_F(GroupTransfers, ARepostCorrectsTheMirrorsInsteadOfMovingTheFullQuantityAgain)
{
    const ListRef list = movement(QStringLiteral("TS"), {barLine(10)});
    post(list, at(2012, 5, 7, 9));
    ASSERT_EQ(listsMadeFrom(list).size(), 1u);
    EXPECT_EQ(onlyRow(normal, QStringLiteral("RE")).quantity, 5);

    setLineField(list, 10000, QStringLiteral("Quantity"), Value(12.0));
    setLineField(list, 10000, QStringLiteral("Extended Amt"), Value(money(30)));
    setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    post(list, at(2012, 5, 7, 9));

    const std::vector<ListRef> made = listsMadeFrom(list);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(linesOf(made[0]), (std::vector<std::pair<qint32, double>>{{normal, 6}, {receivingOnly, 6}}));
    EXPECT_EQ(headerField(made[0], QStringLiteral("Total Quantity")).toDouble(), 12);
    EXPECT_EQ(headerField(made[0], QStringLiteral("Posted Status")).toInteger(), 1);
    EXPECT_EQ(onlyRow(normal, QStringLiteral("RE")).quantity, 6);
    EXPECT_EQ(onlyRow(receivingOnly, QStringLiteral("RE")).quantity, 6);
    EXPECT_EQ(onlyRow(proxy, QStringLiteral("RE")).quantity, 12);
    EXPECT_EQ(onlyRow(atBar, QStringLiteral("TS")).quantity, 12);
}

// Stock transferred at no cost leaves at its worth by the company's cost method, and the receiving side
// takes that worth in: the members at the target receive what left the bar, whichever item the line
// names. A transfer log takes its own line's item out; a requisition's transfer log takes out the bar's
// beer, the member at its source, also when the line names the cellar's beer.
TEST_F(GroupTransfers, StockTransferredAtNoCostHandsItsWorthToTheReceivingSide)
{
    struct Case {
        const char* name;
        const char* type;
        bool namesCellarBeer; // the line names the receiving side's item
        qint16 costMethod;
        double worth; // of a unit of the bar's beer
    };
    // The bar's beer: last cost 2.50, perpetual average 2.00, periodic average 2.25; the average
    // purchase is the last cost. The cellar's beer, which must not set the worth: 3.00, 3.50, 3.25.
    const Case cases[] = {
        {"a transfer log, by the last cost", "TS", false, 0, 2.5},
        {"a transfer log, by the periodic average", "TS", false, 1, 2.25},
        {"a transfer log, by the perpetual average", "TS", false, 2, 2.0},
        {"a transfer log, by the average purchase", "TS", false, 3, 2.5},
        {"a requisition of the bar's beer, by the last cost", "RQ", false, 0, 2.5},
        {"a requisition of the bar's beer, by the periodic average", "RQ", false, 1, 2.25},
        {"a requisition of the bar's beer, by the perpetual average", "RQ", false, 2, 2.0},
        {"a requisition of the bar's beer, by the average purchase", "RQ", false, 3, 2.5},
        {"a requisition of the cellar's beer, by the last cost", "RQ", true, 0, 2.5},
        {"a requisition of the cellar's beer, by the periodic average", "RQ", true, 1, 2.25},
        {"a requisition of the cellar's beer, by the perpetual average", "RQ", true, 2, 2.0},
        {"a requisition of the cellar's beer, by the average purchase", "RQ", true, 3, 2.5},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.execute(QStringLiteral("DELETE FROM [Activity File]"));
        setCompanyCostMethod(c.costMethod);
        const std::pair<qint32, std::array<double, 3>> costs[] = {{atBar, {2.5, 2.0, 2.25}},
                                                                  {normal, {3.0, 3.5, 3.25}}};
        for (const auto& [item, cost] : costs) {
            setItemField(item, QStringLiteral("Pur Unit Cost"), Value(cost[0]));
            setItemField(item, QStringLiteral("Pur Unit Cost Ppt"), Value(cost[1]));
            setItemField(item, QStringLiteral("Pur Unit Cost Prd"), Value(cost[2]));
        }
        const ListRef list = movement(QString::fromLatin1(c.type),
                                      {lineOf(c.namesCellarBeer ? normal : atBar, 10, 0)}, ++serial);
        post(list, at(2012, 5, 7, 9));

        // The receiving log is the requisition's second list.
        const std::vector<ListRef> made = listsMadeFrom(list);
        ASSERT_EQ(made.size(), QString::fromLatin1(c.type) == u"RQ" ? 2u : 1u);
        const ListRef& receiving = made.back();
        EXPECT_EQ(receiving.type, QStringLiteral("RE"));
        EXPECT_EQ(lineField(receiving, 10000, QStringLiteral("Unit Cost")).toDouble(), c.worth);
        EXPECT_EQ(headerField(receiving, QStringLiteral("Total Value")).toCurrency(), money(10 * c.worth));
        EXPECT_EQ(onlyRow(atBar, QStringLiteral("TS")).value, money(10 * c.worth));
        EXPECT_EQ(onlyRow(normal, QStringLiteral("RE")).value, money(5 * c.worth));
        EXPECT_EQ(onlyRow(receivingOnly, QStringLiteral("RE")).value, money(5 * c.worth));
    }
}

// A requisition at no cost from the bar, where its group has two members of 10 cases each and a third
// that only receives, to the cellar, where it has a member that receives and one that does not: the
// line's 5 cases leave the bar once, 2.5 from each of its two members at its worth by the company's cost
// method, and arrive once in the cellar at what a unit that left was worth on average, so the value
// that leaves the bar reaches the cellar. (The receiving-only member at the bar, far dearer, sends
// nothing and sets no worth; nor does the time the worth is looked up at, which reads each item's cost
// as it stands.)
TEST_F(GroupTransfers, ARequisitionAtNoCostMovesItsQuantityOnceAtWhatLeftWasWorth)
{
    struct Case {
        const char* name;
        qint16 costMethod;
        double keg, bottles; // what a case of each member at the bar is worth by the method
    };
    // Last cost, periodic and perpetual average of the keg 2.00, 1.80, 1.50, of the bottles 4.00, 3.80,
    // 3.50, of the receiving-only member 10.00, 9.00, 8.00; the average purchase is the last cost.
    const Case cases[] = {
        {"by the last cost", 0, 2.0, 4.0},
        {"by the periodic average", 1, 1.8, 3.8},
        {"by the perpetual average", 2, 1.5, 3.5},
        {"by the average purchase", 3, 2.0, 4.0},
    };
    qint32 serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCompanyCostMethod(c.costMethod);
        const qint32 stout = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Stout"));
        const qint32 keg = addItemAt(QStringLiteral("Bar"), QStringLiteral("Keg Stout"));
        const qint32 bottles = addItemAt(QStringLiteral("Bar"), QStringLiteral("Bottled Stout"));
        const qint32 delivered = addItemAt(QStringLiteral("Bar"), QStringLiteral("Delivered Stout"));
        const qint32 cellar = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Cellar Stout"));
        const qint32 kept = addItemAt(QStringLiteral("Cellar"), QStringLiteral("Kept Stout"));
        addGroup(stout, {{keg, "Normal Member"},
                         {bottles, "Normal Member"},
                         {delivered, "Receiving-Only"},
                         {cellar, "Normal Member"},
                         {kept, "Non-Receiving"}});
        post(addList(QStringLiteral("RE"), at(2012, 5, 6), {lineOf(keg, 10, 2), lineOf(bottles, 10, 4)},
                     ++serial),
             at(2012, 5, 6, 9));
        const std::pair<qint32, std::array<double, 3>> costs[] = {
            {keg, {2.0, 1.5, 1.8}}, {bottles, {4.0, 3.5, 3.8}}, {delivered, {10.0, 8.0, 9.0}}};
        for (const auto& [item, cost] : costs) {
            setItemField(item, QStringLiteral("Pur Unit Cost"), Value(cost[0]));
            setItemField(item, QStringLiteral("Pur Unit Cost Ppt"), Value(cost[1]));
            setItemField(item, QStringLiteral("Pur Unit Cost Prd"), Value(cost[2]));
        }
        const ActivityRow groupBefore = activityOf(stout).back();

        const ListRef list = movement(QStringLiteral("RQ"), {lineOf(keg, 5, 0)}, ++serial);
        post(list, at(2012, 5, 7, 9));

        const double sent = 2.5 * c.keg + 2.5 * c.bottles;
        const std::vector<ListRef> made = listsMadeFrom(list);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(linesOf(made[0]), (std::vector<std::pair<qint32, double>>{{keg, 2.5}, {bottles, 2.5}}));
        EXPECT_EQ(linesOf(made[1]), (std::vector<std::pair<qint32, double>>{{cellar, 5}}));
        EXPECT_NEAR(lineField(made[1], 10000, QStringLiteral("Unit Cost")).toDouble(),
                    (c.keg + c.bottles) / 2, 1e-9);
        EXPECT_EQ(headerField(made[0], QStringLiteral("Total Quantity")).toDouble(), 5);
        EXPECT_EQ(headerField(made[1], QStringLiteral("Total Quantity")).toDouble(), 5);

        EXPECT_EQ(onlyRow(keg, QStringLiteral("TS")).quantity, 2.5);
        EXPECT_NEAR(onlyRow(keg, QStringLiteral("TS")).value.toDouble(), 2.5 * c.keg, 1e-9);
        EXPECT_EQ(onlyRow(bottles, QStringLiteral("TS")).quantity, 2.5);
        EXPECT_NEAR(onlyRow(bottles, QStringLiteral("TS")).value.toDouble(), 2.5 * c.bottles, 1e-9);
        EXPECT_EQ(activityOf(keg).back().perpetualQty, 7.5);
        EXPECT_EQ(onlyRow(cellar, QStringLiteral("RE")).quantity, 5);
        EXPECT_NEAR(onlyRow(cellar, QStringLiteral("RE")).value.toDouble(), sent, 1e-9);
        EXPECT_TRUE(activityOf(delivered).empty());
        EXPECT_TRUE(activityOf(kept).empty());

        // The group as a whole moved nothing: what left its bar members reached its cellar member.
        const ActivityRow groupAfter = activityOf(stout).back();
        EXPECT_EQ(groupAfter.perpetualQty, groupBefore.perpetualQty);
        EXPECT_NEAR(groupAfter.perpetualVal.toDouble(), groupBefore.perpetualVal.toDouble(), 1e-9);
    }
}

// A transfer corrected to no cost after it was posted: the sending side takes its stock out at its worth
// as the same line posted fresh (the averages without the transfer's own record), and the receiving side
// takes in that worth, not the worth the first posting left. The bar's beer, 12 bottles a case, 10 cases
// bought at 36.00; 5 cases sent at 60.00 a case (or 60 bottles at 5.00) left 5 cases worth 60.00 (12.00 a
// case by the averages). Corrected to no cost, the 5 cases leave at 36.00 by every method, 180.00, and
// the two cellar members receive 90.00 each; the group's stock stays 10 cases worth 360.00. A requisition
// corrected so is mirrored by a transfer log and a receiving log that hand on the same.
TEST_F(GroupTransfers, ATransferCorrectedToNoCostHandsOnWhatTheSendingSidePosts)
{
    struct Case {
        const char* name;
        qint16 costMethod;
        const char* unit;
        double quantity, unitCost;
        const char* type = "TS";
    };
    const Case cases[] = {
        {"in cases, by the last cost", 0, "P", 5, 60},
        {"in cases, by the periodic average", 1, "P", 5, 60},
        {"in cases, by the perpetual average", 2, "P", 5, 60},
        {"in cases, by the average purchase", 3, "P", 5, 60},
        {"in bottles, by the last cost", 0, "I", 60, 5},
        {"in bottles, by the periodic average", 1, "I", 60, 5},
        {"in bottles, by the perpetual average", 2, "I", 60, 5},
        {"in bottles, by the average purchase", 3, "I", 60, 5},
        {"a requisition, by the last cost", 0, "P", 5, 60, "RQ"},
        {"a requisition, by the periodic average", 1, "P", 5, 60, "RQ"},
        {"a requisition, by the perpetual average", 2, "P", 5, 60, "RQ"},
        {"a requisition, by the average purchase", 3, "P", 5, 60, "RQ"},
    };
    qint32 serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCompanyCostMethod(c.costMethod);
        const auto beerAt = [&](const char* location) {
            return addItem({{QStringLiteral("Location"), Value(QString::fromLatin1(location))}}, 12);
        };
        const qint32 group = beerAt("Cellar");
        const qint32 bar = beerAt("Bar");
        const qint32 cellar = beerAt("Cellar");
        const qint32 delivered = beerAt("Cellar");
        addGroup(group, {{bar, "Normal Member"}, {cellar, "Normal Member"}, {delivered, "Receiving-Only"}});
        post(addList(QStringLiteral("RE"), at(2012, 5, 6), {lineOf(bar, 10, 36)}, ++serial),
             at(2012, 5, 6, 9));

        ListLine sent = lineOf(bar, c.quantity, c.unitCost, c.unit);
        sent.extendedAmt = money(c.quantity * c.unitCost);
        const ListRef list = movement(QString::fromLatin1(c.type), {sent}, ++serial);
        post(list, at(2012, 5, 7, 9));
        setLineField(list, 10000, QStringLiteral("Unit Cost"), Value(0.0));
        setLineField(list, 10000, QStringLiteral("Extended Amt"), Value(money(0)));
        setLineField(list, 10000, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
        setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
        post(list, at(2012, 5, 7, 9));

        // Bottles come to cases by a factor kept to 6 decimals (0.083333 a bottle): 60 bottles leave as
        // 4.99998 cases, worth 179.9993.
        const double tolerance = c.unit == std::string_view("I") ? 0.001 : 0;
        EXPECT_NEAR(onlyRow(bar, QStringLiteral("TS")).value.toDouble(), 180, tolerance);
        EXPECT_NEAR(onlyRow(cellar, QStringLiteral("RE")).value.toDouble(), 90, tolerance);
        EXPECT_NEAR(onlyRow(delivered, QStringLiteral("RE")).value.toDouble(), 90, tolerance);
        EXPECT_NEAR(activityOf(group).back().perpetualQty, 10, tolerance);
        EXPECT_NEAR(activityOf(group).back().perpetualVal.toDouble(), 360, tolerance);
    }
}

// A line shared by three members: 5 cases at 2.00, 10.00, are 1.666667, 1.666667 and 1.666666 cases
// worth 3.3333, 3.3333 and 3.3334, so that 5 cases worth 10.00 leave one location and reach the other
// (a third each made 5.000001 cases, each share at the line's cost 9.9999).
TEST_F(GroupTransfers, ALineSharedByThreeMembersAddsUpToTheLine)
{
    struct Case {
        const char* name;
        const char* type;
        int senders, receivers; // members at the bar and in the cellar
    };
    const Case cases[] = {
        {"a requisition from three members to one", "RQ", 3, 1},
        {"a transfer log from one member to three", "TS", 1, 3},
    };
    qint32 serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 group = addItemAt(QStringLiteral("Cellar"));
        std::vector<Member> members;
        std::vector<qint32> senders, receivers;
        for (int i = 0; i < c.senders; ++i)
            members.push_back({senders.emplace_back(addItemAt(QStringLiteral("Bar"))), "Normal Member"});
        for (int i = 0; i < c.receivers; ++i)
            members.push_back({receivers.emplace_back(addItemAt(QStringLiteral("Cellar"))), "Normal Member"});
        addGroup(group, members);
        ListLine line = lineOf(senders.front(), 5, 2);
        line.extendedAmt = money(10);
        const ListRef list = movement(QString::fromLatin1(c.type), {line}, ++serial);
        post(list, at(2012, 5, 7, 9));

        const std::vector<ListRef> made = listsMadeFrom(list);
        ASSERT_FALSE(made.empty());
        const ListRef& shared = c.senders == 3 ? made.front() : made.back();
        EXPECT_EQ(headerField(shared, QStringLiteral("Total Quantity")).toDouble(), 5);
        EXPECT_EQ(headerField(shared, QStringLiteral("Total Value")).toCurrency(), money(10));
        const std::vector<qint32>& three = c.senders == 3 ? senders : receivers;
        const QString type = c.senders == 3 ? QStringLiteral("TS") : QStringLiteral("RE");
        const double quantities[] = {1.666667, 1.666667, 1.666666};
        const double values[] = {3.3333, 3.3333, 3.3334};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(onlyRow(three[i], type).quantity, quantities[i]);
            EXPECT_EQ(onlyRow(three[i], type).value, money(values[i]));
        }
        const qint32 one = c.senders == 3 ? receivers.front() : senders.front();
        EXPECT_EQ(onlyRow(one, c.senders == 3 ? QStringLiteral("RE") : QStringLiteral("TS")).value,
                  money(10));
    }
}

// A requisition from a location where the group has no member sends nothing: the cellar's beer named on
// it at no cost hands no worth of its own on, which would be value from nowhere.
TEST_F(GroupTransfers, ARequisitionThatSendsNothingHandsNoWorthOn)
{
    setItemField(normal, QStringLiteral("Pur Unit Cost"), Value(3.0));
    const ListRef list = movement(QStringLiteral("RQ"), {lineOf(normal, 10, 0)});
    setHeaderField(list, QStringLiteral("Transfer Source ID"), Value(QStringLiteral("Patio")));
    post(list, at(2012, 5, 7, 9));

    const std::vector<ListRef> made = listsMadeFrom(list);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(lineCount(made[0]), 0);
    EXPECT_EQ(lineField(made[1], 10000, QStringLiteral("Unit Cost")).toDouble(), 0);
    EXPECT_EQ(onlyRow(normal, QStringLiteral("RE")).value, money(0));
    EXPECT_EQ(onlyRow(receivingOnly, QStringLiteral("RE")).value, money(0));
}

TEST_F(GroupTransfers, AStopWhileAMirrorIsPostedLeavesEverythingAsItWas)
{
    const ListRef list = movement(QStringLiteral("TS"), {barLine(10)});
    StopAtStepProgress progress(1);
    EXPECT_EQ(postAllowingFailure(list, at(2012, 5, 7, 9), progress).outcome, ProcessOutcome::Stopped);
    EXPECT_TRUE(listsMadeFrom(list).empty());
    EXPECT_TRUE(allActivity().empty());
    EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 0);
}

// Every row of the tables a posting writes, in a fixed order, without the fields `kept` names.
std::vector<std::vector<Value>> rowsOf(db::Database& company, const char* sql,
                                       const std::function<bool(const QString&)>& kept)
{
    std::vector<std::vector<Value>> rows;
    db::Recordset table = company.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot);
    for (; !table.eof(); table.moveNext()) {
        std::vector<Value> row;
        for (int i = 0; i < table.fieldCount(); ++i)
            if (!kept(table.fieldInfo(i).name))
                row.push_back(table.value(i));
        rows.push_back(row);
    }
    return rows;
}

// Every item's period totals, those of `Items` and of its `Item Stats` row (a row that is missing, or
// that the posting made, as zeros).
std::vector<std::vector<double>> periodTotals(db::Database& company)
{
    std::vector<std::vector<double>> totals;
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT * FROM Items LEFT JOIN [Item Stats] ON Items.[Record Number] = [Item "
                       "Stats].[Item Record Number] ORDER BY Items.[Record Number]"),
        db::RecordsetType::Snapshot);
    for (; !items.eof(); items.moveNext()) {
        std::vector<double>& item = totals.emplace_back();
        for (int i = 0; i < items.fieldCount(); ++i) {
            const QString name = items.fieldInfo(i).name;
            if (name.contains(u" Qty ") || name.contains(u" Val "))
                item.push_back(items.value(i).isNull() ? 0 : items.value(i).toDouble());
        }
    }
    return totals;
}

TEST_F(GroupTransfers, PostingAndUnpostingAListWithGroupTransfersLeavesEveryTableAsBefore)
{
    const ListRef list = movement(QStringLiteral("RQ"), {barLine(10), lineOf(normal, 3, 2.5)});
    // What a posting leaves by design when it is taken out: the item costs its receipts wrote (and the
    // average costs of an item whose whole history went), and the statistics' history of receipts with
    // the rows made for it; the period totals go back.
    const auto itemCosts = [](const QString& field) {
        return field.startsWith(u"Pur Unit Cost") ||
               (field.startsWith(u"Ing LCD") && field.endsWith(u"Cost"));
    };
    const auto nothing = [](const QString&) { return false; };
    const struct {
        const char* sql;
        std::function<bool(const QString&)> kept;
    } tables[] = {
        {"SELECT * FROM [Activity File] ORDER BY [Item Record Number], [Posting Date & Time], [Transaction "
         "Number], [Type]",
         nothing},
        {"SELECT * FROM Items ORDER BY [Record Number]", itemCosts},
        {"SELECT * FROM [List Bodies] ORDER BY [Type], [Serial Number], [Line Number], [Item Record Number]",
         nothing},
        // The list's header keeps the date its posting gave it.
        {"SELECT [List Counter], [Type], [Serial Number], [Posted Status], [Posting Date & Time], [Posting "
         "Message], [Total Quantity], [Total Value] FROM [List Headers] ORDER BY [List Counter]",
         nothing},
    };
    std::vector<std::vector<std::vector<Value>>> before;
    for (const auto& table : tables)
        before.push_back(rowsOf(company, table.sql, table.kept));
    const std::vector<std::vector<double>> totalsBefore = periodTotals(company);

    post(list, at(2012, 5, 7, 9));
    ASSERT_EQ(listsMadeFrom(list).size(), 2u);
    ASSERT_NE(periodTotals(company), totalsBefore);
    posting::ListPostingRequest unpost{posting::PostingMode::Unpost, Value(), list.counter, list.combo};
    SilentProgress quiet;
    const posting::ListPostingResult result = posting::postList(company, unpost, quiet);
    ASSERT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    EXPECT_TRUE(result.headerMarked);
    EXPECT_TRUE(listsMadeFrom(list).empty());
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        SCOPED_TRACE(tables[i].sql);
        EXPECT_TRUE(rowsOf(company, tables[i].sql, tables[i].kept) == before[i]);
    }
    EXPECT_EQ(periodTotals(company), totalsBefore);
}

TEST_F(GroupTransfers, TheListWindowsPostCountsTheListsTheGroupStepPosted)
{
    // A requisition mirrored by a transfer log and a receiving log.
    const ListRef list = movement(QStringLiteral("RQ"), {barLine(1)});
    ui::testing::ScriptedUi ui;
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    SilentProgress progress;
    EXPECT_TRUE(posting::PostCurrentList(company,
                                         {.listCounter = list.counter,
                                          .comboNumber = list.combo,
                                          .postedStatus = headerField(list, QStringLiteral("Posted Status")),
                                          .date = headerField(list, QStringLiteral("Date")),
                                          .dateShown = Value(QStringLiteral("5/7/2012")),
                                          .lineCount = 1},
                                         progress));
    ASSERT_EQ(listsMadeFrom(list).size(), 2u);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("3 lists posted."));
}

} // namespace
