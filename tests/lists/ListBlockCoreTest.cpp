// The block functions without the window: the item sorts and ranges list making shares, which items a
// list takes, Insert New Lines with its sections and counts, the line sort and the section lines.

#include <gmock/gmock.h>

#include <QRegularExpression>

#include "lists/ListFixture.h"
#include "lists/core/InsertNewLines.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/LineControls.h"
#include "lists/core/LineSort.h"
#include "lists/core/ListLineOrder.h"
#include "lists/core/NewListLines.h"
#include "platform/db/Recordset.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// The items the cases work with; every other item is a group's proxy, which no insert takes.
//   146 Lager, 12 oz Bottle  for-sale stock  Beer  Beer Cooler
//    91 Russet Potatoes      stock           Food  Dry Storage
//   151 Classic Cheeseburger menu item       Food  Kitchen Line
//    85 Garlic, Peeled       stock           Food  Walk-in Cooler
//   171 Marinara Sauce       batch           Food  Walk-in Cooler
//    84 Yellow Onions        stock           Food  Walk-in Cooler
class ListBlockCoreTest : public ListWindowTest {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before every one. With the rest
    // made proxies, a run over the whole range meets just these six items, and the expected
    // strings can name them all.
    ListBlockCoreTest()
    {
        company().execute(QStringLiteral("UPDATE Items SET [Member Type] = 'Proxy' WHERE [Record Number] NOT "
                                         "IN (84, 85, 91, 146, 151, 171)"));
    }

    // A list of the items given, in order (0 a blank line), its lines renumbered as the window shows them.
    ListKey listOf(const std::vector<qint32>& items, qint32 serial)
    {
        // The type is fixed, so within a test each list needs a serial of its own. A blank line is
        // stored with a single space as its name, which is what shown looks for to print "_".
        // After the renumbering the lines stand 10000 apart, the spacing that the numbered
        // expectations count on.
        ListSpec made{.type = QStringLiteral("OH"), .serial = serial};
        for (qint32 item : items)
            made.lines.push_back(
                {.item = item,
                 .name = item == 0 ? QStringLiteral(" ")
                                   : value(QStringLiteral(
                                               "SELECT [Item Name] FROM Items WHERE [Record Number] = ") +
                                           QString::number(item))
                                         .toText()});
        addList(made);
        RenumberListLines(company(), made.type, serial);
        return {.type = made.type, .serial = serial};
    }
    // Replaces the set: the old keys go first, so that a loop of cases does not pile up choices.
    // No keys leaves the set empty, which InsertNewLines reports as a missing range or missing
    // report classes.
    void choose(const QString& set, const QStringList& keys)
    {
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(set)});
        for (const QString& key : keys)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(set), Value(key)}, db::OnRowError::Fail);
    }
    // The lines in list order: an item line by its item, "_" a blank line, "P" a page feed, "H:" and the
    // heading of a heading line.
    QString shown(const ListKey& list, bool withNumbers = false)
    {
        // Turns a list into one string, so that a single comparison covers which lines there are,
        // their order and, if asked, their numbers. A page feed at 15001 reads "P@15001".
        QStringList shown;
        db::Recordset lines =
            company().openRecordset(QStringLiteral("SELECT * FROM [List Bodies] WHERE [Type] = ? AND [Serial "
                                                   "Number] = ? ORDER BY [Line Number]"),
                                    db::RecordsetType::Snapshot, {Value(list.type), Value(list.serial)});
        for (; !lines.eof(); lines.moveNext()) {
            const qint32 item = lines.value(u"Item Record Number").toLong();
            const QString name = lines.value(u"Item Name").toText();
            // The item number is tested first, so an item line is told by its number even when its
            // name is blank. The name decides only for lines without an item, and one that is
            // neither the space nor the page mark counts as a heading.
            QString line = item != 0               ? QString::number(item)
                           : name == u" "          ? QStringLiteral("_")
                           : name == u"[New Page]" ? QStringLiteral("P")
                                                   : QStringLiteral("H:") + name;
            if (withNumbers)
                line += u'@' + lines.value(u"Line Number").toText();
            shown << line;
        }
        return shown.join(u' ');
    }
};

