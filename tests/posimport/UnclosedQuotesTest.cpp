// A comma-delimited sales file whose lines open a quote: a quote never closed passes its line over, named
// in the closing message as holding a sale that was not read, and no line takes in the lines after it;
// a name quoted over lines is read whole where its quote closes before its delimiter.

#include <ostream>
#include <string_view>
#include <vector>

#include "posimport/CommaFormatLinks.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

struct QuotedFile {
    CommaFormatLink link;
    // A sales line without its line end: "%c" stands for the item's code, "%t" for a text field (a name).
    const char* layout;
    // The layout of a line whose field opens a quote, where it is not `layout`.
    const char* quotedLayout = nullptr;
    // Whether a line of `quotedLayout` holds a sale; a RIS record of another kind holds none.
    bool quotedLineHoldsSale = true;
    // The fields of `layout` (counted from 1) that hold the sale's quantity, price and value.
    std::vector<int> figures{};
    // Whether the quoted field can hold a text as long as a line of the format: the text format's record
    // type holds 10 characters, and a TecCONNECT record's only field to quote is its item number.
    bool holdsALine = true;
};

// A line of `layout` with its line end.
QByteArray lineOf(const char* layout, const char* code, const char* text)
{
    return QByteArray(layout).replace("%c", code).replace("%t", text) + "\r\n";
}

void PrintTo(const QuotedFile& c, std::ostream* stream)
{
    *stream << c.link.name;
}

class QuotedFields : public PosImportTest, public testing::WithParamInterface<QuotedFile> {
protected:
    // The rows the file `content` gives, and the closing message.
    std::pair<QStringList, QString> import(const QByteArray& content)
    {
        writeExportFile(QString::fromUtf8(GetParam().link.file), content);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        return {importedRows(), messageTexts().value(0)};
    }

    QString file() const
    {
        return QStringLiteral("the 'UNIV' POS file '%1'").arg(QString::fromUtf8(GetParam().link.file));
    }

    // The field of a line that its first quote opens, counted from 1.
    static qsizetype quotedField(const QByteArray& line)
    {
        return line.left(line.indexOf('"')).count(',') + 1;
    }

    // The notice of lines 2 and 5, passed over for the quote of the layout's `line`: they hold sales not
    // read, or no sale.
    QString quotedLinesNotice(bool holdSales, const QByteArray& line) const
    {
        return holdSales
                   ? QStringLiteral("\n\n2 lines of %1 hold sales that were not read, as they open "
                                    "quotes that are never closed: line 2 (field %2) and line 5 "
                                    "(field %2).")
                         .arg(file())
                         .arg(quotedField(line))
                   : QStringLiteral("\n\n2 lines of %1 hold no sale and were passed over: lines 2 and 5.")
                         .arg(file());
    }
};

class UnclosedQuotes : public QuotedFields {};

// Two names that open a quote, lines 2 and 5, with sales between them and around them: every other sale
// is read as the file without those two lines gives it, and both lines are named as holding sales that
// were not read.
TEST_P(UnclosedQuotes, ALineOpeningAQuoteItNeverClosesIsPassedOverAndNamed)
{
    const QuotedFile& c = GetParam();
    setLinkWithSettings(c.link.module, c.link.setting1, c.link.setting2);
    const QByteArray first = lineOf(c.layout, "101", "Burger");
    const QByteArray between = lineOf(c.layout, "102", "Fries") + lineOf(c.layout, "103", "Salad");
    const QByteArray last = lineOf(c.layout, "104", "Soda");
    const char* quoted = c.quotedLayout ? c.quotedLayout : c.layout;
    const auto [expected, wholeMessage] = import(first + between + last);
    ASSERT_EQ(wholeMessage.section(u'|', 0, 0).trimmed(), QStringLiteral("POS Import Process Complete"))
        << wholeMessage.toStdString();
    ASSERT_FALSE(expected.isEmpty());

    const QByteArray special = lineOf(quoted, "105", "\"Chef's Special");
    const auto [rows, message] =
        import(first + special + between + lineOf(quoted, "106", "\"Kids Meal") + last);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(message, wholeMessage + quotedLinesNotice(c.quotedLineHoldsSale, special));
}

