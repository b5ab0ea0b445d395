/*
 * Puts lists and print setups on file through the fixture, runs the list print process on them and
 * compares the report's rows, the returned result and the messages with literal expectations. A
 * setup's N fields steer a run: N2 picks the format, N1 chooses between the current list and the
 * setup's two selection sets, and further fields switch on costs and detail lines. A test that
 * prints from the sets fills both and queues an answer for the message before the run. The rows
 * read back are those of the last run, so they have to be read before the next one.
 */
#include <functional>

#include "lists/ListPrintFixture.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

// The list report of a count list in its three formats, its pages, and the runs over the current list
// and over selection sets.
namespace {

using namespace vesk;
using ui::Answer;

const char* const rule = "---------------------------------------------------------------------------";

// Seven rows stand above the first line of a list: rule, title, page row, rule, headings, dashes
// and a blank row. Tests below count on that when they read the headings at index 4 and the first
// line at index 7.
const char* const entryLines[] = {
    rule,
    "Title: Week 1 Count Type: Stock On Hand Log",
    "Page: 1 Ser. #: OH00000901 ID: OH00000901  Date: 3/5/12 Unposted",
    rule,
    "        ITEM NAME         ITEM NO    QTY ON HAND    GROSS COST   EXT COST",
    "------------------------- ------- ----------------- ----------- -----------",
    " ",
    "Tomatoes, Roma               9001 ________ Case     ",
    "-- Dry Goods --",
    "House Salad                  9002 ________ Plate    ",
    "Bank Fee                     9003 ________ Each     ",
};
// The figures follow from the lines: 2.00 at $30.00 is $60.00, 5.50 at $1.25 is 6.875 and prints
// as $6.88, and the totals are 2.00 + 5.50 + 1.00 = 8.50 and $66.88. A pound costs $30.00 / 25 =
// $1.20, with the 95% yield left out of it. The package row appears for the tomatoes alone, and
// the fee has no unit cost row either. The row after an item's details is an empty string while
// the one under the headings holds one blank, and the comparison tells them apart.
const char* const postingLines[] = {
    rule,
    "Title: Week 1 Count Type: Stock On Hand Log",
    "Page: 1 Ser. #: OH00000901 ID: OH00000901  Date: 3/5/12 Unposted",
    rule,
    "        ITEM NAME         ITEM NO    QTY ON HAND    GROSS COST   EXT COST",
    "------------------------- ------- ----------------- ----------- -----------",
    " ",
    "Tomatoes, Roma               9001     2.00 Case          $30.00      $60.00",
    "   Bin #: B-12      ",
    "   Vendor: Fresh Farms                          Product #: TR-100          ",
    "   Package: 25 Pound/Case @ 16 Ounce/Pound, 95% Yield",
    "   Lst Stk:     2.00 Est Stk:     2.50 Min Par:     3.00 Std Ord:     4.00",
    "   Weekly Use, Crnt:     1.50  Last:     2.00 PRank: First Choice",
    "   Purchase & Stock Unit Costs:      $30.00/Case,       $1.20/Pound",
    "   Location: Walk-in Cooler              Update Prd: Weekly",
    "   Stock: Produce                        Product: Vegetables               ",
    "",
    "-- Dry Goods --",
    "House Salad                  9002     5.50 Plate          $1.25       $6.88",
    "   Bin #:           ",
    "   Vendor: Generic Vendor                       Product #: (none)          ",
    "   Lst Stk:     0.00 Est Stk:     0.00 Min Par:     0.00 Std Ord:     0.00",
    "    Use, Crnt:     0.00  Last:     0.00 PRank: Not Set",
    "   Serving Cost:       $1.25/Plate",
    "   Location: Not Set                     Update Prd: ",
    "   Stock: Not Set                        Product: Not Set                  ",
    "",
    "Bank Fee                     9003     1.00 Each           $0.00       $0.00",
    "   Bin #:           ",
    "   Vendor: Generic Vendor                       Product #: (none)          ",
    "   Lst Stk:     0.00 Est Stk:     0.00 Min Par:     0.00 Std Ord:     0.00",
    "    Use, Crnt:     0.00  Last:     0.00 PRank: Not Set",
    "   Location: Not Set                     Update Prd: ",
    "   Stock: Not Set                        Product: Not Set                  ",
    "",
    rule,
    "Totals:                               8.50                           $66.88",
    rule,
};
// The %1 has to be filled with the day of the run before the rows are compared. Dates here have
// padded months and four-digit years, unlike the 3/5/12 of the other two formats.
const char* const summaryLines[] = {
    rule,
    "LIST SUMMARY REPORT %1",
    rule,
    " ",
    "S/N: OH00000901 ID: OH00000901  Date: 03/05/2012 Unposted",
    "Title: Week 1 Count Type: Stock On Hand Log",
    "Qty Total:       8.50 Val Total:     $66.88",
    " ",
};

// Takes a braced list, so that a row kept in a variable, such as the rule, can be mixed with
// literals in an expected block.
QStringList linesOf(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* line : lines)
        result << QString::fromUtf8(line);
    return result;
}

