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
    // A sales line without its line end: "%c" stands for the item's code, "%t" for a text field (a name).
    const char* layout;
    // The layout of a line whose field opens a quote, where it is not `layout`.
    const char* quotedLayout = nullptr;
};

// A line of `layout` with its line end.
QByteArray lineOf(const char* layout, const char* code, const char* text)
{
    return QByteArray(layout).replace("%c", code).replace("%t", text) + "\r\n";
}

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
    const QByteArray first = lineOf(c.layout, "101", "Burger");
    const QByteArray between = lineOf(c.layout, "102", "Fries") + lineOf(c.layout, "103", "Salad");
    const QByteArray last = lineOf(c.layout, "104", "Soda");
    const char* quoted = c.quotedLayout ? c.quotedLayout : c.layout;
    const auto [expected, wholeMessage] = import(first + between + last);
    ASSERT_EQ(wholeMessage.section(u'|', 0, 0).trimmed(), QStringLiteral("POS Import Process Complete"))
        << wholeMessage.toStdString();
    ASSERT_FALSE(expected.isEmpty());

    const auto [rows, message] = import(first + lineOf(quoted, "105", "\"Chef's Special") + between +
                                        lineOf(quoted, "106", "\"Kids Meal") + last);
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
                   "3/5/2012,,%t,%c,4,11,44"},
        QuotedFile{"SilverWare", "SilverWare", "10/01/2012", "10/07/2012", "INVENTEX_20121005_120000.TXT",
                   "1,x,%c,%t,4,44,a,b,c,d,e"},
        QuotedFile{"Dorva", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012", "112-3-5.csv",
                   "%c,%t,4,44"},
        QuotedFile{"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001", "", "ZXPACPMX.001",
                   "10/05/2012,2,x,%t,%c,11,4,44,z"},
        // Its records hold no text: the quote opens the item number.
        QuotedFile{"TecConnect", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT", "%c,2,400,4400",
                   "\"%c,2,400,4400"},
        QuotedFile{"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012", "F01L01.FIX",
                   "%c,%t,b,c,d,1100,0,0,0,0,4,0,0,0,0,x,x,x,x,x,x"},
        QuotedFile{"RightTouch", "Right Touch", "RT*.DAT", "10/5/2012", "RT1005.DAT",
                   "1,%c,%t,d,e,f,g,11,4,44"},
        QuotedFile{"Ris", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris", "PLU,%c,%t,b,c,4,4400"},
        // A record of another kind, which holds no sale, with the quote: it may be an item record damaged.
        QuotedFile{"RisOtherRecord", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                   "PLU,%c,%t,b,c,4,4400", "TOT,%t,1"}),
    [](const testing::TestParamInfo<QuotedFile>& info) { return std::string(info.param.name); });

class UnclosedQuotesTest : public PosImportTest {};

// A RIS item record read whole, followed on its line by a field that opens a quote: the sale is read and
// its line is not told as one passed over; the line after it is read too.
TEST_F(UnclosedQuotesTest, ARisLineWhoseItemRecordWasReadIsNotPassedOver)
{
    setLinkWithSettings("RIS 2170HP Polling V. 3.1", "*", "2012");
    writeExportFile(QStringLiteral("eod1006.ris"),
                    "PLU,101,a,b,c,4,4400,\"note\r\nPLU,102,a,b,c,2,17225\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows().size(), 2);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("POS Import Process Complete | 1 list was created.")});
}

} // namespace
