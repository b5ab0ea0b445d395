// The activity archive: archiving and purging old activity, purging it alone, retrieving it, and the
// runs that end early or fail with both databases as they were.
#include "companies/core/ActivityArchive.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "support/CompanyFixture.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using companies::PurgeMode;
using companies::PurgeRun;
using ui::Answer;

// An activity record as the test writes it; the balances differ from record to record so that a record
// that lost or swapped its values shows.
struct Activity {
    // Item record number as a plain integer. The Selections table wants the same number as
    // nine-digit text, which choose() produces.
    qint32 item;
    const char* time;
    qint32 transaction;
    const char* type;
    // Identifies the record as well as giving its amount. Every other amount and the note text are
    // computed from it, and historyAt() finds a record by it, so it must be unique. A value such
    // as 10 would also break the lookup, because a search for "note 1" would match "note 10".
    double quantity;
};

// Item 84 and 85 around the end of 3/1/2024; three records of one count of item 85 under one key; a
// key ratio total whose key ratio number is also an item's number; and an older record of item 86.
const std::vector<Activity> History = {
    {84, "2024-03-01 08:00:00", 100, "RC", 4}, {84, "2024-03-01 23:59:59", 101, "SA", 2},
    {85, "2024-03-01 23:59:59", 101, "SA", 3}, {84, "2024-03-02 00:00:00", 102, "SA", 1},
    {85, "2024-02-15 12:00:00", 103, "SA", 6}, {85, "2024-02-15 12:00:00", 103, "US", 7},
    {85, "2024-02-15 12:00:00", 103, "OH", 8}, {84, "2024-02-20 10:00:00", 0, "KR", 9},
    {86, "2024-02-10 09:30:00", 104, "RC", 5},
};

// The records of an activity table, each with its thirteen fields, in a fixed order.
QStringList recordsOf(db::Database& database)
{
    db::Recordset rows =
        database.openRecordset(QStringLiteral("SELECT * FROM [Activity File]"), db::RecordsetType::Snapshot);
    QStringList records;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList fields;
        // Null is written out as a word so that a field that lost its value differs from one
        // holding empty text.
        for (int field = 0; field < rows.fieldCount(); ++field)
            fields << (rows.value(field).isNull() ? QStringLiteral("Null") : rows.value(field).toText());
        records << fields.join(u'|');
    }
    // The query names no order, so the sort is what lets two lists be compared directly, whichever
    // database or insertion order they came from.
    records.sort();
    return records;
}

// Reads an archive by its path. The database object lives only for this call, so the test holds no
// connection of its own when a later run uses the file.
QStringList recordsOf(const QString& file)
{
    db::Database database = db::Database::open(file);
    return recordsOf(database);
}

// Gives each test a sample company holding the nine records of History and a path for an archive
// that does not exist yet. Expected results are built from rows of m_before. Several tests compare
// the whole activity table with them, so the sample company must bring no activity of its own.
class ActivityArchiveTest : public ShellTest {
protected:
    ActivityArchiveTest()
    {
        openSampleCompany();
        // All amounts scale with the quantity by different factors. The record of quantity 4 gets
        // a value of 5, prices of 2 and 1, periodic balances of 40 and 44, perpetual balances of
        // 48 and 52, and the text "note 4". Swapped columns therefore show up in the comparison.
        for (const Activity& record : History)
            company().execute(
                QStringLiteral(
                    "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                    "[Transaction Number], Type, Quantity, [Value], [Cost Or Price 1], [Cost Or Price 2], "
                    "[Periodic Qty On Hand], [Periodic Val On Hand], [Perpetual Qty On Hnd], "
                    "[Perpetual Val On Hnd], [Special Data]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Value(record.item), Value(*DateTime::fromIso(QString::fromLatin1(record.time))),
                 Value(record.transaction), Value(QString::fromLatin1(record.type)), Value(record.quantity),
                 Value(Currency::fromDouble(record.quantity * 1.25)), Value(record.quantity / 2),
                 Value(record.quantity / 4), Value(record.quantity * 10),
                 Value(Currency::fromDouble(record.quantity * 11)), Value(record.quantity * 12),
                 Value(Currency::fromDouble(record.quantity * 13)),
                 Value(QStringLiteral("note %1").arg(record.quantity))},
                db::OnRowError::Fail);
        // Must follow the inserts, since historyAt() looks its records up in this list.
        m_before = recordsOf(company());
        // Only the path is set here. The folder is left unmade because several tests depend on the
        // run finding it missing.
        m_archiveFolder = QDir(m_dir.path()).filePath(QStringLiteral("Archive"));
    }