TEST_F(ListBlockCoreTest, SortsAndRangesNameTheirClausesAndEveryQueryRuns)
{
    // Two halves: first the clauses are compared as text, then every sort and set query is run,
    // which would show a misspelt field or a broken join that a text comparison lets through.
    const std::optional<ItemSortSql> byVendor = GetItemSortSQL(7);
    ASSERT_TRUE(byVendor);
    EXPECT_EQ(byVendor->orderBy,
              QStringLiteral(
                  "[Name & Addresses].[Company Name], [Items].[Vendor Item Part No], [Items].[Item Name]"));
    EXPECT_EQ(byVendor->descriptionField, QStringLiteral("[Company Name]"));
    // The clause opens with a comma because it is appended to a field list already begun: the sort
    // adds the description it needs and then its FROM. A sort that needs no field of another table
    // starts straight at FROM, as 10 does.
    EXPECT_EQ(GetItemSortSQL(5)->from,
              QStringLiteral(", [Locations].Description FROM (Items LEFT JOIN Locations ON "
                             "Items.[Location] = Locations.Location) "));
    EXPECT_EQ(GetItemSortSQL(10)->from, QStringLiteral("FROM Items "));
    // Sorts run from 0 to 10; a number on either side gives no value instead of a default sort.
    EXPECT_FALSE(GetItemSortSQL(11));
    EXPECT_FALSE(GetItemSortSQL(-1));

    struct Case {
        int criterion;
        // Appended to the set's name, so that the same criterion can keep separate choices: " 7"
        // turns ListLineAddLoc into ListLineAddLoc 7.
        const char* suffix;
        const char* setName;
        const char* source;
        // Either empty or opening with a comma, as it is pasted behind the fields of an item
        // query.
        const char* itemFields;
        const char* field;
        // False where the keys are record numbers, which a query must compare as numbers and not
        // as quoted text.
        bool text;
    };
    // Criteria 0 and 5 both range over Locations but use different sets, so choosing for one
    // leaves the other as it was. Sorts 3, 4 and 10 choose single items, hence the record number
    // as their field and no extra item field.
    const Case cases[] = {
        {0, "", "ListLineAddLoc", "Locations", ", [Items].[Location]", "Location", true},
        {5, "", "ListLineAddLBN", "Locations", ", [Items].[Location]", "Location", true},
        {0, " 7", "ListLineAddLoc 7", "Locations", ", [Items].[Location]", "Location", true},
        {3, "", "ListLineAddIRN", "Items by Record Number", "", "Record Number", false},
        {4, "", "ListLineAddName", "Items by Item Name", "", "Record Number", false},
        {7, "", "ListLineAddVVP", "Name & Addresses", ", [Items].[Vendor ID]", "Vendor ID", true},
        {9, "", "ListLineAddPOS", "POS Link Types", ", [Items].[POS Register Type]", "POS Register Type",
         true},
        {10, "", "ListLineAddUPC", "Items by UPC Bar Code", "", "Record Number", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setName);
        const std::optional<ItemRangeSelection> range =
            GetItemRangeSelection(c.criterion, QString::fromLatin1(c.suffix));
        // Stops here on an empty result, since the lines below dereference it.
        ASSERT_TRUE(range);
        EXPECT_EQ(range->setName, QString::fromLatin1(c.setName));
        EXPECT_EQ(range->sourceCaption, QString::fromLatin1(c.source));
        EXPECT_EQ(range->itemFieldList, QString::fromLatin1(c.itemFields));
        EXPECT_EQ(range->fieldName, QString::fromLatin1(c.field));
        EXPECT_EQ(range->keysAreText, c.text);
        // The quotes are part of the match: a query for the plain 'ListLineAddLoc' would not pass
        // for the set with the suffix.
        EXPECT_TRUE(range->setQuery.contains(u'\'' + range->setName + u'\''));
    }
    EXPECT_FALSE(GetItemRangeSelection(11, QString()));

    // Every set query, and every sort's item query with its criterion's field, runs on the company.
    company().execute(
        QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES ('ListLineAddName', '84')"));
    // Each sort lists every item of the company once: its joins drop none and double none.
    const qint32 itemCount =
        company()
            .openRecordset(QStringLiteral("SELECT Count(*) FROM Items"), db::RecordsetType::Snapshot)
            .value(0)
            .toLong();
    // Guards the comparison below from passing on a nearly empty table. The proxies count too,
    // because the constructor changed their member type and deleted nothing.
    ASSERT_GT(itemCount, 100);
    for (int criterion = 0; criterion < ItemSortCount; ++criterion) {
        SCOPED_TRACE(itemSortCaptions()[std::size_t(criterion)].toStdString());
        const ItemRangeSelection range = *GetItemRangeSelection(criterion, {});
        const ItemSortSql sort = *GetItemSortSQL(criterion);
        // Most of these sets are empty here; the query still has to open without an error.
        EXPECT_NO_THROW(company().openRecordset(range.setQuery, db::RecordsetType::Snapshot));
        // Assembled from the pieces in the order they are made for: base fields, the range's
        // field, the sort's own fields with its FROM, then the order. A join that lost items
        // without a vendor or location, or that matched twice, would change the record count.
        db::Recordset items = company().openRecordset(QStringLiteral("SELECT [Record Number], [Item Name]") +
                                                          range.itemFieldList + u' ' + sort.from +
                                                          QStringLiteral(" ORDER BY ") + sort.orderBy,
                                                      db::RecordsetType::Snapshot);
        EXPECT_EQ(items.recordCount(), itemCount);
    }
    // The key was stored as the text '84', and the set query has to match it to the numeric record
    // number to find the name.
    EXPECT_EQ(company()
                  .openRecordset(GetItemRangeSelection(4, {})->setQuery, db::RecordsetType::Snapshot)
                  .value(u"Item Name")
                  .toText(),
              QStringLiteral("Yellow Onions"));
}

TEST_F(ListBlockCoreTest, AListTypeTakesTheItemsOfItsRule)
{
    // Role takes the values of an item's Member Type. The table calls the rule directly, without a
    // list or a query.
    struct Case {
        const char* type;
        const char* role;
        int itemType;
        bool taken;
    };
    // Neighbouring cases mostly differ in one argument, to show which one decides: an unjoined
    // item of type 5 is refused on OH but taken on SS, and PR refuses type 1 but takes type 4. The
    // last row shows that a list type with no rule, XX, takes the item, and that an empty role
    // does not bar one from SS.
    const Case cases[] = {
        {"OH", "Unjoined", 5, false},      {"SS", "Unjoined", 5, true},
        {"PO", "Non-Receiving", 0, false}, {"PO", "Receiving-Only", 0, true},
        {"RE", "Receiving-Only", 1, true}, {"WS", "Receiving-Only", 1, false},
        {"RQ", "Normal Member", 2, true},  {"OH", "Unjoined", 2, false},
        {"PR", "Unjoined", 1, false},      {"PR", "Unjoined", 4, true},
        {"MP", "Unjoined", 2, true},       {"MP", "Unjoined", 1, false},
        {"XX", "Receiving-Only", 5, true}, {"SS", "", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemFitsList(QString::fromLatin1(c.type), QString::fromLatin1(c.role), c.itemType), c.taken)
            << c.type << " " << c.role << " " << c.itemType;
}

TEST_F(ListBlockCoreTest, InsertNewLinesWritesTheRangeWithItsSections)
{
    // One key that stands for the whole set; it works for the item range and for the report
    // classes alike.
    const QStringList all{MarkAllSelection};
    struct Case {
        const char* name;
        std::vector<qint32> lines;
        int criterion;
        bool headings;
        bool pages;
        QStringList keys;
        QStringList reportClasses;
        // SQL run before the case's list is made. Nothing undoes it, so its change also holds for
        // the cases after it: once item 85 has lost its location, later cases find it without one.
        const char* setup;
        const char* shown;
        // linesAdded counts section lines as well as items. In the first case five items, four
        // headings and three blank lines make 12. The other counts describe items:
        // otherReportClass is 1 wherever the beer goes onto this list of food.
        InsertCounts counts;
    };
    // Sorts 3 and 4 make no sections even when headings and page feeds are asked for, since every
    // item would be a section of its own. Keys chosen by number come in text order, "171" before
    // "84", and "x", which is no number, adds nothing.
    const Case cases[] = {
        // An empty list gets no blank line above its first heading; the menu item refused on a stock count
        // keeps its section's lines.
        {"whole range, headings, empty list",
         {},
         0,
         true,
         false,
         all,
         all,
         "",
         "H:Beer Cooler 146 _ H:Dry Storage 91 _ H:Kitchen Line _ H:Walk-in Cooler 85 171 84",
         {.otherReportClass = 1, .linesAdded = 12}},
        {"whole range, headings and page feeds",
         {},
         0,
         true,
         true,
         all,
         all,
         "",
         "H:Beer Cooler 146 P H:Dry Storage 91 P H:Kitchen Line P H:Walk-in Cooler 85 171 84",
         {.otherReportClass = 1, .linesAdded = 12}},
        // Every chosen key that has items starts a section, the first included.
        {"chosen locations, a list with lines",
         {84},
         0,
         true,
         true,
         {QStringLiteral("DRY"), QStringLiteral("WALKIN")},
         all,
         "",
         "84 P _ H:Dry Storage 91 P _ H:Walk-in Cooler 85 171 84",
         {.alreadyOnList = 1, .linesAdded = 10}},
        {"by item name: no sections",
         {},
         4,
         true,
         true,
         all,
         all,
         "",
         "85 146 171 91 84",
         {.otherReportClass = 1, .linesAdded = 5}},
        {"report classes that none has", {}, 0, true, true, all, {QStringLiteral("Wine")}, "", "", {}},
        {"only the beer's report class",
         {},
         3,
         false,
         false,
         all,
         {QStringLiteral("Beer")},
         "",
         "146",
         {.otherReportClass = 1, .linesAdded = 1}},
        // A missing location starts no section, nor does the item right after it.
        {"an item without a location",
         {},
         0,
         true,
         false,
         all,
         all,
         "UPDATE Items SET Location = Null WHERE [Record Number] = 85",
         "85 146 _ H:Dry Storage 91 _ H:Kitchen Line _ H:Walk-in Cooler 171 84",
         {.otherReportClass = 1, .linesAdded = 11}},
        {"chosen items by number",
         {},
         3,
         true,
         true,
         {QStringLiteral("171"), QStringLiteral("84"), QStringLiteral("x")},
         all,
         "",
         "171 84",
         {.linesAdded = 2}},
        {"an item without a name",
         {},
         3,
         false,
         false,
         {QStringLiteral("84")},
         all,
         "UPDATE Items SET [Item Name] = '' WHERE [Record Number] = 84",
         "84",
         {.linesAdded = 1}},
        // Sections by vendor: headings are cut to the 25 characters of a line's name.
        {"vendor headings",
         {},
         6,
         true,
         false,
         {QStringLiteral("CLEARPOINT")},
         all,
         "UPDATE Items SET [Vendor ID] = 'CLEARPOINT' WHERE [Record Number] = 91",
         "H:Clearpoint Paper & Janito 91",
         {.linesAdded = 2}},
    };
    // Counts the cases as it numbers their lists, so list 9 belongs to the ninth case, the item
    // without a name; the check after the loop relies on that.
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup)
            company().execute(QString::fromLatin1(c.setup));
        const ListKey list = listOf(c.lines, ++serial);
        // Both sets are written anew for each case, or the choices of the case before would still
        // apply.
        choose(GetItemRangeSelection(c.criterion, {})->setName, c.keys);
        choose(ReportClassSetName, c.reportClasses);
        // The empty last argument names no place, so the new lines go to the end, as the case that
        // starts with item 84 shows.
        const InsertResult result = InsertNewLines(
            company(), list, QStringLiteral("Food"),
            {.criterion = c.criterion, .makeHeadings = c.headings, .makePageFeeds = c.pages, .activity = 0},
            {});
        EXPECT_EQ(result.outcome, InsertOutcome::Done);
        EXPECT_EQ(shown(list), QString::fromLatin1(c.shown));
        EXPECT_EQ(result.counts.linesAdded, c.counts.linesAdded);
        EXPECT_EQ(result.counts.alreadyOnList, c.counts.alreadyOnList);
        EXPECT_EQ(result.counts.otherReportClass, c.counts.otherReportClass);
        EXPECT_EQ(result.counts.inactive, c.counts.inactive);
    }
    // The run puts this text in place of the empty name, so the line is not left without one. The
    // string in the case above shows just "84", because shown prints an item line by its number.
    EXPECT_EQ(column(QStringLiteral("SELECT [Item Name] FROM [List Bodies] WHERE [Serial Number] = 9")),
              QStringList{QStringLiteral("(item name missing)")});
}

