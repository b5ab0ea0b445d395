// FreePOS sales records summed per item code over the days of the link's range.

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// The tests run one import of a single .mas file each, and the rows it leaves show which records
// were counted and how they were added up.
class FreePosReaderTest : public PosImportTest {
protected:
    FreePosReaderTest()
    {
        // setLink takes the format and Setting 1, here the first day of the range; the last day
        // goes into Setting 2 of the link's row by SQL.
        setLink(QStringLiteral("FreePOS"), QStringLiteral("3/1/2012"));
        company().execute(QStringLiteral(
            "UPDATE [POS Register Types] SET [Setting 2] = '3/31/2012' WHERE [Register Type] = 'UNIV'"));
    }
};

TEST_F(FreePosReaderTest, RecordsInRangeAreSummedPerCodeAndDatedByTheLatestDay)
{
    // Code 101 gets 2 + 2.5 = 4.5: the blank quantity adds 0, 3/31 still counts as the last day
    // and 4/1 lies past it. The two long codes agree in their first 10 characters and share one
    // row of 1 + 2 = 3, dated 3/31 although both were sold on 3/7.
    writeExportFile(QStringLiteral("sales.mas"),
                    freePosRecord("3/5/2012", "2", "101") + freePosRecord("3/31/2012", "2.5", "101") +
                        freePosRecord("3/6/2012", "", "101") + freePosRecord("4/1/2012", "9", "101") +
                        freePosRecord("3/7/2012", "1", "ABCDEFGHIJK") +
                        freePosRecord("3/7/2012", "2", "ABCDEFGHIJL"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("3/31/2012|||101|4.5|Null|Null|151"),
                                           QStringLiteral("3/31/2012|||ABCDEFGHIJ|3|Null|Null|0")}));
}

// Blank characters around an item code (blanks, tabs, no-break spaces) are no part of it: the code is the
// item's, summed with the same code's records, and its first 10 characters are those of the code itself.
TEST_F(FreePosReaderTest, BlankCharactersAroundACodeAreNoPartOfIt)
{
    // 1, 2, 4 and 8 add up to 15 only when these four records each count once. The blanks go
    // before the cut to 10 characters; the other way round the last code would end at ABCDEFGH.
    writeExportFile(QStringLiteral("SALES.MAS"), freePosRecord("3/5/2012", "1", "101") +
                                                     freePosRecord("3/5/2012", "2", " 101") +
                                                     freePosRecord("3/5/2012", "4", "\t101\xA0") +
                                                     freePosRecord("3/5/2012", "8", "101 \t") +
                                                     freePosRecord("3/5/2012", "1", "  ABCDEFGHIJK"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("3/5/2012|||101|15|Null|Null|151"),
                                           QStringLiteral("3/5/2012|||ABCDEFGHIJ|1|Null|Null|0")}));
}

TEST_F(FreePosReaderTest, OlderSalesAreDatedFromTheYear2000)
{
    // The range is opened back to 1/1/1999, or the sale of 6/1/1999 would lie before its first
    // day.
    company().execute(QStringLiteral(
        "UPDATE [POS Register Types] SET [Setting 1] = '1/1/1999' WHERE [Register Type] = 'UNIV'"));
    writeExportFile(QStringLiteral("SALES.MAS"), freePosRecord("6/1/1999", "2", "101"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("1/1/2000|||101|2|Null|Null|151")});
}

TEST_F(FreePosReaderTest, AFileCutInsideARecordAddsNothing)
{
    writeExportFile(QStringLiteral("SALES.MAS"), freePosRecord("3/5/2012", "2", "101") + "x\r\n3/6/2012\r\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(ui.messages().at(0).text,
              QStringLiteral("'Input past end of file: the record that begins on line 17 of the file "
                             "'SALES.MAS' has 2 of its 16 lines' error reported for the 'UNIV' POS.  "
                             "Click 'OK' to skip this POS and continue."));
    EXPECT_EQ(importRowCount(), 0);
}

} // namespace