    db::Database& company() { return session.dbCompany; }
    QString archiveFile() const { return m_archiveFolder + QStringLiteral("/veskarc.mdb"); }

    // Marks items for a run with allItems false. Each number is padded to nine digits, so 84 is
    // stored as "000000084". An empty list writes nothing, which suits the cases that take all
    // items.
    void choose(const std::vector<qint32>& items)
    {
        for (qint32 item : items)
            company().execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES ('ItemPurge', ?)"),
                {Value(QStringLiteral("%1").arg(item, 9, 10, QChar(u'0')))}, db::OnRowError::Fail);
    }

    // Runs the process on the fixture's archive folder. The answers to its messages must be queued
    // beforehand, in the order the messages come.
    void run(PurgeMode mode, const QString& date, bool allItems = true)
    {
        companies::RunPurgeProcess(company(),
                                   PurgeRun{.mode = static_cast<int>(mode),
                                            .allItems = allItems,
                                            .purgeDate = date,
                                            .archiveFolder = m_archiveFolder},
                                   m_progress);
        // Checked after every run made through this helper, so runs that fail or are cancelled
        // must also close the progress display and restore the cursor.
        EXPECT_FALSE(m_progress.isOpen());
        EXPECT_EQ(ui.hourglassDepth(), 0);
    }

    // Archives and purges into a new archive folder, the user agreeing to create it.
    void archiveAndPurge(const QString& date, bool allItems = true)
    {
        // The question about creating the archive comes only while the file is missing. On a later
        // run an extra Yes would stand in the queue ahead of the OK meant for the closing message.
        if (!QFileInfo::exists(archiveFile()))
            ui.answerMessage(Answer::Yes);
        ui.answerMessage(Answer::OK);
        run(PurgeMode::ArchiveAndPurge, date, allItems);
    }

    // The records of the history at the given positions, as recordsOf shows them.
    QStringList historyAt(const std::vector<int>& positions) const
    {
        QStringList records;
        // Position 0 has quantity 4, so it picks the row containing "|note 4". A position without
        // a match would give an empty string, which then fails the comparison instead of being
        // passed over.
        for (int position : positions)
            records << m_before.filter(QStringLiteral("|note %1").arg(History[position].quantity)).value(0);
        // Same order as recordsOf(), so the results can be compared without further sorting.
        records.sort();
        return records;
    }

    // Empty when no message was shown, which is what the NoModeChosen case expects as its last
    // text.
    QString lastMessageText() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }

    // The company's activity rows before any run, sorted, as recordsOf() gives them.
    QStringList m_before;
    QString m_archiveFolder;
    SilentProgress m_progress;
};

struct PurgeCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only characters
    // allowed in an identifier.
    const char* name;
    bool allItems;
    // Items to put in Selections; left empty when allItems is true.
    std::vector<qint32> chosen;
    std::vector<int> moved; // positions in History of the records that leave the company
};

