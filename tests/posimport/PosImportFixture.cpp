/*
 * Puts a sample company and a folder of export files in place, runs the sales import over them,
 * and reads the outcome back as plain values to compare. The constructor leaves one import setup
 * with its links chosen; a test then alters links, options and items by SQL, writes its files,
 * queues answers for the message boxes and runs the import. Lists, rows and messages are read
 * afterwards from the same open database and user interface. The setup number and the export
 * folder tie these steps together, so both are set before a helper uses them. Free functions build
 * file contents and print cases.
 */
#include "posimport/PosImportFixture.h"

#include <ostream>

#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"

using namespace vesk;

// GoogleTest picks this overload by argument type, so a failed comparison shows the fields instead
// of raw bytes. An empty quantity prints as Null to tell it from 0.
void PrintTo(const SalesLine& line, std::ostream* stream)
{
    *stream << line.lineNumber << " " << line.itemName.toStdString() << " #" << line.item << " "
            << line.unitName.toStdString() << " qty "
            << (line.quantity.isNull() ? std::string("Null") : line.quantity.toText().toStdString()) << " at "
            << line.unitCost << " = " << line.extendedAmt;
}

void PrintTo(const FileNameCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, and no name twice
// in a suite, so the cases' names must keep to that.
std::string fileNameCaseName(const testing::TestParamInfo<FileNameCase>& info)
{
    return info.param.name;
}

// The reader's own function is passed in, so the suites of different readers can share this check.
void FileNameDays::expectDay(std::optional<QString> (*fileDate)(const QString& name))
{
    const std::optional<QString> date = fileDate(QString::fromUtf8(GetParam().file));
    // A missing day becomes an empty text and so equals a case's ""; a reader answering with an
    // empty text would pass too.
    EXPECT_EQ(date.value_or(QString()), QString::fromUtf8(GetParam().date));
}

// Columns are counted in bytes. With {12, "2012"} and {17, "03/15"}, 11 blanks come first and the
// year fills bytes 11 to 14; one more blank makes the length 16, and the day starts at byte 16,
// which is column 17.
QByteArray fixedColumnLine(std::initializer_list<std::pair<int, const char*>> fields)
{
    QByteArray line;
    for (const auto& [column, text] : fields) {
        if (line.size() < column - 1)
            line.append(QByteArray(column - 1 - line.size(), ' '));
        // Overwrites as many bytes as the text has, so a field given out of order leaves the
        // columns after it where they were. At the end of the line the text simply extends it.
        line.replace(column - 1, qsizetype(qstrlen(text)), text);
    }
    return line;
}

QByteArray freePosRecord(const char* date, const char* quantity, const char* code)
{
    QByteArray record;
    for (int line = 1; line <= 16; ++line) {
        if (line == 2)
            record += date;
        else if (line == 10)
            record += quantity;
        else if (line == 12)
            record += code;
        else
            record += "x";
        // The sixteenth line is ended as well, so records can be joined into one file with nothing
        // between them.
        record += "\r\n";
    }
    return record;
}

// Each row needs a value, or nullptr, for every field, as the rows are indexed by the field's
// place. A failed assertion leaves only this function: the test is marked failed, but its caller
// runs on.
void writeDbf(const QString& path, const std::vector<DbfField>& fields,
              const std::vector<std::vector<const char*>>& records, int deleted)
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    ASSERT_NE(dbf, nullptr);
    for (const DbfField& field : fields)
        DBFAddNativeFieldType(dbf, field.name, field.type, field.width, field.decimals);
    for (int record = 0; record < int(records.size()); ++record) {
        // The order of the branches matters: nullptr is settled before the text is looked at, and
        // odd number texts before the conversion to double. "1e308" holds a letter and goes in as
        // it stands, while "16.50" is converted and formatted to the field's width and decimals.
        // "102." has only plain characters, so it keeps its point only when the field is marked
        // `asWritten`.
        for (int at = 0; at < int(fields.size()); ++at) {
            const char* value = records[std::size_t(record)][std::size_t(at)];
            QByteArray text(value ? value : "");
            if (!value && fields[std::size_t(at)].type == 'N')
                // dBASE writes an empty number as blanks; shapelib's "null" would be its overflow mark.
                DBFWriteAttributeDirectly(dbf, record, at, text.data());
            else if (!value)
                DBFWriteNULLAttribute(dbf, record, at);
            else if (fields[std::size_t(at)].type == 'D')
                // shapelib writes a date field's text only as it stands.
                DBFWriteAttributeDirectly(dbf, record, at, text.data());
            else if (fields[std::size_t(at)].type == 'N' &&
                     (fields[std::size_t(at)].asWritten ||
                      QString::fromLatin1(text).contains(QRegularExpression(QStringLiteral("[^-0-9. ]")))))
                DBFWriteAttributeDirectly(dbf, record, at, text.data());
            else if (fields[std::size_t(at)].type == 'N')
                DBFWriteDoubleAttribute(dbf, record, at, text.toDouble());
            else
                DBFWriteStringAttribute(dbf, record, at, value);
        }
        // The default of -1 matches no record. The mark follows the values because the record must
        // exist first; a marked record stays in the file and only its flag changes.
        if (record == deleted)
            DBFMarkRecordDeleted(dbf, record, 1);
    }
    // Closing writes out the last record and the header's record count, so the file is complete
    // only from here on.
    DBFClose(dbf);
}

