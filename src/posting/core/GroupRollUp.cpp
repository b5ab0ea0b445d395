#include "posting/core/GroupRollUp.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Conversions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CountUsage.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/PostingKinds.h"

namespace vesk::posting {

namespace {

// A master line, and on a count from the history its member lines taken together apart from it: the
// count's quantity is the master's balance less the members' usage, but what a unit of it is worth is
// what the member lines add up to, whatever their order. `taken` is what the lines it takes together
// were, line by line: each member's line, or the lines of a member's consolidated line.
struct MasterLine {
    LinesTakenTogether together;
    bool blnMasterHasBalance = false; // decided when the line is made, for the whole preparation
    std::optional<LinesTakenTogether> counted;
    TakenLines taken;
};

void addTaken(TakenLines& total, const TakenLines& lines)
{
    total.worth += lines.worth;
    total.quantityAtNoCost += lines.quantityAtNoCost;
    total.lines += lines.lines;
    total.linesAtNoCost += lines.linesAtNoCost;
    total.each.insert(total.each.end(), lines.each.begin(), lines.each.end());
    total.memberLines.insert(total.memberLines.end(), lines.memberLines.begin(), lines.memberLines.end());
}

class GroupRollUp {
public:
    // `moved`: whether the list moves stock, whose master lines keep what their lines were.
    GroupRollUp(TemporaryLineNumbers& numbers, StockConversions& conversions,
                const TakenLinesByLine& consolidated, CountUsage* countUsage, bool bottleCount, bool moved)
        : m_numbers(numbers), m_conversions(conversions), m_consolidated(consolidated),
          m_countUsage(countUsage), m_bottleCount(bottleCount), m_moved(moved)
    {
    }

    void RollUpGroupMemberLine(const GroupMemberLine& member)
    {
        const auto found = m_byMaster.find(member.masterRecord);
        if (found == m_byMaster.end())
            addMasterLine(member);
        else
            addToMasterLine(m_masters[found->second], member);
    }

    const std::vector<MasterLine>& masters() const { return m_masters; }

private:
    void addMasterLine(const GroupMemberLine& member)
    {
        MasterLine master{LinesTakenTogether(member.line, m_bottleCount), false, std::nullopt, {}};
        if (m_moved)
            master.taken = takenOf(member.line, member.line, 1);
        else
            countMemberLine(master, member);
        PreparedLine& line = master.together.line;
        line.lineNumber = m_numbers.take();
        line.item = member.masterRecord;
        if (m_countUsage) {
            const MasterPriorBalance prior = m_countUsage->GetMasterPriorBalance(line.item);
            master.blnMasterHasBalance = prior.blnMasterHasBalance;
            if (prior.blnMasterHasBalance) {
                const double c = m_conversions.of(line.item);
                const double usage = m_countUsage->GetMemberUsage(member, c);
                const double unit = member.line.inStockUnits() ? c : 1;
                line.quantity = (prior.dblPriorQty - usage) * unit;
                line.extendedAmt =
                    prior.curPriorValue - Currency::fromDouble(member.line.unitCost * usage * unit);
                master.counted.emplace(member.line, false);
            }
        }
        m_byMaster.emplace(line.item, m_masters.size());
        m_masters.push_back(master);
    }

    void addToMasterLine(MasterLine& master, const GroupMemberLine& member)
    {
        PreparedLine& line = master.together.line;
        const double c = m_conversions.of(line.item);
        if (m_moved)
            addTaken(master.taken, takenOf(line, member.line, c));
        else
            countMemberLine(master, member);
        if (member.line.changedSincePosting())
            line.repostStatus = member.line.repostStatus;
        if (m_countUsage && master.blnMasterHasBalance) {
            const double usage = m_countUsage->GetMemberUsage(member, c);
            line.quantity -= usage * (line.inStockUnits() ? c : 1);
            line.extendedAmt = line.extendedAmt - Currency::fromDouble(member.line.unitCost * usage *
                                                                       (member.line.inStockUnits() ? c : 1));
            // A unit of the group's count is worth what one unit of the member lines came to: 1 case
            // counted at 8.40 and 2 at 8.00 make 3 cases worth 24.40 in either order, where the last
            // line's cost made them 25.20 or 24.00.
            LinesTakenTogether& counted = *master.counted;
            counted.add(member.line, QuantityInUnitOf(line, member.line, c),
                        UnitCostInUnitOf(line, member.line, c));
            line.unitCost = counted.line.unitCost;
            master.together.lastPrice = counted.lastPrice;
        } else {
            master.together.add(member.line, QuantityInUnitOf(line, member.line, c),
                                UnitCostInUnitOf(line, member.line, c));
        }
    }

    // A group's count keeps its members' lines, whose containers weighed come off it.
    static void countMemberLine(MasterLine& master, const GroupMemberLine& member)
    {
        master.taken.groupCount = true;
        master.taken.memberLines.push_back(PostedLineKey(qint32(member.line.lineNumber), member.line.item));
    }

