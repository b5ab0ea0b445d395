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
    // Raises "File not found" (53) for a missing file, 3343 ("Unrecognized database format") for a
    // file that is no dBASE table (with the library's words when it has any), and 3049 with a message
    // naming the file for one whose size does not fit its header (cut short, or longer than its
    // records and an end-of-file mark). An error the library reports while the table is read is raised
    // as 3049 too, never left on stderr.
    explicit DbfTable(const QString& path);
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // The records that are not marked deleted, in file order.
    std::vector<int> liveRecords() const;
    // The position of a column; a file without it raises 3265 with a message naming the
    // column.
    int column(const QString& name) const;
    // The value of a column as text: blanks around it dropped, a date as "m/d/yyyy", a number as its
    // shortest text ("3", "2.5"), a number column's text that is no number as it stands; an empty
    // value is empty text. A number column holding only "*" (dBASE's mark of a number too wide for the
    // column) fails the link, naming the file, the record and the field, rather than reading as empty;
    // so does a text column with a NUL byte inside its text (NUL bytes that only pad it are no part of
    // it), which would be cut short there.
    QString text(int record, int column) const;
    // The value as a sale's figure (`figure`: "quantity", "price" or "value"); an empty value is Null. A
    // value that is no figure fails the link, naming the file, the record and the field (SaleFigures.h).
    Value figure(int record, int column, const char* figure) const;
    // Where a record stands, for the messages: the file's name and "Record " its number from 1.
    SalePlace placeOf(int record) const;

private:
    void checkLibraryErrors() const;
    QString fieldName(int column) const;

    QString m_path;
    QString m_fileName;
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace vesk::posimport