TEST_F(ListBlockCoreTest, TheOptionsOnActivityAndOtherListsRefuseItemsAndTheCountsTellTheRest)
{
    // Status '2' makes the onions and the potatoes inactive; the other items stay active.
    company().execute(
        QStringLiteral("UPDATE Items SET [Activity Status] = '2' WHERE [Record Number] IN (84, 91)"));
    choose(QStringLiteral("ListLineAddIRN"), {MarkAllSelection});
    choose(ReportClassSetName, {MarkAllSelection});
    // Serial 50 keeps this list clear of the serials 1 to 4 that the cases use.
    listOf({85}, 50); // Garlic stands on another list.
    struct Case {
        const char* name;
        // 0 takes active items, 1 inactive ones and 2 both.
        int activity;
        bool onlyOnNoList;
        const char* shown;
        // One item can count more than once: in the run for inactive items the onions are both
        // already on the list and inactive. alreadyOnList looks at this list alone, so the garlic
        // on list 50 does not raise it.
        InsertCounts counts;
    };
    // In the first case items 84 and 85 drop out and 91, 146 and 171 are added: three lines, of
    // which the beer is of another class and the potatoes are inactive. It has to stay first,
    // because its own run puts those three on a list.
    const Case cases[] = {
        // The onions stand on this list and the garlic on another; the runs after this one find every
        // item on some list already.
        {"both, only items on no list",
         2,
         true,
         "84 91 146 171",
         {.otherReportClass = 1, .inactive = 1, .linesAdded = 3}},
        {"active items", 0, false, "84 85 146 171", {.otherReportClass = 1, .linesAdded = 3}},
        {"inactive items", 1, false, "84 84 91", {.alreadyOnList = 1, .inactive = 2, .linesAdded = 2}},
        {"both",
         2,
         false,
         "84 84 85 91 146 171",
         {.alreadyOnList = 1, .otherReportClass = 1, .inactive = 2, .linesAdded = 5}},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list already holds the onions, which the run adds again and counts.
        const ListKey list = listOf({84}, ++serial);
        const InsertResult result =
            InsertNewLines(company(), list, QStringLiteral("Food"),
                           {.criterion = 3, .activity = c.activity, .onlyItemsOnNoList = c.onlyOnNoList}, {});
        EXPECT_EQ(shown(list), QString::fromLatin1(c.shown));
        EXPECT_EQ(result.counts.linesAdded, c.counts.linesAdded);
        EXPECT_EQ(result.counts.alreadyOnList, c.counts.alreadyOnList);
        EXPECT_EQ(result.counts.otherReportClass, c.counts.otherReportClass);
        EXPECT_EQ(result.counts.inactive, c.counts.inactive);
    }
    // Each count reads in the singular for one line.
    const struct {
        InsertCounts counts;
        // The number of added lines is told even when it is 0, while the other sentences appear
        // only for a count above 0. Sentences are two spaces apart, and a first sentence that
        // stands alone keeps one trailing space, which the comparison includes.
        const char* summary;
    } summaries[] = {
        {{.alreadyOnList = 1, .otherReportClass = 2, .inactive = 3, .linesAdded = 12},
         "12 new lines have been added.  1 new line was already in the list.  2 new lines are not in the "
         "same "
         "report class as the list.  3 new lines are inactive."},
        {{.alreadyOnList = 2, .otherReportClass = 1, .inactive = 1, .linesAdded = 1},
         "1 new line has been added.  2 new lines were already in the list.  1 new line is not in the same "
         "report class as the list.  1 new line is inactive."},
        {{}, "0 new lines have been added. "},
    };
    for (const auto& s : summaries)
        EXPECT_EQ(InsertNewLinesSummary(s.counts), QString::fromLatin1(s.summary));
}

