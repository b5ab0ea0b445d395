/*
 * Creates activity report setups, either empty or copied from this company's or another company's
 * database. A setup is one row in the setups table plus rows in Selections, whose group names
 * contain the setup number. So the setup row is stored first, its new number is read back, and
 * only then can the sets be written. Both ways of making a setup run in one transaction; the copy
 * turns a RuntimeError into a message, while creating an empty setup lets it through to the
 * caller.
 */
#include "reports/core/SetupCopying.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ActivitySetupRecord.h"

namespace vesk::reports {

namespace {

const QString setupsTable = QStringLiteral("Activity Report Setups");

void addSelection(db::Recordset& selections, const QString& group, const Value& selection)
{
    selections.addNew();
    selections.setValue(u"Group", Value(group));
    selections.setValue(u"Selection", selection);
    selections.update();
}

QString todayText()
{
    return shortDateText(DateTime::today());
}

// Only the default case shows the error's own description; the two known numbers get fixed texts
// that point to the import settings.
QString failureText(int number, const QString& description)
{
    switch (number) {
    case db::dberr::NoCurrentRecord:
        return QStringLiteral("Error:  Could not find source activity report setup file.  Check the import "
                              "settings.");
    case db::dberr::FileNotFound:
        return QStringLiteral("Error:  Could not find source user's company file.  Check the import "
                              "settings.");
    default:
        return QStringLiteral("Error:  The activity report setup could not be copied.  ") + description;
    }
}

db::Database sourceDatabase(db::Database& company, SetupCopyKind kind, const QString& importDataPath)
{
    if (kind == SetupCopyKind::Normal)
        return company;
    db::OpenOptions options;
    options.readOnly = true;
    // No separator is put in between, so the path must end with one: "data/" gives
    // "data/vesk.mdb", but "data" would give "datavesk.mdb".
    return db::Database::open(importDataPath + QStringLiteral("vesk.mdb"), options);
}

// The new row's fields from the source row, by name, in the source table's field order.
void copyFields(const db::Recordset& source, db::Recordset& target, qint32 sourceNumber)
{
    for (int position = 0; position < source.fieldCount(); ++position) {
        const QString name = source.fieldInfo(position).name;
        // Number stays out because the database gives the new row its own. A field the target
        // lacks is passed over, so an import works between tables whose fields differ.
        if (name.compare(u"Number", Qt::CaseInsensitive) == 0 || !target.hasField(name))
            continue;
        if (name.compare(u"Notes", Qt::CaseInsensitive) == 0) {
            const Value notes = source.value(position);
            // The old notes are joined on after both arg calls, so a "%1" the user typed in them
            // is left as it is.
            target.setValue(
                name,
                Value(QStringLiteral("Copied from setup #%1 on %2\r\n").arg(sourceNumber).arg(todayText()) +
                      (notes.isNull() ? QString() : notes.toText())));
        } else {
            target.setValue(name, source.value(position));
        }
    }
}

void copySet(db::Database& source, const QString& sourceName, db::Recordset& selections,
             const QString& newName)
{
    db::Recordset rows =
        source.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                             db::RecordsetType::Snapshot, {Value(sourceName)});
    // A set without rows writes nothing, and so the new setup has no rows under that name either.
    for (; !rows.eof(); rows.moveNext())
        addSelection(selections, newName, rows.value(0));
}

SetupCopy copySetup(db::Database& company, qint32 sourceNumber, SetupCopyKind kind,
                    const QString& importDataPath)
{
    db::Database source = sourceDatabase(company, kind, importDataPath);
    db::Recordset sourceRow = source.openRecordset(setupsTable, db::RecordsetType::Table);
    sourceRow.setIndex(QStringLiteral("PrimaryKey"));
    sourceRow.seek(u"=", {Value(sourceNumber)});
    // The row and its kind are checked before anything is added to the company's tables.
    if (sourceRow.noMatch())
        throw db::DbError::of(db::dberr::NoCurrentRecord);
    // The table holds other processes' options rows under their own kinds: only an activity report
    // setup makes one.
    const Value sourceKind = sourceRow.value(u"Type");
    // The kind is compared without regard to case. Null and empty text both read "of no kind" in
    // the message, and another kind is quoted by name.
    if (sourceKind.isNull() ||
        sourceKind.toText().compare(QString::fromUtf16(activitySetupType), Qt::CaseInsensitive) != 0)
        throw RuntimeError(0,
                           QStringLiteral("Setup #%1 is %2, not an activity report setup.  Check the import "
                                          "settings.")
                               .arg(sourceNumber)
                               .arg(sourceKind.isNull() || sourceKind.toText().isEmpty()
                                        ? QStringLiteral("of no kind")
                                        : QStringLiteral("a \"%1\" setup").arg(sourceKind.toText())));

    db::Recordset newRow = company.openRecordset(setupsTable, db::RecordsetType::Table);
    newRow.addNew();
    copyFields(sourceRow, newRow, sourceNumber);
    newRow.update();
    // Storing a row does not make it the current one. The move to the last modified row is needed
    // before the new number and name are read.
    newRow.setBookmark(newRow.lastModified());
    SetupCopy copy{newRow.value(u"Number").toLong(),
                   newRow.value(u"Setup").isNull() ? QString() : newRow.value(u"Setup").toText()};

    db::Recordset selections = company.openRecordset(QStringLiteral("Selections"), db::RecordsetType::Table);
    const ItemSetKey sourceItems = itemSetKeyOfRow(sourceRow, sourceNumber);
    // Only the setup number changes in the key; its other parts stay as the source row gives them,
    // so the copy finds its items under the same choices.
    ItemSetKey newItems = sourceItems;
    newItems.setupNumber = copy.newNumber;
    copySet(source, activityItemSetName(sourceItems), selections, activityItemSetName(newItems));
    // Each set keeps its rows and changes only its name: copying setup 7 to 12 turns "ActivityRC
    // 7" into "ActivityRC 12".
    for (ActivitySet set : {ActivitySet::ReportClasses, ActivitySet::TypesNormal, ActivitySet::TypesLeft,
                            ActivitySet::TypesRight})
        copySet(source, activitySetName(set, sourceNumber), selections, activitySetName(set, copy.newNumber));
    return copy;
}

} // namespace

