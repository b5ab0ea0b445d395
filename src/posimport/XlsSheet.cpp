/*
 * Opens a workbook through FreeXL, keeps its handle for the object's life and turns cells into
 * Values, which cellText then turns into text. The constructor either ends with an open handle and
 * the sheet's size, which cell checks its arguments against, or throws with no handle left open.
 */
#include "posimport/XlsSheet.h"

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"

namespace vesk::posimport {

XlsSheet::XlsSheet(const QString& path)
{
    // Checked first, so that a missing file raises 53 and not the format error below.
    if (!QFileInfo(path).isFile())
        throw RuntimeError(53, QStringLiteral("File not found"));
    const void* handle = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    const bool opened = freexl_open(QFile::encodeName(path).constData(), &handle) == FREEXL_OK;
    // The order matters: the dimensions are those of the sheet just selected.
    if (!opened || freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        if (handle)
            freexl_close(handle);
        throw RuntimeError(3274, QStringLiteral("External table is not in the expected format: the file '") +
                                     QFileInfo(path).fileName() +
                                     QStringLiteral("' is no Excel 97-2003 workbook with a sheet, or it is "
                                                    "damaged or cut short."));
    }
    m_handle = handle;
    m_rows = int(rows);
    m_columns = int(columns);
}

XlsSheet::~XlsSheet()
{
    freexl_close(m_handle);
}

Value XlsSheet::cell(int row, int column) const
{
    // Row 0 must stop here: less one, it would wrap to a huge unsigned index.
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return Value::null();
    FreeXL_CellValue cell{};
    if (freexl_get_cell_value(m_handle, unsigned(row - 1), static_cast<unsigned short>(column - 1), &cell) !=
        FREEXL_OK)
        return Value::null();
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return Value(double(cell.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return Value(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return Value(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        // FreeXL gives dates as text; one that does not parse is kept as that text.
        if (const std::optional<DateTime> date = DateTime::fromIso(QString::fromUtf8(cell.value.text_value)))
            return Value(*date);
        return Value(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_TIME:
        return Value(QString::fromUtf8(cell.value.text_value));
    default:
        return Value::null();
    }
}

QString cellText(const Value& cell)
{
    if (cell.isNull())
        return {};
    if (cell.isDate())
        return shortDateText(cell.toDate());
    if (cell.isText())
        return cell.toText();
    // Whatever is left is taken as a number, so Null, dates and text must be handled above.
    return vb::numberText(cell.toDouble());
}

} // namespace vesk::posimport
