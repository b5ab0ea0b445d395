/*
 * Breaks a report's paragraphs and table rows into pages and paints those pages on a printer or
 * other paged device. The constructor walks the blocks once in order, measures them in points and
 * records where they stand; painting reads those records back and scales points to the device's
 * resolution. Both halves rely on the same fonts, paddings and frame, so a change to one has to be
 * made in the other. The layout keeps a reference to the document, which must outlive it.
 * renderReport does not set the paper, so preparePagedDevice belongs before it.
 */
#include "platform/ui/ReportLayout.h"

#include <algorithm>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ReportDocument.h"

namespace vesk::ui {

namespace {

constexpr double pointsPerInch = 72;
constexpr double referenceDpi = 1200;
// Points kept free around a cell's text. rowHeight allows for them when measuring and paintRow
// takes them off when drawing, so a 1 inch column leaves 72 - 2 * 3 = 66 points for text in both.
constexpr double cellPaddingX = 3;
constexpr double cellPaddingY = 1.5;
constexpr double borderWidth = 0.5;
// Line spacing of fixed-width report lines as a multiple of the font size, as typewriter fonts have.
constexpr double lineSpacing = 1.2;
// Sums of shares of a page may miss its height by rounding; this much over still fits.
constexpr double tolerance = 0.01;
constexpr int printerError = 482;

// Text is measured on an image of a printer's resolution: screen metrics are rounded to whole pixels
// and would page differently from the printer.
const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Text height in points, at least one line, wrapped at `width` points.
double textHeight(const QFont& font, const QString& text, double width)
{
    // 1200 / 72, about 16.67 device units to a point: widths are multiplied by it going in,
    // heights divided by it coming out.
    constexpr double scale = referenceDpi / pointsPerInch;
    const QFontMetricsF metrics(font, &referenceDevice());
    if (text.isEmpty())
        return metrics.height() / scale;
    // A width below one point, as in a column narrower than its padding, is raised to 1 so that
    // the rectangle stays valid; the height of 1e9 is too large to limit the text.
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0) * scale, 1e9), Qt::TextWordWrap, text);
    return std::max(bounds.height(), metrics.height()) / scale;
}

Qt::Alignment qtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The printable area in points, measured from the paper's top left corner. `bottom` is a position
// and not a height, so the usable height is bottom - top.
struct PageFrame {
    double left;
    double top;
    double width;
    double bottom;
};

// Paper of 8.5 by 11 inches with 1 inch margins gives left 72, top 72, width 6.5 * 72 = 468 and
// bottom 10 * 72 = 720.
PageFrame frameOf(const PageSetup& setup)
{
    const QMarginsF& margins = setup.margins;
    return {margins.left() * pointsPerInch, margins.top() * pointsPerInch,
            (setup.paper.width() - margins.left() - margins.right()) * pointsPerInch,
            (setup.paper.height() - margins.bottom()) * pointsPerInch};
}

} // namespace

bool isFixedPitchName(const QString& fontName)
{
    return fontName.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ||
           fontName.contains(QStringLiteral("Mono"), Qt::CaseInsensitive) ||
           fontName.contains(QStringLiteral("Console"), Qt::CaseInsensitive);
}

QString installedFamily(const QString& fontName)
{
    const QStringList families = QFontDatabase::families();
    if (!fontName.isEmpty() && families.contains(fontName, Qt::CaseInsensitive))
        return fontName;
    const bool fixed = isFixedPitchName(fontName);
    // Metric-compatible families first: the reports' columns were measured in the fonts they name.
    const QStringList likes =
        fixed ? QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                            QStringLiteral("Nimbus Mono PS"), QStringLiteral("FreeMono")}
              : QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arial"), QStringLiteral("FreeSans")};
    for (const QString& like : likes)
        if (families.contains(like, Qt::CaseInsensitive))
            return like;
    return QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont).family();
}