// A list of no report class ("Not Set", or none) has no class its items could be outside of: the beer
// counts as another class only on a list of food.
TEST_F(ListBlockCoreTest, ItemsCountAsOfAnotherClassOnlyOnAListOfAClass)
{
    // One item of food and one of beer, so that a list of either class finds exactly one item
    // outside it. "food " also gives 1: were case or the trailing space to matter, the onions
    // would count too and make it 2.
    choose(QStringLiteral("ListLineAddIRN"), {QStringLiteral("84"), QStringLiteral("146")});
    choose(ReportClassSetName, {MarkAllSelection});
    const std::pair<const char*, qint32> cases[] = {
        {"Food", 1}, {"food ", 1}, {"Beer", 1}, {"Not Set", 0}, {"", 0}};
    qint32 serial = 0;
    for (const auto& [listClass, otherClass] : cases) {
        SCOPED_TRACE(listClass);
        // A new empty list for each class, so that both items are added every time and only the
        // class varies.
        const InsertResult result = InsertNewLines(company(), listOf({}, ++serial),
                                                   QString::fromLatin1(listClass), {.criterion = 3}, {});
        EXPECT_EQ(result.counts.linesAdded, 2);
        EXPECT_EQ(result.counts.otherReportClass, otherClass);
    }
}

