/*
 * Moves a company's activity records up to a date into an archive database, deletes them without a
 * copy, or copies archived ones back from a date on. RunPurgeProcess checks the mode, date and
 * folder text, then a PurgeProcess checks the archive folder, asks the user where needed and does
 * the work in transactions. Both directions share copyActivityRecords, which overwrites a record
 * already held under the same key. When archiving, the delete is committed only after the archive,
 * and only if it removed as many records as were copied.
 */
#include "companies/core/ActivityArchive.h"

#include <array>
#include <optional>

#include <QDir>
#include <QHash>

#include "companies/core/CopyBackupFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/ProgramFolder.h"

namespace vesk::companies {

namespace {

// Used for the table calls and the messages. The SQL statements below spell the table's name out
// themselves, so a change of name has to be made there too.
const QString ActivityTable = QStringLiteral("Activity File");
const QString DateIndex = QStringLiteral("Date");

// The thirteen fields of an activity record, in the table's order.
const std::array<QString, 13> ActivityFields = {QStringLiteral("Item Record Number"),
                                                QStringLiteral("Posting Date & Time"),
                                                QStringLiteral("Transaction Number"),
                                                QStringLiteral("Type"),
                                                QStringLiteral("Quantity"),
                                                QStringLiteral("Value"),
                                                QStringLiteral("Cost Or Price 1"),
                                                QStringLiteral("Cost Or Price 2"),
                                                QStringLiteral("Periodic Qty On Hand"),
                                                QStringLiteral("Periodic Val On Hand"),
                                                QStringLiteral("Perpetual Qty On Hnd"),
                                                QStringLiteral("Perpetual Val On Hnd"),
                                                QStringLiteral("Special Data")};
// These are positions in ActivityFields and in the record arrays filled from it, so they must
// change with the order of that list.
enum ActivityField { ItemField = 0, TimeField = 1, TransactionField = 2 };

// Key ratio totals carry a key ratio's number where an item's stands: they belong to no item, and a
// run for chosen items leaves them alone.
const QString NoKeyRatioTotals = QStringLiteral(" AND [Type] NOT IN ('KR', 'KB')");
// The items chosen into "ItemPurge", as a condition on the company's activity records.
const QString ChosenItems =
    QStringLiteral(" AND [Item Record Number] IN (SELECT Val([Selection]) FROM [Selections] WHERE [Group] = "
                   "'ItemPurge')") +
    NoKeyRatioTotals;

const QString NothingArchived = QStringLiteral("No activity records will be purged or archived.");
const QString NothingRetrieved = QStringLiteral("No activity records will be retrieved.");
const QString ProcessUnsuccessful = QStringLiteral("Process Unsuccessful");
const QString NoRecordsInRange = QStringLiteral("No Activity Records in Range");

// Where in the process a failure happened, as the failure message numbers it.
enum class Stage { Checking = 1, Creating = 2, Exporting = 3, Deleting = 4, Retrieving = 5 };

void tell(const QString& text, const QString& title, ui::Icon icon)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, icon, title);
}

QString selectList()
{
    // The names hold spaces and an ampersand, so each is quoted before it goes into a SELECT.
    QStringList fields;
    for (const QString& field : ActivityFields)
        fields << db::quoteIdentifier(field);
    return fields.join(QStringLiteral(", "));
}

bool isDiskFull(const RuntimeError& error)
{
    // A full disk is known by its wording, not by an error number. The first text must match
    // exactly; the second may stand anywhere and in any case, so "Database or Disk is Full"
    // matches too.
    return error.description() == u"Not enough space on disk." ||
           error.description().contains(u"disk is full", Qt::CaseInsensitive);
}

// A database file is taken as an archive only when it holds the activity table.
db::Database openArchive(const QString& file, bool readOnly)
{
    // The admit hook refuses a file by throwing, so a database without the activity table does not
    // come back from here as an archive.
    db::OpenOptions options;
    options.readOnly = readOnly;
    options.admit = admitArchiveDatabase;
    return db::Database::open(file, options);
}

