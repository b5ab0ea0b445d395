// Digital Dining's sales workbook, read through the import. The workbooks are made by
// data/make_orcost_workbooks.py, one folder a case.

#include <QFile>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

class DigitalDiningReaderTest : public PosImportTest {
protected:
    DigitalDiningReaderTest()
    {
        setLink(QStringLiteral("Digital Dining"));
        setItem(151, QStringLiteral("[POS Record Number] = '1203'"));
        setItem(152, QStringLiteral("[POS Record Number] = '1204'"));
    }

    // The workbook of a case into the export folder, under the name it was written with.
    void useWorkbook(const QString& folder, const QString& name = QStringLiteral("ORCOST.XLS"))
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_TESTS_DIR "/posimport/data/") + folder + u'/' + name,
                                exportFolder() + name));
    }
};

TEST_F(DigitalDiningReaderTest, RowsOfItemNumbersAreSalesOfTheDateCell)
{
    useWorkbook(QStringLiteral("orcost-caption"), QStringLiteral("Orcost.xls"));
    // The rows carry no register number: an item's register number must not keep it from its sales.
    setItem(151, QStringLiteral("[POS Register Number] = '7'"));
    ui.answerMessage(Answer::OK);
    runImport();
    // Row 33 lies above the sales rows, which run to the sheet's last row (2001); a total caption and
    // "12 B" are no item numbers; the file's prices are kept.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/05/2012|||1203|3|4.5|13.5|151"),
                                           QStringLiteral("10/05/2012|||1204|2|5|10|152"),
                                           QStringLiteral("10/05/2012|||9999|1|2.25|2.25|0"),
                                           QStringLiteral("10/05/2012|||1204|1|5|5|152"),
                                           QStringLiteral("10/05/2012|||1203|7|7|49|151")}));
    const std::vector<SalesList> lists = salesLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].date, QStringLiteral("10/5/2012"));
    ASSERT_FALSE(lists[0].lines.empty());
    EXPECT_EQ(lists[0].lines[0], (SalesLine{10000, QStringLiteral("Classic Cheeseburger"), 151,
                                            QStringLiteral("Serving"), Value(3.0), 4.5, 13.5}));
}

TEST_F(DigitalDiningReaderTest, ADateCellGivesItsDay)
{
    useWorkbook(QStringLiteral("orcost-date"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("10/5/2012|||1203|3|4.5|13.5|151")});
}

TEST_F(DigitalDiningReaderTest, EverySalesRowToTheSheetsLastIsRead)
{
    useWorkbook(QStringLiteral("orcost-2100-rows"));
    ui.answerMessage(Answer::OK);
    runImport();
    // Rows 34 to 2133, the nth sold n times.
    const QStringList rows = importedRows();
    ASSERT_EQ(rows.size(), 2100);
    EXPECT_EQ(rows.front(), QStringLiteral("10/05/2012|||1203|1|1|1|151"));
    EXPECT_EQ(rows[1966], QStringLiteral("10/05/2012|||1203|1967|1|1967|151"));
    EXPECT_EQ(rows.back(), QStringLiteral("10/05/2012|||1203|2100|1|2100|151"));
}

// Figures written as text the way a sales report shows them: a currency sign, thousands marks, and
// accounting parentheses or a minus sign for a negative amount.
TEST_F(DigitalDiningReaderTest, FiguresWrittenAsAReportShowsThemAreRead)
{
    useWorkbook(QStringLiteral("orcost-figure-texts-read"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/05/2012|||1203|3|4.5|13.5|151"),
                                           QStringLiteral("10/05/2012|||1203|-1|4.5|-4.5|151"),
                                           QStringLiteral("10/05/2012|||1204|1200|-0.5|-600|152")}));
}

// A row is a sales row when the first four characters of its column A are a figure as the figures read
// them: "&H10", "1d2", "1e2", "1,20" and "- 12" are none, and their rows are no sales.
TEST_F(DigitalDiningReaderTest, RowsWhoseItemIsNoFigureAreNoSales)
{
    useWorkbook(QStringLiteral("orcost-item-texts"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("10/05/2012|||1203|3|4.5|13.5|151")});
}

// Blank characters before an item number (a blank, a tab, a no-break space) are no part of it: the first
// four characters are the number's own, and one of three digits is no code with the blank after it.
TEST_F(DigitalDiningReaderTest, BlankCharactersAroundAnItemNumberAreNoPartOfIt)
{
    useWorkbook(QStringLiteral("orcost-item-blanks"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/05/2012|||1203|3|4.5|13.5|151"),
                                           QStringLiteral("10/05/2012|||1204|2|5|10|152"),
                                           QStringLiteral("10/05/2012|||1204|1|5|5|152"),
                                           QStringLiteral("10/05/2012|||999|1|2.25|2.25|0")}));
}

struct RefusedCase {
    const char* name;
    const char* folder;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class DigitalDiningRefusals : public DigitalDiningReaderTest,
                              public testing::WithParamInterface<RefusedCase> {};

TEST_P(DigitalDiningRefusals, SkipTheLinkWithTheirMessage)
{
    if (*GetParam().folder)
        useWorkbook(QString::fromUtf8(GetParam().folder));
    ui.answerMessage(Answer::Cancel);
    runImport();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(messageTexts()[0].startsWith(QString::fromUtf8(GetParam().message)))
        << messageTexts()[0].toStdString();
    EXPECT_EQ(importRowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitalDiningRefusals,
    testing::Values(
        RefusedCase{
            "NoWorkbook", "",
            "Path and File Not Found | Vesk can't find any ORCOST.XLS sales export files  in the data "
            "path '"},
        RefusedCase{"EmptyDateCell", "orcost-null-date",
                    "Path and File Not Found | Vesk can't find a valid (date cell is null) ORCOST.XLS sales "
                    "export file  in the data path '"},
        RefusedCase{"WeekNumberInTheDateCell", "orcost-week",
                    "Path and File Not Found | Vesk can't find a valid (bad date cell format) ORCOST.XLS "
                    "sales export file  in the data path '"},
        RefusedCase{"SaleWithoutQuantity", "orcost-empty-quantity",
                    "POS Import Error | 'Row 34 of the file 'ORCOST.XLS' is no sale: its quantity in cell "
                    "E34 is empty' error reported for the 'UNIV' POS."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A file that is no workbook, empty or cut short, fails the link naming the file and changes nothing.
TEST_F(DigitalDiningReaderTest, AFileThatIsNoWholeWorkbookFailsTheLinkNamingIt)
{
    QFile whole(QStringLiteral(VESK_TESTS_DIR "/posimport/data/orcost-week/ORCOST.XLS"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray workbook = whole.readAll();
    const QByteArray files[] = {"Item,Qty\r\n1203,3\r\n", QByteArray(), workbook.left(workbook.size() / 2)};
    for (const QByteArray& content : files) {
        writeExportFile(QStringLiteral("ORCOST.XLS"), content);
        const QString before = companyContent();
        ui.clearCalls();
        ui.answerMessage(Answer::Cancel);
        runImport();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(
            messageTexts()[0],
            QStringLiteral("POS Import Error | 'External table is not in the expected format: the file "
                           "'ORCOST.XLS' is no Excel 97-2003 workbook with a sheet, or it is damaged or "
                           "cut short.' error reported for the 'UNIV' POS.  Click 'OK' to skip this POS "
                           "and continue."))
            << content.size() << " bytes";
        EXPECT_EQ(companyContent(), before);
    }
}

} // namespace
