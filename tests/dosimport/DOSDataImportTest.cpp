/*
 * Runs ImportDOSData on a folder of exported files and checks what reaches the company database,
 * what the user is told and which files stay on disk. The fixture writes a folder with one flaw, a
 * recipe line for the unknown item 55, and a test then overwrites the files it is about. Answers
 * to the message boxes have to be queued before the import runs, because the import asks while it
 * works. Afterwards the tests compare table rows, messages, the log file and the exported files.
 * Two parameterized suites feed in damaged records and unusable list totals, and the last test
 * covers the folder name alone.
 */
#include "dosimport/DOSDataImport.h"

#include <limits>
#include <ostream>

#include <QDir>
#include <QFile>

#include "dosimport/ActivityRecords.h"
#include "dosimport/DosImportFixture.h"
#include "dosimport/ItemRecordLayout.h"
#include "dosimport/ListRecords.h"
#include "dosimport/NoteRecords.h"
#include "dosimport/RecordWriter.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "recipes/core/RecipeCosting.h"

using namespace vesk;
using namespace vesk::dosimport;
using vesk::ui::Answer;
using vesk::ui::testing::ScriptedUi;

namespace {

using Rows = std::vector<std::vector<Value>>;

// A hostile folder: one exported file written anew over the folder of writeImportFolder, and the line
// the user is told.
struct HostileFolder {
    const char* name;
    const char* file;
    std::vector<QByteArray> records;
    QByteArray tail;
    QString told;
    // The file is a folder of its name.
    bool isFolder = false;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints a
// parameter. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const HostileFolder& c, std::ostream* stream)
{
    *stream << c.name;
}

// Builds the cases for HostileDOSFolder. The test replaces the whole file, so a case that needs
// sound records beside the bad one has to write them again. Most cases put a sound record first,
// which is why the expected text so often names record 2: records are counted from 1.
std::vector<HostileFolder> hostileFolders()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Receiving list 44, the list the lines below belong to. Dates are given as day, month, year,
    // so this one is 1 February 2003. The copy constructor lets a case change single fields and
    // keep the rest.
    const RecordWriter listHeader = RecordWriter(ListHeaderRecordLength)
                                        .text(0, 2, QStringLiteral("RE"))
                                        .int32(2, 44)
                                        .date(41, 1, 2, 2003)
                                        .time(45, 9, 0, 0)
                                        .byte(282, 0);
    const auto listLine = [](const char* type, qint32 list, qint32 item) {
        return RecordWriter(ListBodyRecordLength)
            .text(0, 2, QString::fromLatin1(type))
            .int32(2, list)
            .int32(6, 2)
            .int32(35, item)
            .real(39, 1)
            .real(48, 1)
            .currency(56, 1.0);
    };
    // Both ends of an association are item numbers: the item sold at offset 0 and the associated
    // item at offset 8. The import has to find both among the imported items, so one unknown
    // number is enough to drop the line.
    const auto salesAssociation = [](qint32 sold, qint32 item) {
        return RecordWriter(SalesAssocRecordLength).int32(0, sold).int32(4, 1).int32(8, item).currency(12, 1);
    };
    // The expected texts are matched word for word. Those that quote a posting date give it as
    // month/day/year, except for a date that does not exist, which is quoted as day/month/year. In
    // the cut files a record is 82 bytes: 82 + 40 bytes hold one whole record with 40 left over,
    // 82 + 1 asks for the singular "1 byte is left", and 40 bytes alone hold no whole record. The
    // item cases repeat Lemons and Lemonade, because the other files refer to items 7 and 9.
    return {
        {"ActivityOfAnItemNotImported",
         "ACTIVITY.TMP",
         {receivingActivity(7), receivingActivity(8)},
         {},
         QStringLiteral(
             "ACTIVITY.TMP: the activity of item 8 (type \"RE\", posted 2/1/2003 6:00:05 PM) was not "
             "converted: the item is not among the imported items.")},
        {"ActivityOfItem0",
         "ACTIVITY.TMP",
         {receivingActivity(7), receivingActivity(0)},
         {},
         QStringLiteral(
             "ACTIVITY.TMP: the activity of item 0 (type \"RE\", posted 2/1/2003 6:00:05 PM) was not "
             "converted: the item is not among the imported items.")},
        {"ActivityWithoutAPostingDate",
         "ACTIVITY.TMP",
         {receivingActivity(7), receivingActivity(7).bytes(4, QByteArray(4, '\0'))},
         {},
         QStringLiteral(
             "ACTIVITY.TMP, record 2: it has no posting date (item 7, type \"RE\"); it was left out.")},
        {"LineOfAListNotImported",
         "LISTBODY.TMP",
         {listLine("RE", 44, 7), listLine("RE", 45, 7)},
         {},
         QStringLiteral("LISTBODY.TMP: line 2 of list 45 of type \"RE\" was not converted: the list was not "
                        "converted.")},
        {"LineOfARefusedList",
         "LISTHEAD.TMP",
         {listHeader, RecordWriter(listHeader).text(0, 2, QStringLiteral("QQ")).int32(2, 46)},
         {},
         QStringLiteral("LISTHEAD.TMP, record 2: list 46 of type \"QQ\" was not converted: the list type is "
                        "unknown.")},
        {"ASecondListOfOneNumber",
         "LISTHEAD.TMP",
         {listHeader, listHeader},
         {},
         QStringLiteral("LISTHEAD.TMP, record 2: list 44 of type \"RE\" was not converted: an earlier record "
                        "holds a list of that type and number.")},
        {"ListLineOfAnItemNotImported",
         "LISTBODY.TMP",
         {listLine("RE", 44, 7), listLine("RE", 44, 8)},
         {},
         QStringLiteral(
             "LISTBODY.TMP: line 2 of list 44 of type \"RE\" was not converted: item 8 is not among "
             "the imported items.")},
        {"SalesAssociationOfAnItemNotImported",
         "SLSASSOC.TMP",
         {salesAssociation(9, 7), salesAssociation(9, 8)},
         {},
         QStringLiteral(
             "SLSASSOC.TMP: line 1 of the sales associations of item 9 (item 8) was not converted: the "
             "items are not both among the imported items.")},
        {"RecipeLineOfAnIngredientNotImported",
         "RECIPE.TXT",
         {recipeLine(9, 1, 7, 8), recipeLine(9, 2, 8, 1)},
         {},
         QStringLiteral(
             "RECIPE.TXT: line 2 of the recipe of item 9 was not converted: its ingredient, item 8, is not "
             "among the imported items.")},
        {"ActivityFileCutMidRecord",
         "ACTIVITY.TMP",
         {receivingActivity(7)},
         QByteArray(40, '\x01'),
         QStringLiteral(
             "ACTIVITY.TMP is cut short: 40 bytes are left after its last whole record (record 1), a "
             "record is 82 bytes. They were not converted.")},
        {"ActivityFileCutOneByteAfterARecord",
         "ACTIVITY.TMP",
         {receivingActivity(7)},
         QByteArray(1, '\x01'),
         QStringLiteral("ACTIVITY.TMP is cut short: 1 byte is left after its last whole record (record 1), a "
                        "record is 82 bytes. It was not converted.")},
        {"ActivityFileShorterThanARecord",
         "ACTIVITY.TMP",
         {},
         QByteArray(40, '\x01'),
         QStringLiteral("ACTIVITY.TMP is cut short: it holds 40 bytes, less than one whole record, a record "
                        "is 82 bytes. They were not converted.")},
        {"TwoItemsOfOneNumber",
         "ITEM.TMP",
         {lemonsRecord(), lemonadeRecord(), itemRecord(7, QStringLiteral("Limes"))},
         {},
         QStringLiteral(
             "ITEM.TMP, record 3: item 7 (Limes) was not converted: record 1 holds an item of that "
             "number.")},
        {"ACostThatIsNoNumber",
         "ITEM.TMP",
         {lemonsRecord(), lemonadeRecord(), itemRecord(11, QStringLiteral("Odd")).real(333, nan)},
         {},
         QStringLiteral("ITEM.TMP, record 3: the field \"Pur Unit Cost\" is not a number; the record was not "
                        "converted.")},
        {"AnInfiniteCost",
         "ITEM.TMP",
         {lemonsRecord(), lemonadeRecord(),
          itemRecord(11, QStringLiteral("Odd")).real(333, std::numeric_limits<double>::infinity())},
         {},
         QStringLiteral("ITEM.TMP, record 3: the field \"Pur Unit Cost\" is infinite; the record was not "
                        "converted.")},
        {"AQuantityThatIsNoNumber",
         "LISTBODY.TMP",
         {listLine("RE", 44, 7).real(39, nan)},
         {},
         QStringLiteral("LISTBODY.TMP, record 1: the field \"Quantity\" is not a number; the record was not "
                        "converted.")},
        {"AnActivityQuantityOf1e308",
         "ACTIVITY.TMP",
         {receivingActivity(7), receivingActivity(7).real(18, 1e308).real(34, 1e308)},
         {},
         QStringLiteral("ACTIVITY.TMP, record 2: the field \"Quantity\" 1e+308 is beyond what the "
                        "field holds; the record was not converted.")},
        {"AnActivityOfAPostingDateThatDoesNotExist",
         "ACTIVITY.TMP",
         {receivingActivity(7), receivingActivity(7).date(4, 31, 2, 2003)},
         {},
         QStringLiteral("ACTIVITY.TMP, record 2: the posting date (day/month/year 31/2/2003) does not exist; "
                        "the record was converted with the posting date 12/31/2099.")},
        {"AnEmptyActivityRecord",
         "ACTIVITY.TMP",
         {receivingActivity(7), RecordWriter(ActivityRecordLength, '\0')},
         {},
         QStringLiteral("ACTIVITY.TMP, record 2: it names no item and no posting date; it was left out.")},
        {"AnActivityFileThatIsAFolder",
         "ACTIVITY.TMP",
         {},
         {},
         QStringLiteral("ACTIVITY.TMP cannot be read (it is a folder): none of its records were converted."),
         true},
        {"ANoteFileThatIsAFolder",
         "ITEMNOTE.NOT",
         {},
         {},
         QStringLiteral("ITEMNOTE.NOT cannot be read (it is a folder): none of its records were converted."),
         true},
    };
}

// A folder as the exporter leaves it (writeImportFolder): Lemonade (predecessor number 9) made of Lemons
// (number 7), a receiving list 44 of Lemons, its activity, a sales association of Lemonade with Lemons, a
// note.
class DOSDataImportTest : public DosImportTest {
protected:
    // The folder is complete before a test body starts, so a test needs to write just the files in
    // which it differs.
    DOSDataImportTest() { writeImportFolder(dosFolder, system); }

