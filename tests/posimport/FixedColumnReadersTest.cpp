// The universal file and Sable readers, through the import.

#include <QDir>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// Builds lines whose fields stand at fixed columns, counted from 1, writes them as export files
// and checks what the import stores and says. It covers the universal file, Sable and PRN formats,
// which differ in how they treat a line that holds no sale: the universal reader fails the whole
// link, while Sable's passes the line over and reports it in the closing message. Tests that loop
// over cases share one company, so they clear the stored rows and the recorded messages before
// each run.
class FixedColumnReadersTest : public PosImportTest {};

TEST_F(FixedColumnReadersTest, UniversalFileLinesAreSalesOfTheirColumns)
{
    // The second argument is the extension to look for; it finds univfile.txt although the case
    // differs.
    setLink(QStringLiteral("Korvane Universal File"), QStringLiteral("TXT"));
    // Item 151 now asks for a register and a record type, so a line must agree with both to match
    // it.
    setItem(151, QStringLiteral("[POS Register Number] = '7', [POS Record Type] = 'MENU'"));
    // Year and day come from separate columns, 12 and 17, and are joined to 03/15/2012. The padded
    // register "   7" is trimmed to 7. The second line has another register and no record type, so
    // it cannot match item 151.
    writeExportFile(
        QStringLiteral("univfile.txt"),
        fixedColumnLine({{12, "2012"},
                         {16, "-"},
                         {17, "03/15"},
                         {33, "   7"},
                         {45, "MENU"},
                         {56, "101"},
                         {106, "4"},
                         {117, "44.00"}}) +
            "\r\n" +
            fixedColumnLine({{12, "2012"}, {17, "03/15"}, {33, "8"}, {56, "101"}, {106, "1"}, {117, "9"}}) +
            "\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // The unmatched row has price 0 although 9 / 1 would be 9, so the price comes from the item
    // and is not worked out from the value.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("03/15/2012|7|MENU|101|4|11|44|151"),
                                           QStringLiteral("03/15/2012|8||101|1|0|9|0")}));
}

// Blank lines are passed over; a line that is no sale fails the link with its line number, and nothing of
// the link is stored.
TEST_F(FixedColumnReadersTest, UniversalFileBlankAndJunkLines)
{
    const QByteArray sale =
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {33, "7"}, {56, "101"}, {106, "4"}, {117, "44"}});
    struct Case {
        const char* name;
        QByteArray content;
        QStringList rows;  // stored when the link is read
        const char* error; // the failure's text, "" for none
    };
    const Case cases[] = {
        {"BlankLines",
         "\r\n" + sale + "\r\n\r\n   \r\n" + sale + "\r\n\r\n",
         {QStringLiteral("03/15/2012|7||101|4|0|44|0"), QStringLiteral("03/15/2012|7||101|4|0|44|0")},
         ""},
        {"AHeadingLine",
         "UNIVERSAL SALES EXPORT\r\n" + sale + "\r\n",
         {},
         "Line 1 of the file 'univfile.txt' is no sale: it has no record number in columns 56 to 65"},
        {"QuantityNoNumber",
         sale + "\r\n" + fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "abc"}}) + "\r\n",
         {},
         "Line 2 of the file 'univfile.txt' is no sale: its quantity in columns 106 to 115 is no number"},
        {"ValueNoNumber",
         sale + "\r\n\r\n" + fixedColumnLine({{56, "101"}, {106, "1"}, {117, "1e9x"}}) + "\r\n",
         {},
         "Line 3 of the file 'univfile.txt' is no sale: its value in columns 117 to 126 is no number"},
    };
    setLink(QStringLiteral("Korvane Universal File"), QStringLiteral("TXT"));
    for (const Case& c : cases) {
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        // Taken anew for each case, because a case that is read well may add a list for the ones
        // after it.
        const std::size_t listsBefore = salesLists().size();
        writeExportFile(QStringLiteral("univfile.txt"), c.content);
        // Forgets the messages of the case before, so that the first one checked below belongs to
        // this run.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // A failing case shows the error before the run ends, so it gets a second answer.
        if (*c.error)
            ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows(), c.rows) << c.name;
        if (*c.error) {
            EXPECT_EQ(messageTexts().value(0),
                      QStringLiteral("POS Import Error | '") + QString::fromUtf8(c.error) +
                          QStringLiteral("' error reported for the 'UNIV' POS.  Click "
                                         "'OK' to skip this POS and continue."))
                << c.name;
            EXPECT_EQ(salesLists().size(), listsBefore) << c.name;
        }
    }
}