// A new archive database: the company's activity table with its fields as they are, and the one index
// "Date".
db::Database createArchiveDatabase(db::Database& company, const QString& file)
{
    // Starting from the company's own definition keeps field types and sizes the same on both
    // sides. The index must have posting time first and transaction number second, as seekPlace
    // passes its seek values in that order. The relations go because the archive gets this one
    // table only.
    db::TableDef table = company.tableDef(ActivityTable);
    table.indexes = {
        {.name = DateIndex, .fields = {ActivityFields[TimeField], ActivityFields[TransactionField]}}};
    table.relations.clear();
    db::Database archive = db::Database::create(file);
    archive.createTable(table);
    return archive;
}

// Whole numbers of a key compare equal only when neither is Null, as a seek finds no Null.
bool sameNumber(const Value& one, const Value& other)
{
    return !one.isNull() && !other.isNull() && vb::CLng(one) == vb::CLng(other);
}

// Whether a record can be found again: a record with a Null key field is always added.
bool hasKey(const std::array<Value, 13>& record)
{
    return !record[ItemField].isNull() && !record[TimeField].isNull() && !record[TransactionField].isNull();
}

QString keyOf(const std::array<Value, 13>& record)
{
    // Needs a record that passed hasKey, as no part may be Null. The bars keep the parts from
    // running together: item 7 and transaction 12 give a text that starts with "7|" and ends with
    // "|12".
    return QStringLiteral("%1|%2|%3")
        .arg(vb::CLng(record[ItemField]))
        .arg(record[TimeField].toDate().toIso())
        .arg(vb::CLng(record[TransactionField]));
}

bool sameKey(const db::Recordset& table, const std::array<Value, 13>& record)
{
    // Compares just the two fields of the "Date" index, which tells seekPlace when it has walked
    // past the matching entries. The item is not in the index, so seekPlace checks it separately.
    const Value time = table.value(ActivityFields[TimeField]);
    return !time.isNull() && time.toDate() == record[TimeField].toDate() &&
           sameNumber(table.value(ActivityFields[TransactionField]), record[TransactionField]);
}

// Puts the table on the `place`-th record (from 0) of the record's item, posting time and transaction
// number; false when it has fewer.
bool seekPlace(db::Recordset& table, const std::array<Value, 13>& record, int place)
{
    // The seek lands on the first entry with this time and transaction, and the walk goes on from
    // there while both stay the same. For entries with items 7, 9, 7 and place 1 for item 7, the
    // first match only lowers place to 0, item 9 leaves it alone, and the third entry returns
    // true. The table is left standing on that entry, ready for edit.
    table.seek(u"=", {record[TimeField], record[TransactionField]});
    if (table.noMatch())
        return false;
    for (; !table.eof() && sameKey(table, record); table.moveNext())
        if (sameNumber(table.value(ActivityFields[ItemField]), record[ItemField]) && place-- == 0)
            return true;
    return false;
}

struct CopyCounts {
    qint64 added = 0;
    qint64 edited = 0;
    qint64 copied() const { return added + edited; }
};

// Copies the source's records into the target's activity table. A record whose key the target holds
// overwrites it; several records of one key (a count's records of one item) are matched in their order,
// so each keeps a record of its own.
CopyCounts copyActivityRecords(db::Recordset& source, db::Database& target, Progress& progress,
                               const QString& stage)
{
    db::Recordset table = target.openRecordset(ActivityTable, db::RecordsetType::Table);
    // seekPlace works through the current index, so it has to be set before the first seek.
    table.setIndex(DateIndex);
    // Counts, for each key, how many source records have been met so far; the count is the place
    // to look for in the target. A key not met yet starts at 0.
    QHash<QString, int> places;
    CopyCounts counts;
    std::array<Value, 13> record;
    for (; !source.eof(); source.moveNext()) {
        for (std::size_t field = 0; field < ActivityFields.size(); ++field)
            record[field] = source.value(ActivityFields[field]);
        // The place goes up even when the record is then added, because the added record fills
        // that place. With one match in the target and three source records of the same key, place
        // 0 is found and edited, places 1 and 2 are missing and added. The hasKey test comes
        // first, so keyOf and the seek see no Null.
        const bool found = hasKey(record) && seekPlace(table, record, places[keyOf(record)]++);
        qint64& count = found ? counts.edited : counts.added;
        ++count;
        progress.setLines(
            stage, QStringLiteral("Records Added: %1, Edited: %2").arg(counts.added).arg(counts.edited));
        // The count is that of the branch just taken, so additions and edits step the display
        // separately: 25 additions and 9 edits make two steps.
        if (count % 10 == 0)
            progress.step();
        if (found)
            table.edit();
        else
            table.addNew();
        // All fields are written in both cases, Null values included, so an overwritten record
        // ends up equal to the source's.
        for (std::size_t field = 0; field < ActivityFields.size(); ++field)
            table.setValue(ActivityFields[field], record[field]);
        table.update();
    }
    return counts;
}