    // Returns false when the user cancels or the folder is refused, and lets an exception through
    // when the import fails part way. Queue the answers on ui before calling it.
    bool import()
    {
        return ImportDOSData(dosFolder, dir.path(), system, company, QStringLiteral("Corner Cafe"), progress);
    }
    // Looks an imported item up by name, since its number is new and cannot be known beforehand.
    // Trim makes the match independent of blanks around the stored name.
    Value numberOf(const char* name)
    {
        return single(QStringLiteral("SELECT [Record Number] FROM Items WHERE Trim([Item Name]) = '%1'")
                          .arg(QString::fromLatin1(name)));
    }
    // The folder with its closing slash, which is how the messages and the File Log spell it.
    QString folder() const { return dosFolder + u'/'; }
    // Counts the File Log entries for this folder: 1 after an import that went through, even with
    // records left out, and 0 after one that failed. The text must match the logged one exactly,
    // closing slash included.
    qint64 importsLogged()
    {
        return single(
                   QStringLiteral("SELECT Count(*) FROM [File Log] WHERE [Record] = 'Vesk DOS Data Imported "
                                  "from %1'")
                       .arg(folder()))
            .toLong();
    }
    // What the import may change, to compare before and after.
    Rows snapshot()
    {
        // One pair of table name and row count per table. Equal snapshots mean that no table
        // gained or lost rows on balance; values changed inside a row do not show. File Log is
        // among the tables, so an attempt that logged itself would show too.
        Rows all;
        for (const char* table : {"Items", "Item Stats", "List Headers", "List Bodies", "Activity File",
                                  "Sales Associations", "Recipes", "Recipes_Old", "Time Periods", "File Log"})
            all.push_back(
                {Value(QString::fromLatin1(table)), Value(double(count(QString::fromLatin1(table))))});
        return all;
    }

