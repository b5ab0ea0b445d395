#pragma once

#include <limits>
#include <vector>

#include <QString>

#include "posimport/SaleFigures.h"

// Where a stored row stands in its file, kept in eight bytes: a run stores hundreds of thousands of rows
// and keeps them all until its lists are made, and they come from a few files. The file's name and what
// it counts ("Line", "Record", "Row") are held once in the run's SaleFiles; a row keeps the file's number
// there and the number of its line, record or row.
namespace vesk::posimport {

struct RowPlace {
    quint32 file = 0;
    // Counted from 1; 0 for a row that sums several records of its file (Aloha's, FreePOS's), which
    // names the file alone.
    quint32 number = 0;
};

class SaleFiles {
public:
    // The place in eight bytes, its file and unit added when they are new. A number beyond 32 bits,
    // which no file of sales reaches (a dBASE file counts its records in 32 bits; a text file is read
    // whole into memory), names the file alone.
    RowPlace placeOf(const SalePlace& place);
    // The place as the messages name it ("Line 12 of the file 'x.txt'"); a place of no file known here
    // names no file.
    SalePlace place(const RowPlace& place) const;

private:
    struct File {
        QString name;
        const char* unit;
    };
    std::vector<File> m_files;
};

} // namespace vesk::posimport
