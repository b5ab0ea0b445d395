// The program's own export formats read into sales lists: the text, dBASE and Access forms.

#include "posimport/VeskExportReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/runtime/RuntimeError.h"
#include "posimport/PosImportFixture.h"
#include "posimport/PosReaders.h"

namespace {

using namespace vesk;
using ui::Answer;

const QString textFormat = QStringLiteral("Vesk Text (.txt) Import Format");
const QString dbaseFormat = QStringLiteral("Vesk dBASE (.dbf) Import Format");
const QString accessFormat = QStringLiteral("Vesk Access (.mdb) Import Format");

// The lists two days of burgers make: 4 and 2 burgers on March 5, one on March 6. The bacon burgers'
// price is empty in every file: their line shows the price their value was made of, 26 for 2.
void expectBurgerLists(const std::vector<SalesList>& lists)
{
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].date, QStringLiteral("3/5/2012"));
    EXPECT_EQ(lists[0].lines,
              (std::vector<SalesLine>{{10000, QStringLiteral("Classic Cheeseburger"), 151,
                                       QStringLiteral("Serving"), Value(4.0), 11, 44},
                                      {20000, QStringLiteral("Bacon Cheeseburger"), 152,
                                       QStringLiteral("Serving"), Value(2.0), 13, 26}}));
    EXPECT_EQ(lists[1].date, QStringLiteral("3/6/2012"));
    EXPECT_EQ(lists[1].lines, (std::vector<SalesLine>{{10000, QStringLiteral("Classic Cheeseburger"), 151,
                                                       QStringLiteral("Serving"), Value(1.0), 11, 11}}));
}

class VeskExportReadersTest : public PosImportTest {};

TEST_F(VeskExportReadersTest, TextFileImportsIntoDatedSalesLists)
{
    // The bacon burger's price is left empty and its record number has blanks inside the quotes.
    writeExportFile(QStringLiteral("vkpos001.txt"), "\"3/5/2012\",\"\",\"\",\"101\",4,11.00,44.00\r\n"
                                                    "\"3/5/2012\",\"\",\"\",\" 102 \",2,,26\r\n"
                                                    "\"3/6/2012\",\"\",\"\",\"101\",1,11,11\r\n");
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 2);
    expectBurgerLists(salesLists());
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("POS Import Process Complete | 2 lists were created.")});
    EXPECT_EQ(salesLists()[0].id.left(4), QStringLiteral("UNIV"));
}

TEST_F(VeskExportReadersTest, OnlyTheFilesOfTheIdAreRead)
{
    writeExportFile(QStringLiteral("vkpos001.txt"), "3/5/2012,,,101,4,11,44\n");
    writeExportFile(QStringLiteral("vkpos002.txt"), "3/5/2012,,,101,9,11,99\n");
    setLink(textFormat, QStringLiteral("001"));
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].lines.size(), 1u);
    EXPECT_EQ(salesLists()[0].lines[0].quantity, Value(4.0));
}

TEST_F(VeskExportReadersTest, NoFileOfTheIdIsToldWithTheFolder)
{
    setLink(textFormat, QStringLiteral("*"));
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Path and File Not Found"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Vesk can't find any vkpos??"
                             "?.txt files with ??"
                             "?='*' in the "
                             "data path '") +
                  exportFolder() +
                  QStringLiteral("' for the 'UNIV' POS.  Click 'OK' to skip this POS and "
                                 "continue."));
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("No POS types were processed succesfully."));
}

// A dBASE export file: one record a row, the record of `deleted` marked deleted.
void writeDbaseExport(const QString& path, const std::vector<std::vector<const char*>>& records,
                      int deleted = -1, const char* recordNumberColumn = "RECORD_NUM")
{
    writeDbf(path,
             {{"DATE", 'D', 8},
              {"POS_NUMBER", 'C', 10},
              {"RECORD_TYP", 'C', 10},
              {recordNumberColumn, 'C', 10},
              {"QUANTITY", 'N', 10, 2},
              {"PRICE", 'N', 10, 2},
              {"VALUE", 'N', 12, 2}},
             records, deleted);
}

TEST_F(VeskExportReadersTest, DbaseFileImportsIntoDatedSalesLists)
{
    writeDbaseExport(exportFolder() + QStringLiteral("vkpos001.dbf"),
                     {{"20120305", "", "", "101", "4", "11", "44"},
                      {"20120305", "", "", "999", "7", "1", "7"},
                      {"20120305", "  ", "", " 102", "2", nullptr, "26"},
                      {"20120306", "", "", "101", "1", "11", "11"}},
                     1);
    setLink(dbaseFormat, QStringLiteral("0??"));
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 2) << messageTexts().join(u'\n').toStdString();
    expectBurgerLists(salesLists());
    // The deleted record is not read.
    EXPECT_EQ(importRowCount(), 3);
}

