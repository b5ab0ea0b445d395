/*
 * Runs the item file listing against a small company and compares the report lines, the message
 * and the outcome. The fixture's constructor adds the items; a test then writes a setup row and
 * its selection sets, queues an answer if a message is expected, and starts the run. The run
 * leaves its lines in the report table, where reportLines() reads them back. Item sets are kept by
 * setup and sort order, so the order passed to select() or chooseAll() must equal the setup's N2.
 * Most line checks start at index 4, after the four heading lines.
 */
#include "ListingFixture.h"
#include "listings/core/ItemFileListing.h"
#include "listings/core/ItemListingEntry.h"
#include "listings/core/ListingQueries.h"
#include "listings/core/ListingSetup.h"
#include "platform/db/Recordset.h"

using namespace vesk;
using namespace vesk::listings;
using ui::Answer;

namespace {

// A small item file: classes and locations, a stock item of each measure, a menu item, batches with and
// without a yield, a financial item, an inactive item and an item without any class.
class ItemListingTest : public ListingTest {
protected:
    ItemListingTest()
    {
        // The first entry alone spells out std::pair: the element type is deduced from it, and the
        // braced entries after it are converted to that type. The class with an apostrophe is
        // there to test matching on such a name.
        for (const auto& [name, description] :
             {std::pair{"FOOD", "Food"}, {"BEV", "Beverages"}, {"O'NEIL", "O'Neil's"}})
            addRow(QStringLiteral("Report Classes"),
                   {{QStringLiteral("Name"), name}, {QStringLiteral("Description"), description}});
        for (const auto& [name, description] : {std::pair{"KIT", "Kitchen"}, {"BAR", "Bar"}})
            addRow(QStringLiteral("Locations"),
                   {{QStringLiteral("Location"), name}, {QStringLiteral("Description"), description}});
        addRow(QStringLiteral("Product Classes"),
               {{QStringLiteral("Name"), "MEAT"}, {QStringLiteral("Description"), "Meats"}});
        addRow(QStringLiteral("Stock Classes"),
               {{QStringLiteral("Name"), "DRY"}, {QStringLiteral("Description"), "Dry Goods"}});

        // The letter in Use Measure WVU Type goes with its own set of columns: beef with W fills
        // the Use Measure fields, cola with V the Use Vol Measure fields, and buns with U the Use
        // Unit Measure fields.
        beef = addItem({{"Item Name", "Beef Tenderloin"}, {"New File Type", 0},
                        {"Report Class", "FOOD"},         {"Location", "KIT"},
                        {"Stock Class", "DRY"},           {"Product Class", "MEAT"},
                        {"Period Type", "Weekly"},        {"Vendor ID", "Generic"},
                        {"Activity Status", "1"},         {"Pur Unit Cost", 120.0},
                        {"Purchase Unit", "Case"},        {"Stk To Pur Conv", 10.0},
                        {"Stock Unit", "Pound"},          {"Ing LCD Cost", 0.75},
                        {"Use Measure WVU Type", "W"},    {"Use Measure Qty 1", "1"},
                        {"Use Measure Type 1", "Pound"},  {"Use Measure Qty 2", "2"},
                        {"Use Measure Type 2", "Ounce"},  {"Use Unit", "Ounce"}});
        // The one item at location BAR, which the test of the class orders relies on when it
        // expects a single line.
        cola = addItem({{"Item Name", "Cola Syrup"},
                        {"New File Type", 1},
                        {"Report Class", "BEV"},
                        {"Location", "BAR"},
                        {"Activity Status", "1"},
                        {"Pur Unit Cost", 40.0},
                        {"Purchase Unit", "Case"},
                        {"Stk To Pur Conv", 4.0},
                        {"Stock Unit", "Gallon"},
                        {"Ing LCD Cost", 0.3125},
                        {"Use Measure WVU Type", "V"},
                        {"Use Vol Measure Qty 1", "0"},
                        {"Use Vol Measure Type 1", "Cup"},
                        {"Use Vol Measure Qty 2", "128"},
                        {"Use Vol Measure Type 2", "Fluid Oz"},
                        {"Volume Use Unit", "Fluid Oz"}});
        // The one item with Activity Status 2, the status that the "inactive only" case picks out.
        buns = addItem({{"Item Name", "Burger Buns"},
                        {"New File Type", 0},
                        {"Report Class", "FOOD"},
                        {"Location", "KIT"},
                        {"Activity Status", "2"},
                        {"Pur Unit Cost", 3.6},
                        {"Purchase Unit", "Bag"},
                        {"Stk To Pur Conv", 1.0},
                        {"Stock Unit", "Bag"},
                        {"Ing LCD Cost", 0.3},
                        {"Use Measure WVU Type", "U"},
                        {"Use Unit Measure Qty 1", "12"},
                        {"Use Unit Measure Type 1", "Each"},
                        {"Unit Use Unit", "Each"}});
        burger = addItem({{"Item Name", "Cheeseburger Deluxe Plate"},
                          {"New File Type", 2},
                          {"Report Class", "FOOD"},
                          {"Location", "KIT"},
                          {"Activity Status", "1"},
                          {"Selling Price", 8.95},
                          {"Sales Unit", "Plate"}});
        sauce = addItem({{"Item Name", "House Sauce"},
                         {"New File Type", 3},
                         {"Report Class", "FOOD"},
                         {"Location", "KIT"},
                         {"Activity Status", "1"},
                         {"Stock Unit", "Batch"},
                         {"Use Unit", "Ounce"},
                         {"Use Measure WVU Type", "U"},
                         {"Recipe Servings", 40.0},
                         {"Pur Unit Cost", 10.0},
                         {"Prod Yield Percent", 95.0}});
        // Unlike the sauce, this batch has a recipe total weight of 0 and no recipe servings, so
        // the listings also cover a batch without a yield.
        dough = addItem({{"Item Name", "Pizza Dough"},
                         {"New File Type", 3},
                         {"Report Class", "FOOD"},
                         {"Activity Status", "1"},
                         {"Stock Unit", "Batch"},
                         {"Use Unit", "Pound"},
                         {"Use Measure WVU Type", "W"},
                         {"Ing LCD-2-Use Conv", 16.0},
                         {"Recipe Total Wgt LCD", 0.0},
                         {"Pur Unit Cost", 6.0},
                         {"Prod Yield Percent", 100.0}});
        fee = addItem({{"Item Name", "Delivery Fee"},
                       {"New File Type", 5},
                       {"Report Class", "O'NEIL"},
                       {"Activity Status", "1"}});
    }

