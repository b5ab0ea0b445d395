#pragma once

// Whether two sides of a benchmark wrote the same rows: every column of a table compared, row for row,
// numbers to six decimals (the two sides may add the same figures in another order). A side that wrote
// a column the other left alone, or a row the other did not write, makes the tables differ; what
// differs is printed, so that the run says where.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QString>

#include "RawSqlite.h"

namespace bench {

namespace detail {

inline std::vector<std::string> columnsOf(sqlite3* handle, const std::string& table,
                                          const std::vector<std::string>& skipped)
{
    std::vector<std::string> columns;
    sqlite3_stmt* info = prepare(handle, ("PRAGMA table_info([" + table + "])").c_str());
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        bool skip = false;
        for (const std::string& s : skipped)
            skip = skip || s == name;
        if (!skip)
            columns.push_back(name);
    }
    sqlite3_finalize(info);
    return columns;
}

inline std::string compared(const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& c : columns)
        list += (list.empty() ? "" : ", ") + std::string("CASE WHEN typeof([") + c +
                "]) = 'real' THEN round([" + c + "], 6) ELSE [" + c + "] END AS [" + c + "]";
    return list;
}

inline long long countOf(sqlite3* handle, const std::string& sql)
{
    sqlite3_stmt* statement = prepare(handle, sql.c_str());
    sqlite3_step(statement);
    const long long count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// The first row only one side holds, beside the first only the other holds: the columns in which
// they differ, with each side's value.
inline void printFirstDifference(sqlite3* handle, const std::string& onlyProgram, const std::string& onlyRaw)
{
    sqlite3_stmt* a = prepare(handle, (onlyProgram + " LIMIT 1").c_str());
    sqlite3_stmt* b = prepare(handle, (onlyRaw + " LIMIT 1").c_str());
    const bool hasA = sqlite3_step(a) == SQLITE_ROW;
    const bool hasB = sqlite3_step(b) == SQLITE_ROW;
    const auto text = [](sqlite3_stmt* s, int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(value ? value : "NULL");
    };
    std::string shown;
    for (int column = 0; column < sqlite3_column_count(a); ++column) {
        const std::string va = hasA ? text(a, column) : "-";
        const std::string vb = hasB ? text(b, column) : "-";
        if (va != vb || !hasA || !hasB)
            shown += std::string("  [") + sqlite3_column_name(a, column) + "] program " + va + ", raw " + vb +
                     "\n";
    }
    std::printf("%s", shown.c_str());
    sqlite3_finalize(a);
    sqlite3_finalize(b);
}

} // namespace detail

// True when `table` holds the same rows in the program's file and the raw side's (the same file, or
// another), each side's rows narrowed by its WHERE clause (none when empty), every column compared but
// the skipped ones (a counter or serial number each side numbers itself); else the rows that differ
// are printed.
inline bool sameRows(const std::string& table, const QString& program, const std::string& programWhere,
                     const QString& raw, const std::string& rawWhere,
                     const std::vector<std::string>& skipped = {})
{
    sqlite3* handle = openRaw(program);
    const bool oneFile = raw == program;
    if (!oneFile)
        exec(handle, ("ATTACH DATABASE '" + raw.toStdString() + "' AS other").c_str());
    const std::string columns = detail::compared(detail::columnsOf(handle, table, skipped));
    const std::string a = "SELECT " + columns + " FROM main.[" + table + "]" +
                          (programWhere.empty() ? "" : " WHERE " + programWhere);
    const std::string b = "SELECT " + columns + " FROM " + (oneFile ? "main" : "other") + ".[" + table + "]" +
                          (rawWhere.empty() ? "" : " WHERE " + rawWhere);
    const long long onlyA = detail::countOf(handle, "SELECT count(*) FROM (" + a + " EXCEPT " + b + ")");
    const long long onlyB = detail::countOf(handle, "SELECT count(*) FROM (" + b + " EXCEPT " + a + ")");
    const long long rowsA = detail::countOf(handle, "SELECT count(*) FROM (" + a + ")");
    const long long rowsB = detail::countOf(handle, "SELECT count(*) FROM (" + b + ")");
    const bool same = onlyA == 0 && onlyB == 0 && rowsA == rowsB;
    if (!same) {
        std::printf("[%s] differs: %lld rows against %lld, %lld and %lld of them not on the other side\n",
                    table.c_str(), rowsA, rowsB, onlyA, onlyB);
        detail::printFirstDifference(handle, a + " EXCEPT " + b, b + " EXCEPT " + a);
    }
    sqlite3_close(handle);
    return same;
}

// True when every table of the two files holds the same rows, every column compared but those
// `skipped` names by table; the tables that differ are printed.
inline bool sameTables(const QString& program, const QString& raw,
                       const std::map<std::string, std::vector<std::string>>& skipped = {})
{
    std::vector<std::string> tables;
    sqlite3* handle = openRaw(program);
    sqlite3_stmt* names = prepare(handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                          "LIKE 'sqlite%' ORDER BY name");
    while (sqlite3_step(names) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    sqlite3_close(handle);
    bool same = true;
    for (const std::string& table : tables) {
        const auto found = skipped.find(table);
        same = sameRows(table, program, {}, raw, {},
                        found == skipped.end() ? std::vector<std::string>{} : found->second) &&
               same;
    }
    return same;
}

// True when two lists of the type in one file, the program's and the raw side's, have the same header
// and the same lines, every column compared but the numbers that tell them apart (the list counter, the
// serial and combo numbers, and the header's further `skipped` columns).
inline bool sameList(const QString& file, const char* type, qint64 programSerial, qint64 rawSerial,
                     const std::vector<std::string>& skipped = {})
{
    std::vector<std::string> headerSkipped{"List Counter", "Serial Number", "Combo Number"};
    headerSkipped.insert(headerSkipped.end(), skipped.begin(), skipped.end());
    const auto where = [type](qint64 serial) {
        return "[Type] = '" + std::string(type) + "' AND [Serial Number] = " + std::to_string(serial);
    };
    const bool headers =
        sameRows("List Headers", file, where(programSerial), file, where(rawSerial), headerSkipped);
    return sameRows("List Bodies", file, where(programSerial), file, where(rawSerial), {"Serial Number"}) &&
           headers;
}

} // namespace bench
