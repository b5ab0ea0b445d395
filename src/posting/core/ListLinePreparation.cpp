#include "posting/core/ListLinePreparation.h"

#include <algorithm>
#include <unordered_map>

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "posting/core/GroupRollUp.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PostingKinds.h"
#include "posting/core/PreparedLines.h"

namespace vesk::posting {

namespace {

constexpr double LineSpacing = 10000;

std::vector<Value> keyValues(const ListKey& key)
{
    return {Value(key.type), Value(key.serialNumber)};
}

// The consolidated lines of the items that stand on the list more than once, made in the order of the
// items' numbers. Every line of such an item is flagged `Duplicated` in the list, in one statement;
// each consolidated line keeps the unit of the item's first line (by line number) and holds the lines
// taken together in it (`LinesTakenTogether`): the total quantity, the total amount, and the unit cost
// that makes the quantity worth what the lines are, the last line's unit cost being the last price; a
// stock item's sales units count as its stock units, as they do when the line is posted.
std::vector<LinesTakenTogether> consolidateDuplicates(db::Database& dbCompany, const ListKey& key,
                                                      const std::vector<PreparedLine>& lines,
                                                      TemporaryLineNumbers& numbers,
                                                      StockConversions& conversions)
{
    std::vector<const PreparedLine*> byItem;
    byItem.reserve(lines.size());
    for (const PreparedLine& line : lines)
        byItem.push_back(&line);
    std::stable_sort(byItem.begin(), byItem.end(),
                     [](const PreparedLine* a, const PreparedLine* b) { return a->item < b->item; });

    std::vector<LinesTakenTogether> consolidated;
    for (auto run = byItem.begin(); run != byItem.end();) {
        const auto end = std::find_if(run, byItem.end(),
                                      [&](const PreparedLine* line) { return line->item != (*run)->item; });
        if (end - run > 1) {
            LinesTakenTogether total(**run, key.type == u"BC");
            total.line.lineNumber = numbers.take();
            const QString totalUnit = conversions.countedUnitOf(total.line);
            for (auto later = run + 1; later != end; ++later) {
                const PreparedLine& line = **later;
                // The factor is looked up only for lines in another unit.
                const QString lineUnit = conversions.countedUnitOf(line);
                const double stockPerPurchase = totalUnit == lineUnit ? 1 : conversions.of(line.item);
                total.add(line, QuantityInUnitOf(totalUnit, lineUnit, line, stockPerPurchase),
                          UnitCostInUnitOf(totalUnit, lineUnit, line, stockPerPurchase));
                if (line.changedSincePosting())
                    total.line.repostStatus = line.repostStatus;
            }
            consolidated.push_back(total);
        }
        run = end;
    }
    if (!consolidated.empty())
        dbCompany.execute(
            QStringLiteral("UPDATE [List Bodies] SET [Duplicated] = True WHERE [Type] = ? AND [Serial "
                           "Number] = ? AND [Item Record Number] IN (SELECT [Item Record Number] FROM "
                           "[List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record "
                           "Number] > 0 GROUP BY [Item Record Number] HAVING Count(*) > 1)"),
            {Value(key.type), Value(key.serialNumber), Value(key.type), Value(key.serialNumber)},
            db::OnRowError::Fail);
    return consolidated;
}

} // namespace

ListKey ListKeyOf(const QString& strComboNumber)
{
    return {strComboNumber.left(2), qint32(vb::Val(QStringView(strComboNumber).mid(2)))};
}

PreparedList PrepareListLinesForPosting(db::Database& dbCompany, const QString& strComboNumber,
                                        const Value& varPostingDate)
{
    const ListKey key = ListKeyOf(strComboNumber);
    DeleteTemporaryListLines(dbCompany, strComboNumber);
    dbCompany.execute(QStringLiteral("UPDATE [List Bodies] SET [Duplicated] = False "
                                     "WHERE [Type] = ? AND [Serial Number] = ?"),
                      keyValues(key), db::OnRowError::Fail);

    // The lines of an activity settings list are settings of the line's own item or recipe line, not
    // amounts: a summed or rolled-up line would set the wrong recipe lines (or an item by a default).
    if (PostingKindOf(key.type) == kind::ActivitySettings)
        return {};

    const std::vector<PreparedLine> lines = ReadItemLines(dbCompany, key);
    if (lines.empty())
        return {};
    TemporaryLineNumbers numbers(NextTemporaryLineNumber(dbCompany, strComboNumber));
    StockConversions conversions(dbCompany);
    db::Recordset bodies = dbCompany.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table);
    PreparedList prepared;
    TemporaryLines temporaryLines{numbers, conversions, bodies, prepared.lastPrices, prepared.takenLines};
    for (const LinesTakenTogether& total : consolidateDuplicates(dbCompany, key, lines, numbers, conversions))
        temporaryLines.add(key, total, CarriedMarks::Defaults, &total.taken);

    // Runs on the consolidated lines, once the whole list is consolidated: an item that stands on the
    // list twice is rolled into its group once.
    RollUpGroupLines(dbCompany, key, varPostingDate, temporaryLines);
    return prepared;
}

void DeleteTemporaryListLines(db::Database& dbCompany, const QString& strComboNumber)
{
    std::vector<Value> parameters = keyValues(ListKeyOf(strComboNumber));
    parameters.push_back(Value(TemporaryLineMarker));
    dbCompany.execute(QStringLiteral("DELETE FROM [List Bodies] "
                                     "WHERE [Type] = ? AND [Serial Number] = ? AND [Actual Line Number] = ?"),
                      parameters, db::OnRowError::Fail);
}

double NextTemporaryLineNumber(db::Database& dbCompany, const QString& strComboNumber)
{
    db::Recordset last =
        dbCompany.openRecordset(QStringLiteral("SELECT Max([Line Number]) AS [Last Line] FROM [List Bodies] "
                                               "WHERE [Type] = ? AND [Serial Number] = ?"),
                                db::RecordsetType::Snapshot, keyValues(ListKeyOf(strComboNumber)));
    const Value highest = last.eof() ? Value::null() : last.value(u"Last Line");
    return (highest.isNull() ? 0 : highest.toDouble()) + LineSpacing;
}

bool IsTemporaryLine(const Value& varActualLineNumber)
{
    return !varActualLineNumber.isNull() && varActualLineNumber.toLong() == TemporaryLineMarker;
}

} // namespace vesk::posting
