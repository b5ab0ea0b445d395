#pragma once

// Raw SQLite beside the database layer: the benchmarks' other side of each ratio.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

#include <QString>
#include <QtGlobal>

namespace bench {

// SQLite's own NOCASE: ASCII letters without regard to case, every other character by its bytes.
inline int asciiNoCase(void*, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const int common = leftBytes < rightBytes ? leftBytes : rightBytes;
    const int order =
        sqlite3_strnicmp(static_cast<const char*>(left), static_cast<const char*>(right), common);
    return order != 0 ? order : leftBytes - rightBytes;
}

// A raw connection to a file the layer made, set up as the layer sets up its own: the file keeps its
// write-ahead log, and each commit is synced (synchronous FULL, which is per connection). The text
// columns' order (VESK_TEXT in the layer's schema) is SQLite's own NOCASE here, the plain SQLite order.
inline sqlite3* openRaw(const QString& file)
{
    sqlite3* handle = nullptr;
    sqlite3_open(file.toUtf8().constData(), &handle);
    sqlite3_create_collation(handle, "VESK_TEXT", SQLITE_UTF8, nullptr, asciiNoCase);
    sqlite3_busy_timeout(handle, 5000);
    sqlite3_exec(handle, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    return handle;
}

inline sqlite3_stmt* prepare(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(handle));
    return statement;
}

inline void exec(sqlite3* handle, const char* sql)
{
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(handle));
}

inline void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// A money amount in ten-thousandths, as the layer stores a Currency: a whole amount as an integer, any
// other as a real.
inline void bindCurrency(sqlite3_stmt* statement, int index, sqlite3_int64 tenThousandths)
{
    if (tenThousandths % 10000 == 0)
        sqlite3_bind_int64(statement, index, tenThousandths / 10000);
    else
        sqlite3_bind_double(statement, index, double(tenThousandths) / 10000);
}

// An amount in ten-thousandths, rounded to the nearest as the layer rounds a Currency.
inline sqlite3_int64 tenThousandthsOf(double amount)
{
    return sqlite3_int64(std::nearbyint(amount * 10000));
}

// The position of a statement's column of that name; a name it does not answer ends the run.
inline int columnOf(sqlite3_stmt* statement, const char* name)
{
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        if (std::strcmp(sqlite3_column_name(statement, column), name) == 0)
            return column;
    qFatal("no column %s", name);
}

// Reads every column of the statement's current row, as a recordset reads each row it keeps, and answers
// the sum of its numbers (so that nothing is left unread).
inline double readRow(sqlite3_stmt* statement)
{
    double sum = 0;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            sum += sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT:
            sum += sqlite3_column_bytes(statement, column) > 0
                       ? double(*sqlite3_column_text(statement, column))
                       : 0;
            break;
        default:
            (void)sqlite3_column_blob(statement, column);
        }
    }
    return sum;
}

// Steps a statement to its end, reading every column of every row; answers the sum of readRow's.
inline double readAll(sqlite3_stmt* statement)
{
    double sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        sum += readRow(statement);
    sqlite3_reset(statement);
    return sum;
}

// Runs a statement that answers no rows and makes it ready for the next values.
inline void stepDone(sqlite3_stmt* statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        qFatal("step: %s", sqlite3_errmsg(sqlite3_db_handle(statement)));
    sqlite3_reset(statement);
}

