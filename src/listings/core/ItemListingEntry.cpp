#include "listings/core/ItemListingEntry.h"

#include <optional>

#include "listings/core/ListingSetup.h"
#include "listings/core/TextReport.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

enum ItemType { NonSaleStock = 0, ForSaleStock = 1, MenuItem = 2, NonStockBatch = 3 };

// A value in a format; a field without a value adds nothing.
QString formatted(const db::Recordset& item, QStringView field, const QString& pattern)
{
    const Value value = item.value(field);
    return value.isNull() ? QString() : vb::Format(value, pattern);
}

QString trimmed(const db::Recordset& item, QStringView field)
{
    return vb::Trim(fieldText(item, field));
}

// The measures of an item's use unit, one system: the quantities above 0 with their names, then the
// stock unit, the cost of one use unit and the use unit with its measure letter.
struct MeasureFields {
    QStringView quantity1, name1, quantity2, name2, useUnit;
    QStringView letter;
    bool blankBeforeName;
};

QString measurePart(const db::Recordset& item, const MeasureFields& fields, const QString& money)
{
    QString part;
    for (const auto& [quantity, name] :
         {std::pair{fields.quantity1, fields.name1}, {fields.quantity2, fields.name2}}) {
        const double amount = fieldNumber(item, quantity);
        if (amount > 0)
            part += u' ' + vb::numberText(amount) +
                    (fields.blankBeforeName ? QStringLiteral(" ") : QString()) + trimmed(item, name);
    }
    return part + u'/' + trimmed(item, u"Stock Unit") + QStringLiteral(", ") +
           formatted(item, u"Ing LCD Cost", money) + u'/' + vb::LTrim(fieldText(item, fields.useUnit)) +
           u'(' + fields.letter.toString() + u')';
}

QString stockDetailLine(const db::Recordset& item, const QString& money)
{
    QString line = QStringLiteral("   ") + formatted(item, u"Pur Unit Cost", money) + u'/' +
                   trimmed(item, u"Purchase Unit") + QStringLiteral(", ");
    const Value conversion = item.value(u"Stk To Pur Conv");
    if (!conversion.isNull())
        line += vb::numberText(fieldNumber(item, u"Stk To Pur Conv"));
    line +=
        u' ' + trimmed(item, u"Stock Unit") + u'/' + trimmed(item, u"Purchase Unit") + QStringLiteral(" @");
    const QString measure = fieldText(item, u"Use Measure WVU Type");
    if (measure == u"W")
        line += measurePart(item,
                            {u"Use Measure Qty 1", u"Use Measure Type 1", u"Use Measure Qty 2",
                             u"Use Measure Type 2", u"Use Unit", u"W", true},
                            money);
    else if (measure == u"V")
        line += measurePart(item,
                            {u"Use Vol Measure Qty 1", u"Use Vol Measure Type 1", u"Use Vol Measure Qty 2",
                             u"Use Vol Measure Type 2", u"Volume Use Unit", u"V", true},
                            money);
    else if (measure == u"U")
        line += measurePart(item,
                            {u"Use Unit Measure Qty 1", u"Use Unit Measure Type 1", u"Use Unit Measure Qty 2",
                             u"Use Unit Measure Type 2", u"Unit Use Unit", u"U", false},
                            money);
    return line;
}

QString menuItemDetailLine(const db::Recordset& item, const QString& money)
{
    QString line = QStringLiteral("   Sale Price: ") + formatted(item, u"Selling Price", money);
    const QString salesUnit = fieldText(item, u"Sales Unit");
    if (!salesUnit.isEmpty())
        line += u'/' + leftIn(salesUnit, 8);
    return line;
}

// A batch's yield in its use units: its servings, or its total weight or volume in LCD units turned
// into use units by the LCD units in one use unit; nothing for a weight or volume whose use unit has no
// conversion.
std::optional<double> batchYieldInUseUnits(const db::Recordset& item, const QString& measure)
{
    if (measure == u"U")
        return fieldNumber(item, u"Recipe Servings");
    const double lcdPerUseUnit = fieldNumber(item, u"Ing LCD-2-Use Conv");
    if (lcdPerUseUnit <= 0)
        return std::nullopt;
    return fieldNumber(item, measure == u"W" ? u"Recipe Total Wgt LCD" : u"Recipe Total Vol LCD") /
           lcdPerUseUnit;
}

