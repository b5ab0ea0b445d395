/*
 * Writes a report document as RTF bytes, from the font, colour and style tables through the page
 * setup and footer to the blocks in document order. Tables gathers fonts and colours from the
 * whole document first, so that the numbers used in the text refer to entries already written at
 * the top. The small helpers return fragments of RTF and share no other state. Line wrapping and
 * page breaks are left to the word processor, except that ReportLayout supplies the line pitch and
 * page starts of paragraphs paged by count.
 */
#include <cmath>
#include <set>
#include <vector>

#include "platform/ui/ReportDocument.h"
#include "platform/ui/ReportExport.h"
#include "platform/ui/ReportLayout.h"

namespace vesk::ui {

namespace {

// RTF measures lengths in twips, 1440 to the inch and so 20 to the point.
constexpr double twipsPerInch = 1440;
constexpr double twipsPerPoint = 20;
constexpr int cellGap = 60; // twips on each side of a cell's text, as the preview's padding
constexpr int footerDistance = 576;

int twips(double inches)
{
    return int(std::lround(inches * twipsPerInch));
}

QByteArray numberText(long value)
{
    return QByteArray::number(qlonglong(value));
}

// Text as RTF: control characters escaped, anything beyond 7 bits as a Unicode escape with '?' for
// readers that cannot show it. Blanks are text in RTF and stay as they are.
QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code == u'\n') {
            out += "\\line ";
        } else if (code == u'\t') {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x7F) {
            out += char(code);
        } else if (code >= 0x80) {
            // The number is a signed 16-bit one in RTF, so codes above 0x7FFF turn negative:
            // 0xFFFD is written as -3. A character outside the basic plane goes out as its two
            // surrogates, each with its own '?'.
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        }
    }
    // Other control characters, such as a carriage return or 0x7F, match no branch above and are
    // left out.
    return out;
}

// Numbers the document's fonts and colours in the order they are first met. The constructor fills
// both lists through font() and color(); after that the const lookups are used, so the numbers in
// the written tables stay valid for the whole text.
class Tables {
public:
    explicit Tables(const ReportDocument& document)
    {
        for (const auto& [name, style] : document.styles())
            font(style.fontName);
        font(document.footerStyle().fontName);
        for (const ReportBlock& block : document.blocks()) {
            if (const auto* paragraph = std::get_if<ReportParagraph>(&block)) {
                font(paragraph->style.fontName);
                continue;
            }
            const auto& table = std::get<ReportTable>(block);
            font(table.style.fontName);
            const auto colorsOf = [this](const ReportRow& row) {
                for (const ReportCell& cell : row)
                    if (cell.backColor)
                        color(*cell.backColor);
            };
            if (table.heading)
                colorsOf(*table.heading);
            for (const ReportRow& row : table.body)
                colorsOf(row);
        }
        // The default font (\deff0) must exist even in a document that names none.
        if (m_fonts.empty())
            m_fonts.push_back(QStringLiteral("Tahoma"));
    }

    int font(const QString& name)
    {
        // A style never given a font prints in the document's first one.
        if (name.isEmpty())
            return 0;
        for (int index = 0; index < int(m_fonts.size()); ++index)
            if (m_fonts[std::size_t(index)] == name)
                return index;
        m_fonts.push_back(name);
        return int(m_fonts.size()) - 1;
    }

    int fontOf(const QString& name) const
    {
        for (int index = 0; index < int(m_fonts.size()); ++index)
            if (m_fonts[std::size_t(index)] == name)
                return index;
        return 0;
    }

    // Colour 0 is the reader's automatic colour.
    int color(const QColor& color)
    {
        for (int index = 0; index < int(m_colors.size()); ++index)
            if (m_colors[std::size_t(index)] == color)
                return index + 1;
        m_colors.push_back(color);
        // The size after adding equals the new colour's number: the first colour gets 1.
        return int(m_colors.size());
    }

    int colorOf(const QColor& color) const
    {
        for (int index = 0; index < int(m_colors.size()); ++index)
            if (m_colors[std::size_t(index)] == color)
                return index + 1;
        return 0;
    }

    // The names are those the report asks for, not the families installed here; the family class
    // and pitch help a reader choose a substitute.
    QByteArray fontTable() const
    {
        QByteArray out = "{\\fonttbl";
        for (int index = 0; index < int(m_fonts.size()); ++index) {
            const QString& name = m_fonts[std::size_t(index)];
            out += "{\\f" + QByteArray::number(index) +
                   (isFixedPitchName(name) ? "\\fmodern\\fprq1" : "\\fswiss\\fprq2") + "\\fcharset0 " +
                   escaped(name) + ";}";
        }
        return out + "}\n";
    }

