/*
 * Reads, changes, checks and deletes key ratio definitions directly in the company database,
 * keeping no state between calls. A ratio's sets are tied to its row only by the text of their
 * group name, which keyRatioSetName builds for the reads, the markers and the deletes alike.
 * Reading a set looks for its marker first and counts selections only without one, and
 * CheckKeyRatio judges a ratio from those readings. Deleting a ratio clears its sets and its row
 * together and leaves the table with at least one row.
 */
#include "reports/core/KeyRatios.h"

#include <array>

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/core/KeyRatioGroups.h"

namespace vesk::reports {

namespace {

// The two use-cost kinds are left out because they name a marker inside the activity type sets,
// not sets of their own. Deleting an activity type set by its group name takes that marker with
// it.
constexpr std::array<KeyRatioSet, 6> everySet{
    KeyRatioSet::NumeratorStockClasses,   KeyRatioSet::DenominatorStockClasses,
    KeyRatioSet::NumeratorProductClasses, KeyRatioSet::DenominatorProductClasses,
    KeyRatioSet::NumeratorActivityTypes,  KeyRatioSet::DenominatorActivityTypes,
};

bool isUseCost(KeyRatioSet set)
{
    return set == KeyRatioSet::UseCostNumerator || set == KeyRatioSet::UseCostDenominator;
}

QString markerOf(KeyRatioSet set)
{
    return (isUseCost(set) ? useCostSelection : markAllSelection).toString();
}

// Gives 0 both for a result without rows and for a null count; the end of the rows is tested
// first, so no value is read from an empty result.
qint64 countRows(db::Database& company, const QString& sql, const std::vector<Value>& parameters)
{
    db::Recordset rows = company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    return rows.eof() || rows.value(0).isNull() ? 0 : rows.value(0).toLong();
}

} // namespace

QString keyRatioSetName(KeyRatioSet set, qint32 keyRatioNumber)
{
    QString where;
    QString join;
    // For the numerator stock classes of ratio 12, the text after the quote is "KeyRatiosNSC" and
    // Str gives " 12". The blank is the place Str keeps for the sign of a number that is not
    // negative, so a plain number conversion here would no longer match the names on file.
    GetKeyRatioGroupSQL(qint16(set), where, join);
    // The criterion head ends with the set's code after its opening quote.
    return where.mid(where.indexOf(u'\'') + 1) + vb::Str(double(keyRatioNumber));
}

QString keyRatioSetSource(KeyRatioSet set)
{
    switch (set) {
    case KeyRatioSet::NumeratorStockClasses:
    case KeyRatioSet::DenominatorStockClasses:
        return QStringLiteral("Stock Classes");
    case KeyRatioSet::NumeratorProductClasses:
    case KeyRatioSet::DenominatorProductClasses:
        return QStringLiteral("Product Classes");
    default:
        return QStringLiteral("Activity Types by Type");
    }
}

QString keyRatioSetFilter(KeyRatioSet set)
{
    return keyRatioSetSource(set) == u"Activity Types by Type" ? QStringLiteral("S") : QString();
}

QString KeyRatioSetState::caption() const
{
    // This test must come first: readKeyRatioSet leaves the count at 0 when it finds the marker,
    // so a full set would otherwise read "None Selected".
    if (all)
        return QStringLiteral("All Selected");
    if (selected == 0)
        return QStringLiteral("None Selected");
    return QString::number(selected) + QStringLiteral(" Selected");
}

bool hasKeyRatioMarker(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set)
{
    return countRows(
               company,
               QStringLiteral("SELECT Count(*) FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
               {Value(keyRatioSetName(set, keyRatioNumber)), Value(markerOf(set))}) > 0;
}

KeyRatioSetState readKeyRatioSet(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set)
{
    KeyRatioSetState state;
    // The marker settles the matter without a count, so single selections stored beside it are not
    // reported.
    if (hasKeyRatioMarker(company, keyRatioNumber, set)) {
        state.all = true;
        return state;
    }
    QString where;
    QString join;
    GetKeyRatioGroupSQL(qint16(set), where, join);
    // Only selections naming a record of the source count; the name goes in as a parameter.
    state.selected =
        qint32(countRows(company,
                         QStringLiteral("SELECT Count([Group]) AS GroupCount FROM [Selections]") + join +
                             QStringLiteral(" WHERE [Group] = ?"),
                         {Value(keyRatioSetName(set, keyRatioNumber))}));
    return state;
}

void setKeyRatioMarker(db::Database& company, qint32 keyRatioNumber, KeyRatioSet set, bool on)
{
    const Value group(keyRatioSetName(set, keyRatioNumber));
    const Value marker(markerOf(set));
    // Switching off removes only the marker's rows; other selections stored under the same group
    // name stay and count again on the next reading.
    if (!on) {
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
                        {group, marker});
        return;
    }
    if (!hasKeyRatioMarker(company, keyRatioNumber, set))
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                        {group, marker});
}

