#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <memory>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "platform/db/Storage.h"
#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

struct sqlite3_stmt;

namespace vesk::db {

// Rows of a fixed number of columns, kept as SQLite gave them, packed one after another in blocks of
// bytes: per value a tag byte (its kind, with a small number or text length inside) and then its
// content. A value becomes a Value only when it is read. A million rows of six fields take about
// 40 MB this way, where vectors of Values took 250 MB. Blocks of a fixed size are never moved as
// the rows grow, so filling them copies each row once.
class PackedRows {
public:
    explicit PackedRows(int columns) : m_columns(columns) { m_row.reserve(std::size_t(columns) * 8); }

    int columns() const { return m_columns; }
    qint64 size() const { return qint64(m_offsets.size()); }

    // Appends the statement's current row. A column read as a date keeps its stored text
    // ("YYYY-MM-DD HH:MM:SS") as a number of seconds.
    void append(sqlite3_stmt* statement, const std::vector<std::optional<FieldType>>& types);

    // Drops every row; the first block stays for the rows appended next.
    void clear();
    // Where each value of a row starts, for reading several of its values.
    void locate(qint64 row, std::vector<const unsigned char*>& values) const;
    static Value read(const unsigned char* value, std::optional<FieldType> type);
    // The SQLite kind of a value (SQLITE_NULL, SQLITE_INTEGER ...); a date kept as seconds is text.
    static int kind(const unsigned char* value);
    // An integer value; Null reads as nothing.
    static std::optional<qint64> integer(const unsigned char* value);

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        quint32 capacity = 0;
        quint32 used = 0;
        qint64 firstRow = 0;
    };

    int m_columns;
    std::vector<Block> m_blocks;
    std::vector<quint32> m_offsets;   // where each row starts in its block
    std::vector<unsigned char> m_row; // the row being appended
};

} // namespace vesk::db