    // Starts from a setup that lets everything through and replaces the fields a test names:
    // chosen items (N1 = 1), order 0, both statuses, all four filter boxes ticked and the short
    // format. Passing {{"N9", 6}}, for example, changes the format to detail and nothing else.
    qint32 listingSetup(const Fields& options)
    {
        Fields fields{{"N1", 1},  {"N2", 0},  {"N3", 4},  {"N4", -1},
                      {"N5", -1}, {"N6", -1}, {"N7", -1}, {"N9", 5}};
        // An option replaces a field already in the list above and adds none, so a field missing
        // there has no effect when passed.
        for (const auto& option : options)
            for (auto& field : fields)
                if (field.first == option.first)
                    field.second = option.second;
        const qint32 setup = addSetup(QStringLiteral("ItemList"), fields);
        return setup;
    }

    // Every item and every report class chosen for the setup's order.
    void chooseAll(qint32 setup, int order = 0)
    {
        // Both sets are needed: a run over chosen items is refused when either the item set or the
        // report class set is empty.
        select(itemListItemSet(setup, order), {QStringLiteral("~MARKALL")});
        select(itemListReportClassSet(setup), {QStringLiteral("~MARKALL")});
    }

    // Runs without a stop. A caller queues the message answer beforehand, except where the run is
    // expected to raise no message.
    ItemListingResult run(qint32 setup, const QString& current = {})
    {
        SilentProgress progress;
        return PrintItemFileListing(company, formats, {setup, current, pageDay()}, progress);
    }

