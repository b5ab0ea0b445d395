// The line builder of list making: which items a list's type and the setup's filters take, what it
// counts, the unit and cost of each line, and the numbers of the lines it writes.

#include "lists/core/ListLineBuilder.h"

#include "lists/ListMakingFixture.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// Makes an item that is active and of report class "Food" unless the caller says otherwise, so a
// test spells out just what it varies. With cost 10 and a conversion of 4, a stock unit costs 2.5.
OfferedItem offered(qint32 number, int newFileType, const char* memberType, int activity = 1,
                    const char* reportClass = "Food")
{
    return {.item = {.recordNumber = number,
                     .itemName = QStringLiteral("Item %1").arg(number),
                     .purUnitCost = 10,
                     .stkToPurConv = Value(4.0),
                     .sellingPrice = 18,
                     .newFileType = newFileType},
            .reportClass = Value(QString::fromUtf8(reportClass)),
            .activityStatus = activity,
            .memberType = Value(QString::fromUtf8(memberType))};
}

class ListLineBuilderTest : public ListMakingTest {
protected:
    // Writes a list header with no lines and returns the key the builder needs. A test that calls
    // it repeatedly passes a new serial each time, so no case meets the lines of an earlier one.
    ListKey emptyList(const QString& type, qint32 serial = 1)
    {
        addList({.type = type, .serial = serial});
        return {.type = type, .serial = serial};
    }
    // Gives the combo number by which lineColumn finds a list: the type, then the serial padded
    // with zeros to eight digits. Type OH with serial 1 gives OH00000001.
    QString combo(const ListKey& list)
    {
        return list.type + QStringLiteral("%1").arg(list.serial, 8, 10, QLatin1Char('0'));
    }
};

// One expectation of the type rule: whether a list of listType takes an item with this newFileType
// and memberType.
struct TypeRule {
    const char* listType;
    int newFileType;
    const char* memberType;
    bool taken;
};

TEST_F(ListLineBuilderTest, TakesWhatTheListsTypeTakes)
{
    // Rows are paired so that one column decides. MP takes file type 2 but refuses 1; PO takes a
    // Receiving-Only item and refuses a Non-Receiving one, while OH does the reverse.
    const TypeRule rules[] = {
        {"OH", 2, "Unjoined", false},       {"SS", 2, "Unjoined", true},
        {"MP", 2, "Unjoined", true},        {"MP", 1, "Unjoined", false},
        {"PR", 3, "Unjoined", true},        {"PR", 1, "Unjoined", false},
        {"PO", 1, "Receiving-Only", true},  {"QU", 1, "Receiving-Only", true},
        {"RE", 1, "Receiving-Only", true},  {"OH", 1, "Receiving-Only", false},
        {"WS", 1, "Receiving-Only", false}, {"PO", 1, "Non-Receiving", false},
        {"OH", 1, "Non-Receiving", true},   {"AG", 4, "Unjoined", true},
        {"BU", 2, "Unjoined", false},       {"SS", 5, "Unjoined", true},
        {"TM", 5, "Receiving-Only", true},
    };
    qint32 serial = 0;
    for (const TypeRule& rule : rules) {
        SCOPED_TRACE(std::string(rule.listType) + " " + std::to_string(rule.newFileType) + " " +
                     rule.memberType);
        // The default filters let inactive items through as well, as the counting test below
        // shows, so a refusal here comes from the list's type alone.
        ListLineBuilder builder(company(), emptyList(QString::fromUtf8(rule.listType), ++serial),
                                QStringLiteral("Food"), {});
        // appendItem returns the new line's number, or an empty optional when the item is refused.
        EXPECT_EQ(builder.appendItem(offered(9001, rule.newFileType, rule.memberType)).has_value(),
                  rule.taken);
        EXPECT_EQ(builder.counts().added, rule.taken ? 1 : 0);
    }
}

// One filter setting with an item offered under it. Activity 1 is an active item and 2 an inactive
// one.
struct FilterCase {
    const char* name;
    LineFilters filters;
    int activity;
    const char* memberType;
    bool taken;
};

