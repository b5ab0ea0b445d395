#include "posting/core/GroupTransferLists.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "items/core/CountedUnits.h"
#include "lists/core/ListLines.h"
#include "lists/core/NewListHeaders.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PostingRun.h"
#include "posting/core/StockWorth.h"
#include "recipes/core/CostArithmetic.h"

namespace vesk::posting {

using lists::CreateListHeader;
using lists::ListHeaderRequest;
using lists::NewList;

namespace {

// The list types by `Importance`: the receiving log, the transfer log and the requisition.
constexpr qint16 ReceivingLog = 0;
constexpr qint16 TransferLog = 4;
constexpr qint16 Requisition = 5;

struct GroupMember {
    qint32 item = 0;
    QString memberType;
    Value itemName;
};

// Which members a mirror list moves: a receiving log never the non-receiving ones, a transfer log never
// the receiving-only ones, neither the proxy.
bool movesMember(qint16 importance, const QString& memberType)
{
    if (memberType == u"Proxy")
        return false;
    if (memberType == u"Receiving-Only")
        return importance == ReceivingLog;
    if (memberType == u"Non-Receiving")
        return importance == TransferLog;
    return true;
}

// The lists a list's posting made: those whose ID is the list's combo number followed by their own
// serial number, as the group step names them, oldest first.
std::vector<NewList> listsMadeBy(db::Database& dbCompany, const QString& strComboNumber,
                                 std::optional<qint16> importance = std::nullopt)
{
    std::vector<NewList> made;
    db::Recordset found = dbCompany.openRecordset(
        QStringLiteral(
            "SELECT [List Headers].[List Counter], [List Headers].[Combo Number], [List "
            "Headers].[Type], [List Headers].[Serial Number], [List Headers].[ID], [List "
            "Types].Importance FROM [List Headers] LEFT JOIN [List Types] ON [List Headers].Type = "
            "[List Types].Code WHERE [List Headers].[ID] Like ? ORDER BY [List Headers].[List "
            "Counter]"),
        db::RecordsetType::Snapshot, {Value(strComboNumber + u'*')});
    for (; !found.eof(); found.moveNext()) {
        const qint32 serial = LongOf(found.value(u"Serial Number"));
        if (TextOf(found.value(u"ID")) != strComboNumber + QString::number(serial))
            continue;
        const Value listImportance = found.value(u"Importance");
        if (importance && (listImportance.isNull() || listImportance.toInteger() != *importance))
            continue;
        made.push_back({TextOf(found.value(u"Type")), serial, TextOf(found.value(u"Combo Number")),
                        found.value(u"List Counter").toLong()});
    }
    return made;
}

// Posts or unposts one of the lists by a run of its own; its error is raised again.
GroupListsOutcome runList(db::Database& dbCompany, PostingMode mode, const Value& postingTime,
                          const NewList& list, Progress& progress)
{
    const ListPostingResult result =
        postList(dbCompany, {mode, postingTime, list.listCounter, list.comboNumber}, progress);
    if (result.outcome == ProcessOutcome::Failed)
        throw RuntimeError(result.errorNumber, result.failure);
    if (result.outcome == ProcessOutcome::Stopped)
        return GroupListsOutcome::Stopped;
    return result.headerMarked ? GroupListsOutcome::Posted : GroupListsOutcome::NotPosted;
}

// A mirror list of one call: made, or on a repost the one the first posting made.
struct MirrorList {
    qint16 importance = 0;
    NewList list;
    bool earlier = false;  // made by an earlier posting of the list: its lines are corrected
    Value postingDateTime; // when it was made by an earlier posting, the time it was posted at
};

// What one unit of a line's unit is worth, of the items the sending side of a line at no cost takes out:
// each item's stock worth as the posting that takes it out looks it up (`CostLookup::stockWorth`), after
// the line. A sending list posted before and corrected now values its line as the same line posted
// fresh, with the item's average costs as they stand without the record it posted
// (`AveragesWithoutRecordOnFile`), and so does this worth. The tables are opened when first needed.
class SendingWorth {
public:
    SendingWorth(db::Database& dbCompany, const DateTime& postingTime)
        : m_context(dbCompany, m_quiet), m_postingTime(postingTime)
    {
    }
    SendingWorth(const SendingWorth&) = delete;
    SendingWorth& operator=(const SendingWorth&) = delete;
    ~SendingWorth()
    {
        if (m_open)
            CloseRunTables(m_context);
    }

