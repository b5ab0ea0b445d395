#include "posting/core/GroupRollUp.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Conversions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/CountUsage.h"
#include "posting/core/ListLinePreparation.h"

namespace vesk::posting {

namespace {

// A master line, and on a count from the history its member lines taken together apart from it: the
// count's quantity is the master's balance less the members' usage, but what a unit of it is worth is
// what the member lines add up to, whatever their order.
struct MasterLine {
    LinesTakenTogether together;
    bool blnMasterHasBalance = false; // decided when the line is made, for the whole preparation
    std::optional<LinesTakenTogether> counted;
};

class GroupRollUp {
public:
    GroupRollUp(TemporaryLineNumbers& numbers, StockConversions& conversions, CountUsage* countUsage,
                bool bottleCount)
        : m_numbers(numbers), m_conversions(conversions), m_countUsage(countUsage), m_bottleCount(bottleCount)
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
        MasterLine master{LinesTakenTogether(member.line, m_bottleCount), false, std::nullopt};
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

    TemporaryLineNumbers& m_numbers;
    StockConversions& m_conversions;
    CountUsage* m_countUsage;
    bool m_bottleCount;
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

    GroupRollUp rollUp(temporaryLines.numbers, temporaryLines.conversions,
                       countUsage ? &*countUsage : nullptr, key.type == u"BC");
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
        temporaryLines.add(key, master.together, CarriedMarks::Line);
}

} // namespace vesk::posting
