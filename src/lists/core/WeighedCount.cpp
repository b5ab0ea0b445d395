#include "lists/core/WeighedCount.h"

#include "items/core/Rounding.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

using items::RoundToDecimals;

double numberOf(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

QString textOf(const Value& field)
{
    return field.isNull() ? QString() : field.toText();
}

// The company's measures read from its `Use Units` table, one unit at a time.
class UseUnits final : public UnitMeasures {
public:
    explicit UseUnits(db::Database& company) : m_company(company) {}

    double lcdConversion(const Value& unitName) override
    {
        const db::Recordset unit = find(unitName);
        return unit.eof() ? 0
                          : numberOf(items::lcdConversionInItemUnits(unit.value(u"LCD Conversion"),
                                                                     unit.value(u"LCD Unit Abbr")));
    }

    bool isWeight(const Value& unitName) override
    {
        const db::Recordset unit = find(unitName);
        return !unit.eof() && textOf(unit.value(u"Measure Type")) == u"W";
    }

private:
    db::Recordset find(const Value& unitName)
    {
        return m_company.openRecordset(
            QStringLiteral("SELECT [LCD Conversion], [LCD Unit Abbr], [Measure Type] FROM [Use Units] WHERE "
                           "[Unit Name] = ?"),
            db::RecordsetType::Snapshot, {unitName.isNull() ? Value(QString()) : unitName});
    }

    db::Database& m_company;
};

} // namespace

std::optional<double> EmptyContainerWeight(const db::Recordset& item, UnitMeasures& measures)
{
    // A stocked item's file type is 1 or 2; an empty one counts as stocked.
    const Value fileType = item.value(u"File Type");
    const bool stocked = !fileType.isNull() && QStringView(u"12").contains(fileType.toText());
    if (!stocked || textOf(item.value(u"Use Measure WVU Type")) != u"W")
        return std::nullopt;
    const Value unit = item.value(u"Container Wts Unit");
    const double weight = RoundToDecimals((unit.isNull() ? 0 : measures.lcdConversion(unit)) *
                                              numberOf(item.value(u"Empty Container Wt Qty")),
                                          6);
    return weight > 0 ? std::optional<double>(weight) : std::nullopt;
}

std::optional<double> ContainerInStockUnits(double weight, const Value& useLcdConv)
{
    const double useLcd = numberOf(useLcdConv);
    if (useLcd <= 0)
        return std::nullopt;
    return RoundToDecimals(weight / useLcd, 6);
}

bool CountsInWeight(const db::Recordset& item, const QString& unitType, UnitMeasures& measures)
{
    const char16_t* field = unitType == u"I"                         ? u"Stock Unit"
                            : unitType == u"S"                       ? u"Sales Unit"
                            : unitType == u"P" || unitType.isEmpty() ? u"Purchase Unit"
                                                                     : nullptr;
    if (!field)
        return false;
    const Value unit = item.value(field);
    const QString name = textOf(unit).trimmed();
    if (name.isEmpty() || name == u"Not Set")
        return false;
    return measures.isWeight(unit);
}

bool WeighsAContainer(double quantity, double tare)
{
    return RoundToDecimals(quantity, 6) >= RoundToDecimals(tare, 6);
}

double PurchaseUnitsPerStockUnit(const Value& stkToPurConv)
{
    const double stockPerPurchase = numberOf(stkToPurConv);
    return stockPerPurchase > 0 ? 1 / stockPerPurchase : 1;
}

double WeighedItem::purchaseUnitsIn(const QString& unitType) const
{
    return unitType == u"I" ? 1 / stockPerPurchase : 1;
}

double WeighedItem::tare() const
{
    return container * purchaseUnitsIn(QStringLiteral("I"));
}

double WeighedItem::count(const QString& unitType, double quantity) const
{
    return RoundToDecimals(fullCount(unitType, quantity), 6);
}

double WeighedItem::fullCount(const QString& unitType, double quantity) const
{
    const double inPurchaseUnits = quantity * purchaseUnitsIn(unitType);
    const bool weighed = unitType == u"I" ? stockWeighed : purchaseWeighed;
    return weighed && WeighsAContainer(inPurchaseUnits, tare()) ? inPurchaseUnits - tare() : inPurchaseUnits;
}

double WeighedItem::quantityCounting(const QString& unitType, double count) const
{
    const bool inStockUnits = unitType == u"I";
    const bool weighed = inStockUnits ? stockWeighed : purchaseWeighed;
    // The container in the line's own unit, so that a whole count comes out whole: 26 + 14 ounces.
    const double containerInUnit = inStockUnits ? container : tare();
    const double quantity = count / purchaseUnitsIn(unitType);
    return RoundToDecimals(weighed && count > 0 ? quantity + containerInUnit : quantity, 6);
}

