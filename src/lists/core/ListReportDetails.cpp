#include "lists/core/ListReportDetails.h"

#include "lists/core/ListReportPage.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

// The item with the descriptions of its vendor, classes, location and preference rank; an item whose
// class or vendor has no row still comes, with those descriptions Null.
const QString itemSql = QStringLiteral(
    "SELECT Items.*, [Name & Addresses].[Company Name], [Stock Classes].Description AS SC, "
    "Locations.Description AS Loc, [Product Classes].Description AS PC, [Preference Ranks].Description AS PR "
    "FROM ((((Items LEFT JOIN [Product Classes] ON [Product Classes].Name = Items.[Product Class]) "
    "LEFT JOIN [Stock Classes] ON [Stock Classes].Name = Items.[Stock Class]) "
    "LEFT JOIN Locations ON Locations.Location = Items.Location) "
    "LEFT JOIN [Preference Ranks] ON [Preference Ranks].[Preference Rank] = Items.[Preference Rank]) "
    "LEFT JOIN [Name & Addresses] ON [Name & Addresses].ID = Items.[Vendor ID] "
    "WHERE Items.[Record Number] = ?");

double numberOf(const Value& field)
{
    if (field.isNull() || field.isEmpty())
        return 0;
    return field.isText() ? vb::Val(field.toText()) : field.toDouble();
}

QString trimmed(const db::Recordset& row, QStringView field)
{
    return textOf(row.value(field)).trimmed();
}

// A number joined to text as it is: no grouping, no fixed decimals.
QString plain(const Value& field)
{
    return vb::numberText(numberOf(field));
}

// The measures of one stock unit: each pair of the item's measure kind whose quantity is above 0.
QString measuresOf(const db::Recordset& item)
{
    const QString kind = trimmed(item, u"Use Measure WVU Type").toUpper();
    QString prefix;
    if (kind == u"W")
        prefix = QStringLiteral("Use Measure");
    else if (kind == u"V")
        prefix = QStringLiteral("Use Vol Measure");
    else if (kind == u"U")
        prefix = QStringLiteral("Use Unit Measure");
    else
        return {};
    QString measures;
    for (const int pair : {1, 2}) {
        const Value quantity = item.value(QStringLiteral("%1 Qty %2").arg(prefix).arg(pair));
        if (numberOf(quantity) > 0)
            measures += u' ' + plain(quantity) + u' ' +
                        trimmed(item, QStringLiteral("%1 Type %2").arg(prefix).arg(pair));
    }
    return measures;
}

// The factor that shows an item's stock, par and usage figures in the line's unit: the stock units
// of a purchase unit on a stock unit line, else 1 (a line of no known unit type included).
double statisticsFactor(const db::Recordset& line)
{
    return textOf(line.value(u"Unit Type")) == u"I" ? numberOf(line.value(u"Stk To Pur Conv")) : 1.0;
}

} // namespace

ListReportDetails::ListReportDetails(db::Database& company, const ListReportDetailOptions& options,
                                     const ListReportFormats& formats)
    : m_company(company), m_options(options), m_formats(formats)
{
}