// The row is stored twice, since its name needs the number that the first update brings. The
// mark-all sets are added before the commit, so no setup is left without them.
qint32 CreateEmptySetup(db::Database& company)
{
    db::Transaction transaction(company);
    db::Recordset setups = company.openRecordset(setupsTable, db::RecordsetType::Table);
    setups.addNew();
    setups.setValue(u"Type", Value(QString::fromUtf16(activitySetupType)));
    setups.setValue(u"Notes", Value(QStringLiteral("Created ") + todayText()));
    setups.update();
    setups.setBookmark(setups.lastModified());
    const qint32 number = setups.value(u"Number").toLong();
    // The name carries the number, which the database gives when the row is stored.
    setups.edit();
    setups.setValue(u"Setup", Value(QStringLiteral("Activity Report Setup #%1").arg(number)));
    setups.update();
    AddMarkAllSelections(company, number);
    transaction.commit();
    return number;
}

// Adds rows without looking for existing ones, so a second call for the same setup would add them
// again. It opens no transaction; CreateEmptySetup calls it inside its own.
void AddMarkAllSelections(db::Database& company, qint32 setupNumber)
{
    db::Recordset selections = company.openRecordset(QStringLiteral("SELECT * FROM [Selections]"));
    const Value all(QString::fromUtf16(markAll));
    addSelection(selections, activitySetName(ActivitySet::Items, setupNumber), all);
    addSelection(selections, activitySetName(ActivitySet::ReportClasses, setupNumber), all);
}

SetupCopy CopyActivityReportSetup(db::Database& company, qint32 sourceNumber, SetupCopyKind kind,
                                  const QString& importDataPath)
{
    // The failure text is kept until the try block has ended. The transaction is gone by then, and
    // no changes are held open while the message box waits for the user.
    std::optional<QString> failure;
    try {
        db::Transaction transaction(company);
        const SetupCopy copy = copySetup(company, sourceNumber, kind, importDataPath);
        transaction.commit();
        return copy;
    } catch (const RuntimeError& error) {
        failure = failureText(error.number(), error.description());
    }
    ui::beep();
    ui::msgBox(*failure, ui::Buttons::OK, ui::Icon::Exclamation, QString::fromUtf16(setupCopyErrorTitle));
    // The default result has number 0, which is how the caller recognises a failed copy.
    return {};
}

} // namespace vesk::reports
