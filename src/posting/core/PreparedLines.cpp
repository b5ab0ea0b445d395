/*
 * Reads a list's item lines into memory, adds them up and writes the results back to `List Bodies`
 * as temporary lines. `LinesTakenTogether` does no unit conversion itself: each further line goes
 * through `QuantityInUnitOf` and `UnitCostInUnitOf` first, with a factor from `StockConversions`.
 * A line's new number from `TemporaryLineNumbers` has to be in `lineNumber` before
 * `AddTemporaryLine` saves the row.
 */
#include "posting/core/PreparedLines.h"

#include <limits>

#include "items/core/CountedUnits.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/PostingContext.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::posting {

namespace {

constexpr double LineSpacing = 10000;
// The decimals an activity record keeps of a quantity.
constexpr qint16 QuantityDecimals = 6;

using recipes::RoundToDecimals;

// Null reads as 0, so an empty quantity or cost adds nothing to a sum.
double numberOf(const Value& field)
{
    return field.isNull() ? 0 : field.toDouble();
}

} // namespace

bool PreparedLine::inStockUnits() const
{
    return TextOf(unitType) == u"I";
}

bool PreparedLine::changedSincePosting() const
{
    return TextOf(repostStatus) == u"Y";
}

// The reader keeps a reference to `rows`, so the recordset must outlive it, and the positions hold
// for that recordset alone.
PreparedLineReader::PreparedLineReader(const db::Recordset& rows)
    : m_rows(rows), m_lineNumber(rows.fieldPosition(u"Line Number")),
      m_itemName(rows.fieldPosition(u"Item Name")), m_item(rows.fieldPosition(u"Item Record Number")),
      m_quantity(rows.fieldPosition(u"Quantity")), m_unitType(rows.fieldPosition(u"Unit Type")),
      m_unitCost(rows.fieldPosition(u"Unit Cost")), m_extendedAmt(rows.fieldPosition(u"Extended Amt")),
      m_extendedDesc(rows.fieldPosition(u"Extended Desc")),
      m_logicalField(rows.fieldPosition(u"Logical Field")), m_markStatus(rows.fieldPosition(u"Mark Status")),
      m_repostStatus(rows.fieldPosition(u"Repost Status")), m_unitName(rows.fieldPosition(u"Unit Name"))
{
}

// Does not test for the end of the rows: the caller makes sure the recordset stands on one.
PreparedLine PreparedLineReader::read() const
{
    PreparedLine line;
    line.lineNumber = numberOf(m_rows.value(m_lineNumber));
    line.itemName = m_rows.value(m_itemName);
    line.item = m_rows.value(m_item).orIfNull(Value(qint32(0))).toLong();
    line.quantity = numberOf(m_rows.value(m_quantity));
    line.unitType = m_rows.value(m_unitType);
    line.unitCost = numberOf(m_rows.value(m_unitCost));
    line.extendedAmt = m_rows.value(m_extendedAmt).orIfNull(Value(Currency())).toCurrency();
    line.extendedDesc = m_rows.value(m_extendedDesc);
    line.logicalField = m_rows.value(m_logicalField);
    line.markStatus = m_rows.value(m_markStatus);
    line.repostStatus = m_rows.value(m_repostStatus);
    line.unitName = m_rows.value(m_unitName);
    return line;
}

std::vector<PreparedLine> ReadItemLines(db::Database& dbCompany, const ListKey& key)
{
    std::vector<PreparedLine> lines;
    // A Null item number fails `> 0` just as 0 does, so neither kind of row is read.
    db::Recordset rows = dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM [List Bodies] WHERE [List Bodies].[Type] = ? AND [Serial Number] = ? "
                       "AND [List Bodies].[Item Record Number] > 0 ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(key.type), Value(key.serialNumber)});
    const PreparedLineReader reader(rows);
    for (; !rows.eof(); rows.moveNext())
        lines.push_back(reader.read());
    return lines;
}

