#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "items/core/ItemCopy.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// Item groups: items that are one product kept at several locations or bought from several vendors.
// One line of a group is its proxy, which stands for the group in reports; the others are members. An
// item's role is kept twice, in its group line and in the item itself (Member Type), and the
// procedures here keep the two in agreement.
namespace vesk::items {

inline const QString proxyMember = QStringLiteral("Proxy");
inline const QString normalMember = QStringLiteral("Normal Member");
inline const QString unjoinedItem = QStringLiteral("Unjoined");

// The member-type list of the group settings: the proxy's one text, or the three member texts.
QStringList memberTypeTexts(bool proxy);
// The member type of a position in the three member texts ("Normal Member", "Receiving-Only",
// "Non-Receiving"); a position outside them is a normal member.
QString memberTypeOfChoice(int position);
// The position that shows a member type (0 for a proxy and a normal member); -1 for none.
int choiceOfMemberType(const QString& memberType);

struct GroupLine {
    qint32 group = 0;
    QString memberType;
};
// The group line of an item; nothing for an item in no group.
std::optional<GroupLine> groupLineOf(db::Database& company, qint32 item);
// The number a new group takes: the highest group number plus 1, 1 for the first group.
qint32 nextGroupNumber(db::Database& company);
// Whether the group has a line left.
bool groupHasLines(db::Database& company, qint32 group);

// An item's settings as the group settings show them, with the descriptions of its location and
// vendor (empty where the item's code has no row).
struct MemberSettings {
    QString memberType;
    QString location;
    QString locationDescription;
    QString reportClass; // the report class of the item's location
    QString vendorId;
    QString companyName;
    Value yieldPercent;
};
std::optional<MemberSettings> memberSettingsOf(db::Database& company, qint32 item);

// The settings a new group's proxy or a new member is made with.
struct NewMember {
    QString location;
    QString reportClass;
    QString vendorId;
    double yieldPercent = 100;
    QString memberType;
};
// Makes group `group` around `item`: a copy of it with the settings becomes the proxy on line 1, the
// item a normal member on line 2. One transaction; nothing when the item is gone.
std::optional<CopiedItem> makeGroup(db::Database& company, qint32 group, qint32 item, const NewMember& proxy);
// Adds a copy of `item` with the settings as the group's next line (one after its highest). One
// transaction; nothing when the item is gone.
std::optional<CopiedItem> addGroupMember(db::Database& company, qint32 group, qint32 item,
                                         const NewMember& member);
// Takes the item out of its group: its lines go and it becomes unjoined. One transaction.
void unjoinGroupMember(db::Database& company, qint32 item);
// Writes the settings into an item found by its number: its location, report class, vendor, yield and
// member type.
void writeMemberSettings(db::Database& company, qint32 item, const NewMember& settings);
// The same five fields of an item row that is in edit.
void setMemberSettings(db::Recordset& item, const NewMember& settings);
// Makes the line of `item` its group's proxy; the proxy before it becomes a normal member. Both the
// group lines and the items say so.
void makeGroupProxy(db::Database& company, qint32 group, qint32 item);

} // namespace vesk::items