// A Sable sales line is 55 characters long and holds digits in its record prefix, date and item number
// columns; every other line (a heading, a total or a trailer, also one that begins with a number or is
// padded with blanks, or longer than a sales line) is passed over, and the closing message tells how many
// lines of each file were,
// with the first of them (more than three files in one line, every file in the details). Blanks after a
// line are no part of it. A last line cut short is refused
// (HostileSaleFilesTest.cpp, CutLastRecordsTest.cpp).
TEST_F(FixedColumnReadersTest, SablePassesOverLinesThatHoldNoSaleAndTellsThem)
{
    // The file holds 0042, so the match with 42 also shows that leading zeros are dropped.
    setItem(152, QStringLiteral("[POS Record Number] = '42'"));
    // The price is written in hundredths, so 0000000250 is 2.50; with quantity 0003 the value is
    // 7.5. The date 031512 is month, day, year. The quantity fills columns 52 to 55, which gives
    // the line its length of 55.
    const QByteArray sale =
        fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0042"}, {42, "0000000250"}, {52, "0003"}});
    ASSERT_EQ(sale.size(), 55);
    const QString saleRow = QStringLiteral("3/15/2012|||42|3|2.5|7.5|152");
    // leftJustified adds blanks up to the length and leaves a longer text as it is.
    const auto padded = [](const char* line, int length) { return QByteArray(line).leftJustified(length); };
    // A totals line of 55 characters with figures in the price and quantity columns.
    const QByteArray totals = fixedColumnLine({{1, "0099"}, {6, "TOTALS"}, {42, "0000000750"}, {52, "0003"}});
    ASSERT_EQ(totals.size(), 55);
    // Sales lines but for their item numbers, which are no digits.
    const auto withItem = [](const char* item) {
        return fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, item}, {42, "0000000250"}, {52, "0003"}});
    };
    // Sales lines but for their record prefixes, which are no digits.
    const auto withPrefix = [](const char* prefix) {
        return fixedColumnLine({{1, prefix}, {15, "031512"}, {21, "0042"}, {42, "0000000250"}, {52, "0003"}});
    };
    // A trailer with a date and a count where a sale has its item number, shorter than one.
    const QByteArray datedTrailer = fixedColumnLine({{1, "0099"}, {6, "TOTALS"}, {15, "031512"}, {22, "2"}});
    struct File {
        const char* name;
        QByteArray content;
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        QStringList rows;
        // The whole text of the only message expected, so a changed word or line number fails the
        // case.
        const char* closing;
        // The closing message's details, where its text sums up more than three files.
        const char* details = "";
    };
    const Case cases[] = {
        {"AHeadingAndATrailer",
         {{"SABLEDET.OUT",
           "2022 DAILY SALES DETAIL\r\n" + sale + "\r\n" + sale + "\r\n0099 TOTAL LINES 2\r\n"}},
         {saleRow, saleRow},
         "POS Import Process Complete | 1 list was created.\n\n2 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1 and 4."},
        {"EveryKindOfLineThatHoldsNoSale",
         {{"SABLEDET.OUT",
           "2022 DAILY SALES DETAIL\r\nSABLE DETAIL FILE\r\n" + fixedColumnLine({{1, "ABCD"}, {55, "0"}}) +
               "\r\n" + sale + "\r\n\r\n0042 SUBTOTAL\r\n" + sale +
               "   \r\n0001 SALES OF STORE 12, REGISTER 3, WITH ALL ITS TERMINALS TOGETHER\r\n"
               "0099 TOTAL LINES 2\r\n   5 ITEMS SOLD\r\n"},
          {"SABLEDET.TWO", "SALES\r\n" + sale}},
         {saleRow, saleRow, saleRow},
         "POS Import Process Complete | 1 list was created.\n\n7 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1 to 3, 6 and 8 to 10.\n1 line of "
         "the 'UNIV' POS file 'SABLEDET.TWO' holds no sale and was passed over: line 1."},
        {"AHeadingPaddedWithBlanksBeforeASale",
         {{"SABLEDET.OUT", padded("2022 DAILY SALES DETAIL", 80) + "\r\n" + sale + "\r\n"}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n1 line of the 'UNIV' POS file "
         "'SABLEDET.OUT' holds no sale and was passed over: line 1."},
        {"ATrailerPaddedWithBlanksAfterSales",
         {{"SABLEDET.OUT", sale + "\r\n" + sale + "\r\n" + padded("0099 TOTAL LINES 2", 80) + "\r\n"}},
         {saleRow, saleRow},
         "POS Import Process Complete | 1 list was created.\n\n1 line of the 'UNIV' POS file "
         "'SABLEDET.OUT' holds no sale and was passed over: line 3."},
        {"ATotalsLineOf55CharactersWithFigures",
         {{"SABLEDET.OUT", totals + "\r\n" + sale + "\r\n" + totals + "\r\n"}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n2 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1 and 3."},
        {"PaddedLinesBeforeAndAfterSalesTheLastWithoutALineEnd",
         {{"SABLEDET.OUT", padded("2022 DAILY SALES DETAIL", 55) + "\r\n" +
                               padded("0001 STORE 12 REGISTER 3", 80) + "\r\n" + sale + "\r\n" + totals +
                               "\r\n" + padded("0099 TOTAL LINES 1", 80)}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n4 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1, 2, 4 and 5."},
        {"ItemNumbersThatAreNoDigits",
         {{"SABLEDET.OUT", withItem("101x") + "\r\n" + withItem("abc") + "\r\n" + withItem(" 1e2") + "\r\n" +
                               withItem(" 1D2") + "\r\n" + withItem("102.") + "\r\n" + withItem("12.5") +
                               "\r\n" + withItem("  -3") + "\r\n" + sale + "\r\n"}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n7 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1 to 7."},
        {"SalesColumnsWithoutARecordPrefix",
         {{"SABLEDET.OUT", withPrefix("ABCD") + "\r\n" + withPrefix("    ") + "\r\n" + sale + "\r\n"}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n2 lines of the 'UNIV' POS file "
         "'SABLEDET.OUT' hold no sale and were passed over: lines 1 and 2."},
        {"ATrailerWithACountWhereTheItemNumberStands",
         {{"SABLEDET.OUT", sale + "\r\n" + datedTrailer + "\r\n"}},
         {saleRow},
         "POS Import Process Complete | 1 list was created.\n\n1 line of the 'UNIV' POS file "
         "'SABLEDET.OUT' holds no sale and was passed over: line 2."},
        {"AHeadingPaddedWithBlanksAlone",
         {{"SABLEDET.OUT", padded("2022 DAILY SALES DETAIL", 80) + "\r\n"}},
         {},
         "Importing Process Complete | No POS types were processed succesfully.\n\n1 line of the "
         "'UNIV' POS file 'SABLEDET.OUT' holds no sale and was passed over: line 1."},
        {"FourFilesEachWithHeadingsTheFirstThreeNamed",
         {{"SABLEDET.D01", "2022 DAILY SALES DETAIL\r\n" + sale + "\r\n"},
          {"SABLEDET.D02", "2022 DAILY SALES DETAIL\r\n" + sale + "\r\n"},
          {"SABLEDET.D03", "2022 DAILY SALES DETAIL\r\n" + sale + "\r\n"},
          {"SABLEDET.D04", "2022 DAILY SALES DETAIL\r\nSABLE DETAIL FILE\r\n" + sale + "\r\n"}},
         {saleRow, saleRow, saleRow, saleRow},
         "POS Import Process Complete | 1 list was created.\n\n5 lines of 4 POS files hold no sale and "
         "were "
         "passed over: those of the 'UNIV' POS files 'SABLEDET.D01', 'SABLEDET.D02', 'SABLEDET.D03' and 1 "
         "more file. The details list every file and line.",
         "1 line of the 'UNIV' POS file 'SABLEDET.D01' holds no sale and was passed over: line 1.\n1 line of "
         "the 'UNIV' POS file 'SABLEDET.D02' holds no sale and was passed over: line 1.\n1 line of the "
         "'UNIV' "
         "POS file 'SABLEDET.D03' holds no sale and was passed over: line 1.\n2 lines of the 'UNIV' POS file "
         "'SABLEDET.D04' hold no sale and were passed over: lines 1 and 2."},
        {"HeadingsAlone",
         {{"SABLEDET.OUT", "2022 DAILY SALES DETAIL\r\n   5 ITEMS SOLD"}},
         {},
         "Importing Process Complete | No POS types were processed succesfully.\n\n2 lines of the "
         "'UNIV' POS file 'SABLEDET.OUT' hold no sale and were passed over: lines 1 and 2."},
    };
    // The setting "*" takes any extension, so files such as SABLEDET.D01 and SABLEDET.TWO are read
    // as well.
    setLink(QStringLiteral("Sable V. 3.0+"), QStringLiteral("*"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        // The cases use different file names, so a file left from an earlier case would be read
        // again. The folder is removed whole and made anew.
        QDir(exportFolder()).removeRecursively();
        QDir().mkpath(exportFolder());
        for (const File& file : c.files)
            writeExportFile(QString::fromUtf8(file.name), file.content);
        ui.clearCalls();
        // A single answer, as passed-over lines add no message of their own; they are told inside
        // the closing one.
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows(), c.rows);
        // Comparing the whole list also proves that nothing else was shown.
        EXPECT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.closing)});
        // Empty for the cases with up to three files, whose lines the text itself names in full.
        EXPECT_EQ(ui.messages().back().details, QString::fromUtf8(c.details));
    }
}

TEST_F(FixedColumnReadersTest, PrnFilesGiveTheirDayAndRegister)
{
    setLink(QStringLiteral("008 PRN Custom Import Format"), QStringLiteral("*"));
    // A sale must agree with the record number, the type and the register together; the rows of
    // 101 below differ only in their register.
    setItem(151,
            QStringLiteral(
                "[POS Record Number] = '101', [POS Record Type] = 'MENU1', [POS Register Number] = '2'"));
    const QByteArray priced =
        fixedColumnLine({{23, "101"}, {31, "    MENU1"}, {40, "10"}, {47, "2.50"}, {56, "25.00"}});
    // For this MENU0 line the figure in column 47 is stored as the value, 12.5, with price 0, and
    // the 99 in column 56 is not used. The MENU1 line takes 2.5 as its price and 25 from column 56
    // as its value.
    const QByteArray unpriced =
        fixedColumnLine({{23, "102"}, {31, "    MENU0"}, {40, "1"}, {47, "12.50"}, {56, "99"}});
    // The name is a date as year, month and day, followed by the register: 120115 and 2 give
    // 1/15/2012 and register 2. The blank line between the sales is passed over.
    writeExportFile(QStringLiteral("1201152.PRN"), priced + "\r\n\r\n" + unpriced + "\r\n");
    // The same date with two digits after it, so the register is 12. Its sale repeats the record
    // of register 2 but must not match item 151.
    writeExportFile(QStringLiteral("12011512.PRN"), priced + "\r\n");
    // Not read: a name without a register, a name without a date.
    writeExportFile(QStringLiteral("120115.PRN"), priced + "\r\n");
    writeExportFile(QStringLiteral("ABCDEF2.PRN"), priced + "\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // In name order, the file of register 12 comes first.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("1/15/2012|12|MENU1|101|10|2.5|25|0"),
                                           QStringLiteral("1/15/2012|2|MENU1|101|10|2.5|25|151"),
                                           QStringLiteral("1/15/2012|2|MENU0|102|1|0|12.5|0")}));
}

TEST_F(FixedColumnReadersTest, NotFoundTextsNameTheSetting)
{
    struct Case {
        const char* module;
        const char* text;
    };
    for (const Case& c : {Case{"Korvane Universal File", "Vesk can't find any files with extension 'ABC'"},
                          Case{"Sable V. 3.0+", "Vesk can't find any sabledet.??"
                                                "? files with ??"
                                                "?='ABC'"}}) {
        SCOPED_TRACE(c.module);
        // The setting is the extension that both messages must repeat, and no file with it has
        // been written.
        setLink(QString::fromUtf8(c.module), QStringLiteral("ABC"));
        ui.clearCalls();
        ui.answerMessage(Answer::Cancel);
        runImport();
        // Needed before the next line, which takes the last message and must not do so on an empty
        // list.
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages().back().text.startsWith(QString::fromUtf8(c.text) +
                                                         QStringLiteral(" in the data path '")));
    }
}

} // namespace