// The formats of comma-delimited records, each with a sales line's layout.
const QuotedFile commaFormats[] = {
    {commaformats::text, "3/5/2012,,%t,%c,4,11,44", nullptr, true, {5, 6, 7}, false},
    {commaformats::silverWare, "1,x,%c,%t,4,44,a,b,c,d,e", nullptr, true, {5, 6}},
    {commaformats::dorva, "%c,%t,13,172.25", nullptr, true, {3, 4}},
    {commaformats::infoGenesis, "10/05/2012,2,x,%t,%c,11,4,44,z", nullptr, true, {6, 7, 8}},
    // Its records hold no text: the quote opens the item number.
    {commaformats::tecConnect, "%c,2,400,4400", "\"%c,2,400,4400", true, {3, 4}, false},
    {commaformats::teccomm,
     "%c,%t,b,c,d,1325,0,0,0,0,13,0,0,0,0,x,x,x,x,x,x",
     nullptr,
     true,
     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {commaformats::rightTouch, "1,%c,%t,d,e,f,g,11,4,44", nullptr, true, {8, 9, 10}},
    {commaformats::ris, "PLU,%c,%t,b,c,4,4400", nullptr, true, {6, 7}},
    // A record of another kind, which holds no sale, with the quote: it may be an item record damaged.
    {{"RisOtherRecord", commaformats::ris.module, commaformats::ris.setting1, commaformats::ris.setting2,
      commaformats::ris.file},
     "PLU,%c,%t,b,c,4,4400",
     "TOT,%t,1",
     false},
};

INSTANTIATE_TEST_SUITE_P(Formats, UnclosedQuotes, testing::ValuesIn(commaFormats),
                         [](const testing::TestParamInfo<QuotedFile>& info) {
                             return std::string(info.param.link.name);
                         });

class RecordLookAlikes : public QuotedFields {
protected:
    // The rows the file `content` gives, and the first message: the closing one, or the failure of the
    // link and then the closing one where the quoted field cannot hold its text.
    std::pair<QStringList, QString> importFailingWhereNoRoom(const QByteArray& content)
    {
        if (!GetParam().holdsALine)
            ui.answerMessage(Answer::OK);
        return import(content);
    }
};

// A quote opened on a sale's line and closed on the next, whose text there looks like a sale of the
// format but for a word where one of its quantity, price or value stands: that text holds no sale, so the
// quote takes it in, and the file reads as it does with the quoted field on one line: the sale is read
// with the whole text and the field's two lines are told, or, where the field cannot hold the text, the
// link fails on that field. Each of the format's figure fields in turn holds the word.
TEST_P(RecordLookAlikes, ALineWithAWordWhereAFigureStandsIsTakenInByAQuote)
{
    const QuotedFile& c = GetParam();
    setLinkWithSettings(c.link.module, c.link.setting1, c.link.setting2);
    const QByteArray first = lineOf(c.layout, "101", "Burger");
    const QByteArray last = lineOf(c.layout, "104", "Soda");
    const char* quoted = c.quotedLayout ? c.quotedLayout : c.layout;
    const bool named = QByteArray(c.layout).contains("%t");
    // Sale 102's line whose quoted field (its name, or its code where the format holds no name) begins
    // with "Pizza" and goes on, after `between`, with `text`.
    const auto saleOf = [&](const QByteArray& between, const QByteArray& text) {
        const QByteArray field = (named ? "\"Pizza" : "\"102") + between + text + '"';
        return named ? lineOf(quoted, "102", field.constData()) : lineOf(c.layout, field.constData(), "");
    };
    ASSERT_FALSE(c.figures.empty());
    for (const int figure : c.figures) {
        SCOPED_TRACE(figure);
        QList<QByteArray> fields = lineOf(c.layout, "103", "Wrap").trimmed().split(',');
        fields[figure - 1] = "x";
        const QByteArray lookAlike = fields.join(',');
        const auto [expected, oneLineMessage] =
            importFailingWhereNoRoom(first + saleOf(" ", lookAlike) + last);
        const auto [rows, message] = importFailingWhereNoRoom(first + saleOf("\r\n", lookAlike) + last);
        EXPECT_EQ(rows, expected);
        if (!c.holdsALine) {
            EXPECT_TRUE(oneLineMessage.startsWith(QStringLiteral("POS Import Error | ")))
                << oneLineMessage.toStdString();
            EXPECT_EQ(message, oneLineMessage);
            continue;
        }
        EXPECT_TRUE(oneLineMessage.startsWith(QStringLiteral("POS Import Process Complete | ")))
            << oneLineMessage.toStdString();
        EXPECT_EQ(message,
                  oneLineMessage + QStringLiteral("\n\nIn %1, 1 quoted field runs over line ends and "
                                                  "was read whole, as a spreadsheet writes a name "
                                                  "over lines: lines 2 to 3 (field %2 of line 2).")
                                       .arg(file())
                                       .arg(quotedField(saleOf(" ", lookAlike))));
    }
}

// The formats whose quoted lines hold a sale.
std::vector<QuotedFile> salesFormats()
{
    std::vector<QuotedFile> formats;
    for (const QuotedFile& format : commaFormats)
        if (format.quotedLineHoldsSale)
            formats.push_back(format);
    return formats;
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordLookAlikes, testing::ValuesIn(salesFormats()),
                         [](const testing::TestParamInfo<QuotedFile>& info) {
                             return std::string(info.param.link.name);
                         });

class QuotedNamesOverLines : public QuotedFields {
protected:
    // The sale of code 102 named `name` between the sales of 101 and 104, in the format's lines.
    QByteArray around(const char* name) const { return first + lineOf(quoted, "102", name) + last; }
    // The format's link set, and the rows and the message of a file that must import whole.
    std::pair<QStringList, QString> importWhole(const QByteArray& content)
    {
        setLinkWithSettings(GetParam().link.module, GetParam().link.setting1, GetParam().link.setting2);
        auto imported = import(content);
        EXPECT_EQ(imported.second.section(u'|', 0, 0).trimmed(),
                  QStringLiteral("POS Import Process Complete"))
            << imported.second.toStdString();
        return imported;
    }

    const QByteArray first = lineOf(GetParam().layout, "101", "Burger");
    const QByteArray last = lineOf(GetParam().layout, "104", "Soda");
    const char* quoted = GetParam().quotedLayout ? GetParam().quotedLayout : GetParam().layout;

    // The notice of the name of lines 2 and 3, its quote in field `field` of line 2.
    QString overLinesNotice(qsizetype field) const
    {
        return QStringLiteral("\n\nIn %1, 1 quoted field runs over line ends and was read whole, as a "
                              "spreadsheet writes a name over lines: lines 2 to 3 (field %2 of line 2).")
            .arg(file())
            .arg(field);
    }
};

// A name quoted over two lines, as a spreadsheet writes a name with a line end in it, whose second half
// begins with another item's code (103): when its quote is closed before its field's delimiter it is one
// field, and the sale is read whole, on its own item, as the name on one line gives it, and its lines
// are told; when a quote inside the second half's text is followed by more text before the delimiter,
// the name is cut short and its two lines are named, holding a sale that was not read. The lines after it
// are read either way.
TEST_P(QuotedNamesOverLines, ANameClosedOnItsSecondLineIsOneFieldAndACutOneIsNamed)
{
    const QuotedFile& c = GetParam();
    const auto [expected, wholeMessage] = importWhole(around("\"Wrap 103\""));
    ASSERT_FALSE(HasFailure());
    // The sale of code 102 is read on its own item, not on the item of the second half's code.
    if (c.quotedLineHoldsSale) {
        ASSERT_EQ(expected.filter(QStringLiteral("|102|")).size(), 1) << expected.join(u'\n').toStdString();
    }

    const auto [rows, message] = import(around("\"Wrap\r\n103\""));
    EXPECT_EQ(rows, expected);
    const qsizetype field = quotedField(lineOf(quoted, "102", "\"Wrap"));
    EXPECT_EQ(message, wholeMessage + overLinesNotice(field));

    const auto [cutRows, cutMessage] =
        import(first + lineOf(quoted, "102", "\"Wrap\r\n103\" x") + last + lineOf(quoted, "105", "Soda"));
    const auto [notCut, notCutMessage] = import(first + last + lineOf(quoted, "105", "Soda"));
    EXPECT_EQ(cutRows, notCut);
    EXPECT_EQ(cutMessage, notCutMessage + (c.quotedLineHoldsSale
                                               ? QStringLiteral("\n\n2 lines of %1 hold sales that were not "
                                                                "read, as they open quotes that are never "
                                                                "closed: lines 2 to 3 (field %2 of line 2).")
                                                     .arg(file())
                                                     .arg(field)
                                               : QStringLiteral("\n\n2 lines of %1 hold no sale and were "
                                                                "passed over: lines 2 and 3.")
                                                     .arg(file())));
}

// A quoted name ends where its quote closes, whatever commas and doubled quotes (one quote each) it
// holds, on one line or over two: the sale is read on its own item (102) with its own amounts, as a plain
// name gives it, never on the item or with the amount a part of the name looks like, and nothing is told.
TEST_P(QuotedNamesOverLines, ANameWithCommasAndDoubledQuotesIsOneField)
{
    // The sales are linked to no item: appended, they leave the closing message to what reading the file
    // told.
    setOptions(QStringLiteral("N4 = -1"));
    const auto [expected, wholeMessage] = importWhole(around("Pizza"));
    ASSERT_FALSE(HasFailure());
    // Each name as it stands in the file, and as it is read (a format that keeps the text keeps this).
    const struct {
        const char* inFile;
        const char* read;
    } names[] = {
        {"\"Pie\r\n103, L\"", "Pie 103, L"},   {"\"P\r\n14 in, L\"", "P 14 in, L"},
        {"\"P\n103,13,1\"", "P 103,13,1"},     {"\"12\"\" P, L\"", "12\" P, L"},
        {"\"12\"\" P\r\n3,L\"", "12\" P 3,L"}, {"\"\"\"B\"\" P\r\n3,\"", "\"B\" P 3,"},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.inFile);
        const auto [rows, message] = import(around(name.inFile));
        QStringList named = expected;
        named.replaceInStrings(QStringLiteral("|Pizza|"), u'|' + QString::fromUtf8(name.read) + u'|');
        EXPECT_EQ(rows, named);
        const bool overLines = QByteArray(name.inFile).contains('\n');
        EXPECT_EQ(message, overLines
                               ? wholeMessage + overLinesNotice(quotedField(lineOf(quoted, "102", "\"")))
                               : wholeMessage);
    }
}

