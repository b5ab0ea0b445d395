#include "purchasing/OrderLines.h"

#include "items/core/CountedUnits.h"
#include "platform/db/Recordset.h"
#include "purchasing/TargetLines.h"
#include "recipes/core/UnitConversion.h"
#include "recipes/core/UnitLetters.h"

namespace vesk::purchasing {

namespace {

// The columns of a line as the order reads it; the item's conversions follow, by the names the unit
// conversion reads them by.
enum Column { Row, ItemNumber, Held, Unit, ItemType, StandardOrder, StockPerPurchase };

const QString linesRead = QStringLiteral(
    "SELECT [List Bodies].rowid AS [Line Row], [List Bodies].[Item Record Number], [List "
    "Bodies].Quantity, [List Bodies].[Unit Type], Items.[New File Type], Items.[Standard Order], "
    "Items.[Stk To Pur Conv], Items.[Ing LCD-2-Use Conv], Items.[Use Measure WVU Type], Items.[Wgt LCD To "
    "Stk Conv], Items.[Vol LCD To Stk Conv], Items.[Unit LCD To Stk Conv], Items.[Yield Percent], "
    "Items.[Sls To Use Conv], Items.[Recipe Servings] FROM [List Bodies] LEFT JOIN Items ON [List "
    "Bodies].[Item Record Number] = Items.[Record Number]");

double numberOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

// Whether the item holds every conversion from its purchase unit to the unit a line counts in (`counted`):
// its stock units in a purchase unit, and for the use unit its measure's LCD units in a stock unit and in
// a use unit. A batch and a menu item's or batch's sales unit count as they stand, by no conversion.
bool holdsConversion(const db::Recordset& line, const QString& counted)
{
    if ((counted != u"I" && counted != u"U") || recipes::conversionValue(line.value(StockPerPurchase)) == 0)
        return false;
    if (counted == u"I")
        return true;
    static const char16_t* const lcdPerStock[] = {u"Wgt LCD To Stk Conv", u"Vol LCD To Stk Conv",
                                                  u"Unit LCD To Stk Conv"};
    const int measure =
        recipes::positionOfField(recipes::MeasureLetters, line.value(u"Use Measure WVU Type"));
    return measure >= 1 && measure <= 3 && recipes::conversionValue(line.value(u"Ing LCD-2-Use Conv")) != 0 &&
           recipes::conversionValue(line.value(lcdPerStock[measure - 1])) != 0;
}

// The line the cursor stands on.
ItemLine lineAt(db::Recordset& line)
{
    const Value held = line.value(Held);
    const QString unit = line.value(Unit).orIfNull(Value(QString())).toText();
    const QString counted = items::CountedUnitType(qint16(numberOf(line.value(ItemType))), unit);
    double perPurchase = 1;
    if (counted == u"I") {
        perPurchase = numberOf(line.value(StockPerPurchase));
        if (perPurchase == 0)
            perPurchase = 1;
    } else if (counted == u"U") {
        // The item's use units in one purchase unit, by its conversions as its costs and postings
        // take them.
        QString use = QStringLiteral("U");
        double quantity = 1;
        recipes::GetUnitConversionFactor(line.value(ItemNumber).toLong(), recipes::ItemPositioned, line,
                                         QStringLiteral("P"), use, quantity, perPurchase);
    }
    return {.held = held.isNull() ? std::nullopt : std::optional<double>(numberOf(held)),
            .perPurchase = perPurchase,
            .takesOrders = unit == u"P" || unit == u"I",
            .converted = unit == u"P" || holdsConversion(line, counted)};
}

} // namespace

OrderLines::OrderLines(db::Database& company, const std::vector<Value>& list) : m_company(company)
{
    std::unordered_map<qint32, std::size_t> itemAt;
    db::Recordset line = company.openRecordset(linesRead + itemLinesCriterion() +
                                                   QStringLiteral(" ORDER BY [List Bodies].[Line Number]"),
                                               db::RecordsetType::ForwardOnly, list);
    for (; !line.eof(); line.moveNext()) {
        const qint32 item = line.value(ItemNumber).toLong();
        const auto [found, added] = itemAt.try_emplace(item, m_items.size());
        if (added)
            m_items.push_back(
                {.number = item, .lines = {}, .standardOrder = numberOf(line.value(StandardOrder))});
        m_items[found->second].lines.push_back(m_lines.size());
        m_rows.push_back(line.value(Row));
        m_lines.push_back(lineAt(line));
    }
}

void OrderLines::order(const std::optional<ItemQuantities>& lacking, bool addEarlier, Rounding rounding)
{
    for (const Item& item : m_items) {
        std::optional<double> itemLacks;
        if (lacking) {
            const auto found = lacking->find(item.number);
            itemLacks = found == lacking->end() ? 0.0 : found->second;
        }
        write(item, itemLacks,
              {.addEarlier = addEarlier, .rounding = rounding, .standardOrder = item.standardOrder});
    }
}

void OrderLines::write(const Item& item, std::optional<double> lacking, const ItemOrderRule& rule)
{
    std::vector<ItemLine> lines;
    lines.reserve(item.lines.size());
    for (std::size_t line : item.lines)
        lines.push_back(m_lines[line]);
    const std::vector<std::optional<double>> after = OrderItemLines(lines, lacking, rule);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!after[line] || after[line] == lines[line].held)
            continue;
        m_company.execute(QStringLiteral("UPDATE [List Bodies] SET Quantity = ? WHERE rowid = ?"),
                          {Value(*after[line]), m_rows[item.lines[line]]}, db::OnRowError::Fail);
    }
}

} // namespace vesk::purchasing