    QByteArray colorTable() const
    {
        // The lone semicolon is the empty entry 0, which is why stored colours are numbered from
        // 1.
        QByteArray out = "{\\colortbl;";
        for (const QColor& color : m_colors)
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        return out + "}\n";
    }

private:
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colors;
};

// RTF gives font sizes in half points, so 10.5 becomes \fs21.
QByteArray fontSize(double points)
{
    return "\\fs" + numberText(std::lround(points * 2));
}

// Ends in an open control word: the caller must add a blank before the text, or its first letters
// could be read as part of that word.
QByteArray characterFormat(const Tables& tables, const QString& fontName, double points, bool bold)
{
    return "\\f" + QByteArray::number(tables.fontOf(fontName)) + fontSize(points) + (bold ? "\\b" : "");
}

QByteArray paragraphFormat(const PageSetup& setup, const ReportStyle& style)
{
    QByteArray out = "\\sb" + numberText(std::lround(style.spaceBefore * twipsPerPoint)) + "\\sa" +
                     numberText(std::lround(style.spaceAfter * twipsPerPoint));
    // Exact line spacing, rounded down so that the page's count of lines still fits.
    if (style.linesPerPage > 0)
        out += "\\sl-" + numberText(long(std::floor(ReportLayout::linePitch(setup, style) * twipsPerPoint))) +
               "\\slmult0";
    return out;
}

QByteArray alignment(Alignment value)
{
    switch (value) {
    case Alignment::Centre:
        return "\\qc";
    case Alignment::Right:
        return "\\qr";
    case Alignment::Left:
        break;
    }
    return "\\ql";
}

// RTF wants a row's cell definitions before its contents, hence two passes. Both loops must stop
// at the same cell so that \cellx and \cell match in number.
QByteArray rowRtf(const Tables& tables, const ReportTable& table, const ReportRow& row, bool heading)
{
    QByteArray out = "\\trowd\\trgaph" + QByteArray::number(cellGap) + "\\trleft0";
    // \trhdr lets the reader repeat the row on the pages the table continues on, so the heading is
    // written once and the layout's repeated headings are not used.
    if (heading)
        out += "\\trhdr";
    out += '\n';
    int right = 0;
    for (std::size_t column = 0; column < table.columns.size() && column < row.size(); ++column) {
        const ReportCell& cell = row[column];
        if (cell.borders.value_or(table.borders))
            out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                   "\\clbrdrr\\brdrs\\brdrw10";
        if (cell.backColor)
            out += "\\clcbpat" + QByteArray::number(tables.colorOf(*cell.backColor));
        // \cellx takes the right edge from the row's start, not a width: columns of 1.5 and 2
        // inches give 2160 and 5040.
        right += twips(table.columns[column].width);
        out += "\\cellx" + QByteArray::number(right) + '\n';
    }
    for (std::size_t column = 0; column < table.columns.size() && column < row.size(); ++column) {
        const ReportCell& cell = row[column];
        // \pard\plain clears what the previous cell set, so its bold or alignment does not carry
        // over.
        out += "\\pard\\plain\\intbl" + alignment(cell.alignment.value_or(table.columns[column].alignment)) +
               characterFormat(tables, table.style.fontName, cell.fontSize.value_or(table.style.fontSize),
                               cell.bold.value_or(table.style.bold)) +
               ' ' + escaped(cell.text) + "\\cell\n";
    }
    return out + "\\row\n";
}

QByteArray footerRtf(const ReportDocument& document, const Tables& tables)
{
    const PageSetup& setup = document.pageSetup();
    const int width = twips(setup.paper.width() - setup.margins.left() - setup.margins.right());
    const ReportStyle& style = document.footerStyle();
    // Two tab stops stand in for the painted centre and right positions: a 6.5 inch text width
    // gives a centred stop at 4680 and a right one at 9360 twips.
    QByteArray out = "{\\footer\\pard\\plain\\tqc\\tx" + QByteArray::number(width / 2) + "\\tqr\\tx" +
                     QByteArray::number(width) +
                     characterFormat(tables, style.fontName, style.fontSize, style.bold) + ' ';
    const QStringList parts = document.footer().split(u'|');
    for (int part = 0; part < 3; ++part) {
        if (part > 0)
            out += "\\tab ";
        // The pieces around a %d are joined by a page number field: "Page %d" splits into "Page "
        // and an empty piece, with the field between them.
        const QStringList pieces =
            part < parts.size() ? parts[part].split(QStringLiteral("%d")) : QStringList();
        for (int piece = 0; piece < pieces.size(); ++piece) {
            if (piece > 0)
                out += "{\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}";
            out += escaped(pieces[piece]);
        }
    }
    return out + "\\par}\n";
}

} // namespace

