#include "lists/core/WeighedCount.h"

#include <map>

#include "items/core/CountedUnits.h"
#include "items/core/Rounding.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "recipes/core/UnitConversion.h"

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

// The company's measures read from its `Use Units` table, each unit once: a count names a handful of
// units over and over.
class UseUnits final : public UnitMeasures {
public:
    explicit UseUnits(db::Database& company) : m_company(company) {}

    double lcdConversion(const Value& unitName) override { return unit(unitName).lcdConversion; }

    bool isWeight(const Value& unitName) override { return unit(unitName).weight; }

private:
    struct Unit {
        double lcdConversion = 0;
        bool weight = false;
    };

    const Unit& unit(const Value& unitName)
    {
        const QString name = textOf(unitName);
        auto known = m_units.find(name);
        if (known != m_units.end())
            return known->second;
        const db::Recordset row = m_company.openRecordset(
            QStringLiteral("SELECT [LCD Conversion], [LCD Unit Abbr], [Measure Type] FROM [Use Units] WHERE "
                           "[Unit Name] = ?"),
            db::RecordsetType::Snapshot, {unitName.isNull() ? Value(QString()) : unitName});
        Unit read;
        if (!row.eof()) {
            read.lcdConversion = numberOf(
                items::lcdConversionInItemUnits(row.value(u"LCD Conversion"), row.value(u"LCD Unit Abbr")));
            read.weight = textOf(row.value(u"Measure Type")) == u"W";
        }
        return m_units.emplace(name, read).first->second;
    }

    db::Database& m_company;
    std::map<QString, Unit> m_units;
};

// The letters of the units `WeighedItem::purchasePerUseSalesBatch` holds, in its order.
constexpr std::array<char16_t, 3> otherUnits{u'U', u'S', u'B'};

// A count of weighed items only: those that can be weighed are the ones read whole.
const QString weighableItems =
    QStringLiteral("[Use Measure WVU Type] = 'W' AND Nz([Empty Container Wt Qty], 0) <> 0");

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

QString WeighedItem::countedUnit(const QString& unitType) const
{
    return items::CountedUnitType(itemType, unitType);
}

bool WeighedItem::weighs(const QString& unitType) const
{
    const QString counted = countedUnit(unitType);
    return counted == u"I"                        ? stockWeighed
           : counted == u"S"                      ? salesWeighed
           : counted == u"P" || counted.isEmpty() ? purchaseWeighed
                                                  : false;
}

double WeighedItem::purchaseUnitsIn(const QString& unitType) const
{
    const QString counted = countedUnit(unitType);
    if (counted == u"I")
        return 1 / stockPerPurchase;
    for (std::size_t unit = 0; unit < otherUnits.size(); ++unit)
        if (counted == QStringView(&otherUnits[unit], 1))
            return purchasePerUseSalesBatch[unit];
    return 1;
}

double WeighedItem::tare() const
{
    return container.value_or(0) * purchaseUnitsIn(QStringLiteral("I"));
}

NetCount WeighedItem::net(const QString& unitType, const std::vector<CountedLine>& lines) const
{
    const double perUnit = purchaseUnitsIn(unitType);
    NetCount net;
    for (const CountedLine& line : lines) {
        const double inPurchaseUnits = line.quantity * perUnit;
        net.quantity += inPurchaseUnits;
        if (weighs(line.unitType) && WeighsAContainer(inPurchaseUnits, tare())) {
            ++net.containers;
            net.containerCosts += line.unitCost;
        }
    }
    // The containers come off before the count is rounded: one rounding of the whole.
    net.quantity -= net.containers * tare();
    return net;
}

double WeighedItem::count(const QString& unitType, double quantity) const
{
    return RoundToDecimals(fullCount(unitType, quantity), 6);
}

bool WeighedItem::countsNothing(const QString& unitType, double quantity) const
{
    return weighs(unitType) && WeighsAContainer(quantity * purchaseUnitsIn(unitType), tare()) &&
           count(unitType, quantity) == 0;
}

double WeighedItem::fullCount(const QString& unitType, double quantity) const
{
    return net(unitType, {{.quantity = quantity, .unitCost = 0, .unitType = unitType}}).quantity;
}