// Takes a whole table and deduces its length, so rows can be added to a table without a count to
// keep in step.
template <std::size_t N> QStringList linesOf(const char* const (&lines)[N])
{
    QStringList result;
    for (const char* line : lines)
        result << QString::fromUtf8(line);
    return result;
}

// One list stays on file while three setups print it in turn. As the rows are compared whole, this
// also shows that a run replaces the rows of the run before instead of adding to them.
TEST_F(ListPrintTest, ACountListInTheThreeFormats)
{
    addCountList();
    const QString today = vb::Format(Value(DateTime::today()), u"mm/dd/yyyy");
    QStringList summary = linesOf(summaryLines);
    // The date has to go in before the cases are built, because the case takes a copy of these
    // rows.
    summary[1] = summary[1].arg(today);
    struct Case {
        const char* name;
        // The array behind these braces lives as long as the cases array it initialises, so a case
        // can be used by reference inside the test but not copied out of it.
        std::initializer_list<std::pair<const char*, double>> fields;
        QStringList expected;
    };
    // N2 is 0 for the entry format, 1 for posting and 2 for the summary; a line option is switched
    // on with -1.
    const Case cases[] = {
        {"entry without options", {{"N2", 0}}, linesOf(entryLines)},
        {"posting with costs, a blank line and every detail line",
         {{"N2", 1},
          {"N6", 1},
          {"N7", -1},
          {"N8", -1},
          {"N9", -1},
          {"N10", -1},
          {"N11", -1},
          {"N12", -1},
          {"N13", -1}},
         linesOf(postingLines)},
        {"summary, the line options passed over", {{"N2", 2}, {"N12", -1}, {"N9", -1}}, summary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = addPrintSetup(c.fields);
        const lists::ListPrintResult result = run(setup);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.printed, 1);
        EXPECT_EQ(reportLines(), c.expected);
    }
    // A run of the current list tells nothing.
    EXPECT_TRUE(ui.messages().empty());
}

// An entry sheet with costs shows each line's unit cost and leaves its extension and the total to be
// written beside the quantity, since they come from it; the posting format prints the stored ones.
TEST_F(ListPrintTest, AnEntryListWithCostsLeavesTheExtensionsAndTotalToBeWritten)
{
    addCountList();
    run(addPrintSetup({{"N2", 0}, {"N12", -1}}));
    QStringList lines = reportLines();
    ASSERT_GE(lines.size(), 3);
    // Index 7 is the first line below the heading rows. Its unit cost of $30.00 can be printed
    // beforehand, but the extension depends on a quantity that is still blank.
    EXPECT_EQ(lines[7],
              QStringLiteral("Tomatoes, Roma               9001 ________ Case          $30.00    ________"));
    // The bottom block reads Total: and not Totals:, and has nothing in the quantity column.
    EXPECT_EQ(
        lines.mid(lines.size() - 3),
        linesOf({rule, "Total:                                                             ________", rule}));

    // The same list and cost option in the posting format: 2.00 at $30.00 now prints as $60.00,
    // and the second row from the end carries the $66.88.
    run(addPrintSetup({{"N2", 1}, {"N12", -1}}));
    lines = reportLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral("$30.00      $60.00"))) << lines[7].toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral("$66.88")));
}

