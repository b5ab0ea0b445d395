// The readers of comma-delimited polling files: SilverWare, InfoGenesis, TecCONNECT, TECCOMM, Right
// Touch and RIS, through the import; and the table of readers by module.

#include <ostream>

#include <QDir>

#include "platform/runtime/DateText.h"
#include "posimport/PosImportFixture.h"
#include "posimport/PosReaders.h"
#include "posimport/SilverWareReader.h"
#include "posimport/TecConnectReader.h"

namespace {

using namespace vesk;
using ui::Answer;

// A type of its own, so that gtest keeps these cases apart from the TecCONNECT ones below, which
// run on the same base with another date function.
class SilverWareNames : public FileNameDays {};

TEST_P(SilverWareNames, GiveTheirDay)
{
    expectDay(posimport::silverWareFileDate);
}

// The eight digits are year, month and day, so 20121005 gives 10/05/2012 with its zeros kept. A
// name without them, or with a day such as February 30, gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, SilverWareNames,
                         testing::Values(FileNameCase{"DayAndTime", "INVENTEX_20121005_231500.TXT",
                                                      "10/05/2012"},
                                         FileNameCase{"NoDatePart", "INVENTEX.TXT", ""},
                                         FileNameCase{"NoSuchDay", "INVENTEX_20120230_101500.TXT", ""}),
                         fileNameCaseName);

class TecConnectNames : public FileNameDays {};

TEST_P(TecConnectNames, GiveTheirDay)
{
    expectDay(posimport::tecConnectFileDate);
}

// P1210053 is read as year 12, month 10, day 05 and a closing digit 3, and the day comes back
// without leading zeros. The capital P and the closing digit are both required, and month 13 gives
// an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, TecConnectNames,
                         testing::Values(FileNameCase{"DayAndDigit", "P1210053.TXT", "10/5/2012"},
                                         FileNameCase{"SmallP", "p1210053.TXT", ""},
                                         FileNameCase{"LetterInPlaceOfTheDigit", "P121005A.TXT", ""},
                                         FileNameCase{"NoSuchMonth", "P1213053.TXT", ""},
                                         FileNameCase{"NameCutShort", "P121005.TXT", ""}),
                         fileNameCaseName);

struct ModuleCase {
    const char* module;
    bool hasReader;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ModuleCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ModuleCase& c, std::ostream* stream)
{
    *stream << c.module;
}

class ReaderTable : public testing::TestWithParam<ModuleCase> {};

TEST_P(ReaderTable, AnswersEveryModuleButOne)
{
    EXPECT_EQ(posimport::findPosReader(QString::fromUtf8(GetParam().module)) != nullptr,
              GetParam().hasReader);
}