TEST_F(ListLineBuilderTest, TakesWhatTheFiltersTake)
{
    // Each refusing row has a partner showing that the filter is the cause. An OH list takes a
    // Normal Member under membership 108 but not under 106, and a Non-Receiving item counts as a
    // member under 107.
    const FilterCase cases[] = {
        {"active only, active", {.activityChoice = 0}, 1, "Unjoined", true},
        {"active only, inactive", {.activityChoice = 0}, 2, "Unjoined", false},
        {"inactive only, active", {.activityChoice = 1}, 1, "Unjoined", false},
        {"inactive only, inactive", {.activityChoice = 1}, 2, "Unjoined", true},
        {"both", {.activityChoice = 2}, 2, "Unjoined", true},
        {"unjoined only, member", {.membership = 106}, 1, "Normal Member", false},
        {"unjoined only, unjoined", {.membership = 106}, 1, "Unjoined", true},
        {"members only, unjoined", {.membership = 107}, 1, "Unjoined", false},
        {"members only, member", {.membership = 107}, 1, "Non-Receiving", true},
        {"any membership", {.membership = 108}, 1, "Normal Member", true},
    };
    qint32 serial = 0;
    for (const FilterCase& test : cases) {
        SCOPED_TRACE(test.name);
        ListLineBuilder builder(company(), emptyList(QStringLiteral("OH"), ++serial), QStringLiteral("Food"),
                                test.filters);
        EXPECT_EQ(builder.appendItem(offered(9001, 1, test.memberType, test.activity)).has_value(),
                  test.taken);
        // The inactive count covers lines added, not items offered: the inactive item refused
        // under activityChoice 0 leaves it at 0, and the one taken under activityChoice 2 makes it
        // 1.
        EXPECT_EQ(builder.counts().inactive, test.taken && test.activity == 2 ? 1 : 0);
    }
}

TEST_F(ListLineBuilderTest, ItemsOnNoListAreThoseOnNoListWhenItStarts)
{
    // Item 9002 is put on a list of another type before the builder is made. Being on any list is
    // enough to keep it off the OH list.
    addList({.type = QStringLiteral("RE"),
             .serial = 5,
             .lines = {{.item = 9002, .name = QStringLiteral("Beans")}}});
    const ListKey list = emptyList(QStringLiteral("OH"));
    ListLineBuilder builder(company(), list, QStringLiteral("Food"), {.onlyItemsOnNoList = true});
    EXPECT_FALSE(builder.appendItem(offered(9002, 1, "Unjoined")));
    EXPECT_TRUE(builder.appendItem(offered(9001, 1, "Unjoined")));
    // Its own lines do not count: the item comes a second time, counted as already listed.
    EXPECT_TRUE(builder.appendItem(offered(9001, 1, "Unjoined")));
    // The counts overlap: the second 9001 is both added and already listed, so two lines give 2
    // and 1.
    EXPECT_EQ(builder.counts().added, 2);
    EXPECT_EQ(builder.counts().alreadyListed, 1);
}