// The item has 2 cases on hand at 25 pounds a case, so the line counted in pounds shows 2 x 25 =
// 50.00. Unit type X matches no unit and leaves the 2.00 unconverted, and the line in cases needs
// no conversion.
TEST_F(ListPrintTest, StockFiguresAreInTheLineUnitAndALineOfNoKnownUnitTakesThemAsTheyAre)
{
    addList(
        {.type = QStringLiteral("OH"),
         .serial = 901,
         .lines = {
             {.item = tomatoes,
              .name = QStringLiteral("Tomatoes in pounds"),
              .unitType = QStringLiteral("I")},
             {.item = tomatoes, .name = QStringLiteral("Tomatoes, no unit"), .unitType = QStringLiteral("X")},
             {.item = tomatoes, .name = QStringLiteral("Tomatoes in cases")}}});
    run(addPrintSetup({{"N2", 1}, {"N9", -1}}));
    QStringList onHand;
    // The label takes 11 characters and a blank follows it, so the figure is the 8 characters from
    // index 12, padded on the left.
    for (const QString& line : reportLines())
        if (line.startsWith(QStringLiteral("   Lst Stk:")))
            onHand << line.mid(12, 8).trimmed();
    EXPECT_EQ(onHand, (QStringList{QStringLiteral("50.00"), QStringLiteral("2.00"), QStringLiteral("2.00")}));
}

TEST_F(ListPrintTest, TheEstimatedStockIsTheLastCountPlusWhatMovedAfterIt)
{
    // Counted 2 cases in the middle of the week, after the delivery of 1 and before the depletion of
    // 0.5: the count holds the delivery, and posting carries its 2 forward to the depletion, 1.50,
    // whatever the week's totals are.
    company().execute(QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & "
                                     "Time], [Transaction Number], Type, Quantity, [Perpetual Qty On Hnd]) "
                                     "VALUES (9001, #3/1/2012 18:00#, 3, 'OH', 2, 2)"),
                      db::OnRowError::Fail);
    // The depletion's running balance has to agree with the count row put in before it: 2 - 0.5 =
    // 1.5. Were the delivery of 1 added to the count again, the estimate would come to 2.50.
    company().execute(QStringLiteral("UPDATE [Activity File] SET [Perpetual Qty On Hnd] = 1.5 WHERE [Item "
                                     "Record Number] = 9001 AND Type = 'DE'"),
                      db::OnRowError::Fail);
    // The item's last count date has to name the day of that count, since the estimate starts from
    // there.
    company().execute(
        QStringLiteral("UPDATE Items SET [Last Count Date] = #3/1/2012# WHERE [Record Number] = 9001"),
        db::OnRowError::Fail);
    addList({.type = QStringLiteral("OH"),
             .serial = 901,
             .lines = {{.item = tomatoes, .name = QStringLiteral("Tomatoes in cases")}}});
    run(addPrintSetup({{"N2", 1}, {"N9", -1}}));
    QStringList stock;
    for (const QString& line : reportLines())
        if (line.startsWith(QStringLiteral("   Lst Stk:")))
            stock << line.left(38);
    // Both labels and figures fit in the first 38 characters: 11 and 9 for the last stock, then 9
    // and 9 for the estimate.
    EXPECT_EQ(stock, QStringList{QStringLiteral("   Lst Stk:     2.00 Est Stk:     1.50")});
}