// The order counts: setLink stores the export folder in the link, and chooseLinks names its group
// by the setup number, so both members are filled in first.
PosImportTest::PosImportTest()
{
    openSampleCompany();
    // The closing slash lets file names be appended directly.
    m_exportFolder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(m_exportFolder);
    company().execute(QStringLiteral("DELETE FROM [General Setups] WHERE [Type] = 'Process'"));
    company().execute(QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], [N1], [N10], "
                                     "[Options Set]) VALUES ('Import sales', 'Process', 28, -1, 0, -1)"));
    // The insert gives no number, so the new row is found as the one with the highest.
    db::Recordset row = company().openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"),
                                                db::RecordsetType::Snapshot);
    setupNumber = row.value(0).toLong();
    setLink(QStringLiteral("Vesk Text (.txt) Import Format"));
    chooseLinks({QStringLiteral("~MARKALL")});
}

db::Database& PosImportTest::company()
{
    return session.dbCompany;
}

// Opening for writing empties an existing file, so a test can write the same name again for its
// next case. The file is closed as the function returns, before an import can read it.
void PosImportTest::writeExportFile(const QString& name, const QByteArray& content)
{
    QFile file(m_exportFolder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Updates an existing link only: a register type without a row changes nothing and raises no
// failure here. The input path is set back to the export folder as well, while [Setting 2] keeps
// its value.
void PosImportTest::setLink(const QString& module, const QString& setting1, const QString& registerType)
{
    company().execute(QStringLiteral("UPDATE [POS Register Types] SET [Module] = ?, [Input Path 32] = ?, "
                                     "[Setting 1] = ? WHERE [Register Type] = ?"),
                      {Value(module), Value(m_exportFolder), Value(setting1), Value(registerType)});
}

void PosImportTest::setLinkWithSettings(const char* module, const char* setting1, const char* setting2)
{
    setLink(QString::fromUtf8(module), QString::fromUtf8(setting1));
    company().execute(
        QStringLiteral("UPDATE [POS Register Types] SET [Setting 2] = ? WHERE [Register Type] = 'UNIV'"),
        {Value(QString::fromUtf8(setting2))});
}

// Replaces the choice of all links made by the constructor, so a test calling this runs exactly
// these two.
void PosImportTest::addNextLink(const QByteArray& sales)
{
    const QString folder = exportFolder() + QStringLiteral("next/");
    addLink(QStringLiteral("NEXT"), QStringLiteral("Vesk Text (.txt) Import Format"), folder);
    QDir().mkpath(folder);
    QFile next(folder + QStringLiteral("vkpos.txt"));
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    next.write(sales);
    chooseLinks({QStringLiteral("UNIV"), QStringLiteral("NEXT")});
}

// Adds the link without choosing it: after chooseLinks has named single links, the new one must be
// named there too.
void PosImportTest::addLink(const QString& registerType, const QString& module, const QString& folder,
                            const QString& setting1)
{
    company().execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], "
                                     "[Input Path 32], [Setting 1], [Report Class]) VALUES (?, ?, ?, ?, "
                                     "'Not Set')"),
                      {Value(registerType), Value(module), Value(folder), Value(setting1)});
}

// The old choice is deleted first, so the links given replace it rather than add to it. For setup
// 7 the group is "POSImport 7"; an empty list leaves the group without rows.
void PosImportTest::chooseLinks(const QStringList& links)
{
    const QString set = QStringLiteral("POSImport %1").arg(setupNumber);
    company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"), {Value(set)});
    for (const QString& link : links)
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(set), Value(link)});
}

// The assignments become part of the SQL as they stand, so texts in them need their own quotes, as
// in "N4 = -1, [Process] = 28" against "[Type] = 'Process'".
void PosImportTest::setOptions(const QString& assignments)
{
    company().execute(QStringLiteral("UPDATE [General Setups] SET ") + assignments +
                      QStringLiteral(" WHERE [Number] = %1").arg(setupNumber));
}

// Spliced into the SQL like the options. An item number that is not in the table changes nothing,
// without a failure.
void PosImportTest::setItem(qint32 item, const QString& assignments)
{
    company().execute(QStringLiteral("UPDATE Items SET ") + assignments +
                      QStringLiteral(" WHERE [Record Number] = %1").arg(item));
}

