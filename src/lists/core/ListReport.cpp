/*
 * Writes lists as fixed-width text through m_page, in one of three layouts. PrintOneList looks up
 * the list's header and type, then either hands over to writeSummary or writes a page header, a
 * block per line and, with costs on, the totals. A block's height is asked of m_page.fit before
 * the block is written; in the two detailed layouts a new page needs its page header written
 * again. m_page outlives the single list, so lists can follow each other on a page, while
 * m_pageNumber starts over with each list.
 */
#include "lists/core/ListReport.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace vesk::lists {

namespace {

const QString markAll = QStringLiteral("~MARKALL");
const QString rule = QString(listReportWidth, u'-');
// An entry sheet leaves the quantity to be written on it, and with it the extension and the total that
// come from the quantity: a blank to write them on, in the column's width.
const QString entryBlank = QStringLiteral("   ________");
// Lines a list needs below the previous one on the same page; a "[New Page]" line asks as much.
constexpr int listStartLines = 55;
// These match the rows that totalsText and writeSummary build; a row added there has to be added
// here, or the block can be split by a page end.
constexpr int totalsLines = 3;
constexpr int summaryLines = 4;

// Any number but 0 switches an option on, so 1 and -1 both do; Null and empty leave it off.
bool isSet(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return !value.isNull() && !value.isEmpty() && value.toDouble() != 0;
}

// Drops a fraction: 2.7 gives 2.
int numberOf(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return value.isNull() || value.isEmpty() ? 0 : int(value.toDouble());
}

QString dateIn(const Value& date, QStringView pattern)
{
    return date.isNull() ? QString() : vb::Format(date, pattern);
}

} // namespace

ListReportOptions readListReportOptions(const db::Recordset& setup)
{
    // 1 and 2 choose posting and summary; any other value, with Null and empty read as 0, gives
    // the entry sheet.
    const int format = numberOf(setup, u"N2");
    return {.format = format == 1   ? ListReportFormat::Posting
                      : format == 2 ? ListReportFormat::Summary
                                    : ListReportFormat::Entry,
            .blankLines = numberOf(setup, u"N6"),
            .details = {.bin = isSet(setup, u"N13"),
                        .vendor = isSet(setup, u"N7"),
                        .package = isSet(setup, u"N8"),
                        .stock = isSet(setup, u"N9"),
                        .cost = isSet(setup, u"N10"),
                        .classes = isSet(setup, u"N11")},
            .costs = isSet(setup, u"N12")};
}

// m_details is built from the member m_formats, so the class has to declare m_formats ahead of
// m_details: members are initialised in declaration order, not in the order written here.
ListReport::ListReport(db::Database& company, const ListReportOptions& options,
                       const ListReportFormats& formats)
    : m_company(company), m_options(options), m_formats(formats), m_page(company, formats.linesPerPage),
      m_details(company, options.details, m_formats)
{
}