void ListReportDetails::write(ListReportPage& page, const db::Recordset& line)
{
    if (!m_options.any())
        return;
    const db::Recordset item =
        m_company.openRecordset(itemSql, db::RecordsetType::Snapshot, {line.value(u"Item Record Number")});
    // A line whose item is gone has nothing to tell about it.
    if (item.eof())
        return;
    const double fileType = numberOf(item.value(u"New File Type"));
    if (m_options.bin)
        page.write(QStringLiteral("   Bin #: ") + leftIn(10, textOf(item.value(u"Bin Number"))));
    if (m_options.vendor) {
        const QString product = trimmed(item, u"Vendor Item Part No");
        page.write(QStringLiteral("   Vendor: ") + leftIn(35, textOf(item.value(u"Company Name"))) +
                   QStringLiteral("  Product #: ") +
                   leftIn(20, product.isEmpty() ? QStringLiteral("(none)") : product));
    }
    if (m_options.package && (fileType == 0 || fileType == 1)) {
        const QString stockUnit = trimmed(item, u"Stock Unit");
        page.write(QStringLiteral("   Package: ") + plain(item.value(u"Stk To Pur Conv")) + u' ' + stockUnit +
                   u'/' + trimmed(item, u"Purchase Unit") + QStringLiteral(" @") + measuresOf(item) + u'/' +
                   stockUnit + QStringLiteral(", ") + plain(item.value(u"Yield Percent")) +
                   QStringLiteral("% Yield"));
    }
    if (m_options.stock)
        writeStock(page, item, line);
    if (m_options.cost)
        writeCost(page, item, line);
    if (m_options.classes) {
        page.write(QStringLiteral("   Location: ") + leftIn(25, textOf(item.value(u"Loc"))) +
                   QStringLiteral("   Update Prd: ") + textOf(item.value(u"Period Type")));
        page.write(QStringLiteral("   Stock: ") + leftIn(28, textOf(item.value(u"SC"))) +
                   QStringLiteral("   Product: ") + leftIn(25, textOf(item.value(u"PC"))));
    }
}

void ListReportDetails::writeStock(ListReportPage& page, const db::Recordset& item, const db::Recordset& line)
{
    const double factor = statisticsFactor(line);
    const auto figure = [&](double number) {
        return rightIn(8, m_formats.inQuantity(Value(number * factor)));
    };
    const auto field = [&](QStringView name) { return numberOf(item.value(name)); };
    const double onHand = field(u"Stock On Hand Qty");
    const double estimated = onHand + field(u"Receipts Qty Curr") - field(u"Depletions Qty Curr") -
                             field(u"Transfers Qty Curr") - field(u"Raw Waste Qty Curr");
    page.write(QStringLiteral("   Lst Stk: ") + figure(onHand) + QStringLiteral(" Est Stk: ") +
               figure(estimated) + QStringLiteral(" Min Par: ") + figure(field(u"Min Par Level")) +
               QStringLiteral(" Std Ord: ") + figure(field(u"Standard Order")));
    const db::Recordset stats = m_company.openRecordset(
        QStringLiteral("SELECT [Usage Qty Last] FROM [Item Stats] WHERE [Item Record Number] = ?"),
        db::RecordsetType::Snapshot, {line.value(u"Item Record Number")});
    const double lastUsage = stats.eof() ? 0 : numberOf(stats.value(0));
    page.write(QStringLiteral("   ") + textOf(item.value(u"Period Type")) + QStringLiteral(" Use, Crnt: ") +
               figure(field(u"Usage Qty Curr")) + QStringLiteral("  Last: ") + figure(lastUsage) +
               QStringLiteral(" PRank: ") + textOf(item.value(u"PR")));
}

void ListReportDetails::writeCost(ListReportPage& page, const db::Recordset& item, const db::Recordset& line)
{
    const Value cost = line.value(u"Pur Unit Cost");
    const QString shown = rightIn(11, m_formats.inMoney(cost));
    const double fileType = numberOf(item.value(u"New File Type"));
    if (fileType == 0 || fileType == 1) {
        // A conversion of 0 is taken as 1, as the item window stores it.
        double conversion = numberOf(line.value(u"Stk To Pur Conv"));
        if (conversion == 0)
            conversion = 1;
        page.write(QStringLiteral("   Purchase & Stock Unit Costs: ") + shown + u'/' +
                   trimmed(item, u"Purchase Unit") + QStringLiteral(", ") +
                   rightIn(11, m_formats.inMoney(Value(numberOf(cost) / conversion))) + u'/' +
                   trimmed(item, u"Stock Unit"));
    } else if (fileType == 2) {
        page.write(QStringLiteral("   Serving Cost: ") + shown + u'/' + trimmed(item, u"Sales Unit"));
    } else if (fileType == 3 || fileType == 4) {
        page.write(QStringLiteral("   Production Cost: ") + shown + u'/' + trimmed(item, u"Stock Unit"));
    } else {
        // A financial item has no cost line; its place in the block stays.
        page.reserve(1);
    }
}

} // namespace vesk::lists