// One run of the process on one company. The folder check has to come before the archive work,
// because it fills m_folder and m_createArchive, which the work then reads. The company, the run
// and the progress display are held by reference and must outlive the object.
class PurgeProcess {
public:
    PurgeProcess(db::Database& company, const PurgeRun& run, Progress& progress, const DateTime& date)
        : m_company(company), m_run(run), m_progress(progress),
          m_purgeBound(*DateTime::fromParts(date.year(), date.month(), date.day(), 23, 59, 59)),
          m_retrieveBound(date.datePart())
    {
    }

    // Both date bounds include the day the user entered. For March 31, a purge takes records up to
    // 23:59:59 that day, and a retrieve takes records from 00:00:00 that day, so a record posted
    // at 16:00 falls in both.
    void purge(PurgeMode mode);
    void retrieve();
    // Closes the progress display and tells the failure.
    void fail(const RuntimeError& error);

private:
    bool anythingToPurge();
    bool archiveFolderReady();
    CopyCounts exportActivity(db::Database& archive);
    void deleteExported(const CopyCounts& counts);
    void archiveAndPurge();
    qint64 deleteSourceActivity();
    void purged();
    QString checkedArchiveFolder();
    void beginStage(Stage stage, const QString& text);
    // Empty when all items are meant. Otherwise the text begins with AND, so it can only follow a
    // WHERE clause that already has a test.
    QString condition() const { return m_run.allItems ? QString() : ChosenItems; }
    const QString& date() const { return m_run.purgeDate; }

    db::Database& m_company;
    const PurgeRun& m_run;
    Progress& m_progress;
    const DateTime m_purgeBound;
    const DateTime m_retrieveBound;
    QString m_folder; // the archive folder as the folder check completed it
    // Becomes true only when the user has agreed to a new archive file; archiveAndPurge then
    // creates the file instead of opening one.
    bool m_createArchive = false;
    // Read by fail to word its message. It stays at Checking until a first stage begins, so a
    // failure while looking for records to purge is reported as number 1.
    Stage m_stage = Stage::Checking;
};

void PurgeProcess::beginStage(Stage stage, const QString& text)
{
    // Set before the stage's work starts, so a failure in that work is reported under the right
    // number. The display offers no stop button.
    m_stage = stage;
    m_progress.begin(text, QString(), 0, StopButton::Hidden);
}

void PurgeProcess::fail(const RuntimeError& error)
{
    m_progress.end();
    // A database the program may only read: its words name the file or its folder.
    if (error.number() == db::dberr::ReadOnly)
        tell(QStringLiteral("%1  %2").arg(m_stage == Stage::Retrieving ? NothingRetrieved : NothingArchived,
                                          error.description()),
             ProcessUnsuccessful, ui::Icon::Exclamation);
    else if (isDiskFull(error))
        tell(QStringLiteral(
                 "Not enough space on the target disk to create an archive file.  No activity will be "
                 "purged."),
             QStringLiteral("Process Not Successful"), ui::Icon::Exclamation);
    else
        tell(QStringLiteral("Purge Process Error: %1 in line %2 of sect. FL")
                 .arg(error.description())
                 .arg(static_cast<int>(m_stage)),
             QStringLiteral("Untrapped Error"), ui::Icon::Exclamation);
}