// Position 3 is missing from every list: it is stamped midnight of 3/2, one second after the last
// records that 3/1 covers. Position 7 belongs to the key ratio numbered 84, so choosing item 84
// must leave it behind. Positions 4 to 6 share item, time and transaction number and differ in
// type, so a run that told records apart by the first three alone would lose two of them.
const PurgeCase PurgeCases[] = {
    {"AllItems", true, {}, {0, 1, 2, 4, 5, 6, 7, 8}},
    {"ChosenItemLeavesItsNeighboursAndTheKeyRatioOfItsNumber", false, {84}, {0, 1}},
    {"ChosenItemWithACountOfThreeRecords", false, {85}, {2, 4, 5, 6}},
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const PurgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArchiveAndPurge : public ActivityArchiveTest, public testing::WithParamInterface<PurgeCase> {};

TEST_P(ArchiveAndPurge, MovesExactlyTheRecordsUpToTheEndOfTheDateWithTheirBalances)
{
    const PurgeCase& c = GetParam();
    // The selections have to be in the table before the run starts.
    choose(c.chosen);
    ui.answerMessage(Answer::Yes); // create the folder and the archive
    ui.answerMessage(Answer::OK);  // purged
    // The date counts up to its end: positions 0 to 2, stamped during 3/1 as late as 23:59:59, are
    // within it.
    run(PurgeMode::ArchiveAndPurge, QStringLiteral("3/1/2024"), c.allItems);
    EXPECT_EQ(lastMessageText(),
              QStringLiteral("Activity records on or before 3/1/2024 for the selected items are purged."));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Purge Completed Successfully"));

    const QStringList moved = historyAt(c.moved);
    // Compares all the fields of each record, so a balance lost or altered in copying fails here
    // even if the count is right.
    EXPECT_EQ(recordsOf(archiveFile()), moved);
    QStringList kept = m_before;
    // Takes out one row for each moved record. Removal keeps the sorted order, so what is left
    // compares directly with the company.
    for (const QString& record : moved)
        kept.removeOne(record);
    EXPECT_EQ(recordsOf(company()), kept);
}

TEST_P(ArchiveAndPurge, PurgeOnlyDeletesTheSameRecordsAndMakesNoArchive)
{
    const PurgeCase& c = GetParam();
    choose(c.chosen);
    // This mode asks nothing about an archive. The first OK agrees to the warning, and the second
    // closes the message that reports success.
    ui.answerMessage(Answer::OK); // the warning
    ui.answerMessage(Answer::OK); // purged
    run(PurgeMode::PurgeOnly, QStringLiteral("3/1/2024"), c.allItems);
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("Purge Warning"));
    EXPECT_EQ(ui.messages().front().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Purge Completed Successfully"));

    QStringList kept = m_before;
    for (const QString& record : historyAt(c.moved))
        kept.removeOne(record);
    EXPECT_EQ(recordsOf(company()), kept);
    EXPECT_FALSE(QFileInfo::exists(archiveFile()));
}

TEST_P(ArchiveAndPurge, RetrieveBringsTheRecordsBackAndARepeatOverwritesThem)
{
    const PurgeCase& c = GetParam();
    // Archives all items whatever the case, so a retrieve for chosen items has other items'
    // records in the archive that it must leave there.
    archiveAndPurge(QStringLiteral("3/1/2024"));
    choose(c.chosen);
    // For all items, 8 records were moved and the one of 2/10 is too old, so 7 return. The chosen
    // cases have no record before 2/15 and get back 2 and 4. The count of item 85 at noon on 2/15
    // is included, as the date counts from its start.
    const auto retrieved = static_cast<qint64>(c.moved.size()) - (c.allItems ? 1 : 0); // all: 2/10 stays out

    ui.answerMessage(Answer::OK);
    run(PurgeMode::Retrieve, QStringLiteral("2/15/2024"), c.allItems);
    EXPECT_EQ(lastMessageText(),
              QStringLiteral("%1 activity records on or after 2/15/2024 for the selected items "
                             "have been re-added and 0 existing records were updated.")
                  .arg(retrieved));
    // The same retrieve again finds each record already in the company, so the two numbers trade
    // places: none added, all updated. Rows added twice would show in the comparison below.
    ui.answerMessage(Answer::OK);
    run(PurgeMode::Retrieve, QStringLiteral("2/15/2024"), c.allItems);
    EXPECT_EQ(lastMessageText(),
              QStringLiteral("0 activity records on or after 2/15/2024 for the selected items "
                             "have been re-added and %1 existing records were updated.")
                  .arg(retrieved));

    // Position 3 never left the company, so it is expected in every case next to what was
    // retrieved.
    QStringList expected = historyAt({3});
    for (int position : c.moved)
        if (c.allItems ? position != 8 : true)
            expected << historyAt({position});
    // The records were appended one by one, so the list needs sorting again before it matches
    // recordsOf().
    expected.sort();
    EXPECT_EQ(recordsOf(company()), expected);
    EXPECT_EQ(recordsOf(archiveFile()).size(), 8); // a retrieve leaves the archive as it was
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveAndPurge, testing::ValuesIn(PurgeCases),
                         [](const testing::TestParamInfo<PurgeCase>& info) { return info.param.name; });

TEST_F(ActivityArchiveTest, ASecondArchiveRunOverwritesWhatTheArchiveHoldsInsteadOfAddingItAgain)
{
    // Moves the five records dated up to 2/20, positions 4 to 8, into a new archive.
    archiveAndPurge(QStringLiteral("2/20/2024"));
    ui.answerMessage(Answer::OK);
    // Brings all five back into the company while the archive keeps its copies, which sets up the
    // overlap for the next run.
    run(PurgeMode::Retrieve, QStringLiteral("1/1/2024"));
    archiveAndPurge(QStringLiteral("3/1/2024"));
    // The second run archives eight records, five of which the archive already holds. Adding them
    // again would give 13 rows instead of 8.
    EXPECT_EQ(recordsOf(archiveFile()), historyAt({0, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(recordsOf(company()), historyAt({3}));
}

TEST_F(ActivityArchiveTest, ARecordWithoutATransactionNumberIsArchivedToo)
{
    // Leaves the transaction number out of the insert, along with the quantity and balances, so
    // the copy must not depend on having them.
    company().execute(
        QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                       "Type) VALUES (87, ?, 'RC')"),
        {Value(*DateTime::fromIso(u"2024-02-01 10:00:00"))}, db::OnRowError::Fail);
    archiveAndPurge(QStringLiteral("3/1/2024"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Purge Completed Successfully"));
    // The eight records of the history up to 3/1 and the one added here.
    EXPECT_EQ(recordsOf(archiveFile()).size(), 9);
    EXPECT_EQ(recordsOf(company()), historyAt({3}));
}

TEST_F(ActivityArchiveTest, ARunThatFailsPartWayLeavesBothDatabasesAsTheyWere)
{
    archiveAndPurge(QStringLiteral("2/10/2024")); // the archive holds the record of 2/10
    const QStringList archived = recordsOf(archiveFile());
    // The local name hides the fixture's company(), hence the explicit this-> here and below.
    const QStringList company = recordsOf(this->company());
    {
        // An archive that refuses one of the later records: the copy fails after it has begun.
        db::Database archive = db::Database::open(archiveFile());
        // The rule accepts the archived quantity 5 and most of the records still to come, but
        // refuses 8 and 9. The enclosing block ends this connection before the run opens the
        // archive.
        db::FieldDef quantity = *archive.field(QStringLiteral("Activity File"), QStringLiteral("Quantity"));
        quantity.validationRule = QStringLiteral("<8");
        archive.alterField(QStringLiteral("Activity File"), QStringLiteral("Quantity"), quantity);
    }
    ui.answerMessage(Answer::OK);
    run(PurgeMode::ArchiveAndPurge, QStringLiteral("3/1/2024"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Untrapped Error"));
    EXPECT_TRUE(lastMessageText().startsWith(QStringLiteral("Purge Process Error: ")));
    EXPECT_TRUE(lastMessageText().endsWith(QStringLiteral(" in line 3 of sect. FL")));
    // Neither the records copied before the refusal nor any deletion may remain.
    EXPECT_EQ(recordsOf(archiveFile()), archived);
    EXPECT_EQ(recordsOf(this->company()), company);
}

TEST_F(ActivityArchiveTest, AnArchiveThatCannotBeMadeLeavesNoFileBehind)
{
    // A folder holds the name under which the archive is made before it is renamed into place.
    QDir().mkpath(m_archiveFolder + QStringLiteral("/veskarc.mdb.copying"));
    // Yes agrees to create the archive, and OK closes the error message that follows.
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    run(PurgeMode::ArchiveAndPurge, QStringLiteral("3/1/2024"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Untrapped Error"));
    EXPECT_FALSE(QFileInfo::exists(archiveFile()));
    EXPECT_EQ(recordsOf(company()), m_before);
}

// A run killed while it fills a new archive leaves no archive file, only the scratch file it was
// writing, which the next run removes; the company keeps its records until they are archived.
TEST_F(ActivityArchiveTest, ARunKilledWhileMakingTheArchiveLeavesNoEmptyArchive)
{
    // Killed in the middle of the export, as a crash would end it: nothing is cleaned up.
    struct KilledWhileExporting : SilentProgress {
        // Ends the process as soon as the first added record is reported. The comma in the text
        // keeps counts such as 10 from matching. _exit skips destructors and exit handlers, so no
        // cleanup code of the program runs.
        void setLines(const QString& line1, const QString& line2) override
        {
            SilentProgress::setLines(line1, line2);
            if (line2.startsWith(u"Records Added: 1,"))
                ::_exit(0);
        }
    };
    // The run dies in a child process, so the test itself survives to look at the files. The
    // answer queued in the child does not reach the parent's queue.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ui.answerMessage(Answer::Yes); // create the archive
        KilledWhileExporting killed;
        // Called directly because run() always passes the fixture's own progress object. If the
        // call returns, the child was not stopped during the export and exits with 1.
        companies::RunPurgeProcess(company(),
                                   PurgeRun{.mode = static_cast<int>(PurgeMode::ArchiveAndPurge),
                                            .purgeDate = QStringLiteral("3/1/2024"),
                                            .archiveFolder = m_archiveFolder},
                                   killed);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 comes only from the exit inside setLines, so this proves that the run really
    // stopped part way.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(QFileInfo::exists(archiveFile()));
    EXPECT_EQ(recordsOf(company()), m_before);

    // No archive file exists yet, so the helper queues the Yes for creating one, just as for a
    // first run.
    archiveAndPurge(QStringLiteral("3/1/2024"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Purge Completed Successfully"));
    EXPECT_FALSE(recordsOf(archiveFile()).isEmpty());
    // The archive must be the only file in the folder, which shows that the scratch file of the
    // killed run is gone.
    EXPECT_EQ(QDir(m_archiveFolder).entryList(QDir::Files), QStringList{QStringLiteral("veskarc.mdb")});
}

// A folder that is not a full path is refused before anything is made anywhere.
TEST_F(ActivityArchiveTest, AnArchiveFolderThatIsNotAFullPathIsRefused)
{
    const QString relative = QStringLiteral("Vesk Archive Relative/Old");
    for (PurgeMode mode : {PurgeMode::ArchiveAndPurge, PurgeMode::Retrieve}) {
        // Drops the messages of the previous mode, so the count of one below holds for each pass.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        companies::RunPurgeProcess(company(),
                                   PurgeRun{.mode = static_cast<int>(mode),
                                            .purgeDate = QStringLiteral("3/1/2024"),
                                            .archiveFolder = relative},
                                   m_progress);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Invalid Path"));
        EXPECT_EQ(
            ui.messages()[0].text,
            QStringLiteral("The archive folder '%1' is not a full path, so Vesk cannot tell where it is.  "
                           "Enter the folder's full path, as /home/user/Vesk Archive/, and try again.")
                .arg(relative));
        // The folder must not have been made under the root either, as would happen if the
        // relative path were taken to start there.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Vesk Archive Relative")));
        EXPECT_EQ(recordsOf(company()), m_before);
    }
}

// An archive folder the program may not write in is named as the cause before anything is made.
TEST_F(ActivityArchiveTest, AnArchiveFolderThatCannotBeWrittenIsSaidSo)
{
    // The folder has to exist, or the run would ask about creating it instead of reporting that it
    // cannot write there.
    QDir().mkpath(m_archiveFolder);
    ui.answerMessage(Answer::OK);
    {
        // Both guards last only for the run. They are destroyed in reverse order, the user first
        // and then the folder, before the checks below read the results.
        const plainuser::ReadOnlyFolder readOnly(m_dir.path(), m_archiveFolder);
        const plainuser::AsPlainUser user;
        run(PurgeMode::ArchiveAndPurge, QStringLiteral("3/1/2024"));
    }
    // A single message means that the run stopped before asking whether to create the archive.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Process Unsuccessful"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("No activity records will be purged or archived: Vesk cannot write in the folder "
                       "'%1/'.  Allow writing in that folder, or choose another one.")
            .arg(m_archiveFolder));
    EXPECT_EQ(QDir(m_archiveFolder).entryList(QDir::Files), QStringList());
    EXPECT_EQ(recordsOf(company()), m_before);
}

// An archive file the program may not write is named as the cause before anything is written: the
// company keeps its records and the archive every byte.
TEST_F(ActivityArchiveTest, AnArchiveFileThatCannotBeWrittenIsSaidSo)
{
    archiveAndPurge(QStringLiteral("2/10/2024"));
    const QStringList kept = recordsOf(company());
    // Makes sure the first run did purge something, so that the company's state checked below
    // differs from the starting one.
    ASSERT_LT(kept.size(), m_before.size());
    for (const ProtectedPlace& place : protectedPlaces) {
        // Only the places that leave the folder itself unprotected concern this test.
        if (place.folderProtected)
            continue;
        SCOPED_TRACE(place.name);
        // Taken before each protection is applied, since a comparison of records alone would miss
        // a change elsewhere in the file.
        const QByteArray before = sqlitefiles::fileBytes(archiveFile());
        const WriteProtection protection(archiveFile());
        if (!protection.holds()) {
            ADD_FAILURE() << "this user may write anything, and the file system has no immutable flag";
            continue;
        }
        // The reason the database gives is reused below as the expected end of the message, so the
        // run must pass it on word for word.
        const QString why = db::Database::open(archiveFile()).whyReadOnly();
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(archiveFile()))) << why.toStdString();
        // Messages pile up over the passes and include the one from the first archive run, so only
        // the increase is checked.
        const std::size_t shown = ui.messages().size();
        ui.answerMessage(Answer::OK);
        run(PurgeMode::ArchiveAndPurge, QStringLiteral("3/1/2024"));
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_EQ(ui.messages().back().title, QStringLiteral("Process Unsuccessful"));
        EXPECT_EQ(ui.messages().back().text,
                  QStringLiteral("No activity records will be purged or archived.  %1").arg(why));
        EXPECT_EQ(recordsOf(company()), kept);
        EXPECT_EQ(sqlitefiles::fileBytes(archiveFile()), before);
    }
}

// Runs that end with a message and change nothing.
struct EndingCase {
    const char* name;
    PurgeMode mode;
    const char* date;
    bool allItems;
    // Whether the archive folder exists before the run. It decides between the messages about a
    // missing folder and those about a missing file.
    bool makeFolder;
    // Queued in this order before the run, one for each title expected below.
    std::vector<Answer> answers;
    std::vector<const char*> titles; // of the messages in order
    const char* lastText;            // %1 stands for the folder text
};

// The oldest record is of 2/10/2024, so 1/31 finds nothing to purge. NoItemsChosen gets the same
// result from a date with plenty of records, because allItems is false and Selections has no items
// to purge.
const EndingCase EndingCases[] = {
    {"NoModeChosen", PurgeMode::None, "3/1/2024", true, false, {}, {}, ""},
    {"NothingToPurgeForAllItems",
     PurgeMode::ArchiveAndPurge,
     "1/31/2024",
     true,
     false,
     {Answer::OK},
     {"No Activity Records in Range"},
     "There are no activity records to purge on or before 1/31/2024.  Check the purge date and try again."},
    {"NoItemsChosen",
     PurgeMode::PurgeOnly,
     "3/1/2024",
     false,
     false,
     {Answer::OK},
     {"No Activity Records in Range"},
     "There are no activity records to purge on or before 3/1/2024 for the selected items.  Check the purge "
     "date "
     "and item selections and try again."},
    {"FolderNotCreated",
     PurgeMode::ArchiveAndPurge,
     "3/1/2024",
     true,
     false,
     {Answer::No, Answer::OK},
     {"Path and Archive File Not Found", "Process Cancelled"},
     "No activity records will be purged or archived."},
    {"ArchiveNotCreated",
     PurgeMode::ArchiveAndPurge,
     "3/1/2024",
     true,
     true,
     {Answer::No, Answer::OK},
     {"Archive File Not Found", "Process Cancelled"},
     "No activity records will be purged or archived."},
    {"PurgeOnlyCancelled",
     PurgeMode::PurgeOnly,
     "3/1/2024",
     true,
     false,
     {Answer::Cancel, Answer::OK},
     {"Purge Warning", "Process Cancelled"},
     "No activity records will be purged."},
    {"RetrieveWithoutFolder",
     PurgeMode::Retrieve,
     "3/1/2024",
     true,
     false,
     {Answer::OK},
     {"Process Unsuccessful"},
     "Vesk can't find the '%1' data path.  Check the path and try again."},
    {"RetrieveWithoutArchive",
     PurgeMode::Retrieve,
     "3/1/2024",
     true,
     true,
     {Answer::OK},
     {"Process Unsuccessful"},
     "Vesk can't find the 'veskarc.mdb' archive file in the '%1' data path.  Check the path and try again."},
    {"DateThatIsNoDate",
     PurgeMode::PurgeOnly,
     "2/30/2024",
     true,
     false,
     {Answer::OK},
     {"Invalid Date"},
     "'2/30/2024' is not a date.  Enter the date as m/d/yyyy and try again."},
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndingRun : public ActivityArchiveTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingRun, TellsWhyAndChangesNothing)
{
    const EndingCase& c = GetParam();
    if (c.makeFolder)
        QDir().mkpath(m_archiveFolder);
    for (Answer answer : c.answers)
        ui.answerMessage(answer);
    run(c.mode, QString::fromLatin1(c.date), c.allItems);
    // Must stop the test when the counts differ, because the loop below indexes the messages by
    // the expected titles.
    ASSERT_EQ(ui.messages().size(), c.titles.size());
    for (std::size_t message = 0; message < c.titles.size(); ++message)
        EXPECT_EQ(ui.messages()[message].title, QString::fromLatin1(c.titles[message]));
    // Uses replace because most of the texts have no %1, and those must pass through unchanged.
    EXPECT_EQ(lastMessageText(),
              QString::fromLatin1(c.lastText).replace(QStringLiteral("%1"), m_archiveFolder));
    EXPECT_EQ(recordsOf(company()), m_before);
    // The folder may exist only if the test made it, so a declined or refused run must not leave a
    // new one behind.
    EXPECT_EQ(QFileInfo::exists(m_archiveFolder), c.makeFolder);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingRun, testing::ValuesIn(EndingCases),
                         [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST_F(ActivityArchiveTest, ARetrieveWithNothingOnOrAfterTheDateSaysSo)
{
    archiveAndPurge(QStringLiteral("3/1/2024"));
    ui.answerMessage(Answer::OK);
    // The newest archived record is of 3/1 at 23:59:59, so nothing in the archive qualifies. The
    // company's own record of 3/2 does not count, as a retrieve looks in the archive.
    run(PurgeMode::Retrieve, QStringLiteral("3/2/2024"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("No Activity Records in Range"));
    EXPECT_EQ(recordsOf(company()), historyAt({3}));
}

} // namespace