    // The worth of one unit of the line's unit of the item; 0 for an item that is gone. `postedAt`: the
    // time the sending list was posted at, when it is posted again.
    double of(qint32 item, const PreparedLine& line, const Value& postedAt)
    {
        if (!m_open) {
            OpenRunTables(m_context);
            m_context.rsItems =
                m_context.dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
            m_context.rsItems.setIndex(QStringLiteral("Record Number"));
            ReadCompanyCostMethod(m_context);
            m_open = true;
        }
        db::Recordset& items = m_context.rsItems;
        items.seek(u"=", {Value(item)});
        if (items.noMatch())
            return 0;
        m_context.udtPostActivity = ActivityRecord();
        m_context.udtPostActivity.itemRecordNumber = item;
        QString unit = items::CountedUnitType(
            qint16(items.value(u"New File Type").orIfNull(Value(qint16(0))).toInteger()),
            TextOf(line.unitType));
        if (unit.isEmpty())
            unit = QStringLiteral("P");
        const bool posted = vb::IsDate(postedAt);
        CostLookup lookup{m_context, posted ? postedAt : Value(m_postingTime), qint32(line.lineNumber)};
        if (posted)
            lookup.averages = averagesWithoutTransferOf(item, postedAt);
        return lookup.stockWorth(unit);
    }

private:
    // The item's average costs without the transfer record the sending list posted for it at `postedAt`
    // (under its line's number, or its consolidated line's).
    std::optional<AverageCosts> averagesWithoutTransferOf(qint32 item, const Value& postedAt)
    {
        db::Recordset& activity = m_context.rsActivity;
        const ActivityFields& f = m_context.activityFields;
        UseIndex(activity, QStringLiteral("Item"));
        activity.seek(u">=", {Value(item), postedAt, Value(qint32(0))});
        if (activity.noMatch())
            return std::nullopt;
        for (; !activity.eof() && LongOf(activity.value(f.item)) == item &&
               activity.value(f.postingDateTime).toDate() == postedAt.toDate();
             activity.moveNext()) {
            if (TextOf(activity.value(f.type)) != u"TS")
                continue;
            ActivityRecord sent;
            ReadActivityRecord(m_context, sent);
            return AveragesWithoutRecordOnFile(m_context, sent);
        }
        return std::nullopt;
    }

    SilentProgress m_quiet;
    PostingContext m_context;
    DateTime m_postingTime;
    bool m_open = false;
};

class TransferStep {
public:
    TransferStep(db::Database& dbCompany, const GroupListHeader& header, Progress& progress)
        : m_db(dbCompany), m_header(header), m_progress(progress),
          m_bodies(dbCompany.openRecordset(QStringLiteral("List Bodies"), db::RecordsetType::Table)),
          m_postingTime(postingTimeOf(header)), m_sendingWorth(dbCompany, m_postingTime)
    {
    }

    // The lines of one line of the posted list on the lists its type asks for.
    void mirror(const GroupLine& line, qint16 postedImportance, qint32& lngListsMade)
    {
        switch (postedImportance) {
        case TransferLog:
            AddGroupTransferLines(handedOver(line, {line.line.item}, postedAt(m_header)),
                                  m_header.transferTargetId, mirrorList(ReceivingLog, 0));
            lngListsMade = 1;
            break;
        case ReceivingLog:
            AddGroupTransferLines(line, m_header.transferSourceId, mirrorList(TransferLog, 0));
            lngListsMade = 1;
            break;
        case Requisition: {
            MirrorList& sending = mirrorList(TransferLog, 0);
            AddGroupTransferLines(line, m_header.transferSourceId, sending);
            AddGroupTransferLines(handedOver(line, membersSent(line), sending.postingDateTime),
                                  m_header.transferTargetId, mirrorList(ReceivingLog, 1));
            lngListsMade = 2;
            break;
        }
        default:
            break;
        }
    }

    // Totals and posts the lists, the receiving log first, at their posting time.
    GroupListsOutcome postLists()
    {
        for (const qint16 importance : {ReceivingLog, TransferLog}) {
            const auto slot = m_lists.find(importance);
            if (slot == m_lists.end())
                continue;
            const MirrorList& mirror = slot->second;
            lists::StoreListTotals(m_db, mirror.list.listCounter);
            const GroupListsOutcome posted =
                runList(m_db, PostingMode::Post, Value(m_postingTime), mirror.list, m_progress);
            if (posted != GroupListsOutcome::Posted)
                return posted;
        }
        return GroupListsOutcome::Posted;
    }

private:
    // The mirror lists are posted on the posted list's date at the time of day it is now.
    static DateTime postingTimeOf(const GroupListHeader& header)
    {
        const DateTime day = vb::IsDate(header.date) ? header.date.toDate().datePart() : DateTime::today();
        return *DateTime::fromSecondsSinceZero(day.secondsSinceZero() + DateTime::now().secondOfDay());
    }

