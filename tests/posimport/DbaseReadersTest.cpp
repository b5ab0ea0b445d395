// The readers of Panasonic, Aloha and POSitouch dBASE files, through the import.

#include <ostream>

#include <QDir>
#include <QFile>

#include "platform/db/DbError.h"
#include "posimport/DbfTable.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// Writes small dBASE files into the export folder, runs the import over them, and compares the
// stored rows and the messages shown with exact texts. A test sets the link first, then its
// settings and options, then queues the answers to the messages, because runImport() uses all of
// these. Stored rows are compared as date, register, record type, record number, quantity, price,
// value and matched item, joined by bars, with item 0 where nothing matched. The damage tests at
// the end change the bytes of a well-formed file before it is read, and one of them opens DbfTable
// directly to check the wording of its error.
class DbaseReadersTest : public PosImportTest {
protected:
    // Both settings are overwritten, so a test that changes only one must still pass the other's
    // value again.
    void setSettings(const QString& setting1, const QString& setting2)
    {
        company().execute(
            QStringLiteral("UPDATE [POS Register Types] SET [Setting 1] = ?, [Setting 2] = ? WHERE "
                           "[Register Type] = 'UNIV'"),
            {Value(setting1), Value(setting2)});
    }
    // A day's folder of Aloha item records: register, item, kind, price.
    void writeAlohaDay(const QString& folder, const std::vector<std::vector<const char*>>& records,
                       const QString& file = QStringLiteral("GNDITEM.DBF"))
    {
        // The folder is joined to exportFolder() with no separator, so that path has to end in
        // one. An existing folder is fine for mkpath.
        QDir().mkpath(exportFolder() + folder);
        writeDbf(exportFolder() + folder + u'/' + file,
                 {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'N', 2}, {"PRICE", 'N', 8, 2}}, records);
    }
};

// Stored prices come from the matched item, not from the file: 40 sold over 4 would be 10, but the
// row shows 11 from item 151. Record 555 matches no item, so its price is Null and its item 0,
// while its quantity and value are still kept.
TEST_F(DbaseReadersTest, PanasonicRowsAreDatedBySettingAndPricedByTheirItems)
{
    setLink(QStringLiteral("Panasonic 7500/PanPoll"), QStringLiteral("Z1_PLU.DBF"));
    setSettings(QStringLiteral("Z1_PLU.DBF"), QStringLiteral("3/5/2012"));
    // The file is written in lower case while the setting names it in capitals, so the search must
    // not depend on case.
    writeDbf(exportFolder() + QStringLiteral("z1_plu.dbf"),
             {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
             {{"101", "4", "40"}, {"555", "1", "3.5"}});
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("3/5/2012||PLU|101|4|11|40|151"),
                                           QStringLiteral("3/5/2012||PLU|555|1|Null|3.5|0")}));
}

TEST_F(DbaseReadersTest, PanasonicWithoutItsFileIsTold)
{
    setLink(QStringLiteral("Panasonic 7500/PanPoll"), QStringLiteral("Z1_PLU.DBF"));
    // Answers are queued before the run because the messages appear inside it. The first answers
    // the message checked below.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    // Only the start is compared, since the data path that follows depends on where the test runs.
    EXPECT_TRUE(ui.messages().at(0).text.startsWith(
        QStringLiteral("Vesk can't find any PanPoll files with filenames ='Z1_PLU.DBF' in the data path '")));
}

