/*
 * Opens the sample company for a test and gives it short ways to seed and read the tables that
 * reports work from. Writes go through company(), as SQL or through a table recordset. value() and
 * column() each open a snapshot and read its first field, so a query has to select the wanted
 * field first. addFoodCostKeyRatio calls addSet for the selections its ratio counts, and sets()
 * reads such rows back as text that a test can compare.
 */
#include "reports/ReportsFixture.h"

#include "platform/db/Recordset.h"
#include "reports/core/KeyRatios.h"

using namespace vesk;

ReportsTest::ReportsTest(SampleCompany sample) : ShellTest(sample)
{
    // Done in the constructor, so a derived fixture can already use company() in its own
    // constructor.
    openSampleCompany();
}

Value ReportsTest::value(const QString& sql, const std::vector<Value>& parameters)
{
    db::Recordset rows = company().openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    // No row and a Null field both come back as Null; a test that must tell them apart has to
    // count the rows.
    return rows.eof() ? Value::null() : rows.value(0);
}

QStringList ReportsTest::column(const QString& sql, const std::vector<Value>& parameters)
{
    QStringList texts;
    db::Recordset rows = company().openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        texts << (rows.value(0).isNull() ? QString() : rows.value(0).toText());
    return texts;
}

qint32 ReportsTest::addSetup(const std::vector<std::pair<QString, Value>>& fields)
{
    db::Recordset setups =
        company().openRecordset(QStringLiteral("Activity Report Setups"), db::RecordsetType::Table);
    setups.addNew();
    setups.setValue(u"Type", Value(QStringLiteral("Activity")));
    // Applied after Type, so a pair that names Type replaces "Activity", and setupCount() then
    // leaves the setup out.
    for (const auto& [field, fieldValue] : fields)
        setups.setValue(field, fieldValue);
    setups.update();
    // The number is read from the stored row, so the recordset is first moved to the record
    // update() has just written.
    setups.setBookmark(setups.lastModified());
    return setups.value(u"Number").toLong();
}

void ReportsTest::addSet(const QString& group, const QStringList& selections)
{
    // One row for each selection, added to what the group already holds; an empty list writes
    // nothing.
    for (const QString& selection : selections)
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(group), Value(selection)});
}

qint32 ReportsTest::addFoodCostKeyRatio(const QString& name)
{
    using reports::KeyRatioSet;
    company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
    const qint32 number = reports::AddDefaultKeyRatio(company());
    company().execute(
        QStringLiteral("UPDATE [Key Ratios] SET [Name] = ?, [Report Class] = 'Food' WHERE [Number] = ?"),
        {Value(name), Value(number)});
    // The set names are built from the ratio's number, so the sets have to wait until
    // AddDefaultKeyRatio has answered it.
    addSet(reports::keyRatioSetName(KeyRatioSet::NumeratorStockClasses, number), {"~MARKALL"});
    addSet(reports::keyRatioSetName(KeyRatioSet::DenominatorStockClasses, number), {"~MARKALL"});
    addSet(reports::keyRatioSetName(KeyRatioSet::NumeratorActivityTypes, number), {"US"});
    addSet(reports::keyRatioSetName(KeyRatioSet::DenominatorActivityTypes, number), {"SP"});
    EXPECT_TRUE(reports::CheckKeyRatio(company(), number).valid);
    return number;
}

QStringList ReportsTest::sets(const QString& prefix)
{
    QStringList result;
    // Comparing the first prefix.size() characters takes the prefix literally, with no pattern
    // characters. The order keeps a group's rows together, which the loop needs to make one entry
    // of them: (A, x), (A, y), (B, z) become "A: x y" and "B: z".
    db::Recordset rows =
        company().openRecordset(QStringLiteral("SELECT [Group], [Selection] FROM [Selections] WHERE "
                                               "Left([Group], ?) = ? ORDER BY [Group], [Selection]"),
                                db::RecordsetType::Snapshot, {Value(qint32(prefix.size())), Value(prefix)});
    QString group;
    for (; !rows.eof(); rows.moveNext()) {
        if (rows.value(0).toText() != group) {
            group = rows.value(0).toText();
            result << group + QStringLiteral(":");
        }
        result.last() += u' ' + rows.value(1).toText();
    }
    return result;
}

qint32 ReportsTest::setupCount()
{
    return value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups] WHERE [Type] = 'Activity'"))
        .toLong();
}

QStringList ReportsTest::reportLines()
{
    return column(QStringLiteral("SELECT [Line] FROM [Report Text]"));
}
