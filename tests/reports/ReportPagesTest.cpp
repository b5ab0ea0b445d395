// The report engine's base: the run state, the pages and lines written into `Report Text`, the
// exception ranges and the sort methods' clauses.

#include "reports/core/ReportPages.h"

#include <csignal>
#include <optional>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/ReportsFixture.h"
#include "reports/core/ExceptionRanges.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/SortClauses.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// A page is 90 characters wide. A heading starts with this blank line and ends with the dashed
// rule, with the title and the column titles between them. One row of column titles therefore
// makes a heading of 4 lines and two rows make 5; the page arithmetic in the tests below rests on
// these heights.
const QString blankLine(90, u' ');
const QString rule(90, u'-');
// The item formats below begin their column titles with this text. The standard ones go on with
// their figures on the same row; the profit and stock on hand ones put them on a second row.
const QString itemTitle = QStringLiteral("-------Item Name----------#--Units-----");

// Keeps one run state for the test's body. The loops below call beginRun again for each case and
// then compare the whole table, so they depend on a new run starting with an empty table and at
// page 1.
class ReportPagesTest : public ReportsTest {
protected:
    // A run of setup "Weekly" with the column format given, writing pages of `linesPerPage` lines.
    void beginRun(qint32 columnFormat, qint32 linesPerPage = 66,
                  const Value& name = Value(QStringLiteral("Weekly")))
    {
        // N13 holds the column format. The headings are given neither the name nor the column
        // format as an argument; both reach them through this row, so another format needs another
        // run.
        const qint32 number =
            addSetup({{QStringLiteral("Setup"), name}, {QStringLiteral("N13"), Value(columnFormat)}});
        run.rsReportSetup = company().openRecordset(
            QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
            db::RecordsetType::Dynaset, {Value(number)});
        run.reportDate = *DateTime::fromParts(2013, 3, 4);
        BeginReportText(run, company(), linesPerPage);
    }

    ReportRunState run;
};

