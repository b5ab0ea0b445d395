/*
 * Builds the detail lines printed under an item line. The constructor opens the tables the options
 * call for, readList gathers one list's stock estimates, and linesOf then finds the item of each
 * line and assembles its texts. readList has to run before the lines of each list, because
 * addStock takes its estimates from what it left behind. addStock and addCost read the item on
 * which linesOf has placed m_items, so they work only when called from there. Descriptions stay
 * cached for the life of the object, across lists.
 */
#include "lists/core/ListReportDetails.h"

#include "items/core/StockEstimate.h"
#include "lists/core/ListReportPage.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

// The tables that describe an item's codes: the table, its key and the description.
struct Lookup {
    const char* table;
    const char* key;
    const char* description;
};
// The order must match the rows of `lookups`, since describe uses the enum value as the index of
// the row.
enum LookupKind { Vendor, StockClass, ProductClass, Location, PreferenceRank };
constexpr Lookup lookups[] = {
    {"Name & Addresses", "ID", "Company Name"},
    {"Stock Classes", "Name", "Description"},
    {"Product Classes", "Name", "Description"},
    {"Locations", "Location", "Description"},
    {"Preference Ranks", "Preference Rank", "Description"},
};

// Null and empty count as 0. Text goes through Val, which reads the leading number, so "12 lb"
// gives 12.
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
    // The measure kind picks the prefix of the field names read below; a kind other than W, V or U
    // leaves the measures empty.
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
    // Each measure brings its own leading blank, so the caller puts none after the "@". A first
    // pair of 2 and "lb" with a second quantity of 0 gives " 2 lb".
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
    // Example: 3 on hand with a conversion of 12 prints as 36 on an "I" line and as 3 on the
    // others.
    return textOf(line.value(u"Unit Type")) == u"I" ? numberOf(line.value(u"Stk To Pur Conv")) : 1.0;
}

} // namespace

// The formats are kept by reference, so the object passed in must outlive this one.
ListReportDetails::ListReportDetails(db::Database& company, const ListReportDetailOptions& options,
                                     const ListReportFormats& formats)
    : m_company(company), m_options(options), m_formats(formats)
{
    // linesOf and addStock seek in these tables, which needs the index chosen first. Neither is
    // opened when no option uses it, hence the early returns in linesOf and readList.
    if (m_options.any()) {
        m_items = m_company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
        m_items.setIndex(QStringLiteral("Record Number"));
    }
    if (m_options.stock) {
        m_stats = m_company.openRecordset(QStringLiteral("Item Stats"), db::RecordsetType::Table);
        m_stats.setIndex(QStringLiteral("Record Number"));
    }
}

QString ListReportDetails::describe(int lookup, const Value& code)
{
    if (code.isNull())
        return {};
    // The lookup number keeps equal codes of different tables apart: code "A" is "1|A" as a stock
    // class and "2|A" as a product class.
    const QString key = QString::number(lookup) + u'|' + code.toText();
    const auto known = m_descriptions.constFind(key);
    if (known != m_descriptions.constEnd())
        return *known;
    // Table and field names cannot be parameters, so they come from the fixed rows above; the code
    // itself is bound as one.
    const Lookup& table = lookups[lookup];
    const db::Recordset row =
        m_company.openRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                                    .arg(QString::fromLatin1(table.description),
                                         QString::fromLatin1(table.table), QString::fromLatin1(table.key)),
                                db::RecordsetType::Snapshot, {code});
    const QString description = row.eof() ? QString() : textOf(row.value(0));
    // A code without a row is remembered too, with an empty description, so it is not queried
    // again for the next item.
    m_descriptions.insert(key, description);
    return description;
}

void ListReportDetails::readList(const Value& type, const Value& serial)
{
    // Cleared before the option is looked at, so that estimates of the previous list never reach
    // this one.
    m_estimated.clear();
    if (!m_options.stock)
        return;
    // DISTINCT gives one row for an item named on several lines, and so one estimate; the join
    // drops lines that have no item.
    db::Recordset items = m_company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT Items.[Record Number], Items.[Stock On Hand Qty] FROM [List Bodies] INNER "
            "JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number] WHERE [List "
            "Bodies].[Type] = ? AND [List Bodies].[Serial Number] = ?"),
        db::RecordsetType::Snapshot, {type, serial});
    for (; !items.eof(); items.moveNext()) {
        const qint32 item = items.value(0).toLong();
        m_estimated[item] =
            items::estimatedStock(m_company, item, {.quantity = numberOf(items.value(1))}).quantity;
    }
}

