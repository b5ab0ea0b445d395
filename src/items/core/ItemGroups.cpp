/*
 * Creates item groups, adds and removes members, and changes which member is the proxy. A group
 * has no record of its own: it is the set of [Item Groups] lines that share a List Number. The
 * member type is kept twice, on the item and on its group line, so the operations that join,
 * unjoin or promote an item change both inside one transaction. New members are made by copying an
 * existing item with CopyItem and then adding a line for the copy.
 */
#include "items/core/ItemGroups.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::items {

namespace {

// Null and empty values both become an empty string, so callers cannot tell a field that was never
// filled from a blank one.
QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// Changes the item's record alone; the member type on its group line is the caller's to keep in
// step.
void setMemberType(db::Database& company, qint32 item, const QString& memberType)
{
    company.execute(QStringLiteral("UPDATE Items SET [Member Type] = ? WHERE [Record Number] = ?"),
                    {Value(memberType), Value(item)}, db::OnRowError::Fail);
}

// Status and member type go together: "M" for the proxy's line, "S" for the others. The values are
// bound by position and must keep the order of the column list.
void addLine(db::Database& company, qint32 group, qint32 line, qint32 item, const char* status,
             const QString& memberType)
{
    company.execute(
        QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record Number], "
                       "[Status], [Member Type]) VALUES (?, ?, ?, ?, ?)"),
        {Value(group), Value(line), Value(item), Value(QString::fromLatin1(status)), Value(memberType)},
        db::OnRowError::Fail);
}

CopyOverrides overridesOf(const NewMember& member)
{
    return {.location = member.location,
            .reportClass = member.reportClass,
            .vendorId = member.vendorId,
            .yieldPercent = member.yieldPercent,
            .memberType = member.memberType};
}

} // namespace

// The order of the texts must match the positions in memberTypeOfChoice and choiceOfMemberType.
QStringList memberTypeTexts(bool proxy)
{
    if (proxy)
        return {QStringLiteral("Proxy: Member activity summary ONLY. May use generic vendor & location.")};
    return {QStringLiteral("Normal:  Accepts all activity.  Has same vendor as proxy."),
            QStringLiteral("Receiving-Only:  Has actual vendor.  Proxy has generic vendor."),
            QStringLiteral("Non-Receiving:  All activity but receiving.  Same generic vendor as proxy.")};
}

// Any position other than 1 or 2 gives a normal member, including -1 and the single choice of the
// proxy list. Code that makes a proxy must therefore set that type itself, as makeGroup does.
QString memberTypeOfChoice(int position)
{
    if (position == 1)
        return QStringLiteral("Receiving-Only");
    if (position == 2)
        return QStringLiteral("Non-Receiving");
    return normalMember;
}

// Not a full inverse of memberTypeOfChoice: the proxy shares position 0 with the normal member
// because it stands alone in its own list. A type outside both lists gives -1.
int choiceOfMemberType(const QString& memberType)
{
    if (memberType == proxyMember || memberType == normalMember)
        return 0;
    if (memberType == u"Receiving-Only")
        return 1;
    if (memberType == u"Non-Receiving")
        return 2;
    return -1;
}

std::optional<GroupLine> groupLineOf(db::Database& company, qint32 item)
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    lines.setIndex(QStringLiteral("Item"));
    lines.seek(u"=", {Value(item)});
    if (lines.noMatch())
        return std::nullopt;
    return GroupLine{lines.value(u"List Number").toLong(), textOf(lines.value(u"Member Type"))};
}

// Takes the last line in "List" order and adds one, so 7 leads to 8. The number is not reserved
// until a line is written with it, and it comes up again if the highest group loses all its lines.
qint32 nextGroupNumber(db::Database& company)
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    // An empty table has no last record to move to, so the first group is numbered without one.
    if (lines.recordCount() == 0)
        return 1;
    lines.setIndex(QStringLiteral("List"));
    lines.moveLast();
    return lines.value(u"List Number").toLong() + 1;
}

bool groupHasLines(db::Database& company, qint32 group)
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    lines.setIndex(QStringLiteral("List"));
    lines.seek(u"=", {Value(group)});
    return !lines.noMatch();
}

// The report class returned is the one of the item's location, not the one stored on the item.
// Nothing is returned only when the item itself has no record.
std::optional<MemberSettings> memberSettingsOf(db::Database& company, qint32 item)
{
    // An item whose location or vendor has no row still has its settings: the descriptions are then
    // empty.
    db::Recordset settings = company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW [Record Number], [Member Type], Items.Location, [Vendor ID], "
            "Locations.Description, Locations.[Report Class], [Name & Addresses].[Company Name], "
            "[Yield Percent] FROM (Items LEFT JOIN Locations ON Locations.Location = Items.Location) "
            "LEFT JOIN [Name & Addresses] ON [Name & Addresses].ID = Items.[Vendor ID] WHERE "
            "[Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(item)});
    if (settings.eof())
        return std::nullopt;
    return MemberSettings{.memberType = textOf(settings.value(u"Member Type")),
                          .location = textOf(settings.value(u"Location")),
                          .locationDescription = textOf(settings.value(u"Description")),
                          .reportClass = textOf(settings.value(u"Report Class")),
                          .vendorId = textOf(settings.value(u"Vendor ID")),
                          .companyName = textOf(settings.value(u"Company Name")),
                          .yieldPercent = settings.value(u"Yield Percent")};
}