// The lower-case "silverware" stands beside "SilverWare" to show that the lookup minds letter
// case: the same letters in another case find no reader.
INSTANTIATE_TEST_SUITE_P(
    Modules, ReaderTable,
    testing::Values(ModuleCase{"Vesk Access (.mdb) Import Format", true},
                    ModuleCase{"Vesk dBASE (.dbf) Import Format", true},
                    ModuleCase{"Panasonic 7500/PanPoll", true}, ModuleCase{"Aloha", true},
                    ModuleCase{"POSitouch", true}, ModuleCase{"Korvane Universal File", true},
                    ModuleCase{"Sable V. 3.0+", true}, ModuleCase{"008 PRN Custom Import Format", true},
                    ModuleCase{"Digital Dining", true}, ModuleCase{"SilverWare", true},
                    ModuleCase{"FreePOS", true}, ModuleCase{"012 Dorva Custom Import Format", true},
                    ModuleCase{"Vesk Text (.txt) Import Format", true},
                    ModuleCase{"InfoGenesis PMX Export File Layout 5", true},
                    ModuleCase{"TecCONNECT V. 2.0+", true},
                    ModuleCase{"TECCOMM 3.321 for the TEC FDS-300", true}, ModuleCase{"Right Touch", true},
                    ModuleCase{"RIS 2170HP Polling V. 3.1", true},
                    ModuleCase{"Action Systems Restaurant Manager", false}, ModuleCase{"silverware", false}),
    [](const testing::TestParamInfo<ModuleCase>& info) {
        // gtest takes only letters, digits and underscores in a test name, so "RIS 2170HP Polling
        // V. 3.1" becomes RIS2170HPPollingV31. The names must also differ from each other after
        // this, as SilverWare and silverware do by case alone.
        std::string name;
        for (const char c : std::string(info.param.module))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

class PollingFileReadersTest : public PosImportTest {
protected:
    // What this setting means depends on the module: the last day of the range for SilverWare, the
    // day of the sales for TECCOMM and Right Touch, the year for RIS. Being an UPDATE, it changes
    // nothing unless the 'UNIV' row exists, and it has to run before runImport.
    void setSetting2(const QString& setting2)
    {
        company().execute(QStringLiteral("UPDATE [POS Register Types] SET [Setting 2] = ? WHERE "
                                         "[Register Type] = 'UNIV'"),
                          {Value(setting2)});
    }
    // The first message, which must begin with `start`.
    void expectFirstMessage(const QString& start)
    {
        // Stops here when there is no message, since the next line reads the first one. ASSERT
        // leaves only this helper, so the calling test goes on.
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(messageTexts()[0].startsWith(start)) << messageTexts()[0].toStdString();
    }
};

TEST_F(PollingFileReadersTest, SilverWareReadsTheSummariesOfTheRange)
{
    // The two settings are the first and last day of the range, 10/01 to 10/07, both included.
    setLink(QStringLiteral("SilverWare"), QStringLiteral("10/01/2012"));
    setSetting2(QStringLiteral("10/07/2012"));
    // The day comes from the name, as the records hold none. The summary of one second before
    // midnight on 10/07 is still in the range, the one of 10/08 is out, and INVENTEX.TXT has no
    // day to compare. Fields three, five and six are the record number, the quantity and the
    // amount, with or without quotes.
    writeExportFile(QStringLiteral("INVENTEX_20121007_235959.TXT"),
                    "1,x,101,Burger,4,44.00,a,b,c,d,e\r\n\"2\",\"x\",\"999\",\"Fries\",1,2.50,a,b,c,d,e\r\n");
    writeExportFile(QStringLiteral("INVENTEX_20121007_101500.TXT"), "1,x,101,Burger,1,12,a,b,c,d,e\r\n");
    writeExportFile(QStringLiteral("INVENTEX_20121008_000001.TXT"), "1,x,101,Burger,9,99,a,b,c,d,e\r\n");
    writeExportFile(QStringLiteral("INVENTEX.TXT"), "1,x,101,Burger,9,99,a,b,c,d,e\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // A linked row takes the item's selling price, an unlinked one keeps 0.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/07/2012|||101|1|11|12|151"),
                                           QStringLiteral("10/07/2012|||101|4|11|44|151"),
                                           QStringLiteral("10/07/2012|||999|1|0|2.5|0")}));
    // Three rows out of two files make one list, because they share their day. The list's date has
    // no leading zeros, though the imported rows keep the 10/07/2012 of the file name.
    const std::vector<SalesList> lists = salesLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].date, QStringLiteral("10/7/2012"));
}

TEST_F(PollingFileReadersTest, SilverWareWithoutSummariesNamesTheFolderTwice)
{
    setLink(QStringLiteral("SilverWare"), QStringLiteral("11/1/2012"));
    setSetting2(QStringLiteral("11/2/2012"));
    ui.answerMessage(Answer::Cancel);
    runImport();
    // The folder is named twice, once by the reader and once by the import.
    expectFirstMessage(
        QStringLiteral("Path and File Not Found | Vesk can't find any INVENTEX*.TXT sales export "
                       "files in the ") +
        exportFolder() + QStringLiteral(" path. in the data path '") + exportFolder());
}

TEST_F(PollingFileReadersTest, SilverWareWithoutASummaryOfTheRangeNamesTheRange)
{
    setLink(QStringLiteral("SilverWare"), QStringLiteral("11/1/2012"));
    setSetting2(QStringLiteral("11/2/2012"));
    // A summary does exist here, but its day 10/07 lies before the range of 11/1 to 11/2. The
    // message therefore names the range, unlike the one for a folder with no summary at all.
    writeExportFile(QStringLiteral("INVENTEX_20121007_235959.TXT"), "1,x,101,Burger,4,44.00,a,b,c,d,e\r\n");
    ui.answerMessage(Answer::Cancel);
    runImport();
    expectFirstMessage(
        QStringLiteral("Path and File Not Found | Vesk can't find any INVENTEX_YYYYMMDD_HHMMSS.TXT "
                       "sales summary files for dates in the range from 11/1/2012 to 11/2/2012 in "
                       "the data path '"));
}

