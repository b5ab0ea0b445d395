/*
 * Builds the names under which a setup's selection sets are stored, and fills the option fields of
 * a setup row that hold nothing. The numbers of a row are first reduced to a key, which picks the
 * one method field that counts for the general sort, and the key is then turned into the name of
 * the item set.
 */
#include "reports/core/ActivitySetupRecord.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Value.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

// Must accept the same sorts as the switch in `itemSetKey`: a sort accepted only here would end
// its name in the method -1, as in "ActivitySel 12 5-1".
bool namesMethod(qint32 generalSort)
{
    return generalSort == int(GeneralSort::Alphabetical) || generalSort == int(GeneralSort::ByNumericRank) ||
           generalSort == int(GeneralSort::ByActivityDate);
}

} // namespace

const OptionDefault optionDefaults[15] = {
    {u"N1", 0},   {u"N3", 4},   {u"N9", 5},   {u"N18", 17}, {u"N19", 19},
    {u"N24", 9},  {u"N25", 11}, {u"N26", 13}, {u"N27", 15}, {u"N28", 21},
    {u"N29", 26}, {u"N30", 28}, {u"N31", 30}, {u"N32", 32}, {u"N33", 24},
};

ItemSetKey itemSetKey(qint32 setupNumber, qint32 n1, qint32 n2, qint32 n11, qint32 n12)
{
    ItemSetKey key{setupNumber, n1, -1};
    // The method fields of the other sorts are ignored: with N1 8, N2 3 and N12 2 the method is 2.
    switch (n1) {
    case int(GeneralSort::Alphabetical):
        key.method = n2;
        break;
    case int(GeneralSort::ByNumericRank):
        key.method = n11;
        break;
    case int(GeneralSort::ByActivityDate):
        key.method = n12;
        break;
    default:
        break;
    }
    return key;
}

ItemSetKey itemSetKeyOfRow(const db::Recordset& setup)
{
    return itemSetKeyOfRow(setup, wholeNumberIn(setup, u"Number"));
}

ItemSetKey itemSetKeyOfRow(const db::Recordset& setup, qint32 setupNumber)
{
    return itemSetKey(setupNumber, wholeNumberIn(setup, u"N1"), wholeNumberIn(setup, u"N2"),
                      wholeNumberIn(setup, u"N11"), wholeNumberIn(setup, u"N12"));
}

QString activityItemSetName(const ItemSetKey& key)
{
    QString name =
        QStringLiteral("ActivitySel") + vb::Str(double(key.setupNumber)) + vb::Str(double(key.generalSort));
    if (namesMethod(key.generalSort))
        name += vb::Str(double(key.method));
    return name;
}

QString activitySetName(ActivitySet set, qint32 setupNumber)
{
    const QString number = vb::Str(double(setupNumber));
    switch (set) {
    case ActivitySet::Items:
        return activityItemSetName(ItemSetKey{setupNumber, 0, 0});
    case ActivitySet::ReportClasses:
        return QStringLiteral("ActivityRC") + number;
    case ActivitySet::TypesNormal:
        return QStringLiteral("ActTypeNorm") + number;
    case ActivitySet::TypesLeft:
        return QStringLiteral("ActTypeLeft") + number;
    case ActivitySet::TypesRight:
        return QStringLiteral("ActTypeRight") + number;
    }
    return {};
}

QStringList activitySetPrefixes(qint32 setupNumber)
{
    // "ActivitySel 12" also begins "ActivitySel 120 0 0", so a match must check the character
    // after the prefix, or setup 12 would claim the sets of setup 120.
    const QString number = vb::Str(double(setupNumber));
    return {QStringLiteral("ActivitySel") + number, QStringLiteral("ActivityRC") + number,
            QStringLiteral("ActTypeNorm") + number, QStringLiteral("ActTypeLeft") + number,
            QStringLiteral("ActTypeRight") + number};
}

void ApplyOptionDefaults(db::Recordset& setup)
{
    for (const OptionDefault& option : optionDefaults) {
        const Value stored = setup.value(option.field);
        // Null is ruled out before the conversion. The default of N1 is itself 0, so a row with 0
        // there is written again with the same value.
        if (!stored.isNull() && vb::CDbl(stored) != 0)
            continue;
        setup.edit();
        setup.setValue(option.field, Value(option.index));
        setup.update();
    }
}

} // namespace vesk::reports
