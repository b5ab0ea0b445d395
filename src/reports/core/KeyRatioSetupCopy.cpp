/*
 * Adds rows to `Key Ratios`, either duplicating a stored ratio or starting a nearly blank one. A
 * copy goes field by field, by name, into a new table row, and the `Selections` rows of its sets
 * follow under the new number. That number is read between addNew and update, because the sets,
 * the default name and the return value all depend on it.
 */
#include "reports/core/KeyRatioSetupCopy.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "reports/core/KeyRatios.h"

namespace vesk::reports {

namespace {

// copySets visits just the sets listed here, so a set left out would be missing from copies
// without any error.
constexpr KeyRatioSet setsOfARatio[] = {
    KeyRatioSet::NumeratorStockClasses,   KeyRatioSet::DenominatorStockClasses,
    KeyRatioSet::NumeratorProductClasses, KeyRatioSet::DenominatorProductClasses,
    KeyRatioSet::NumeratorActivityTypes,  KeyRatioSet::DenominatorActivityTypes,
};

void copySets(db::Database& company, qint32 sourceNumber, qint32 newNumber)
{
    // Source and target are the same table and differ only in the group name. A set without rows
    // copies nothing.
    for (const KeyRatioSet set : setsOfARatio)
        company.execute(
            QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) SELECT ?, [Selection] "
                           "FROM [Selections] WHERE [Group] = ?"),
            {Value(keyRatioSetName(set, newNumber)), Value(keyRatioSetName(set, sourceNumber))});
}

} // namespace

qint32 CopyKeyRatioSetup(db::Database& company, qint32 sourceNumber, const QString& newReportClass,
                         const DateTime& today)
{
    db::Transaction transaction(company);
    db::Recordset source =
        company.openRecordset(QStringLiteral("SELECT * FROM [Key Ratios] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(sourceNumber)});
    // Leaves before anything is written, so the uncommitted transaction holds no changes.
    if (source.eof())
        return 0;
    db::Recordset copy = company.openRecordset(QStringLiteral("Key Ratios"), db::RecordsetType::Table);
    copy.addNew();
    const qint32 newNumber = copy.value(u"Number").toLong();
    for (int position = 0; position < source.fieldCount(); ++position) {
        const QString field = source.fieldInfo(position).name;
        // Skipping `Number` keeps the one the new row already has; overwriting it would give the
        // copy its source's number.
        if (field.compare(u"Number", Qt::CaseInsensitive) == 0 || !copy.hasField(field))
            continue;
        Value fieldValue = source.value(position);
        if (field.compare(u"Report Class", Qt::CaseInsensitive) == 0) {
            fieldValue = Value(newReportClass);
        } else if (field.compare(u"Notes", Qt::CaseInsensitive) == 0) {
            // Null notes count as empty text, so the heading line is still written.
            const QString notes = fieldValue.isNull() ? QString() : fieldValue.toText();
            fieldValue = Value(QStringLiteral("Copied from setup #") + QString::number(sourceNumber) +
                               QStringLiteral(" on ") + vb::Format(Value(today), u"m/d/yyyy") +
                               QStringLiteral("\r\n") + notes);
        }
        copy.setValue(field, fieldValue);
    }
    copy.update();
    copySets(company, sourceNumber, newNumber);
    transaction.commit();
    return newNumber;
}

qint32 CreateEmptyKeyRatio(db::Database& company, const QString& reportClass)
{
    db::Recordset table = company.openRecordset(QStringLiteral("Key Ratios"), db::RecordsetType::Table);
    table.addNew();
    const qint32 number = table.value(u"Number").toLong();
    // With number 7 the name becomes "Key Ratio #7".
    table.setValue(u"Name", Value(QStringLiteral("Key Ratio #") + QString::number(number)));
    table.setValue(u"Report Class", Value(reportClass));
    table.update();
    return number;
}

} // namespace vesk::reports