double WeighedItem::quantityCounting(const QString& unitType, double count) const
{
    // The container in the line's own unit, so that a whole count comes out whole: 26 + 14 ounces.
    const double containerInUnit =
        countedUnit(unitType) == u"I" ? container.value_or(0) : tare() / purchaseUnitsIn(unitType);
    const double quantity = count / purchaseUnitsIn(unitType);
    return RoundToDecimals(weighs(unitType) && count > 0 ? quantity + containerInUnit : quantity, 6);
}

Currency WeighedItem::value(const QString& unitType, double quantity, double unitCost) const
{
    const double perUnit = purchaseUnitsIn(unitType);
    if (!weighs(unitType) || !WeighsAContainer(quantity * perUnit, tare()))
        return Currency::fromDouble(quantity * unitCost);
    const double purchaseUnitCost = RoundToDecimals(unitCost / perUnit, 6);
    return Currency::fromDouble(RoundToDecimals(count(unitType, quantity) * purchaseUnitCost, 4));
}

std::optional<double> WeighedItem::unitCostFor(const QString& unitType, double quantity, Currency value) const
{
    const double perUnit = purchaseUnitsIn(unitType);
    if (!weighs(unitType) || !WeighsAContainer(quantity * perUnit, tare()))
        return std::nullopt;
    const double counted = count(unitType, quantity);
    if (counted == 0)
        return std::nullopt;
    // The count back in the line's unit; stock units by the conversion itself, so that a bottle of 26
    // ounces is 26 ounces and not 25.999999.
    const bool inStockUnits = countedUnit(unitType) == u"I";
    return value.toDouble() / (inStockUnits ? counted * stockPerPurchase : counted / perUnit);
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

std::optional<WeighedItem> ReadWeighedItem(db::Recordset& item, UnitMeasures& measures)
{
    const std::optional<double> weight = EmptyContainerWeight(item, measures);
    if (!weight)
        return std::nullopt;
    WeighedItem weighed{.stockPerPurchase = 1 / PurchaseUnitsPerStockUnit(item.value(u"Stk To Pur Conv")),
                        .container = ContainerInStockUnits(*weight, item.value(u"Use LCD Conv")),
                        .itemType = qint16(numberOf(item.value(u"New File Type"))),
                        .purchaseWeighed = CountsInWeight(item, QStringLiteral("P"), measures),
                        .stockWeighed = CountsInWeight(item, QStringLiteral("I"), measures),
                        .salesWeighed = CountsInWeight(item, QStringLiteral("S"), measures)};
    if (!weighed.purchaseWeighed && !weighed.stockWeighed && !weighed.salesWeighed)
        return std::nullopt;
    // The units beyond the purchase and stock units come to purchase units by the item's conversion, as
    // posting brings every line to them.
    for (std::size_t unit = 0; unit < otherUnits.size(); ++unit) {
        QString purchase = QStringLiteral("P");
        double quantity = 1;
        recipes::GetUnitConversionFactor(0, recipes::ItemPositioned, item, QString(QChar(otherUnits[unit])),
                                         purchase, quantity, weighed.purchasePerUseSalesBatch[unit]);
    }
    return weighed;
}

std::optional<WeighedItem> WeighedItemOf(db::Database& company, const QString& listType, const Value& item)
{
    if (listType != u"OH" || item.isNull())
        return std::nullopt;
    db::Recordset row = company.openRecordset(
        QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ? AND ") + weighableItems,
        db::RecordsetType::Snapshot, {item});
    if (row.eof())
        return std::nullopt;
    UseUnits measures(company);
    std::optional<WeighedItem> weighed = ReadWeighedItem(row, measures);
    return weighed && weighed->container ? weighed : std::nullopt;
}

Currency LineValue(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity,
                   double unitCost)
{
    return weighed ? weighed->value(unitType, quantity, unitCost) : Currency::fromDouble(quantity * unitCost);
}

bool LineCountsNothing(const std::optional<WeighedItem>& weighed, const QString& unitType, double quantity)
{
    return weighed && weighed->countsNothing(unitType, quantity);
}

std::optional<double> UnitCostForValue(const std::optional<WeighedItem>& weighed, const QString& unitType,
                                       double quantity, Currency value)
{
    // The value over the quantity would give such a line a cost at which posting still counts nothing,
    // and a value on the sheet that no posting makes.
    if (LineCountsNothing(weighed, unitType, quantity))
        return std::nullopt;
    const std::optional<double> cost =
        weighed ? weighed->unitCostFor(unitType, quantity, value) : std::nullopt;
    return cost.value_or(value.toDouble() / quantity);
}

namespace {

// The weighed items of a count (OH), each read once with the units it names, by record number; none on
// any other list.
std::map<qint32, WeighedItem> weighedItemsOf(db::Database& company, const QString& listType,
                                             qint32 serialNumber)
{
    std::map<qint32, WeighedItem> weighedItems;
    if (listType != u"OH")
        return weighedItems;
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT * FROM Items WHERE ") + weighableItems +
            QStringLiteral(" AND [Record Number] IN (SELECT [Item Record Number] FROM [List Bodies] WHERE "
                           "[Type] = ? AND [Serial Number] = ?)"),
        db::RecordsetType::Snapshot, {Value(listType), Value(serialNumber)});
    UseUnits measures(company);
    for (; !items.eof(); items.moveNext()) {
        const std::optional<WeighedItem> weighed = ReadWeighedItem(items, measures);
        if (weighed && weighed->container)
            weighedItems.emplace(items.value(u"Record Number").toLong(), *weighed);
    }
    return weighedItems;
}

// Whether a line's value of its own (one that is not its quantity times its cost) stays.
enum class OwnValues { Kept, Replaced };

// Values again the lines of the list whose items can be weighed: a weighed item's line by the weighed
// rule, any other its quantity times its cost; a value that does not change is not written.
void valueLinesOfWeighableItems(db::Database& company, const QString& listType, qint32 serialNumber,
                                const std::map<qint32, WeighedItem>& weighedItems, OwnValues ownValues)
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT [Item Record Number], [Unit Type], Quantity, [Unit Cost], [Extended Amt] FROM "
                       "[List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record Number] IN "
                       "(SELECT [Record Number] FROM Items WHERE ") +
            weighableItems + u')',
        db::RecordsetType::Dynaset, {Value(listType), Value(serialNumber)});
    for (; !lines.eof(); lines.moveNext()) {
        const auto found = weighedItems.find(lines.value(u"Item Record Number").toLong());
        const std::optional<WeighedItem> weighed =
            found == weighedItems.end() ? std::nullopt : std::optional(found->second);
        if (!weighed && ownValues == OwnValues::Kept)
            continue;
        const double quantity = numberOf(lines.value(u"Quantity"));
        const double cost = numberOf(lines.value(u"Unit Cost"));
        const Value extended = lines.value(u"Extended Amt");
        if (ownValues == OwnValues::Kept && !extended.isNull() &&
            extended.toCurrency() != Currency::fromDouble(quantity * cost))
            continue;
        const Currency value = LineValue(weighed, textOf(lines.value(u"Unit Type")), quantity, cost);
        if (!extended.isNull() && extended.toCurrency() == value)
            continue;
        lines.edit();
        lines.setValue(u"Extended Amt", Value(value));
        lines.update();
    }
}

} // namespace

