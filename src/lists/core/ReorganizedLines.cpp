#include "lists/core/ReorganizedLines.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <QHash>
#include <QSet>

#include "lists/core/ListLineOrder.h"
#include "lists/core/WeighedCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::lists {

namespace {

double numberOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
}

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

Currency moneyOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? Currency() : value.toCurrency();
}

// What one line counted, as it was typed: the figures a rebuild brings back.
struct SetAsideLine {
    Value unitType;
    Value unitName;
    double quantity = 0;
    Value unitCost;
    Value extendedAmt;
    Value extendedDesc;
};

const QString countedFields =
    QStringLiteral("[Unit Type], [Unit Name], Quantity, [Unit Cost], [Extended Amt], [Extended Desc]");

SetAsideLine setAsideLine(const db::Recordset& line)
{
    return {.unitType = line.value(u"Unit Type"),
            .unitName = line.value(u"Unit Name"),
            .quantity = numberOf(line.value(u"Quantity")),
            .unitCost = line.value(u"Unit Cost"),
            .extendedAmt = line.value(u"Extended Amt"),
            .extendedDesc = line.value(u"Extended Desc")};
}

void writeCounted(db::Recordset& line, const SetAsideLine& counted)
{
    line.setValue(u"Unit Type", counted.unitType);
    line.setValue(u"Unit Name", counted.unitName);
    line.setValue(u"Quantity", Value(counted.quantity));
    line.setValue(u"Unit Cost", counted.unitCost);
    line.setValue(u"Extended Amt", counted.extendedAmt);
    line.setValue(u"Extended Desc", counted.extendedDesc);
}

// Each item's set-aside lines, in their order.
QHash<qint32, std::vector<SetAsideLine>> setAsideItemLines(db::Database& company, const ListKey& aside)
{
    QHash<qint32, std::vector<SetAsideLine>> lines;
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Item Record Number], ") + countedFields +
            QStringLiteral(" FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record "
                           "Number] > 0 ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(aside.type), Value(aside.serial)});
    for (; !rows.eof(); rows.moveNext())
        lines[rows.value(0).toLong()].push_back(setAsideLine(rows));
    return lines;
}

bool isBottleCount(const ListKey& list)
{
    return list.type == u"BC";
}

// The quantities of a list of settings are settings of a line's item or recipe line, not amounts, and
// a bottle count's unit costs are opened bottles: posting never adds such lines as they stand.
bool linesOfTypeAdd(const ListKey& list)
{
    return list.type != u"AG" && list.type != u"AL" && !isBottleCount(list);
}

bool holdsNothing(const SetAsideLine& line, bool bottleCount)
{
    return line.quantity == 0 && moneyOf(line.extendedAmt) == Currency() &&
           (!bottleCount || numberOf(line.unitCost) == 0);
}

// A line adds into an earlier one where posting counts the sum as the two: in the same unit, at the same
// unit cost, and not a delivery beside a return (posting tells what was bought from the lines that
// brought stock in).
bool addsInto(const SetAsideLine& earlier, const SetAsideLine& later)
{
    return textOf(earlier.unitType) == textOf(later.unitType) &&
           numberOf(earlier.unitCost) == numberOf(later.unitCost) && earlier.quantity * later.quantity >= 0;
}

// Adds the line's quantity and value; a line without a value leaves the value as it is, empty included.
void add(SetAsideLine& into, const SetAsideLine& line)
{
    into.quantity += line.quantity;
    if (!line.extendedAmt.isNull() && !line.extendedAmt.isEmpty())
        into.extendedAmt = Value(moneyOf(into.extendedAmt) + moneyOf(line.extendedAmt));
}

// The lines an item's set-aside lines come back as (the rule of RestoreReorganizedLines); `linesAdd`
// tells whether the item's lines may be added at all, asked only of an item with two lines that hold
// something.
std::vector<SetAsideLine> linesComingBack(const std::vector<SetAsideLine>& setAside, bool bottleCount,
                                         const std::function<bool()>& linesAdd)
{
    std::vector<SetAsideLine> held;
    std::copy_if(setAside.begin(), setAside.end(), std::back_inserter(held),
                 [&](const SetAsideLine& line) { return !holdsNothing(line, bottleCount); });
    if (held.size() < 2 || !linesAdd())
        return held;
    std::vector<SetAsideLine> back;
    for (const SetAsideLine& line : held) {
        const auto into = std::find_if(back.begin(), back.end(),
                                       [&](const SetAsideLine& earlier) { return addsInto(earlier, line); });
        if (into == back.end())
            back.push_back(line);
        else
            add(*into, line);
    }
    return back;
}