// Asks for the heading words directly, then checks one type in a printed report. A type that is
// not known gets an empty quantity heading and the ordinary cost words.
TEST_F(ListPrintTest, TheHeadingsNameWhatEachListTypeCounts)
{
    struct Case {
        const char* type;
        bool netCost;
        const char* quantity;
        const char* cost;
        const char* word;
    };
    // The blanks belong to the words: the quantity headings are 17 characters wide, like the
    // dashes printed under them, so a trimmed word would shift the columns to its right. With the
    // net cost flag set, RE is headed NET COST while MP keeps its SALE PRICE.
    const Case cases[] = {
        {"RE", true, "  QTY RECEIVED   ", " NET COST  ", "COST"},
        {"BC", false, "   QTY ON HAND   ", "GROSS COST ", "COST"},
        {"SS", false, "    QTY SOLD     ", " SALE PRICE", "PRICE"},
        {"MP", true, "  QTY TO SEARVE  ", " SALE PRICE ", "PRICE"},
        {"ZZ", false, "", "GROSS COST ", "COST"},
    };
    for (const Case& c : cases) {
        const lists::ListHeadingWords words = lists::headingWordsOf(QString::fromLatin1(c.type), c.netCost);
        EXPECT_EQ(words.quantity, QString::fromLatin1(c.quantity)) << c.type;
        EXPECT_EQ(words.cost, QString::fromLatin1(c.cost)) << c.type;
        EXPECT_EQ(words.costWord, QString::fromLatin1(c.word)) << c.type;
    }
    // The menu plan's heading line fills the page's width.
    addList({.type = QStringLiteral("MP"),
             .serial = 7,
             .lines = {{.item = salad, .name = QStringLiteral("Salad")}}});
    // A combo number is the type followed by the serial number in eight digits, so serial 7 of
    // type MP is MP00000007.
    run(addPrintSetup({{"N2", 0}}), QStringLiteral("MP00000007"));
    EXPECT_EQ(reportLines().value(4),
              QStringLiteral("        ITEM NAME         ITEM NO    QTY TO SEARVE   SALE PRICE   EXT PRICE"));
}

// Where each page of the report begins: the line after the last of a full page.
QList<int> pageStarts(const QStringList& lines)
{
    QList<int> starts;
    // The page row is the third of the heading, after the rule and the title, so the page starts
    // two rows above it. Beginning at 2 keeps that from going below 0.
    for (int index = 2; index < lines.size(); ++index)
        if (lines[index].startsWith(QStringLiteral("Page: ")))
            starts << index - 2;
    return starts;
}

TEST_F(ListPrintTest, PagesAreFilledToTheirLengthAndANewPageLineBreaksOnlyWhenTooLittleIsLeft)
{
    struct Case {
        const char* name;
        int linesPerPage;
        QStringList textsAfterFirst;
        // The line that follows the first item line, and the last line of the first page.
        const char* secondLine;
        const char* lastOnFirstPage;
    };
    const Case cases[] = {
        {"57 lines", 57, {}, "Line 2", "Line 49"},
        {"66 lines", 66, {}, "Line 2", "Line 58"},
        {"a new page line on a page of 57", 57, {QStringLiteral("[New Page]")}, " ", "Line 1"},
        {"a new page line on a page of 66", 66, {QStringLiteral("[New Page]")}, "Line 2", "Line 58"},
    };
    qint32 serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes a list under a serial number of its own, from 101 on, as the lists of
        // earlier cases stay on file.
        const QString combo = addLongList(++serial, 70, c.textsAfterFirst);
        run(addPrintSetup({{"N2", 0}}), combo, c.linesPerPage);
        const QStringList lines = reportLines();
        EXPECT_EQ(lines.value(8).section(u' ', 0, 1), QString::fromLatin1(c.secondLine));
        const QList<int> starts = pageStarts(lines);
        // Ends the test when there is no second page, since the checks below index the second
        // start.
        ASSERT_GE(starts.size(), 2);
        EXPECT_EQ(starts[0], 0);
        EXPECT_EQ(starts[1], c.linesPerPage);
        EXPECT_EQ(lines[starts[1] - 1], QStringLiteral(" "));
        int last = starts[1] - 1;
        while (last > 0 && lines[last] == u" ")
            --last;
        EXPECT_EQ(lines[last].section(u' ', 0, 1), QString::fromLatin1(c.lastOnFirstPage));
        EXPECT_TRUE(lines.value(starts[1] + 2).startsWith(QStringLiteral("Page: 2 Ser. #: ") + combo));
    }
}

