/*
 * Looks up a group kind's code and catalogue join in a table and builds the unfinished criterion
 * from the code.
 */
#include "reports/core/KeyRatioGroups.h"

#include <array>

namespace vesk::reports {

namespace {

// An entry's place in `groupKinds` is its kind number, so entries must keep their order.
struct GroupKind {
    const char16_t* code;
    const char16_t* join;
};

// Being inner joins, these drop a selection whose name or code is not in its catalogue.
constexpr const char16_t* stockClassJoin =
    u" INNER JOIN [Stock Classes] ON Selections.Selection = [Stock Classes].Name ";
constexpr const char16_t* productClassJoin =
    u" INNER JOIN [Product Classes] ON Selections.Selection = [Product Classes].Name ";
constexpr const char16_t* activityTypeJoin =
    u" INNER JOIN [Activity Types] ON Selections.Selection = [Activity Types].Code ";

// Kinds 6 and 7 are older numbers of the activity-type kinds 4 and 5.
constexpr std::array<GroupKind, 8> groupKinds{{
    {u"NSC", stockClassJoin},
    {u"DSC", stockClassJoin},
    {u"NPC", productClassJoin},
    {u"DPC", productClassJoin},
    {u"NAT", activityTypeJoin},
    {u"DAT", activityTypeJoin},
    {u"NAT", activityTypeJoin},
    {u"DAT", activityTypeJoin},
}};

} // namespace

void GetKeyRatioGroupSQL(qint16 intGroupKind, QString& strWhere, QString& strJoin)
{
    if (intGroupKind >= 0 && std::size_t(intGroupKind) < groupKinds.size()) {
        strWhere = QString::fromUtf16(groupKinds[std::size_t(intGroupKind)].code);
        strJoin = QString::fromUtf16(groupKinds[std::size_t(intGroupKind)].join);
    }
    // The quote stays open for the caller: kind 1 gives `WHERE [Group] = 'KeyRatiosDSC`, which key
    // ratio 12 completes with `12'`.
    strWhere = QStringLiteral(" WHERE [Group] = 'KeyRatios") + strWhere;
}

} // namespace vesk::reports