// A line of an item that comes back beside its rebuilt line: the rebuilt line's name and marks, its
// own figures, numbered after the rebuilt line.
struct LineApart {
    double lineNumber = 0;
    qint32 item = 0;
    Value itemName;
    Value logicalField;
    Value markStatus;
    Value repostStatus;
    SetAsideLine counted;
};

void insertLineApart(db::Database& company, const ListKey& list, const LineApart& line)
{
    const SetAsideLine& counted = line.counted;
    company.execute(
        QStringLiteral(
            "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], [Item "
            "Record Number], [Logical Field], [Mark Status], [Repost Status], ") +
            countedFields + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Value(list.type), Value(list.serial), Value(line.lineNumber), line.itemName, Value(line.item),
         line.logicalField, line.markStatus, line.repostStatus, counted.unitType, counted.unitName,
         Value(counted.quantity), counted.unitCost, counted.extendedAmt, counted.extendedDesc},
        db::OnRowError::Fail);
}

} // namespace

ListKey setAsideLines(const ListKey& list)
{
    return {.type = QStringLiteral("TM"), .serial = -list.serial};
}

void RestoreReorganizedLines(db::Database& company, const ListKey& list)
{
    const ListKey aside = setAsideLines(list);
    const bool bottleCount = isBottleCount(list);
    db::Transaction transaction(company);
    const QHash<qint32, std::vector<SetAsideLine>> setAside = setAsideItemLines(company, aside);
    QSet<qint32> restored;
    std::vector<LineApart> apart;
    double highest = 0;
    {
        db::Recordset lines = company.openRecordset(
            QStringLiteral("SELECT [Item Record Number], [Line Number], [Item Name], [Logical Field], [Mark "
                           "Status], [Repost Status], ") +
                countedFields +
                QStringLiteral(" FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY "
                               "[Line Number]"),
            db::RecordsetType::Dynaset, {Value(list.type), Value(list.serial)});
        for (; !lines.eof(); lines.moveNext()) {
            const double number = numberOf(lines.value(u"Line Number"));
            highest = std::max(highest, number);
            const qint32 item = qint32(numberOf(lines.value(u"Item Record Number")));
            const auto itemLines = setAside.constFind(item);
            if (itemLines == setAside.cend() || restored.contains(item))
                continue;
            restored.insert(item);
            const std::vector<SetAsideLine> back = linesComingBack(*itemLines, bottleCount, [&] {
                return linesOfTypeAdd(list) && !WeighedItemOf(company, list.type, Value(item));
            });
            if (back.empty())
                continue;
            lines.edit();
            writeCounted(lines, back.front());
            lines.update();
            // Between this line and the next, which the rebuild numbered 10000 further on.
            for (std::size_t line = 1; line < back.size(); ++line)
                apart.push_back(
                    {.lineNumber = number + double(LineSpacing) * double(line) / double(back.size()),
                     .item = item,
                     .itemName = lines.value(u"Item Name"),
                     .logicalField = lines.value(u"Logical Field"),
                     .markStatus = lines.value(u"Mark Status"),
                     .repostStatus = lines.value(u"Repost Status"),
                     .counted = back[line]});
        }
    }
    for (const LineApart& line : apart)
        insertLineApart(company, list, line);
    // The lines of an item the rebuild did not bring back stay, after the rebuilt ones, in their order.
    std::vector<Value> putBack;
    {
        db::Recordset lines = company.openRecordset(
            QStringLiteral(
                "SELECT [Item Record Number], [Line Number] FROM [List Bodies] WHERE [Type] = ? AND "
                "[Serial Number] = ? AND [Item Record Number] > 0 ORDER BY [Line Number]"),
            db::RecordsetType::Snapshot, {Value(aside.type), Value(aside.serial)});
        for (; !lines.eof(); lines.moveNext())
            if (!restored.contains(lines.value(0).toLong()))
                putBack.insert(putBack.end(), {lines.value(0), lines.value(1)});
    }
    for (std::size_t line = 0; line < putBack.size(); line += 2)
        company.execute(
            QStringLiteral("UPDATE [List Bodies] SET [Type] = ?, [Serial Number] = ?, [Line Number] = ? "
                           "WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record Number] = ? AND "
                           "[Line Number] = ?"),
            {Value(list.type), Value(list.serial), Value(highest += LineSpacing), Value(aside.type),
             Value(aside.serial), putBack[line], putBack[line + 1]});
    company.execute(QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"),
                    {Value(aside.type), Value(aside.serial)});
    if (!apart.empty())
        ListLineOrder(company, list).renumber();
    transaction.commit();
}

} // namespace vesk::lists