// The line's number is written as it stands, and the row stays pending until `update()` is called.
void AddLineFrom(db::Recordset& bodies, const ListKey& key, const PreparedLine& line)
{
    bodies.addNew();
    bodies.setValue(u"Type", Value(key.type));
    bodies.setValue(u"Serial Number", Value(key.serialNumber));
    bodies.setValue(u"Line Number", Value(line.lineNumber));
    bodies.setValue(u"Item Name", line.itemName);
    bodies.setValue(u"Item Record Number", Value(line.item));
    bodies.setValue(u"Quantity", Value(line.quantity));
    bodies.setValue(u"Unit Type", line.unitType);
    bodies.setValue(u"Unit Cost", Value(line.unitCost));
    bodies.setValue(u"Extended Amt", Value(line.extendedAmt));
    bodies.setValue(u"Extended Desc", line.extendedDesc);
    bodies.setValue(u"Unit Name", line.unitName);
}

void AddTemporaryLine(db::Recordset& bodies, const ListKey& key, const PreparedLine& line, CarriedMarks marks)
{
    AddLineFrom(bodies, key, line);
    if (marks == CarriedMarks::Line) {
        bodies.setValue(u"Logical Field", line.logicalField);
        bodies.setValue(u"Mark Status", line.markStatus);
    }
    // Carried whatever `marks` says, so that a changed line is still known by
    // `changedSincePosting` when the temporary line is read back.
    bodies.setValue(u"Repost Status", line.repostStatus);
    bodies.setValue(u"Actual Line Number", Value(TemporaryLineMarker));
    bodies.setValue(u"Duplicated", Value(false));
    bodies.update();
}

// 2 cases at 24.00, 1 returned at 24.00 and 1 free come to a quantity of 2 worth 48.00. On a
// bottle count `each` is empty, so both figures are 0.
Bought TakenLines::bought() const
{
    Bought total;
    for (const TakenLine& line : each) {
        if (PaysAPrice(line.quantity, line.unitCost)) {
            total.quantity += line.quantity;
            total.worth += line.quantity * line.unitCost;
        }
    }
    return total;
}

LinesTakenTogether::LinesTakenTogether(const PreparedLine& first, bool bottleCount)
    : line(first), m_bottleCount(bottleCount), m_quantity(first.quantity)
{
    // A bottle count has no price in `Unit Cost`, so `taken` gets no worth and no entries in
    // `each`. `taken.lines` already starts at 1 for this first line.
    if (bottleCount) {
        lastPrice = first.unitCost;
    } else {
        if (PaysAPrice(first.quantity, first.unitCost))
            lastPrice = first.unitCost;
        taken.worth = first.quantity * first.unitCost;
        taken.each.push_back({first.quantity, first.unitCost, TextOf(first.unitType)});
        // The cost alone decides: a return at no cost counts here too, with its negative quantity.
        if (first.unitCost == 0) {
            taken.quantityAtNoCost = first.quantity;
            taken.linesAtNoCost = 1;
        }
    }
}

void LinesTakenTogether::add(const PreparedLine& added, double quantity, double unitCost)
{
    // The sum is kept unrounded and only its copy in `line` is rounded, so small parts are not
    // lost line by line: three times 0.0000004 gives 0.000001, where rounding at each step would
    // give 0.
    m_quantity += quantity;
    line.quantity = RoundToDecimals(m_quantity, QuantityDecimals);
    line.extendedAmt = line.extendedAmt + added.extendedAmt;
    ++taken.lines;
    if (m_bottleCount) {
        line.unitCost += added.unitCost;
        lastPrice = line.unitCost;
        // Leaves before the division below, which would replace the opened bottles with a quotient
        // of a worth that is not kept here.
        return;
    }
    taken.worth += quantity * unitCost;
    taken.each.push_back({quantity, unitCost, TextOf(added.unitType)});
    if (unitCost == 0) {
        taken.quantityAtNoCost += quantity;
        ++taken.linesAtNoCost;
    }
    // Has to come before the unit cost is set, which falls back on this price when the quantity is
    // 0. For 2 cases at 24.00 and 1 returned at 30.00, the worth is 18.00 on a quantity of 1: the
    // unit cost becomes 18.00 and the last price stays 24.00.
    if (PaysAPrice(quantity, unitCost))
        lastPrice = unitCost;
    line.unitCost = line.quantity != 0 ? taken.worth / line.quantity : lastPrice.value_or(unitCost);
}

