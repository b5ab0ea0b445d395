#pragma once

#include <QString>

#include "platform/runtime/Value.h"

// The first sheet of an Excel 97-2003 workbook (.xls) read through FreeXL, as the point-of-sale
// readers read a sales export: cells by row and column, counted from 1.
namespace vesk::posimport {

class XlsSheet {
public:
    // Raises "File not found" (53) for a missing file and 3274 ("External table is not in the expected
    // format: the file 'ORCOST.XLS' is ...") for a file that is no workbook, has no sheet, or is cut
    // short.
    explicit XlsSheet(const QString& path);
    ~XlsSheet();
    XlsSheet(const XlsSheet&) = delete;
    XlsSheet& operator=(const XlsSheet&) = delete;

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // A cell's value: Null for an empty cell or one outside the sheet, a number as a Double, a date as
    // a date (with its time when it has one), anything else as text.
    Value cell(int row, int column) const;

private:
    const void* m_handle = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};

// A cell's value as a user reads it: a date "m/d/yyyy", a number in its shortest text ("1203", "2.5"),
// an empty cell empty.
QString cellText(const Value& cell);

} // namespace vesk::posimport