// The listings object belongs to the fixture, so its counts add up over several runs in one test.
posimport::ImportPosSalesResult PosImportTest::runImport(Progress& progress)
{
    posimport::ImportPosSalesRequest request{.intSetupNumber = setupNumber, .listings = &listings};
    // The request keeps its own default opener unless the test has set one.
    if (openAccessTable)
        request.openAccessTable = openAccessTable;
    return posimport::ImportPOSSales(company(), request, progress);
}

posimport::ImportPosSalesResult PosImportTest::runImport()
{
    SilentProgress progress;
    return runImport(progress);
}

// Lists come in order of serial number, so a test's index 0 is the lowest one. Only lists of type
// 'SS' are read.
std::vector<SalesList> PosImportTest::salesLists()
{
    std::vector<SalesList> lists;
    db::Recordset headers = company().openRecordset(
        QStringLiteral("SELECT [Combo Number], [Type], [Serial Number], [Date], [ID], [Report Class], "
                       "[Posted Status] FROM [List Headers] WHERE [Type] = 'SS' ORDER BY [Serial Number]"),
        db::RecordsetType::Snapshot);
    for (; !headers.eof(); headers.moveNext()) {
        SalesList list{.combo = headers.value(0).toText(),
                       .date = shortDateText(headers.value(3).toDate()),
                       .id = headers.value(4).toText(),
                       .reportClass = headers.value(5).toText(),
                       .postedStatus = headers.value(6),
                       .lines = {}};
        // Type and serial number together tie the body rows to their header; those two columns are
        // selected above for this query.
        db::Recordset lines = company().openRecordset(
            QStringLiteral("SELECT [Line Number], [Item Name], [Item Record Number], [Unit Name], Quantity, "
                           "[Unit Cost], [Extended Amt], [Unit Type] FROM [List Bodies] WHERE [Type] = ? AND "
                           "[Serial Number] = ? ORDER BY [Line Number]"),
            db::RecordsetType::Snapshot, {headers.value(1), headers.value(2)});
        for (; !lines.eof(); lines.moveNext()) {
            // Checked here for every line, since SalesLine has no field for the unit type. The
            // failure is not fatal and the reading goes on.
            EXPECT_EQ(lines.value(7).toText(), QStringLiteral("S"));
            list.lines.push_back({.lineNumber = lines.value(0).toDouble(),
                                  .itemName = lines.value(1).toText(),
                                  .item = lines.value(2).toLong(),
                                  .unitName = lines.value(3).toText(),
                                  .quantity = lines.value(4),
                                  .unitCost = lines.value(5).toDouble(),
                                  .extendedAmt = lines.value(6).toDouble()});
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

// A count without grouping gives one row even for an empty table, so the value is read without
// testing for the end.
qint64 PosImportTest::importRowCount()
{
    db::Recordset count = company().openRecordset(QStringLiteral("SELECT Count(*) FROM [POS Import Data]"),
                                                  db::RecordsetType::Snapshot);
    return count.value(0).toLong();
}

QStringList PosImportTest::importedRows()
{
    QStringList rows;
    db::Recordset read = company().openRecordset(
        QStringLiteral(
            "SELECT [Date], [POS Number], [Record Type], [Record Number], Quantity, Price, [Value], "
            "[Item Record Number] FROM [POS Import Data]"),
        db::RecordsetType::Snapshot);
    for (; !read.eof(); read.moveNext()) {
        QStringList fields;
        // The bound is the number of columns selected above and must change with them. Empty texts
        // stay empty while nulls are spelled out: "3/5/2012|||102|2|13|26|152" has two empty texts
        // after the date.
        for (int at = 0; at < 8; ++at)
            fields.append(read.value(at).orIfNull(Value(QStringLiteral("Null"))).toText());
        rows.append(fields.join(u'|'));
    }
    return rows;
}

// Messages gather over the runs of a test, so one that runs the import repeatedly clears them in
// between.
QStringList PosImportTest::messageTexts() const
{
    QStringList texts;
    for (const ui::Message& message : ui.messages())
        texts.append(message.title + QStringLiteral(" | ") + message.text);
    return texts;
}

// Meant to be taken before and after a run and compared. Table and query names are sorted, so
// their order in the database makes no difference; rows are not, so a changed row order shows up
// as a difference.
QString PosImportTest::companyContent()
{
    QString content;
    QStringList tables = company().tableNames();
    tables.sort();
    for (const QString& table : tables) {
        content += u'[' + table + QStringLiteral("]\n");
        db::Recordset rows = company().openRecordset(QStringLiteral("SELECT * FROM [") + table + u']',
                                                     db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            for (int at = 0; at < rows.fieldCount(); ++at) {
                const Value value = rows.value(at);
                // Null is spelled out, so a field changed from null to an empty text is noticed:
                // the first gives "Null|", the second "|".
                content += value.isNull() ? QStringLiteral("Null|") : value.toText() + u'|';
            }
            content += u'\n';
        }
    }
    QStringList queries = company().queryNames();
    queries.sort();
    for (const QString& query : queries)
        content += query + u':' + company().querySql(query) + u'\n';
    return content;
}