double TemporaryLineNumbers::take()
{
    // `m_next` is a double, so it can pass the 32-bit limit without wrapping: 2147480000 is still
    // given out, and the next call, at 2147490000, raises. A refused call does not advance the
    // number, so later calls raise as well.
    if (m_next > double(std::numeric_limits<qint32>::max()))
        errors::raise(errors::Overflow);
    const double number = m_next;
    m_next += LineSpacing;
    return number;
}

StockConversions::StockConversions(db::Database& dbCompany)
    : m_items(dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table))
{
    // `seek` searches the current index, so this must be set before the first `lookUp`.
    m_items.setIndex(QStringLiteral("Record Number"));
}

// Items that are gone are remembered too, and an item keeps the values of its first lookup for the
// life of this object. The reference returned stays valid as the map grows, since an
// `unordered_map` does not move its elements.
const StockConversions::Item& StockConversions::lookUp(qint32 item)
{
    const auto known = m_known.find(item);
    if (known != m_known.end())
        return known->second;
    m_items.seek(u"=", {Value(item)});
    const bool gone = m_items.noMatch();
    double factor = gone ? 0 : recipes::conversionValue(m_items.value(u"Stk To Pur Conv"));
    // The conversions divide by this factor, so it must not be 0.
    if (factor == 0)
        factor = 1;
    const qint16 itemType = gone ? 0 : qint16(numberOf(m_items.value(u"New File Type")));
    return m_known.emplace(item, Item{factor, itemType}).first->second;
}

double StockConversions::of(qint32 item)
{
    return lookUp(item).stockPerPurchase;
}

QString StockConversions::countedUnitOf(const PreparedLine& line)
{
    const QString unit = TextOf(line.unitType);
    return unit == u"S" ? items::CountedUnitType(lookUp(line.item).itemType, unit) : unit;
}

// With 12 stock units to a purchase unit, 2 purchase units become 24 in "I", and 18 in "I" become
// 1.5 purchase units. When the units differ, only `intoUnit` picks the direction; `fromUnit` is
// taken to be the opposite kind.
double QuantityInUnitOf(const QString& intoUnit, const QString& fromUnit, const PreparedLine& from,
                        double stockPerPurchase)
{
    if (intoUnit == fromUnit)
        return from.quantity;
    return intoUnit == u"I" ? from.quantity * stockPerPurchase : from.quantity / stockPerPurchase;
}

// Converts the opposite way to the quantity, so that the worth stays the same: 2 purchase units at
// 24.00, 12 to the unit, become 24 at 2.00, worth 48.00 either way.
double UnitCostInUnitOf(const QString& intoUnit, const QString& fromUnit, const PreparedLine& from,
                        double stockPerPurchase)
{
    if (intoUnit == fromUnit)
        return from.unitCost;
    return intoUnit == u"I" ? from.unitCost / stockPerPurchase : from.unitCost * stockPerPurchase;
}

// Compares the stored letters, so a line in "S" is not matched with its stock unit here; units
// from `countedUnitOf` go to the overload that takes them.
double QuantityInUnitOf(const PreparedLine& into, const PreparedLine& from, double stockPerPurchase)
{
    return QuantityInUnitOf(TextOf(into.unitType), TextOf(from.unitType), from, stockPerPurchase);
}

double UnitCostInUnitOf(const PreparedLine& into, const PreparedLine& from, double stockPerPurchase)
{
    return UnitCostInUnitOf(TextOf(into.unitType), TextOf(from.unitType), from, stockPerPurchase);
}

} // namespace vesk::posting