bool PurgeProcess::anythingToPurge()
{
    // One row is enough to show there is something to do. The date bound and item condition are
    // those of the export and the delete, so the three agree on which records are meant.
    db::Recordset first = m_company.openRecordset(
        QStringLiteral(
            "SELECT TOP 1 [Item Record Number] FROM [Activity File] WHERE [Posting Date & Time] <= ?") +
            condition(),
        db::RecordsetType::Snapshot, {Value(m_purgeBound)});
    if (!first.eof())
        return true;
    tell(m_run.allItems
             ? QStringLiteral(
                   "There are no activity records to purge on or before %1.  Check the purge date and "
                   "try again.")
                   .arg(date())
             : QStringLiteral(
                   "There are no activity records to purge on or before %1 for the selected items.  "
                   "Check the purge date and item selections and try again.")
                   .arg(date()),
         NoRecordsInRange, ui::Icon::Exclamation);
    return false;
}

// The folder check's answer; the archive folder as the check completed it is kept.
QString PurgeProcess::checkedArchiveFolder()
{
    // A working copy, because the run is const and the check may complete the folder. Callers join
    // m_folder and the file name with nothing between them, so the completed folder has to end in
    // a separator.
    QString folder = m_run.archiveFolder;
    QString answer;
    CheckBackupPath(folder, ArchiveFileName, answer, false);
    m_folder = folder;
    return answer;
}

