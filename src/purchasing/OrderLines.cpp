#include "purchasing/OrderLines.h"

#include <unordered_map>

#include "items/core/CountedUnits.h"
#include "platform/db/Database.h"
#include "purchasing/TargetLines.h"
#include "recipes/core/UnitConversion.h"

namespace vesk::purchasing {

namespace {

double numberOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

// The item's use units in one purchase unit, by its conversions as its costs and postings take them.
double useUnitsPerPurchase(db::Database& company, qint32 item)
{
    db::Recordset row = company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                                              db::RecordsetType::Snapshot, {Value(item)});
    if (row.eof())
        return 1;
    QString use = QStringLiteral("U");
    double quantity = 1;
    double factor = 1;
    recipes::GetUnitConversionFactor(item, recipes::ItemPositioned, row, QStringLiteral("P"), use, quantity,
                                     factor);
    return factor;
}

// The line under the cursor: its item, quantity, unit, the item's type, `Stk To Pur Conv`.
ItemLine lineAt(db::Database& company, const db::Recordset& cursor, qint32 item)
{
    const Value held = cursor.value(1);
    const QString unit = cursor.value(2).orIfNull(Value(QString())).toText();
    const QString counted = items::CountedUnitType(qint16(numberOf(cursor.value(3))), unit);
    double perPurchase = 1;
    if (counted == u"I")
        perPurchase = numberOf(cursor.value(4)) == 0 ? 1 : numberOf(cursor.value(4));
    else if (counted == u"U")
        perPurchase = useUnitsPerPurchase(company, item);
    return {.held = held.isNull() ? std::nullopt : std::optional<double>(numberOf(held)),
            .perPurchase = perPurchase,
            .takesOrders = unit == u"P" || unit == u"I"};
}

} // namespace

OrderLines::OrderLines(db::Database& company, const std::vector<Value>& list)
{
    m_cursor = company.openRecordset(
        QStringLiteral(
            "SELECT [List Bodies].[Item Record Number], [List Bodies].Quantity, [List Bodies].[Unit "
            "Type], Items.[New File Type], Items.[Stk To Pur Conv], Items.[Standard Order] FROM "
            "[List Bodies] LEFT JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record "
            "Number]") +
            itemLinesCriterion() + QStringLiteral(" ORDER BY [List Bodies].[Line Number]"),
        db::RecordsetType::Dynaset, list);
    std::unordered_map<qint32, std::size_t> items;
    for (; !m_cursor.eof(); m_cursor.moveNext()) {
        const qint32 item = m_cursor.value(0).toLong();
        const auto [found, added] = items.try_emplace(item, m_items.size());
        if (added)
            m_items.push_back({.lines = {}, .standardOrder = numberOf(m_cursor.value(5))});
        m_items[found->second].lines.push_back(m_lines.size());
        m_lines.push_back({m_cursor.bookmark(), lineAt(company, m_cursor, item)});
    }
}

void OrderLines::order(bool ordered, bool addEarlier, Rounding rounding)
{
    if (ordered)
        m_cursor.requery();
    for (const Item& item : m_items)
        write(item, ordered,
              {.addEarlier = addEarlier, .rounding = rounding, .standardOrder = item.standardOrder});
}

void OrderLines::write(const Item& item, bool ordered, const ItemOrderRule& rule)
{
    std::vector<ItemLine> lines;
    for (std::size_t line : item.lines)
        lines.push_back(m_lines[line].line);
    // The methods wrote what the item lacks on every line of it.
    std::optional<double> lacking;
    if (ordered) {
        m_cursor.setBookmark(m_lines[item.lines.front()].bookmark);
        lacking = numberOf(m_cursor.value(1));
    }
    const std::vector<std::optional<double>> after = OrderItemLines(lines, lacking, rule);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!after[line] || after[line] == (ordered ? lacking : lines[line].held))
            continue;
        m_cursor.setBookmark(m_lines[item.lines[line]].bookmark);
        m_cursor.edit();
        m_cursor.setValue(u"Quantity", Value(*after[line]));
        m_cursor.update();
    }
}

} // namespace vesk::purchasing