// Every format whose records hold a text; TecCONNECT's hold none.
std::vector<QuotedFile> formatsWithText()
{
    std::vector<QuotedFile> formats;
    for (const QuotedFile& format : commaFormats)
        if (std::string_view(format.layout).find("%t") != std::string_view::npos)
            formats.push_back(format);
    return formats;
}

INSTANTIATE_TEST_SUITE_P(Formats, QuotedNamesOverLines, testing::ValuesIn(formatsWithText()),
                         [](const testing::TestParamInfo<QuotedFile>& info) {
                             return std::string(info.param.link.name);
                         });

class UnclosedQuotesTest : public PosImportTest {};

// A RIS item record read whole, followed on its line by a field that opens a quote never closed: the sale
// is read, and the line after it too. A note is no sale, and the line is not told; a second item record
// taken in by the quote is a sale that was not read, and the line is named.
TEST_F(UnclosedQuotesTest, ARisLineWhoseItemRecordWasReadIsNamedOnlyForARecordAfterTheQuote)
{
    // The sales are linked to no item: appended, they leave the closing message to what reading the file
    // told.
    setOptions(QStringLiteral("N4 = -1"));
    setLinkWithSettings("RIS 2170HP Polling V. 3.1", "*", "2012");
    const struct {
        const char* name;
        const char* afterTheRecord;
        QString notice;
    } cases[] = {
        {"a note", "\"note", QString()},
        {"a second item record", "\"note,PLU,103,a,b,c,3,300",
         QStringLiteral("\n\n1 line of the 'UNIV' POS file 'eod1006.ris' holds a sale that was not read, as "
                        "it opens a quote that is never closed: line 1 (field 8).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeExportFile(QStringLiteral("eod1006.ris"), "PLU,101,a,b,c,4,4400," +
                                                           QByteArray(c.afterTheRecord) +
                                                           "\r\nPLU,102,a,b,c,2,17225\r\n");
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows().size(), 2);
        EXPECT_EQ(
            messageTexts(),
            QStringList{QStringLiteral("POS Import Process Complete | 1 list was created.") + c.notice});
    }
}

} // namespace
