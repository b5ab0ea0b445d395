// The troubleshooting listings: their pages in `Report Text`, their columns, the stop and the messages.

#include "posimport/TroubleshootingListings.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using posimport::ListingEnd;

// Gives today's date as the page title prints it: month, day and year, with month and day padded
// to two digits, so 5 March 2012 reads 03-05-2012. It takes the clock at the moment of the check,
// so a test that ran over midnight would compare two different days.
QString pageDate()
{
    const DateTime today = DateTime::today();
    return QStringLiteral("%1-%2-%3")
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(today.year());
}

// Adds to the import fixture what the listing tests share: a way to read the printed report back
// and a page format.
class TroubleshootingListingsTest : public PosImportTest {
protected:
    // Reads the report back through the fixture's own company connection, one entry for each row.
    // A Null line comes back as an empty string, so a blank header line compares equal to
    // `QString()` either way.
    QStringList reportLines()
    {
        QStringList lines;
        db::Recordset read = company().openRecordset(QStringLiteral("SELECT [Line] FROM [Report Text]"),
                                                     db::RecordsetType::Snapshot);
        for (; !read.eof(); read.moveNext())
            lines.append(read.value(0).orIfNull(Value(QString())).toText());
        return lines;
    }

    // Eighty lines hold any listing printed with this default on one page, so the column tests see
    // a single header. The pagination test sets its own page length.
    posimport::ListingFormat format{.moneyFormat = QStringLiteral("$#,##0.00"), .linesPerPage = 80};
};

TEST_F(TroubleshootingListingsTest, ItemLinksAreListedInTheirColumns)
{
    // Clears every item's link first, so that the two items set below are the only ones the
    // listing can find.
    company().execute(
        QStringLiteral("UPDATE Items SET [POS Record Type] = Null, [POS Record Number] = Null"));
    setItem(151,
            QStringLiteral("[POS Register Type] = 'UNIV', [POS Register Number] = '7', [POS Record Type] = "
                           "'MENU', [POS Record Number] = '101', [Member Type] = 'Receiving-Only'"));
    // This item has a record number but no record type: either one is enough for an item to be
    // listed.
    setItem(152, QStringLiteral(
                     "[POS Register Type] = 'UNIV', [POS Register Number] = Null, [POS Record Number] = "
                     "'102', [Member Type] = 'Proxy'"));
    SilentProgress progress;
    // The answer has to be ready before the call, because the listing shows its closing message
    // before it returns.
    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(posimport::PrintItemPOSLinkListing(company(), format, progress), ListingEnd::Listed);
    const QStringList lines = reportLines();
    // Four header lines (a blank, the title, the column names and the rule) and one line for each
    // of the two items. An assertion is used because the checks below index into the list.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Item POS Link Listing Page 1  Date: ") + pageDate());
    EXPECT_EQ(lines[2],
              QStringLiteral("-POS---POS Num----Rec Type---Rec Num--------Item Name---------Item #--Type---"
                             "--Mem Type--"));
    // The rule is 90 characters wide, the full width of a line.
    EXPECT_EQ(lines[3], QString(90, u'-'));
    // Empty fields give blanks; "Receiving-Only" is cut to the 13 characters the line leaves its column.
    EXPECT_EQ(lines[4], QStringLiteral("UNIV                        102         Bacon Chee"
                                       "seburger       152 Menu    Proxy        "));
    // Item 151 comes after item 152, so the lines don't go up by item number.
    EXPECT_EQ(lines[5], QStringLiteral("UNIV          7        MENU 101         Classic Ch"
                                       "eeseburger     151 Menu    Receiving-Onl"));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(messageTexts().back(),
              QStringLiteral("Link Listing Printing Completed | 2 item links will be listed."));
}

TEST_F(TroubleshootingListingsTest, NoLinkedItemLeavesTheLastReportAlone)
{
    // One field is Null and the other an empty string: both count as not set, so no item
    // qualifies.
    company().execute(QStringLiteral("UPDATE Items SET [POS Record Type] = Null, [POS Record Number] = ''"));
    company().execute(QStringLiteral("DELETE FROM [Report Text]"));
    // A marker row stands for an earlier report. It must survive, which shows that the listing
    // looks for items before it clears the table.
    company().execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES ('The last report')"));
    SilentProgress progress;
    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(posimport::PrintItemPOSLinkListing(company(), format, progress), ListingEnd::NothingListed);
    EXPECT_EQ(reportLines(), QStringList{QStringLiteral("The last report")});
    // Compares the whole list of messages, so a completion message shown besides the error would
    // fail the test.
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Item File POS Link Listing Error | Can't list item linked "
                                         "items- there are no items with POS Record Types or POS "
                                         "Record Numbers set!")});
}