    // The time the list was posted at, when it is posted again; none on its first posting.
    static Value postedAt(const GroupListHeader& header)
    {
        return header.postedStatus > 0 ? header.postingDateTime : Value();
    }

    // The time a list made by an earlier posting was posted at.
    Value postingTimeOf(const NewList& list)
    {
        db::Recordset header = m_db.openRecordset(
            QStringLiteral("SELECT [Posted Status], [Posting Date & Time] FROM [List Headers] WHERE [List "
                           "Counter] = ?"),
            db::RecordsetType::Snapshot, {Value(list.listCounter)});
        if (header.eof() || header.value(u"Posted Status").orIfNull(Value(qint16(0))).toInteger() <= 0)
            return Value();
        return header.value(u"Posting Date & Time");
    }

    // The items a requisition's line takes out at its source: the members there its transfer log moves,
    // whichever item the line names.
    std::vector<qint32> membersSent(const GroupLine& line)
    {
        std::vector<qint32> sent;
        for (const GroupMember* member : membersMoved(line.group, m_header.transferSourceId, TransferLog))
            sent.push_back(member->item);
        return sent;
    }

    // The line as the receiving side takes it. Stock moved at no cost leaves at its worth by the company's
    // cost method (posting values the transfer so), and the receiving side takes in what the sending side
    // took out: at $0 the value would leave one location and reach none, and at the worth of the item the
    // line names (on a requisition, the receiving side's own) it would be made or lost on the way. The
    // line is worth what the `sent` items' records are posted at, each sending its share of the line's
    // quantity (`sharesOf`): on a transfer log the line's own item, on a requisition the members its
    // transfer log takes out. A unit received is worth the line's worth over its quantity. With nothing
    // sent nothing is handed on. A line at a cost of its own hands that on. `postedAt`: the time the
    // sending list was posted at, when it is posted again.
    GroupLine handedOver(const GroupLine& source, const std::vector<qint32>& sent, const Value& postedAt)
    {
        if (source.line.unitCost != 0 || source.line.quantity == 0 || sent.empty())
            return source;
        const std::vector<PreparedLine> shares = sharesOf(source.line, sent.size());
        Currency worth;
        for (std::size_t i = 0; i < sent.size(); ++i)
            worth = worth + Currency::fromDouble(recipes::RoundToDecimals(
                                shares[i].quantity * m_sendingWorth.of(sent[i], shares[i], postedAt), 4));
        GroupLine handed = source;
        handed.line.unitCost = worth.toDouble() / handed.line.quantity;
        handed.line.extendedAmt = worth;
        return handed;
    }

    // The list of the importance, made when first needed (its caption on the progress display's line
    // `captionLine`); on a repost the one the first posting made, marked changed.
    MirrorList& mirrorList(qint16 importance, int captionLine)
    {
        const auto known = m_lists.find(importance);
        if (known != m_lists.end())
            return known->second;
        MirrorList mirror;
        mirror.importance = importance;
        if (m_header.postedStatus > 0) {
            const std::vector<NewList> earlier = listsMadeBy(m_db, m_header.comboNumber, importance);
            if (!earlier.empty()) {
                mirror.list = earlier.front();
                mirror.earlier = true;
                mirror.postingDateTime = postingTimeOf(mirror.list);
                m_db.execute(
                    QStringLiteral("UPDATE [List Headers] SET [Posted Status] = 2 WHERE [List Counter] "
                                   "= ? AND [Posted Status] = 1"),
                    {Value(mirror.list.listCounter)}, db::OnRowError::Fail);
            }
        }
        if (!mirror.earlier) {
            ListHeaderRequest request;
            request.importance = importance;
            request.reportClassDescription = m_header.rcDescription;
            request.date = m_header.date;
            request.transferSourceId = m_header.transferSourceId;
            request.transferTargetId = m_header.transferTargetId;
            request.customerId = m_header.customerId;
            request.idPrefix = m_header.comboNumber;
            mirror.list = CreateListHeader(m_db, request);
            const QString caption = QStringLiteral("Creating:  ") + mirror.list.comboNumber;
            if (captionLine == 0)
                m_progress.begin(caption, QString(), 0, StopButton::Hidden);
            else
                m_progress.setLines(m_firstCaption, caption);
            m_firstCaption = caption;
        }
        return m_lists.emplace(importance, mirror).first->second;
    }