QByteArray reportToRtf(const ReportDocument& document)
{
    const PageSetup& setup = document.pageSetup();
    const Tables tables(document);

    // The style sheet names the document's styles; "Normal" is style 0 as word processors expect.
    std::vector<QString> styleNames;
    // Two passes over the styles put "Normal" first; without a style of that name, the first of
    // the others becomes 0.
    for (const auto& entry : document.styles())
        if (entry.first == u"Normal")
            styleNames.push_back(entry.first);
    for (const auto& entry : document.styles())
        if (entry.first != u"Normal")
            styleNames.push_back(entry.first);
    const auto styleNumber = [&](const QString& name) -> int {
        for (int index = 0; index < int(styleNames.size()); ++index)
            if (styleNames[std::size_t(index)] == name)
                return index;
        return -1;
    };

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    out += tables.fontTable();
    out += tables.colorTable();
    // The styles carry no font: every paragraph names its own, and LibreOffice widens the blanks of a
    // paragraph that takes a fixed-pitch font from its style alone, which breaks the report's columns.
    out += "{\\stylesheet";
    for (int index = 0; index < int(styleNames.size()); ++index) {
        const ReportStyle& style = document.style(styleNames[std::size_t(index)]);
        out += "{\\s" + QByteArray::number(index) + paragraphFormat(setup, style) + fontSize(style.fontSize) +
               (style.bold ? "\\b" : "") + ' ' + escaped(styleNames[std::size_t(index)]) + ";}";
    }
    out += "}\n";
    out += "\\paperw" + QByteArray::number(twips(setup.paper.width())) + "\\paperh" +
           QByteArray::number(twips(setup.paper.height())) + "\\margl" +
           QByteArray::number(twips(setup.margins.left())) + "\\margr" +
           QByteArray::number(twips(setup.margins.right())) + "\\margt" +
           QByteArray::number(twips(setup.margins.top())) + "\\margb" +
           QByteArray::number(twips(setup.margins.bottom())) + '\n';
    out += "\\sectd\\footery" + QByteArray::number(footerDistance) + '\n';
    if (!document.footer().isEmpty())
        out += footerRtf(document, tables);

    // Lines paged by count start their pages where the preview does; everything else flows.
    std::set<int> pageStarts;
    const std::vector<ReportPage>& pages = document.layout().pages();
    // The first page needs no break, and a page that opens with a table row is passed over because
    // rows flow on their own.
    for (std::size_t page = 1; page < pages.size(); ++page)
        if (!pages[page].items.empty() && pages[page].items.front().row < 0)
            pageStarts.insert(pages[page].items.front().block);

    const std::vector<ReportBlock>& blocks = document.blocks();
    for (int index = 0; index < int(blocks.size()); ++index) {
        if (const auto* paragraph = std::get_if<ReportParagraph>(&blocks[std::size_t(index)])) {
            const ReportStyle& style = paragraph->style;
            out += "\\pard\\plain";
            if (const int number = styleNumber(paragraph->styleName); number >= 0)
                out += "\\s" + QByteArray::number(number);
            if (style.linesPerPage > 0 && pageStarts.contains(index))
                out += "\\pagebb";
            // The formatting is repeated beside \s because an RTF reader takes it from the
            // paragraph, not from the style sheet.
            out += paragraphFormat(setup, style) +
                   characterFormat(tables, style.fontName, style.fontSize, style.bold) + ' ' +
                   escaped(paragraph->text) + "\\par\n";
            continue;
        }
        const auto& table = std::get<ReportTable>(blocks[std::size_t(index)]);
        if (table.heading)
            out += rowRtf(tables, table, *table.heading, true);
        for (const ReportRow& row : table.body)
            out += rowRtf(tables, table, row, false);
        // Word processors want a paragraph after a table that ends the document.
        out += index + 1 == int(blocks.size()) ? "\\pard\\plain\\par\n" : "\\pard\\plain\n";
    }
    return out + "}\n";
}

} // namespace vesk::ui