// Archive and purge: the folder and the archive file are there, or made with the user's consent.
bool PurgeProcess::archiveFolderReady()
{
    const QString answer = checkedArchiveFolder();
    // These three answers end the run without a message from here.
    if (answer == u"Bad file name" || answer == u"Device unavailable" || answer == u"Disk not ready")
        return false;
    // The archive and its journal are written in the folder.
    if ((answer == u"File Exists" || answer == u"File not found") && !shell::canCreateFilesIn(m_folder)) {
        tell(QStringLiteral("No activity records will be purged or archived: Vesk cannot write in the folder "
                            "'%1'.  Allow writing in that folder, or choose another one.")
                 .arg(QDir::toNativeSeparators(m_folder)),
             ProcessUnsuccessful, ui::Icon::Exclamation);
        return false;
    }
    // m_createArchive stays false, so archiveAndPurge opens the file that is there and adds to it.
    if (answer == u"File Exists")
        return true;
    // The messages show the folder as the user typed it; the work itself uses the completed
    // m_folder.
    const QString& typed = m_run.archiveFolder;
    if (answer == u"Path not found" || answer == u"File not found") {
        // A missing folder skipped the write test above, as there was nothing to write in yet;
        // making it below is its test.
        const bool noFolder = answer == u"Path not found";
        ui::beep();
        const ui::Answer create =
            noFolder
                ? ui::msgBox(
                      QStringLiteral("Vesk can't find the '%1' data path or an 'veskarc.mdb' data file.  Do "
                                     "you want to create them now?")
                          .arg(typed),
                      ui::Buttons::YesNo, ui::Icon::Question,
                      QStringLiteral("Path and Archive File Not Found"))
                : ui::msgBox(
                      QStringLiteral("Vesk can't find an 'veskarc.mdb' archive file in the '%1' data path.  "
                                     "Do you want to create it now?")
                          .arg(typed),
                      ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Archive File Not Found"));
        if (create != ui::Answer::Yes) {
            tell(NothingArchived, QStringLiteral("Process Cancelled"), ui::Icon::Information);
            return false;
        }
        if (noFolder) {
            // Receives the reason when the folder cannot be made; empty means success.
            QString made;
            shell::CreateFolderPath(m_folder, made);
            if (!made.isEmpty()) {
                tell(QStringLiteral(
                         "The '%1' folder could not be created.  No activity records will be purged "
                         "or archived.")
                         .arg(typed),
                     ProcessUnsuccessful, ui::Icon::Exclamation);
                return false;
            }
        }
        // Only a mark: the file is made in archiveAndPurge, inside its try block, so a failure
        // there is told by fail.
        m_createArchive = true;
        return true;
    }
    tell(QStringLiteral("No activity records will be purged or archived due to a '%1' error.").arg(answer),
         ProcessUnsuccessful, ui::Icon::Information);
    return false;
}

void PurgeProcess::purge(PurgeMode mode)
{
    // Nothing is asked, created or deleted when no record matches; the user has been told by then.
    if (!anythingToPurge())
        return;
    if (mode == PurgeMode::ArchiveAndPurge) {
        if (archiveFolderReady())
            archiveAndPurge();
        return;
    }
    ui::beep();
    // Cancel is the default button, so pressing Enter without reading does not delete records that
    // have no archive copy.
    if (ui::msgBox(
            QStringLiteral("Warning!  All activity records for the selected items on or before %1 will be "
                           "deleted and NOT archived.  Press 'OK' to purge or 'Cancel' to not purge.")
                .arg(date()),
            ui::Buttons::OKCancel, ui::Icon::Exclamation, QStringLiteral("Purge Warning"),
            ui::DefaultButton::Second) != ui::Answer::OK) {
        tell(QStringLiteral("No activity records will be purged."), QStringLiteral("Process Cancelled"),
             ui::Icon::Information);
        return;
    }
    try {
        const ui::Hourglass hourglass;
        // The delete is committed only if it ran without an error; the success message comes after
        // the commit.
        db::Transaction deletion(m_company);
        deleteSourceActivity();
        deletion.commit();
    } catch (const RuntimeError& error) {
        fail(error);
        return;
    }
    purged();
}

// One statement, in the caller's transaction.
qint64 PurgeProcess::deleteSourceActivity()
{
    beginStage(Stage::Deleting, QStringLiteral("Deleting Activity from Source . . . "));
    // The result is the number of records deleted, which deleteExported compares with the number
    // copied. The bound and condition must therefore stay the same as in exportActivity.
    return m_company.execute(QStringLiteral("DELETE FROM [Activity File] WHERE [Posting Date & Time] <= ?") +
                                 condition(),
                             {Value(m_purgeBound)}, db::OnRowError::Fail);
}

void PurgeProcess::purged()
{
    // The display is closed first, so the message does not appear beside a progress window still
    // at work.
    m_progress.end();
    tell(QStringLiteral("Activity records on or before %1 for the selected items are purged.").arg(date()),
         QStringLiteral("Purge Completed Successfully"), ui::Icon::Information);
}

CopyCounts PurgeProcess::exportActivity(db::Database& archive)
{
    // The same text begins the stage and is passed on to the copy, which repeats it as the first
    // line each time it updates the counts.
    const QString stage = QStringLiteral("Exporting to Archive File . . . ");
    beginStage(Stage::Exporting, stage);
    db::Recordset source = m_company.openRecordset(
        QStringLiteral("SELECT ") + selectList() +
            QStringLiteral(" FROM [Activity File] WHERE [Posting Date & Time] <= ?") + condition(),
        db::RecordsetType::Snapshot, {Value(m_purgeBound)});
    return copyActivityRecords(source, archive, m_progress, stage);
}

// Only what the archive now holds leaves the company; the caller commits.
void PurgeProcess::deleteExported(const CopyCounts& counts)
{
    // Edited records count too, since each stands for a source record now held in the archive. If
    // 120 were copied and the delete took 119, the throw stops the caller before it commits the
    // delete.
    if (const qint64 deleted = deleteSourceActivity(); deleted != counts.copied())
        throw RuntimeError(db::dberr::InvalidArgument,
                           QStringLiteral("%1 records were archived but %2 would be deleted")
                               .arg(counts.copied())
                               .arg(deleted));
}

void PurgeProcess::archiveAndPurge()
{
    const QString file = m_folder + ArchiveFileName;
    // Set only once a new archive file is complete. It tells the catch block whether the file is
    // this run's own and may be removed; an archive that was there before is left in place.
    bool created = false;
    try {
        const ui::Hourglass hourglass;
        if (m_createArchive) {
            // A new archive takes its place only with its records: a run cut short leaves no empty one.
            beginStage(Stage::Creating, QStringLiteral("Creating Archive File . . . "));
            CopyCounts counts;
            // The archive is written under the scratch name. Its transaction and database objects
            // end with the lambda, so the file is no longer held by them when
            // writeDatabaseFileWhole carries on.
            shell::writeDatabaseFileWhole(file, [&](const QString& scratch) {
                db::Database archive = createArchiveDatabase(m_company, scratch);
                db::Transaction archiving(archive);
                counts = exportActivity(archive);
                archiving.commit();
            });
            created = true;
            // The delete starts only when the new archive is complete and committed, so until then
            // the company still has its records.
            db::Transaction deletion(m_company);
            deleteExported(counts);
            deletion.commit();
        } else {
            db::Database archive = openArchive(file, false);
            // Asked before any copying, so the user gets the reason at once. No stage has begun
            // yet, so there is no progress display to close.
            if (const QString why = archive.whyReadOnly(); !why.isEmpty()) {
                tell(QStringLiteral("%1  %2").arg(NothingArchived, why), ProcessUnsuccessful,
                     ui::Icon::Exclamation);
                return;
            }
            // Both transactions stay open until the counts have been compared, so a mismatch
            // commits neither side. The archive is committed first: should the second commit fail,
            // the records are in both databases and not lost. A later run finds those with a full
            // key in the archive and overwrites them.
            db::Transaction archiving(archive);
            const CopyCounts counts = exportActivity(archive);
            db::Transaction deletion(m_company);
            deleteExported(counts);
            archiving.commit();
            deletion.commit();
        }
    } catch (const RuntimeError& error) {
        // The delete was not committed, so the company still has the records and the new archive
        // can go.
        if (created)
            shell::removeDatabaseFile(file);
        fail(error);
        return;
    }
    purged();
}

void PurgeProcess::retrieve()
{
    // Unlike a purge, a retrieve makes no folder or file: without an existing archive there is
    // nothing to read, so each other answer ends the run.
    const QString answer = checkedArchiveFolder();
    const QString& typed = m_run.archiveFolder;
    if (answer == u"Bad file name" || answer == u"Device unavailable" || answer == u"Disk not ready")
        return;
    if (answer == u"Path not found") {
        tell(QStringLiteral("Vesk can't find the '%1' data path.  Check the path and try again.").arg(typed),
             ProcessUnsuccessful, ui::Icon::Exclamation);
        return;
    }
    if (answer == u"File not found") {
        tell(QStringLiteral(
                 "Vesk can't find the 'veskarc.mdb' archive file in the '%1' data path.  Check the path "
                 "and try again.")
                 .arg(typed),
             ProcessUnsuccessful, ui::Icon::Exclamation);
        return;
    }
    if (answer != u"File Exists") {
        tell(QStringLiteral("No activity records will be retrieved due to a '%1' error.").arg(answer),
             ProcessUnsuccessful, ui::Icon::Information);
        return;
    }
    // Declared outside the try block because the closing message needs both counts.
    CopyCounts counts;
    try {
        const ui::Hourglass hourglass;
        const QString stage = QStringLiteral("Retrieving Archive File . . . ");
        beginStage(Stage::Retrieving, stage);
        // Opened for reading only: the retrieved records also stay in the archive. Retrieving the
        // same range again finds those with a full key in the company and updates them instead of
        // adding them.
        db::Database archive = openArchive(m_folder + ArchiveFileName, true);
        QString chosen;
        // The values must follow the order of the question marks in the statement: the date first,
        // then the items.
        std::vector<Value> parameters{Value(m_retrieveBound)};
        if (!m_run.allItems) {
            // The selection lives in the company database: its item numbers travel as values.
            db::Recordset items = m_company.openRecordset(
                QStringLiteral("SELECT DISTINCT Val([Selection]) AS Item FROM [Selections] WHERE [Group] = "
                               "'ItemPurge'"),
                db::RecordsetType::Snapshot);
            QStringList marks;
            for (; !items.eof(); items.moveNext()) {
                parameters.push_back(Value(vb::CLng(items.value(0))));
                marks << QStringLiteral("?");
            }
            // Items 4 and 9 give "IN (?,?)" with the date, 4 and 9 as values. With no item chosen
            // the list becomes NULL, which no record equals, so the statement stays valid and
            // finds nothing.
            chosen = QStringLiteral(" AND [Item Record Number] IN (%1)")
                         .arg(marks.isEmpty() ? QStringLiteral("NULL") : marks.join(u',')) +
                     NoKeyRatioTotals;
        }
        db::Recordset source = archive.openRecordset(
            QStringLiteral("SELECT ") + selectList() +
                QStringLiteral(" FROM [Activity File] WHERE [Posting Date & Time] >= ?") + chosen,
            db::RecordsetType::Snapshot, parameters);
        // The stage has already opened the progress display, so it is closed before this message.
        // The company has not been touched.
        if (source.eof()) {
            m_progress.end();
            tell(QStringLiteral(
                     "There are no activity records in the archive file to retrieve on or after %1 for the "
                     "selected items.  Check the data path, retrieve date and item selections and try "
                     "again.")
                     .arg(date()),
                 NoRecordsInRange, ui::Icon::Exclamation);
            return;
        }
        // The records come back all together or not at all: an error during the copy skips the
        // commit.
        db::Transaction retrieving(m_company);
        counts = copyActivityRecords(source, m_company, m_progress, stage);
        retrieving.commit();
    } catch (const RuntimeError& error) {
        fail(error);
        return;
    }
    m_progress.end();
    tell(QStringLiteral(
             "%1 activity records on or after %2 for the selected items have been re-added and %3 existing "
             "records were updated.")
             .arg(counts.added)
             .arg(date())
             .arg(counts.edited),
         QStringLiteral("Retrieve Completed Successfully"), ui::Icon::Information);
}

} // namespace