Currency WeighedItem::value(const QString& unitType, double quantity, double unitCost) const
{
    const double perUnit = purchaseUnitsIn(unitType);
    const bool weighed = unitType == u"I" ? stockWeighed : purchaseWeighed;
    if (!weighed || !WeighsAContainer(quantity * perUnit, tare()))
        return Currency::fromDouble(quantity * unitCost);
    const double purchaseUnitCost = RoundToDecimals(unitCost / perUnit, 6);
    return Currency::fromDouble(RoundToDecimals(count(unitType, quantity) * purchaseUnitCost, 4));
}

double WeighedItem::pairQuantity(const QString& unitType, double purchaseUnits, double stockUnits) const
{
    if (purchaseWeighed && stockWeighed) {
        const double weight = purchaseUnits + stockUnits / stockPerPurchase;
        return unitType == u"I" ? RoundToDecimals(weight * stockPerPurchase, 6) : RoundToDecimals(weight, 6);
    }
    // A pair with nothing in its other part is the part in the line's own unit, as typed: "0&10" on a
    // line in ounces is 10 ounces.
    if (unitType == u"I" ? purchaseUnits == 0 : stockUnits == 0)
        return unitType == u"I" ? stockUnits : purchaseUnits;
    // The parts counted to full precision, so that the 6 places of a count in purchase units are not
    // multiplied back into the line's unit: "1&10" on a line in ounces is 50 ounces, not 49.99999.
    const double counted =
        fullCount(QStringLiteral("P"), purchaseUnits) + fullCount(QStringLiteral("I"), stockUnits);
    return quantityCounting(unitType, counted);
}

std::optional<WeighedItem> WeighedItemOf(db::Database& company, const QString& listType, const Value& item)
{
    if (listType != u"OH" || item.isNull())
        return std::nullopt;
    const db::Recordset row = company.openRecordset(
        QStringLiteral(
            "SELECT [File Type], [Use Measure WVU Type], [Container Wts Unit], [Empty Container Wt "
            "Qty], [Use LCD Conv], [Stk To Pur Conv], [Purchase Unit], [Stock Unit], [Sales Unit] "
            "FROM Items WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {item});
    if (row.eof())
        return std::nullopt;
    UseUnits measures(company);
    const std::optional<double> weight = EmptyContainerWeight(row, measures);
    const std::optional<double> container =
        weight ? ContainerInStockUnits(*weight, row.value(u"Use LCD Conv")) : std::nullopt;
    if (!container)
        return std::nullopt;
    WeighedItem weighed{.stockPerPurchase = 1 / PurchaseUnitsPerStockUnit(row.value(u"Stk To Pur Conv")),
                        .container = *container,
                        .purchaseWeighed = CountsInWeight(row, QStringLiteral("P"), measures),
                        .stockWeighed = CountsInWeight(row, QStringLiteral("I"), measures)};
    if (!weighed.purchaseWeighed && !weighed.stockWeighed)
        return std::nullopt;
    return weighed;
}

Currency LineValue(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity,
                   double unitCost)
{
    return weighed && (unitType.isEmpty() || unitType == u"P" || unitType == u"I")
               ? weighed->value(unitType, quantity, unitCost)
               : Currency::fromDouble(quantity * unitCost);
}

void ValueWeighedLines(db::Database& company, const QString& listType, qint32 serialNumber)
{
    if (listType != u"OH")
        return;
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT [Item Record Number], [Unit Type], Quantity, [Unit Cost], [Extended Amt] FROM "
                       "[List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record Number] > 0"),
        db::RecordsetType::Dynaset, {Value(listType), Value(serialNumber)});
    for (; !lines.eof(); lines.moveNext()) {
        const std::optional<WeighedItem> weighed =
            WeighedItemOf(company, listType, lines.value(u"Item Record Number"));
        if (!weighed)
            continue;
        const double quantity = numberOf(lines.value(u"Quantity"));
        const double cost = numberOf(lines.value(u"Unit Cost"));
        const Value extended = lines.value(u"Extended Amt");
        if (!extended.isNull() && extended.toCurrency() != Currency::fromDouble(quantity * cost))
            continue;
        const Currency value = LineValue(weighed, textOf(lines.value(u"Unit Type")), quantity, cost);
        if (!extended.isNull() && extended.toCurrency() == value)
            continue;
        lines.edit();
        lines.setValue(u"Extended Amt", Value(value));
        lines.update();
    }
}

} // namespace vesk::lists
