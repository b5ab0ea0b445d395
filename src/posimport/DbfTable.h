#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "platform/runtime/Value.h"
#include "posimport/SaleFigures.h"

// A dBASE table file read through shapelib, as the point-of-sale readers read their polling files:
// columns by name (letter case ignored), deleted records left out, every value as the text a user
// would see (dates "m/d/yyyy", numbers without padding) and text decoded from Windows-1252.
namespace vesk::posimport {

class DbfTable {
public:
    // Raises "File not found" (53) for a missing file, 3343 ("Unrecognized database format '<path>'.")
    // for a file that is no dBASE table (with the library's words when it has any), and 3049 with a message
    // naming the file for one whose size does not fit its header (cut short, or longer than its
    // records and an end-of-file mark). An error the library reports while the table is read is raised
    // as 3049 too, never left on stderr.
    // The messages name the file `shownName` (an Aloha day's folder with the file's name), else the
    // file's name.
    explicit DbfTable(const QString& path, const QString& shownName = {});
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // The records that are not marked deleted, in file order.
    std::vector<int> liveRecords() const;
    // The position of a column; a file without it raises 3265 with a message naming the file and the
    // column ("The dBASE file 'GNDITEM.DBF' has no field named ITEM.").
    int column(const QString& name) const;
    // The value of a column as text: blanks around it dropped, a date as "m/d/yyyy", an empty value
    // empty text. A number column holds a number as dBASE writes one (digits with a sign and a decimal
    // point) or nothing; one holding only "*" (dBASE's mark of a number too wide for the column) or a
    // NUL byte with text after it fails the link, naming the file, the record and the field, and so does
    // a text column with a NUL byte inside its text (NUL bytes that only pad a field are no part of it).
    // A number column read without `figure` is a code: digits with a sign at most, within the currency
    // range, written back as its number ("0102" gives "102"); any other text ("12ab", "**12", "1.5",
    // "$102") fails the link. With `figure` ("quantity", "price" or "value") the value is a sale's figure
    // (SaleFigures.h), written as its shortest text ("3", "2.5").
    QString text(int record, int column, const char* figure = nullptr) const;
    // The value as a sale's figure (`figure`: "quantity", "price" or "value"); an empty value is Null. A
    // value that is no figure fails the link, naming the file, the record and the field (SaleFigures.h):
    // in a number column that is any text but a dBASE number, in a text column any text that is no
    // figure.
    Value figure(int record, int column, const char* figure) const;
    // The value as a code given as a number (`code`: "type", "item number"), whatever the column's type:
    // its own text, digits with a sign at most, written back without leading zeros or blanks, an empty
    // value "0"; any other text fails the link, naming the file, the record and the field
    // (SaleFigures.h).
    QString code(int record, int column, const char* code) const;
    const QString& fileName() const { return m_fileName; }
    // Where a record stands, for the messages: the file's name and "Record " its number from 1.
    SalePlace placeOf(int record) const;

private:
    void checkLibraryErrors() const;
    QString fieldName(int column) const;
    bool isNumberColumn(int column) const;
    // The field's own text, blanks around it dropped (a date as "m/d/yyyy").
    QString storedText(int record, int column) const;
    // A figure of a number or text column, from its own text.
    double numberFigure(int record, int column, const QString& stored, const char* figure) const;
    // "its quantity in the field SOLD_CNT".
    QString figureWords(int column, const char* figure) const;

    QString m_fileName;
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace vesk::posimport