void DeleteKeyRatioSets(db::Database& company, qint32 keyRatioNumber)
{
    for (const KeyRatioSet set : everySet)
        company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"),
                        {Value(keyRatioSetName(set, keyRatioNumber))});
}

void DeleteKeyRatio(db::Database& company, qint32 keyRatioNumber)
{
    // Both deletes and the replacement row share one transaction, so the table is not committed
    // empty and no sets are left behind by a deleted ratio.
    db::Transaction transaction(company);
    DeleteKeyRatioSets(company, keyRatioNumber);
    company.execute(QStringLiteral("DELETE FROM [Key Ratios] WHERE [Number] = ?"), {Value(keyRatioNumber)});
    EnsureKeyRatioRow(company);
    transaction.commit();
}

qint32 AddDefaultKeyRatio(db::Database& company)
{
    db::Recordset table = company.openRecordset(QStringLiteral("Key Ratios"), db::RecordsetType::Table);
    table.addNew();
    // The number is read from the new row before update() stores it, because the default name
    // contains it: number 7 gives "Key Ratio #7".
    const qint32 number = table.value(u"Number").toLong();
    table.setValue(u"Name", Value(QStringLiteral("Key Ratio #") + QString::number(number)));
    table.setValue(u"Report Class", Value(QStringLiteral("Not Set")));
    table.setValue(u"Num Stk Class Select", Value(false));
    table.setValue(u"Den Stk Class Select", Value(false));
    table.update();
    return number;
}

void EnsureKeyRatioRow(db::Database& company)
{
    if (countRows(company, QStringLiteral("SELECT Count(*) FROM [Key Ratios]"), {}) == 0)
        AddDefaultKeyRatio(company);
}

KeyRatioValidity CheckKeyRatio(db::Database& company, qint32 keyRatioNumber)
{
    // Stock and product classes are alternatives on each side, so the product set is read only
    // when the stock set holds nothing. A ratio with numerator stock classes and both activity
    // type sets, but no denominator classes, gets a single line: "Stock class or product class
    // denominator".
    const auto holds = [&](KeyRatioSet set) { return readKeyRatioSet(company, keyRatioNumber, set).any(); };
    QString missing;
    if (!holds(KeyRatioSet::NumeratorStockClasses) && !holds(KeyRatioSet::NumeratorProductClasses))
        missing += QStringLiteral("Stock class or product class numerator\r");
    if (!holds(KeyRatioSet::NumeratorActivityTypes))
        missing += QStringLiteral("Activity type numerator\r");
    if (!holds(KeyRatioSet::DenominatorStockClasses) && !holds(KeyRatioSet::DenominatorProductClasses))
        missing += QStringLiteral("Stock class or product class denominator\r");
    if (!holds(KeyRatioSet::DenominatorActivityTypes))
        missing += QStringLiteral("Activity type denominator\r");
    if (missing.isEmpty())
        return {true, QStringLiteral("OK"), QStringLiteral("This key ratio is valid and ok to use.")};
    return {false, QStringLiteral("Incomplete"),
            QStringLiteral("At least one of each of the following are required to make this key ratio "
                           "valid:\r") +
                missing};
}

} // namespace vesk::reports
