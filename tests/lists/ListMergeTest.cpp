// Merging an item source into a list: the section lines of both passes, the report class filter, the
// list sources and the counts the merge leaves in the progress display.

#include "lists/ListMakingFixture.h"
#include "lists/core/MergeLinesIntoList.h"

namespace {

using namespace vesk;
using namespace vesk::lists;

// Calls the merge directly, without the process around it, and compares the target list's lines,
// the returned counts and the progress text. Each test fills the source and report class sets
// under a suffix, describes the merge in a request carrying that suffix, and lets the fixture add
// the target. The source set's name depends on the kind of detail asked for, so a request and the
// sets filled for it must agree. The last test covers the step before, where a setup's columns are
// turned into such a request.
const QString all = QStringLiteral("~MARKALL");

class ListMergeTest : public ListMakingTest {
protected:
    ListMergeTest()
    {
        // A count list takes neither the gin nor the menu item: the sections are Walk-in Cooler, Dry
        // Storage and Kitchen Line.
        company().execute(QStringLiteral("DELETE FROM Items WHERE [Record Number] IN (9005, 9006)"));
        // The default target; a test that needs a fresh or posted list assigns another before it
        // merges.
        target = addList({.type = QStringLiteral("OH"), .serial = 1});
    }
    qint32 listCounter(const QString& combo)
    {
        return count(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = '") +
                     combo + u'\'');
    }
    // Takes the request by value and fills in the target, so a test can leave both list fields
    // out. The counter follows target at the time of the call, and a combo number already given is
    // kept.
    MergeResult merge(MergeRequest request)
    {
        request.listCounter = listCounter(target);
        request.comboNumber = request.comboNumber.isEmpty() ? target : request.comboNumber;
        return MergeLinesIntoList(company(), request, progress);
    }
    QStringList names() { return lineColumn(target, QStringLiteral("[Item Name]")); }

