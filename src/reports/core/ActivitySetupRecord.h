#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Recordset;
}

// An activity report setup is one `Activity Report Setups` row of `Type` "Activity" and up to five
// named sets of `Selections` rows. Every reader and writer of those set names builds them here.
namespace vesk::reports {

inline constexpr const char16_t* activitySetupType = u"Activity";
// The `Selection` that stands for the whole range: the set's other rows then do not count.
inline constexpr const char16_t* markAll = u"~MARKALL";

// The general sort (`N1`): the option index chosen, which picks the list of sort and range methods
// and the field that holds the method chosen in it.
enum class GeneralSort : int { Alphabetical = 0, ByNumericRank = 1, ByActivityDate = 8 };

enum class ActivitySet { Items, ReportClasses, TypesNormal, TypesLeft, TypesRight };

// The method index of the item set: `N2`, `N11` or `N12` by the general sort; nothing (-1) for a
// general sort the window never stores.
struct ItemSetKey {
    qint32 setupNumber = 0;
    qint32 generalSort = 0; // N1
    qint32 method = -1;     // N2, N11 or N12; -1 when N1 is none of 0, 1, 8
};
ItemSetKey itemSetKey(qint32 setupNumber, qint32 n1, qint32 n2, qint32 n11, qint32 n12);
// The same read from a setup row (its `Number`, `N1`, `N2`, `N11`, `N12`), or for another number.
ItemSetKey itemSetKeyOfRow(const db::Recordset& setup);
ItemSetKey itemSetKeyOfRow(const db::Recordset& setup, qint32 setupNumber);

// "ActivitySel 12 0 3": each number after one blank (a minus sign in its place when negative); a
// general sort that names no method ends the name after it.
QString activityItemSetName(const ItemSetKey& key);
// "ActivityRC 12", "ActTypeNorm 12", "ActTypeLeft 12", "ActTypeRight 12"; Items gives the name of
// method 0 of the alphabetical sort, the set a new setup starts with.
QString activitySetName(ActivitySet set, qint32 setupNumber);
// Every set name a setup can own begins with one of these, followed by the end of the name, a blank
// or a minus sign.
QStringList activitySetPrefixes(qint32 setupNumber);

// The option fields in the order a load checks them, each with the option index it gets when it holds
// nothing (Null or 0).
struct OptionDefault {
    const char16_t* field;
    qint32 index;
};
extern const OptionDefault optionDefaults[15];

// Stores the default of every option field of the current row that holds nothing, one field at a
// time (edit, set, update), in the order above; fields holding an index stay as they are.
void ApplyOptionDefaults(db::Recordset& setup);

} // namespace vesk::reports
