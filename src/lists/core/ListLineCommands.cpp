/*
 * Carries out edits on single lines or marked groups of lines in [List Bodies], addressing a
 * single line by its place in Line Number order. The single-line commands go through linesAt,
 * which opens the list's rows and stands on the wanted one, so a position outside the list ends
 * them without a write. DeleteMarkedLines and MarkLinesBetween work by SQL on the same Mark Status
 * that FlipLineMark writes. Nothing here rewrites Actual Line Number or the header totals, so a
 * caller has to refresh those after a change.
 */
#include "lists/core/ListLineCommands.h"

#include <algorithm>

#include "lists/core/NewListLines.h"
#include "lists/core/WeighedCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

// The list's lines in list order, standing on the line at `position`; nothing when there is none.
std::optional<db::Recordset> linesAt(db::Database& company, const ListKey& list, qint32 position,
                                     const QString& columns)
{
    // A dynaset, because the callers edit or delete the row they are left standing on.
    db::Recordset lines =
        company.openRecordset(QStringLiteral("SELECT ") + columns +
                                  QStringLiteral(" FROM [List Bodies] WHERE [Type] = ? AND "
                                                 "[Serial Number] = ? ORDER BY [Line Number]"),
                              db::RecordsetType::Dynaset, {Value(list.type), Value(list.serial)});
    if (position < 0 || position >= lines.recordCount())
        return std::nullopt;
    lines.setAbsolutePosition(position);
    return lines;
}

double numberOf(const Value& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

void setNumber(db::Recordset& lines, double number)
{
    lines.edit();
    lines.setValue(u"Line Number", Value(number));
    lines.update();
}

} // namespace

std::optional<qint64> MoveListLine(db::Database& company, const ListKey& list, qint32 position, LineMove move)
{
    std::optional<db::Recordset> found = linesAt(company, list, position, QStringLiteral("[Line Number]"));
    if (!found)
        return std::nullopt;
    db::Recordset& lines = *found;
    // The bookmark is the way back to this row, since the recordset next steps onto the neighbour
    // to read and park it.
    const QByteArray moved = lines.bookmark();
    const double current = numberOf(lines.value(0));
    if (move == LineMove::Up)
        lines.movePrevious();
    else
        lines.moveNext();
    if (lines.bof() || lines.eof())
        return std::nullopt;
    const double neighbour = numberOf(lines.value(0));
    double taken = neighbour;
    if (current == neighbour)
        taken = move == LineMove::Up ? neighbour - 100 : neighbour + 100;
    db::Transaction transaction(company);
    // The neighbour waits at 0 while the moved line takes its number, so the two rows do not share
    // a number between the writes; the transaction keeps a failure from leaving it there.
    setNumber(lines, 0);
    const QByteArray other = lines.bookmark();
    lines.setBookmark(moved);
    setNumber(lines, taken);
    lines.setBookmark(other);
    setNumber(lines, current);
    transaction.commit();
    return qint64(taken);
}

void DeleteListLine(db::Database& company, const ListKey& list, qint32 position)
{
    if (std::optional<db::Recordset> line = linesAt(company, list, position, QStringLiteral("[Line Number]")))
        line->deleteRecord();
}