// A line wider than the report's 75 characters runs on rather than lose a figure: the extension of
// $1,000,000.00 goes to the right end of the next row, and so does a standard order of 10,000.00 on the
// stock line. Each item's block then takes five rows for its three lines, which it keeps together on its
// page: a text line before the items brings the tenth block to where its three lines would fit on the
// first page and its rows do not. The pages still break at their length.
TEST_F(ListPrintTest, AFigureWithoutRoomRunsOnAndItsItemKeepsItsRowsOnItsPage)
{
    company().execute(QStringLiteral("UPDATE Items SET [Stock On Hand Qty] = 10000, [Standard Order] = 10000 "
                                     "WHERE [Record Number] = ?"),
                      {Value(tomatoes)});
    ListSpec list{.type = QStringLiteral("OH"), .serial = 500, .reportClass = QStringLiteral("Not Set")};
    // The text line takes index 7, which puts the item blocks at 8, 13, 18 and so on, and the
    // tenth at 53. Its three lines would end at 55, but its five rows would end at 57, the first
    // row of the next page, so the block has to move as a whole.
    list.lines.push_back({.name = QStringLiteral("-- Produce --")});
    for (int line = 0; line < 30; ++line)
        list.lines.push_back({.item = tomatoes,
                              .name = QStringLiteral("Line %1").arg(line + 1),
                              .quantity = 1000,
                              .unitCost = 1000,
                              .value = 1000000});
    const QString combo = addList(list);
    // The header's totals are set to the sums of the 30 lines: 30 x 1,000 and 30 x 1,000,000.
    company().execute(QStringLiteral("UPDATE [List Headers] SET [Total Quantity] = 30000, [Total Value] = "
                                     "30000000 WHERE [Combo Number] = ?"),
                      {Value(combo)});
    run(addPrintSetup({{"N2", 1}, {"N9", -1}, {"N12", -1}}), combo, 57);
    const QStringList lines = reportLines();
    int items = 0;
    for (int index = 0; index < lines.size(); ++index) {
        EXPECT_LE(lines[index].size(), 75) << lines[index].toStdString();
        if (!lines[index].startsWith(QStringLiteral("Line ")))
            continue;
        ++items;
        EXPECT_TRUE(lines[index].endsWith(QStringLiteral(" 1,000.00 Case       $1,000.00")))
            << lines[index].toStdString();
        // A figure that runs on is set against the right edge: 62 blanks and the 13 characters of
        // the extension make 75, as do 66 blanks and the 9 characters of the standard order below.
        EXPECT_EQ(lines.value(index + 1), QString(62, u' ') + QStringLiteral("$1,000,000.00"));
        EXPECT_TRUE(lines.value(index + 2).startsWith(QStringLiteral("   Lst Stk: 10,000.00 Est Stk: ")))
            << lines.value(index + 2).toStdString();
        EXPECT_EQ(lines.value(index + 3), QString(66, u' ') + QStringLiteral("10,000.00"));
        // Dividing an index by the page length gives its page, so the block's first and fifth rows
        // must give the same number. A block left at 53 would give 0 and 57 / 57 = 1.
        EXPECT_EQ(index / 57, (index + 4) / 57) << lines[index].toStdString();
    }
    // Without this count the loop would also pass if it recognised no item rows.
    EXPECT_EQ(items, 30);
    const QList<int> starts = pageStarts(lines);
    ASSERT_GE(starts.size(), 2);
    EXPECT_EQ(starts[1], 57);
    // The total value has 14 characters and does not fit beside the quantity either, so the bottom
    // block has four rows rather than three.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{QString::fromLatin1(rule),
                           QStringLiteral("Totals:") + QString(26, u' ') + QStringLiteral("30,000.00"),
                           QString(61, u' ') + QStringLiteral("$30,000,000.00"), QString::fromLatin1(rule)}));
}

