#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

// A table of an Access (.mdb) file, read row by row with its values as text. The import reads the
// table through this interface so that its rules can be tried on a table held in memory; the program
// reads the file with mdbtools' libmdb.
namespace vesk::posimport {

class AccessTable {
public:
    virtual ~AccessTable() = default;
    virtual QStringList columns() const = 0;
    // Moves to the next row; false past the last one.
    virtual bool nextRow() = 0;
    // The current row's value of a column by its position, as text (dates "m/d/yyyy", numbers without
    // padding); an empty value is empty text.
    virtual QString text(int column) const = 0;
};

// Opens a table of a file; raises when the file cannot be read as an Access database (3343) or has no
// table of that name (3078).
using AccessTableOpener =
    std::function<std::unique_ptr<AccessTable>(const QString& path, const QString& table)>;

// A number of an Access table as libmdb wrote it ("45.5", "1e+20", "5.0000"), in the text the figures
// are read from (SaleFigures.h): plain decimal digits, as many as the number has ("45.5",
// "100000000000000000000", "5"). A text that is no number as a whole, as a number written with a comma
// ("4,5"), is passed on as it stands, and a figure of it fails the link naming the record and the field.
QString accessNumberText(QStringView written);

// Through libmdb.
std::unique_ptr<AccessTable> openMdbTable(const QString& path, const QString& table);

} // namespace vesk::posimport