    // Stands in for the user: it hands out the queued answers in order and records the messages
    // shown. As a member it exists before the test body runs and lasts until the test ends.
    ScriptedUi ui;
};

TEST_F(DOSDataImportTest, ConvertedRowsPointAtTheNewNumbers)
{
    // Rows the company held before, under numbers equal to the predecessor's, are not the import's.
    company.execute(QStringLiteral("INSERT INTO [Sales Associations] ([List Number], [Line Number], "
                                   "[Item Record Number]) VALUES (9, 5, 7)"),
                    db::OnRowError::Fail);
    // An import that goes through shows two messages: the confirmation before it starts and the
    // closing message. Each takes one answer.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);

    ASSERT_TRUE(import());

    const Value lemons = numberOf("Lemons");
    const Value lemonade = numberOf("Lemonade");
    ASSERT_FALSE(lemons.isNull());
    // If the new number happened to be 7, the checks below could not tell a relinked row from one
    // that kept the predecessor's number.
    ASSERT_NE(lemons.toInteger(), 7);
    EXPECT_EQ(rows(QStringLiteral("SELECT [List Number], [Item Record Number] FROM Recipes")),
              (Rows{{lemonade, lemons}}))
        << "the line of the recipe the import does not hold is left out";
    EXPECT_EQ(count(QStringLiteral("Recipes_Old")), 0);
    // The list gets a new serial number as well, so its line is compared with whatever number the
    // header now has, not with 44.
    const Value serial = single(QStringLiteral("SELECT [Serial Number] FROM [List Headers]"));
    EXPECT_EQ(rows(QStringLiteral("SELECT [Serial Number], [Item Record Number] FROM [List Bodies]")),
              (Rows{{serial, lemons}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT [Item Record Number] FROM [Activity File]")),
              (Rows{{lemons}}));
    // Two checks that belong together: statistics exist for exactly two different items, and none
    // of them names an item missing from Items. DISTINCT is there because an item may have several
    // rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT [Item Record Number] FROM [Item Stats]")).size(), 2u);
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM [Item Stats] WHERE [Item Record Number] NOT IN "
                                    "(SELECT [Record Number] FROM Items)"))
                  .toLong(),
              0);
    EXPECT_EQ(rows(QStringLiteral("SELECT [List Number], [Item Record Number] FROM [Sales Associations] "
                                  "ORDER BY [Line Number]")),
              (Rows{{lemonade, lemons}, {qint32(9), qint32(7)}}))
        << "the sale item is relinked too, the company's own row is left as it was";
    EXPECT_EQ(single(QStringLiteral("SELECT [Item Notes] FROM Items WHERE Trim([Item Name]) = 'Lemons'")),
              Value(QStringLiteral("Keep cold")));
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM Items WHERE Line <> 0")).toLong(), 0);
    EXPECT_EQ(single(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE Line <> 0")).toLong(), 0);
    EXPECT_EQ(importsLogged(), 1);

    // The recipe line of item 55 was left out, so the import counts as incomplete and the exported
    // files have to survive. An import that takes in everything deletes them.
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP")))) << "a record was left out";
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Vesk DOS Database Imported with Records Left Out"));
    // Compared in full because the wording depends on the outcome: the singular "1 entry", the
    // reason the files were kept, the list of what was left out and the path of the log.
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The Vesk for DOS data in '") + folder() +
                  QStringLiteral(
                      "' is now imported into Corner Cafe's data file.\n\n1 entry of the exported "
                      "files was left out or changed, so the import is not complete. The exported files were "
                      "kept so that what was left out can be checked; importing them again would "
                      "duplicate everything that came in.\n\nRECIPE.TXT: line 1 of the recipe of "
                      "item 55 was not converted: the item is not among the imported items.\n\n"
                      "Everything left out is listed in '") +
                  dosFile(QStringLiteral("DOSIMPORT.LOG")) + QStringLiteral("'."));
    // The log lies in the exported folder itself and repeats the entries of the closing message.
    // The leading line break in the expected text makes sure that the count starts a line of its
    // own.
    QFile log(dosFile(QStringLiteral("DOSIMPORT.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("\n1 entry of the exported files was left out or changed:\n\n"
                                             "RECIPE.TXT: line 1 of the recipe of item 55")));
}

TEST_F(DOSDataImportTest, AWholeImportDeletesTheExportedFiles)
{
    writeRecordFile(dosFile(QStringLiteral("RECIPE.TXT")), {recipeLine(9, 1, 7, 8)});
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("RECIPE.TXT"))));
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("ITEMNOTE.NOT"))));
    // With nothing to report there is no log either, so the presence of DOSIMPORT.LOG tells an
    // incomplete import from a whole one.
    EXPECT_FALSE(QFile::exists(dosFile(QStringLiteral("DOSIMPORT.LOG"))));
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.DAT")))) << "the predecessor's own files stay";
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Vesk DOS Database Imported Successfully"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The Vesk for DOS data in '") + folder() +
                  QStringLiteral("' is now imported into Corner Cafe's data file."));
}

