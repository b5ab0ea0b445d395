/*
 * Checks the reading of a whole folder: which files are read, in what order, and what the caller
 * is told. Most tests fill the fixture's folder, call ReadDOSRecordFiles and look at both the
 * tables and the returned report. The readers depend on one another through the database: notes
 * need staged items, and activity needs the staged items and the posting moments of the lists. One
 * test drives forEachRecord directly, because it has to change the file in the middle of the
 * reading.
 */
#include "dosimport/RecordFileReading.h"

#include <QFile>

#include "dosimport/ActivityRecords.h"
#include "dosimport/DosImportFixture.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/ListRecords.h"
#include "dosimport/NoteRecords.h"
#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

class RecordFileReadingTest : public DosImportTest {
protected:
    QStringList read() { return ReadDOSRecordFiles(dosFolder, system, company, progress); }
    // Leaves an empty file; for the lists, the .TXT file only has to exist, while the records are
    // in the .TMP file of the same name.
    void touch(const QString& name) { writeRecordFile(dosFile(name), {}); }
};

// A folder as the exporter leaves it, with names in either case: a posted list with a line, an item with
// a note, its activity at the list's posting moment, a chart of accounts, files the readers pass over,
// and a listed file whose records are missing.
TEST_F(RecordFileReadingTest, AFolderIsReadInItsOrder)
{
    // CHART.TXT and LOCEQUIV.TXT both get a layout and a record, so that the missing rows of the
    // second are due to the reader passing it over and not to a layout it lacks.
    addLayout(QStringLiteral("CHART.DAT"), QStringLiteral("Chart Of Accounts"),
              {{QStringLiteral("Account Number"), 1, 10, 0}, {QStringLiteral("Description"), 11, 20, 0}});
    addLayout(QStringLiteral("LOCEQUIV.DAT"), QStringLiteral("Locations"),
              {{QStringLiteral("Location"), 1, 8, 0}});
    writeRecordFile(
        dosFile(QStringLiteral("chart.txt")),
        {RecordWriter(30).text(0, 10, QStringLiteral("4000")).text(10, 20, QStringLiteral("Food sales"))});
    writeRecordFile(dosFile(QStringLiteral("LOCEQUIV.TXT")),
                    {RecordWriter(8).text(0, 8, QStringLiteral("BAR"))});
    touch(QStringLiteral("REPORTS.TXT"));
    touch(QStringLiteral("SLSASSOC.TXT")); // SLSASSOC.TMP is missing
    touch(QStringLiteral("LISTHEAD.TXT"));
    touch(QStringLiteral("listbody.txt"));
    // The status byte of 1 makes this a posted list, so its moment of 18:00:05.30 is mapped and
    // kept for the activity to find.
    writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")), {RecordWriter(ListHeaderRecordLength)
                                                                  .text(0, 2, QStringLiteral("RE"))
                                                                  .int32(2, 44)
                                                                  .date(41, 1, 2, 2003)
                                                                  .time(45, 9, 0, 0)
                                                                  .date(274, 1, 2, 2003)
                                                                  .time(278, 18, 0, 5, 30)
                                                                  .byte(282, 1)});
    // The amount is written as zero because the blank fill is not zero for a number: eight blank
    // bytes would make a huge amount.
    writeRecordFile(dosFile(QStringLiteral("listbody.tmp")), {RecordWriter(ListBodyRecordLength)
                                                                  .text(0, 2, QStringLiteral("RE"))
                                                                  .int32(2, 44)
                                                                  .int32(6, 1)
                                                                  .int32(35, 9)
                                                                  .currency(56, 0.0)});
    // The item is filled with zero bytes instead of blanks, so that numbers not set here read as
    // zero.
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")), {RecordWriter(ItemRecordLength, '\0')
                                                              .int32(0, 9)
                                                              .text(4, 25, QStringLiteral("Lemons"))
                                                              .real(161, 0.5)});
    // The index record gives item 9 one line, which is the single record of ITEMNOTE.NOT.
    writeRecordFile(dosFile(QStringLiteral("ItemNote.txt")), {RecordWriter(8).int32(0, 9).int32(4, 1)});
    writeRecordFile(dosFile(QStringLiteral("ITEMNOTE.NOT")),
                    {RecordWriter(NoteLineLength).text(0, 20, QStringLiteral("Keep~cold"))});
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")), {receivingActivity(9)});

    const QStringList report = read();

    // Nothing is reported, although SLSASSOC.TXT is present without its records: a missing .TMP
    // file counts as nothing to convert.
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT [Account Number], [Description] FROM [Chart Of Accounts_Old]")),
              (std::vector<std::vector<Value>>{
                  {QStringLiteral("4000      "), QStringLiteral("Food sales").leftJustified(20)}}));
    EXPECT_EQ(count(QStringLiteral("Locations_Old")), 0) << "LOCEQUIV.TXT is passed over";
    EXPECT_EQ(count(QStringLiteral("Sales Associations")), 0);
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("SLSASSOC.TMP")))) << "a missing file is not created";
    // The date is written as day 1, month 2, so it is 1 February. The hundredths are dropped from
    // the stored moment.
    EXPECT_EQ(rows(QStringLiteral("SELECT [Line], [Posting Date & Time] FROM [List Headers]")),
              (std::vector<std::vector<Value>>{{qint32(44), *DateTime::fromParts(2003, 2, 1, 18, 0, 5)}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT [Serial Number], [Item Record Number] FROM [List Bodies]")),
              (std::vector<std::vector<Value>>{{qint32(44), qint32(9)}}));
    EXPECT_EQ(single(QStringLiteral("SELECT [Item Notes] FROM [Items_New] WHERE [Record Number] = 9")),
              Value(QStringLiteral("Keep cold")))
        << "the notes are read after the items";
    // If the activity's moment were not recognized as the one already mapped for the list, second
    // 5 would be taken and the result would be 18:00:06.
    EXPECT_EQ(rows(QStringLiteral("SELECT [Posting Date & Time], [Quantity] FROM [Activity File]")),
              (std::vector<std::vector<Value>>{{*DateTime::fromParts(2003, 2, 1, 18, 0, 5), 6.0}}))
        << "the activity shares the list's posting moment and is rescaled by the staged item";
}

TEST_F(RecordFileReadingTest, AnEmptyFolderAddsNothingAndWritesNothingIntoIt)
{
    // Without write permission, an attempt to create a file in the folder fails during the
    // reading. The permission to execute stays, since a directory cannot be entered without it.
    QFile::setPermissions(dosFolder, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList report = read();
    // Write permission comes back before the checks, so that the folder can be removed afterwards
    // whatever they find.
    QFile::setPermissions(dosFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(report.isEmpty());
    EXPECT_TRUE(QDir(dosFolder).isEmpty());
    for (const char* table : {"Items_New", "Item Stats", "Activity File", "List Headers"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

// A file cut while it is read (30,000 records, cut to 100 once the first records were read) gives the
// records read and says that the others were not converted.
TEST_F(RecordFileReadingTest, AFileThatShrinksWhileItIsReadIsTold)
{
    const QString path = dosFile(QStringLiteral("ACTIVITY.TMP"));
    // The file has to be large, because records already buffered can still be read after the cut.
    // If all of it fitted into a buffer, nothing would be lost and there would be no shrinking to
    // notice.
    writeRecordFile(path, std::vector<QByteArray>(30000, receivingActivity(9)));
    qint64 read = 0;
    forEachRecord(path, ActivityRecordLength, progress, QStringLiteral("Converting Activity File"), skipped,
                  [&](const RecordFields&, qint64 number) {
                      // Record numbers start at 1, so the cut comes while the first record is
                      // being handled, after the reader has worked out how many records to expect.
                      if (number == 1)
                          QFile::resize(path, 100 * ActivityRecordLength);
                      read = number;
                  });
    // How many records get through depends on buffering, so the test fixes no number: it demands
    // fewer than 30000 and puts the last number seen into the expected message.
    ASSERT_LT(read, 30000);
    EXPECT_EQ(skipped,
              QStringList{QStringLiteral("ACTIVITY.TMP shrank while it was read: it held 30000 records "
                                         "when it was opened and %1 could be read. The others were not "
                                         "converted.")
                              .arg(read)});
}

// The same message that a single reader adds to its skipped list must come back as the result of
// reading the folder.
TEST_F(RecordFileReadingTest, ReportsListsOfUnknownTypes)
{
    touch(QStringLiteral("LISTHEAD.TXT"));
    writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")),
                    {RecordWriter(ListHeaderRecordLength).text(0, 2, QStringLiteral("ZZ")).int32(2, 3)});
    EXPECT_EQ(
        read(),
        QStringList{QStringLiteral(
            "LISTHEAD.TMP, record 1: list 3 of type \"ZZ\" was not converted: the list type is unknown.")});
}

} // namespace