// Answers whether the list was printed. False comes back before anything is written: for the
// "~MARKALL" marker, a combo number not on file, or a report class outside reportClasses. A null
// reportClasses takes any class; the comparison ignores case.
bool ListReport::PrintOneList(const QString& comboNumber, const QStringList* reportClasses)
{
    if (comboNumber.compare(markAll, Qt::CaseInsensitive) == 0)
        return false;
    const db::Recordset header =
        m_company.openRecordset(QStringLiteral("SELECT * FROM [List Headers] WHERE [Combo Number] = ?"),
                                db::RecordsetType::Snapshot, {Value(comboNumber)});
    if (header.eof())
        return false;
    if (reportClasses && !reportClasses->contains(textOf(header.value(u"Report Class")), Qt::CaseInsensitive))
        return false;

    const QString type = textOf(header.value(u"Type"));
    const db::Recordset listType = m_company.openRecordset(
        QStringLiteral("SELECT [Description], [Net Cost] FROM [List Types] WHERE [Code] = ?"),
        db::RecordsetType::Snapshot, {Value(type)});
    // A type code that is not on file does not stop the list: it prints with an empty type name
    // and without net cost.
    const QString typeName = listType.eof() ? QString() : textOf(listType.value(u"Description"));
    const bool netCost = !listType.eof() && isSet(listType, u"Net Cost");

    if (m_options.format == ListReportFormat::Summary) {
        writeSummary(header, typeName);
        return true;
    }
    const ListHeadingWords words = headingWordsOf(type, netCost);
    m_pageNumber = 0;
    // The answer of fit is not needed here, since a list starts with its page header on a fresh
    // page and on a shared one alike.
    if (m_page.linesOnPage() > 0)
        m_page.fit(listStartLines);
    writePageHeader(header, typeName, words);

    db::Recordset lines = m_company.openRecordset(
        QStringLiteral("SELECT * FROM [ListBodiesQuery] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY "
                       "[Line Number]"),
        db::RecordsetType::Snapshot, {header.value(u"Type"), header.value(u"Serial Number")});
    // A list without lines gets its page header and no totals, and still counts as printed.
    if (lines.eof())
        return true;
    m_details.readList(header.value(u"Type"), header.value(u"Serial Number"));
    // The least a line asks for: with 2 detail lines switched on, 3 rows. Text lines ask for the
    // same height as items.
    const int blockHeight = 1 + m_options.details.blockLines();
    for (; !lines.eof(); lines.moveNext()) {
        const Value item = lines.value(u"Item Record Number");
        // A Null, zero or negative item number marks a text line, which prints its Item Name
        // alone.
        const bool itemLine = !item.isNull() && item.toDouble() > 0;
        // An item's block is measured before it is placed: a line that runs on needs its rows.
        const QStringList itemLines = itemLine ? QStringList{itemText(lines)} : QStringList();
        const ListReportDetails::Lines details =
            itemLine ? m_details.linesOf(lines) : ListReportDetails::Lines();
        // Item row and details are measured together so that a page end does not part them; rows
        // that run on are added to the block height.
        if (m_page.fit(blockHeight + ListReportPage::rowsBeyond(itemLines + details.texts)))
            writePageHeader(header, typeName, words);
        if (itemLine) {
            for (const QString& text : itemLines + details.texts)
                m_page.write(text);
            m_page.reserve(details.reserved);
            const int blank = m_options.blankLines;
            if (blank > 0 && m_page.linesOnPage() + blank <= m_page.pageLength())
                for (int count = 0; count < blank; ++count)
                    m_page.write(QString());
        } else if (const QString text = textOf(lines.value(u"Item Name")); text != u"[New Page]") {
            m_page.write(text);
        } else if (m_page.fit(listStartLines)) {
            // The marker itself is not printed. Where the page still has the room asked for, it
            // has no effect and no header is repeated.
            writePageHeader(header, typeName, words);
        }
    }
    if (m_options.costs) {
        const QStringList totals = totalsText(header);
        // Rule, totals and rule are kept on one page, under a new page header if they have to
        // move.
        if (m_page.fit(totalsLines + ListReportPage::rowsBeyond(totals)))
            writePageHeader(header, typeName, words);
        for (const QString& text : totals)
            m_page.write(text);
    }
    return true;
}

void ListReport::writeSummary(const db::Recordset& header, const QString& typeName)
{
    // The report title goes on an empty page; a list that follows another on the page goes without
    // it.
    if (m_page.linesOnPage() == 0) {
        m_page.write(rule);
        m_page.write(QStringLiteral("LIST SUMMARY REPORT ") +
                     vb::Format(Value(DateTime::today()), u"mm/dd/yyyy"));
        m_page.write(rule);
        m_page.write(QStringLiteral(" "));
    }
    const QStringList lines{
        QStringLiteral("S/N: ") + textOf(header.value(u"Combo Number")) + QStringLiteral(" ID: ") +
            textOf(header.value(u"ID")) + QStringLiteral("  Date: ") +
            dateIn(header.value(u"Date"), u"mm/dd/yyyy") + u' ' + textOf(header.value(u"Posting Message")),
        QStringLiteral("Title: ") + textOf(header.value(u"Title")) + QStringLiteral(" Type: ") + typeName,
        QStringLiteral("Qty Total:") + rightIn(11, m_formats.inQuantity(header.value(u"Total Quantity"))) +
            QStringLiteral(" Val Total:") + rightIn(11, m_formats.inMoney(header.value(u"Total Value"))),
        QStringLiteral(" ")};
    // The summary has no page headers: a page break shows as the blank lines that end the page.
    m_page.fit(summaryLines + ListReportPage::rowsBeyond(lines));
    for (const QString& line : lines)
        m_page.write(line);
}