// Adds nothing but the parameter to the fixture. GoogleTest builds a new fixture for each case, so
// one case's folder and database do not carry over to the next.
class HostileDOSFolder : public DOSDataImportTest, public testing::WithParamInterface<HostileFolder> {};

// Each hostile folder leaves records out, never attaches a row to a record the import did not bring in,
// tells what it left out in the closing message and the log, and keeps the exported files.
TEST_P(HostileDOSFolder, LeavesOutTellsAndMisattachesNothing)
{
    const HostileFolder& c = GetParam();
    // Takes away the fixture's own flaw, so that the closing title and the log are due to the case
    // alone. This has to come before the case's file is written: for the case about RECIPE.TXT the
    // write below replaces this one.
    writeRecordFile(dosFile(QStringLiteral("RECIPE.TXT")), {recipeLine(9, 1, 7, 8)});
    if (c.isFolder) {
        // A folder cannot be created while a file of that name exists, so the exported file goes
        // first.
        QFile::remove(dosFile(QString::fromLatin1(c.file)));
        ASSERT_TRUE(QDir().mkpath(dosFile(QString::fromLatin1(c.file))));
    } else {
        writeRecordFile(dosFile(QString::fromLatin1(c.file)), c.records, c.tail);
    }
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());

    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Vesk DOS Database Imported with Records Left Out"));
    // The expected line is looked for inside the message, since the folder, the count and the log
    // path surround it.
    EXPECT_TRUE(ui.messages().back().text.contains(c.told)) << ui.messages().back().text.toStdString();
    QFile log(dosFile(QStringLiteral("DOSIMPORT.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(c.told));
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
    // Holds for the folder cases too, because QFile::exists is also true for a directory.
    EXPECT_TRUE(QFile::exists(dosFile(QString::fromLatin1(c.file))));
    // Leaving records out does not make the import fail: it is completed and logged once, like a
    // whole one.
    EXPECT_EQ(importsLogged(), 1);

    // Every converted row points at an imported item and list.
    const QString items = QStringLiteral("(SELECT [Record Number] FROM Items)");
    // Each query counts rows that point nowhere, so 0 is the sole good answer. Sales associations
    // and recipes are tested on two columns, because their List Number is an item number as well:
    // the item sold or the item the recipe makes. A list line is matched by type and serial number
    // together, since a list is identified by both.
    for (const QString& query :
         {QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Item Record Number] NOT IN ") + items,
          QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Item Record Number] NOT IN ") + items,
          QStringLiteral("SELECT Count(*) FROM [Item Stats] WHERE [Item Record Number] NOT IN ") + items,
          QStringLiteral("SELECT Count(*) FROM [Sales Associations] WHERE [Item Record Number] NOT IN ") +
              items + QStringLiteral(" OR [List Number] NOT IN ") + items,
          QStringLiteral("SELECT Count(*) FROM Recipes WHERE [Item Record Number] NOT IN ") + items +
              QStringLiteral(" OR [List Number] NOT IN ") + items,
          QStringLiteral(
              "SELECT Count(*) FROM [List Bodies] AS b WHERE NOT EXISTS (SELECT 1 FROM [List Headers] "
              "AS h WHERE h.[Type] = b.[Type] AND h.[Serial Number] = b.[Serial Number])")})
        EXPECT_EQ(single(query).toLong(), 0) << query.toStdString();
    // The sound records still come in. With two items numbered 7 this also shows that the first,
    // Lemons, is the one kept; Limes is dropped.
    EXPECT_EQ(
        single(QStringLiteral("SELECT Count(*) FROM Items WHERE Trim([Item Name]) = 'Lemons'")).toLong(), 1);
}