// A list's line count and totals, read from its lines, written into its header, as the program stores
// them: the value a sum of the lines' amounts, each to the ten-thousandth, as money adds up.
inline void writeListTotals(sqlite3* handle, const char* type, int serial)
{
    int lines = 0;
    double quantity = 0;
    sqlite3_int64 value = 0;
    sqlite3_stmt* read =
        prepare(handle, "SELECT Quantity, [Extended Amt] FROM [List Bodies] WHERE [Type] = ? "
                        "AND [Serial Number] = ? ORDER BY [Line Number]");
    sqlite3_bind_text(read, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_int(read, 2, serial);
    while (sqlite3_step(read) == SQLITE_ROW) {
        ++lines;
        quantity += sqlite3_column_double(read, 0);
        value += tenThousandthsOf(sqlite3_column_double(read, 1));
    }
    sqlite3_finalize(read);
    sqlite3_stmt* totals =
        prepare(handle, "UPDATE [List Headers] SET [Total Lines] = ?, [Total Quantity] = ?, "
                        "[Total Value] = ? WHERE [Type] = ? AND [Serial Number] = ?");
    sqlite3_bind_int(totals, 1, lines);
    sqlite3_bind_double(totals, 2, quantity);
    bindCurrency(totals, 3, value);
    sqlite3_bind_text(totals, 4, type, -1, SQLITE_STATIC);
    sqlite3_bind_int(totals, 5, serial);
    stepDone(totals);
    sqlite3_finalize(totals);
}

// The list lines' query (`ListBodiesQuery`) in plain SQLite, which the raw connection reads without the
// layer's functions: each line with its item's fields, type, location, report class and list unit. A
// caller adds its WHERE and ORDER BY, naming the lines `b`.
constexpr const char* listLinesSelect =
    "SELECT b.[Type], b.[Serial Number], b.[Line Number], b.[Item Name], b.[Item Record Number], "
    "b.Quantity, b.[Unit Type], b.[Unit Cost], b.[Extended Amt], b.[Extended Desc], b.[Logical Field], "
    "b.[Mark Status], b.[Repost Status], b.[Unit Name], b.[Actual Line Number], i.[New File Type], "
    "i.[Selling Price], i.[Stk To Pur Conv], i.[Pur Unit Cost], i.[Discount Percent], i.[Surcharge "
    "Percent], i.[Member Type], t.Type AS [Item Type], l.Description AS Location, r.Description AS "
    "[Report Class], CASE WHEN b.[Unit Type] = 'I' OR i.[New File Type] > 2 THEN substr(i.[Stock Unit], "
    "1, 8) ELSE '' END || CASE WHEN b.[Unit Type] = 'P' AND i.[New File Type] < 3 THEN "
    "substr(i.[Purchase Unit], 1, 8) ELSE '' END || CASE WHEN b.[Unit Type] = 'S' THEN substr(i.[Sales "
    "Unit], 1, 8) ELSE '' END AS [List Unit] FROM [List Bodies] b LEFT JOIN Items i ON "
    "b.[Item Record Number] = i.[Record Number] LEFT JOIN [Item Types] t ON i.[New File Type] = t.Number "
    "LEFT JOIN [Report Classes] r ON r.Name = i.[Report Class] LEFT JOIN Locations l ON l.Location = "
    "i.Location ";

// One `Activity File` row, every field but `Special Data` (left empty).
struct ActivityValues {
    int item = 0;
    QString time; // as stored: "yyyy-mm-dd hh:mm:ss"
    int transaction = 0;
    const char* type = "";
    double quantity = 0, value = 0, costOrPrice1 = 0, costOrPrice2 = 0;
    double periodicQty = 0, periodicVal = 0, perpetualQty = 0, perpetualVal = 0;
};

// The time of a record at noon of one of the 730 days of a two-year history from 2023, as stored: the
// day numbers spread over twelve months of up to 31 days and the days 1 to 28, so every one is a date.
inline QString historyNoon(int day)
{
    return QStringLiteral("%1-%2-%3 12:00:00")
        .arg(2023 + day / 365)
        .arg(1 + day % 365 / 31, 2, 10, QLatin1Char('0'))
        .arg(1 + day % 28, 2, 10, QLatin1Char('0'));
}

inline sqlite3_stmt* prepareActivityInsert(sqlite3* handle)
{
    return prepare(
        handle,
        "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
        "[Type], [Quantity], [Value], [Cost Or Price 1], [Cost Or Price 2], [Periodic Qty On Hand], "
        "[Periodic Val On Hand], [Perpetual Qty On Hnd], [Perpetual Val On Hnd], [Special Data]) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
}

inline void insertActivity(sqlite3_stmt* insert, const ActivityValues& row)
{
    sqlite3_bind_int(insert, 1, row.item);
    bindText(insert, 2, row.time);
    sqlite3_bind_int(insert, 3, row.transaction);
    sqlite3_bind_text(insert, 4, row.type, 2, SQLITE_STATIC);
    const double figures[] = {row.quantity,    row.value,       row.costOrPrice1, row.costOrPrice2,
                              row.periodicQty, row.periodicVal, row.perpetualQty, row.perpetualVal};
    for (int i = 0; i < 8; ++i)
        sqlite3_bind_double(insert, 5 + i, figures[i]);
    stepDone(insert);
}

// Adds `records` sales to the Activity File of the company `file` in one transaction: 2,000 items, a
// two-year history, quantities of 1 to 20 and values of up to 49.99.
inline void addSales(const QString& file, qint64 records)
{
    sqlite3* handle = openRaw(file);
    exec(handle, "BEGIN");
    sqlite3_stmt* insert = prepareActivityInsert(handle);
    for (qint64 record = 0; record < records; ++record)
        insertActivity(insert, {.item = int(1 + record % 2000),
                                .time = historyNoon(int(record % 730)),
                                .transaction = int(record),
                                .type = "SA",
                                .quantity = double(1 + record % 20),
                                .value = double(record % 5000) / 100});
    sqlite3_finalize(insert);
    exec(handle, "COMMIT");
    sqlite3_close(handle);
}

} // namespace bench