TEST_F(ListLineBuilderTest, CountsItemsAlreadyListedOfAnotherClassOrInactiveAndAddsThemAll)
{
    addList({.type = QStringLiteral("OH"),
             .serial = 1,
             .lines = {{.item = 9001, .name = QStringLiteral("Apples")}}});
    ListLineBuilder builder(company(), {.type = QStringLiteral("OH"), .serial = 1}, QStringLiteral("Food"),
                            {});
    builder.appendItem(offered(9001, 1, "Unjoined"));
    // This one item raises three counts: added, otherReportClass and inactive. A differing class
    // or activity is reported, but does not keep the item out.
    builder.appendItem(offered(9002, 1, "Unjoined", 2, "Liquor"));
    builder.appendItem(offered(9003, 1, "Unjoined", 1, ""));
    EXPECT_EQ(builder.counts().added, 3);
    EXPECT_EQ(builder.counts().alreadyListed, 1);
    EXPECT_EQ(builder.counts().otherReportClass, 2);
    EXPECT_EQ(builder.counts().inactive, 1);
    // The first 9001 is the line the list started with and the second is the one appended: an item
    // already listed gets another line and the old one stays.
    EXPECT_EQ(lineColumn(QStringLiteral("OH00000001"), QStringLiteral("[Item Record Number]")),
              QStringList({"9001", "9001", "9002", "9003"}));

    // A list made with no report class set has none its items could be outside of.
    for (const char* listClass : {"Not Set", ""}) {
        SCOPED_TRACE(listClass);
        // Serial 1 of type OH is already in use above, so the two passes take serials 2 and 3.
        ListLineBuilder unclassed(company(), emptyList(QStringLiteral("OH"), listClass[0] ? 2 : 3),
                                  QString::fromLatin1(listClass), {});
        unclassed.appendItem(offered(9002, 1, "Unjoined", 2, "Liquor"));
        unclassed.appendItem(offered(9003, 1, "Unjoined", 1, ""));
        EXPECT_EQ(unclassed.counts().added, 2);
        EXPECT_EQ(unclassed.counts().otherReportClass, 0);
    }
}

// The settings netCost and addedItemType are stored on the list's type, while newFileType belongs
// to the item. Together they decide the unit, cost and unit name of the line written.
struct UnitCase {
    const char* name;
    const char* listType;
    bool netCost;
    const char* addedItemType;
    int newFileType;
    const char* line; // Unit Type, Unit Cost, Unit Name
};

TEST_F(ListLineBuilderTest, GivesEachLineTheUnitAndCostOfTheListsType)
{
    addItem(
        9010, QStringLiteral("Coffee"),
        QStringLiteral(
            "[Pur Unit Cost] = 10, [Discount Percent] = 5, [Surcharge Percent] = 2, [Stk To Pur Conv] = "
            "4, [Selling Price] = 3, [Purchase Unit] = 'Case', [Stock Unit] = 'Bag', [Sales Unit] = 'Cup'"));
    // Net cost takes both percentages from the gross price: 10 x (1 - 0.05 + 0.02) = 9.7, where
    // applying them in turn would give 9.69. A stock unit is a quarter of a purchase unit: 9.7 / 4
    // = 2.425 net, 10 / 4 = 2.5 gross. With "S" the selling price 3 is used, but a menu item under
    // "V" gets sales units at the cost 2.5.
    const UnitCase cases[] = {
        {"net purchase unit", "SS", true, "P", 1, "P|9.7|Case"},
        {"net stock unit", "SS", true, "I", 1, "I|2.425|Bag"},
        {"gross stock unit", "SS", false, "I", 1, "I|2.5|Bag"},
        {"selling price", "SS", true, "S", 1, "S|3|Cup"},
        {"batch unit of a stock item", "SS", false, "B", 1, "B|10|"},
        {"menu item by the item's type", "SS", false, "V", 2, "S|2.5|Cup"},
        {"batch by the item's type", "AG", false, "P", 3, "B|10|Bag"},
        {"financial item by the item's type", "SS", false, "V", 5, "Null|0|Null"},
        {"financial item in sales units", "SS", false, "S", 5, "S|3|BagCup"},
    };
    qint32 serial = 0;
    for (const UnitCase& test : cases) {
        SCOPED_TRACE(test.name);
        const QString type = QString::fromUtf8(test.listType);
        // Several cases share type SS, so each one rewrites both settings before its builder is
        // made; otherwise it would run with those of the case before.
        setListType(type, QStringLiteral("[Net Cost] = %1, [Added Item Type] = '%2'")
                              .arg(test.netCost ? QStringLiteral("True") : QStringLiteral("False"),
                                   QString::fromUtf8(test.addedItemType)));
        const ListKey list = emptyList(type, ++serial);
        // The Items row outlives each pass, so its file type is set again to agree with the item
        // offered below.
        company().execute(QStringLiteral("UPDATE Items SET [New File Type] = ? WHERE [Record Number] = 9010"),
                          {Value(test.newFileType)});
        ListLineBuilder builder(company(), list, QStringLiteral("Food"), {});
        OfferedItem coffee = offered(9010, test.newFileType, "Unjoined");
        // Replaces the defaults from offered(), such as the selling price 18, with the values
        // stored for item 9010, so the table and the offered item tell the same story.
        coffee.item = {.recordNumber = 9010,
                       .itemName = QStringLiteral("Coffee"),
                       .purUnitCost = 10,
                       .discountPercent = Value(5.0),
                       .surchargePercent = Value(2.0),
                       .stkToPurConv = Value(4.0),
                       .sellingPrice = 3,
                       .newFileType = test.newFileType,
                       .stockUnit = QStringLiteral("Bag"),
                       .purchaseUnit = QStringLiteral("Case"),
                       .salesUnit = QStringLiteral("Cup")};
        // Stops the test if the item is refused, since there would then be no line to compare.
        ASSERT_TRUE(builder.appendItem(coffee));
        // In Access SQL, & joins a null as empty text, so Nz writes 'Null' to keep a missing unit
        // apart from a blank one. A missing cost reads as 0.
        EXPECT_EQ(lineColumn(combo(list),
                             QStringLiteral("Nz([Unit Type], 'Null') & '|' & Nz([Unit Cost], 0) & '|' & "
                                            "Nz([Unit Name], 'Null')")),
                  QStringList({QString::fromUtf8(test.line)}));
    }
}