std::optional<CopiedItem> makeGroup(db::Database& company, qint32 group, qint32 item, const NewMember& proxy)
{
    // The copy and both lines are made together: a group never stands without its proxy, nor a proxy
    // without its group.
    db::Transaction making(company);
    // Works on a copy of the settings so that the proxy type holds whatever member type the caller
    // passed.
    NewMember settings = proxy;
    settings.memberType = proxyMember;
    const std::optional<CopiedItem> copy = CopyItem(company, item, overridesOf(settings));
    if (!copy)
        return std::nullopt;
    addLine(company, group, 1, copy->newNumber, "M", proxyMember);
    addLine(company, group, 2, item, "S", normalMember);
    // The copy received its type through the overrides, but the original item's record still has
    // to be changed.
    setMemberType(company, item, normalMember);
    making.commit();
    return copy;
}

// Here `item` is just the pattern for the copy; it gets no line and its own record is not written
// by this function.
std::optional<CopiedItem> addGroupMember(db::Database& company, qint32 group, qint32 item,
                                         const NewMember& member)
{
    db::Transaction making(company);
    const std::optional<CopiedItem> copy = CopyItem(company, item, overridesOf(member));
    if (!copy)
        return std::nullopt;
    db::Recordset highest = company.openRecordset(
        QStringLiteral("SELECT Max([Line Number]) AS [Highest] FROM [Item Groups] WHERE [List Number] = ?"),
        db::RecordsetType::Snapshot, {Value(group)});
    // Max returns one row even for a group without lines, with a null in it; the numbering then
    // starts at 1. With a highest line of 4 the new member gets 5, and gaps left by removed
    // members are not filled.
    const Value line = highest.value(u"Highest");
    addLine(company, group, line.isNull() ? 1 : line.toLong() + 1, copy->newNumber, "S", member.memberType);
    making.commit();
    return copy;
}

// Does not look at whether the item was the proxy or whether lines remain; groupHasLines answers
// the latter. The other lines keep their numbers.
void unjoinGroupMember(db::Database& company, qint32 item)
{
    db::Transaction unjoining(company);
    company.execute(QStringLiteral("DELETE FROM [Item Groups] WHERE [Item Record Number] = ") +
                    QString::number(item));
    setMemberType(company, item, unjoinedItem);
    unjoining.commit();
}

void writeMemberSettings(db::Database& company, qint32 item, const NewMember& settings)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    items.setIndex(QStringLiteral("Record Number"));
    items.seek(u"=", {Value(item)});
    // An item without a record is passed over silently, so the caller gets no sign that nothing
    // was written.
    if (items.noMatch())
        return;
    items.edit();
    setMemberSettings(items, settings);
    items.update();
}

// Expects the recordset to stand on the item and to be in edit already, and leaves the update to
// the caller.
void setMemberSettings(db::Recordset& item, const NewMember& settings)
{
    item.setValue(u"Location", Value(settings.location));
    item.setValue(u"Report Class", Value(settings.reportClass));
    item.setValue(u"Vendor ID", Value(settings.vendorId));
    item.setValue(u"Yield Percent", Value(settings.yieldPercent));
    item.setValue(u"Member Type", Value(settings.memberType));
}

// Expects the item to have a line in the group already, since lines are updated here and none is
// added.
void makeGroupProxy(db::Database& company, qint32 group, qint32 item)
{
    db::Transaction proxying(company);
    const std::vector<Value> former{Value(group), Value(item)};
    // Must run before the lines are changed: the subquery finds the former proxy by the 'Proxy'
    // still on its line. If item 12 takes over from 10, this sets the record of 10 to normal, the
    // next statement its line, and the last two promote 12. Excluding the new item leaves it alone
    // when it is the proxy already.
    company.execute(
        QStringLiteral("UPDATE Items SET [Member Type] = 'Normal Member' WHERE [Record Number] IN "
                       "(SELECT [Item Record Number] FROM [Item Groups] WHERE [List Number] = ? AND "
                       "[Member Type] = 'Proxy' AND [Item Record Number] <> ?)"),
        former, db::OnRowError::Fail);
    company.execute(
        QStringLiteral("UPDATE [Item Groups] SET [Member Type] = 'Normal Member', [Status] = 'S' "
                       "WHERE [List Number] = ? AND [Member Type] = 'Proxy' AND [Item Record Number] <> ?"),
        former, db::OnRowError::Fail);
    company.execute(QStringLiteral("UPDATE [Item Groups] SET [Member Type] = 'Proxy', [Status] = 'M' WHERE "
                                   "[List Number] = ? AND [Item Record Number] = ?"),
                    former, db::OnRowError::Fail);
    setMemberType(company, item, proxyMember);
    proxying.commit();
}

} // namespace vesk::items
