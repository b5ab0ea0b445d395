// A file copied while its register still writes it ends inside its last record. Every text reader is
// given a file of one whole sale and a last sale cut at each of its characters: each cut is refused,
// naming the file and the line, with the company left as it was, or read with the closing message
// saying that the file's last line had no line end. No cut becomes a smaller figure in silence.

#include <ostream>

#include <QRegularExpression>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// How a reader takes a last record the file ends inside.
enum class LastRecord {
    // A record of fixed columns: any cut is shorter than the record, and refused; the whole record
    // without a line end is read.
    RefusedWhenShort,
    // A record of fields: a cut before its last field is refused; one inside its last field cannot be
    // told from a whole record, and is read and told (a quoted last field that has its closing quote is
    // whole).
    ToldInsideItsLastField,
    // FreePOS: a record of lines, whose last line holds nothing the reader reads; a cut before that line
    // is refused.
    RefusedBeforeItsLastLine,
    // RIS: an item record without a line end is refused, whole or cut.
    AlwaysRefused,
};

struct CutFile {
    const char* name;
    const char* module;
    const char* setting1;
    const char* setting2;
    const char* file;
    // The file's records before its last, each ended.
    QByteArray before;
    // The last record, whole, without its line end.
    QByteArray last;
    // The line the last record begins on, which a refusal names.
    int lastLine;
    LastRecord rule;
};

void PrintTo(const CutFile& c, std::ostream* stream)
{
    *stream << c.name;
}

std::vector<CutFile> cutFiles()
{
    const QByteArray universal = fixedColumnLine(
        {{12, "2012"}, {17, "03/15"}, {33, "   7"}, {56, "101"}, {106, "         4"}, {117, "     44.00"}});
    const QByteArray universalLast = fixedColumnLine(
        {{12, "2012"}, {17, "03/15"}, {33, "   7"}, {56, "102"}, {106, "         2"}, {117, "    172.25"}});
    const QByteArray sable =
        fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0101"}, {42, "0000000250"}, {52, "0003"}});
    const QByteArray sableLast =
        fixedColumnLine({{1, "0002"}, {15, "031512"}, {21, "0102"}, {42, "0000017225"}, {52, "0012"}});
    const QByteArray prn = fixedColumnLine(
        {{23, "     101"}, {31, "    MENU1"}, {40, "     10"}, {47, "     2.50"}, {56, "    25.00"}});
    const QByteArray prnLast = fixedColumnLine(
        {{23, "     102"}, {31, "    MENU1"}, {40, "      2"}, {47, "    86.13"}, {56, "   172.25"}});
    const QByteArray prnUnpricedLast =
        fixedColumnLine({{23, "     103"}, {31, "    MENU0"}, {40, "      1"}, {47, "   172.25"}});
    const QByteArray freePos = freePosRecord("3/5/2012", "4", "101");
    const QByteArray freePosLast = freePosRecord("3/6/2012", "172.25", "102");
    using enum LastRecord;
    return {
        {"Text", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt", "3/5/2012,,,101,4,11,44\r\n",
         "3/5/2012,,,102,2,13,172.25", 2, ToldInsideItsLastField},
        {"TextQuoted", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt",
         "\"3/5/2012\",\"\",\"\",\"101\",4,11,44\r\n", "\"3/5/2012\",\"\",\"\",\"102\",2,13,\"172.25\"", 2,
         ToldInsideItsLastField},
        {"Universal", "Korvane Universal File", "TXT", "", "univfile.txt", universal + "\r\n", universalLast,
         2, RefusedWhenShort},
        {"Sable", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT", "2022 DAILY SALES DETAIL\r\n" + sable + "\r\n",
         sableLast, 3, RefusedWhenShort},
        {"PrnPriced", "008 PRN Custom Import Format", "*", "", "1201152.PRN", prn + "\r\n", prnLast, 2,
         RefusedWhenShort},
        {"PrnUnpriced", "008 PRN Custom Import Format", "*", "", "1201152.PRN", prn + "\r\n", prnUnpricedLast,
         2, RefusedWhenShort},
        {"SilverWare", "SilverWare", "10/01/2012", "10/07/2012", "INVENTEX_20121005_120000.TXT",
         "1,x,101,Burger,4,44,a,b,c,d,e\r\n", "2,x,102,Fries,2,172.25,a,b,c,d,e", 2, ToldInsideItsLastField},
        {"FreePos", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS", freePos, freePosLast.chopped(2), 17,
         RefusedBeforeItsLastLine},
        {"Dorva", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012", "112-3-5.csv", "101,x,4,44\r\n",
         "102,y,2,172.25", 2, ToldInsideItsLastField},
        {"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001", "", "ZXPACPMX.001",
         "10/05/2012,2,x,y,101,11,4,44,z\r\n", "10/05/2012,2,x,y,102,86.13,2,172.25,z", 2,
         ToldInsideItsLastField},
        {"TecConnect", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT", "101,2,400,4400\r\n", "102,2,200,17225",
         2, ToldInsideItsLastField},
        {"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012", "F01L01.FIX",
         "101,a,b,c,d,1100,0,0,0,0,4,0,0,0,0,x,x,x,x,x,x\r\n",
         "102,a,b,c,d,8613,0,0,0,0,2,0,0,0,0,x,x,x,x,x,17225", 2, ToldInsideItsLastField},
        {"RightTouch", "Right Touch", "RT*.DAT", "10/5/2012", "RT1005.DAT", "1,101,c,d,e,f,g,11,4,44\r\n",
         "2,102,c,d,e,f,g,86.13,2,172.25", 2, ToldInsideItsLastField},
        {"Ris", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris", "PLU,101,a,b,c,4,4400\r\n",
         "PLU,102,a,b,c,2,17225", 2, AlwaysRefused},
    };
}