    const std::vector<GroupMember>& membersAt(qint32 group, const QString& location)
    {
        const auto key = std::make_pair(group, location);
        const auto known = m_members.find(key);
        if (known != m_members.end())
            return known->second;
        std::vector<GroupMember> members;
        db::Recordset rows = m_db.openRecordset(
            QStringLiteral(
                "SELECT DISTINCTROW [Item Groups].[List Number], [Item Groups].[Item Record Number], "
                "[Item Groups].[Member Type], Items.Location, Items.[Item Name] FROM [Item Groups] "
                "LEFT JOIN Items ON [Item Groups].[Item Record Number] = Items.[Record Number] WHERE "
                "(([Item Groups].[List Number]= ?) AND (Items.Location=?)) ORDER BY [Item "
                "Groups].[Line Number]"),
            db::RecordsetType::Snapshot, {Value(group), Value(location)});
        for (; !rows.eof(); rows.moveNext())
            members.push_back({LongOf(rows.value(u"Item Record Number")), TextOf(rows.value(u"Member Type")),
                               rows.value(u"Item Name")});
        return m_members.emplace(key, std::move(members)).first->second;
    }

    // The members of the group at the location that a list of the importance moves, in the group's order.
    std::vector<const GroupMember*> membersMoved(qint32 group, const QString& location, qint16 importance)
    {
        std::vector<const GroupMember*> moved;
        for (const GroupMember& member : membersAt(group, location))
            if (movesMember(importance, member.memberType))
                moved.push_back(&member);
        return moved;
    }

    // The members of the line's group at the location that the list moves, each with its share of the
    // line: the stock the line moves leaves one location and arrives at the other whole, shared
    // equally among the members it leaves or reaches there (5 cases from two members at the bar: 2.5
    // from each). The figures are the line's as they stand otherwise (no conversion to the member's
    // units), with its line numbers. On a list an earlier posting made, the lines it has for the line
    // take their shares and are marked changed, and only members without one get a line.
    void AddGroupTransferLines(const GroupLine& source, const QString& location, MirrorList& mirror)
    {
        const ListKey key{mirror.list.typeCode, mirror.list.serialNumber};
        const std::vector<const GroupMember*> moved = membersMoved(source.group, location, mirror.importance);
        std::vector<qint32> present;
        if (mirror.earlier)
            present = linesOfTheLine(key, source);
        const std::vector<PreparedLine> shares = sharesOf(source.line, moved.size());
        for (std::size_t i = 0; i < moved.size(); ++i) {
            const GroupMember& member = *moved[i];
            if (std::find(present.begin(), present.end(), member.item) != present.end())
                correctLine(key, shares[i], member.item);
            else
                addLine(key, shares[i], source.actualLineNumber, member, mirror.earlier);
        }
    }

    // The line shared equally by `members`: each takes its part of the quantity and the amount, the
    // last what the others leave of them, so that the shares add up to the line to the last decimal
    // a record and an amount keep. A line at a cost is worth its quantity times its cost, at the
    // amount's 4 decimals, and each share is posted at its quantity times its cost: the last share's
    // cost is what makes it worth what the others leave of the line's worth (three shares of 5 cases
    // at 2.00 post 3.3333, 3.3333 and 3.3334, not 9.9999).
    static std::vector<PreparedLine> sharesOf(const PreparedLine& line, std::size_t members)
    {
        std::vector<PreparedLine> shares(members, line);
        if (members < 2)
            return shares;
        const auto worthOf = [](double quantity, double unitCost) {
            return Currency::fromDouble(recipes::RoundToDecimals(quantity * unitCost, 4));
        };
        const double quantity = recipes::RoundToDecimals(line.quantity / double(members), 6);
        const Currency amount =
            Currency::fromDouble(recipes::RoundToDecimals(line.extendedAmt.toDouble() / double(members), 4));
        Currency amountLeft = line.extendedAmt;
        Currency worthLeft = worthOf(line.quantity, line.unitCost);
        for (std::size_t i = 0; i + 1 < members; ++i) {
            shares[i].quantity = quantity;
            shares[i].extendedAmt = amount;
            amountLeft = amountLeft - amount;
            worthLeft = worthLeft - worthOf(quantity, line.unitCost);
        }
        PreparedLine& last = shares.back();
        last.quantity = recipes::RoundToDecimals(line.quantity - quantity * double(members - 1), 6);
        last.extendedAmt = amountLeft;
        if (line.unitCost != 0 && last.quantity != 0)
            last.unitCost = worthLeft.toDouble() / last.quantity;
        return shares;
    }