// A sales-unit line of a batch names its stock and its sales unit together, which need not fit the
// line's eight characters: the line takes what fits, and the run goes on with the other items. Waste
// lists set to add sales units take batches.
TEST_F(ListBlockCoreTest, ASalesLineWhoseUnitNamesDoNotFitTakesWhatFits)
{
    // Makes waste lists add sales units; without it the run would not reach the joined unit name
    // that this test is about.
    company().execute(QStringLiteral("UPDATE [List Types] SET [Added Item Type] = 'S' WHERE [Code] = 'WS'"));
    // "Batch" and "Portion" join to 12 characters, of which the line keeps the first eight,
    // "BatchPor".
    company().execute(QStringLiteral("UPDATE Items SET [Stock Unit] = 'Batch', [Sales Unit] = 'Portion' "
                                     "WHERE [Record Number] = 171"));
    choose(QStringLiteral("ListLineAddIRN"), {QStringLiteral("146"), QStringLiteral("171")});
    choose(ReportClassSetName, {MarkAllSelection});
    // Built directly, because listOf makes lists of type OH.
    ListSpec made{.type = QStringLiteral("WS"), .serial = 1};
    addList(made);
    const ListKey list{.type = made.type, .serial = made.serial};
    const InsertResult result = InsertNewLines(company(), list, QStringLiteral("Food"), {.criterion = 3}, {});
    EXPECT_EQ(result.outcome, InsertOutcome::Done);
    EXPECT_EQ(result.counts.linesAdded, 2);
    // The beer, which is stock, names its sales unit alone; the sauce, a batch, gets both names in
    // one. Unit type S on both shows that they were added as sales units.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Item Record Number] & ':' & [Unit Type] & ':' & [Unit Name] FROM "
                              "[List Bodies] WHERE [Type] = 'WS' AND [Serial Number] = 1 ORDER BY [Line "
                              "Number]")),
        (QStringList{QStringLiteral("146:S:Bottle"), QStringLiteral("171:S:BatchPor")}));
}