    // What a member's line takes together, in the unit of the master line `into`: the lines of a
    // consolidated line as they were (a case at no cost beside a costed one among them), or the line
    // itself. Worth is money in any unit.
    TakenLines takenOf(const PreparedLine& into, const PreparedLine& member, double stockPerPurchase) const
    {
        const auto consolidated = m_consolidated.find(qint32(member.lineNumber));
        TakenLines taken;
        if (consolidated != m_consolidated.end()) {
            taken = consolidated->second;
        } else if (!m_bottleCount) {
            taken.worth = member.quantity * member.unitCost;
            taken.each.push_back({member.quantity, member.unitCost, TextOf(member.unitType)});
            if (member.unitCost == 0) {
                taken.quantityAtNoCost = member.quantity;
                taken.linesAtNoCost = 1;
            }
        }
        taken.memberLines.assign(1, PostedLineKey(qint32(member.lineNumber), member.item));
        PreparedLine inItsUnit = member;
        inItsUnit.quantity = taken.quantityAtNoCost;
        taken.quantityAtNoCost = QuantityInUnitOf(into, inItsUnit, stockPerPurchase);
        for (TakenLine& line : taken.each) {
            inItsUnit.quantity = line.quantity;
            inItsUnit.unitCost = line.unitCost;
            line.quantity = QuantityInUnitOf(into, inItsUnit, stockPerPurchase);
            line.unitCost = UnitCostInUnitOf(into, inItsUnit, stockPerPurchase);
        }
        return taken;
    }

    TemporaryLineNumbers& m_numbers;
    StockConversions& m_conversions;
    const TakenLinesByLine& m_consolidated;
    CountUsage* m_countUsage;
    bool m_bottleCount;
    bool m_moved;
    std::vector<MasterLine> m_masters; // in the order they were made, which numbered them
    std::unordered_map<qint32, std::size_t> m_byMaster;
};

// The list's lines that are not flagged `Duplicated`, each with the groups its item is in. Rows come
// in the list's line order, so the same list always makes the same master lines.
db::Recordset openGroupCursor(db::Database& dbCompany, const ListKey& key)
{
    return dbCompany.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW [List Bodies].*, [Item Groups].[List Number], [Group "
            "Masters].[Item Record Number] AS [Master Record], [Item Groups].[Member Type] AS [Mem "
            "Type] FROM [List Bodies] LEFT JOIN ([Item Groups] LEFT JOIN [Group Masters] ON [Item "
            "Groups].[List Number] = [Group Masters].[List Number]) ON [List Bodies].[Item Record "
            "Number] = [Item Groups].[Item Record Number] WHERE [List Bodies].[Type] = ? AND "
            "[Serial Number] = ? AND [Duplicated] = False ORDER BY [List Bodies].[Line Number], "
            "[Item Groups].[List Number]"),
        db::RecordsetType::Snapshot, {Value(key.type), Value(key.serialNumber)});
}

} // namespace

void RollUpGroupLines(db::Database& dbCompany, const ListKey& key, const Value& varPostingDate,
                      TemporaryLines temporaryLines)
{
    db::Recordset cursor = openGroupCursor(dbCompany, key);
    // Only a count reads the history, and only for a time: an unposting gives none, and the master
    // lines' quantities play no part in taking records out.
    std::optional<CountUsage> countUsage;
    if (key.type == u"OH" && vb::IsDate(varPostingDate))
        countUsage.emplace(dbCompany, varPostingDate.toDate());

    // A master line of stock moved is handed on with what its lines were, as an item's consolidated line
    // is: posted after its members' lines, it is worth what they were posted at, each by its own rules.
    // A group's count is the count of the whole group, worth what a unit of its member lines came to.
    const bool moved = PostingKindOf(key.type) != kind::Count;
    GroupRollUp rollUp(temporaryLines.numbers, temporaryLines.conversions, temporaryLines.takenLines,
                       countUsage ? &*countUsage : nullptr, key.type == u"BC", moved);
    const PreparedLineReader reader(cursor);
    const int masterRecord = cursor.fieldPosition(u"Master Record");
    const int listNumber = cursor.fieldPosition(u"List Number");
    const int memType = cursor.fieldPosition(u"Mem Type");
    for (; !cursor.eof(); cursor.moveNext()) {
        GroupMemberLine member;
        member.masterRecord = LongOf(cursor.value(masterRecord));
        if (member.masterRecord <= 0)
            continue;
        member.line = reader.read();
        if (member.line.item == member.masterRecord)
            continue;
        member.listNumber = LongOf(cursor.value(listNumber));
        member.memberType = TextOf(cursor.value(memType));
        rollUp.RollUpGroupMemberLine(member);
    }
    for (const MasterLine& master : rollUp.masters())
        temporaryLines.add(key, master.together, CarriedMarks::Line, &master.taken);
}

} // namespace vesk::posting
