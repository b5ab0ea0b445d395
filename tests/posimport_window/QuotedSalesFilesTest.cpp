// Sales files whose names hold quotes, imported as the user runs the import from the list window's
// Process Setups tab, in every comma-delimited format: a quote never closed (a typo, a name cut at a
// field's width) passes its line over and names it, and every other sale lands on its own item with its
// own quantity and amount; a name a spreadsheet wrote over lines is read whole and told.

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/CommaFormatLinks.h"
#include "posimport_window/PosImportWindowFixture.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::testing::control;

constexpr int ProcessSetupsTab = 3;

struct SalesFormat {
    CommaFormatLink link;
    // A sale's line without its line end: %c its code, %n its name, %q its quantity, %p its price, %v its
    // value; %Q, %P and %V the same in hundredths. A format without %n holds no name: a quote stands
    // before the line's first field.
    const char* layout;
    // What the items' links hold where the format's rows are matched on them.
    const char* registerNumber = "";
    const char* recordType = "";
};

void PrintTo(const SalesFormat& format, std::ostream* stream)
{
    *stream << format.link.name;
}

const SalesFormat formats[] = {
    {commaformats::text, "3/5/2012,,,%c,%q,%p,%v"},
    {commaformats::silverWare, "1,x,%c,%n,%q,%v,a,b,c,d,e"},
    {commaformats::dorva, "%c,%n,%q,%v"},
    {commaformats::infoGenesis, "10/05/2012,2,x,%n,%c,%p,%q,%v,z", "2"},
    {commaformats::tecConnect, "%c,2,%Q,%V", "2"},
    {commaformats::teccomm, "%c,%n,b,c,d,%P,0,0,0,0,%q,0,0,0,0,x,x,x,x,x,x", "1"},
    {commaformats::rightTouch, "1,%c,%n,d,e,f,g,%p,%q,%v"},
    {commaformats::ris, "PLU,%c,%n,b,c,%q,%V", "", "PLU"},
};

// A sale of the file: its code, its name as the file holds it, its quantity and its price in cents.
struct Sale {
    int code;
    QByteArray name;
    int quantity;
    int cents;
};

QByteArray amount(qint64 cents)
{
    return QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
}

// A sale's line in the format, without its line end; in a format without names, a name that begins with
// a quote puts that quote before the line.
QByteArray saleLine(const SalesFormat& format, const Sale& sale)
{
    QByteArray line(format.layout);
    const qint64 value = qint64(sale.quantity) * sale.cents;
    line.replace("%c", QByteArray::number(sale.code))
        .replace("%n", sale.name)
        .replace("%q", QByteArray::number(sale.quantity))
        .replace("%Q", QByteArray::number(sale.quantity * 100))
        .replace("%p", amount(sale.cents))
        .replace("%P", QByteArray::number(sale.cents))
        .replace("%v", amount(value))
        .replace("%V", QByteArray::number(value));
    if (!QByteArray(format.layout).contains("%n") && sale.name.startsWith('"'))
        line.prepend('"');
    return line;
}

bool holdsNames(const SalesFormat& format)
{
    return QByteArray(format.layout).contains("%n");
}

// The field of a sale's line that its name (or the quote before a line without one) stands in, counted
// from 1 on the line.
qsizetype nameField(const SalesFormat& format)
{
    const QByteArray layout(format.layout);
    return holdsNames(format) ? layout.left(layout.indexOf("%n")).count(',') + 1 : 1;
}

std::string texts(const std::vector<ui::Message>& boxes)
{
    std::string all;
    for (const ui::Message& box : boxes)
        all += box.title.toStdString() + " | " + box.text.toStdString() + "\n";
    return all;
}

// A line of a sales list: the item, the quantity and the amount in cents.
struct ListLine {
    qint32 item;
    double quantity;
    qint64 cents;

    bool operator==(const ListLine&) const = default;
};

void PrintTo(const ListLine& line, std::ostream* stream)
{
    *stream << "item " << line.item << " qty " << line.quantity << " = " << line.cents << " cents";
}

// The six sales of the file, in order: the items of codes 101 to 106 are 151 to 156.
std::vector<Sale> sixSales()
{
    return {{101, "Burger", 2, 500}, {102, "Big Burger", 4, 1100}, {103, "Fries", 1, 250},
            {104, "Wings", 3, 1250}, {105, "Salad", 2, 1200},      {106, "Pizza", 3, 1000}};
}

ListLine lineOf(const Sale& sale)
{
    return {.item = sale.code + 50,
            .quantity = double(sale.quantity),
            .cents = qint64(sale.quantity) * sale.cents};
}