    // The record numbers that addItem() returned, used by the tests in their SQL and in item sets.
    qint32 beef = 0, cola = 0, buns = 0, burger = 0, sauce = 0, dough = 0, fee = 0;
};

TEST_F(ItemListingTest, ShortListingOfEveryItem)
{
    const qint32 setup = listingSetup({});
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    const ItemListingResult result = run(setup);
    // All seven items of the fixture, the inactive buns among them.
    EXPECT_EQ(result.itemsListed, 7);
    // Joining puts no line break after the last line, so one is added to match the end of the
    // stored text.
    EXPECT_EQ(reportLines().join(u'\n') + u'\n', golden(QStringLiteral("item-listing-short.txt")));
    EXPECT_EQ(ui.messages().back(),
              (ui::Message{QStringLiteral("Printing Completed"), QStringLiteral("7 items will be listed."),
                           ui::Icon::Information}));
}

TEST_F(ItemListingTest, DetailListingOfEveryItem)
{
    const qint32 setup = listingSetup({{"N9", 6}});
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    run(setup);
    EXPECT_EQ(reportLines().join(u'\n') + u'\n', golden(QStringLiteral("item-listing-detail.txt")));
}

TEST_F(ItemListingTest, ABatchMadeByWeightOrVolumeShowsItsYieldAndCostInItsUseUnit)
{
    // Each case gives a measure, its use unit, the number of base units in one use unit, and the
    // two lines expected from them.
    struct Case {
        const char* name;
        const char* measure;
        const char* useUnit;
        Value lcdPerUseUnit;
        QStringList lines;
    };
    // 162.5 ounces of patty mix are 10.16 pounds, or 20.31 cups by volume of 8 fluid ounces each.
    const std::vector<Case> cases{
        {"weight",
         "W",
         "Pound",
         16.0,
         {"   Make By: Batch, Use By: Pound(W) Pounds/Batch: 10.16",
          "   Cost per Batch: $45.29 Cost per Pound: $4.46 @ 100.0% Yield"}},
        {"volume",
         "V",
         "Cup",
         8.0,
         {"   Make By: Batch, Use By: Cup(V) Cups/Batch: 20.31",
          "   Cost per Batch: $45.29 Cost per Cup: $2.23 @ 100.0% Yield"}},
        {"use unit without a conversion",
         "W",
         "Pound",
         Value::null(),
         {"   Make By: Batch, Use By: Pound(W) Pounds/Batch: --",
          "   Cost per Batch: $45.29 Cost per Pound: -- @ 100.0% Yield"}},
    };
    // The cost per use unit is the batch cost divided by the unrounded yield: 162.5 / 16 =
    // 10.15625 pounds, and 45.2867 / 10.15625 gives $4.46. By volume it is 162.5 / 8 = 20.3125
    // cups, and 45.2867 / 20.3125 gives $2.23. Without a conversion both figures print as "--".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The weight and volume totals are both 162.5, so the differences between the cases come
        // from the measure, the use unit and the conversion alone.
        const qint32 mix = addItem({{"Item Name", "Burger Patty Mix"},
                                    {"New File Type", 3},
                                    {"Report Class", "FOOD"},
                                    {"Stock Unit", "Batch"},
                                    {"Use Unit", c.useUnit},
                                    {"Use Measure WVU Type", c.measure},
                                    {"Ing LCD-2-Use Conv", c.lcdPerUseUnit},
                                    {"Recipe Total Wgt LCD", 162.5},
                                    {"Recipe Total Vol LCD", 162.5},
                                    {"Pur Unit Cost", 45.286655701754384},
                                    {"Prod Yield Percent", 100.0}});
        // Every case adds another item of the same name, so the query goes by record number to
        // read just this one.
        const ListingQuery query = oneItemQuery(mix);
        db::Recordset item = company.openRecordset(query.sql, db::RecordsetType::Snapshot, query.parameters);
        // The entry's first line is left out; the two after it carry the yield and the cost.
        EXPECT_EQ(itemListingEntry(item, ListingFormat::Detail, formats).mid(1, 2), c.lines);
    }
}

TEST_F(ItemListingTest, SetNamesCarryTheNumbersWithTheirBlanks)
{
    // The setup number comes first, then the order, each after one blank. The larger numbers below
    // show that no thousands separator is put in: 40000 stays 40000.
    EXPECT_EQ(itemListItemSet(12, 3), QStringLiteral("ItemListSel 12 3"));
    EXPECT_EQ(itemListReportClassSet(12), QStringLiteral("ItemListRC 12"));
    EXPECT_EQ(recipePrintRecipeSet(1000, 16), QStringLiteral("RecipePrintSel 1000 16"));
    EXPECT_EQ(recipePrintReportClassSet(40000), QStringLiteral("RecipePrintRC 40000"));
}