QStringList batchDetailLines(const db::Recordset& item, const shell::NumberFormats& formats)
{
    QStringList lines;
    const QString measure = fieldText(item, u"Use Measure WVU Type");
    const bool measured = measure == u"U" || measure == u"W" || measure == u"V";
    const QString stockUnit = trimmed(item, u"Stock Unit");
    const QString useUnit = trimmed(item, u"Use Unit");
    const std::optional<double> batchYield =
        measured ? batchYieldInUseUnits(item, measure) : std::optional<double>();
    // Without a yield there is no figure per use unit.
    const double yield = batchYield.value_or(0);
    if (measured)
        lines << QStringLiteral("   Make By: ") + stockUnit + QStringLiteral(", Use By: ") + useUnit + u'(' +
                     measure + QStringLiteral(") ") + useUnit + QStringLiteral("s/") + stockUnit +
                     QStringLiteral(": ") +
                     (batchYield.has_value() ? vb::Format(Value(yield), formats.strQuantityFormat)
                                             : QStringLiteral("--"));
    QString cost = QStringLiteral("   Cost per ") + stockUnit + QStringLiteral(": ") +
                   formatted(item, u"Pur Unit Cost", formats.strMoneyFormat) + QStringLiteral(" Cost per ") +
                   useUnit + QStringLiteral(": ");
    if (measured) {
        // The batch's cost over the use units of the make-by line, before its yield: the line shows
        // the Prod Yield Percent beside it, so this figure differs from the recipe window's use cost
        // (which divides by the yield too) whenever the yield is not 100 %. A batch that yields nothing
        // has no cost per use unit.
        cost += yield == 0
                    ? QStringLiteral("--")
                    : vb::Format(Value(fieldNumber(item, u"Pur Unit Cost") / yield), formats.strMoneyFormat);
    }
    lines << cost + QStringLiteral(" @ ") + formatted(item, u"Prod Yield Percent", formats.strPercentFormat) +
                 QStringLiteral("% Yield");
    return lines;
}

QString itemLine(const db::Recordset& item)
{
    return cutDown(fieldText(item, u"Item Name"), 21) + rightIn(vb::Str(item.value(u"Record Number")), 7) +
           u' ' + cutDown(fieldText(item, u"Listing Short Type"), 8) +
           cutDown(fieldText(item, u"Report Class"), 9) + cutDown(fieldText(item, u"Location"), 9) +
           cutDown(fieldText(item, u"Stock Class"), 9) + cutDown(fieldText(item, u"Product Class"), 9) +
           cutDown(fieldText(item, u"Period Type"), 8) + u' ' + vb::Left(fieldText(item, u"Vendor ID"), 8);
}

} // namespace

QString itemListingColumnHeader()
{
    return QStringLiteral(
        "------Item Name-------Item #--Type---Rpt Clas-Location-Stk Clas-Prd Clas-Period---Vendor--");
}

int itemEntryLines(int itemType, ListingFormat format)
{
    if (format == ListingFormat::Short)
        return 1;
    switch (itemType) {
    case NonSaleStock:
    case ForSaleStock:
    case MenuItem:
        return 3;
    case NonStockBatch:
        return 4;
    default:
        return 2;
    }
}

QStringList itemListingEntry(const db::Recordset& item, ListingFormat format,
                             const shell::NumberFormats& formats)
{
    QStringList lines{itemLine(item)};
    if (format == ListingFormat::Short)
        return lines;
    switch (int(fieldNumber(item, u"New File Type"))) {
    case NonSaleStock:
    case ForSaleStock:
        lines << stockDetailLine(item, formats.strMoneyFormat);
        break;
    case MenuItem:
        lines << menuItemDetailLine(item, formats.strMoneyFormat);
        break;
    case NonStockBatch:
        lines << batchDetailLines(item, formats);
        break;
    default:
        break;
    }
    lines << QString();
    return lines;
}

} // namespace vesk::listings
