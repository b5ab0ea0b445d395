#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace vesk::ui {

class ReportLayout;

enum class Alignment { Left, Centre, Right };

// The file types a report can be written to, numbered as the program's settings number them.
enum class ExportFormat { Html = 1, Rtf = 4 };

// The program holds colours as 32-bit values with red in the low byte (0x00BBGGRR).
constexpr qint32 rgbColor(int red, int green, int blue)
{
    return qint32(red & 0xFF) | qint32(green & 0xFF) << 8 | qint32(blue & 0xFF) << 16;
}
QColor colorFromValue(qint32 value);

// The font and paragraph settings a paragraph is written with. Sizes and spacings are in points.
struct ReportStyle {
    QString fontName;
    double fontSize = 10;
    bool bold = false;
    double spaceBefore = 0;
    double spaceAfter = 0;
    // Fixed-width report lines are paged as the printer paged them: this many lines of the style fill
    // a page (their pitch follows from it). 0 pages by the font's own line height.
    int linesPerPage = 0;

    bool operator==(const ReportStyle&) const = default;
};

struct ReportParagraph {
    QString text;
    QString styleName;
    ReportStyle style;
};

struct ReportCell {
    QString text; // "\n" starts a new line inside the cell
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<Alignment> alignment; // the column's when unset
    std::optional<QColor> backColor;    // none: not shaded
    std::optional<bool> borders;        // the table's when unset
};

struct ReportColumn {
    double width = 1; // inches
    Alignment alignment = Alignment::Left;
};

using ReportRow = std::vector<ReportCell>;

struct ReportTable {
    std::vector<ReportColumn> columns;
    std::optional<ReportRow> heading; // repeated at the top of every page the table continues on
    std::vector<ReportRow> body;
    bool borders = true;
    // The style in force when the table was started gives its font.
    QString styleName;
    ReportStyle style;

    // A row by its number: 0 the heading, 1.. the body.
    const ReportRow& row(int number) const { return number == 0 ? *heading : body[std::size_t(number - 1)]; }
};

using ReportBlock = std::variant<ReportParagraph, ReportTable>;

// Paper and margins in inches. Letter with room for the widest fixed-width lines.
struct PageSetup {
    QSizeF paper{8.5, 11};
    QMarginsF margins{0.75, 0.5, 0.75, 0.75};
    // From the bottom edge of the paper to the footer's baseline.
    double footerBaseline = 0.4;

    bool operator==(const PageSetup&) const = default;
};

// A report as the program's procedures build it: named styles, paragraphs of one line each, tables
// and a page footer. It knows nothing of screens or printers; ReportLayout pages it, and the preview,
// the printer and the HTML and RTF writers all follow those pages.
//
// Tables: rows are numbered as the program numbers them, 0 the heading row and 1.. the body rows;
// columns from 1. The cell calls act on the table being built, else on the last table written.
// Calls on a table, row, column or style that does not exist raise the runtime error 5.
class ReportDocument {
public:
    ReportDocument();
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // A style keeps a copy of its settings: redefining it later does not change what was written.
    void defineStyle(const QString& name, const ReportStyle& style);
    bool hasStyle(const QString& name) const;
    const ReportStyle& style(const QString& name) const;
    void applyStyle(const QString& name);
    const QString& currentStyleName() const { return m_currentStyleName; }
    const ReportStyle& currentStyle() const { return m_currentStyle; }
    // In the order they were first defined.
    const std::vector<std::pair<QString, ReportStyle>>& styles() const { return m_styles; }

    // Discards the document held (not the styles) and begins a new one.
    void startDocument();
    // Completes the document and tells the listener (the preview shows it, a pending export writes
    // it); what the listener raises reaches the caller.
    void endDocument();
    bool isOpen() const { return m_open; }
    void setEndListener(std::function<void()> listener);

    // One paragraph in the current style, kept exactly as given, blanks included. Writing into a
    // document that is not open starts one.
    void addParagraph(const QString& text);

    void startTable();
    void endTable();
    bool isBuildingTable() const { return m_building.has_value(); }
    void setTableColumns(int count);
    // The number of body rows; new rows are empty.
    void setTableRows(int count);
    void setTableBorders(bool on);
    void setColumnWidth(int column, double inches);
    void setColumnAlignment(int column, Alignment alignment);
    int tableColumns() const;
    int tableRows() const;

    // A whole table in one call. `format` gives the columns: "<3in|^.75in|>3in" ('<' left, '^' centre,
    // '>' right; widths in in, cm, mm or pt, a bare number in twips). `heading` separates its cells
    // with '|' (a carriage return inside a cell starts a new line; empty means no heading row), `body`
    // separates its rows with ';' and cells with '|'. The shades colour the heading and body cells.
    // While a table is being built the columns are set and the rows appended to it; otherwise the
    // table goes into the document at once.
    void addTable(const QString& format, const QString& heading, const QString& body,
                  std::optional<QColor> headingShade = {}, std::optional<QColor> bodyShade = {});

    ReportCell& cell(int row, int column);
    void setCellText(int row, int column, const QString& text);
    void setCellFontSize(int row, int column, double points);
    void setCellBold(int row, int column, bool bold);
    void setCellAlignment(int row, int column, Alignment alignment);
    void setCellBackColor(int row, int column, const QColor& color);
    void setCellBorders(int row, int column, bool on);

    // Three parts, "left|centre|right"; "%d" in a part stands for the page number. The font is the
    // current style's.
    void setFooter(const QString& footer);
    const QString& footer() const { return m_footer; }
    // The part (0 left, 1 centre, 2 right) as printed on page `pageNumber` (from 1).
    QString footerPart(int part, int pageNumber) const;
    const QString& footerStyleName() const { return m_footerStyleName; }
    const ReportStyle& footerStyle() const { return m_footerStyle; }

    const std::vector<ReportBlock>& blocks() const { return m_blocks; }
    const PageSetup& pageSetup() const { return m_pageSetup; }
    void setPageSetup(const PageSetup& setup);

    // The pages, laid out on first use after a change.
    const ReportLayout& layout() const;
    int pageCount() const;

private:
    void changed();
    void ensureOpen();
    ReportTable& currentTable();
    const ReportTable& currentTable() const;
    ReportTable newTable() const;
    ReportRow& row(int index);

    std::vector<std::pair<QString, ReportStyle>> m_styles;
    QString m_currentStyleName;
    ReportStyle m_currentStyle;
    std::vector<ReportBlock> m_blocks;
    std::optional<ReportTable> m_building;
    QString m_footer;
    QString m_footerStyleName;
    ReportStyle m_footerStyle;
    PageSetup m_pageSetup;
    bool m_open = false;
    std::function<void()> m_endListener;
    mutable std::unique_ptr<ReportLayout> m_layout;
};

// The parts of a table format ("<3in|^.75in|>3in"); raises the runtime error 5 for one it cannot read.
std::vector<ReportColumn> parseTableFormat(const QString& format);

} // namespace vesk::ui