// The record number is built from cost centre, shift and inventory number, so 3, 1 and 1001 give
// 3-1-1001. Both records carry that code, and only the store tells them apart.
TEST_F(DbaseReadersTest, POSitouchJoinsItsCodesAndMatchesTheStore)
{
    setLink(QStringLiteral("POSitouch"));
    setItem(151, QStringLiteral("[POS Record Number] = '3-1-1001', [POS Register Number] = '12'"));
    // The blanks around the first store are trimmed before it is compared with the item's register
    // number, so " 12 " matches 12. Store 13 does not match.
    writeDbf(
        exportFolder() + QStringLiteral("ITMSALES.DBF"),
        {{"DATE", 'D', 8},
         {"STORE", 'C', 6},
         {"COST_CENTR", 'N', 3},
         {"SHIFT", 'N', 2},
         {"INV_NUM", 'N', 6},
         {"SALES", 'N', 10, 2},
         {"COUNTS", 'N', 8, 2}},
        {{"20121005", " 12 ", "3", "1", "1001", "44", "4"}, {"20121005", "13", "3", "1", "1001", "11", "1"}});
    ui.answerMessage(Answer::OK);
    runImport();
    // Price is not value divided by quantity: the second row would then show 11 over 1, yet it has
    // Null because no item matched.
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("10/5/2012|12||3-1-1001|4|11|44|151"),
                                           QStringLiteral("10/5/2012|13||3-1-1001|1|Null|11|0")}));
}

TEST_F(DbaseReadersTest, AlohaSumsEachDayInRangePerRegisterItemAndKind)
{
    setLink(QStringLiteral("Aloha"));
    // Both ends of the range belong to it: sales of 1/30 and of 1/31 are stored.
    setSettings(QStringLiteral("1/30/2012"), QStringLiteral("1/31/2012"));
    // Item 151 is tied to register 1, so the sales of 101 on register 2 stay unmatched.
    setItem(151, QStringLiteral("[POS Register Number] = '1'"));
    // The two kind 0 records of register 1 become one row: quantity 2, value 2.50 + 3.00 = 5.5,
    // and price 2.5, which is not the average of 2.75. The kind 4 record stays apart, with
    // quantity 0, price 1 and value -1.
    writeAlohaDay(QStringLiteral("20120131"), {{"1", "101", "0", "2.50"},
                                               {"2", "101", "0", "11"},
                                               {"1", "101", "0", "3.00"},
                                               {"1", "101", "4", "1"}});
    // This day is written after the later one and under a lower-case file name, yet its row is
    // expected first, so the result follows the dates and not the order of writing.
    writeAlohaDay(QStringLiteral("20120130"), {{"1", "102", "0", "13"}}, QStringLiteral("gnditem.dbf"));
    // Passed over: a name of seven characters, a 30 February, a day out of range, a day without its file.
    writeAlohaDay(QStringLiteral("2012013"), {{"1", "101", "0", "9"}});
    writeAlohaDay(QStringLiteral("20120230"), {{"1", "101", "0", "9"}});
    writeAlohaDay(QStringLiteral("20120201"), {{"1", "101", "0", "9"}});
    writeAlohaDay(QStringLiteral("20120129"), {{"1", "101", "0", "9"}}, QStringLiteral("other.dbf"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("01/30/2012|1||102|1|13|13|0"),
                                           QStringLiteral("01/31/2012|1||101|2|2.5|5.5|151"),
                                           QStringLiteral("01/31/2012|1||101|0|1|-1|151"),
                                           QStringLiteral("01/31/2012|2||101|1|11|11|0")}));
}

// With the option set, registers 1 and 2 fall into one row under register 0: quantity 2, value
// 2.50 + 3 = 5.5. Item 151 is matched although its own register number is 1, which a comparison of
// registers would have ruled out.
TEST_F(DbaseReadersTest, AlohaConsolidatedIgnoresTheRegisters)
{
    setLink(QStringLiteral("Aloha"));
    setOptions(QStringLiteral("N9 = -1"));
    setSettings(QStringLiteral("1/31/2012"), QStringLiteral("1/31/2012"));
    setItem(151, QStringLiteral("[POS Register Number] = '1'"));
    writeAlohaDay(QStringLiteral("20120131"), {{"1", "101", "0", "2.50"}, {"2", "101", "0", "3"}});
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), (QStringList{QStringLiteral("01/31/2012|0||101|2|2.5|5.5|151")}));
}

struct AlohaNotFoundCase {
    const char* name;
    const char* folder;
    const char* file;
    // The message up to its data path; the test adds the words that lead into the path.
    const char* text;
};

