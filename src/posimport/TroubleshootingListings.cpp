#include "posimport/TroubleshootingListings.h"

#include <functional>

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RunOnLine.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "posimport/FieldText.h"
#include "posimport/SalesLists.h"

namespace vesk::posimport {

namespace {

constexpr int lineWidth = 90;

enum class Align { Left, Right };

// A column: the text cut to `cut` characters and padded with blanks to `width`.
QString column(const QString& text, int cut, int width, Align align)
{
    const QString kept = text.left(cut);
    return align == Align::Left ? kept.leftJustified(width, u' ') : kept.rightJustified(width, u' ');
}

// A field's text followed by a blank, the way most columns begin.
QString spaced(const QString& text)
{
    return text + u' ';
}

// A figure right-aligned in `width`, with a blank after it where `trailingBlank` says so. The whole
// figure is shown: one wider than its column pushes the rest of the line to the right, and a line with
// no room runs on (ListingPages).
QString figureColumn(const QString& figure, int width, bool trailingBlank)
{
    return (figure + (trailingBlank ? QStringLiteral(" ") : QString())).rightJustified(width, u' ');
}

// An amount in the money format, right-aligned in `width`; Null shows as blanks.
QString moneyColumn(const Value& amount, const QString& moneyFormat, int width, bool trailingBlank)
{
    if (amount.isNull())
        return QString(width, u' ');
    return figureColumn(vb::Format(amount, moneyFormat), width, trailingBlank);
}

// Today as the page titles show it: MM-DD-YYYY.
QString pageDate()
{
    const DateTime today = DateTime::today();
    return QStringLiteral("%1-%2-%3")
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(today.year(), 4, 10, QLatin1Char('0'));
}

// The pages of a listing in `Report Text`: a header on each page, records of a fixed number of lines,
// and a short page filled with blank lines; when the last record fills its page, a page with only its
// header follows. A line wider than the listing runs on to further rows (runOnRows): a record whose rows
// do not fit where its lines would begins the next page, and its rows count on the page.
class ListingPages {
public:
    using Header = std::function<QStringList(int page)>;

    ListingPages(db::Database& company, int pageLength, int recordLines, Header header)
        : m_company(company), m_pageLength(pageLength), m_recordLines(recordLines),
          m_header(std::move(header))
    {
        m_company.execute(QStringLiteral("DELETE FROM [Report Text]"));
        startPage();
    }

    void writeRecord(const QStringList& lines)
    {
        QStringList rows;
        for (const QString& line : lines)
            rows += runOnRows(line, lineWidth);
        // The page counts the record's lines already; the rows it runs on to besides need room too.
        const int more = int(rows.size() - lines.size());
        if (more > 0 && m_lines + more > m_pageLength) {
            for (m_lines -= m_recordLines; m_lines < m_pageLength; ++m_lines)
                write(QStringLiteral(" "));
            ++m_page;
            startPage();
        }
        m_lines += more;
        for (const QString& row : rows)
            write(row);
        if (m_pageLength - m_lines < m_recordLines) {
            for (; m_lines < m_pageLength; ++m_lines)
                write(QStringLiteral(" "));
            ++m_page;
            startPage();
        } else {
            m_lines += m_recordLines;
        }
    }

private:
    void startPage()
    {
        const QStringList header = m_header(m_page);
        for (const QString& line : header)
            write(line);
        m_lines = int(header.size()) + m_recordLines;
    }

    void write(const QString& line)
    {
        m_company.execute(QStringLiteral("INSERT INTO [Report Text] ([Line]) VALUES (?)"), {Value(line)},
                          db::OnRowError::Fail);
    }