// An item's quantity never runs into its number: one that fills its column of 9, or is wider, keeps a
// blank before it and pushes the rest of the line to the right (2,380 at four places printed
// "90012,380.0000"). One that fits stays in its column.
TEST_F(ListPrintTest, AQuantityKeepsABlankAfterTheItemNumber)
{
    // With 8 characters, 238.0000 and 2,380.00 sit in their column with one blank before them.
    // 12,380.00 has 9 and 2,380.0000 has 10, so they start at the same place but push the unit one
    // and two characters to the right.
    struct Case {
        const char* format;
        double quantity;
        const char* line;
    } cases[] = {
        {"#,##0.0000", 2380, "Tomatoes, Roma               9001 2,380.0000 Case     "},
        {"#,##0.00", 12380, "Tomatoes, Roma               9001 12,380.00 Case     "},
        {"#,##0.0000", 238, "Tomatoes, Roma               9001 238.0000 Case     "},
        {"#,##0.00", 2380, "Tomatoes, Roma               9001 2,380.00 Case     "},
    };
    qint32 serial = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.quantity));
        session.formats.strQuantityFormat = QString::fromLatin1(c.format);
        ListSpec list{
            .type = QStringLiteral("OH"), .serial = ++serial, .reportClass = QStringLiteral("Not Set")};
        list.lines.push_back(
            {.item = tomatoes, .name = QStringLiteral("Tomatoes, Roma"), .quantity = c.quantity});
        const QString combo = addList(list);
        run(addPrintSetup({{"N2", 1}}), combo);
        // The filter takes each row that holds the name and expects a single one. The blanks after
        // the unit count in the comparison.
        EXPECT_EQ(reportLines().filter(QStringLiteral("Tomatoes, Roma")), QStringList{c.line});
    }
}

// A block has four rows, the item and three detail rows ending with Stock. Twelve blocks fill
// indexes 7 to 54 of a page of 57; a thirteenth would run from 55 to 58 and cross the page's end,
// so it has to start on the next page.
TEST_F(ListPrintTest, AnItemKeepsItsDetailLinesOnItsPage)
{
    const QString combo = addLongList(300, 40);
    run(addPrintSetup({{"N2", 1}, {"N11", -1}, {"N13", -1}}), combo, 57);
    const QStringList lines = reportLines();
    int blocks = 0;
    for (int index = 0; index < lines.size(); ++index) {
        if (!lines[index].startsWith(QStringLiteral("   Stock: ")))
            continue;
        ++blocks;
        // The item row is found three rows above the block's last one. If these options come to
        // print more or fewer detail rows, the 3 has to change here and in the page check below.
        ASSERT_TRUE(lines[index - 3].startsWith(QStringLiteral("Line "))) << index;
        EXPECT_EQ(index / 57, (index - 3) / 57) << lines[index - 3].toStdString();
    }
    EXPECT_EQ(blocks, 40);
    EXPECT_GE(pageStarts(lines).size(), 3);
}