TEST_F(ListBlockCoreTest, InsertedLinesGoAboveTheLineChosenAndMissingSetsWriteNothing)
{
    // Chosen as 91 and then 146, yet inserted as 146 and then 91: the keys are text, and "1" sorts
    // before "9". A run over the whole range goes by number instead, with 91 ahead of 146.
    choose(QStringLiteral("ListLineAddIRN"), {QStringLiteral("91"), QStringLiteral("146")});
    choose(ReportClassSetName, {MarkAllSelection});
    const ListKey first = listOf({84, 85}, 1);
    // The chosen keys are taken in their order.
    InsertNewLines(company(), first, QStringLiteral("Food"), {.criterion = 3}, {.abovePosition = 0});
    // Positions count from 0. Each new line takes the middle between the line before it and the
    // line it goes above: halfway from 0 to 10000 is 5000, and halfway from 5000 to 10000 is 7500.
    // The existing lines keep their numbers.
    EXPECT_EQ(shown(first, true), QStringLiteral("146@5000 91@7500 84@10000 85@20000"));
    const ListKey second = listOf({84, 85}, 2);
    InsertNewLines(company(), second, QStringLiteral("Food"), {.criterion = 3}, {.abovePosition = 1});
    // The same halving between 10000 and 20000: 15000, then 17500.
    EXPECT_EQ(shown(second, true), QStringLiteral("84@10000 146@15000 91@17500 85@20000"));

    const ListKey third = listOf({84}, 3);
    choose(QStringLiteral("ListLineAddLoc"), {});
    // The report classes are still all chosen here, so the empty location set alone ends the run.
    EXPECT_EQ(InsertNewLines(company(), third, {}, {.criterion = 0}, {}).outcome, InsertOutcome::NoItemRange);
    choose(ReportClassSetName, {});
    // Back to criterion 3, whose set still holds its two keys, so that this time the missing
    // report classes are the cause.
    EXPECT_EQ(InsertNewLines(company(), third, {}, {.criterion = 3}, {}).outcome,
              InsertOutcome::NoReportClasses);
    // Both runs stopped before they wrote anything: the list has its one line and no heading or
    // blank.
    EXPECT_EQ(shown(third), QStringLiteral("84"));
}

