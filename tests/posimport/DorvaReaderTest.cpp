// Dorva's daily files: the day each name stands for, and a range of days read through the import.

#include "posimport/DorvaReader.h"

#include <ostream>

#include "platform/db/Recordset.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// Checks how a Dorva file name gives its day and how the import uses that day to choose files. The
// name tests hand dorvaFileDate to a shared check that runs once for a case. The import tests set
// the first day through the link and the last through Setting 2, then write files named for days
// inside and outside that range.
class DorvaNames : public FileNameDays {};

TEST_P(DorvaNames, GiveTheirDay)
{
    expectDay(posimport::dorvaFileDate);
}

// The first number counts years from 1900, so 112 is 2012 and 113 is 2013. An empty expected text
// stands for a name that gives no day, such as 30 February or month 0.
INSTANTIATE_TEST_SUITE_P(Cases, DorvaNames,
                         testing::Values(FileNameCase{"OneDigitMonthAndDay", "112-3-5.CSV", "3/5/2012"},
                                         FileNameCase{"TwoDigitDay", "112-3-15.csv", "3/15/2012"},
                                         FileNameCase{"TwoDigitMonthAndDay", "112-10-10.CSV", "10/10/2012"},
                                         FileNameCase{"DayWithLeadingZero", "112-3-05.CSV", "3/5/2012"},
                                         FileNameCase{"DecemberNextYear", "113-12-15.CSV", "12/15/2013"},
                                         FileNameCase{"NoSuchDay", "112-2-30.CSV", ""},
                                         FileNameCase{"MonthZero", "112-0-5.CSV", ""}),
                         fileNameCaseName);

class DorvaReaderTest : public PosImportTest {};

TEST_F(DorvaReaderTest, TheDaysOfTheRangeAreRead)
{
    setLink(QStringLiteral("012 Dorva Custom Import Format"), QStringLiteral("3/5/2012"));
    company().execute(QStringLiteral(
        "UPDATE [POS Register Types] SET [Setting 2] = '3/15/2012' WHERE [Register Type] = 'UNIV'"));
    // A quoted record number is read like a bare one, and the name "x" is not used: the list shows
    // the item's own name.
    writeExportFile(QStringLiteral("112-3-5.csv"), "101,Burger,4,44\r\n\"102\",x,2,26\r\n");
    writeExportFile(QStringLiteral("112-3-15.CSV"), "101,Burger,1,11\r\n");
    // One day past the end of the range, so it must add no third list.
    writeExportFile(QStringLiteral("112-3-16.CSV"), "101,Burger,9,99\r\n");
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 2);
    const std::vector<SalesList> lists = salesLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].date, QStringLiteral("3/5/2012"));
    // Prices fit the figures: 44 / 4 = 11 and 26 / 2 = 13.
    EXPECT_EQ(lists[0].lines, (std::vector<SalesLine>{{10000, QStringLiteral("Classic Cheeseburger"), 151,
                                                       QStringLiteral("Serving"), Value(4.0), 11, 44},
                                                      {20000, QStringLiteral("Bacon Cheeseburger"), 152,
                                                       QStringLiteral("Serving"), Value(2.0), 13, 26}}));
    EXPECT_EQ(lists[1].date, QStringLiteral("3/15/2012"));
}

TEST_F(DorvaReaderTest, NoDayInRangeIsTold)
{
    setLink(QStringLiteral("012 Dorva Custom Import Format"), QStringLiteral("4/1/2012"));
    company().execute(QStringLiteral(
        "UPDATE [POS Register Types] SET [Setting 2] = '4/2/2012' WHERE [Register Type] = 'UNIV'"));
    writeExportFile(QStringLiteral("112-3-5.csv"), "101,Burger,4,44\r\n");
    // One answer is enough, as the not-found message is the only one shown.
    ui.answerMessage(Answer::Cancel);
    runImport();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.startsWith(
        QStringLiteral("Vesk can't find any 1YY-M-D.CSV files for dates in the range from 4/1/2012 to "
                       "4/2/2012 in the data path '")));
}

} // namespace