// Named by its case, for the test names.
void PrintTo(const AlohaNotFoundCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class AlohaNotFound : public DbaseReadersTest, public testing::WithParamInterface<AlohaNotFoundCase> {};

// A case writes one file that is wrong in one respect, either its folder's day or its name, so the
// message has to tell the two apart.
TEST_P(AlohaNotFound, TellsWhatIsMissing)
{
    setLink(QStringLiteral("Aloha"));
    setSettings(QStringLiteral("1/30/2012"), QStringLiteral("1/31/2012"));
    writeAlohaDay(QString::fromUtf8(GetParam().folder), {{"1", "101", "0", "9"}},
                  QString::fromUtf8(GetParam().file));
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_TRUE(ui.messages().at(0).text.startsWith(QString::fromUtf8(GetParam().text) +
                                                    QStringLiteral(" in the data path '")))
        << ui.messages().at(0).text.toStdString();
}

// The first case has the right file name in a folder one day past the range, the second a folder
// inside the range holding another file name. The lambda takes the test name from the case, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlohaNotFound,
    testing::Values(
        AlohaNotFoundCase{"NoDayInRange", "20120201", "gnditem.dbf",
                          "Vesk can't find any Aloha folders for dates in the range from 1/30/2012 to "
                          "1/31/2012"},
        AlohaNotFoundCase{"NoFileInTheDays", "20120131", "other.dbf",
                          "Vesk can't find any Aloha files with filenames ='GNDITEM.DBF'"}),
    [](const testing::TestParamInfo<AlohaNotFoundCase>& info) { return std::string(info.param.name); });

} // namespace