void ValueWeighedLines(db::Database& company, const QString& listType, qint32 serialNumber)
{
    const std::map<qint32, WeighedItem> weighedItems = weighedItemsOf(company, listType, serialNumber);
    if (!weighedItems.empty())
        valueLinesOfWeighableItems(company, listType, serialNumber, weighedItems, OwnValues::Kept);
}

void ExtendLineValues(db::Database& company, const QString& listType, qint32 serialNumber)
{
    const std::map<qint32, WeighedItem> weighedItems = weighedItemsOf(company, listType, serialNumber);
    // The lines of items that can be weighed are valued one by one below, so that a count opened again
    // writes only the values that change.
    company.execute(QStringLiteral("UPDATE [List Bodies] SET [Extended Amt] = Nz([Quantity], 0) * Nz([Unit "
                                   "Cost], 0) WHERE [Type] = ? AND [Serial Number] = ?") +
                        (weighedItems.empty() ? QString()
                                              : QStringLiteral(" AND Nz([Item Record Number], 0) NOT IN "
                                                               "(SELECT [Record Number] FROM Items WHERE ") +
                                                    weighableItems + u')'),
                    {Value(listType), Value(serialNumber)}, db::OnRowError::Fail);
    if (!weighedItems.empty())
        valueLinesOfWeighableItems(company, listType, serialNumber, weighedItems, OwnValues::Replaced);
}

} // namespace vesk::lists