// Measuring and painting both get their fonts here, which keeps the wrapping of the text alike in
// both. A name the constructor did not resolve is looked up in the font database on the spot.
QFont ReportLayout::font(const QString& fontName, double points, bool bold) const
{
    const auto family = m_families.find(fontName);
    QFont font(family != m_families.end() ? family->second : installedFamily(fontName));
    // setPointSizeF needs a size above zero, so a style without a usable size gets 10 points.
    font.setPointSizeF(points > 0 ? points : 10);
    font.setBold(bold);
    // The test is on the name the report asks for, not on the family found for it, so a substitute
    // is treated as fixed pitch too.
    if (isFixedPitchName(fontName)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        // Columns of report lines line up only when every character advances alike.
        font.setKerning(false);
    }
    return font;
}

QFont ReportLayout::styleFont(const ReportStyle& style) const
{
    return font(style.fontName, style.fontSize, style.bold);
}

// The tallest cell sets the height: cells whose text measures 12 and 24 points give 24 + 2 * 1.5 =
// 27.
double ReportLayout::rowHeight(const ReportTable& table, const ReportRow& row) const
{
    double height = 0;
    // A row may have fewer or more cells than the table has columns; the surplus on either side is
    // passed over, and paintRow stops at the same cell.
    for (std::size_t column = 0; column < table.columns.size() && column < row.size(); ++column) {
        const ReportCell& cell = row[column];
        const double width = table.columns[column].width * pointsPerInch - 2 * cellPaddingX;
        height = std::max(height,
                          textHeight(font(table.style.fontName, cell.fontSize.value_or(table.style.fontSize),
                                          cell.bold.value_or(table.style.bold)),
                                     cell.text, width));
    }
    if (height == 0)
        height = textHeight(styleFont(table.style), {}, 1);
    return height + 2 * cellPaddingY;
}

double ReportLayout::linePitch(const PageSetup& setup, const ReportStyle& style)
{
    // A page's share for each line, but never more than a font's usual line spacing: a short page
    // setting must not spread a few lines over the whole page.
    const PageFrame frame = frameOf(setup);
    // With 648 points of printable height and a 10 point font, 60 lines per page give min(10.8,
    // 12) = 10.8, while 20 lines give min(32.4, 12) = 12. The lower bound of 1 keeps a style with
    // no line count from dividing by zero.
    return std::min((frame.bottom - frame.top) / std::max(style.linesPerPage, 1),
                    style.fontSize * lineSpacing);
}

ReportLayout::ReportLayout(const ReportDocument& document) : m_document(document)
{
    const PageSetup& setup = document.pageSetup();
    const PageFrame frame = frameOf(setup);
    const auto resolve = [this](const QString& fontName) {
        if (!m_families.contains(fontName))
            m_families.emplace(fontName, installedFamily(fontName));
    };
    resolve(document.footerStyle().fontName);
    for (const ReportBlock& block : document.blocks())
        std::visit([&](const auto& item) { resolve(item.style.fontName); }, block);

    // The first page exists before any block is placed: place() writes to the last page, and this
    // is also why pageCount() is at least one.
    m_pages.emplace_back();
    double y = frame.top;
    // Something besides a repeated heading is on the page: a block that does not fit moves on.
    bool pageTaken = false;
    int countedLines = 0;
    // An untaken page accepts any height. A block taller than a page thus runs over the bottom
    // edge instead of leaving an empty page before it.
    const auto fits = [&](double height) { return !pageTaken || y + height <= frame.bottom + tolerance; };
    const auto newPage = [&] {
        m_pages.emplace_back();
        y = frame.top;
        pageTaken = false;
        countedLines = 0;
    };
    // A repeated heading takes height but leaves the page untaken, so the row that caused the
    // break is placed under it even when the two together are too tall.
    const auto place = [&](int block, int row, double height, bool repeated) {
        m_pages.back().items.push_back({block, row, y, height, repeated});
        y += height;
        pageTaken = pageTaken || !repeated;
    };

    const std::vector<ReportBlock>& blocks = document.blocks();
    for (int block = 0; block < int(blocks.size()); ++block) {
        if (const auto* paragraph = std::get_if<ReportParagraph>(&blocks[std::size_t(block)])) {
            const ReportStyle& style = paragraph->style;
            const double height = style.linesPerPage > 0
                                      ? linePitch(setup, style)
                                      : style.spaceBefore +
                                            textHeight(styleFont(style), paragraph->text, frame.width) +
                                            style.spaceAfter;
            const bool counted = style.linesPerPage > 0;
            if (!fits(height) || (counted && countedLines >= style.linesPerPage))
                newPage();
            place(block, -1, height, false);
            countedLines += counted ? 1 : 0;
            continue;
        }
        const auto& table = std::get<ReportTable>(blocks[std::size_t(block)]);
        const double headingHeight = table.heading ? rowHeight(table, *table.heading) : 0;
        if (table.heading) {
            // A heading never stands alone at the foot of a page.
            const double first = table.body.empty() ? 0 : rowHeight(table, table.body.front());
            if (!fits(headingHeight + first))
                newPage();
            place(block, 0, headingHeight, false);
        }
        for (int row = 1; row <= int(table.body.size()); ++row) {
            const double height = rowHeight(table, table.body[std::size_t(row - 1)]);
            if (!fits(height)) {
                newPage();
                if (table.heading)
                    place(block, 0, headingHeight, true);
            }
            place(block, row, height, false);
        }
    }
}

