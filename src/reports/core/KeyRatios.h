#pragma once

#include <QString>

namespace vesk::db {
class Database;
}

// Key ratio definitions: one `Key Ratios` row and six selection sets in `Selections` ("KeyRatios", the
// set's code, a blank and the ratio's number), for the numerator's and the denominator's stock classes,
// product classes and activity types. "~MARKALL" in a set stands for every record of its source;
// "~USECOST" in an activity type set counts sales at cost on that side.
namespace vesk::reports {

// The kinds of the group selection window and the setup window's panels. UseCostNumerator and
// UseCostDenominator address the "~USECOST" marker of the two activity type sets.
enum class KeyRatioSet : qint16 {
    NumeratorStockClasses = 0,
    DenominatorStockClasses = 1,
    NumeratorProductClasses = 2,
    DenominatorProductClasses = 3,
    NumeratorActivityTypes = 4,
    DenominatorActivityTypes = 5,
    UseCostNumerator = 6,
    UseCostDenominator = 7,
};

inline constexpr QStringView markAllSelection = u"~MARKALL";
inline constexpr QStringView useCostSelection = u"~USECOST";

// "KeyRatiosNSC 12" for the numerator stock classes of key ratio 12.
QString keyRatioSetName(KeyRatioSet set, qint32 keyRatioNumber);
// The source the group selection window offers for a set, and its filter ("S" for activity types).
QString keyRatioSetSource(KeyRatioSet set);
QString keyRatioSetFilter(KeyRatioSet set);

// What a set holds: every record of its source, or the count of its selections that name a record on
// file (a class or type deleted since is not counted).
struct KeyRatioSetState {
    bool all = false;
    qint32 selected = 0;
    bool any() const { return all || selected > 0; }
    // "All Selected", "None Selected" or "3 Selected".
    QString caption() const;
};
KeyRatioSetState readKeyRatioSet(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set);

// Whether the set holds its marker: "~MARKALL" for the six sets, "~USECOST" for the two use-cost kinds.
bool hasKeyRatioMarker(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set);
// Adds the marker unless the set holds it already, or removes every row of it.
void setKeyRatioMarker(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set, bool on);

// Deletes the key ratio's six sets, markers included, and no set of another number.
void DeleteKeyRatioSets(db::Database& company, qint32 keyRatioNumber);

// Deletes the key ratio's row and its six sets (not the sets of another number: deleting 12 leaves 1
// and 123), then makes sure the table still holds a row. Its KR records stay in the history.
void DeleteKeyRatio(db::Database& company, qint32 keyRatioNumber);

// Adds a key ratio named "Key Ratio #n" in the report class "Not Set", both by-quantities flags off, no
// sets; returns its number.
qint32 AddDefaultKeyRatio(db::Database& company);
// Adds the default key ratio when the table is empty, so the setup window always has a current row.
void EnsureKeyRatioRow(db::Database& company);

// The completeness rule: numerator classes (stock or product), numerator activity types, denominator
// classes, denominator activity types, each "all" or with a selection.
struct KeyRatioValidity {
    bool valid = false;
    QString status;      // "OK" or "Incomplete"
    QString explanation; // lines ended by a carriage return (character 13)
};
KeyRatioValidity CheckKeyRatio(db::Database& company, qint32 keyRatioNumber);

} // namespace vesk::reports