// The first list takes seven heading rows and three lines, indexes 0 to 9, so the second starts at
// 10 and has its page row at 12. Page numbers count for each list by itself: the second list
// begins with page 1 although it shares the page.
TEST_F(ListPrintTest, AListBelowAnotherOnTheSamePageCountsOnFromTheLinesAboveIt)
{
    const QString first = addLongList(401, 3);
    const QString second = addLongList(402, 70);
    const qint32 setup = addPrintSetup({{"N1", 1}, {"N2", 0}});
    // With N1 at 1 a run needs entries in both sets of its setup; ~MARKALL stands for all of them.
    select(lists::listPrintSourceSet(setup), {"OH00000401", "OH00000402"});
    select(lists::listPrintReportClassSet(setup), {"~MARKALL"});
    ui.answerMessage(Answer::OK);
    // "Combo #" means that there is no current list, which does not matter to a run over the sets.
    run(setup, QStringLiteral("Combo #"), 66);
    const QStringList lines = reportLines();
    // The first list's header and three lines, then the second list right below them.
    EXPECT_TRUE(lines.value(12).startsWith(QStringLiteral("Page: 1 Ser. #: ") + second));
    const QList<int> starts = pageStarts(lines);
    ASSERT_GE(starts.size(), 3);
    EXPECT_EQ(starts[1], 10);
    // Its second page begins where the page ends, not seven lines after.
    EXPECT_EQ(starts[2], 66);
    EXPECT_TRUE(lines.value(68).startsWith(QStringLiteral("Page: 2 Ser. #: ") + second));
    // Ties the literal numbers given to the source set to the list that was really made.
    EXPECT_EQ(first, QStringLiteral("OH00000401"));
}

TEST_F(ListPrintTest, RunsOverSelectionSetsPrintWhatTheSetsChooseAndTellTheCount)
{
    addCountList();
    addList({.type = QStringLiteral("RE"), .serial = 5, .reportClass = QStringLiteral("Food")});
    struct Case {
        const char* name;
        std::initializer_list<const char*> sources;
        std::initializer_list<const char*> classes;
        QStringList printed; // the combo numbers, in report order
        const char* told;
    };
    // ~MARKALL outweighs a single number beside it, so the first case prints both lists. A number
    // with no list behind it is passed over and left out of the count. Report classes match
    // whatever their letter case, as food finds Food.
    const Case cases[] = {
        {"every list, in combo number order",
         {"RE00000005", "~MARKALL"},
         {"~MARKALL"},
         {QStringLiteral("OH00000901"), QStringLiteral("RE00000005")},
         "2 lists will be printed."},
        {"a list no longer on file",
         {"RE00000005", "RE00000099"},
         {"~MARKALL"},
         {QStringLiteral("RE00000005")},
         "1 list will be printed."},
        {"the report classes chosen",
         {"~MARKALL"},
         {"food"},
         {QStringLiteral("RE00000005")},
         "1 list will be printed."},
        {"no list of the classes chosen", {"OH00000901"}, {"Food"}, {}, "0 lists will be printed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sets belong to a setup number, so a new setup for each case starts with sets that
        // hold nothing from the case before.
        const qint32 setup = addPrintSetup({{"N1", 1}, {"N2", 2}});
        select(lists::listPrintSourceSet(setup), c.sources);
        select(lists::listPrintReportClassSet(setup), c.classes);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        const lists::ListPrintResult result = run(setup, QStringLiteral("Combo #"));
        // A run whose classes match no list still completes: it is not cancelled, tells of 0 lists
        // and leaves no summary rows from the case before. A run with an empty set is refused
        // instead.
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.printed, c.printed.size());
        QStringList printed;
        // A summary has one such row for each list; the 10 characters after the 5 of its label are
        // the combo number.
        for (const QString& line : reportLines())
            if (line.startsWith(QStringLiteral("S/N: ")))
                printed << line.mid(5, 10);
        EXPECT_EQ(printed, c.printed);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], (ui::Message{.title = QStringLiteral("Process Completed"),
                                                 .text = QString::fromLatin1(c.told),
                                                 .icon = ui::Icon::Information}));
    }
}