// A dBASE file whose size does not fit its header fails its link, whichever reader reads it: no row of
// it is stored and no list is made.
struct DamagedDbaseCase {
    const char* name;
    // Gets the file open for reading and writing and spoils it in place. A plain function pointer
    // is enough because the lambdas below capture nothing.
    void (*damage)(QFile& file);
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as the struct.
void PrintTo(const DamagedDbaseCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// What one reader needs to find and read a file of its own: link, settings, place, columns and
// records. The values of a record follow the order of the fields.
struct DbaseLinkCase {
    const char* name;
    const char* module;
    const char* setting1;
    const char* setting2;
    const char* folder; // under the export folder, "" for none
    const char* file;
    std::vector<DbfField> fields;
    std::vector<std::vector<const char*>> records;
};

void PrintTo(const DbaseLinkCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// Reads a 16-bit number of the dBASE header, low byte first: 0x81 0x01 gives 129 + 256 = 385. The
// callers use offset 8 for the header's length and offset 10 for the length of one record.
quint16 headerWord(QFile& file, int offset)
{
    file.seek(offset);
    const QByteArray bytes = file.read(2);
    EXPECT_EQ(bytes.size(), 2) << file.fileName().toStdString();
    // The casts to quint8 keep bytes from 0x80 up from turning negative where char is signed. A
    // short read has already failed the expectation above and gives 0.
    return bytes.size() == 2 ? quint16(quint8(bytes[0]) | (quint8(bytes[1]) << 8)) : 0;
}

const DamagedDbaseCase damagedCases[] = {
    {"HeaderClaimsMoreRecords",
     [](QFile& file) {
         // The record count stands at offset 4, low byte first, so e8 03 is 0x03E8. The file
         // itself keeps its two records.
         file.seek(4);
         file.write(QByteArray::fromHex("e8030000")); // 1000 records
     }},
    {"CutMidRecord",
     [](QFile& file) {
         const quint16 header = headerWord(file, 8);
         const quint16 record = headerWord(file, 10);
         // Keeps the first record whole and half of the second. This needs at least two records in
         // the file; with one, the resize could lengthen it instead.
         file.resize(header + record + record / 2);
     }},
    {"LongerThanItsRecords",
     [](QFile& file) {
         file.seek(file.size());
         // A hundred bytes are far more than the single end-of-file mark that may follow the
         // records.
         file.write(QByteArray(100, 'x'));
     }},
};

// An entry has two records because CutMidRecord cuts into the second one. A new reader's entry
// must keep to that.
const DbaseLinkCase dbaseLinks[] = {
    {"VeskExport",
     "Vesk dBASE (.dbf) Import Format",
     "",
     "",
     "",
     "vkpos.dbf",
     {{"DATE", 'D', 8},
      {"POS_NUMBER", 'C', 10},
      {"RECORD_TYP", 'C', 10},
      {"RECORD_NUM", 'C', 10},
      {"QUANTITY", 'N', 10, 2},
      {"PRICE", 'N', 10, 2},
      {"VALUE", 'N', 12, 2}},
     {{"20120305", "", "", "101", "4", "11", "44"}, {"20120305", "", "", "102", "2", "13", "26"}}},
    {"Panasonic",
     "Panasonic 7500/PanPoll",
     "Z1_PLU.DBF",
     "3/5/2012",
     "",
     "z1_plu.dbf",
     {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
     {{"101", "4", "40"}, {"102", "1", "13"}}},
    {"POSitouch",
     "POSitouch",
     "*",
     "",
     "",
     "itmsales.dbf",
     {{"DATE", 'D', 8},
      {"STORE", 'C', 6},
      {"COST_CENTR", 'N', 3},
      {"SHIFT", 'N', 2},
      {"INV_NUM", 'N', 6},
      {"SALES", 'N', 10, 2},
      {"COUNTS", 'N', 8, 2}},
     {{"20121005", "12", "3", "1", "1001", "44", "4"}, {"20121005", "12", "3", "1", "1002", "11", "1"}}},
    {"Aloha",
     "Aloha",
     "1/31/2012",
     "1/31/2012",
     "20120131",
     "gnditem.dbf",
     {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'N', 2}, {"PRICE", 'N', 8, 2}},
     {{"1", "101", "0", "2.50"}, {"1", "102", "0", "3"}}},
};

class DamagedDbaseFile : public DbaseReadersTest,
                         public testing::WithParamInterface<std::tuple<DbaseLinkCase, DamagedDbaseCase>> {};

TEST_P(DamagedDbaseFile, FailsItsLinkAndStoresNothing)
{
    const auto& [link, damage] = GetParam();
    // setLink() comes first and setSettings() then writes both settings, so the second one is in
    // place before the run.
    setLink(QString::fromUtf8(link.module), QString::fromUtf8(link.setting1));
    setSettings(QString::fromUtf8(link.setting1), QString::fromUtf8(link.setting2));
    setOptions(QStringLiteral("N8 = -1"));
    // An empty folder leaves the export folder itself, and creating that again does no harm.
    const QString folder = exportFolder() + QString::fromUtf8(link.folder);
    QDir().mkpath(folder);
    const QString path = folder + u'/' + QString::fromUtf8(link.file);
    writeDbf(path, link.fields, link.records);
    {
        // The inner scope closes the file, so the changed bytes are on disk before the import
        // opens it. ReadWrite keeps the content that writeDbf() put there.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        damage.damage(file);
    }
    // Compared after the run as a difference, so lists that the company already holds do not
    // matter.
    const qint64 listsBefore = qint64(salesLists().size());
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);

    runImport();

    // Stops the test here when nothing was shown, since the next lines index the first message.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
    // A day's file is named with its day's folder.
    const QString dayFolder = QString::fromUtf8(link.folder);
    // For Aloha this gives 20120131/gnditem.dbf, for the other links the bare file name.
    const QString shown = (dayFolder.isEmpty() ? QString() : dayFolder + u'/') + QString::fromUtf8(link.file);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("The dBASE file '") + shown +
                                               QStringLiteral("' is damaged")))
        << ui.messages()[0].text.toStdString();
    EXPECT_EQ(importRowCount(), 0);
    EXPECT_EQ(qint64(salesLists().size()), listsBefore);
    for (const ui::Message& message : ui.messages())
        EXPECT_NE(message.text, QStringLiteral("POS Import Process Complete"));
}

// Four links times three kinds of damage make twelve tests, so an entry added to either table is
// crossed with the whole other one.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedDbaseFile,
                         testing::Combine(testing::ValuesIn(dbaseLinks), testing::ValuesIn(damagedCases)),
                         [](const testing::TestParamInfo<std::tuple<DbaseLinkCase, DamagedDbaseCase>>& info) {
                             // Gives names such as Aloha_CutMidRecord; the underscore is a
                             // character GoogleTest accepts in them.
                             return std::string(std::get<0>(info.param).name) + '_' +
                                    std::get<1>(info.param).name;
                         });