// Whether a file whose last record is cut after `length` characters is read (else refused).
bool isRead(const CutFile& c, qsizetype length)
{
    switch (c.rule) {
    case LastRecord::RefusedWhenShort:
        return length == c.last.size();
    case LastRecord::ToldInsideItsLastField:
        return length > c.last.lastIndexOf(',') + 1;
    case LastRecord::RefusedBeforeItsLastLine:
        return length > c.last.lastIndexOf('\n') + 1;
    case LastRecord::AlwaysRefused:
        return false;
    }
    return false;
}

class CutLastRecords : public PosImportTest, public testing::WithParamInterface<CutFile> {};

TEST_P(CutLastRecords, AreRefusedNamingFileAndLineOrReadAndTold)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);

    // The rows of the file written whole, with its last line ended.
    writeExportFile(file, c.before + c.last + "\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    const QStringList wholeRows = importedRows();
    ASSERT_FALSE(wholeRows.isEmpty());
    ASSERT_EQ(messageTexts().value(0).section(u'|', 0, 0).trimmed(),
              QStringLiteral("POS Import Process Complete"))
        << messageTexts().value(0).toStdString();

    const QString told =
        QStringLiteral("The last line of the 'UNIV' POS file '%1', line %2, had no line end: "
                       "its sale was read as it stands, and is cut short if the file was "
                       "copied while it was still being written.")
            .arg(file)
            .arg(c.lastLine);
    const QRegularExpression namesTheLine(QStringLiteral("[Ll]ine %1\\b").arg(c.lastLine));
    std::optional<QString> before;
    for (qsizetype length = 1; length <= c.last.size(); ++length) {
        SCOPED_TRACE(QStringLiteral("the last record cut to '%1'")
                         .arg(QString::fromLatin1(c.last.left(length)))
                         .toStdString());
        writeExportFile(file, c.before + c.last.left(length));
        if (!before) {
            // The run's work table, emptied as each run begins, holds the rows of the run before.
            company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
            before = companyContent();
        }
        ui.clearCalls();
        const bool read = isRead(c, length);
        // A last field that stands whole in its quotes is no cut one.
        const bool tells = c.rule == LastRecord::ToldInsideItsLastField &&
                           !(length == c.last.size() && c.last.endsWith('"'));
        ui.answerMessage(Answer::OK);
        if (!read)
            ui.answerMessage(Answer::OK);
        runImport();
        const QString first = messageTexts().value(0);
        if (read) {
            EXPECT_TRUE(first.startsWith(QStringLiteral("POS Import Process Complete | ")))
                << first.toStdString();
            EXPECT_EQ(first.endsWith(QStringLiteral("\n\n") + told), tells) << first.toStdString();
            if (!tells) {
                EXPECT_EQ(importedRows(), wholeRows);
            }
            before.reset();
        } else {
            EXPECT_TRUE(first.startsWith(QStringLiteral("POS Import Error | '"))) << first.toStdString();
            EXPECT_TRUE(first.contains(u'\'' + file + u'\'')) << first.toStdString();
            EXPECT_TRUE(namesTheLine.match(first).hasMatch()) << first.toStdString();
            EXPECT_EQ(
                messageTexts().value(1),
                QStringLiteral("Importing Process Complete | No POS types were processed succesfully."));
            EXPECT_EQ(companyContent(), *before);
        }
    }
}

std::string cutFileName(const testing::TestParamInfo<CutFile>& info)
{
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(EveryTextReader, CutLastRecords, testing::ValuesIn(cutFiles()), cutFileName);

} // namespace