TEST_F(PollingFileReadersTest, InfoGenesisRecordsCarryTheirDayRegisterAndPrice)
{
    setLink(QStringLiteral("InfoGenesis PMX Export File Layout 5"), QStringLiteral("001"));
    // The item is tied to a record number and a register together, so the third record, with
    // number 415 but register 3, stays unlinked and ends in 0.
    setItem(151, QStringLiteral("[POS Record Number] = '415', [POS Register Number] = '2'"));
    // Blanks and leading zeros are dropped before matching: " 02" becomes register 2 and "00415"
    // becomes 415. The three numbers after it are price, quantity and amount, here 2.50, 3 and
    // 7.50.
    writeExportFile(QStringLiteral("ZXPACPMX.001"), "10/05/2012, 02,x,y,00415,2.50,3,7.50,z\r\n"
                                                    "Tuesday,2,x,y,415,1,1,1,z\r\n"
                                                    "10/05/2012,3,x,y,415,1,1,1,z\r\n");
    // Differs from the setting '001' only in its extension; its 9s would show up in the rows if it
    // were read.
    writeExportFile(QStringLiteral("ZXPACPMX.002"), "10/05/2012,2,x,y,415,9,9,9,z\r\n");
    // M1 holds the substitute date, which is why the "Tuesday" record ends up on 10/6/2012.
    setOptions(QStringLiteral("M1 = '10/6/2012'"));
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    // Matched on the register too; the file's price is kept; a word for a date is a bad date, which
    // the user is asked about and which takes the substitute date.
    EXPECT_EQ(messageTexts().at(0).section(u'|', 0, 0).trimmed(), QStringLiteral("Bad Record Dates Found"));
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/5/2012|2||415|3|2.5|7.5|151"),
                                           QStringLiteral("10/6/2012|2||415|1|1|1|151"),
                                           QStringLiteral("10/5/2012|3||415|1|1|1|0")}));
    // One list for each pair of day and register: 10/5 with 2, 10/6 with 2, and 10/5 with 3.
    EXPECT_EQ(salesLists().size(), 3u);
}

// Dates that do not exist are kept as read, so that the import's check of bad dates finds them rather
// than the sales being dated today without a word.
TEST_F(PollingFileReadersTest, ImpossibleDatesAreBadDatesNotToday)
{
    struct Case {
        const char* module;
        const char* file;
        QByteArray content;
        // The date text expected in the imported row, in the form it is kept in when it is no real
        // day.
        const char* stored;
    };
    // February 30 with a four-digit year, with a two-digit year, and as the bare digits 023022 of
    // Sable's fixed columns, which are stored with slashes as 02/30/22.
    const Case cases[] = {
        {"InfoGenesis PMX Export File Layout 5", "ZXPACPMX.001", "02/30/2022,2,x,y,415,1,1,1,z\r\n",
         "02/30/2022"},
        {"InfoGenesis PMX Export File Layout 5", "ZXPACPMX.001", "02/30/22,2,x,y,415,1,1,1,z\r\n",
         "02/30/22"},
        {"Sable V. 3.0+", "SABLEDET.001",
         "0001          023022" + QByteArray("0415") + QByteArray(17, ' ') + "0000000100" + "0001\r\n",
         "02/30/22"},
    };
    for (const Case& c : cases) {
        // The cases share one database, one folder and one record of messages. All three are
        // emptied for each case, or the checks of the first row and first message below would see
        // those of the case before.
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        QDir(exportFolder()).removeRecursively();
        QDir().mkpath(exportFolder());
        setLink(QString::fromUtf8(c.module), QStringLiteral("001"));
        writeExportFile(QString::fromUtf8(c.file), c.content);
        // With no substitute date the bad date stays in the row, and no sales list is made from
        // it.
        setOptions(QStringLiteral("M1 = ''"));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        // value(0) gives an empty string when there is no message, so a failing case is reported
        // and the loop goes on to the next.
        EXPECT_EQ(messageTexts().value(0).section(u'|', 0, 0).trimmed(),
                  QStringLiteral("Bad Record Dates Found"))
            << c.stored;
        EXPECT_EQ(importedRows().value(0).section(u'|', 0, 0), QString::fromUtf8(c.stored));
        EXPECT_TRUE(salesLists().empty()) << c.stored;
    }
}