// The activity whose posting date does not exist comes in at 12/31/2099, the date that stands for one.
TEST_F(DOSDataImportTest, AnActivityOfAPostingDateThatDoesNotExistComesInAtTheLastDayOf2099)
{
    // The date lies at offset 4 and the time at offset 8. Just the date, 30 February, is
    // impossible, so the time 9:00:00 must survive next to the substitute date. The first record
    // keeps the posting time of the fixture, 18:00:05 on 1 February 2003.
    writeRecordFile(dosFile(QStringLiteral("ACTIVITY.TMP")),
                    {receivingActivity(7), receivingActivity(7).date(4, 30, 2, 2003).time(8, 9, 0, 0)});
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [Posting Date & Time] FROM [Activity File] ORDER BY [Posting Date & Time]")),
              (Rows{{at(2003, 2, 1, 18, 0, 5)}, {at(2099, 12, 31, 9, 0, 0)}}));
    EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral(
        "ACTIVITY.TMP, record 2: the posting date (day/month/year 30/2/2003) does not exist")));
}

// The last argument names the tests after their cases instead of numbering them. GoogleTest
// accepts just letters, digits and underscores in such names and wants them unique, so a new case
// needs a name without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, HostileDOSFolder, testing::ValuesIn(hostileFolders()),
                         [](const testing::TestParamInfo<HostileFolder>& info) {
                             return std::string(info.param.name);
                         });