// A file whose size does not fit its header is told with the counts in words: one record, one byte.
TEST_F(DbaseReadersTest, ADamagedFileIsToldWithItsCountsInWords)
{
    struct Case {
        std::vector<std::vector<const char*>> records;
        qint64 sizeChange; // bytes added to the file (cut off when below 0)
        const char* told;
    };
    // A record takes 29 bytes: one for the deletion mark, then 10 + 8 + 10 for the fields. The
    // cases pair one and two records with one and several bytes, both short and over, so that
    // "record", "byte", "it" and "them" are checked in both numbers.
    const Case cases[] = {
        {{{"101", "4", "40"}},
         -1,
         "its header gives 1 record of 29 bytes, but the file is 1 byte short of it"},
        {{{"101", "4", "40"}, {"102", "1", "13"}},
         -5,
         "its header gives 2 records of 29 bytes, but the file is 5 bytes short of them"},
        {{{"101", "4", "40"}},
         2,
         "its header gives 1 record of 29 bytes, but the file holds 2 bytes more than it"},
        {{{"101", "4", "40"}, {"102", "1", "13"}},
         1,
         "its header gives 2 records of 29 bytes, but the file holds 1 byte more than them"},
    };
    const QString path = exportFolder() + QStringLiteral("z1_plu.dbf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        writeDbf(path, {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
                 c.records);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // The records end where the header says, with no end-of-file mark after them.
            const qint64 end = headerWord(file, 8) + qint64(c.records.size()) * headerWord(file, 10);
            // With two records the data ends 58 bytes after the header, and a change of -5 leaves
            // 24 bytes of the second. The file is brought to its exact end first, whatever
            // writeDbf() put after the records.
            file.resize(end + c.sizeChange);
            if (c.sizeChange > 0) {
                // The resize has already lengthened the file, so the write goes back to the old
                // end and fills the new bytes. They become 'x', since a lone 0x1A there would
                // count as the end-of-file mark.
                file.seek(end);
                file.write(QByteArray(c.sizeChange, 'x'));
            }
        }
        try {
            // The constructor itself must throw; reaching the next line means that the damage went
            // unnoticed.
            posimport::DbfTable table(path);
            ADD_FAILURE() << "the damaged file was read";
        } catch (const db::DbError& error) {
            // The file is named without its path, and the text is compared whole, up to the full
            // stop.
            EXPECT_EQ(error.description(), QStringLiteral("The dBASE file 'z1_plu.dbf' is damaged: ") +
                                               QString::fromLatin1(c.told) + u'.');
        }
    }
}

// A file that fits its header, with or without the end-of-file mark after its records, is read.
TEST_F(DbaseReadersTest, AnEndOfFileMarkAfterTheRecordsIsNoDamage)
{
    setLink(QStringLiteral("Panasonic 7500/PanPoll"), QStringLiteral("Z1_PLU.DBF"));
    setSettings(QStringLiteral("Z1_PLU.DBF"), QStringLiteral("3/5/2012"));
    for (const bool mark : {false, true}) {
        const QString path = exportFolder() + QStringLiteral("z1_plu.dbf");
        writeDbf(path, {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
                 {{"101", "4", "40"}});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The header's length plus one record is the exact size without a mark, since the file
        // holds a single record.
        const qint64 records = headerWord(file, 8) + headerWord(file, 10);
        file.resize(records);
        if (mark) {
            file.seek(records);
            // Writes the one byte 0x1A, as this overload stops at the terminating null.
            file.write("\x1a");
        }
        // The file object lives to the end of the loop body, so it is closed by hand before the
        // import reads the file.
        file.close();
        // Clears the row of the first pass; otherwise the second pass could not expect a count of
        // exactly 1.
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importRowCount(), 1) << mark << messageTexts().join(u'\n').toStdString();
    }
}