TEST_F(VeskExportReadersTest, DbaseFileWithoutAColumnSkipsTheLinkWithItsError)
{
    writeDbaseExport(exportFolder() + QStringLiteral("vkpos.dbf"),
                     {{"20120305", "", "", "101", "4", "11", "44"}}, -1, "RECORD_NO");
    setLink(dbaseFormat, QString());
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("'The dBASE file 'vkpos.dbf' has no field named RECORD_NUM.' error reported "
                             "for the 'UNIV' POS.  Click 'OK' to skip this POS and "
                             "continue."));
    EXPECT_EQ(importRowCount(), 0);
}

// An Access table held in memory.
class FakeAccessTable : public posimport::AccessTable {
public:
    FakeAccessTable(QStringList columns, std::vector<QStringList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    QStringList columns() const override { return m_columns; }
    bool nextRow() override { return ++m_at < int(m_rows.size()); }
    QString text(int column) const override { return m_rows[std::size_t(m_at)][column]; }

private:
    QStringList m_columns;
    std::vector<QStringList> m_rows;
    int m_at = -1;
};

const QStringList exportColumns{QStringLiteral("Date"),        QStringLiteral("POS Number"),
                                QStringLiteral("Record Type"), QStringLiteral("record number"),
                                QStringLiteral("Quantity"),    QStringLiteral("Price"),
                                QStringLiteral("Value")};

TEST_F(VeskExportReadersTest, AccessFileImportsIntoDatedSalesLists)
{
    writeExportFile(QStringLiteral("vkpos001.mdb"), "an Access file");
    QStringList opened;
    openAccessTable = [&](const QString& path,
                          const QString& table) -> std::unique_ptr<posimport::AccessTable> {
        opened.append(QFileInfo(path).fileName() + u':' + table);
        return std::make_unique<FakeAccessTable>(
            exportColumns, std::vector<QStringList>{{"3/5/2012", "", "", "101", "4", "11", "44"},
                                                    {"3/5/2012", " ", "", "102 ", "2", "", "26"},
                                                    {"3/6/2012", "", "", "101", "1", "11", "11"}});
    };
    setLink(accessFormat);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 2);
    EXPECT_EQ(opened, QStringList{QStringLiteral("vkpos001.mdb:POS Export Data")});
    expectBurgerLists(salesLists());
}

// The libmdb reader on a real Access file, when one is at hand: no tool of this system writes one.
TEST(MdbTable, ReadsTheExportTableOfARealFile)
{
    const QString fixture = QStringLiteral(VESK_TESTS_DIR "/posimport/data/vkpos.mdb");
    if (!QFileInfo::exists(fixture))
        GTEST_SKIP() << "no Access file at " << fixture.toStdString() << "; the libmdb reader is not tried";
    const std::unique_ptr<posimport::AccessTable> table =
        posimport::openMdbTable(fixture, QStringLiteral("POS Export Data"));
    for (const QString& column : exportColumns)
        EXPECT_TRUE(table->columns().contains(column, Qt::CaseInsensitive)) << column.toStdString();
    EXPECT_TRUE(table->nextRow());
}

// A number of an Access table goes on as the digits of the number libmdb wrote, with no exponent, so
// that the figures read it by their own rule; a text that is no number whole (a number written with a
// decimal comma) goes on as it stands, for the figures to refuse, never as a smaller number.
TEST(MdbTable, ANumberGoesOnAsItsDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"45.5", "45.5"},        {"5.0000", "5"}, {"-0.25", "-0.25"}, {"1e+20", "100000000000000000000"},
        {"2.5e-05", "0.000025"}, {"415", "415"},  {"4,5", "4,5"},     {"1,5000", "1,5000"},
        {"inf", "inf"},          {"nan", "nan"},  {"12abc", "12abc"},
    };
    for (const auto& [written, passedOn] : cases)
        EXPECT_EQ(posimport::accessNumberText(QString::fromLatin1(written)), QString::fromLatin1(passedOn))
            << written;
}

TEST(MdbTable, AFileThatIsNoAccessDatabaseIsRefused)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("vkpos.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(posimport::openMdbTable(file.fileName(), QStringLiteral("POS Export Data")), RuntimeError);
}

} // namespace