// Two opposite records: the first has its fields filled and a linked item, the second lacks a
// register number, a record type, a price and an item. Other tests take the first one alone and
// change it, so its widths and its item matter to them too.
std::vector<posimport::SalesRow> importRows()
{
    std::vector<posimport::SalesRow> rows(2);
    rows[0] = {.posType = QStringLiteral("UNIV"),
               .posNumber = QStringLiteral("2"),
               .date = QStringLiteral("10/05/2012"),
               .recordType = QStringLiteral("PLU"),
               .recordNumber = QStringLiteral("415"),
               .quantity = Value(2.5),
               .price = Value(Currency::fromDouble(4.5)),
               .value = Value(Currency::fromDouble(123456.78)),
               .itemRecordNumber = 151,
               .itemName = QStringLiteral("Classic Cheeseburger"),
               .newFileType = 2};
    // The amounts test the widths: the quantity prints as 11 characters, and the value as
    // $123,456,789.10, which is 15.
    rows[1] = {.posType = QStringLiteral("UNIV"),
               .date = QStringLiteral("3/5/2012"),
               .recordNumber = QStringLiteral("999"),
               .quantity = Value(12345678.25),
               .price = Value::null(),
               .value = Value(Currency::fromDouble(123456789.1))};
    return rows;
}

TEST_F(TroubleshootingListingsTest, ImportRecordsAreListedWithTheirItems)
{
    SilentProgress progress;
    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(posimport::PrintPOSImportRecordListing(company(), posimport::SalesRowList(importRows()), format,
                                                     progress),
              ListingEnd::Listed);
    const QStringList lines = reportLines();
    // Five header lines, two lines for the first record and three for the second, whose value
    // takes a row of its own.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{
                  QString(), QStringLiteral("POS Import Record Listing Page 1 Date: ") + pageDate(),
                  QStringLiteral("-POS---POS Num-- ----Date-----Rec Type---Rec Num-----Quantity------Price--"
                                 "------Value----"),
                  QStringLiteral("-Item #------Item Name--------"), QString(90, u'-')}));
    // A ten-character date loses its blank; money keeps every digit.
    EXPECT_EQ(lines[5],
              QStringLiteral("UNIV          2   10/05/2012        PLU 415                 2.5       $4.50 "
                             "   $123,456.78"));
    EXPECT_EQ(lines[6], QStringLiteral("    151 Classic Cheeseburger "));
    // An empty price is blank; a quantity that fills its column keeps every digit, and a value too wide
    // for the line runs on to the next row, at its right end.
    EXPECT_EQ(lines[7], QStringLiteral("UNIV               3/5/2012             999         12345678.25"));
    // 75 blanks and the 15 characters of the value make up the 90 of a full line.
    EXPECT_EQ(lines[8], QString(75, u' ') + QStringLiteral("$123,456,789.10"));
    // A record without an item still gets its second line, with 0 for the item number.
    EXPECT_EQ(lines[9], QStringLiteral("      0 (no linked item)"));

    EXPECT_EQ(messageTexts().back(),
              QStringLiteral(
                  "POS Import Record Listing Printing Completed | 2 POS import records will be listed."));
    // A matched row whose item takes no sales list line says why.
    std::vector<posimport::SalesRow> batch = importRows();
    // Only the type changes from 2 to 3; the item stays matched, so the note on its line comes
    // from the type alone.
    batch[0].newFileType = 3;
    batch.resize(1);
    ui.answerMessage(ui::Answer::OK);
    posimport::PrintPOSImportRecordListing(company(), posimport::SalesRowList(batch), format, progress);
    // Index 6 is the item line of the first record, after five header lines and the record's own
    // line. Finding the new text there also shows that the second listing replaced the first
    // instead of following it.
    EXPECT_EQ(reportLines().value(6),
              QStringLiteral("    151 Classic Cheeseburger  no sales list line: a batch"));
}