TEST_F(ListPrintTest, ARunWithNothingToPrintIsRefusedAndShowsNoReport)
{
    // This row has to outlast each refusal below, which shows that a refused run leaves the report
    // as it was.
    company().execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES ('an earlier report')"));
    // A setup printing the current list, with a list on file.
    const auto countListAndSetup = [&] {
        // The cases share one database and the first needs it without lists, so the count list is
        // added when a later case asks for it, and once.
        if (value(QStringLiteral("SELECT Count(*) FROM [List Headers]")).toLong() == 0)
            addCountList();
        return addPrintSetup({{"N1", 0}});
    };
    struct Case {
        const char* name;
        // A function rather than a number, so that a case's setup and lists are made when its turn
        // comes and not while the table is built.
        std::function<qint32()> setup;
        const char* title;
        const char* text;
        QString current = QStringLiteral("Combo #");
    };
    // The order matters. The case without lists goes first, and the last two rely on the count
    // list put on file by the cases before them; without it they would be refused for having no
    // lists.
    const Case cases[] = {
        {"no lists on file",
         [&] {
             return addPrintSetup({{"N1", 1}});
         },
         "List Print Process Error", "Can't print lists- there are no lists on file!"},
        {"no current list", [&] { return countListAndSetup(); }, "Process Not Started",
         "There is no current list to print.  Retrieve a list and try again."},
        // The Process Setups tab hands over its empty number box.
        {"no current list, an empty number", [&] { return countListAndSetup(); }, "Process Not Started",
         "There is no current list to print.  Retrieve a list and try again.", QString()},
        {"no current list, a blank number", [&] { return countListAndSetup(); }, "Process Not Started",
         "There is no current list to print.  Retrieve a list and try again.", QStringLiteral("   ")},
        {"no lists chosen",
         [&] {
             const qint32 setup = addPrintSetup({{"N1", 1}});
             select(lists::listPrintReportClassSet(setup), {"~MARKALL"});
             return setup;
         },
         "List Print Process Error", "Can't print lists- no lists are selected!"},
        {"no report classes chosen, every list chosen",
         [&] {
             const qint32 setup = addPrintSetup({{"N1", 1}});
             select(lists::listPrintSourceSet(setup), {"~MARKALL"});
             return setup;
         },
         "List Print Process Error", "Can't print lists- no report classes are selected!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 setup = c.setup();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        const lists::ListPrintResult result = run(setup, c.current);
        EXPECT_TRUE(result.cancelled);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], (ui::Message{.title = QString::fromUtf8(c.title),
                                                 .text = QString::fromUtf8(c.text),
                                                 .icon = ui::Icon::Exclamation}));
        EXPECT_EQ(reportLines(), QStringList{QStringLiteral("an earlier report")});
    }
}

TEST_F(ListPrintTest, AStopEndsTheRunBetweenListsWithWhatWasPrinted)
{
    addCountList();
    addList({.type = QStringLiteral("RE"), .serial = 5, .reportClass = QStringLiteral("Food")});
    const qint32 setup = addPrintSetup({{"N1", 1}, {"N2", 2}});
    select(lists::listPrintSourceSet(setup), {"~MARKALL"});
    select(lists::listPrintReportClassSet(setup), {"~MARKALL"});
    ui.answerMessage(Answer::OK);
    // Two lists are chosen and the stop comes at step 1, so OH00000901, the first in combo number
    // order, is printed and RE00000005 is not.
    StopAtStepProgress progress(1);
    // Called directly and not through the fixture's run, to hand in the progress that stops it.
    const lists::ListPrintResult result = lists::RunListPrintProcess(
        company(), {.setupNumber = setup, .currentCombo = QStringLiteral("Combo #"), .formats = {}},
        progress);
    // A stop is not a refusal: cancelled stays false, the rows printed so far remain, and the
    // message gives the 1 list printed rather than the 2 chosen.
    EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(reportLines().filter(QStringLiteral("S/N: ")),
              QStringList{QStringLiteral("S/N: OH00000901 ID: OH00000901  Date: 03/05/2012 Unposted")});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("1 list will be printed."));
}

} // namespace