TEST_F(ListBlockCoreTest, SectionLinesTakeTheirNumbersAboveTheLineTheyHead)
{
    struct Case {
        const char* name;
        std::vector<qint32> lines; // 10000 apart, then moved where the case says
        // Has to end in a WHERE condition, because the loop appends an AND with the list's serial
        // to it.
        const char* numbers;       // an SQL SET of the lines' numbers, by item
        // Counted from 0: the section goes above this line, so 1 means between the first and the
        // second.
        qint32 position;
        bool page;
        bool heading;
        const char* shown;
    };
    // The group starts from the middle of the gap: the blank line takes it, a page feed the next
    // number and the heading the one after. Between 10000 and 20000 that is 15000, 15001 and
    // 15002. In a gap of 4 the middle is 10002 and the heading would land on 10004, the number of
    // the line it heads. A page feed alone still fits a gap of 3, at 10002.
    const Case cases[] = {
        {"a heading", {84, 85, 86}, "", 1, false, true, "84@10000 _@15000 H:Top@15002 85@20000 86@30000"},
        {"a page feed and a heading",
         {84, 85, 86},
         "",
         1,
         true,
         true,
         "84@10000 _@15000 P@15001 H:Top@15002 85@20000 86@30000"},
        {"above the first line", {84, 85}, "", 0, false, true, "_@5000 H:Top@5002 84@10000 85@20000"},
        {"a gap of 2",
         {84, 85},
         "[Line Number] = 10002 WHERE [Item Record Number] = 85",
         1,
         false,
         true,
         "84@10000 _@15000 H:Top@15002 85@20000"},
        // Below 5 a heading group would meet the line it heads; the list is renumbered first.
        {"a gap of 4",
         {84, 85},
         "[Line Number] = 10004 WHERE [Item Record Number] = 85",
         1,
         false,
         true,
         "84@10000 _@15000 H:Top@15002 85@20000"},
        {"a gap of 3 for a page feed",
         {84, 85},
         "[Line Number] = 10003 WHERE [Item Record Number] = 85",
         1,
         true,
         false,
         "84@10000 P@10002 85@10003"},
        {"a gap of 1 for a page feed",
         {84, 85},
         "[Line Number] = 10001 WHERE [Item Record Number] = 85",
         1,
         true,
         false,
         "84@10000 P@15001 85@20000"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListKey list = listOf(c.lines, ++serial);
        // The gap is narrowed before the ListLineOrder is made, so that the order starts from the
        // numbers the case is about.
        if (*c.numbers)
            company().execute(QStringLiteral("UPDATE [List Bodies] SET ") + QString::fromLatin1(c.numbers) +
                              QStringLiteral(" AND [Serial Number] = ") + QString::number(serial));
        ListLineOrder order(company(), list);
        // An empty optional means no heading, and then no blank line either.
        InsertSectionLines(company(), order, c.position, c.page,
                           c.heading ? std::optional<QString>(QStringLiteral("Top")) : std::nullopt);
        EXPECT_EQ(shown(list, true), QString::fromLatin1(c.shown));
        // The order has to keep up with what was written, since a caller goes on using it for
        // further sections: a page feed adds one line, a heading two, counting its blank.
        EXPECT_EQ(order.lineCount(), int(c.lines.size()) + int(c.page) + 2 * int(c.heading));
    }
}

TEST_F(ListBlockCoreTest, TheLineSortRewritesThePlacesInTheRange)
{
    // Puts the sauce beside the potatoes, so that one section has two items and their order within
    // it, by name, can be seen.
    company().execute(QStringLiteral("UPDATE Items SET Location = 'DRY' WHERE [Record Number] = 171"));
    struct Case {
        const char* name;
        // The key is one of the item sorts. The range counts lines from 1 and includes both ends:
        // {3, 6} sorts the blank line, 171, 91 and 85 among themselves and leaves the lines around
        // them in place.
        LineSortOptions options;
        // In the case with sections the first "_" is the list's own blank line, which has no
        // location and so sorts to the front; the second opens the Beer Cooler section. A section
        // here runs blank line, page feed, heading.
        const char* shown;
    };
    // Lines 1 to 7: 84, 146, a blank line, 171, 91, 85, 151.
    const Case cases[] = {
        {"by item name", {.key = 4, .range = {1, 7}}, "_ 151 85 146 171 91 84"},
        {"by item name, descending",
         {.key = 4, .descending = true, .range = {1, 7}},
         "84 91 171 146 85 151 _"},
        {"lines 3 to 6 by record number", {.key = 3, .range = {3, 6}}, "84 146 _ 85 91 171 151"},
        // Lines without a location come first, and start no section; the range's last line starts none.
        {"by location with sections",
         {.key = 0, .range = {1, 7}, .makeHeadings = true, .makePageFeeds = true},
         "_ _ P H:Beer Cooler 146 _ P H:Dry Storage 171 91 _ P H:Kitchen Line 151 _ P H:Walk-in Cooler 85 "
         "84"},
        {"by location, headings, lines 2 to 5",
         {.key = 0, .range = {2, 5}, .makeHeadings = true},
         "84 _ _ H:Beer Cooler 146 _ H:Dry Storage 171 91 85 151"},
        {"by record number: no sections",
         {.key = 3, .range = {1, 7}, .makeHeadings = true},
         "_ 84 85 91 146 151 171"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListKey list = listOf({84, 146, 0, 171, 91, 85, 151}, ++serial);
        // Marks the second line and gives it a description before the sort, to find out afterwards
        // whether these moved with the item or stayed at the place.
        company().execute(
            QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = 'Y', [Extended Desc] = 'kept' WHERE "
                           "[Actual Line Number] = 2"));
        SortListLines(company(), list, c.options);
        EXPECT_EQ(shown(list), QString::fromLatin1(c.shown));
    }
    // The marks, descriptions and numbers stay with the places.
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Line Number] & [Mark Status] & Nz([Extended Desc], '') FROM [List "
                              "Bodies] WHERE [Serial Number] = 1 ORDER BY [Line Number]")),
        (QStringList{QStringLiteral("10000N"), QStringLiteral("20000Ykept"), QStringLiteral("30000N"),
                     QStringLiteral("40000N"), QStringLiteral("50000N"), QStringLiteral("60000N"),
                     QStringLiteral("70000N")}));

    // Every key runs both ways, with its sections, and keeps every line of the list.
    for (int key = 0; key < ItemSortCount; ++key) {
        // The sections differ from key to key, so these runs do not spell out the result; they
        // check that the sort finishes and loses or doubles no item.
        for (bool descending : {false, true}) {
            SCOPED_TRACE(itemSortCaptions()[std::size_t(key)].toStdString() +
                         (descending ? " descending" : ""));
            const ListKey list = listOf({84, 146, 0, 171, 91, 85, 151}, ++serial);
            EXPECT_NO_THROW(SortListLines(company(), list,
                                          {.key = key,
                                           .descending = descending,
                                           .range = {1, 7},
                                           .makeHeadings = true,
                                           .makePageFeeds = true}));
            // Splitting at spaces also breaks up headings of several words; the pattern then keeps
            // just the parts made of digits, the item numbers. They are sorted as text, which is
            // why 146 comes before 84 in the expected string.
            QStringList items = shown(list).split(u' ').filter(QRegularExpression(QStringLiteral("^\\d+$")));
            items.sort();
            EXPECT_EQ(items.join(u' '), QStringLiteral("146 151 171 84 85 91"));
        }
    }

    // Serial 99 keeps this list apart from those the loops above numbered. With no line marked
    // there is no block.
    const ListKey marked = listOf({84, 85, 86, 87, 88}, 99);
    EXPECT_FALSE(markedBlock(company(), marked));
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = 'Y' WHERE [Serial Number] = 99 AND "
                       "[Actual Line Number] IN (2, 4)"));
    const std::optional<LineRange> block = markedBlock(company(), marked);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->first, 2);
    EXPECT_EQ(block->last, 4);
    company().execute(
        QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = 'N' WHERE [Serial Number] = 99 AND "
                       "[Actual Line Number] = 4"));
    EXPECT_FALSE(markedBlock(company(), marked)) << "one marked line is no block";
}

} // namespace