// `index` counts from 0 and must be below pageCount(). Changes to font, pen and brush are undone
// on return by the save and restore pair.
void ReportLayout::paintPage(QPainter& painter, int index) const
{
    painter.save();
    // Device units to a point: 600 dots per inch give 600 / 72, about 8.33.
    const double sx = painter.device()->logicalDpiX() / pointsPerInch;
    const double sy = painter.device()->logicalDpiY() / pointsPerInch;
    const PageFrame frame = frameOf(m_document.pageSetup());
    for (const PageItem& item : m_pages[std::size_t(index)].items) {
        const ReportBlock& block = m_document.blocks()[std::size_t(item.block)];
        const auto* paragraph = std::get_if<ReportParagraph>(&block);
        if (!paragraph) {
            paintRow(painter, item);
            continue;
        }
        const ReportStyle& style = paragraph->style;
        painter.setFont(styleFont(style));
        painter.setPen(Qt::black);
        if (style.linesPerPage > 0) {
            // One line, centred in its share of the page and never wrapped: its blanks are columns.
            const QFontMetricsF metrics(painter.font(), painter.device());
            // With a share of 10.8 units and a font 12 high, the text starts 0.6 above its share
            // and spills evenly over both edges; adding the ascent turns that top into a baseline.
            const double baseline =
                item.top * sy + (item.height * sy - metrics.height()) / 2 + metrics.ascent();
            painter.drawText(QPointF(frame.left * sx, baseline), paragraph->text);
        } else {
            // The spacing that the constructor counted into the height is taken off again, leaving
            // the text its measured box.
            const QRectF area(frame.left * sx, (item.top + style.spaceBefore) * sy, frame.width * sx,
                              (item.height - style.spaceBefore - style.spaceAfter) * sy);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, paragraph->text);
        }
    }
    paintFooter(painter, index);
    painter.restore();
}