    // The items of the lines the list has for the line.
    std::vector<qint32> linesOfTheLine(const ListKey& key, const GroupLine& source)
    {
        std::vector<qint32> items;
        db::Recordset rows = m_db.openRecordset(
            QStringLiteral(
                "SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] "
                "= ? AND [Line Number] = ?"),
            db::RecordsetType::Snapshot,
            {Value(key.type), Value(key.serialNumber), Value(source.line.lineNumber)});
        for (; !rows.eof(); rows.moveNext())
            items.push_back(LongOf(rows.value(0)));
        return items;
    }

    void correctLine(const ListKey& key, const PreparedLine& line, qint32 item)
    {
        m_db.execute(
            QStringLiteral("UPDATE [List Bodies] SET [Quantity] = ?, [Unit Type] = ?, [Unit Cost] = ?, "
                           "[Extended Amt] = ?, [Extended Desc] = ?, [Logical Field] = ?, [Mark Status] "
                           "= ?, [Unit Name] = ?, [Repost Status] = 'Y' WHERE [Type] = ? AND [Serial "
                           "Number] = ? AND [Line Number] = ? AND [Item Record Number] = ?"),
            {Value(line.quantity), line.unitType, Value(line.unitCost), Value(line.extendedAmt),
             line.extendedDesc, line.logicalField, line.markStatus, line.unitName, Value(key.type),
             Value(key.serialNumber), Value(line.lineNumber), Value(item)},
            db::OnRowError::Fail);
    }

    void addLine(const ListKey& key, PreparedLine line, const Value& actualLineNumber,
                 const GroupMember& member, bool changed)
    {
        line.item = member.item;
        line.itemName = member.itemName;
        AddLineFrom(m_bodies, key, line);
        m_bodies.setValue(u"Actual Line Number", actualLineNumber);
        m_bodies.setValue(u"Logical Field", line.logicalField);
        m_bodies.setValue(u"Mark Status", line.markStatus);
        // Marked as posted with the list, or as changed on a list that is corrected: a later correction
        // then reposts only the lines it changes.
        m_bodies.setValue(u"Repost Status", Value(changed ? QStringLiteral("Y") : QStringLiteral("N")));
        m_bodies.update();
    }

    db::Database& m_db;
    const GroupListHeader& m_header;
    Progress& m_progress;
    db::Recordset m_bodies;
    DateTime m_postingTime;
    SendingWorth m_sendingWorth;
    std::map<qint16, MirrorList> m_lists;
    std::map<std::pair<qint32, QString>, std::vector<GroupMember>> m_members;
    QString m_firstCaption;
};

} // namespace

GroupListsOutcome MakeGroupTransferLists(db::Database& dbCompany, const GroupListHeader& header,
                                         const std::vector<GroupLine>& lines, qint32& lngListsMade,
                                         Progress& progress)
{
    lngListsMade = 0;
    if (header.importance.isNull())
        return GroupListsOutcome::Posted;
    const qint16 importance = header.importance.toInteger();
    TransferStep step(dbCompany, header, progress);
    for (const GroupLine& line : lines)
        step.mirror(line, importance, lngListsMade);
    return step.postLists();
}

GroupListsOutcome UnpostGroupTransferLists(db::Database& dbCompany, const QString& strComboNumber,
                                           Progress& progress)
{
    for (const NewList& made : listsMadeBy(dbCompany, strComboNumber)) {
        db::Recordset header = dbCompany.openRecordset(
            QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [List Counter] = ?"),
            db::RecordsetType::Snapshot, {Value(made.listCounter)});
        if (header.value(u"Posted Status").orIfNull(Value(qint16(0))).toInteger() > 0) {
            const GroupListsOutcome unposted =
                runList(dbCompany, PostingMode::Unpost, Value(), made, progress);
            if (unposted != GroupListsOutcome::Posted)
                return unposted;
        }
        const std::vector<Value> key{Value(made.typeCode), Value(made.serialNumber)};
        dbCompany.execute(
            QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"), key,
            db::OnRowError::Fail);
        dbCompany.execute(QStringLiteral("DELETE FROM [List Headers] WHERE [List Counter] = ?"),
                          {Value(made.listCounter)}, db::OnRowError::Fail);
    }
    return GroupListsOutcome::Posted;
}

} // namespace vesk::posting