// One page layout to check: the page length, the number of records and the report expected from
// them, one letter a line.
struct PageCase {
    const char* name;
    int linesPerPage;
    int records;
    // Each line of the report: 'h' a header line, 'r' a record line, 'b' a blank filler.
    const char* shape;
    // Each record's value too wide for its line: its first line runs on to a second row.
    bool wide = false;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its output;
// without it the struct would be shown as raw bytes.
void PrintTo(const PageCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class ListingPagination : public TroubleshootingListingsTest, public testing::WithParamInterface<PageCase> {};

TEST_P(ListingPagination, FillsShortPagesAndBeginsTheNext)
{
    std::vector<posimport::SalesRow> rows;
    const QString wideValue = QStringLiteral("$123,456,789.10");
    for (int at = 0; at < GetParam().records; ++at) {
        rows.push_back(importRows()[0]);
        if (GetParam().wide)
            rows.back().value = Value(Currency::fromDouble(123456789.1));
    }
    // Each test runs on its own fixture object, so this page length doesn't reach the other cases.
    format.linesPerPage = GetParam().linesPerPage;
    SilentProgress progress;
    ui.answerMessage(ui::Answer::OK);
    posimport::PrintPOSImportRecordListing(company(), posimport::SalesRowList(rows), format, progress);
    QString shape;
    // Record lines are known by how they start, or by being exactly the run-on value. A filler is
    // a single blank while the header's first line is empty, which is what tells 'b' from 'h'. Any
    // other line counts as a header line.
    for (const QString& line : reportLines())
        shape += line.startsWith(QStringLiteral("UNIV")) || line.startsWith(QStringLiteral("    151")) ||
                         line == QString(75, u' ') + wideValue
                     ? u'r'
                     : (line == u" " ? u'b' : u'h');
    EXPECT_EQ(shape, QString::fromUtf8(GetParam().shape));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingPagination,
    testing::Values(PageCase{"RecordsFitTheirPage", 12, 2, "hhhhhrrrr"},
                    PageCase{"ShortPageFilledWithBlanks", 10, 3, "hhhhhrrrrbhhhhhrr"},
                    PageCase{"LastRecordEndingAPageGivesAHeaderPage", 9, 2, "hhhhhrrrrhhhhh"},
                    // A record that runs on takes its three rows to the next page where two are left.
                    PageCase{"ARecordThatRunsOnCountsItsRows", 10, 2, "hhhhhrrrbbhhhhhrrr", true}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(TroubleshootingListingsTest, AStoppedListingSaysItWasInterrupted)
{
    // The stop comes at the second record, so one of the two is listed.
    StopOnReading progress(2);
    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(posimport::PrintPOSImportRecordListing(company(), posimport::SalesRowList(importRows()), format,
                                                     progress),
              ListingEnd::Stopped);
    // Five header lines and the first record's two: what was written before the stop stays in the
    // report.
    EXPECT_EQ(reportLines().size(), 7);
    EXPECT_EQ(messageTexts().back(),
              QStringLiteral("POS Import Record Listing Printing Interrupted | 1 POS import "
                             "record was listed before the listing was stopped."));
}

// Reads, as each record is shown, the lines another connection to the company file finds in
// `Report Text`.
class ReportTextSeenElsewhere : public SilentProgress {
public:
    // Opens its own connection before the listing starts, since the printing connection would see
    // its own uncommitted lines.
    explicit ReportTextSeenElsewhere(const QString& file) : m_other(db::Database::open(file)) {}
    void setLines(const QString&, const QString&) override
    {
        seen.push_back(
            m_other.openRecordset(QStringLiteral("SELECT Count(*) FROM [Report Text]")).value(0).toLong());
    }
    // One count for each time the listing showed its progress, in order.
    std::vector<qint32> seen;

private:
    db::Database m_other;
};

// One listing to check: how to print it and how many lines its finished report has. The lambdas
// below capture nothing, so they convert to the plain function pointer.
struct WrittenListingCase {
    const char* name;
    ListingEnd (*print)(db::Database& company, const posimport::ListingFormat& format, Progress& progress);
    qsizetype lines;
};

void PrintTo(const WrittenListingCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class ListingWriting : public TroubleshootingListingsTest,
                       public testing::WithParamInterface<WrittenListingCase> {};

// A listing's lines are committed together once it is written, not each by itself (a sync of the file
// for every line): until then the company file holds the report before it.
TEST_P(ListingWriting, CommitsItsLinesTogetherWhenWritten)
{
    // The program holds its company alone; here two connections share the file.
    company().close();
    db::Database shared = db::Database::open(path(QStringLiteral("vesk.mdb")));
    shared.execute(QStringLiteral("DELETE FROM [Report Text]"));
    // One old row gives the other connection a known count of 1 to see until the commit.
    shared.execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES ('The last report')"));
    ReportTextSeenElsewhere progress(path(QStringLiteral("vesk.mdb")));
    ui.answerMessage(ui::Answer::OK);
    EXPECT_EQ(GetParam().print(shared, format, progress), ListingEnd::Listed);
    // Two elements, each 1: at both records the other connection still finds just the old row. A
    // count of 0 would mean the clearing was committed early, a higher one that lines were.
    EXPECT_EQ(progress.seen, std::vector<qint32>(2, 1));
    // After the listing the old row is gone and the whole report is there.
    EXPECT_EQ(shared.openRecordset(QStringLiteral("SELECT Count(*) FROM [Report Text]")).value(0).toLong(),
              GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingWriting,
    testing::Values(
        WrittenListingCase{
            "ItemLinks",
            [](db::Database& company, const posimport::ListingFormat& format, Progress& progress) {
                // Leaves links on items 151 and 152 alone, so this listing too shows two records,
                // as the check on the counts seen expects. Four header lines and two items make
                // the 6 lines.
                company.execute(QStringLiteral("UPDATE Items SET [POS Record Type] = Null, [POS Record "
                                               "Number] = Null WHERE [Record Number] NOT IN (151, 152)"));
                return posimport::PrintItemPOSLinkListing(company, format, progress);
            },
            6},
        WrittenListingCase{
            "ImportRecords",
            [](db::Database& company, const posimport::ListingFormat& format, Progress& progress) {
                return posimport::PrintPOSImportRecordListing(company, posimport::SalesRowList(importRows()),
                                                              format, progress);
            },
            10}),
    [](const testing::TestParamInfo<WrittenListingCase>& info) { return std::string(info.param.name); });

} // namespace