// The costing works the imported recipes out again from their lines: Lemonade is 8 ounces of Lemons at
// 2.00 a pound, 1.00 a batch of 16 ounces; a glass of it, a menu item served by the unit, holds 8 ounces.
TEST_F(DOSDataImportTest, TheImportedRecipesCostFromTheirLines)
{
    // The item file is written anew with a third item, the glass. Without it the recipe of item 11
    // below would be left out, as that of item 55 is in the fixture's folder.
    writeRecordFile(dosFile(QStringLiteral("ITEM.TMP")),
                    {lemonsRecord(), lemonadeRecord(),
                     preparedItemRecord(11, QStringLiteral("Lemonade Glass"), QStringLiteral("1"),
                                        QStringLiteral("Unit"), 0, 1, 0.10)});
    // Two recipes, one inside the other: item 9 takes 8 of item 7, and item 11 takes 8 of item 9.
    writeRecordFile(dosFile(QStringLiteral("RECIPE.TXT")), {recipeLine(9, 1, 7, 8), recipeLine(11, 1, 9, 8)});
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    const qint32 lemonade = numberOf("Lemonade").toLong();
    const qint32 glass = numberOf("Lemonade Glass").toLong();

    QString visited;
    // Costing is asked for the glass alone. Lemonade has to be costed on the way and come first in
    // the result, because the glass takes its cost per ounce from it.
    const recipes::RecipeCostingResult result = recipes::CostRecipe(company, glass, visited);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(result.costed, (std::vector<qint32>{lemonade, glass}));

    struct Expected {
        const char* item;
        double batch;     // Pur Unit Cost: the recipe's batch, or the ingredient's case
        double perUse;    // Ing LCD Cost: one use unit
        double lcdPerUse; // Ing LCD-2-Use Conv: the LCD units (ounces, units) of a use unit
    };
    // Lemons at 2.00 a pound of 16 ounces cost 0.125 an ounce, so 8 ounces make a batch of
    // Lemonade cost 1.00. Spread over the 16 ounces of the batch that is 0.0625 an ounce. A glass
    // takes 8 of them, 0.50, and as it is served by the unit, its batch and its use unit cost the
    // same.
    for (const Expected& e : {Expected{"Lemons", 20, 2, 16}, Expected{"Lemonade", 1, 0.0625, 1},
                              Expected{"Lemonade Glass", 0.5, 0.5, 1}}) {
        const Rows costs = rows(QStringLiteral("SELECT [Pur Unit Cost], [Ing LCD Cost], [Ing LCD-2-Use Conv] "
                                               "FROM Items WHERE Trim([Item Name]) = '%1'")
                                    .arg(QString::fromLatin1(e.item)));
        ASSERT_EQ(costs.size(), 1u) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][0].toDouble(), e.batch) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][1].toDouble(), e.perUse) << e.item;
        EXPECT_DOUBLE_EQ(costs[0][2].toDouble(), e.lcdPerUse) << e.item;
    }
}

// A list header's stated totals, and the line count the list is told to hold.
struct StatedListTotals {
    const char* name;
    double quantity;
    qint32 lines;
};