void admitArchiveDatabase(db::Database& reading)
{
    // Looks only for the table, not at its fields. Refusing the file here gives the user a message
    // that names it, before any query fails on it.
    if (!reading.tableExists(ActivityTable))
        throw db::DbError(db::dberr::UnrecognizedFormat,
                          QStringLiteral("The file '%1' cannot be used as a Vesk archive database: it holds "
                                         "no '%2' table")
                              .arg(QDir::toNativeSeparators(reading.name()), ActivityTable));
}

void RunPurgeProcess(db::Database& company, const PurgeRun& run, Progress& progress)
{
    // The mode arrives as a plain number, so one that names none of the three modes is turned away
    // here without a message.
    const auto mode = static_cast<PurgeMode>(run.mode);
    if (mode != PurgeMode::ArchiveAndPurge && mode != PurgeMode::PurgeOnly && mode != PurgeMode::Retrieve)
        return;
    const std::optional<DateTime> date = vb::parseDate(run.purgeDate.trimmed());
    // The date is settled before the folder, and before a PurgeProcess exists, since both of its
    // bounds are worked out from it.
    if (!date) {
        tell(QStringLiteral("'%1' is not a date.  Enter the date as m/d/yyyy and try again.")
                 .arg(run.purgeDate),
             QStringLiteral("Invalid Date"), ui::Icon::Exclamation);
        return;
    }
    // A folder that names no place of its own (not from the root) is refused before anything is made;
    // a drive letter is the folder check's to refuse.
    if (mode != PurgeMode::PurgeOnly) {
        const QString folder = QDir::fromNativeSeparators(run.archiveFolder.trimmed());
        // "backup/arc" is refused, while "/home/user/arc" goes on. "C:/arc" and an empty folder
        // also pass here and are left to the folder check. A purge without an archive uses no
        // folder, so the test is skipped for it.
        if (!folder.isEmpty() && !folder.startsWith(u'/') && !(folder.size() >= 2 && folder[1] == u':')) {
            tell(QStringLiteral("The archive folder '%1' is not a full path, so Vesk cannot tell where it "
                                "is.  Enter the folder's full path, as /home/user/Vesk Archive/, and try "
                                "again.")
                     .arg(run.archiveFolder),
                 QStringLiteral("Invalid Path"), ui::Icon::Exclamation);
            return;
        }
    }
    // The process refers to the caller's company, run and progress display, and lives only until
    // this function returns.
    PurgeProcess process(company, run, progress, *date);
    try {
        if (mode == PurgeMode::Retrieve)
            process.retrieve();
        else
            process.purge(mode);
    } catch (const RuntimeError& error) {
        // A failure before any stage began (reading what there is to purge).
        process.fail(error);
    }
}

} // namespace vesk::companies