    QString target;
    // Outlives the call, because the counts are read from its second line after the merge.
    SilentProgress progress;
};

// The switches that decide between the two passes and their section lines, with the item names and
// section lines expected in order.
struct SectionCase {
    const char* name;
    bool headings;
    bool pageFeeds;
    bool filtered; // a report class set without "~MARKALL"
    bool perRow;   // the items of chosen locations rather than the whole range
    QStringList lines;
};

TEST_F(ListMergeTest, MakesSectionLinesAsEachPassAsksForThem)
{
    // With both kinds of section line, the whole range writes no blank line before its first
    // heading, while chosen locations do. A page feed stands only between sections. Filtering by
    // report class suppresses the page feeds of a whole range: the same switches give [New Page]
    // twice unfiltered and not once with Food selected.
    const SectionCase cases[] = {
        {"whole range, headings",
         true,
         false,
         false,
         false,
         {" ", "Dry Storage", "Beans", " ", "Kitchen Line", "Dip", " ", "Walk-in Cooler", "Apples",
          "Carrots"}},
        {"whole range, headings and page feeds",
         true,
         true,
         false,
         false,
         {"Dry Storage", "Beans", "[New Page]", " ", "Kitchen Line", "Dip", "[New Page]", " ",
          "Walk-in Cooler", "Apples", "Carrots"}},
        {"whole range, page feeds",
         false,
         true,
         false,
         false,
         {"Beans", "[New Page]", "Dip", "[New Page]", "Apples", "Carrots"}},
        {"whole range filtered, page feeds", false, true, true, false, {"Beans", "Dip", "Apples", "Carrots"}},
        {"chosen locations, headings and page feeds",
         true,
         true,
         false,
         true,
         {" ", "Dry Storage", "Beans", "[New Page]", " ", "Kitchen Line", "Dip", "[New Page]", " ",
          "Walk-in Cooler", "Apples", "Carrots"}},
        {"no sections", false, false, false, false, {"Beans", "Dip", "Apples", "Carrots"}},
    };
    qint32 serial = 1;
    for (const SectionCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh list for each case, since lines left by the case before would be read along with
        // the new ones.
        target = addList({.type = QStringLiteral("OH"), .serial = ++serial});
        // Gives each case its own sets; rows selected for an earlier case would otherwise widen
        // the later ones.
        const QString suffix = QStringLiteral(" %1").arg(serial);
        select(QStringLiteral("ListLineAddLoc") + suffix,
               test.perRow
                   ? QStringList{QStringLiteral("DRY"), QStringLiteral("LINE"), QStringLiteral("WALKIN")}
                   : QStringList{all});
        select(QStringLiteral("ListPurchRC") + suffix, {test.filtered ? QStringLiteral("Food") : all});
        merge({.setupSuffix = suffix,
               .reportClassSet = QStringLiteral("ListPurchRC") + suffix,
               .headingLines = test.headings,
               .pageFeedLines = test.pageFeeds});
        EXPECT_EQ(names(), test.lines);
    }
}

TEST_F(ListMergeTest, AnItemWithoutAHeadingStartsNoSectionNorDoesTheNextOne)
{
    // An item without a location has no heading to show. It sorts first, so it also decides how
    // the section after it begins.
    company().execute(QStringLiteral("UPDATE Items SET [Location] = Null WHERE [Record Number] = 9002"));
    select(QStringLiteral("ListLineAddLoc 1"), {all});
    select(QStringLiteral("ListPurchRC 1"), {all});
    merge({.setupSuffix = QStringLiteral(" 1"),
           .reportClassSet = QStringLiteral("ListPurchRC 1"),
           .headingLines = true});
    // Beans sort first with no location; the line's section follows unheaded.
    EXPECT_EQ(names(), QStringList({"Beans", "Dip", " ", "Walk-in Cooler", "Apples", "Carrots"}));
}

TEST_F(ListMergeTest, KeepsToTheChosenReportClasses)
{
    // Dip gets another class and Carrots none at all, leaving Apples and Beans as the two that may
    // pass.
    company().execute(
        QStringLiteral("UPDATE Items SET [Report Class] = 'Beer' WHERE [Record Number] = 9004"));
    company().execute(QStringLiteral("UPDATE Items SET [Report Class] = Null WHERE [Record Number] = 9003"));
    select(QStringLiteral("ListLineAddIRN 1"), {all});
    // The other tests select this class as Food, so the comparison must ignore case.
    select(QStringLiteral("ListPurchRC 1"), {QStringLiteral("FOOD")});
    // The detail selects the source set: 3 reads ListLineAddIRN, 4 reads ListLineAddName, and the
    // default reads ListLineAddLoc.
    merge({.sourceDetail = 3,
           .sortOrder = 3,
           .setupSuffix = QStringLiteral(" 1"),
           .reportClassSet = QStringLiteral("ListPurchRC 1")});
    EXPECT_EQ(names(), QStringList({"Apples", "Beans"}));

    // A report class set without rows lets no item through.
    merge({.sourceDetail = 3,
           .sortOrder = 3,
           .setupSuffix = QStringLiteral(" 1"),
           .reportClassSet = QStringLiteral("ListPurchRC 2")});
    EXPECT_EQ(names(), QStringList({"Apples", "Beans"}));
    // The items held back by an empty class set are not counted under RC either, so the line shows
    // zeros throughout.
    EXPECT_EQ(progress.line2(), QStringLiteral("Nw/Rrg: 0 Dup: 0 RC: 0 Inact: 0"));
}

TEST_F(ListMergeTest, TakesChosenItemsByRecordNumberInTheSortOrder)
{
    // The set holds record numbers as text. 12x is not a number and is skipped without an error,
    // and the order of selection does not matter.
    select(QStringLiteral("ListLineAddName 1"),
           {QStringLiteral("9003"), QStringLiteral("9001"), QStringLiteral("12x")});
    select(QStringLiteral("ListPurchRC 1"), {all});
    merge({.sourceDetail = 4,
           .sortOrder = 4,
           .setupSuffix = QStringLiteral(" 1"),
           .reportClassSet = QStringLiteral("ListPurchRC 1")});
    // The set is read in item name order.
    EXPECT_EQ(names(), QStringList({"Apples", "Carrots"}));
}

TEST_F(ListMergeTest, TakesTheItemsOfChosenListsOneListAfterAnother)
{
    // Holds a repeated item and a line without an item: Carrots must come once from this list and
    // the heading not at all.
    addList({.type = QStringLiteral("RE"),
             .serial = 2,
             .lines = {{.item = 9003, .name = QStringLiteral("Carrots")},
                       {.item = 0, .name = QStringLiteral("Heading")},
                       {.item = 9001, .name = QStringLiteral("Apples")},
                       {.item = 9003, .name = QStringLiteral("Carrots")}}});
    addList({.type = QStringLiteral("OH"),
             .serial = 9,
             .lines = {{.item = 9001, .name = QStringLiteral("Apples")}}});
    // The list order names the set; its lists come in combo number order.
    select(QStringLiteral("ListPurchOpts 1 2"), {QStringLiteral("RE00000002"), QStringLiteral("OH00000009")});
    select(QStringLiteral("ListPurchRC 1"), {all});
    // With selected lists, the 2 of sourceDetail is the last part of the set name ListPurchOpts 1
    // 2.
    const MergeResult result = merge({.source = ItemSourceKind::SelectedLists,
                                      .sourceDetail = 2,
                                      .sortOrder = 4,
                                      .setupSuffix = QStringLiteral(" 1"),
                                      .reportClassSet = QStringLiteral("ListPurchRC 1")});
    // Apples come from both lists and are added twice, because repeats are removed within a source
    // list but not between lists.
    EXPECT_EQ(names(), QStringList({"Apples", "Apples", "Carrots"}));
    // The counts describe lines that were added, not refused: the second Apples is one of the 3
    // new lines and also counts as a duplicate, as Carrots also counts as inactive.
    EXPECT_EQ(result.counts.alreadyListed, 1);
    EXPECT_EQ(result.counts.inactive, 1);
    EXPECT_EQ(progress.line1(), QStringLiteral("Merging/Reorganizing:  OH00000001"));
    EXPECT_EQ(progress.line2(), QStringLiteral("Nw/Rrg: 3 Dup: 1 RC: 0 Inact: 1"));
}

TEST_F(ListMergeTest, AddsNothingToAPostedList)
{
    target = addList({.type = QStringLiteral("OH"), .serial = 5, .postedStatus = 1});
    // Both sets let items through, so only the posted status can keep the list empty.
    select(QStringLiteral("ListLineAddLoc 1"), {all});
    select(QStringLiteral("ListPurchRC 1"), {all});
    const MergeResult result =
        merge({.setupSuffix = QStringLiteral(" 1"), .reportClassSet = QStringLiteral("ListPurchRC 1")});
    EXPECT_TRUE(result.postedRefused);
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(progress.line2(), QStringLiteral("Warning- posted list - no lines added."));
}

TEST_F(ListMergeTest, ReadsTheItemSourceOfTheSetup)
{
    struct Case {
        const char* name;
        const char* options;
        ItemSourceKind source;
        int detail;
        int activityChoice;
    };
    // N2 picks the source, and the detail then comes from N3 for selected items but from N4 for
    // lists. With N2 = 109 neither is read and the request keeps its own source and detail 9. N9 =
    // True gives activity choice 2 whatever N5 holds; otherwise 103, 104 and 105 give 0, 1 and 2.
    const Case cases[] = {
        {"selected items", "N2 = 100, N3 = 6, N4 = 2, N5 = 104, N9 = False", ItemSourceKind::SelectedItems, 6,
         1},
        {"selected lists", "N2 = 101, N3 = 6, N4 = 2, N5 = 103, N9 = False", ItemSourceKind::SelectedLists, 2,
         0},
        {"current list", "N2 = 102, N4 = 3, N5 = 104, N9 = True", ItemSourceKind::CurrentList, 3, 2},
        {"no source", "N2 = 109, N3 = 6, N5 = 105, N9 = False", ItemSourceKind::SelectedLists, 9, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const qint32 options =
            addSetup(QString::fromUtf8(test.options) + QStringLiteral(", N14 = 7, N15 = True, N8 = True"));
        // Detail 9 occurs in no N3 or N4 above, so finding it afterwards proves the field was left
        // alone.
        MergeRequest request{.source = ItemSourceKind::SelectedLists, .sourceDetail = 9};
        ReadItemSourceSettings(readListBuildingOptions(company(), options), request);
        EXPECT_EQ(request.source, test.source);
        EXPECT_EQ(request.sourceDetail, test.detail);
        EXPECT_EQ(request.filters.activityChoice, test.activityChoice);
        EXPECT_EQ(request.sortOrder, 7);
        EXPECT_TRUE(request.headingLines);
        EXPECT_FALSE(request.pageFeedLines);
        EXPECT_TRUE(request.filters.onlyItemsOnNoList);
        // The suffix comes from the setup's process row, not from the number addSetup returns.
        const QString suffix = u' ' + QString::number(processRowOf(options));
        EXPECT_EQ(request.setupSuffix, suffix);
        EXPECT_EQ(request.reportClassSet, QStringLiteral("ListPurchRC") + suffix);
    }
}

} // namespace