void PrintTo(const StatedListTotals& c, std::ostream* stream)
{
    *stream << c.name;
}

class UnheldListTotals : public DOSDataImportTest, public testing::WithParamInterface<StatedListTotals> {};

// The stated totals are worked out again from the lines, so a total no field can hold costs neither the
// list nor its line: list 44 comes in with its 1 line of 2 pounds at 40.00.
TEST_P(UnheldListTotals, TheListComesInWithTotalsFromItsLines)
{
    const StatedListTotals& c = GetParam();
    // Same list as in the fixture's folder, but with stated totals: the line count at offset 283,
    // the quantity at 287 and the value at 295. The value is a sound 40.00; the case sets the
    // other two. A NaN or infinity in a cost or a line quantity gets the record refused, but here
    // it must not.
    writeRecordFile(dosFile(QStringLiteral("LISTHEAD.TMP")), {RecordWriter(ListHeaderRecordLength)
                                                                  .text(0, 2, QStringLiteral("RE"))
                                                                  .int32(2, 44)
                                                                  .date(41, 1, 2, 2003)
                                                                  .time(45, 9, 0, 0)
                                                                  .byte(282, 0)
                                                                  .int32(283, c.lines)
                                                                  .real(287, c.quantity)
                                                                  .currency(295, 40.0)});
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());

    const Rows lists =
        rows(QStringLiteral("SELECT [Total Lines], [Total Quantity], [Total Value] FROM [List Headers]"));
    ASSERT_EQ(lists.size(), 1u);
    // The line count is 1 even where the header states -5, and the quantity is the 2 pounds of the
    // line. Currency counts ten-thousandths, so 400000 is 40.00.
    EXPECT_EQ(lists[0][0].toLong(), 1);
    EXPECT_EQ(lists[0][1].toDouble(), 2.0);
    EXPECT_EQ(lists[0][2].toCurrency(), Currency::fromRaw(400000));
    EXPECT_EQ(count(QStringLiteral("List Bodies")), 1);
    // The ignored totals are not reported as a loss either. The closing message still tells of the
    // recipe line of item 55, so the check looks for the name of the header file rather than for
    // an empty report.
    for (const ui::Message& message : ui.messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("LISTHEAD.TMP"))) << message.text.toStdString();
}

// The first two cases state the right line count, 1, so the quantity alone is what gets tested;
// the third combines negative infinity with a count below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnheldListTotals,
    testing::Values(StatedListTotals{"QuantityNoNumber", std::numeric_limits<double>::quiet_NaN(), 1},
                    StatedListTotals{"QuantityInfinite", std::numeric_limits<double>::infinity(), 1},
                    StatedListTotals{"QuantityNegativeInfiniteAndLinesBelowZero",
                                     -std::numeric_limits<double>::infinity(), -5}),
    [](const testing::TestParamInfo<StatedListTotals>& info) { return std::string(info.param.name); });

TEST_F(DOSDataImportTest, ASecondImportAsksFirstAndCancelChangesNothing)
{
    // This first import leaves out the recipe line of item 55 and therefore keeps the exported
    // files, so the second one finds the folder still filled.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    ASSERT_TRUE(import());
    const Rows before = snapshot();
    // Forgets the messages of the first import, so that the count and the index below refer to the
    // second.
    ui.clearCalls();

    // OK goes to the usual confirmation and Cancel to the question that follows because this
    // folder was imported before.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(import());

    ASSERT_EQ(ui.messages().size(), 2u);
    // The buttons are compared as well as the text: the second one, Cancel, must be the default,
    // so that pressing Enter does not duplicate the data.
    EXPECT_EQ(ui.messages()[1],
              (ui::Message{QStringLiteral("DOS Data Already Imported"),
                           QStringLiteral("The source Vesk for DOS files are already imported "
                                          "to the active company file!  If you import again, "
                                          "all records will be duplicated!"),
                           ui::Icon::Exclamation, ui::Buttons::OKCancel, ui::DefaultButton::Second}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DOSDataImportTest, CancellingTheConfirmationChangesNothing)
{
    const Rows before = snapshot();
    // Cancel answers the very first question, which comes before anything is written; no second
    // answer is queued.
    ui.answerMessage(Answer::Cancel);
    EXPECT_FALSE(import());
    EXPECT_EQ(ui.messages().front().title, QStringLiteral("DOS Data Import"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))));
}