ListReportDetails::Lines ListReportDetails::linesOf(const db::Recordset& line)
{
    Lines lines;
    if (!m_options.any())
        return lines;
    // This moves m_items to the line's item, where it stays for the rest of the block, addStock
    // and addCost included.
    m_items.seek(u"=", {line.value(u"Item Record Number")});
    // A line whose item is gone has nothing to tell about it.
    if (m_items.noMatch())
        return lines;
    const db::Recordset& item = m_items;
    // An item without a file type reads as 0 and is treated like the items of type 0.
    const double fileType = numberOf(item.value(u"New File Type"));
    if (m_options.bin)
        lines.texts << (QStringLiteral("   Bin #: ") + leftIn(10, textOf(item.value(u"Bin Number"))));
    if (m_options.vendor) {
        // The pieces fill the report width exactly: 11 + 35 + 13 + 16 = 75, so widening one would
        // make the line run on to a second row.
        const QString product = trimmed(item, u"Vendor Item Part No");
        // The product number takes the 16 characters the line leaves it: a code is cut to its column.
        lines.texts << (QStringLiteral("   Vendor: ") +
                        leftIn(35, describe(Vendor, item.value(u"Vendor ID"))) +
                        QStringLiteral("  Product #: ") +
                        leftIn(16, product.isEmpty() ? QStringLiteral("(none)") : product));
    }
    if (m_options.package && (fileType == 0 || fileType == 1)) {
        const QString stockUnit = trimmed(item, u"Stock Unit");
        // With 12 EA to a CS, one measure of 2 lb and a yield of 100 this reads "Package: 12 EA/CS
        // @ 2 lb/EA, 100% Yield".
        lines.texts << (QStringLiteral("   Package: ") + plain(item.value(u"Stk To Pur Conv")) + u' ' +
                        stockUnit + u'/' + trimmed(item, u"Purchase Unit") + QStringLiteral(" @") +
                        measuresOf(item) + u'/' + stockUnit + QStringLiteral(", ") +
                        plain(item.value(u"Yield Percent")) + QStringLiteral("% Yield"));
    }
    if (m_options.stock)
        addStock(lines, line);
    if (m_options.cost)
        addCost(lines, line);
    if (m_options.classes) {
        lines.texts << (QStringLiteral("   Location: ") +
                        leftIn(25, describe(Location, item.value(u"Location"))) +
                        QStringLiteral("   Update Prd: ") + textOf(item.value(u"Period Type")));
        // Here too the widths add up to the full line: 10 + 28 + 12 + 25 = 75.
        lines.texts << (QStringLiteral("   Stock: ") +
                        leftIn(28, describe(StockClass, item.value(u"Stock Class"))) +
                        QStringLiteral("   Product: ") +
                        leftIn(25, describe(ProductClass, item.value(u"Product Class"))));
    }
    return lines;
}

void ListReportDetails::addStock(Lines& lines, const db::Recordset& line)
{
    const db::Recordset& item = m_items;
    const double factor = statisticsFactor(line);
    // Applies the line's unit factor to every figure, so callers pass the numbers as the item and
    // its statistics hold them.
    const auto figure = [&](double number) {
        return rightIn(8, m_formats.inQuantity(Value(number * factor)));
    };
    const auto field = [&](QStringView name) { return numberOf(item.value(name)); };
    const double onHand = field(u"Stock On Hand Qty");
    // The stock estimated now, as the item windows show it.
    const Value record = item.value(u"Record Number");
    // An item that readList did not estimate falls back to its stored stock on hand.
    const auto found = record.isNull() ? m_estimated.end() : m_estimated.find(record.toLong());
    const double estimated = found == m_estimated.end() ? onHand : found->second;
    // Labels and figures take 74 of the 75 columns. rightIn does not cut, so more than one extra
    // character in the figures makes the line run on.
    lines.texts << (QStringLiteral("   Lst Stk: ") + figure(onHand) + QStringLiteral(" Est Stk: ") +
                    figure(estimated) + QStringLiteral(" Min Par: ") + figure(field(u"Min Par Level")) +
                    QStringLiteral(" Std Ord: ") + figure(field(u"Standard Order")));
    // An item without a statistics row shows a last usage of 0 rather than losing the line.
    m_stats.seek(u"=", {line.value(u"Item Record Number")});
    const double lastUsage = m_stats.noMatch() ? 0 : numberOf(m_stats.value(u"Usage Qty Last"));
    lines.texts << (QStringLiteral("   ") + textOf(item.value(u"Period Type")) +
                    QStringLiteral(" Use, Crnt: ") + figure(field(u"Usage Qty Curr")) +
                    QStringLiteral("  Last: ") + figure(lastUsage) + QStringLiteral(" PRank: ") +
                    describe(PreferenceRank, item.value(u"Preference Rank")));
}

void ListReportDetails::addCost(Lines& lines, const db::Recordset& line)
{
    const db::Recordset& item = m_items;
    const Value cost = line.value(u"Pur Unit Cost");
    const QString shown = rightIn(11, m_formats.inMoney(cost));
    const double fileType = numberOf(item.value(u"New File Type"));
    if (fileType == 0 || fileType == 1) {
        // A conversion of 0 is taken as 1, as the item window stores it.
        double conversion = numberOf(line.value(u"Stk To Pur Conv"));
        if (conversion == 0)
            conversion = 1;
        // The stock unit cost is the purchase cost over the conversion: 24 with 12 stock units to
        // the purchase unit gives 2.
        lines.texts << (QStringLiteral("   Purchase & Stock Unit Costs: ") + shown + u'/' +
                        trimmed(item, u"Purchase Unit") + QStringLiteral(", ") +
                        rightIn(11, m_formats.inMoney(Value(numberOf(cost) / conversion))) + u'/' +
                        trimmed(item, u"Stock Unit"));
    } else if (fileType == 2) {
        // For file types 2, 3 and 4 the line's cost is printed undivided, since it is shown per
        // sales or stock unit already.
        lines.texts << (QStringLiteral("   Serving Cost: ") + shown + u'/' + trimmed(item, u"Sales Unit"));
    } else if (fileType == 3 || fileType == 4) {
        lines.texts << (QStringLiteral("   Production Cost: ") + shown + u'/' + trimmed(item, u"Stock Unit"));
    } else {
        // A financial item has no cost line; its place in the block stays.
        ++lines.reserved;
    }
}

} // namespace vesk::lists