TEST_F(PollingFileReadersTest, TecConnectAmountsAreInHundredths)
{
    // The question mark stands for the closing digit of the name, so this setting asks for all
    // files of 10/5/2012.
    setLink(QStringLiteral("TecCONNECT V. 2.0+"), QStringLiteral("P121005?"));
    setItem(151, QStringLiteral("[POS Record Number] = '415', [POS Register Number] = '2'"));
    // 250 is a quantity of 2.5 and 1075 an amount of 10.75. The amount is the file's own and not
    // worked out from the item's price, as 2.5 times 11 would be 27.5.
    writeExportFile(QStringLiteral("P1210053.TXT"), "415,2,250,1075\r\n");
    writeExportFile(QStringLiteral("P1210054.TXT"), "0415, 02 ,100,1100\r\n");
    writeExportFile(QStringLiteral("P121005A.TXT"), "415,2,900,9900\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // Both files of the day are read, a letter in place of the digit is not; the item's price is taken.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/5/2012|2||415|2.5|11|10.75|151"),
                                           QStringLiteral("10/5/2012|2||415|1|11|11|151")}));
    EXPECT_EQ(salesLists().size(), 1u);
}

TEST_F(PollingFileReadersTest, TecConnectWithoutAValidNameSaysSo)
{
    // The star lets any name through, so it is the check of the name itself that refuses both
    // files: one has a small p, the other a letter in place of the digit.
    setLink(QStringLiteral("TecCONNECT V. 2.0+"), QStringLiteral("*"));
    writeExportFile(QStringLiteral("p1210053.TXT"), "415,2,250,1075\r\n");
    writeExportFile(QStringLiteral("P121005A.TXT"), "415,2,250,1075\r\n");
    ui.answerMessage(Answer::Cancel);
    runImport();
    expectFirstMessage(QStringLiteral("Path and File Not Found | Vesk can't find any Pyymmddx.TXT files with "
                                      "yymmddx='*' or a valid date in the data path '"));
}

TEST_F(PollingFileReadersTest, TeccommRecordsGiveFiveRowsOfTheirLocation)
{
    setLink(QStringLiteral("TECCOMM 3.321 for the TEC FDS-300"), QStringLiteral("*"));
    // The day has to come from this setting, since neither the file names nor the records hold
    // one.
    setSetting2(QStringLiteral("10/5/2012"));
    setItem(151, QStringLiteral("[POS Record Number] = '415', [POS Register Number] = '1'"));
    // After the number and four unused fields come five prices in hundredths and then the five
    // quantities that go with them. 250 with 3 gives 3 at 2.5, or 7.5, under 415; 275 with 1 gives
    // 2.75 under 415A; the rest follow as B, C and D. The register is the location in the file
    // name, L01 giving 1.
    writeExportFile(QStringLiteral("F01L01.FIX"), "415,a,b,c,d,250,275,0,0,0,3,1,0,0,0,x,x,x,x,x,x\r\n");
    writeExportFile(QStringLiteral("F01L02.FIX"), "415,a,b,c,d,100,0,0,0,0,2,0,0,0,0,x,x,x,x,x,x\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // Every price gives a row, also with no sales; only the item of location 1 is linked.
    EXPECT_EQ(importedRows(),
              (QStringList{
                  QStringLiteral("10/5/2012|1||415|3|2.5|7.5|151"),
                  QStringLiteral("10/5/2012|1||415A|1|2.75|2.75|0"),
                  QStringLiteral("10/5/2012|1||415B|0|0|0|0"), QStringLiteral("10/5/2012|1||415C|0|0|0|0"),
                  QStringLiteral("10/5/2012|1||415D|0|0|0|0"), QStringLiteral("10/5/2012|2||415|2|1|2|0"),
                  QStringLiteral("10/5/2012|2||415A|0|0|0|0"), QStringLiteral("10/5/2012|2||415B|0|0|0|0"),
                  QStringLiteral("10/5/2012|2||415C|0|0|0|0"), QStringLiteral("10/5/2012|2||415D|0|0|0|0")}));
    EXPECT_EQ(salesLists().size(), 2u);
}

TEST_F(PollingFileReadersTest, RightTouchKeepsTenCharactersOfTheCode)
{
    setLink(QStringLiteral("Right Touch"), QStringLiteral("RT*.DAT"));
    setSetting2(QStringLiteral("10/5/2012"));
    // Register 9 appears nowhere in the file, and the row is still linked: this reader gives no
    // register, and the item is matched without it.
    setItem(151, QStringLiteral("[POS Record Number] = 'ABCDEFGHIJ', [POS Register Number] = '9'"));
    // The blanks go first and the cut to ten characters comes after. In the other order the two
    // leading blanks would count, leaving only ABCDEFGH.
    writeExportFile(QStringLiteral("RT1005.DAT"), "1,  ABCDEFGHIJKL  ,c,d,e,f,g,2.50,3,7.50\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("10/5/2012|||ABCDEFGHIJ|3|2.5|7.5|151")});
    EXPECT_EQ(salesLists().size(), 1u);
}

TEST_F(PollingFileReadersTest, RisReadsTheItemRecordsOfEachDay)
{
    setLink(QStringLiteral("RIS 2170HP Polling V. 3.1"), QStringLiteral("*"));
    // Only the year: the month and day come from the file name, so EOD1005 gives 10/05/2012.
    setSetting2(QStringLiteral("2012"));
    setItem(151, QStringLiteral("[POS Record Number] = '415', [POS Record Type] = 'PLU'"));
    setItem(152, QStringLiteral("[POS Record Number] = '416'"));
    // HDR and TOT records are passed over, and a quoted "PLU" counts like a plain one. The last
    // two fields are the quantity and the amount in hundredths, so 3,750 gives 3 and 7.5.
    writeExportFile(
        QStringLiteral("EOD1005.RIS"),
        "HDR,1,2\r\nPLU,00415,a,b,c,3,750\r\nplu,415,a,b,c,1,100\r\nTOT,5\r\n\"PLU\",416,a,b,c,1,1300\r\n");
    // The small letters of this name do not keep it from being found, though they do matter for
    // the record type inside a file.
    writeExportFile(QStringLiteral("eod1006.ris"), "PLU,415,a,b,c,1,250\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    // A small "plu" begins no record; an item without the record type "PLU" is not linked.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/05/2012||PLU|415|3|11|7.5|151"),
                                           QStringLiteral("10/05/2012||PLU|416|1|0|13|0"),
                                           QStringLiteral("10/06/2012||PLU|415|1|11|2.5|151")}));
    EXPECT_EQ(salesLists().size(), 2u);
}