    db::Database& m_company;
    int m_pageLength;
    int m_recordLines;
    Header m_header;
    int m_page = 1;
    int m_lines = 0;
};

// Shows a record's name before its lines; false when the user has asked to stop.
bool nextRecord(Progress& progress, const QString& name)
{
    progress.setLines(QStringLiteral("Printing:  ") + name, QString());
    return !progress.stopRequested();
}

// The closing message: how many records are listed, or how many were before the user stopped; the
// record is named in the singular (`one`) for one record, in the plural (`many`) for any other count.
ListingEnd tellListed(int count, bool stopped, const QString& one, const QString& many,
                      const QString& listing)
{
    ui::beep();
    const QString records = countOf(count, one, many);
    if (stopped)
        ui::msgBox(records + (count == 1 ? QStringLiteral(" was") : QStringLiteral(" were")) +
                       QStringLiteral(" listed before the listing was stopped."),
                   ui::Buttons::OK, ui::Icon::Information, listing + QStringLiteral(" Printing Interrupted"));
    else
        ui::msgBox(records + QStringLiteral(" will be listed."), ui::Buttons::OK, ui::Icon::Information,
                   listing + QStringLiteral(" Printing Completed"));
    return stopped ? ListingEnd::Stopped : ListingEnd::Listed;
}

} // namespace

ListingEnd PrintItemPOSLinkListing(db::Database& company, const ListingFormat& format, Progress& progress)
{
    db::Recordset items = company.openRecordset(
        QStringLiteral(
            "SELECT Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], "
            "Items.[POS Record Number], Items.[Item Name], Items.[Record Number], [Item Types].[Short Type], "
            "Items.[Member Type] FROM Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item "
            "Types].Number "
            "WHERE (Items.[POS Record Type] Is Not Null AND Items.[POS Record Type] <> '') OR "
            "(Items.[POS Record Number] Is Not Null AND Items.[POS Record Number] <> '') "
            "ORDER BY Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], "
            "Items.[POS Record Number], Items.[Item Name], Items.[Record Number]"),
        db::RecordsetType::Snapshot);
    if (items.eof()) {
        ui::beep();
        ui::msgBox(QStringLiteral("Can't list item linked items- there are no items with POS Record Types or "
                                  "POS Record Numbers set!"),
                   ui::Buttons::OK, ui::Icon::Exclamation,
                   QStringLiteral("Item File POS Link Listing Error"));
        return ListingEnd::NothingListed;
    }
    // The lines are one transaction, committed before the closing message: a commit of each line would
    // sync the file for every line. They are the listing's own, written while no change of the import is
    // open: a listing that fails or is cut short leaves the report that was there and the import's data.
    db::Transaction lines(company);
    ListingPages pages(company, format.linesPerPage, 1, [](int page) {
        return QStringList{
            QString(),
            QStringLiteral("Item POS Link Listing Page ") + QString::number(page) +
                QStringLiteral("  Date: ") + pageDate(),
            QStringLiteral(
                "-POS---POS Num----Rec Type---Rec Num--------Item Name---------Item #--Type-----Mem "
                "Type--"),
            QString(lineWidth, u'-')};
    });
    int listed = 0;
    bool stopped = false;
    for (; !items.eof(); items.moveNext()) {
        const QString name = fieldText(items.value(4));
        if (!nextRecord(progress, name)) {
            stopped = true;
            break;
        }
        pages.writeRecord({column(spaced(fieldText(items.value(0))), 4, 4, Align::Left) +
                           column(spaced(fieldText(items.value(1))), 10, 12, Align::Right) +
                           column(spaced(fieldText(items.value(2))), 10, 12, Align::Right) +
                           column(spaced(fieldText(items.value(3))), 10, 12, Align::Left) +
                           column(spaced(name), 21, 21, Align::Left) +
                           column(vb::Str(items.value(5)), 7, 7, Align::Right) +
                           column(u' ' + fieldText(items.value(6)), 9, 9, Align::Left) +
                           // The member type takes what the line leaves: a text is cut to its column.
                           column(spaced(fieldText(items.value(7))), 13, 13, Align::Left)});
        ++listed;
    }
    lines.commit();
    return tellListed(listed, stopped, QStringLiteral("item link"), QStringLiteral("item links"),
                      QStringLiteral("Link Listing"));
}

ListingEnd PrintPOSImportRecordListing(db::Database& company, const SalesRows& rows,
                                       const ListingFormat& format, Progress& progress)
{
    // One transaction, as the link listing's lines (a listing of 20,000 sales writes over 40,000 lines).
    db::Transaction lines(company);
    ListingPages pages(company, format.linesPerPage, 2, [](int page) {
        return QStringList{
            QString(),
            QStringLiteral("POS Import Record Listing Page ") + QString::number(page) +
                QStringLiteral(" Date: ") + pageDate(),
            QStringLiteral("-POS---POS Num-- ----Date-----Rec Type---Rec Num-----Quantity------Price--------"
                           "Value----"),
            QStringLiteral("-Item #------Item Name--------"), QString(lineWidth, u'-')};
    });
    int listed = 0;
    bool stopped = false;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const SalesRow row = rows[at];
        if (!nextRecord(progress, row.posType + u' ' + row.posNumber + u' ' + row.date)) {
            stopped = true;
            break;
        }
        const QString quantity = row.quantity.isNull() ? QString() : vb::numberText(row.quantity.toDouble());
        QString item = row.itemRecordNumber > 0 ? column(spaced(row.itemName), 21, 21, Align::Left)
                                                : QStringLiteral("(no linked item)");
        if (const QString refusal = salesLineRefusal(row); !refusal.isEmpty())
            item += QStringLiteral(" no sales list line: ") + refusal;
        pages.writeRecord(
            {column(spaced(row.posType), 4, 4, Align::Left) +
                 column(spaced(row.posNumber), 10, 12, Align::Right) +
                 column(spaced(row.date), 10, 12, Align::Right) +
                 column(spaced(row.recordType), 10, 12, Align::Right) +
                 column(spaced(row.recordNumber), 10, 12, Align::Left) +
                 (row.quantity.isNull() ? QString(12, u' ') : figureColumn(quantity, 12, true)) +
                 moneyColumn(row.price, format.moneyFormat, 12, true) +
                 moneyColumn(row.value, format.moneyFormat, 14, false),
             column(vb::Str(double(row.itemRecordNumber)), 7, 7, Align::Right) + u' ' + item});
        ++listed;
    }
    lines.commit();
    return tellListed(listed, stopped, QStringLiteral("POS import record"),
                      QStringLiteral("POS import records"), QStringLiteral("POS Import Record Listing"));
}

} // namespace vesk::posimport