TEST_F(ReportPagesTest, EachHeadingHasItsColumnTitlesByFormatAndRowFormat)
{
    const QString dated =
        QStringLiteral("--Date--Type----Cost--------Price-------Profit-----Quantity----Ext. "
                       "Profit--% of Total-");
    const QString summed =
        QStringLiteral("----Cost--------Price-------Profit-----Quantity----Ext. Profit---% of "
                       "Total--");
    const QString logged = QStringLiteral("--Date--Type---Orig Qty----Qty Chng-----SOH Qty-----Cost----Orig "
                                          "Val----Val Chg----SOH Val");
    // The column format and the row format choose the titles together: format 40 has one title row
    // for "Range Summary" and two different pairs of rows for "Period Summaries" and "Log
    // Records".
    struct Case {
        const char* name;
        qint32 format;
        const char* rowFormat;
        QStringList titles;
    } cases[] = {
        {"standard, summary",
         0,
         "Summary Totals",
         {itemTitle + QStringLiteral("---Quantity, Unit Cost, Value----")}},
        {"standard, dated",
         9,
         "Log Records",
         {itemTitle + QStringLiteral("--Date--Type-----Quantity, Unit Cost, Value----")}},
        {"a one-record list's name is dated too",
         15,
         "Last Instance Only",
         {itemTitle + QStringLiteral("--Date--Type-----Quantity, Unit Cost, Value----")}},
        {"profit, dated", 16, "First Instances Only", {itemTitle, dated}},
        {"profit by class, summary", 17, "Summary Averages", {itemTitle, summed}},
        {"periodic stock on hand log", 37, "Log Records", {itemTitle, logged}},
        {"perpetual stock on hand log", 38, "Log Records", {itemTitle, logged}},
        {"key ratios, range summary",
         40,
         "Range Summary",
         {QStringLiteral("--------Key Ratio Name-------#-------Numerator--Denominator---Key Ratio--")}},
        {"key ratios, period summaries",
         40,
         "Period Summaries",
         {QStringLiteral("-----------Key Ratio Name------#--Period Type---Ratio Type---"),
          QStringLiteral(
              "--------Period Range---------Numerator--Denominator---Key Ratio-----Change-----Change%---")}},
        {"key ratios, log records",
         40,
         "Log Records",
         {QStringLiteral("-----------Key Ratio Name------#---Ratio Type---"),
          QStringLiteral("------Posting Date-------Numerator--Denominator---Key Ratio---")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginRun(c.format);
        // The first heading is asked for with 3 and the second with 0, yet the expected pages
        // differ in their page number alone: the 3 adds no line at the start of a run.
        PrintPageHeading(run, 3, QString::fromLatin1(c.rowFormat));
        PrintPageHeading(run, 0, QString::fromLatin1(c.rowFormat));
        const QStringList heading = QStringList{blankLine} << QStringLiteral("Weekly, 3/4/13, Page 1")
                                                           << c.titles << rule;
        QStringList second = heading;
        second[1] = QStringLiteral("Weekly, 3/4/13, Page 2");
        EXPECT_EQ(reportLines(), heading + second);
        EXPECT_EQ(run.lngPageNumber, 2);
        // The line count starts again at a heading and includes the heading's own lines. With two
        // title rows it is 5 here, while the table already holds 10 lines.
        EXPECT_EQ(run.lngPageLine, heading.size());
    }
}

TEST_F(ReportPagesTest, ASetupWithoutANameBeginsItsTitleWithTheComma)
{
    beginRun(0, 66, Value::null());
    // Only headings are written, 4 lines each, so the title of page n is at index 4 * (n - 1) + 1:
    // 1 for page 1 and 37 for page 10.
    for (int page = 0; page < 10; ++page)
        PrintPageHeading(run, 0, QStringLiteral("Summary Totals"));
    const QStringList written = reportLines();
    EXPECT_EQ(written[1], u", 3/4/13, Page 1");
    EXPECT_EQ(written[37], u", 3/4/13, Page 10");
}

TEST_F(ReportPagesTest, ABlockThatDoesNotFitStartsANewPageAfterFillerLines)
{
    const QString filler = QStringLiteral(" ");
    const QStringList heading1{blankLine, QStringLiteral("Weekly, 3/4/13, Page 1"),
                               itemTitle + QStringLiteral("---Quantity, Unit Cost, Value----"), rule};
    QStringList heading2 = heading1;
    heading2[1] = QStringLiteral("Weekly, 3/4/13, Page 2");
    struct Case {
        const char* name;
        qint32 lineBefore; // lines used on the page before the block (the heading's 4 included)
        qint32 lines;
        qint32 needed;
        int fillers; // -1: no new page
        qint32 lineAfter;
        qint32 runOnRows = 0; // rows that the block's one line runs on to besides its first
    } cases[] = {
        {"a block needing exactly the lines left stays", 7, 3, 3, -1, 10},
        {"one line short starts a new page", 8, 3, 3, 2, 7},
        {"a heading that needs the line after it", 9, 1, 2, 1, 5},
        {"a full page gets no filler", 10, 1, 1, 0, 5},
        {"an overfilled page gets no filler", 14, 2, 2, 0, 6},
        {"a block longer than a page", 4, 12, 12, 6, 16},
        // A line that runs on counts its rows: a block of one line needs two.
        {"a line that runs on fits where its rows are left", 8, 1, 1, -1, 10, 1},
        {"a line that runs on starts a new page where they are not", 9, 1, 1, 1, 6, 1},
        {"so does the line after it that the block keeps it with", 8, 1, 2, 2, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginRun(0, 10);
        PrintPageHeading(run, 0, QStringLiteral("Summary Totals"));
        // Set by hand without writing the lines it stands for, which is why the expected table has
        // nothing between the first heading and the fillers.
        run.lngPageLine = c.lineBefore;
        // The page's count grows by `lines` as announced here, even in the cases where no line is
        // written afterwards. It is right only if a caller announces as many lines as it writes;
        // run-on rows are added without being announced.
        CheckPageBreak(run, c.lines, c.needed, QStringLiteral("Summary Totals"));
        // The block's lines: the first runs on where the case says so.
        QStringList rows;
        if (c.runOnRows > 0) {
            // 85 + 14 = 99 characters, 9 too many. The line breaks at the blank before the figure,
            // and the figure's 13 characters follow 77 blanks so that they still end at column 90.
            WriteReportLine(run, QString(85, u'x') + QStringLiteral(" $1,000,000.00"));
            rows << QString(85, u'x') << QString(77, u' ') + QStringLiteral("$1,000,000.00");
        }
        // Neither the fillers nor the second heading are in the table yet. Whether the block needs
        // a new page depends on the rows its lines take, and those are known only once the lines
        // have been written.
        EXPECT_EQ(reportLines(), heading1); // held until placed
        PlaceReportLines(run);
        EXPECT_EQ(run.lngPageLine, c.lineAfter);
        QStringList expected = heading1;
        if (c.fillers >= 0) {
            for (int line = 0; line < c.fillers; ++line)
                expected << filler;
            expected += heading2;
        }
        EXPECT_EQ(reportLines(), expected + rows);
    }
}

// A line wider than 90 characters runs on to a row of its own rather than lose its last figure; blanks
// past the 90th character are no part of the line.
TEST_F(ReportPagesTest, ALineWiderThan90CharactersRunsOnAndTheTableStartsEmpty)
{
    // This row is missing from the expected lines below, so beginning a run has to empty the
    // table.
    company().execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES ('of an earlier report')"));
    beginRun(0);
    // 80 + 14 = 94 characters, so the figure moves to a second row. CheckPageBreak has not been
    // called in this run, and the lines reach the table without PlaceReportLines.
    WriteReportLine(run, QString(80, u'x') + QStringLiteral(" $1,000,000.00"));
    // 95 characters, but those past the 90th are blanks: the row keeps 85 letters and 5 blanks,
    // and no second row follows.
    WriteReportLine(run, QString(85, u'y') + QString(10, u' '));
    // A null string still makes a row, so a caller can use it for an empty line.
    WriteReportLine(run, QString());
    WriteReportLine(run, QStringLiteral("short"));
    EXPECT_EQ(reportLines(),
              (QStringList{QString(80, u'x'), QString(77, u' ') + QStringLiteral("$1,000,000.00"),
                           QString(85, u'y') + QString(5, u' '), QString(), QStringLiteral("short")}));
    EXPECT_EQ(run.lngPageLine, 0); // the caller counts its lines
}

// A run that holds its lines to its end keeps in memory only the block being written; at its end the
// blocks come back in their order, each line completed before it is measured, on the pages that a run
// placing the completed lines as it went gives them. Blocks of 1 to 3 lines on pages of 12; a line
// marked "#" is completed to more than 90 characters and runs on to a second row. Every third block's
// lines name an item with letters beyond ASCII ("Jalapeños", "Crème brûlée"), which come back as they
// were written.
TEST_F(ReportPagesTest, ARunThatHoldsItsLinesToItsEndKeepsOneBlockInMemoryAndPlacesEachCompleted)
{
    const QString rowFormat = QStringLiteral("Summary Totals");
    const auto complete = [](QString& text) {
        if (text.endsWith(u'#'))
            text = text.chopped(1) + QString(70, u' ') + QStringLiteral("$1,000,000.00");
    };
    // Writes the same 20 blocks in one of two ways: with the lines completed before they are
    // written, or held as they are and completed by PlaceReportLines. The first way gives the
    // table that the second has to match.
    const auto write = [&](bool hold) {
        beginRun(16, 12);
        run.holdToEnd = hold;
        QStringList noticed;
        // Set anew in each call because it refers to a list that lives only as long as the call.
        // It is given the lines before their completion, so `noticed` is compared with `held`,
        // whose texts keep their "#".
        run.noticeHeldLine = [&noticed](const QString& line) { noticed << line; };
        PrintPageHeading(run, 0, rowFormat);
        // The first heading goes into the table at once, even in a run that holds its lines. The
        // table must still consist of just these lines after each held block.
        const QStringList heading = reportLines();
        QStringList held;
        for (int block = 0; block < 20; ++block) {
            const int lines = block % 3 + 1;
            CheckPageBreak(run, lines, lines, rowFormat);
            for (int line = 0; line < lines; ++line) {
                // The null string in block 4 and the empty one in block 5 must both keep their row
                // when the blocks come back. Neither gets a "#", since 4 + 1 and 5 + 2 are not
                // multiples of 4.
                QString text = block == 4 && line == 1   ? QString()
                               : block == 5 && line == 2 ? QStringLiteral("")
                               : block % 3 == 1
                                   ? QStringLiteral("Jalapeños, Crème brûlée %1.%2").arg(block).arg(line)
                                   : QStringLiteral("block %1 line %2").arg(block).arg(line);
                if ((block + line) % 4 == 0)
                    text += u'#';
                held << text;
                if (!hold)
                    complete(text);
                WriteReportLine(run, text);
            }
            if (hold) {
                // Beginning a block moves the one before it out of memory, so the count stays 1
                // instead of growing to 20. The next check shows that the earlier block has not
                // gone into the table either.
                EXPECT_EQ(run.heldBlocks.size(), 1u) << block;
                EXPECT_EQ(reportLines(), heading) << block;
            }
        }
        // The run that did not hold its lines is given the same function, which leaves them alone:
        // a completed line no longer ends in "#".
        PlaceReportLines(run, complete);
        const QStringList placed = reportLines();
        // Placed lines are placed once.
        PlaceReportLines(run, complete);
        EXPECT_EQ(reportLines(), placed);
        if (hold) {
            EXPECT_EQ(noticed, held);
        }
        return placed;
    };
    const QStringList placedAsWritten = write(false);
    EXPECT_EQ(write(true), placedAsWritten);
    // This format's heading takes 5 of the 12 lines and leaves 7 for blocks. Blocks 0 and 1 take 2
    // rows each, one of them a run-on row; block 2 has 3 lines and a run-on row, and 2 + 2 + 4 = 8
    // moves it to page 2. Carried on to block 19, this gives 9 pages.
    EXPECT_EQ(placedAsWritten.filter(QStringLiteral("Weekly, 3/4/13, Page ")).size(), 9);
    // Block + line is a multiple of 4 for 10 of the 39 lines: 5 first lines, 3 second lines and 2
    // third lines.
    EXPECT_EQ(placedAsWritten.filter(QStringLiteral("$1,000,000.00")).size(), 10);
    // Seven blocks, 1, 4, 7 and so on to 19, have two of these lines each; block 4 has an empty
    // one in place of its second, which leaves 13.
    EXPECT_EQ(placedAsWritten.filter(QStringLiteral("Jalapeños, Crème brûlée ")).size(), 13);
}

// The file size limit of the process, lowered while it lives and the signal that a write beyond it
// raises ignored: a write beyond the limit fails as on a disk that is full.
class FileSizeLimit {
public:
    // The signal is ignored before the limit goes down, because its default action ends the
    // process. Only the soft limit is lowered: the hard limit stays, so the process may raise the
    // soft one again afterwards.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_limit;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // The limit goes back first and the signal's handling second, so no write can meet the lowered
    // limit with the default action in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit when it is destroyed, possibly while the first object still
    // needs it low.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

// The held lines of a profit report wait in their temporary file; the last part of them reaches the
// disk when the run reads them back. A disk that is full by then ends the run with the error a full
// disk gives at any other block, 61 "Disk full", not a file the run could not read (75): here the
// file may take its first 16,384 bytes of some 30,000.
TEST_F(ReportPagesTest, AHeldLinesFileTheDiskCannotTakeTheLastPartOfIsADiskFull)
{
    beginRun(16, 66);
    run.holdToEnd = true;
    PrintPageHeading(run, 0, QStringLiteral("Log Records"));
    // The file is opened under the normal limit and before the first block. A result without a
    // value means that no error came up.
    ASSERT_EQ(OpenHeldBlockFile(run), std::nullopt);
    std::optional<RuntimeError> error;
    {
        // The limit holds for the whole process, so its scope covers just the writing and the
        // placing. It has ended by the time the checks below run and the fixture is torn down.
        const FileSizeLimit limit(16384);
        // These 200 blocks of one 80-character line are written outside the try: an error thrown
        // this early would fail the test, since it is expected from PlaceReportLines.
        for (int block = 0; block < 200; ++block) {
            CheckPageBreak(run, 1, 1, QStringLiteral("Log Records"));
            WriteReportLine(run, QStringLiteral("Item %1").arg(block).leftJustified(80, u'.'));
        }
        try {
            PlaceReportLines(run);
        } catch (const RuntimeError& thrown) {
            error = thrown;
        }
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 61);
    EXPECT_EQ(error->description(), QStringLiteral("Disk full"));
}

TEST_F(ReportPagesTest, ClosingTheRecordsetsTwiceOrWithNoneOpenDoesNothing)
{
    ReportRunState idle;
    CloseReportRecordsets(idle);
    beginRun(0);
    run.rsReportRows =
        company().openRecordset(QStringLiteral("SELECT * FROM Items"), db::RecordsetType::Snapshot);
    CloseReportRecordsets(run);
    CloseReportRecordsets(run);
    // Only the setup and the rows were opened in this run. The other two recordsets were never
    // open, and closing must accept them as they are.
    for (const db::Recordset* recordset :
         {&run.rsReportSetup, &run.rsReportRows, &run.rsReportLines, &run.rsKeyRatioReport})
        EXPECT_FALSE(recordset->isOpen());
    EXPECT_TRUE(ui.calls().empty());
}

// TestExceptionRange answers true for a value that is to be left out, so a value that stays gives
// false.
TEST(ExceptionRanges, AValueStaysWhenItLiesInARangeThatIsSet)
{
    const Value blank = Value::null();
    // The limits are four choices and then four values, both in the order upper ceiling, upper
    // floor, lower ceiling, lower floor. The even choices 10, 12, 14 and 16 set a limit; with the
    // odd ones its value is ignored, as in the first case. A range without a set limit does not
    // count, or it would hold any value. Limits belong to their range: 50 and 100 stay, 100.01
    // does not. A limit that is set but blank makes its range hold nothing, while the other range
    // still counts.
    struct Case {
        const char* name;
        ExceptionLimits limits;
        std::vector<double> stay;
        std::vector<double> out;
    } cases[] = {
        {"no limit at all",
         {9, 11, 13, 15, Value(1.0), Value(2.0), Value(3.0), Value(4.0)},
         {-1e9, 0, 1e9},
         {}},
        {"upper ceiling 100 alone", {10, 11, 13, 15, Value(100.0), blank, blank, blank}, {-5, 100}, {100.01}},
        {"upper floor 50 alone", {9, 12, 13, 15, blank, Value(50.0), blank, blank}, {50, 1e6}, {49.99}},
        {"upper 50 to 100 and lower ceiling 10",
         {10, 12, 14, 15, Value(100.0), Value(50.0), Value(10.0), blank},
         {5, 50, 75, 100, 10},
         {20, 101}},
        {"lower range alone, floor and ceiling",
         {9, 11, 14, 16, blank, blank, Value(-1.0), Value(-3.0)},
         {-3, -2, -1},
         {0, -3.5}},
        {"a floor above its ceiling",
         {10, 12, 13, 15, Value(10.0), Value(20.0), blank, blank},
         {},
         {5, 10, 15, 20, 25}},
        {"a chosen ceiling left blank", {10, 11, 13, 15, blank, blank, blank, blank}, {}, {-1, 0, 1}},
        {"a blank lower ceiling still lets the upper range hold",
         {9, 12, 14, 15, blank, Value(0.0), blank, blank},
         {0, 3},
         {-3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double value : c.stay)
            EXPECT_FALSE(TestExceptionRange(c.limits, value)) << value;
        for (double value : c.out)
            EXPECT_TRUE(TestExceptionRange(c.limits, value)) << value;
    }
}

TEST_F(ReportsTest, ExceptionLimitsAreReadFromTheSetupRow)
{
    // Upper range 50 to 100, lower range -2.5 to 0.
    const qint32 number = addSetup({{QStringLiteral("N24"), Value(10)},
                                    {QStringLiteral("N25"), Value(12)},
                                    {QStringLiteral("N26"), Value(14)},
                                    {QStringLiteral("N27"), Value(16)},
                                    {QStringLiteral("D1"), Value(100.0)},
                                    {QStringLiteral("D2"), Value(50.0)},
                                    {QStringLiteral("D3"), Value(0.0)},
                                    {QStringLiteral("D4"), Value(-2.5)}});
    db::Recordset setup =
        company().openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                                db::RecordsetType::Snapshot, {Value(number)});
    // N24 to N27 give the choices and D1 to D4 the values, in the order of ExceptionLimits. Were
    // D1 and D2 exchanged, the upper range would have its floor above its ceiling and hold
    // nothing.
    const ExceptionLimits limits = exceptionLimitsOf(setup);
    for (double stays : {50.0, 100.0, -2.5, 0.0})
        EXPECT_FALSE(TestExceptionRange(limits, stays)) << stays;
    // 20 lies between the two ranges, and the other two values lie just beyond their outer ends.
    for (double out : {20.0, 100.5, -3.0})
        EXPECT_TRUE(TestExceptionRange(limits, out)) << out;
}

// The joins as the report query names them.
const QString joinA = QStringLiteral(
    "(Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity Core].[Item Record "
    "Number]) "
    "INNER JOIN ItemsAR ON Val([Activity Core].[Item Record Number]) = ItemsAR.[Record Number]");
// joinA within one more pair of parentheses. The test compares the text exactly, so forms that
// mean the same to the database need constants of their own.
const QString joinB = QStringLiteral(
    "((Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity Core].[Item Record "
    "Number]) "
    "INNER JOIN ItemsAR ON Val([Activity Core].[Item Record Number]) = ItemsAR.[Record Number])");
// joinB with the first ItemsAR in brackets.
const QString joinB2 = QStringLiteral(
    "((Selections INNER JOIN [Activity Core] ON Val(Selections.Selection) = [Activity Core].[Item Record "
    "Number]) "
    "INNER JOIN [ItemsAR] ON Val([Activity Core].[Item Record Number]) = ItemsAR.[Record Number])");
// Here a selection is matched with the item's location, not with an item's record number as in the
// joins above.
const QString joinC = QStringLiteral(
    "(Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item Record Number] = "
    "ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[Location])");
// The form of joinC without its outer parentheses, for selections that name a class or a vendor;
// `field` is the ItemsAR column they are matched with.
QString joinD(const char* field)
{
    return QStringLiteral(
               "Selections INNER JOIN ([Activity Core] INNER JOIN ItemsAR ON [Activity Core].[Item Record "
               "Number] = ItemsAR.[Record Number]) ON Selections.Selection = ItemsAR.[%1]")
        .arg(QString::fromLatin1(field));
}
// The posting time always comes last, so records with equal keys follow one another in time.
QString orderBy(const char* keys)
{
    return QStringLiteral(" ORDER BY %1, [Activity Core].[Posting Date & Time]")
        .arg(QString::fromLatin1(keys));
}

TEST(SortClauses, EachAlphabeticalMethodHasItsJoinOrderAndClasses)
{
    // Methods 8 and 9, 10 and 11, 12 and 13, and 17 and 18 share group fields, caption and order
    // and differ in the join: the first of a pair selects by item, the second by class or vendor.
    // Group fields are compared as written, so "Company Name" in method 15 and "[Company Name]" in
    // 16 are not interchangeable.
    struct Case {
        qint32 method;
        const char* suffix;
        const char* group1;
        const char* group2;
        const char* caption;
        QString from;
        QString order;
    } cases[] = {
        {0, " ", "", "", "", joinA, orderBy("[Item Name], [Record Number]")},
        {1, " ", "", "", "", joinA, orderBy("[Record Number], [Item Name]")},
        {3, "", "Loc", "Bin Number", "Location, Bin Number: ", joinB2,
         orderBy("Loc, [Bin Number], [Item Name], [Record Number]")},
        {4, "", "Loc", "", "Location: ", joinB, orderBy("Loc, [Item Name], [Record Number]")},
        {5, "", "Loc", "SC", "Location, Stock Class: ", joinB,
         orderBy("Loc, SC, [Item Name], [Record Number]")},
        {6, "", "Loc", "SC", "Location, Stock Class: ", joinC,
         orderBy("ItemsAR.[Loc], [ItemsAR].[SC], ItemsAR.[Item Name], ItemsAR.[Record Number]")},
        {7, " ", "POS Record Number", "", "POS Link Record #: ", joinA,
         orderBy("[POS Record Number], [Item Name], [Record Number]")},
        {8, "", "PC", "", "Product Class: ", joinB, orderBy("PC, [Item Name], [Record Number]")},
        {9, "", "PC", "", "Product Class: ", joinD("Product Class"),
         orderBy("PC, [Item Name], [Record Number]")},
        {10, "", "RC", "", "Report Class: ", joinB, orderBy("RC, [Item Name], [Record Number]")},
        {11, "", "RC", "", "Report Class: ", joinD("Report Class"),
         orderBy("RC, [Item Name], [Record Number]")},
        {12, "", "SC", "", "Stock Class: ", joinB, orderBy("SC, [Item Name], [Record Number]")},
        {13, "", "SC", "", "Stock Class: ", joinD("Stock Class"),
         orderBy("SC, [Item Name], [Record Number]")},
        {14, " ", "UPC Bar Code", "", "Bar Code: ", joinA,
         orderBy("[UPC Bar Code], [Item Name], [Record Number]")},
        {15, "", "Company Name", "", "Vendor Name: ", joinB,
         orderBy("[Company Name], [Item Name], [Record Number]")},
        {16, "", "[Company Name]", "SC", "Vendor, Stock Class: ", joinB,
         orderBy("[Company Name], SC, [Item Name], [Record Number]")},
        {17, "", "[Company Name]", "[Vendor Item Part No]", "Vendor, Vendor's Item ID: ", joinB,
         orderBy("[Company Name], [Vendor Item Part No], [Item Name], [Record Number]")},
        {18, "", "[Company Name]", "[Vendor Item Part No]", "Vendor, Vendor's Item ID: ", joinD("Vendor ID"),
         orderBy("[Company Name], [Vendor Item Part No], [Item Name], [Record Number]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const SortClauses clauses = BuildSortClauses(0, c.method);
        EXPECT_EQ(clauses.selectSuffix, QString::fromLatin1(c.suffix));
        EXPECT_EQ(clauses.groupField1, QString::fromLatin1(c.group1));
        EXPECT_EQ(clauses.groupField2, QString::fromLatin1(c.group2));
        EXPECT_EQ(clauses.groupCaption, QString::fromLatin1(c.caption));
        EXPECT_EQ(clauses.fromClause, c.from);
        EXPECT_EQ(clauses.orderByClause, c.order);
        EXPECT_EQ(clauses.closeParen, u")");
    }
    // 2 and 19 are no methods of the first group, and a first number other than 0 gives no clauses
    // even with a second number that is valid beside 0, as 0 and 15 are here. Such a pair yields
    // empty texts, the closing parenthesis included, and no error.
    for (auto [n1, n2] : {std::pair{0, 2}, {0, 19}, {0, -1}, {1, 0}, {8, 15}}) {
        const SortClauses none = BuildSortClauses(n1, n2);
        for (const QString& text : {none.selectSuffix, none.groupField1, none.groupField2, none.groupCaption,
                                    none.fromClause, none.orderByClause, none.closeParen})
            EXPECT_TRUE(text.isEmpty()) << n1 << " " << n2;
    }
}

} // namespace