qint32 DeleteMarkedLines(db::Database& company, const ListKey& list)
{
    const std::vector<Value> key{Value(list.type), Value(list.serial)};
    db::Recordset marked = company.openRecordset(
        QStringLiteral(
            "SELECT [Actual Line Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? "
            "AND [Mark Status] = 'Y' ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, key);
    if (marked.eof())
        return 0;
    // The snapshot holds the marked lines in list order, and the number is read before the DELETE
    // removes the row. A last line without a number also answers 0.
    marked.moveLast();
    const qint32 last = marked.value(0).isNull() ? 0 : marked.value(0).toLong();
    company.execute(QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
                                   "[Mark Status] = 'Y'"),
                    key, db::OnRowError::Fail);
    return last;
}

// With 12 stock units per purchase unit, 2 "P" at 24.00 become 24 "I" at 2.00, and switching back
// restores 2 at 24.00: quantity and cost move in opposite directions, so their product stays
// 48.00.
UnitChange ChangeLineUnits(db::Database& company, const ListKey& list, qint32 position)
{
    std::optional<db::Recordset> found = linesAt(
        company, list, position, QStringLiteral("[Item Record Number], [Unit Type], [Unit Cost], Quantity"));
    if (!found)
        return UnitChange::Unchanged;
    db::Recordset& lines = *found;
    db::Recordset item = company.openRecordset(
        QStringLiteral("SELECT [New File Type], [Stk To Pur Conv] FROM Items WHERE [Record Number] = ?"),
        db::RecordsetType::Snapshot, {lines.value(u"Item Record Number")});
    if (item.eof() || item.value(u"New File Type").isNull())
        return UnitChange::Unchanged;
    const int type = item.value(u"New File Type").toInteger();
    if (type >= 2 && type <= 5)
        return UnitChange::NotStockItem;
    if (type != 0 && type != 1)
        return UnitChange::Unchanged;
    const QString unit = lines.value(u"Unit Type").isNull() ? QString() : lines.value(u"Unit Type").toText();
    if (unit != u"P" && unit != u"I")
        return UnitChange::Unchanged;
    const double conversion = stockUnitsPerPurchaseUnit(item.value(u"Stk To Pur Conv"));
    const double cost = numberOf(lines.value(u"Unit Cost"));
    const double quantity = numberOf(lines.value(u"Quantity"));
    const bool toStock = unit == u"P";
    const QString turned = toStock ? QStringLiteral("I") : QStringLiteral("P");
    // On a count of a weighed item the line keeps what it counts: a full bottle turned to ounces is its
    // whole weight, glass and all, and a weight turned to bottles is what is left without its glass.
    const std::optional<WeighedItem> weighed =
        WeighedItemOf(company, list.type, lines.value(u"Item Record Number"));
    lines.edit();
    lines.setValue(u"Unit Type", Value(turned));
    lines.setValue(u"Unit Cost", Value(toStock ? cost / conversion : cost * conversion));
    // The count is taken in the unit and quantity the line had before the edit, then expressed in
    // the new unit. The unit cost above follows the plain conversion for weighed items too.
    lines.setValue(u"Quantity",
                   Value(weighed   ? weighed->quantityCounting(turned, weighed->count(unit, quantity))
                         : toStock ? quantity * conversion
                                   : quantity / conversion));
    lines.update();
    return UnitChange::Changed;
}

bool FlipLineMark(db::Database& company, const ListKey& list, qint32 position)
{
    std::optional<db::Recordset> found = linesAt(company, list, position, QStringLiteral("[Mark Status]"));
    if (!found)
        return false;
    db::Recordset& lines = *found;
    const Value mark = lines.value(0);
    const bool marked = mark.isNull() || mark.toText() != u"Y";
    lines.edit();
    lines.setValue(0, Value(marked ? QStringLiteral("Y") : QStringLiteral("N")));
    lines.update();
    return marked;
}

void MarkLinesBetween(db::Database& company, const ListKey& list, qint32 oneLine, qint32 otherLine,
                      bool marked)
{
    company.execute(QStringLiteral("UPDATE [List Bodies] SET [Mark Status] = ? WHERE [Type] = ? AND [Serial "
                                   "Number] = ? AND [Actual Line Number] > ? AND [Actual Line Number] < ?"),
                    {Value(marked ? QStringLiteral("Y") : QStringLiteral("N")), Value(list.type),
                     Value(list.serial), Value(std::min(oneLine, otherLine)),
                     Value(std::max(oneLine, otherLine))},
                    db::OnRowError::Fail);
}

} // namespace vesk::lists