TEST_F(ItemListingTest, SelectedItemsInTheirOrderSkipWhatTheFiltersRefuse)
{
    // Each case lists the options that differ from listingSetup(), the report classes chosen, and
    // the names expected in alphabetical order.
    struct Case {
        const char* name;
        Fields options;
        QStringList classes;
        QStringList listed;
    };
    // Every run chooses beef, buns, the fee and a number that names no item, in item number order.
    const std::vector<Case> cases{
        {"all items on",
         {{"N4", -1}, {"N3", 2}},
         {"~MARKALL"},
         {"Beef Tenderloin", "Burger Buns", "Delivery Fee"}},
        {"active only", {{"N4", 0}, {"N3", 2}}, {"~MARKALL"}, {"Beef Tenderloin", "Delivery Fee"}},
        {"inactive only", {{"N4", 0}, {"N3", 3}}, {"~MARKALL"}, {"Burger Buns"}},
        {"unjoined left out", {{"N4", 0}, {"N5", 0}}, {"~MARKALL"}, {"Beef Tenderloin"}},
        {"members left out", {{"N4", 0}, {"N7", 0}}, {"~MARKALL"}, {"Burger Buns", "Delivery Fee"}},
        {"proxies left out",
         {{"N4", 0}, {"N6", 0}},
         {"~MARKALL"},
         {"Beef Tenderloin", "Burger Buns", "Delivery Fee"}},
        {"report class by name", {}, {"food"}, {"Beef Tenderloin", "Burger Buns"}},
        {"class with an apostrophe", {}, {"O'NEIL"}, {"Delivery Fee"}},
    };
    // Beef is a member of a group; its first row decides, not its later proxy row.
    addRow(QStringLiteral("Item Groups"),
           {{"List Number", 1}, {"Line Number", 2}, {"Item Record Number", beef}, {"Status", "S"}});
    // Added second and in the higher list, but with the lower line number. This M row is the one
    // that counts: leaving members out drops beef, while leaving proxies out keeps it.
    addRow(QStringLiteral("Item Groups"),
           {{"List Number", 2}, {"Line Number", 1}, {"Item Record Number", beef}, {"Status", "M"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new setup for each case gives it sets of its own, so choices from earlier cases do not
        // mix in.
        const qint32 setup = listingSetup(c.options);
        // Puts the setup on order 1, which is why the item set below is written for order 1 as
        // well.
        company.execute(QStringLiteral("UPDATE [General Setups] SET N2 = 1 WHERE [Number] = ?"),
                        {Value(setup)});
        // The numbers are stored out of order, and 99999 names no item, so it must add neither a
        // line nor a count.
        select(itemListItemSet(setup, 1),
               {QString::number(fee), QString::number(buns), QStringLiteral("99999"), QString::number(beef)});
        // Classes are matched without regard to case: the choice "food" finds beef and buns, whose
        // class is FOOD.
        select(itemListReportClassSet(setup), c.classes);
        ui.answerMessage(Answer::OK);
        const ItemListingResult result = run(setup);
        QStringList names;
        // Four heading lines are skipped, and the first 21 columns of an entry hold the item name
        // with its padding.
        for (const QString& line : reportLines().mid(4))
            names << line.left(21).trimmed();
        // Sorted so that the comparison rests on which items were listed and not on their order.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.listed);
        EXPECT_EQ(result.itemsListed, c.listed.size()) << "a number naming no item is not counted";
    }
}

TEST_F(ItemListingTest, ClassOrdersListTheItemsOfTheChosenClasses)
{
    // In order 3 the item set holds locations, not item numbers. BAR brings in the cola, and
    // NOWHERE, which is no location, adds nothing.
    const qint32 setup = listingSetup({{"N2", 3}});
    select(itemListItemSet(setup, 3), {QStringLiteral("BAR"), QStringLiteral("NOWHERE")});
    select(itemListReportClassSet(setup), {QStringLiteral("~MARKALL")});
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(run(setup).itemsListed, 1);
    EXPECT_TRUE(reportLines().at(4).startsWith(u"Cola Syrup"));

    // Over every item the location order keeps an item that has no location, first.
    company.execute(QStringLiteral("UPDATE Items SET Location = Null WHERE [Record Number] = ?"),
                    {Value(dough)});
    // Order 2 also sorts by location but runs over every item, so its set takes the ~MARKALL mark
    // under order 2.
    const qint32 every = listingSetup({{"N2", 2}});
    chooseAll(every, 2);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(run(every).itemsListed, 7);
    EXPECT_TRUE(reportLines().at(4).startsWith(u"Pizza Dough"));
    EXPECT_TRUE(reportLines().at(5).startsWith(u"Cola Syrup")) << "Bar before Kitchen by description";
}

TEST_F(ItemListingTest, APageHoldsItsLengthLessTheHeadingAndAnEntryNeverStraddlesPages)
{
    // Sixty items more than the fixture's seven, enough to carry the short listing one line past
    // the first page.
    for (int item = 0; item < 60; ++item)
        addItem(
            {{"Item Name", QStringLiteral("Filler %1").arg(item, 2, 10, QChar(u'0'))}, {"New File Type", 0}});
    const qint32 setup = listingSetup({});
    chooseAll(setup);
    ui.answerMessage(Answer::OK);
    ASSERT_EQ(run(setup).itemsListed, 67);
    const QStringList lines = reportLines();
    // The first page takes 4 heading lines and 66 entries, 70 lines in all. The 67th entry goes to
    // the second page after another 4 heading lines, which makes 75.
    ASSERT_EQ(lines.size(), 70 + 4 + 1);
    EXPECT_EQ(lines.mid(70, 2),
              (QStringList{QString(), QStringLiteral("Item File Listing Page 2 Date: 03-07-2026")}));
    // Index 73 is the last of the second page's heading lines, the rule that stands right above
    // the entry at index 74.
    EXPECT_EQ(lines.at(73), QString(90, u'-'));
}

TEST_F(ItemListingTest, RefusalsSayWhyAndShowNothing)
{
    // A case's arrange function makes the setup and returns its number; reportEmptied tells
    // whether the refusal comes after the previous report has been cleared.
    struct Case {
        const char* name;
        std::function<qint32()> arrange;
        QString current;
        QString text;
        QString title;
        bool reportEmptied;
    };
    const std::vector<Case> cases{
        {"options not set",
         [&] {
             // The setup is complete apart from its Options Set flag, so that flag alone causes
             // the refusal.
             const qint32 setup = listingSetup({});
             company.execute(
                 QStringLiteral("UPDATE [General Setups] SET [Options Set] = False WHERE [Number] = ?"),
                 {Value(setup)});
             return setup;
         },
         {},
         "Can't list items- there are no listing options set!",
         "Item File Listing Error",
         false},
        {"no setup row",
         [] { return 4711; },
         {},
         "Can't list items- there are no listing options set!",
         "Item File Listing Error",
         false},
        {"no current item",
         [&] {
             // With N1 = 0 the run lists the current item, and a current number of "0" counts as
             // having none.
             return listingSetup({{"N1", 0}});
         },
         QStringLiteral("0"), "Can't list items- there is no current item!", "Item Listing Error", true},
        {"no items selected",
         [&] {
             // The report classes are chosen but no item set is written, so the missing items are
             // what gets reported.
             const qint32 setup = listingSetup({});
             select(itemListReportClassSet(setup), {QStringLiteral("~MARKALL")});
             return setup;
         },
         {},
         "Can't list items- no items are selected!",
         "Item Listing Error",
         true},
        {"no report classes selected",
         [&] {
             // The reverse of the case before: every item is marked and the report class set stays
             // empty.
             const qint32 setup = listingSetup({});
             select(itemListItemSet(setup, 0), {QStringLiteral("~MARKALL")});
             return setup;
         },
         {},
         "Can't list items- no report classes are selected!",
         "Item Listing Error",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line from an earlier report shows how far the run got: it is still there when the
        // options are refused, and gone when the refusal comes later.
        addRow(QStringLiteral("Report Text"), {{"Line", "an earlier report"}});
        const qint32 setup = c.arrange();
        // Drops the messages of earlier cases, so the last message checked below belongs to this
        // one.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        EXPECT_EQ(run(setup, c.current).outcome, ProcessOutcome::Failed);
        EXPECT_EQ(ui.messages().back(), (ui::Message{c.title, c.text, ui::Icon::Exclamation}));
        EXPECT_EQ(reportLines().isEmpty(), c.reportEmptied);
        // Two of the refusals leave the planted line in place, so it is removed before the next
        // case plants its own.
        company.execute(QStringLiteral("DELETE FROM [Report Text]"));
    }
}

TEST_F(ItemListingTest, AnEmptyItemFileIsRefused)
{
    company.execute(QStringLiteral("DELETE FROM Items"));
    // No sets are chosen, yet the message speaks of an empty file: the check for items on file
    // comes before the check for selected ones.
    const qint32 setup = listingSetup({});
    ui.answerMessage(Answer::OK);
    run(setup);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("Can't list items- there are no items on file!"));
}

TEST_F(ItemListingTest, TheCurrentItemIsListedWithoutFiltersOrMessage)
{
    // Buns are inactive, the status filter asks for active items, and no sets are chosen. The item
    // is listed all the same, because N1 = 0 passes over all of these.
    const qint32 setup = listingSetup({{"N1", 0}, {"N4", 0}, {"N3", 2}, {"N9", 6}});
    const ItemListingResult result = run(setup, QString::number(buns));
    EXPECT_EQ(result.outcome, ProcessOutcome::Done);
    EXPECT_TRUE(ui.messages().empty());
    const QStringList lines = reportLines();
    // Four heading lines and the three lines of the item's detail entry.
    ASSERT_EQ(lines.size(), 4 + 3);
    EXPECT_TRUE(lines.at(4).startsWith(u"Burger Buns"));
}

TEST_F(ItemListingTest, AnotherChoiceOfItemsListsNothingAndSaysNothing)
{
    // N1 is neither 0 for the current item nor 1 for chosen items. The run ends as done with an
    // empty report, even though every item and class is marked.
    const qint32 setup = listingSetup({{"N1", 2}});
    chooseAll(setup);
    EXPECT_EQ(run(setup).outcome, ProcessOutcome::Done);
    EXPECT_TRUE(reportLines().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemListingTest, AStoppedRunSaysSoAndKeepsWhatItListed)
{
    // Marked and singly selected items are told of a stop in different words, so each way is tried
    // with three items and with one, which also covers the singular.
    struct Case {
        const char* name;
        bool everyItem;
        int stopAt; // the items listed before the stop
        ui::Message told;
    };
    const std::vector<Case> cases{
        {"every item",
         true,
         3,
         {QStringLiteral("Process Interrupted"), QStringLiteral("3 items will be listed."),
          ui::Icon::Information}},
        {"selected items",
         false,
         3,
         {QStringLiteral("Printing Interrupted"), QStringLiteral("3 items printed."), ui::Icon::Information}},
        {"every item, one listed",
         true,
         1,
         {QStringLiteral("Process Interrupted"), QStringLiteral("1 item will be listed."),
          ui::Icon::Information}},
        {"selected items, one listed",
         false,
         1,
         {QStringLiteral("Printing Interrupted"), QStringLiteral("1 item printed."), ui::Icon::Information}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = listingSetup({});
        select(itemListReportClassSet(setup), {QStringLiteral("~MARKALL")});
        // Four items are selected, one more than the latest stop, so the run is still under way
        // when it is stopped. The marked run has all seven items ahead of it.
        if (c.everyItem)
            select(itemListItemSet(setup, 0), {QStringLiteral("~MARKALL")});
        else
            select(itemListItemSet(setup, 0), {QString::number(beef), QString::number(cola),
                                               QString::number(buns), QString::number(fee)});
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // Takes the place of the silent progress in run() and stops the listing once the given
        // number of items is done.
        StopAtStepProgress progress(c.stopAt);
        const ItemListingResult result =
            PrintItemFileListing(company, formats, {setup, {}, pageDay()}, progress);
        EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
        EXPECT_EQ(ui.messages().back(), c.told);
        // A short entry is one line, so a stop after 3 items leaves 4 + 3 = 7 lines in the report:
        // what was listed before the stop is kept.
        EXPECT_EQ(reportLines().size(), 4 + c.stopAt);
    }
}

} // namespace
