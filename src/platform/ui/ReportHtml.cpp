/*
 * Turns a laid-out report into one HTML document with its style sheet inside. reportToHtml() walks
 * the pages of the document's layout and writes a block for each, sending table rows through
 * tableHtml() and cellHtml() and grouping fixed-width lines. Along the way StyleClasses hands out
 * a class name for each style it meets. The body therefore has to be finished before the style
 * rules are written, although they stand ahead of it in the result.
 */
#include <vector>

#include <QRegularExpression>

#include "platform/ui/ReportDocument.h"
#include "platform/ui/ReportExport.h"
#include "platform/ui/ReportLayout.h"

namespace vesk::ui {

namespace {

// Six significant digits without trailing zeros: 0.75 stays "0.75" and a third becomes "0.333333".
// QString::number ignores the user's locale, so the decimal sign is the point CSS requires.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString inches(double value)
{
    return number(value) + QStringLiteral("in");
}

// Paragraph, cell and footer text all pass through here, so "<" or "&" in a report shows as itself
// instead of being read as markup.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// There is no default case, so a compiler can warn when an alignment is added to the enum and not
// handled here.
QString alignmentCss(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre:
        return QStringLiteral("center");
    case Alignment::Right:
        return QStringLiteral("right");
    case Alignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// An empty font name gives the fallbacks alone; otherwise the name is quoted and put in front of
// them.
QString fontFamilyCss(const QString& fontName)
{
    // The report's own font first; like fonts for machines without it.
    const QString fallbacks = isFixedPitchName(fontName)
                                  ? QStringLiteral("\"Liberation Mono\", \"DejaVu Sans Mono\", monospace")
                                  : QStringLiteral("\"DejaVu Sans\", \"Liberation Sans\", sans-serif");
    return fontName.isEmpty() ? fallbacks : u'"' + fontName + QStringLiteral("\", ") + fallbacks;
}

// A CSS class for every style the document's text uses, named after the style; a style redefined
// between uses gets a second class.
class StyleClasses {
public:
    // An entry matches only when both name and settings agree. "Report Title" becomes
    // "style-report-title", and a name without ASCII letters or digits becomes plain "style".
    QString classOf(const QString& name, const ReportStyle& style)
    {
        for (const Entry& entry : m_entries)
            if (entry.name == name && entry.style == style)
                return entry.className;
        QString base = QStringLiteral("style");
        for (const QString& word :
             name.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
            base += u'-' + word;
        QString className = base;
        // Numbers are tried until one is free, since different names can lead to the same class.
        // If "Title 2" already holds "style-title-2", a redefined "Title" moves on to
        // "style-title-3".
        for (int suffix = 2; taken(className); ++suffix)
            className = base + u'-' + QString::number(suffix);
        m_entries.push_back({name, style, className});
        return className;
    }

    // Covers only the styles classOf() has seen so far, so it must be called after the last use of
    // a class.
    QString css(const PageSetup& setup) const
    {
        QString css;
        for (const Entry& entry : m_entries) {
            const ReportStyle& style = entry.style;
            css += u'.' + entry.className + QStringLiteral(" { font-family: ") +
                   fontFamilyCss(style.fontName) + QStringLiteral("; font-size: ") + number(style.fontSize) +
                   QStringLiteral("pt; font-weight: ") +
                   (style.bold ? QStringLiteral("bold") : QStringLiteral("normal")) +
                   QStringLiteral("; margin: ") + number(style.spaceBefore) + QStringLiteral("pt 0 ") +
                   number(style.spaceAfter) + QStringLiteral("pt 0;");
            // The pitch comes from ReportLayout, which also made the pages. With 0 lines per page
            // no line height is written and the browser uses its own.
            if (style.linesPerPage > 0)
                css += QStringLiteral(" line-height: ") +
                       QString::number(ReportLayout::linePitch(setup, style), 'f', 2) + QStringLiteral("pt;");
            css += QStringLiteral(" }\n");
        }
        return css;
    }

private:
    struct Entry {
        QString name;
        ReportStyle style;
        QString className;
    };

    bool taken(const QString& className) const
    {
        for (const Entry& entry : m_entries)
            if (entry.className == className)
                return true;
        return false;
    }

    // In order of first use, which is also the order of the rules in the style sheet.
    std::vector<Entry> m_entries;
};

// The alignment is always written, falling back to the column's. Size, weight and shade appear
// only when the cell sets them, so otherwise the table's class decides.
QString cellHtml(const ReportTable& table, const ReportCell& cell, const ReportColumn& column, bool heading)
{
    QStringList css{QStringLiteral("text-align: ") + alignmentCss(cell.alignment.value_or(column.alignment))};
    if (cell.fontSize)
        css << QStringLiteral("font-size: ") + number(*cell.fontSize) + QStringLiteral("pt");
    if (cell.bold)
        css << QStringLiteral("font-weight: ") +
                   (*cell.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (cell.backColor)
        css << QStringLiteral("background-color: ") + cell.backColor->name();
    // The cell's own setting wins either way: false removes the border in a bordered table, true
    // adds one in a table without.
    if (cell.borders.value_or(table.borders))
        css << QStringLiteral("border: 0.5pt solid #000000");
    const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
    // Escaping comes before the line breaks are replaced; the other way round the <br> tags would
    // be escaped and shown as text.
    return u'<' + tag + QStringLiteral(" style=\"") + css.join(QStringLiteral("; ")) + QStringLiteral("\">") +
           escaped(cell.text).replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</") + tag + u'>';
}

// The rows of one table that stand on one page, as a table of their own.
QString tableHtml(const ReportTable& table, const QString& className, const std::vector<int>& rows)
{
    // The table is as wide as its columns together: 3, 0.75 and 3 inches give 6.75in.
    double width = 0;
    QString columns;
    for (const ReportColumn& column : table.columns) {
        width += column.width;
        columns += QStringLiteral("<col style=\"width: ") + inches(column.width) + QStringLiteral("\">");
    }
    QString html = QStringLiteral("<table class=\"") + className + QStringLiteral("\" style=\"width: ") +
                   inches(width) + QStringLiteral("\">\n<colgroup>") + columns +
                   QStringLiteral("</colgroup>\n");
    for (int row : rows) {
        // Row 0 is read straight from the optional heading, so the list may contain 0 only for a
        // table that has one.
        const ReportRow& cells = table.row(row);
        html += QStringLiteral("<tr>");
        // Bounded by the columns and the cells alike, as each cell is written with its column's
        // settings.
        for (std::size_t column = 0; column < table.columns.size() && column < cells.size(); ++column)
            html += cellHtml(table, cells[column], table.columns[column], row == 0);
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

} // namespace

// Builds the body first and the head afterwards, joining them at the end. Page breaks are taken
// from the layout, not worked out here.
QString reportToHtml(const ReportDocument& document)
{
    const PageSetup& setup = document.pageSetup();
    const std::vector<ReportBlock>& blocks = document.blocks();
    StyleClasses classes;
    QString body;
    const std::vector<ReportPage>& pages = document.layout().pages();
    for (int page = 0; page < int(pages.size()); ++page) {
        body += QStringLiteral("<div class=\"page\">\n");
        const std::vector<PageItem>& items = pages[std::size_t(page)].items;
        // The loop has no step of its own: each branch below must move `at` past the items it
        // wrote, or the loop would not end.
        for (std::size_t at = 0; at < items.size();) {
            const ReportBlock& block = blocks[std::size_t(items[at].block)];
            if (const auto* table = std::get_if<ReportTable>(&block)) {
                std::vector<int> rows;
                const int index = items[at].block;
                // Neighbouring items of the same block are the rows of one table on this page. A
                // table running over several pages gives a separate HTML table on each, with the
                // same class.
                for (; at < items.size() && items[at].block == index; ++at)
                    rows.push_back(items[at].row);
                body += tableHtml(*table, classes.classOf(table->styleName, table->style), rows);
                continue;
            }
            const auto& paragraph = std::get<ReportParagraph>(block);
            const QString className = classes.classOf(paragraph.styleName, paragraph.style);
            // Proportional text gets a <p> for every paragraph; only fixed-width lines are
            // gathered into a shared block.
            if (!isFixedPitchName(paragraph.style.fontName)) {
                body += QStringLiteral("<p class=\"") + className + QStringLiteral("\">") +
                        escaped(paragraph.text) + QStringLiteral("</p>\n");
                ++at;
                continue;
            }
            // Fixed-width lines of one style go into one <pre>: the line break right after the tag is
            // dropped by every browser, so a first empty line survives, and each line ends with one.
            body += QStringLiteral("<pre class=\"") + className + QStringLiteral("\">\n");
            // Starts again at the current item, which always matches itself, so at least one line
            // is taken. A table, another style or the end of the page closes the run, and the
            // outer loop carries on from there.
            for (; at < items.size(); ++at) {
                const auto* line = std::get_if<ReportParagraph>(&blocks[std::size_t(items[at].block)]);
                if (!line || line->styleName != paragraph.styleName || !(line->style == paragraph.style))
                    break;
                body += escaped(line->text) + u'\n';
            }
            body += QStringLiteral("</pre>\n");
        }
        // Repeated on every page. Its style may be used nowhere else, so this too can add a class.
        if (!document.footer().isEmpty()) {
            body += QStringLiteral("<table class=\"footer ") +
                    classes.classOf(document.footerStyleName(), document.footerStyle()) +
                    QStringLiteral("\"><tr>");
            const char* const sides[] = {"left", "centre", "right"};
            for (int part = 0; part < 3; ++part)
                body += QStringLiteral("<td class=\"") + QLatin1String(sides[part]) + QStringLiteral("\">") +
                        escaped(document.footerPart(part, page + 1)) + QStringLiteral("</td>");
            body += QStringLiteral("</tr></table>\n");
        }
        body += QStringLiteral("</div>\n");
    }

    const QMarginsF& margins = setup.margins;
    // A CSS width leaves out the padding, so the margins are taken off here and come back as
    // padding. By default 8.5 less 0.75 on either side gives 7 inches.
    const double width = setup.paper.width() - margins.left() - margins.right();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Vesk Report</title>\n<style>\n"
                                  "body { margin: 0; background: #ffffff; color: #000000; }\n");
    // CSS reads the four paddings as top, right, bottom, left.
    html += QStringLiteral(".page { width: ") + inches(width) + QStringLiteral("; padding: ") +
            inches(margins.top()) + u' ' + inches(margins.right()) + u' ' + inches(margins.bottom()) + u' ' +
            inches(margins.left()) + QStringLiteral("; page-break-after: always; }\n");
    // The last page forces no break, which could otherwise print an empty sheet. pre-wrap keeps
    // the blanks in paragraphs, and the inherited weight stops browsers from making heading cells
    // bold by themselves.
    html += QStringLiteral(".page:last-child { page-break-after: auto; }\n"
                           "@media screen { .page { border-bottom: 1px solid #c0c0c0; } }\n"
                           "p { white-space: pre-wrap; }\n"
                           "pre { white-space: pre; }\n"
                           "table { border-collapse: collapse; table-layout: fixed; }\n"
                           "td, th { padding: 1.5pt 3pt; vertical-align: top; font-weight: inherit; "
                           "overflow-wrap: break-word; }\n");
    // ".footer td" is more specific than the general "td, th" rule, so footer cells lose their
    // padding and line up with the page margins.
    html += QStringLiteral(".footer { width: ") + inches(width) +
            QStringLiteral("; margin-top: 12pt; }\n"
                           ".footer td { padding: 0; }\n"
                           ".footer .left { text-align: left; }\n"
                           ".footer .centre { text-align: center; }\n"
                           ".footer .right { text-align: right; }\n");
    // By now the body, footers included, has asked for each class it uses, so no rule is left out.
    html += classes.css(setup);
    html += QStringLiteral("</style>\n</head>\n<body>\n") + body + QStringLiteral("</body>\n</html>\n");
    return html;
}

} // namespace vesk::ui
