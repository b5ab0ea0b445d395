// A comma-delimited sales file whose lines open a quote they never close: each such line is passed over
// and named in the closing message, and no line takes in the lines after it.

#include <ostream>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

struct QuotedFile {
    const char* name;
    const char* module;
    const char* setting1;
    const char* setting2;
    const char* file;
    // A sales line of the item `code` whose text field (a name, or a code where the format has no text)
    // is `text`, with its line end.
    QByteArray (*line)(const char* code, const char* text);
};

void PrintTo(const QuotedFile& c, std::ostream* stream)
{
    *stream << c.name;
}

class UnclosedQuotes : public PosImportTest, public testing::WithParamInterface<QuotedFile> {
protected:
    // The rows the file `content` gives, and the closing message.
    std::pair<QStringList, QString> import(const QByteArray& content)
    {
        writeExportFile(QString::fromUtf8(GetParam().file), content);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        return {importedRows(), messageTexts().value(0)};
    }
};

// Two names that open a quote, lines 2 and 5, with sales between them and around them: every other sale
// is read as the file without those two lines gives it, and both lines are named.
TEST_P(UnclosedQuotes, ALineOpeningAQuoteItNeverClosesIsPassedOverAndNamed)
{
    const QuotedFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QByteArray first = c.line("101", "Burger");
    const QByteArray between = c.line("102", "Fries") + c.line("103", "Salad");
    const QByteArray last = c.line("104", "Soda");
    const auto [expected, wholeMessage] = import(first + between + last);
    ASSERT_EQ(wholeMessage.section(u'|', 0, 0).trimmed(), QStringLiteral("POS Import Process Complete"))
        << wholeMessage.toStdString();
    ASSERT_FALSE(expected.isEmpty());

    const auto [rows, message] =
        import(first + c.line("105", "\"Chef's Special") + between + c.line("106", "\"Kids Meal") + last);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(message,
              wholeMessage + QStringLiteral("\n\n2 lines of the 'UNIV' POS file '%1' hold no sale and "
                                            "were passed over: lines 2 and 5.")
                                 .arg(QString::fromUtf8(c.file)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, UnclosedQuotes,
    testing::Values(
        QuotedFile{"Text", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt",
                   [](const char* code, const char* text) {
                       return "3/5/2012,," + QByteArray(text) + ',' + code + ",4,11,44\r\n";
                   }},
        QuotedFile{"SilverWare", "SilverWare", "10/01/2012", "10/07/2012", "INVENTEX_20121005_120000.TXT",
                   [](const char* code, const char* text) {
                       return "1,x," + QByteArray(code) + ',' + text + ",4,44,a,b,c,d,e\r\n";
                   }},
        QuotedFile{
            "Dorva", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012", "112-3-5.csv",
            [](const char* code, const char* text) { return code + (',' + QByteArray(text)) + ",4,44\r\n"; }},
        QuotedFile{"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001", "", "ZXPACPMX.001",
                   [](const char* code, const char* text) {
                       return "10/05/2012,2,x," + QByteArray(text) + ',' + code + ",11,4,44,z\r\n";
                   }},
        // Its records hold no text: the quote opens the item number.
        QuotedFile{"TecConnect", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                   [](const char* code, const char* text) {
                       return (QByteArray(text).startsWith('"') ? QByteArray("\"") : QByteArray()) + code +
                              ",2,400,4400\r\n";
                   }},
        QuotedFile{"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012", "F01L01.FIX",
                   [](const char* code, const char* text) {
                       return code + (',' + QByteArray(text)) +
                              ",b,c,d,1100,0,0,0,0,4,0,0,0,0,x,x,x,x,x,x\r\n";
                   }},
        QuotedFile{"RightTouch", "Right Touch", "RT*.DAT", "10/5/2012", "RT1005.DAT",
                   [](const char* code, const char* text) {
                       return "1," + QByteArray(code) + ',' + text + ",d,e,f,g,11,4,44\r\n";
                   }},
        QuotedFile{"Ris", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                   [](const char* code, const char* text) {
                       return "PLU," + QByteArray(code) + ',' + text + ",b,c,4,4400\r\n";
                   }},
        // A record of another kind, which holds no sale, with the quote: it may be an item record damaged.
        QuotedFile{"RisOtherRecord", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                   [](const char* code, const char* text) {
                       return QByteArray(text).startsWith('"')
                                  ? "TOT," + QByteArray(text) + ",1\r\n"
                                  : "PLU," + QByteArray(code) + ",x,b,c,4,4400\r\n";
                   }}),
    [](const testing::TestParamInfo<QuotedFile>& info) { return std::string(info.param.name); });

} // namespace