TEST_F(ListLineBuilderTest, NumbersLinesAfterTheHighestAndMakesSectionLinesOnlyWhereTheyBelong)
{
    // An empty list: no page feed at its top, and a first heading without a separator.
    const ListKey empty = emptyList(QStringLiteral("OH"), 1);
    ListLineBuilder first(company(), empty, QStringLiteral("Food"), {});
    first.AppendListLine(LineKind::Page);
    EXPECT_EQ(first.counts().added, 0);
    EXPECT_EQ(first.lineCount(), 0);
    // Line numbers go up in steps of 10000 and start at 10000. The page feed refused above used up
    // no number, and a heading carries item number 0.
    first.AppendListLine(LineKind::HeadLine, QStringLiteral("Walk-in Cooler"));
    EXPECT_EQ(lineColumn(combo(empty),
                         QStringLiteral("[Line Number] & '|' & [Item Name] & '|' & [Item Record Number]")),
              QStringList({"10000|Walk-in Cooler|0"}));

    // Three lines: a heading gets its separator; a page feed comes after them.
    addList({.type = QStringLiteral("OH"),
             .serial = 2,
             .lines = {{.item = 9001, .name = QStringLiteral("Apples")},
                       {.item = 9002, .name = QStringLiteral("Beans")},
                       {.item = 9003, .name = QStringLiteral("Carrots")}}});
    ListLineBuilder three(company(), {.type = QStringLiteral("OH"), .serial = 2}, QStringLiteral("Food"), {});
    three.AppendListLine(LineKind::HeadLine, QStringLiteral("Dry Storage"));
    // lineCount includes the lines the list already had: three items, the separator and the
    // heading make 5.
    EXPECT_EQ(three.lineCount(), 5);
    three.AppendListLine(LineKind::Page);
    // mid(3) skips the three item lines. The separator is a line of its own, named with a single
    // space, so it takes 40000 and pushes the heading to 50000.
    EXPECT_EQ(
        lineColumn(QStringLiteral("OH00000002"), QStringLiteral("[Line Number] & '|' & [Item Name]")).mid(3),
        QStringList({"40000| ", "50000|Dry Storage", "60000|[New Page]"}));

    // Lines deleted and written between others: new lines go after the highest number.
    company().execute(
        QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = 'OH' AND [Serial Number] = 2 AND "
                       "[Line Number] < 50000"));
    ListLineBuilder gaps(company(), {.type = QStringLiteral("OH"), .serial = 2}, QStringLiteral("Food"), {});
    EXPECT_EQ(gaps.appendItem(offered(9001, 1, "Unjoined")), std::optional<qint64>(70000));
}

} // namespace