// Has to follow each page break in the detailed layouts, because fit does not write it. Counts the
// page first, so a list's first page is 1.
void ListReport::writePageHeader(const db::Recordset& header, const QString& typeName,
                                 const ListHeadingWords& words)
{
    ++m_pageNumber;
    m_page.write(rule);
    m_page.write(QStringLiteral("Title: ") + textOf(header.value(u"Title")) + QStringLiteral(" Type: ") +
                 typeName);
    m_page.write(QStringLiteral("Page: ") + QString::number(m_pageNumber) + QStringLiteral(" Ser. #: ") +
                 textOf(header.value(u"Combo Number")) + QStringLiteral(" ID: ") +
                 textOf(header.value(u"ID")) + QStringLiteral("  Date: ") +
                 dateIn(header.value(u"Date"), u"m/d/yy") + u' ' + textOf(header.value(u"Posting Message")));
    m_page.write(rule);
    m_page.write(QStringLiteral("        ITEM NAME         ITEM NO  ") + words.quantity + words.cost +
                 QStringLiteral("  EXT ") + words.costWord);
    m_page.write(
        QStringLiteral("------------------------- ------- ----------------- ----------- -----------"));
    m_page.write(QStringLiteral(" "));
}

// The columns add up to the dashes under the headings: name 25, blank, number 7 make 33; the
// quantity with its blank makes 43, the unit with its blank 52, and cost, blank and extension (11
// + 1 + 11) make 75. Without costs the row ends after the unit.
QString ListReport::itemText(const db::Recordset& line) const
{
    QString text = leftIn(25, textOf(line.value(u"Item Name"))) + u' ' +
                   rightIn(7, textOf(line.value(u"Item Record Number")));
    // The blank to write on takes 10 characters, the room of a 9-wide quantity and the blank after
    // it.
    if (m_options.format == ListReportFormat::Entry)
        text += QStringLiteral(" ________ ");
    else
        text += figureAfterFigure(9, m_formats.inQuantity(line.value(u"Quantity"))) + u' ';
    text += leftIn(8, textOf(line.value(u"List Unit"))) + u' ';
    // An entry sheet still shows the unit cost; the extension is what stays blank.
    if (m_options.costs)
        text += rightIn(11, m_formats.inMoney(line.value(u"Unit Cost"))) + u' ' +
                (m_options.format == ListReportFormat::Entry
                     ? entryBlank
                     : rightIn(11, m_formats.inMoney(line.value(u"Extended Amt"))));
    return text;
}

QStringList ListReport::totalsText(const db::Recordset& header) const
{
    const QString value = rightIn(11, m_formats.inMoney(header.value(u"Total Value")));
    // 6 + 58 = 64 characters stand before the blank, as many as before the extension in an item
    // row (52 + 11 + 1).
    if (m_options.format == ListReportFormat::Entry)
        return {rule, QStringLiteral("Total:") + QString(58, u' ') + entryBlank, rule};
    // 7 + 24 + 11 = 42 ends the total quantity where the item quantities end (33 + 9); 22 more and
    // the 11 of the value reach 75, the end of the extension column.
    return {rule,
            QStringLiteral("Totals:") + QString(24, u' ') +
                rightIn(11, m_formats.inQuantity(header.value(u"Total Quantity"))) + QString(22, u' ') +
                value,
            rule};
}

} // namespace vesk::lists