// A file of the six sales, and what the user finds afterwards.
struct QuoteCase {
    const char* name;
    // The names of the sales that differ from the plain ones, by their place in the file (counted from 0).
    std::vector<std::pair<int, const char*>> names;
    // The sales that get no list line, by their place.
    std::vector<int> notRead;
    // The closing words after "1 list was created.": %f stands for the file's name, %F for the field of
    // the quoted name.
    const char* notice;
    const char* lineEnd = "\r\n";
    // Whether the case needs a format that holds names.
    bool namesOnly = false;
    // Whether the lines of the sales named end after their names.
    bool cutAfterNames = false;
    // The quantities and prices in cents of the sales that differ from the plain ones, by their place.
    std::vector<std::tuple<int, int, int>> figures{};
};

const QuoteCase quoteCases[] = {
    {"AStrayQuoteLinesAboveAnInchMark",
     {{1, "\"Big Burger"}, {5, "Pizza 12\""}},
     {1},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 2 (field %F)."},
    {"AStrayQuoteJustAboveAnInchMark",
     {{1, "\"Big Burger"}, {2, "Fries 12\""}},
     {1},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 2 (field %F)."},
    // A line cut short inside its name, a line above a record whose name ends in an inch mark.
    {"AStrayQuoteInALineCutShort",
     {{1, "\"Big"}, {3, "Wings 12\""}},
     {1},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 2 (field %F).",
     "\r\n",
     true,
     true},
    {"AStrayQuoteWithLfLineEnds",
     {{1, "\"Big Burger"}, {5, "Pizza 12\""}},
     {1},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 2 (field %F).",
     "\n"},
    {"AStrayQuoteWithCrLineEnds",
     {{1, "\"Big Burger"}, {5, "Pizza 12\""}},
     {1},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 2 (field %F).",
     "\r"},
    {"AStrayQuoteOnTheFirstLine",
     {{0, "\"Burger"}},
     {0},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 1 (field %F)."},
    {"AStrayQuoteOnTheLastLine",
     {{5, "\"Pizza"}},
     {5},
     "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as it opens a quote that is never "
     "closed: line 6 (field %F)."},
    {"TwoStrayQuotes",
     {{1, "\"Big Burger"}, {3, "\"Wings 12"}},
     {1, 3},
     "2 lines of the 'UNIV' POS file '%f' hold sales that were not read, as they open quotes that are "
     "never closed: line 2 (field %F) and line 4 (field %F)."},
    {"ANameOverThreeLines",
     {{1, "\"Big\r\nBacon\r\nBurger\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 2 to 4 (field %F of line 2).",
     "\r\n",
     true},
    {"DoubledQuotesBeginningALaterLine",
     {{1, "\"Pizza\r\n\"\"Big\"\" Large\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 2 to 3 (field %F of line 2).",
     "\r\n",
     true},
    {"ADoubledQuoteOpeningALaterLine",
     {{1, "\"Pizza\r\n\"\", Large\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 2 to 3 (field %F of line 2).",
     "\r\n",
     true},
    {"DoubledQuotesAfterALaterLinesComma",
     {{1, "\"Pizza\r\n103, \"\"Large\"\"\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 2 to 3 (field %F of line 2).",
     "\r\n",
     true},
    // Names as a spreadsheet writes them over two lines, whose second halves read as a sale of item 103
    // with the name's own figures: a name longer than any on one line, commas in both halves, and 80
    // characters with its line end. Each closes where its quote and delimiter stand, whatever its
    // length, and the sale is 105's: 13 x 13.25 = 172.25 on item 155.
    {"ALongNameOverTwoLines",
     {{4, "\"Margherita with Buffalo Mozzarella and Fresh Basil, thin\r\n103, Large\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 5 to 6 (field %F of line 5).",
     "\r\n",
     true,
     false,
     {{4, 13, 1325}}},
    {"ANameWithCommasInBothHalves",
     {{4, "\"Pizza, 14 in, thin\r\n103, Large\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 5 to 6 (field %F of line 5).",
     "\r\n",
     true,
     false,
     {{4, 13, 1325}}},
    {"ANameOf80CharactersOverTwoLines",
     {{4, "\"Margherita with Buffalo Mozzarella, Fresh Basil and Olive Oils, thin\r\n103, Large\""}},
     {},
     "In the 'UNIV' POS file '%f', 1 quoted field runs over line ends and was read whole, as a spreadsheet "
     "writes a name over lines: lines 5 to 6 (field %F of line 5).",
     "\r\n",
     true,
     false,
     {{4, 13, 1325}}},
};

// Every case in every format, but a case of names in a format that holds none.
struct FormatCase {
    SalesFormat format;
    QuoteCase file;
};

void PrintTo(const FormatCase& c, std::ostream* stream)
{
    *stream << c.format.link.name << "/" << c.file.name;
}

std::vector<FormatCase> formatCases()
{
    std::vector<FormatCase> cases;
    for (const SalesFormat& format : formats)
        for (const QuoteCase& file : quoteCases)
            if (holdsNames(format) || !file.namesOnly)
                cases.push_back({format, file});
    return cases;
}

class QuotedSalesFiles : public PosImportWindowTest {
protected:
    // The link "UNIV" reads `format` from a folder of its own; its items match the format's rows. The
    // list window stands on its Process Setups tab, on a setup that imports every link into lists,
    // skipping sales of no quantity and no value and listing unlinked ones.
    void openImport(const SalesFormat& format)
    {
        m_format = format;
        m_folder = path(QStringLiteral("exports")) + u'/';
        QDir().mkpath(m_folder);
        company().execute(
            QStringLiteral(
                "UPDATE [POS Register Types] SET [Module] = ?, [Input Path 32] = ?, [Setting 1] = ?, "
                "[Setting 2] = ? WHERE [Register Type] = 'UNIV'"),
            {Value(QString::fromUtf8(format.link.module)), Value(m_folder),
             Value(QString::fromUtf8(format.link.setting1)), Value(QString::fromUtf8(format.link.setting2))});
        company().execute(
            QStringLiteral("UPDATE Items SET [POS Register Number] = ?, [POS Record Type] = ? "
                           "WHERE [POS Register Type] = 'UNIV'"),
            {Value(QString::fromUtf8(format.registerNumber)), Value(QString::fromUtf8(format.recordType))});

        addStockList(QStringLiteral("OH"), 1);
        m_window = &openListWindow(QStringLiteral("OH00000001"));
        ui::testing::chooseTab(control<ui::TabStrip>(*m_window, QStringLiteral("VSIndexMain")),
                               ProcessSetupsTab);
        ui::testing::letEventsRun();
        const qint32 setup = control<ui::DataControl>(*m_window, QStringLiteral("datProcess"))
                                 .recordset()
                                 .value(u"Number")
                                 .toLong();
        company().execute(
            QStringLiteral(
                "UPDATE [General Setups] SET [Process] = 28, [Options Set] = True, N1 = -1, N2 = 0, "
                "N3 = 0, N4 = -1, N5 = -1, N10 = 0 WHERE [Number] = ?"),
            {Value(setup)});
        company().execute(
            QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'UNIV')"),
            {Value(QStringLiteral("POSImport %1").arg(setup))});
        control<ui::DataControl>(*m_window, QStringLiteral("datProcess")).refresh();
        ui::testing::letEventsRun();
    }

    // The user starts the import with the file of `sales` in the folder, and answers each box with Return
    // once read: the boxes' titles and texts.
    std::vector<ui::Message> import(const QByteArray& sales)
    {
        QFile file(m_folder + QString::fromUtf8(m_format.link.file));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sales);
        file.close();
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        clickButton(*m_window, "cmdStartProcess");
        ui::testing::letEventsRun();
        return boxes.answered();
    }

    // The lines of the sales lists made, in order.
    std::vector<ListLine> listLines()
    {
        std::vector<ListLine> lines;
        db::Recordset read = company().openRecordset(
            QStringLiteral(
                "SELECT b.[Item Record Number], b.Quantity, b.[Extended Amt] FROM [List Bodies] AS b "
                "WHERE b.[Type] = 'SS' ORDER BY b.[Serial Number], b.[Line Number]"),
            db::RecordsetType::Snapshot);
        for (; !read.eof(); read.moveNext())
            lines.push_back({.item = read.value(0).toLong(),
                             .quantity = read.value(1).toDouble(),
                             .cents = qRound64(read.value(2).toDouble() * 100)});
        return lines;
    }

    // The words of the closing box of a run that made one list, with `notice` after them.
    QString closingWords(const QString& notice) const
    {
        QString words = QStringLiteral("1 list was created.");
        if (!notice.isEmpty())
            words += QStringLiteral("\n\n") +
                     QString(notice)
                         .replace(QStringLiteral("%f"), QString::fromUtf8(m_format.link.file))
                         .replace(QStringLiteral("%F"), QString::number(nameField(m_format)));
        return words;
    }

    SalesFormat m_format{};
    QString m_folder;
    frmListMain* m_window = nullptr;
};

class QuotedNames : public QuotedSalesFiles, public testing::WithParamInterface<FormatCase> {};

TEST_P(QuotedNames, EverySaleLandsOnItsOwnItemAndEveryQuoteIsTold)
{
    const SalesFormat& format = GetParam().format;
    const QuoteCase& c = GetParam().file;
    openImport(format);
    std::vector<Sale> sales = sixSales();
    for (const auto& [at, name] : c.names)
        sales[std::size_t(at)].name = name;
    for (const auto& [at, quantity, cents] : c.figures) {
        sales[std::size_t(at)].quantity = quantity;
        sales[std::size_t(at)].cents = cents;
    }
    QByteArray file;
    std::vector<ListLine> expected;
    qint64 total = 0;
    for (std::size_t at = 0; at < sales.size(); ++at) {
        QByteArray line = saleLine(format, sales[at]);
        if (c.cutAfterNames && std::ranges::find(c.notRead, int(at)) != c.notRead.end())
            line.truncate(line.indexOf(sales[at].name) + sales[at].name.size());
        file += line + c.lineEnd;
        if (std::ranges::find(c.notRead, int(at)) != c.notRead.end())
            continue;
        expected.push_back(lineOf(sales[at]));
        total += expected.back().cents;
    }

    const std::vector<ui::Message> boxes = import(file);

    ASSERT_EQ(boxes.size(), 1u) << texts(boxes);
    EXPECT_EQ(boxes[0].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(boxes[0].text, closingWords(QString::fromUtf8(c.notice)));
    EXPECT_EQ(listLines(), expected);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Sum([Extended Amt]) FROM [List Bodies] WHERE [Type] = 'SS'")).toDouble(),
        double(total) / 100);
}

INSTANTIATE_TEST_SUITE_P(Formats, QuotedNames, testing::ValuesIn(formatCases()),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.format.link.name) + "_" + info.param.file.name;
                         });

class QuotedSalesFormats : public QuotedSalesFiles, public testing::WithParamInterface<SalesFormat> {};

// A day of 5,000 sales with one stray quote at sale 2,500 and an inch mark ending a name at sale 2,600:
// the list holds the other 4,999 sales, their count and total as the file's, and the box names the line.
TEST_P(QuotedSalesFormats, AStrayQuoteInADayOf5000SalesLosesOnlyItsOwnSale)
{
    const SalesFormat& format = GetParam();
    openImport(format);
    QByteArray file;
    qint64 total = 0;
    for (int at = 1; at <= 5000; ++at) {
        const Sale sale{.code = 101 + at % 6,
                        .name = at == 2500   ? "\"Big Burger"
                                : at == 2600 ? "Pizza 12\""
                                             : "Burger",
                        .quantity = 1 + at % 4,
                        .cents = 100 + at % 997};
        file += saleLine(format, sale) + "\r\n";
        if (at != 2500)
            total += lineOf(sale).cents;
    }

    const std::vector<ui::Message> boxes = import(file);

    ASSERT_EQ(boxes.size(), 1u) << texts(boxes);
    EXPECT_EQ(boxes[0].text, closingWords(QStringLiteral(
                                 "1 line of the 'UNIV' POS file '%f' holds a sale that was not read, as "
                                 "it opens a quote that is never closed: line 2500 (field %F).")));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'SS'")).toLong(), 4999);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Sum([Extended Amt]) FROM [List Bodies] WHERE [Type] = 'SS'")).toDouble(),
        double(total) / 100);
}

// A file cut inside a quoted name on its last line, with no line end after it: the link is refused naming
// the file and the record, and no list is made.
TEST_P(QuotedSalesFormats, AFileCutInsideAQuotedNameIsRefused)
{
    const SalesFormat& format = GetParam();
    openImport(format);
    std::vector<Sale> sales = sixSales();
    sales[5].name = "\"Pizza";
    QByteArray file;
    for (const Sale& sale : sales)
        file += saleLine(format, sale) + "\r\n";
    file.chop(2);
    const QByteArray lastLine = saleLine(format, sales[5]);
    file.chop(lastLine.size() - lastLine.indexOf("\"Pizza") - 4);

    const std::vector<ui::Message> boxes = import(file);

    ASSERT_EQ(boxes.size(), 2u) << texts(boxes);
    EXPECT_EQ(boxes[0].title, QStringLiteral("POS Import Error"));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Input past end of file: ")) &&
                boxes[0].text.contains(QString::fromUtf8(format.link.file)))
        << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[1].text, QStringLiteral("No POS types were processed succesfully."));
    EXPECT_TRUE(listLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, QuotedSalesFormats, testing::ValuesIn(formats),
                         [](const testing::TestParamInfo<SalesFormat>& info) {
                             return std::string(info.param.link.name);
                         });

} // namespace