TEST_F(PollingFileReadersTest, RisFileEndingInsideAnItemRecordFailsTheLink)
{
    setLink(QStringLiteral("RIS 2170HP Polling V. 3.1"), QStringLiteral("1007"));
    setSetting2(QStringLiteral("2012"));
    // The first record is whole. The second has only "416" and "a" after its PLU before the file
    // ends, which are the 2 of 6 fields in the message.
    writeExportFile(QStringLiteral("EOD1007.RIS"), "PLU,415,a,b,c,1,250\r\nPLU,416,a\r\n");
    ui.answerMessage(Answer::Cancel);
    runImport();
    expectFirstMessage(
        QStringLiteral("POS Import Error | 'Input past end of file: the record that begins on line 2 of the "
                       "file 'EOD1007.RIS' has 2 of its 6 fields' error reported for the 'UNIV' POS."));
}

struct NotFoundCase {
    const char* name;
    const char* module;
    const char* setting1;
    // Only the part of the message that differs by module; the test adds the heading before it and
    // the folder and closing words after it.
    const char* text;
};

void PrintTo(const NotFoundCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// beside the one that the fixture already has.
class PollingNotFound : public PollingFileReadersTest, public testing::WithParamInterface<NotFoundCase> {};

TEST_P(PollingNotFound, NamesWhatWasLookedFor)
{
    setLink(QString::fromUtf8(GetParam().module), QString::fromUtf8(GetParam().setting1));
    ui.answerMessage(Answer::Cancel);
    runImport();
    expectFirstMessage(QStringLiteral("Path and File Not Found | ") + QString::fromUtf8(GetParam().text) +
                       QStringLiteral(" in the data path '") + exportFolder() +
                       QStringLiteral("' for the 'UNIV' POS.  Click 'OK' to skip this POS and continue."));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollingNotFound,
    testing::Values(NotFoundCase{"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001",
                                 "Vesk can't find any zxpacpmx.??"
                                 "? files with ??"
                                 "?='001'"},
                    NotFoundCase{"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "07",
                                 "Vesk can't find any F01Lxx.FIX files with F01Lxx = 'F01L07'"},
                    NotFoundCase{"RightTouch", "Right Touch", "RT*.DAT",
                                 "Vesk can't find any 'RT*.DAT' files"},
                    NotFoundCase{"Ris", "RIS 2170HP Polling V. 3.1", "1005",
                                 "Vesk can't find any EODmmdd.RIS files with mmdd='1005'"}),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return std::string(info.param.name); });

} // namespace
