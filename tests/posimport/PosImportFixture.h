#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posimport/ImportPOSSales.h"
#include "support/CompanyFixture.h"

// A case of a table of export file names: the day the name stands for, "" for none.
struct FileNameCase {
    const char* name;
    const char* file;
    const char* date;
};
void PrintTo(const FileNameCase& c, std::ostream* stream);
std::string fileNameCaseName(const testing::TestParamInfo<FileNameCase>& info);

// Tables of file names checked against a reader's reading of a name's day.
class FileNameDays : public testing::TestWithParam<FileNameCase> {
protected:
    void expectDay(std::optional<QString> (*fileDate)(const QString& name));
};

// A line of a sales list as the tests compare it.
struct SalesLine {
    double lineNumber = 0;
    QString itemName;
    qint32 item = 0;
    QString unitName;
    vesk::Value quantity;
    double unitCost = 0;
    double extendedAmt = 0;

    bool operator==(const SalesLine&) const = default;
};
void PrintTo(const SalesLine& line, std::ostream* stream);

// A sales list with its lines.
struct SalesList {
    QString combo;
    QString date; // m/d/yyyy
    QString id;
    QString reportClass;
    vesk::Value postedStatus;
    std::vector<SalesLine> lines;
};

// A line of fixed columns: each text placed at its column, counted from 1.
QByteArray fixedColumnLine(std::initializer_list<std::pair<int, const char*>> fields);

// A FreePOS record of 16 lines: the sale date on line 2, the quantity on line 10, the code on line 12.
QByteArray freePosRecord(const char* date, const char* quantity, const char* code);

// A dBASE table written by shapelib: its fields (type 'C', 'N' or 'D'), one record a row of texts
// (nullptr an empty value, blanks in a number field), the record at `deleted` marked deleted. A number
// field's text that is not plain digits ("abc", "1e308", "**********") is written as it stands, and so is
// every text of a number field marked `asWritten` ("102.", "0102").
struct DbfField {
    const char* name;
    char type;
    int width;
    int decimals = 0;
    bool asWritten = false;
};
void writeDbf(const QString& path, const std::vector<DbfField>& fields,
              const std::vector<std::vector<const char*>>& records, int deleted = -1);

// Records the listings the import asks for.
class RecordedListings : public vesk::posimport::PosImportListings {
public:
    void PrintItemLinkListing() override { ++linkListings; }
    void PrintImportRecordListing(const vesk::posimport::SalesRows& rows) override
    {
        importListingRows.push_back(int(rows.size()));
    }
    int linkListings = 0;
    std::vector<int> importListingRows;
};

// Asks to stop the `stopAt`th time the procedure reads the stop button.
class StopOnReading : public vesk::SilentProgress {
public:
    explicit StopOnReading(int stopAt) : m_stopAt(stopAt) {}
    bool stopRequested() override { return ++m_readings >= m_stopAt; }

private:
    int m_stopAt;
    int m_readings = 0;
};

// The sample company (its items linked to the point-of-sale link "UNIV" by record numbers 101 to
// 120 and 1046 to 1048, without record types or register numbers), an import setup, and a folder for
// the export files.
class PosImportTest : public ShellTest {
protected:
    PosImportTest();

    vesk::db::Database& company();
    QString exportFolder() const { return m_exportFolder; }
    void writeExportFile(const QString& name, const QByteArray& content);

    // The link "UNIV" read by `module` from the export folder, its file ID `setting1`.
    void setLink(const QString& module, const QString& setting1 = QStringLiteral("*"),
                 const QString& registerType = QStringLiteral("UNIV"));
    // The link "UNIV" as above, with its second setting `setting2` (a date, a file ID's second part).
    void setLinkWithSettings(const char* module, const char* setting1, const char* setting2);
    void addLink(const QString& registerType, const QString& module, const QString& folder,
                 const QString& setting1 = QStringLiteral("*"));
    // A second link "NEXT" read in the program's text format from a folder of its own, whose one file
    // holds `sales`; the run chooses "UNIV" and "NEXT".
    void addNextLink(const QByteArray& sales);
    // Chooses the links of the setup ("~MARKALL" for all).
    void chooseLinks(const QStringList& links);
    // Sets fields of the setup row (an SQL SET list).
    void setOptions(const QString& assignments);
    void setItem(qint32 item, const QString& assignments);

    vesk::posimport::ImportPosSalesResult runImport(vesk::Progress& progress);
    vesk::posimport::ImportPosSalesResult runImport();

    std::vector<SalesList> salesLists();
    qint64 importRowCount();
    // The rows of `POS Import Data` in table order: date, POS number, record type, record number,
    // quantity, price, value and item, joined by "|" ("Null" for an empty value).
    QStringList importedRows();
    QStringList messageTexts() const;
    // Every table of the company with its rows, and its stored queries: what a refused file must leave
    // as it was.
    QString companyContent();

    qint32 setupNumber = 0;
    RecordedListings listings;
    vesk::posimport::AccessTableOpener openAccessTable;

private:
    QString m_exportFolder;
};