// The lists are read before the time periods, whose date does not exist.
TEST_F(DOSDataImportTest, AnImportFailingPartWayLeavesTheCompanyAsItWas)
{
    // Adds a layout that ties PERIOD.DAT to the Time Periods table, with its date as the single
    // field. The records themselves are written to PERIOD.TXT.
    addLayout(QStringLiteral("PERIOD.DAT"), QStringLiteral("Time Periods"),
              {{QStringLiteral("Beginning Date"), 1, 4, 3}});
    // 31 April does not exist. In an activity such a posting date is replaced and reported; in a
    // time period it makes the whole import throw.
    writeRecordFile(dosFile(QStringLiteral("PERIOD.TXT")), {RecordWriter(4).date(0, 31, 4, 2001)});
    const Rows before = snapshot();
    // One answer is enough, for the confirmation: the exception comes before any closing message.
    ui.answerMessage(Answer::OK);

    EXPECT_ANY_THROW(import());

    // The lists had already been read when the import failed, so equal counts show that their rows
    // were taken back out. A transaction depth of 0 shows that no transaction stays open on the
    // company's database to swallow later work.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(company.transactionDepth(), 0);
    EXPECT_TRUE(QFile::exists(dosFile(QStringLiteral("ITEM.TMP"))))
        << "the exported files stay for a new try";
    EXPECT_EQ(importsLogged(), 0);
}

TEST_F(DOSDataImportTest, AFolderWithoutTheMainDataFileIsRefused)
{
    // The exported ITEM.TMP is still there, but the import looks for the predecessor's own
    // ITEM.DAT and refuses a folder without it.
    QFile::remove(dosFile(QStringLiteral("ITEM.DAT")));
    const QString missingFolder = dir.filePath(QStringLiteral("nowhere"));
    struct Case {
        const char* name;
        QString folder;
        QString title;
        QString text;
    };
    const QString example = QStringLiteral(
        "    Browse for an existing path or enter an existing path by this example:  C:\\vesk\\data\\");
    const Case cases[] = {
        {"no item.dat", dosFolder, QStringLiteral("Vesk Data File Not Found"),
         QStringLiteral("Vesk can't find an 'ITEM.DAT' main data file in path '") + folder() +
             QStringLiteral("'.") + example},
        {"no folder", missingFolder, QStringLiteral("Path and File Not Found"),
         QStringLiteral("Vesk can't find the '") + missingFolder + QStringLiteral("/' data path.") + example},
    };
    for (const Case& c : cases) {
        // Takes over from the fixture's ui while it lives, so each case starts with no messages
        // recorded. A refusal shows one message and asks for no confirmation, hence the single
        // answer.
        ScriptedUi scripted;
        scripted.answerMessage(Answer::OK);
        const Rows before = snapshot();
        // Called directly because import() is tied to the fixture's folder. The missing folder is
        // passed without a closing slash, yet the expected text shows one: the name is settled
        // before it is reported.
        EXPECT_FALSE(
            ImportDOSData(c.folder, dir.path(), system, company, QStringLiteral("Corner Cafe"), progress))
            << c.name;
        ASSERT_EQ(scripted.messages().size(), 1u) << c.name;
        EXPECT_EQ(scripted.messages()[0].title, c.title) << c.name;
        EXPECT_EQ(scripted.messages()[0].text, c.text) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST(DOSDataFolder, IsSettledOnTheCurrentDrive)
{
    struct Case {
        const char* name;
        QString folder;
        QString expected;
    };
    const Case cases[] = {
        {"empty: the default folder", QString(), QStringLiteral("/vesk/data/")},
        {"a closing separator is added", QStringLiteral("/old/data"), QStringLiteral("/old/data/")},
        {"a full folder stays", QStringLiteral("/old/data/"), QStringLiteral("/old/data/")},
        {"a bare name is on the drive's root", QStringLiteral("dosdata"), QStringLiteral("/dosdata/")},
    };
    // Of the current folder, /work/company, nothing but the drive counts: "dosdata" becomes
    // /dosdata/ and not /work/company/dosdata/. The result ends in exactly one separator, whether
    // or not the name came with one.
    for (const Case& c : cases)
        EXPECT_EQ(SettleDOSDataFolder(c.folder, QStringLiteral("/work/company")), c.expected) << c.name;
}

} // namespace