void ReportLayout::paintRow(QPainter& painter, const PageItem& item) const
{
    const double sx = painter.device()->logicalDpiX() / pointsPerInch;
    const double sy = painter.device()->logicalDpiY() / pointsPerInch;
    const auto& table = std::get<ReportTable>(m_document.blocks()[std::size_t(item.block)]);
    const ReportRow& row = table.row(item.row);
    double x = frameOf(m_document.pageSetup()).left;
    for (std::size_t column = 0; column < table.columns.size() && column < row.size(); ++column) {
        const ReportCell& cell = row[column];
        const double width = table.columns[column].width * pointsPerInch;
        const QRectF area(x * sx, item.top * sy, width * sx, item.height * sy);
        if (cell.backColor)
            painter.fillRect(area, *cell.backColor);
        painter.setFont(font(table.style.fontName, cell.fontSize.value_or(table.style.fontSize),
                             cell.bold.value_or(table.style.bold)));
        painter.setPen(Qt::black);
        const QRectF textArea =
            area.adjusted(cellPaddingX * sx, cellPaddingY * sy, -cellPaddingX * sx, -cellPaddingY * sy);
        painter.drawText(textArea,
                         qtAlignment(cell.alignment.value_or(table.columns[column].alignment)) |
                             Qt::AlignTop | Qt::TextWordWrap,
                         cell.text);
        if (cell.borders.value_or(table.borders)) {
            painter.setPen(QPen(Qt::black, borderWidth * sx));
            // A brush left on the painter would make drawRect fill the cell over its text.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area);
        }
        x += width;
    }
}

void ReportLayout::paintFooter(QPainter& painter, int index) const
{
    if (m_document.footer().isEmpty())
        return;
    const double sx = painter.device()->logicalDpiX() / pointsPerInch;
    const double sy = painter.device()->logicalDpiY() / pointsPerInch;
    const PageSetup& setup = m_document.pageSetup();
    const PageFrame frame = frameOf(setup);
    const ReportStyle& style = m_document.footerStyle();
    painter.setFont(styleFont(style));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Measured up from the paper's lower edge: 11 inches of paper and a footerBaseline of 0.5 put
    // it at 10.5 * 72 = 756 points.
    const double baseline = (setup.paper.height() - setup.footerBaseline) * pointsPerInch * sy;
    const double left = frame.left * sx;
    const double right = (frame.left + frame.width) * sx;
    const QString texts[] = {m_document.footerPart(0, index + 1), m_document.footerPart(1, index + 1),
                             m_document.footerPart(2, index + 1)};
    painter.drawText(QPointF(left, baseline), texts[0]);
    // Centred between the margins, not on the paper: from 72 to 540 with a text 40 wide it starts
    // at (72 + 540 - 40) / 2 = 286.
    painter.drawText(QPointF((left + right - metrics.horizontalAdvance(texts[1])) / 2, baseline), texts[1]);
    painter.drawText(QPointF(right - metrics.horizontalAdvance(texts[2]), baseline), texts[2]);
}

void preparePagedDevice(QPagedPaintDevice& device, const PageSetup& setup)
{
    // Full-page mode first: a printer refuses margins below its own until it is in it.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(
        QPageLayout(QPageSize(setup.paper, QPageSize::Inch), QPageLayout::Portrait, QMarginsF()));
}

ProcessOutcome renderReport(const ReportDocument& document, QPagedPaintDevice& device,
                            const std::function<bool(int, int)>& beforePage)
{
    const ReportLayout& layout = document.layout();
    const int count = layout.pageCount();
    // Asked before painting begins, so stopping at the first page leaves the device untouched.
    if (beforePage && !beforePage(1, count))
        return ProcessOutcome::Stopped;
    QPainter painter;
    if (!painter.begin(&device))
        throw RuntimeError(printerError, QStringLiteral("Printer error"));
    for (int page = 0; page < count; ++page) {
        if (page > 0) {
            // The question comes before newPage, so a stop adds no blank page. Devices other than
            // a QPrinter are merely ended with the pages painted so far.
            if (beforePage && !beforePage(page + 1, count)) {
                // A cancelled print job prints nothing rather than a part of the report.
                if (auto* printer = dynamic_cast<QPrinter*>(&device))
                    printer->abort();
                painter.end();
                return ProcessOutcome::Stopped;
            }
            device.newPage();
        }
        layout.paintPage(painter, page);
    }
    painter.end();
    return ProcessOutcome::Done;
}

} // namespace vesk::ui
