/*
 * Keeps a report as a list of paragraph and table blocks, together with named styles, a footer and
 * a page setup. Paragraphs, tables and the footer each take a copy of the current style as they
 * are made. A table being built waits in m_building and joins m_blocks when it is ended, and the
 * column and cell calls find it through currentTable(). Changes to the blocks, the footer or the
 * page setup drop the cached layout through changed(), and layout() builds it again when pages are
 * next asked for.
 */
#include "platform/ui/ReportDocument.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ReportLayout.h"

namespace vesk::ui {

namespace {

// Being marked noreturn, it can close a function that returns a reference, such as style() or
// currentTable(), without a return statement after it.
[[noreturn]] void invalidCall()
{
    errors::raise(errors::InvalidProcedureCall);
}

// The program writes a line break inside a heading as a carriage return (with or without its line
// feed); cells keep it as "\n".
QString cellText(QString text)
{
    // The pair has to go first: replacing single returns first would turn "a\r\nb" into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Splits on `separator`; a separator closing the text adds no empty part after it.
QStringList parts(const QString& text, QChar separator)
{
    QStringList list = text.split(separator);
    // Only one closing separator is forgiven: "a|b|" gives two parts, "a||" gives "a" and an empty
    // one. Empty text still gives one empty part.
    if (list.size() > 1 && list.back().isEmpty())
        list.removeLast();
    return list;
}

// Makes exactly `columns` cells whatever the number of texts: missing ones leave empty cells and
// surplus ones are dropped. The shade goes on the empty cells too.
ReportRow rowOf(const QStringList& texts, int columns, const std::optional<QColor>& shade)
{
    ReportRow row(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns && column < texts.size(); ++column)
        row[std::size_t(column)].text = cellText(texts[column]);
    if (shade)
        for (ReportCell& cell : row)
            cell.backColor = shade;
    return row;
}

// Keeps the heading and each body row as wide as the column list. Narrowing drops cells from the
// right, widening adds empty ones.
void resizeRows(ReportTable& table)
{
    const std::size_t columns = table.columns.size();
    if (table.heading)
        table.heading->resize(columns);
    for (ReportRow& row : table.body)
        row.resize(columns);
}

} // namespace

// Only the low 24 bits count. 0x00804020 gives red 0x20, green 0x40 and blue 0x80.
QColor colorFromValue(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Each part is read as alignment signs followed by a width, and either may be absent. A part
// without a width keeps the default of one inch, so an empty format gives one left-aligned column.
std::vector<ReportColumn> parseTableFormat(const QString& format)
{
    // Accepts "3", "0.75" and ".75", with blanks allowed before the unit, but not "3." or a
    // negative number.
    static const QRegularExpression width(QStringLiteral(R"(^(\d*\.?\d+)\s*(in|cm|mm|pt|tw)?$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<ReportColumn> columns;
    for (const QString& part : parts(format, u'|')) {
        QString text = part.trimmed();
        ReportColumn column;
        // Several signs may stand in front and the last one wins, so "<>3in" is right-aligned.
        while (!text.isEmpty() && QStringLiteral("<^>").contains(text.front())) {
            const QChar sign = text.front();
            column.alignment = sign == u'<'   ? Alignment::Left
                               : sign == u'^' ? Alignment::Centre
                                              : Alignment::Right;
            text.remove(0, 1);
        }
        if (!text.isEmpty()) {
            const QRegularExpressionMatch match = width.match(text);
            if (!match.hasMatch())
                invalidCall();
            const double number = match.captured(1).toDouble();
            // The pattern ignores case, so the unit is lowered before it is compared. "tw" and no
            // unit both reach the last case: 720 becomes 0.5 inch.
            const QString unit = match.captured(2).toLower();
            // A bare number is in twips, the unit the program measures everything else in.
            column.width = unit == u"in"   ? number
                           : unit == u"cm" ? number / 2.54
                           : unit == u"mm" ? number / 25.4
                           : unit == u"pt" ? number / 72
                                           : number / 1440;
        }
        columns.push_back(column);
    }
    return columns;
}

ReportDocument::ReportDocument() = default;

// Defined here because the header only declares ReportLayout, and destroying the unique_ptr that
// holds it needs the complete type.
ReportDocument::~ReportDocument() = default;

// Redefining a style keeps its place in the list. The current style is a copy, so new settings
// take effect only after another applyStyle().
void ReportDocument::defineStyle(const QString& name, const ReportStyle& style)
{
    const auto found = std::find_if(m_styles.begin(), m_styles.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found == m_styles.end())
        m_styles.emplace_back(name, style);
    else
        found->second = style;
}

bool ReportDocument::hasStyle(const QString& name) const
{
    return std::any_of(m_styles.begin(), m_styles.end(),
                       [&](const auto& entry) { return entry.first == name; });
}

// The reference points into m_styles, so defining another style may invalidate it.
const ReportStyle& ReportDocument::style(const QString& name) const
{
    for (const auto& entry : m_styles)
        if (entry.first == name)
            return entry.second;
    invalidCall();
}

void ReportDocument::applyStyle(const QString& name)
{
    // An unknown name raises here, before either member has changed.
    m_currentStyle = style(name);
    m_currentStyleName = name;
}

// The styles, the current style, the page setup and the end listener survive; a table still being
// built is dropped.
void ReportDocument::startDocument()
{
    m_blocks.clear();
    m_building.reset();
    m_footer.clear();
    m_open = true;
    changed();
}

void ReportDocument::endDocument()
{
    ensureOpen();
    if (m_building)
        endTable();
    m_open = false;
    changed();
    // Called last, so the listener finds the document closed, with a pending table already among
    // its blocks.
    if (m_endListener)
        m_endListener();
}

void ReportDocument::setEndListener(std::function<void()> listener)
{
    m_endListener = std::move(listener);
}

// A paragraph written while a table is being built comes before that table, which enters the
// blocks only at endTable().
void ReportDocument::addParagraph(const QString& text)
{
    ensureOpen();
    m_blocks.push_back(ReportParagraph{text, m_currentStyleName, m_currentStyle});
    changed();
}

void ReportDocument::startTable()
{
    ensureOpen();
    if (m_building)
        endTable();
    m_building = newTable();
}

void ReportDocument::endTable()
{
    if (!m_building)
        invalidCall();
    m_blocks.push_back(std::move(*m_building));
    // Moving the table out leaves the optional engaged, so without the reset a table would still
    // count as being built.
    m_building.reset();
    changed();
}

void ReportDocument::setTableColumns(int count)
{
    if (count < 0)
        invalidCall();
    ReportTable& table = currentTable();
    // Added columns are one inch wide and left-aligned; a count of zero is accepted.
    table.columns.resize(std::size_t(count));
    resizeRows(table);
    changed();
}

// Rows are added or dropped at the end, each new one with a cell for every column. The heading is
// not counted.
void ReportDocument::setTableRows(int count)
{
    if (count < 0)
        invalidCall();
    ReportTable& table = currentTable();
    table.body.resize(std::size_t(count), ReportRow(table.columns.size()));
    changed();
}

void ReportDocument::setTableBorders(bool on)
{
    currentTable().borders = on;
    changed();
}

void ReportDocument::setColumnWidth(int column, double inches)
{
    ReportTable& table = currentTable();
    if (column < 1 || column > int(table.columns.size()) || inches < 0)
        invalidCall();
    table.columns[std::size_t(column - 1)].width = inches;
    changed();
}

void ReportDocument::setColumnAlignment(int column, Alignment alignment)
{
    ReportTable& table = currentTable();
    if (column < 1 || column > int(table.columns.size()))
        invalidCall();
    table.columns[std::size_t(column - 1)].alignment = alignment;
    changed();
}

int ReportDocument::tableColumns() const
{
    return int(currentTable().columns.size());
}

int ReportDocument::tableRows() const
{
    return int(currentTable().body.size());
}

void ReportDocument::addTable(const QString& format, const QString& heading, const QString& body,
                              std::optional<QColor> headingShade, std::optional<QColor> bodyShade)
{
    ensureOpen();
    // Parsed before m_building is moved from, so a format that raises leaves the table being built
    // intact.
    std::vector<ReportColumn> columns = parseTableFormat(format);
    const int count = int(columns.size());
    const bool whole = !m_building;
    ReportTable table = whole ? newTable() : std::move(*m_building);
    table.columns = std::move(columns);
    // Rows already in a table being built are fitted to the new column list before more are added.
    resizeRows(table);
    if (!heading.isEmpty())
        table.heading = rowOf(parts(heading, u'|'), count, headingShade);
    // With two columns, "a|b;c" adds the rows "a", "b" and "c", "". Plain split is enough for the
    // cells, since rowOf() pads or cuts them.
    if (!body.isEmpty())
        for (const QString& row : parts(body, u';'))
            table.body.push_back(rowOf(row.split(u'|'), count, bodyShade));
    if (whole)
        m_blocks.push_back(std::move(table));
    else
        m_building = std::move(table);
    changed();
}

// The layout is dropped before the caller has written through the reference, so the write must
// come before the next layout().
ReportCell& ReportDocument::cell(int row, int column)
{
    // The parameter hides the method of the same name, hence the explicit this.
    ReportRow& cells = this->row(row);
    if (column < 1 || column > int(cells.size()))
        invalidCall();
    changed();
    return cells[std::size_t(column - 1)];
}

void ReportDocument::setCellText(int row, int column, const QString& text)
{
    cell(row, column).text = cellText(text);
}

void ReportDocument::setCellFontSize(int row, int column, double points)
{
    cell(row, column).fontSize = points;
}

void ReportDocument::setCellBold(int row, int column, bool bold)
{
    cell(row, column).bold = bold;
}

void ReportDocument::setCellAlignment(int row, int column, Alignment alignment)
{
    cell(row, column).alignment = alignment;
}

void ReportDocument::setCellBackColor(int row, int column, const QColor& color)
{
    cell(row, column).backColor = color;
}

void ReportDocument::setCellBorders(int row, int column, bool on)
{
    cell(row, column).borders = on;
}

// Starting a document clears the footer, so it has to be set after the start.
void ReportDocument::setFooter(const QString& footer)
{
    m_footer = footer;
    m_footerStyleName = m_currentStyleName;
    m_footerStyle = m_currentStyle;
    changed();
}

// A part that is missing or out of range is empty. With "|Page %d|" on page 3, part 1 is "Page 3"
// and the others are empty.
QString ReportDocument::footerPart(int part, int pageNumber) const
{
    const QStringList texts = m_footer.split(u'|');
    QString text = part >= 0 && part < texts.size() ? texts[part] : QString();
    return text.replace(QStringLiteral("%d"), QString::number(pageNumber));
}

void ReportDocument::setPageSetup(const PageSetup& setup)
{
    m_pageSetup = setup;
    changed();
}

// The returned reference lasts until the next call that changes the document.
const ReportLayout& ReportDocument::layout() const
{
    if (!m_layout)
        m_layout = std::make_unique<ReportLayout>(*this);
    return *m_layout;
}

int ReportDocument::pageCount() const
{
    return layout().pageCount();
}

void ReportDocument::changed()
{
    m_layout.reset();
}

// After endDocument() the first write lands here and starts afresh, discarding the finished
// report.
void ReportDocument::ensureOpen()
{
    if (!m_open)
        startDocument();
}

ReportTable& ReportDocument::currentTable()
{
    if (m_building)
        return *m_building;
    // Searched from the end, so paragraphs written after a table do not stop later calls from
    // reaching it.
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block)
        if (auto* table = std::get_if<ReportTable>(&*block))
            return *table;
    invalidCall();
}

const ReportTable& ReportDocument::currentTable() const
{
    return const_cast<ReportDocument*>(this)->currentTable();
}

ReportTable ReportDocument::newTable() const
{
    ReportTable table;
    table.styleName = m_currentStyleName;
    table.style = m_currentStyle;
    return table;
}

ReportRow& ReportDocument::row(int index)
{
    ReportTable& table = currentTable();
    // Addressing row 0 creates the heading when there is none, one empty cell per column.
    if (index == 0) {
        if (!table.heading)
            table.heading = ReportRow(table.columns.size());
        return *table.heading;
    }
    if (index < 0 || index > int(table.body.size()))
        invalidCall();
    return table.body[std::size_t(index - 1)];
}

} // namespace vesk::ui
